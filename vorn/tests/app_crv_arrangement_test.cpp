// Arrangements of planar curves: built in the curves' plane, split where the
// curves meet, and read back as face loops and hanging curves.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "misc.h"
#include "mv_test_support.h"
#include "user.h"
#include "vp.h"

using vorn_test::CircleCrv;
using vorn_test::Crv;
using vorn_test::Domain;
using vorn_test::EvalE3;

namespace {

// Drives curve arrangements through one entry point, UserCrvArngmnt, which takes an operation
// number, an arrangement and five untyped parameters. Build runs operation 1 and owns the result,
// Op runs later operations on it in place, and LoopsOf runs operation 14 and reduces its output to
// signed areas and a count of open curves. Order matters, since an operation works on the curves
// the earlier ones left: crossing curves go through operation 7 before their faces are read.
// Expected counts and areas come from plane geometry.
struct CADeleter {
    void operator()(UserCrvArngmntStruct *CA) const { UserCrvArngmntFree(CA); }
};
using CA = std::unique_ptr<UserCrvArngmntStruct, CADeleter>;

struct ObjDeleter {
    void operator()(VPObjectStruct *O) const { VPFreeObject(O); }
};
using Obj = std::unique_ptr<VPObjectStruct, ObjDeleter>;

// A linear Bezier from A at parameter 0 to B at parameter 1. The editing tests rely on this:
// parameter 0.25 lies a quarter of the way from A, and 1.0 is the end.
Crv Segment(const double A[3], const double B[3])
{
    Crv c(BzrCrvNew(2, CAGD_PT_E3_TYPE));
    for (int k = 0; k < 3; ++k) {
        c->Points[k + 1][0] = A[k];
        c->Points[k + 1][1] = B[k];
    }
    return c;
}

Crv Segment(double X0, double Y0, double X1, double Y1)
{
    const double a[3] = {X0, Y0, 0.0}, b[3] = {X1, Y1, 0.0};
    return Segment(a, b);
}

// A list object of the curves (taken over).
Obj ListOf(std::vector<Crv> Crvs)
{
    Obj list(VPGenLISTObject(nullptr));
    // Each release hands the curve to its new object, so the emptied Crv frees nothing and the
    // list alone owns the curves.
    for (Crv &c : Crvs)
        VPListObjectAppend(list.get(), VPGenCRVObject(c.release()));
    return list;
}

CA Build(const VPObjectStruct *Input, double EndTol = 1e-6)
{
    // The operation takes its numbers by address, so they need locals that live through the call.
    // The input object stays with the caller, who frees it.
    double endTol = EndTol, planar = 1e-6;
    void *params[5] = {const_cast<VPObjectStruct *>(Input), &endTol, &planar, nullptr, nullptr};
    return CA(UserCrvArngmnt(1, nullptr, params));
}

// Runs an operation with numeric parameters; true when it answered the
// arrangement.
bool Op(CA &A, int Op, std::vector<double> Nums = {})
{
    void *params[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    // Nums is a by-value copy, so its addresses hold for the whole call. It may have at most five
    // numbers, the size of params; slots without a number stay null.
    for (size_t i = 0; i < Nums.size(); ++i)
        params[i] = &Nums[i];
    // The answer is the same arrangement or null when the operation was refused. A stays the owner
    // in both cases, so r must not be freed.
    UserCrvArngmntStruct *r = UserCrvArngmnt(Op, A.get(), params);
    EXPECT_TRUE(r == nullptr || r == A.get());
    return r != nullptr;
}

int CountCrvs(const UserCrvArngmntStruct *A)
{
    int n = 0;
    for (const CagdCrvStruct *c = A->Crvs; c != nullptr; c = c->Pnext)
        ++n;
    return n;
}

// The ends are evaluated at the limits of the domain and not read from control points, so this
// works for any curve type and for merged or split curves alike.
void EndsOf(const CagdCrvStruct *C, double P0[3], double P1[3])
{
    double t0, t1;
    Domain(C, t0, t1);
    EvalE3(C, t0, P0);
    EvalE3(C, t1, P1);
}

// Signed area of a closed curve in the XY plane (dense polygon).
double AreaXY(const CagdCrvStruct *C)
{
    // Shoelace sum: each chord adds half the cross product of its two ends, positive when the
    // curve runs counter-clockwise. No closing chord is added, so an open curve would give a
    // meaningless number. A unit circle sampled evenly by 4000 chords comes out about 1.3e-6 too
    // small, well within the tolerances used below.
    double t0, t1, area = 0.0, prev[3];
    Domain(C, t0, t1);
    EvalE3(C, t0, prev);
    const int n = 4000;
    for (int k = 1; k <= n; ++k) {
        double p[3];
        EvalE3(C, t0 + (t1 - t0) * k / n, p);
        area += 0.5 * (prev[0] * p[1] - prev[1] * p[0]);
        std::copy(p, p + 3, prev);
    }
    return area;
}

struct Loops {
    std::vector<double> Areas; // of the closed members
    int Open = 0;              // members that are not closed: hanging curves
};

Loops ReadOutput(const VPObjectStruct *List)
{
    Loops out;
    for (int i = 0; i < VPListObjectLength(List); ++i) {
        const VPObjectStruct *m = VPListObjectGet(List, i);
        EXPECT_EQ(m->ObjType, VP_OBJ_CURVE);
        double a[3], b[3];
        EndsOf(m->U.Crvs, a, b);
        // This limit is far tighter than the 1e-3 used for joining ends, so a loop counts as
        // closed when its ends were really brought together, not merely left close.
        if (vorn_test::Dist(a, b) < 1e-9)
            out.Areas.push_back(AreaXY(m->U.Crvs));
        else
            ++out.Open;
    }
    return out;
}

// The loops of kind Kind (1 all faces, 2 bounded, 3 outer boundaries).
Loops LoopsOf(CA &A, int Kind)
{
    void *params[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    double kind = Kind, tol = 0.0, offset = 0.0;
    params[0] = &kind;
    params[1] = &tol;
    params[2] = &offset;
    EXPECT_EQ(UserCrvArngmnt(14, A.get(), params), A.get());
    // Ownership of the output moves to this function. Clearing the field keeps the arrangement
    // from freeing the same object again.
    Obj out(A->Output);
    A->Output = nullptr;
    EXPECT_NE(out, nullptr);
    // With no output the expectation above has already failed; empty Loops let the caller carry on
    // without following a null pointer.
    return out != nullptr ? ReadOutput(out.get()) : Loops{};
}

double Sum(const std::vector<double> &V)
{
    double s = 0.0;
    for (double v : V)
        s += v;
    return s;
}

TEST(CrvArrangement, TwoCrossingLinesMeetInOneVertexInAnyPlane)
{
    // The same cross in the XY plane and tilted out of it: the split pieces
    // all end at the crossing, carried back into space.
    struct Case {
        const char *Name;
        double Tilt; // rotation about the X axis, radians
    };
    for (const Case c : {Case{"xy", 0.0}, Case{"tilted", 0.7}}) {
        SCOPED_TRACE(c.Name);
        // Turns the plane about the X axis and lifts it by 2, so the tilted case lies in no
        // coordinate plane. With tilt 0.7 the crossing (0.5, 0.5) lands near (0.5, 0.382, 2.322).
        auto place = [&](double X, double Y, double *P) {
            P[0] = X;
            P[1] = Y * std::cos(c.Tilt);
            P[2] = Y * std::sin(c.Tilt) + 2.0;
        };
        double a[3], b[3], d[3], e[3], mid[3];
        place(0, 0, a), place(1, 1, b), place(0, 1, d), place(1, 0, e), place(0.5, 0.5, mid);
        std::vector<Crv> crvs;
        crvs.push_back(Segment(a, b));
        crvs.push_back(Segment(d, e));
        Obj input = ListOf(std::move(crvs));
        CA arr = Build(input.get());
        ASSERT_NE(arr, nullptr);
        ASSERT_TRUE(Op(arr, 7, {0.0}));
        ASSERT_EQ(CountCrvs(arr.get()), 4);
        int atMid = 0;
        for (const CagdCrvStruct *p = arr->Crvs; p != nullptr; p = p->Pnext) {
            double p0[3], p1[3];
            EndsOf(p, p0, p1);
            // The comparisons count as 0 or 1. Four pieces with one end each at the crossing give
            // 4; a piece that missed it would lower the sum.
            atMid += (vorn_test::Dist(p0, mid) < 1e-9) + (vorn_test::Dist(p1, mid) < 1e-9);
        }
        EXPECT_EQ(atMid, 4);
        ASSERT_TRUE(Op(arr, 12));
        ASSERT_NE(arr->Msg, nullptr);
        // Five vertices are the four outer ends and the crossing. Each piece has a free outer end,
        // so none can bound a face and all four hang.
        EXPECT_STREQ(arr->Msg, "Curve arrangement: 4 curves, 5 vertices, 0 closed loops, 4 hanging curves");
        const Loops l = LoopsOf(arr, 2);
        EXPECT_TRUE(l.Areas.empty());
        EXPECT_EQ(l.Open, 4);
    }
}

TEST(CrvArrangement, CircleAndLineThroughItsCentreMakeTwoHalfDiscs)
{
    std::vector<Crv> crvs;
    crvs.push_back(CircleCrv(0.0, 0.0, 1.0));
    crvs.push_back(Segment(-2.0, 0.0, 2.0, 0.0));
    Obj input = ListOf(std::move(crvs));
    CA arr = Build(input.get());
    ASSERT_NE(arr, nullptr);
    ASSERT_TRUE(Op(arr, 7, {0.0}));
    EXPECT_EQ(CountCrvs(arr.get()), 5); // two arcs, three pieces of the line

    // The diameter splits the disc into two faces of area pi / 2, about 1.5708. Both areas are
    // positive, so bounded faces run counter-clockwise.
    const Loops bounded = LoopsOf(arr, 2);
    ASSERT_EQ(bounded.Areas.size(), 2u);
    for (double a : bounded.Areas)
        EXPECT_NEAR(a, M_PI / 2.0, 1e-4);
    EXPECT_EQ(bounded.Open, 2); // the line's ends outside the circle

    // The outer boundary goes round both halves at once and ignores the diameter between them,
    // which gives the area of the whole disc.
    const Loops outer = LoopsOf(arr, 3);
    ASSERT_EQ(outer.Areas.size(), 1u);
    EXPECT_NEAR(outer.Areas[0], M_PI, 1e-4);

    // The three loops are the two halves and the unbounded face's boundary: pi / 2 + pi / 2 - pi =
    // 0.
    const Loops all = LoopsOf(arr, 1);
    EXPECT_EQ(all.Areas.size(), 3u);
    EXPECT_NEAR(Sum(all.Areas), 0.0, 1e-4); // the outer face runs the other way

    // Without the hanging pieces the line's ends are gone.
    ASSERT_TRUE(Op(arr, 10, {0.0}));
    // What remains is the two arcs and the piece of the line inside the circle.
    EXPECT_EQ(CountCrvs(arr.get()), 3);
}

// The centres are at most 1 apart, so each pair of circles crosses twice. Six crossings cut the
// circles into twelve arcs, and Euler's formula gives 12 - 6 + 1 = 7 bounded faces, one for each
// non-empty choice of circles.
TEST(CrvArrangement, ThreeOverlappingCirclesMakeSevenFaces)
{
    std::vector<Crv> crvs;
    crvs.push_back(CircleCrv(0.0, 0.0, 1.0));
    crvs.push_back(CircleCrv(1.0, 0.0, 1.0));
    crvs.push_back(CircleCrv(0.5, 0.8, 1.0));
    Obj input = ListOf(std::move(crvs));
    CA arr = Build(input.get());
    ASSERT_NE(arr, nullptr);
    ASSERT_TRUE(Op(arr, 7, {0.0}));
    const Loops bounded = LoopsOf(arr, 2);
    EXPECT_EQ(bounded.Open, 0);
    ASSERT_EQ(bounded.Areas.size(), 7u);
    for (double a : bounded.Areas)
        EXPECT_GT(a, 0.0);
    const Loops outer = LoopsOf(arr, 3);
    ASSERT_EQ(outer.Areas.size(), 1u);
    // The faces tile the union exactly once (up to the sampled areas' error).
    EXPECT_NEAR(Sum(bounded.Areas), outer.Areas[0], 1e-5);
    // The union is larger than one disc and, because the circles overlap, smaller than three
    // separate ones.
    EXPECT_GT(outer.Areas[0], M_PI);
    EXPECT_LT(outer.Areas[0], 3.0 * M_PI);
}

TEST(CrvArrangement, EndsWithinTheToleranceJoinIntoOneLoop)
{
    // A triangle whose corners miss by 1e-4: joined with 1e-3, not with 1e-6.
    for (const double tol : {1e-3, 1e-6}) {
        SCOPED_TRACE(tol);
        std::vector<Crv> crvs;
        crvs.push_back(Segment(0.0, 0.0, 1.0, 0.0));
        crvs.push_back(Segment(1.0, 1e-4, 0.0, 1.0));
        crvs.push_back(Segment(0.0, 1.0 + 1e-4, 0.0, 1e-4));
        Obj input = ListOf(std::move(crvs));
        CA arr = Build(input.get(), tol);
        ASSERT_NE(arr, nullptr);
        ASSERT_TRUE(Op(arr, 2));
        const Loops l = LoopsOf(arr, 2);
        // Each of the three corners has a gap of 1e-4, so the tolerance decides for all of them
        // together: one loop with 1e-3, three loose segments with 1e-6. Closing the gaps moves the
        // edges by about 1e-4, hence the loose check on the area.
        if (tol > 1e-4) {
            ASSERT_EQ(l.Areas.size(), 1u);
            EXPECT_NEAR(l.Areas[0], 0.5, 1e-3);
        }
        else {
            EXPECT_TRUE(l.Areas.empty());
            EXPECT_EQ(l.Open, 3);
        }
    }
}

TEST(CrvArrangement, EditingOperationsChangeTheCurves)
{
    std::vector<Crv> crvs;
    crvs.push_back(Segment(0.0, 0.0, 1.0, 0.0));
    crvs.push_back(Segment(1.0, 0.0, 0.0, 1.0));
    crvs.push_back(Segment(0.0, 1.0, 0.0, 0.0));
    crvs.push_back(Segment(0.0, 0.0, 1.0, 0.0)); // a repeat
    crvs.push_back(Segment(0.0, 1.0, 0.001, 1.0)); // short
    Obj input = ListOf(std::move(crvs));
    CA arr = Build(input.get());
    ASSERT_NE(arr, nullptr);
    EXPECT_EQ(CountCrvs(arr.get()), 5);
    // The repeated bottom edge goes, leaving the triangle and the short segment.
    ASSERT_TRUE(Op(arr, 9, {1e-9}));
    EXPECT_EQ(CountCrvs(arr.get()), 4);
    // The short segment has length 0.001, below the limit 0.01, so the three triangle edges are
    // left.
    ASSERT_TRUE(Op(arr, 3, {0.0, 0.01}));
    EXPECT_EQ(CountCrvs(arr.get()), 3);
    // The first number is a zero-based curve index, the second a parameter on that curve. The two
    // pieces still share an end, so the count rises to 4 while the loop below stays closed.
    ASSERT_TRUE(Op(arr, 5, {0.0, 0.25})); // the bottom edge in two
    EXPECT_EQ(CountCrvs(arr.get()), 4);
    EXPECT_EQ(LoopsOf(arr, 2).Areas.size(), 1u);
    // The split edge now fills indices 0 and 1, which moved the left edge from 2 to 3. Removing it
    // opens the triangle.
    ASSERT_TRUE(Op(arr, 6, {3.0}));
    EXPECT_EQ(CountCrvs(arr.get()), 3);
    EXPECT_TRUE(LoopsOf(arr, 2).Areas.empty());

    // Adding the missing edge back closes the loop again.
    std::vector<Crv> more;
    more.push_back(Segment(0.0, 1.0, 0.0, 0.0));
    Obj extra = ListOf(std::move(more));
    double endTol = 0.0;
    // Operation 8 needs an object in the first slot, which Op cannot pass, so the parameters are
    // set up by hand.
    void *params[5] = {extra.get(), &endTol, nullptr, nullptr, nullptr};
    ASSERT_EQ(UserCrvArngmnt(8, arr.get(), params), arr.get());
    const Loops l = LoopsOf(arr, 2);
    ASSERT_EQ(l.Areas.size(), 1u);
    EXPECT_NEAR(l.Areas[0], 0.5, 1e-6);
}

TEST(CrvArrangement, CornersSplitAndSmoothJointsMerge)
{
    // An L of one linear B-spline (a right angle at its knot) next to a
    // straight line of two segments meeting at (3, 0).
    Crv ell(BspCrvNew(3, 2, CAGD_PT_E3_TYPE));
    // The points (0, 1), (1, 1), (1, 2) turn by 90 degrees at the inner knot 1. The L does not
    // touch the straight line, so the two cannot merge with each other.
    const double knots[5] = {0, 0, 1, 2, 2}, xs[3] = {0, 1, 1}, ys[3] = {1, 1, 2};
    std::copy(knots, knots + 5, ell->KnotVector);
    for (int i = 0; i < 3; ++i) {
        ell->Points[1][i] = xs[i];
        ell->Points[2][i] = ys[i];
        ell->Points[3][i] = 0.0;
    }
    struct Case {
        double SplitAngle, MergeAngle;
        int AfterSplit, AfterMerge;
    };
    // A joint splits when its turn exceeds the first angle and merges when it is below the second.
    // With 30 and 30 the corner splits, giving 4, and only the straight joint merges, giving 3.
    // With 120 the corner stays whole. With 30 and 100 both joints merge, so 4 becomes 2.
    for (const Case c : {Case{30.0, 30.0, 4, 3}, Case{120.0, 100.0, 3, 2}, Case{30.0, 100.0, 4, 2}}) {
        SCOPED_TRACE(c.SplitAngle);
        std::vector<Crv> crvs;
        // Building the list takes the curves over, so each case gets its own copy of the L.
        crvs.push_back(Crv(CagdCrvCopy(ell.get())));
        crvs.push_back(Segment(2.0, 0.0, 3.0, 0.0));
        crvs.push_back(Segment(4.0, 0.0, 3.0, 0.0)); // runs the other way
        Obj input = ListOf(std::move(crvs));
        CA arr = Build(input.get());
        ASSERT_NE(arr, nullptr);
        ASSERT_TRUE(Op(arr, 4, {c.SplitAngle}));
        EXPECT_EQ(CountCrvs(arr.get()), c.AfterSplit);
        ASSERT_TRUE(Op(arr, 13, {c.MergeAngle}));
        EXPECT_EQ(CountCrvs(arr.get()), c.AfterMerge);
        // The merged line spans both segments, whichever way it runs.
        bool spans = false;
        for (const CagdCrvStruct *m = arr->Crvs; m != nullptr; m = m->Pnext) {
            double p0[3], p1[3];
            EndsOf(m, p0, p1);
            // The merged line covers x from 2 to 4. The absolute value accepts either direction,
            // and the L, only 1 wide in x, cannot pass for it.
            spans = spans || std::fabs(std::fabs(p1[0] - p0[0]) - 2.0) < 1e-12;
        }
        EXPECT_TRUE(spans);
    }
}

TEST(CrvArrangement, BadInputFailsAndLeavesTheArrangement)
{
    std::vector<std::string> warnings;
    static std::vector<std::string> *sink;
    sink = &warnings;
    // A lambda converts to a plain function pointer only if it captures nothing, so the static
    // pointer carries the local vector to it.
    VornPrintFuncType old = VornSetWarningMsgFunc([](const char *M) { sink->push_back(M); });

    // Collinear and non-planar curves have no plane.
    {
        std::vector<Crv> crvs;
        crvs.push_back(Segment(0.0, 0.0, 1.0, 1.0));
        crvs.push_back(Segment(2.0, 2.0, 3.0, 3.0));
        Obj input = ListOf(std::move(crvs));
        EXPECT_EQ(Build(input.get()), nullptr);
    }
    {
        // The second segment runs from (0, 1, 0) to (0, 0, 1). Together with the first one's ends
        // these points form a tetrahedron, so no plane holds all four.
        const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0}, d[3] = {0, 0, 1};
        std::vector<Crv> crvs;
        crvs.push_back(Segment(a, b));
        crvs.push_back(Segment(c, d));
        Obj input = ListOf(std::move(crvs));
        EXPECT_EQ(Build(input.get()), nullptr);
    }
    {
        Obj empty(VPGenLISTObject(nullptr));
        EXPECT_EQ(Build(empty.get()), nullptr);
    }
    void *none[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    // Operations other than building need an existing arrangement, and without one the answer is
    // null.
    EXPECT_EQ(UserCrvArngmnt(2, nullptr, none), nullptr);

    std::vector<Crv> crvs;
    crvs.push_back(Segment(0.0, 0.0, 1.0, 0.0));
    crvs.push_back(Segment(1.0, 0.0, 0.0, 1.0));
    Obj input = ListOf(std::move(crvs));
    CA arr = Build(input.get());
    ASSERT_NE(arr, nullptr);
    EXPECT_FALSE(Op(arr, 5, {7.0, 0.5}));  // no such curve
    EXPECT_FALSE(Op(arr, 5, {0.0, 1.0}));  // at its end, nothing to split
    // A negative index is refused, just as one past the end is.
    EXPECT_FALSE(Op(arr, 6, {-1.0}));
    // Kind 9 is outside the 1 to 3 that LoopsOf uses.
    EXPECT_FALSE(Op(arr, 14, {9.0, 0.0, 0.0}));
    EXPECT_FALSE(Op(arr, 16));
    // A refused operation must leave both curves in place, so the caller can go on using the
    // arrangement.
    EXPECT_EQ(CountCrvs(arr.get()), 2);
    bool named = false;
    // The refusals above may warn as well, so the text is looked for in all the messages and not
    // at a fixed position.
    for (const std::string &w : warnings)
        named = named || w.find("operation 16 not available") != std::string::npos;
    EXPECT_TRUE(named);
    // Put back while warnings still exists, since a later message would otherwise go through sink
    // to a destroyed vector.
    VornSetWarningMsgFunc(old);
}

} // namespace
