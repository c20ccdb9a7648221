// The kernel calls the plug-ins rely on in common (domains, uniform knots,
// evaluation, lists, matrices, boxes, transforms, copies), as one table:
// each call with valid input gives the result computed another way, and
// with bad input the call fails with its failure value (reported where the
// kernel reports) instead of crashing.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cagd.h"
#include "cagd_knot_kind.h"
#include "crv_test_support.h"
#include "freeform_test_support.h"
#include "geom.h"
#include "vp.h"

namespace
{

using vorn_test::Crv;

// Frees through the kernel's own VPFreeObject, so a row can return from the middle of a chain of
// checks without leaking what it built.
struct ObjectDeleter {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
};
using Object = std::unique_ptr<VPObjectStruct, ObjectDeleter>;

// A cubic open uniform B-spline (E3) with control points i * (1, 2, 3).
Crv Cubic()
{
    // Length 5 and order 4 need 5 + 4 = 9 knots, here 0 0 0 0 0.5 1 1 1 1. The control points run
    // from (0, 0, 0) to (4, 8, 12), the values the rows below count on. Points[1] to Points[3]
    // hold x, y and z.
    Crv crv(BspCrvNew(5, 4, CAGD_PT_E3_TYPE));
    BspKnotUniformOpen(5, 4, crv->KnotVector);
    for (int i = 0; i < 5; i++)
        for (int axis = 1; axis <= 3; axis++)
            crv->Points[axis][i] = i * axis;
    return crv;
}

// The coordinates come by value because VPGenPTObject takes addresses, which literals do not have.
Object Point(double X, double Y, double Z)
{
    return Object(VPGenPTObject(&X, &Y, &Z));
}

// The tolerance is absolute, which suits the small numbers used here. A NaN on either side
// compares false and so fails the row.
bool Near(double A, double B)
{
    return std::fabs(A - B) < 1e-12;
}

// One kernel call, or a pair that belongs together, with its good and bad use. Both functions
// return true when the kernel behaved as wanted, so Invalid returning true means that the call did
// fail. Each function builds its own input, which keeps the rows independent of their order.
struct ContractRow {
    const char *Name;
    std::function<bool()> Valid;   // true when the result is the expected one
    std::function<bool()> Invalid; // true when the call gave its failure value
    // When false, the test does not look at the error handlers after Invalid; it does not demand
    // silence.
    bool Reported;                 // the failure reaches an error handler
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The functions capture nothing and make their curves and objects when they are run,
// inside the test's recorder.
const std::vector<ContractRow> &Rows()
{
    static const std::vector<ContractRow> rows = {
        {"CagdCrvDomain",
         [] {
             // Starting at -1 shows that the call really wrote both ends. The temporary curve
             // lives to the end of the full expression, so its pointer is good throughout the
             // call.
             double t0 = -1, t1 = -1;
             return CagdCrvDomain(Cubic().get(), &t0, &t1) && t0 == 0.0 && t1 == 1.0;
         },
         [] {
             double t0, t1;
             return !CagdCrvDomain(nullptr, &t0, &t1);
         },
         true},
        {"CagdCrvSetDomain",
         [] {
             // Moving the domain from [0, 1] to [2, 6] must keep the shape: the old parameter 0.25
             // becomes 2 + 0.25 * 4 = 3, and both must give the same point.
             Crv crv = Cubic();
             double before[CAGD_MAX_PT_SIZE] = {}, after[CAGD_MAX_PT_SIZE] = {}, t0 = 0, t1 = 0;
             CagdCrvEvalToData(crv.get(), 0.25, before);
             // The order of the chain matters: 3.0 lies outside the old domain, so the evaluation
             // has to follow the change.
             return CagdCrvSetDomain(crv.get(), 2.0, 6.0) && CagdCrvDomain(crv.get(), &t0, &t1) &&
                    t0 == 2.0 && t1 == 6.0 && CagdCrvEvalToData(crv.get(), 3.0, after) &&
                    Near(before[0], after[0]) && Near(before[2], after[2]);
         },
         [] { return !CagdCrvSetDomain(Cubic().get(), 1.0, 1.0); }, true},
        {"BspKnotUniformOpen and BspIsKnotUniform",
         [] {
             // The one interior knot is kv[4], halfway between the four zeros and the four ones.
             // BspIsKnotUniform answers 1 for this open kind, 2 for the evenly spaced kind in the
             // next row and 0 for neither.
             double kv[9];
             return BspKnotUniformOpen(5, 4, kv) == kv && kv[0] == 0.0 && kv[3] == 0.0 &&
                    kv[4] == 0.5 && kv[8] == 1.0 && BspIsKnotUniform(5, 4, kv) == 1;
         },
         [] {
             // The ends still repeat four times as an open vector's do, but the interior knot at
             // 0.2 leaves spans of 0.2 and 0.8, so the answer must be 0. A null vector gives 0 as
             // well.
             const double kv[9] = {0, 0, 0, 0, 0.2, 1, 1, 1, 1};
             return BspIsKnotUniform(5, 4, kv) == 0 && BspIsKnotUniform(5, 4, nullptr) == 0;
         },
         false},
        {"BspKnotUniformFloat and BspIsKnotUniform",
         [] {
             double kv[9];
             BspKnotUniformFloat(5, 4, kv);
             // Equal steps alone would also hold for nine equal knots, so the loop asks for a
             // rising first step too.
             bool even = true;
             for (int i = 1; i < 9; i++)
                 even = even && Near(kv[i] - kv[i - 1], kv[1] - kv[0]) && kv[1] > kv[0];
             return even && BspIsKnotUniform(5, 4, kv) == 2;
         },
         [] {
             double kv[4];
             return BspKnotUniformFloat(0, 4, kv) == nullptr;
         },
         true},
        {"BspKnotUniformPeriodic",
         [] {
             // 5 points of order 4: Len 8 gives 12 equally spaced knots whose
             // domain [KV[3], KV[8]] is [0, 1].
             double kv[12];
             // The length 8 is 5 + 4 - 1, the points with the first three repeated. Five spans
             // cover [0, 1], so the step is 1 / 5 = 0.2 and the knots run from -0.6 to 1.6.
             if (BspKnotUniformPeriodic(8, 4, kv) != kv)
                 return false;
             bool even = true;
             for (int i = 1; i < 12; i++)
                 even = even && Near(kv[i] - kv[i - 1], 0.2);
             return even && Near(kv[3], 0.0) && Near(kv[8], 1.0);
         },
         [] {
             double kv[4];
             return BspKnotUniformPeriodic(-1, 4, kv) == nullptr;
         },
         true},
        {"CagdCrvEvalToData",
         [] {
             // Open end conditions interpolate the end control points; a
             // polynomial point has its x, y, z first.
             double start[CAGD_MAX_PT_SIZE] = {}, end[CAGD_MAX_PT_SIZE] = {};
             // The last control point is 4 * (1, 2, 3), hence the expected end (4, 8, 12).
             return CagdCrvEvalToData(Cubic().get(), 0.0, start) && Near(start[0], 0.0) &&
                    Near(start[2], 0.0) && CagdCrvEvalToData(Cubic().get(), 1.0, end) &&
                    Near(end[0], 4.0) && Near(end[1], 8.0) && Near(end[2], 12.0);
         },
         [] {
             // The parameter 2.0 is past the end of the domain [0, 1]. Both calls must fail, but
             // the test asks for at least one report from the row, not one from each.
             double at[CAGD_MAX_PT_SIZE];
             return !CagdCrvEvalToData(Cubic().get(), 2.0, at) &&
                    !CagdCrvEvalToData(nullptr, 0.5, at);
         },
         true},
        {"CagdCrvCopy",
         [] {
             // The copy must have its own knot vector, since both curves are freed separately at
             // the end. Points[2][4] is the y of the last control point, 4 * 2 = 8.
             Crv crv = Cubic();
             Crv copy(CagdCrvCopy(crv.get()));
             return copy && copy.get() != crv.get() && copy->Length == 5 &&
                    copy->KnotVector != crv->KnotVector && copy->Points[2][4] == 8.0;
         },
         [] { return CagdCrvCopy(nullptr) == nullptr; }, false},
        {"VPListObjectGet and VPListObjectLength",
         [] {
             // release() gives up each point's ownership, so freeing it is left to the list.
             // Keeping an owner here as well would free the point twice.
             Object list(VPGenLISTObject(nullptr));
             VPListObjectAppend(list.get(), Point(1, 2, 3).release());
             VPListObjectAppend(list.get(), Point(4, 5, 6).release());
             // Indices start at 0, so 1 is the point (4, 5, 6), whose z is 6.
             const VPObjectStruct *second = VPListObjectGet(list.get(), 1);
             return VPListObjectLength(list.get()) == 2 && second != nullptr &&
                    second->U.Pt[2] == 6.0;
         },
         [] {
             // Three ways to miss: past the end of an empty list, a negative index and no list at
             // all. RegionAreas-style loops that run until null depend on the first.
             Object list(VPGenLISTObject(nullptr));
             return VPListObjectGet(list.get(), 0) == nullptr &&
                    VPListObjectGet(list.get(), -1) == nullptr &&
                    VPListObjectGet(nullptr, 0) == nullptr;
         },
         false},
        {"MatInverseMatrix",
         [] {
             // The inverse is checked by its defining property, move * back = unit matrix, and not
             // against entries written by hand.
             VornHmgnMatType move, back, product;
             MatGenMatTrans(1, -2, 3, move);
             if (!MatInverseMatrix(move, back))
                 return false;
             MatMultTwo4by4(product, move, back);
             bool unit = true;
             for (int i = 0; i < 4; i++)
                 for (int j = 0; j < 4; j++)
                     unit = unit && Near(product[i][j], i == j ? 1.0 : 0.0);
             return unit;
         },
         [] {
             // An all-zero matrix is singular, so no inverse exists.
             VornHmgnMatType zero = {}, result;
             return !MatInverseMatrix(zero, result);
         },
         false},
        {"GMBBComputeBboxObject",
         [] {
             // The two points share the extremes: x has its minimum in the second point and y in
             // the first. A box taken from one point alone would therefore fail.
             Object list(VPGenLISTObject(nullptr));
             VPListObjectAppend(list.get(), Point(1, -2, 3).release());
             VPListObjectAppend(list.get(), Point(-4, 5, 0).release());
             GMBBBboxStruct box;
             return GMBBComputeBboxObject(list.get(), &box, FALSE) == &box && box.Min[0] == -4.0 &&
                    box.Max[0] == 1.0 && box.Min[1] == -2.0 && box.Max[1] == 5.0 &&
                    box.Min[2] == 0.0 && box.Max[2] == 3.0;
         },
         [] {
             GMBBBboxStruct box;
             return GMBBComputeBboxObject(nullptr, &box, FALSE) == nullptr;
         },
         true},
        {"GMTransformObject",
         [] {
             // (1, 1, 1) moved by (1, 2, 3) is (2, 3, 4). The last check, that the source still
             // has x = 1, shows that the result is a new object and the input is untouched.
             VornHmgnMatType move;
             MatGenMatTrans(1, 2, 3, move);
             Object point = Point(1, 1, 1);
             Object moved(GMTransformObject(point.get(), move));
             return moved && moved.get() != point.get() && moved->U.Pt[0] == 2.0 &&
                    moved->U.Pt[1] == 3.0 && moved->U.Pt[2] == 4.0 && point->U.Pt[0] == 1.0;
         },
         [] {
             VornHmgnMatType move;
             MatGenMatTrans(1, 2, 3, move);
             return GMTransformObject(nullptr, move) == nullptr;
         },
         true},
        {"VPCopyObject",
         [] {
             // The name has to come along with the coordinates. It is compared as a std::string
             // because comparing the char pointers would compare addresses.
             Object point = Point(7, 8, 9);
             VPSetObjectName(point.get(), "P");
             Object copy(VPCopyObject(nullptr, point.get(), TRUE));
             return copy && copy.get() != point.get() && copy->U.Pt[1] == 8.0 &&
                    std::string(VPGetObjectName(copy.get())) == "P";
         },
         [] { return VPCopyObject(nullptr, nullptr, TRUE) == nullptr; }, true},
    };
    return rows;
}

} // namespace

// Runs each row twice over, first for its result and then for its failure, with the row's name
// attached to whatever fails.
TEST(PluginKernelContract, EachCallGivesItsResultAndFailsCleanlyOnBadInput)
{
    for (const ContractRow &row : Rows()) {
        SCOPED_TRACE(row.Name);
        {
            // This recorder ends with its block, before the next one starts, so reports from the
            // valid call cannot count for the invalid one. Valid input must leave both of its
            // lists empty.
            vorn_test::LibErrorRecorder recorder;
            EXPECT_TRUE(row.Valid());
            EXPECT_TRUE(recorder.Errors.empty() && recorder.Texts.empty());
        }
        vorn_test::LibErrorRecorder recorder;
        EXPECT_TRUE(row.Invalid());
        // A report may arrive in either list, so one entry in either is enough.
        if (row.Reported) {
            EXPECT_FALSE(recorder.Errors.empty() && recorder.Texts.empty());
        }
    }
}
