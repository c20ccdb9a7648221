// Representation changes of freeform objects: bases, knot-vector end
// conditions, trimmed to untrimmed and Gregory to Bezier triangles. Every
// accepted change must keep the geometry; evaluations are compared at 200
// parameters, each mapped into the piece (and its domain) that holds it.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "trim.h"
#include "triv.h"
#include "trng.h"
#include "vp_test_support.h"

using vp_test::ReportRecorder;

namespace {

// Curve samples run from k = 0 to kSamples - 1 and so meet both ends of the domain; surface and
// trivariate samples are scattered through it by fractional parts instead.
constexpr int kSamples = 200;
// An absolute bound on each coordinate. The fixtures' control values are of order one, so it
// leaves room for rounding and little else.
constexpr double kTol = 1e-12;

// Deterministic, irregular control values.
double Wiggle(int i, int c) { return std::sin(1.7 * i + 0.9 * c) * (1.0 + 0.1 * c); }

// Fills every stored coordinate; weights stay positive.
void FillPoints(double *const *Points, CagdPointType PType, int Count)
{
    // Wiggle(i, 7) stays within 1.7 in size, so weights lie between 1 and 1.51 and dividing by
    // them is harmless.
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    for (int i = 0; i < Count; ++i) {
        // Slot 0 is written for rational types alone; a Euclidean type has no weight array there.
        if (rational)
            Points[0][i] = 1.0 + 0.3 * std::fabs(Wiggle(i, 7));
        // Rational coordinates are stored already multiplied by their weight, so the Euclidean
        // control point is Wiggle(i, c) whether or not the type is rational.
        for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(PType); ++c)
            Points[c][i] = Wiggle(i, c) * (rational ? Points[0][i] : 1.0);
    }
}

// Distinct knots of a direction's domain, its ends included (one interval
// for Bezier and power directions).
std::vector<double> Breaks(const double *KV, int Length, int Order, bool Periodic)
{
    // Without a knot vector there is a single polynomial piece, and its domain is [0, 1].
    if (KV == nullptr)
        return {0.0, 1.0};
    // The domain runs from KV[Order - 1] to KV[Length]; a periodic direction has Order - 1 more
    // points by wrapping, which moves the end. The periodic quadratic with 5 points and order 3
    // reads KV[2] to KV[7]: six breaks, five intervals.
    const int last = Length + (Periodic ? Order - 1 : 0);
    // Knots do not decrease, so comparing with the last one kept is enough to drop repeats.
    // OpenCubic reads KV[3] to KV[6] and yields 2, 2.9, 3.5, 5.
    std::vector<double> out;
    for (int i = Order - 1; i <= last; ++i)
        if (out.empty() || KV[i] > out.back())
            out.push_back(KV[i]);
    return out;
}

// Where t falls among Breaks: the interval index and t mapped affinely into
// [Lo, Hi] of that interval's piece, supplied by DomainOf(index).
int Locate(const std::vector<double> &B, double t, double &Local,
           const std::function<void(int, double &, double &)> &DomainOf, int Stride)
{
    // The search stops at the last interval, so the end of the domain, or a value rounded just
    // past it, still has a piece. A parameter on an interior break belongs to the piece below it:
    // with breaks 2, 2.9, 3.5, 5, t = 2.9 gives interval 0 and its upper end.
    int i = 0;
    while (i + 2 < static_cast<int>(B.size()) && t > B[i + 1])
        ++i;
    // Stride turns an interval number of this direction into a record number, as neighbours in v
    // or w lie several records apart in the chain. For t = 3.2 in [2.9, 3.5] and a piece over [0,
    // 1], Local becomes 0.5.
    double lo, hi;
    DomainOf(i * Stride, lo, hi);
    Local = lo + (t - B[i]) / (B[i + 1] - B[i]) * (hi - lo);
    // The plain interval index goes back, without the stride; the caller combines it with the
    // other directions.
    return i;
}

// Gives a Pnext chain random access in chain order. The pointers are borrowed, so the chain must
// outlive the vector; a null chain gives an empty one.
template <typename T> std::vector<const T *> Records(const T *Chain)
{
    std::vector<const T *> out;
    for (; Chain != nullptr; Chain = Chain->Pnext)
        out.push_back(Chain);
    return out;
}

// Compares Crv with the chain Result over Crv's domain, Result holding one
// record per interval of Pieces (a single record: the whole domain).
void ExpectSameCurve(const CagdCrvStruct *Crv, const CagdCrvStruct *Result, bool Pieces)
{
    double a, b;
    // The ASSERT macros leave only this helper when they fail; the calling test carries on with
    // its next statement.
    ASSERT_TRUE(CagdCrvDomain(Crv, &a, &b));
    // When the result is meant to be one record, the whole domain acts as a single interval, and
    // Locate then maps t straight onto that record's domain, which may differ from Crv's.
    std::vector<double> breaks = Pieces ? Breaks(Crv->KnotVector, Crv->Length, Crv->Order,
                                                 Crv->Periodic)
                                        : std::vector<double>{a, b};
    std::vector<const CagdCrvStruct *> recs = Records(Result);
    // The count must match before recs[i] is indexed below, since i can be as large as the number
    // of intervals less one.
    ASSERT_EQ(recs.size(), breaks.size() - 1);
    for (int k = 0; k < kSamples; ++k) {
        double t = a + (b - a) * k / (kSamples - 1), local, p[3], q[3];
        int i = Locate(breaks, t, local,
                       [&](int j, double &lo, double &hi) { CagdCrvDomain(recs[j], &lo, &hi); },
                       1);
        // Both sides are compared as Euclidean points, so a result may use other weights or
        // another basis as long as the point at each parameter is the same.
        ASSERT_TRUE(CagdCrvEvalToE3(Crv, t, p));
        ASSERT_TRUE(CagdCrvEvalToE3(recs[i], local, q));
        for (int c = 0; c < 3; ++c)
            ASSERT_NEAR(p[c], q[c], kTol) << "t = " << t;
    }
}

// The surface counterpart of ExpectSameCurve. It checks a tensor grid of patches, which must be
// chained with u running fastest, or one record that covers the whole domain.
void ExpectSameSurface(const CagdSrfStruct *Srf, const CagdSrfStruct *Result, bool Pieces)
{
    double d[4];
    ASSERT_TRUE(CagdSrfDomain(Srf, &d[0], &d[1], &d[2], &d[3]));
    std::vector<double> bu = {d[0], d[1]}, bv = {d[2], d[3]};
    // Both directions are split together: a B-spline surface turned into Bezier patches gives one
    // patch for each pair of a u and a v interval.
    if (Pieces) {
        bu = Breaks(Srf->UKnotVector, Srf->ULength, Srf->UOrder, Srf->UPeriodic);
        bv = Breaks(Srf->VKnotVector, Srf->VLength, Srf->VOrder, Srf->VPeriodic);
    }
    const int nu = static_cast<int>(bu.size()) - 1;
    std::vector<const CagdSrfStruct *> recs = Records(Result);
    // MixedSurface has 4 intervals in u and 3 in v, so 12 patches are expected. The check also
    // guards the index iv * nu + iu.
    ASSERT_EQ(static_cast<int>(recs.size()), nu * (static_cast<int>(bv.size()) - 1));
    for (int k = 0; k < kSamples; ++k) {
        // Fractional parts of multiples scatter the samples over the square without a regular
        // grid: k = 1 gives fractions of about 0.618 in u and 0.914 in v. They stay below 1, so
        // the upper ends need the explicit sample that follows.
        double u = d[0] + (d[1] - d[0]) * std::fmod(0.618034 * k, 1.0);
        double v = d[2] + (d[3] - d[2]) * std::fmod(0.414214 * k + 0.5 * (k % 2), 1.0);
        if (k == 0)
            u = d[1], v = d[3]; // the far corner too
        double lu, lv, p[3], q[3];
        // Patches go u fastest; the u locate only needs a domain, any patch of that column.
        int iu = Locate(bu, u, lu,
                        [&](int j, double &lo, double &hi) {
                            double x, y;
                            CagdSrfDomain(recs[j], &lo, &hi, &x, &y);
                        },
                        1);
        // With stride nu, j names the first patch of each v row, and any patch of a row has the
        // same v domain. The u range read along with it is discarded.
        int iv = Locate(bv, v, lv,
                        [&](int j, double &lo, double &hi) {
                            double x, y;
                            CagdSrfDomain(recs[j], &x, &y, &lo, &hi);
                        },
                        nu);
        ASSERT_TRUE(CagdSrfEvalToE3(Srf, u, v, p));
        // The patch index is row times row length plus column: iu = 2 and iv = 1 with nu = 4
        // select record 6.
        ASSERT_TRUE(CagdSrfEvalToE3(recs[iv * nu + iu], lu, lv, q));
        for (int c = 0; c < 3; ++c)
            ASSERT_NEAR(p[c], q[c], kTol) << "u = " << u << ", v = " << v;
    }
}

// Evaluates to a Euclidean point: the weight in slot 0 is divided out for rational types, and
// coordinates the point type lacks become 0. The result goes through E3 because a gtest ASSERT
// needs a function returning void.
void TVEvalE3(const TrivTVStruct *TV, const double *Uvw, double E3[3])
{
    const double *pt = TrivTVEval(TV, Uvw[0], Uvw[1], Uvw[2]);
    ASSERT_NE(pt, nullptr);
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    for (int c = 0; c < 3; ++c)
        E3[c] = c < CAGD_NUM_OF_PT_COORD(TV->PType) ? pt[c + 1] / (rational ? pt[0] : 1.0) : 0.0;
}

// The trivariate counterpart of ExpectSameSurface, written over arrays indexed by direction so
// that u, v and w share one loop. Records must be chained with u fastest, then v, then w.
void ExpectSameTV(const TrivTVStruct *TV, const TrivTVStruct *Result, bool Pieces)
{
    double d[6];
    ASSERT_TRUE(TrivTVDomain(TV, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]));
    const int lengths[3] = {TV->ULength, TV->VLength, TV->WLength};
    const int orders[3] = {TV->UOrder, TV->VOrder, TV->WOrder};
    const bool periodic[3] = {TV->UPeriodic != FALSE, TV->VPeriodic != FALSE,
                              TV->WPeriodic != FALSE};
    double *const kvs[3] = {TV->UKnotVector, TV->VKnotVector, TV->WKnotVector};
    std::vector<double> b[3];
    // A direction's stride is the product of the interval counts before it. MixedTV has 3, 2 and 2
    // intervals, giving strides 1, 3 and 6 and a count of 12.
    int strides[3], count = 1;
    for (int dir = 0; dir < 3; ++dir) {
        b[dir] = Pieces ? Breaks(kvs[dir], lengths[dir], orders[dir], periodic[dir])
                        : std::vector<double>{d[2 * dir], d[2 * dir + 1]};
        strides[dir] = count;
        count *= static_cast<int>(b[dir].size()) - 1;
    }
    std::vector<const TrivTVStruct *> recs = Records(Result);
    ASSERT_EQ(static_cast<int>(recs.size()), count);
    for (int k = 0; k < kSamples; ++k) {
        double uvw[3], local[3], p[3], q[3];
        int index = 0;
        for (int dir = 0; dir < 3; ++dir) {
            // Each direction uses its own multiple and offset, so the samples do not fall on the
            // diagonal of the box. For k = 1 the fractions are about 0.618, 0.336 and 0.054.
            uvw[dir] = d[2 * dir] + (d[2 * dir + 1] - d[2 * dir]) *
                                        std::fmod(0.618034 * k * (dir + 1) + 0.1 * dir, 1.0);
            // The record index is the sum of interval times stride. Intervals 2, 1 and 1 of
            // MixedTV give 2 + 3 + 6 = 11, the last of its 12 pieces.
            index += strides[dir] *
                     Locate(b[dir], uvw[dir], local[dir],
                            [&](int j, double &lo, double &hi) {
                                // Record j has interval 0 in the two other directions, which is
                                // enough here: only its range along dir is used.
                                double dd[6];
                                TrivTVDomain(recs[j], &dd[0], &dd[1], &dd[2], &dd[3], &dd[4],
                                             &dd[5]);
                                lo = dd[2 * dir];
                                hi = dd[2 * dir + 1];
                            },
                            strides[dir]);
        }
        TVEvalE3(TV, uvw, p);
        TVEvalE3(recs[index], local, q);
        for (int c = 0; c < 3; ++c)
            ASSERT_NEAR(p[c], q[c], kTol) << "sample " << k;
    }
}

// ---- Fixtures.

// Rational cubic, 6 points, non-uniform open knots over [2, 5]: 3 intervals.
CagdCrvStruct *OpenCubic()
{
    CagdCrvStruct *crv = BspCrvNew(6, 4, CAGD_PT_P3_TYPE);
    // Six points of order 4 need 10 knots. Each end value stands four times, which makes the ends
    // open, and the uneven inner knots would reveal a conversion that assumed equal spacing.
    const double kv[] = {2, 2, 2, 2, 2.9, 3.5, 5, 5, 5, 5};
    BspKnotCopy(crv->KnotVector, kv, 10);
    FillPoints(crv->Points, crv->PType, 6);
    return crv;
}

// Periodic quadratic of 5 points in the plane: 5 intervals.
CagdCrvStruct *PeriodicQuadratic()
{
    CagdCrvStruct *crv = BspPeriodicCrvNew(5, 3, TRUE, CAGD_PT_E2_TYPE);
    // The length passed counts the Order - 1 = 2 wrapped points as well, while FillPoints fills
    // just the 5 points that are stored.
    BspKnotUniformPeriodic(5 + 3 - 1, 3, crv->KnotVector);
    FillPoints(crv->Points, crv->PType, 5);
    return crv;
}

// Uniform knots without repeated ends, so the curve does not start at its first control point. An
// open form therefore needs new control points and not only new knots.
CagdCrvStruct *FloatCubic()
{
    CagdCrvStruct *crv = BspCrvNew(7, 4, CAGD_PT_E3_TYPE);
    BspKnotUniformFloat(7, 4, crv->KnotVector);
    FillPoints(crv->Points, crv->PType, 7);
    return crv;
}

// A single rational segment in the plane: the conversions that start from it must carry the weight
// as well as the coordinates.
CagdCrvStruct *BezierQuartic()
{
    CagdCrvStruct *crv = BzrCrvNew(5, CAGD_PT_P2_TYPE);
    FillPoints(crv->Points, crv->PType, 5);
    return crv;
}

// Here the filled values are coefficients of powers of t, not control points, so evaluation and
// conversion must both treat them that way.
CagdCrvStruct *PowerCubic()
{
    CagdCrvStruct *crv = PwrCrvNew(4, CAGD_PT_E3_TYPE);
    FillPoints(crv->Points, crv->PType, 4);
    return crv;
}

// Periodic in u (order 3, 4 points: 4 intervals), open in v (order 3, 5
// points, non-uniform: 3 intervals), rational.
CagdSrfStruct *MixedSurface()
{
    CagdSrfStruct *srf = BspPeriodicSrfNew(4, 5, 3, 3, TRUE, FALSE, CAGD_PT_P3_TYPE);
    BspKnotUniformPeriodic(4 + 3 - 1, 3, srf->UKnotVector);
    // Five points of order 3 take 8 knots; the domain is [-1, 1] with inner breaks at 0.2 and 0.5.
    const double kv[] = {-1, -1, -1, 0.2, 0.5, 1, 1, 1};
    BspKnotCopy(srf->VKnotVector, kv, 8);
    FillPoints(srf->Points, srf->PType, 20);
    return srf;
}

// The two orders differ, 3 in u and 4 in v, so a conversion that mixed up the directions could not
// pass unnoticed. The 12 points are 3 times 4.
CagdSrfStruct *BezierSurface()
{
    CagdSrfStruct *srf = BzrSrfNew(3, 4, CAGD_PT_E3_TYPE);
    FillPoints(srf->Points, srf->PType, 12);
    return srf;
}

// Periodic in u (order 2, 3 points), open in v (order 3, 4 points: 2
// intervals) and w (order 2, 3 points: 2 intervals).
TrivTVStruct *MixedTV()
{
    // Lengths 3, 4 and 3 make 36 stored points. Only the u knots are set below; v and w keep the
    // knot vectors the constructor gives them.
    TrivTVStruct *tv = TrivBspPeriodicTVNew(3, 4, 3, 2, 3, 2, TRUE, FALSE, FALSE, CAGD_PT_P3_TYPE);
    BspKnotUniformPeriodic(3 + 2 - 1, 2, tv->UKnotVector);
    FillPoints(tv->Points, tv->PType, 36);
    return tv;
}

// Orders 2, 3 and 3 give 18 points in a single polynomial piece, which is what allows the power
// form.
TrivTVStruct *BezierTV()
{
    TrivTVStruct *tv = TrivBzrTVNew(2, 3, 3, CAGD_PT_E3_TYPE);
    FillPoints(tv->Points, tv->PType, 18);
    return tv;
}

// Builds the full message VPCoerceObjectTo reports on a refusal, final newline included, because
// the tests compare whole strings. Without a reason the brackets vanish: "VPCoerceObjectTo: cannot
// coerce a surface to GREGORY_TYPE" and a newline.
std::string Refusal(const std::string &Kind, const std::string &Code, const std::string &Why = "")
{
    return "VPCoerceObjectTo: cannot coerce a " + Kind + " to " + Code +
           (Why.empty() ? "" : " (" + Why + ")") + "\n";
}

// The same reason is expected for curves and surfaces, both for ends that are open and for a
// floating form whose points no longer repeat.
const char *const kNotPeriodic =
    "not exactly periodic: the end points or the knot spacing do not repeat";

} // namespace

TEST(ObjCoerceRepr, CurveBasesAndEndConditionsKeepTheGeometry)
{
    struct Row {
        const char *Name;
        CagdCrvStruct *(*Make)();
        // Code is what is asked for and GType the basis expected back. They are separate because
        // the knot-end codes all give a B-spline.
        int Code;
        CagdGeomType GType;
        bool Pieces;    // one record per knot interval
        int Periodic;   // expected flag of every result record
    };
    const Row rows[] = {
        {"open to Bezier", OpenCubic, CAGD_BEZIER_TYPE, CAGD_CBEZIER_TYPE, true, 0},
        {"open to B-spline", OpenCubic, CAGD_BSPLINE_TYPE, CAGD_CBSPLINE_TYPE, false, 0},
        {"periodic to Bezier", PeriodicQuadratic, CAGD_BEZIER_TYPE, CAGD_CBEZIER_TYPE, true, 0},
        {"periodic to float", PeriodicQuadratic, CAGD_KV_FLOAT_TYPE, CAGD_CBSPLINE_TYPE, false, 0},
        {"periodic to open", PeriodicQuadratic, CAGD_KV_OPEN_TYPE, CAGD_CBSPLINE_TYPE, false, 0},
        {"periodic stays", PeriodicQuadratic, CAGD_KV_PERIODIC_TYPE, CAGD_CBSPLINE_TYPE, false, 1},
        {"float to open", FloatCubic, CAGD_KV_OPEN_TYPE, CAGD_CBSPLINE_TYPE, false, 0},
        {"Bezier to power", BezierQuartic, CAGD_POWER_TYPE, CAGD_CPOWER_TYPE, false, 0},
        {"Bezier to B-spline", BezierQuartic, CAGD_BSPLINE_TYPE, CAGD_CBSPLINE_TYPE, false, 0},
        {"Bezier to open", BezierQuartic, CAGD_KV_OPEN_TYPE, CAGD_CBSPLINE_TYPE, false, 0},
        {"power to Bezier", PowerCubic, CAGD_BEZIER_TYPE, CAGD_CBEZIER_TYPE, false, 0},
        {"power to B-spline", PowerCubic, CAGD_BSPLINE_TYPE, CAGD_CBSPLINE_TYPE, false, 0},
    };
    // Recording starts before the first row and is checked after the last, so a message from any
    // accepted conversion fails the test.
    ReportRecorder reports;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.Name);
        VPObjectStruct *obj = VPGenCRVObject(r.Make());
        VPSetObjectName(obj, "crv");
        VPObjectStruct *out = VPCoerceObjectTo(obj, r.Code);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->ObjType, VP_OBJ_CURVE);
        EXPECT_STREQ(out->ObjName, "crv");
        for (const CagdCrvStruct *c : Records(out->U.Crvs)) {
            // These checks apply to every record of the result, since a conversion to Bezier
            // returns a chain, while the name and kind belong to the one object that holds it.
            EXPECT_EQ(c->GType, r.GType);
            EXPECT_EQ(c->Periodic != FALSE, r.Periodic != 0);
            EXPECT_EQ(c->PType, obj->U.Crvs->PType);
            if (r.Code == CAGD_KV_OPEN_TYPE) {
                EXPECT_TRUE(BspKnotHasOpenEC(c->KnotVector, c->Length, c->Order));
            }
        }
        // The comparison reads both objects, so they are freed only afterwards. It also relies on
        // the conversion having left the source curve as it was.
        ExpectSameCurve(obj->U.Crvs, out->U.Crvs, r.Pieces);
        VPFreeObject(obj);
        VPFreeObject(out);
    }
    EXPECT_TRUE(reports.Empty());
}

TEST(ObjCoerceRepr, FloatingCurveThatClosesUpBecomesPeriodicAgain)
{
    VPObjectStruct *periodic = VPGenCRVObject(PeriodicQuadratic());
    VPObjectStruct *flt = VPCoerceObjectTo(periodic, CAGD_KV_FLOAT_TYPE);
    ASSERT_NE(flt, nullptr);
    // The floating form writes out the two wrapped points that the periodic form leaves implied,
    // so 5 points become 7. Going back drops them again.
    EXPECT_EQ(flt->U.Crvs->Length, 5 + 3 - 1);
    VPObjectStruct *back = VPCoerceObjectTo(flt, CAGD_KV_PERIODIC_TYPE);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->U.Crvs->Periodic);
    EXPECT_EQ(back->U.Crvs->Length, 5);
    ExpectSameCurve(periodic->U.Crvs, back->U.Crvs, false);

    // Moving one repeated point breaks the closure: refused, nothing returned.
    ReportRecorder reports;
    // Of the 7 floating points, number 6 repeats number 1, five places earlier. The change comes
    // after back has been built and compared, so it affects only the refusal.
    flt->U.Crvs->Points[1][6] += 1e-3;
    EXPECT_EQ(VPCoerceObjectTo(flt, CAGD_KV_PERIODIC_TYPE), nullptr);
    VPObjectStruct *open = VPGenCRVObject(OpenCubic());
    EXPECT_EQ(VPCoerceObjectTo(open, CAGD_KV_PERIODIC_TYPE), nullptr);
    EXPECT_EQ(reports.Fatals, (std::vector<std::string>{Refusal("curve", "KV_PERIODIC", kNotPeriodic),
                                                        Refusal("curve", "KV_PERIODIC", kNotPeriodic)}));
    for (VPObjectStruct *o : {periodic, flt, back, open})
        VPFreeObject(o);
}

TEST(ObjCoerceRepr, EveryRecordOfAChainIsConverted)
{
    CagdCrvStruct *chain = BezierQuartic();
    // The chain mixes a Bezier and a B-spline record of different orders and point types, so each
    // record must be converted on its own terms.
    chain->Pnext = OpenCubic();
    VPObjectStruct *obj = VPGenCRVObject(chain);
    VPObjectStruct *out = VPCoerceObjectTo(obj, CAGD_BEZIER_TYPE);
    ASSERT_NE(out, nullptr);
    // The quartic stays one record, the three-interval cubic becomes three.
    std::vector<const CagdCrvStruct *> recs = Records(out->U.Crvs);
    ASSERT_EQ(recs.size(), 4u);
    // recs[0] still links to the three cubic pieces, and ExpectSameCurve counts the entire chain
    // it is given. The copy stands alone and so counts as one record.
    CagdCrvStruct *first = CagdCrvCopy(recs[0]);
    ExpectSameCurve(chain, first, false);
    // From recs[1] on, the chain holds exactly the cubic's three pieces, so it can be passed on
    // without a copy.
    ExpectSameCurve(chain->Pnext, recs[1], true);
    CagdCrvFree(first);

    // A several-piece record cannot become one power curve: the whole chain is refused.
    ReportRecorder reports;
    // The quartic alone could take the power form, as an earlier test shows, but no partial result
    // is returned. Both entry points refuse, each with its own name in the message.
    EXPECT_EQ(VPCoerceObjectTo(obj, CAGD_POWER_TYPE), nullptr);
    EXPECT_EQ(VPCoerceObjectPtTypeTo(obj, CAGD_POWER_TYPE), nullptr);
    EXPECT_EQ(reports.Fatals,
              (std::vector<std::string>{
                  Refusal("curve", "POWER_TYPE", "more than one polynomial piece"),
                  "VPCoerceObjectPtTypeTo: cannot coerce a curve to POWER_TYPE (more than one "
                  "polynomial piece)\n"}));
    VPFreeObject(obj);
    VPFreeObject(out);
}

TEST(ObjCoerceRepr, SurfaceConversionsKeepTheGeometry)
{
    struct Row {
        const char *Name;
        CagdSrfStruct *(*Make)();
        int Code;
        CagdGeomType GType;
        bool Pieces;
        int UPeriodic;
    };
    // Asking for a plain B-spline leaves the end conditions alone, so the periodic u direction
    // stays periodic; only the float and open codes unwrap it.
    const Row rows[] = {
        {"mixed to Bezier", MixedSurface, CAGD_BEZIER_TYPE, CAGD_SBEZIER_TYPE, true, 0},
        {"mixed to float", MixedSurface, CAGD_KV_FLOAT_TYPE, CAGD_SBSPLINE_TYPE, false, 0},
        {"mixed to open", MixedSurface, CAGD_KV_OPEN_TYPE, CAGD_SBSPLINE_TYPE, false, 0},
        {"mixed stays periodic", MixedSurface, CAGD_KV_PERIODIC_TYPE, CAGD_SBSPLINE_TYPE, false, 1},
        {"mixed to B-spline", MixedSurface, CAGD_BSPLINE_TYPE, CAGD_SBSPLINE_TYPE, false, 1},
        {"Bezier to power", BezierSurface, CAGD_POWER_TYPE, CAGD_SPOWER_TYPE, false, 0},
        {"Bezier to B-spline", BezierSurface, CAGD_BSPLINE_TYPE, CAGD_SBSPLINE_TYPE, false, 0},
    };
    ReportRecorder reports;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.Name);
        VPObjectStruct *obj = VPGenSRFObject(r.Make());
        VPObjectStruct *out = VPCoerceObjectTo(obj, r.Code);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->ObjType, VP_OBJ_SURFACE);
        for (const CagdSrfStruct *s : Records(out->U.Srfs)) {
            EXPECT_EQ(s->GType, r.GType);
            EXPECT_EQ(s->UPeriodic != FALSE, r.UPeriodic != 0);
            // v is open in both fixtures and must remain so, even when a periodic form is asked
            // for.
            EXPECT_FALSE(s->VPeriodic);
            if (r.Code == CAGD_KV_OPEN_TYPE) {
                EXPECT_TRUE(BspKnotHasOpenEC(s->UKnotVector, s->ULength, s->UOrder));
                EXPECT_TRUE(BspKnotHasOpenEC(s->VKnotVector, s->VLength, s->VOrder));
            }
        }
        ExpectSameSurface(obj->U.Srfs, out->U.Srfs, r.Pieces);
        // Power back to Bezier must give the same surface again.
        if (r.Code == CAGD_POWER_TYPE) {
            // The way back is compared with the original surface and not with the power form, so
            // errors of both steps count against the same tolerance.
            VPObjectStruct *bzr = VPCoerceObjectTo(out, CAGD_BEZIER_TYPE);
            ASSERT_NE(bzr, nullptr);
            EXPECT_EQ(bzr->U.Srfs->GType, CAGD_SBEZIER_TYPE);
            ExpectSameSurface(obj->U.Srfs, bzr->U.Srfs, false);
            VPFreeObject(bzr);
        }
        VPFreeObject(obj);
        VPFreeObject(out);
    }
    EXPECT_TRUE(reports.Empty());
}

TEST(ObjCoerceRepr, SurfacePeriodicRoundTripAndRefusals)
{
    VPObjectStruct *obj = VPGenSRFObject(MixedSurface());
    VPObjectStruct *flt = VPCoerceObjectTo(obj, CAGD_KV_FLOAT_TYPE);
    ASSERT_NE(flt, nullptr);
    // Only u is unwrapped: its 4 points become 6, as order 3 adds two repeated ones.
    EXPECT_EQ(flt->U.Srfs->ULength, 4 + 3 - 1);
    // u closes up again; v, open, keeps its ends.
    VPObjectStruct *back = VPCoerceObjectTo(flt, CAGD_KV_PERIODIC_TYPE);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->U.Srfs->UPeriodic);
    EXPECT_FALSE(back->U.Srfs->VPeriodic);
    EXPECT_EQ(back->U.Srfs->ULength, 4);
    ExpectSameSurface(obj->U.Srfs, back->U.Srfs, false);

    // Recording starts after the round trip. The conversion to open ends that follows must stay
    // silent too, or the exact list of three messages would not match.
    ReportRecorder reports;
    VPObjectStruct *open = VPCoerceObjectTo(obj, CAGD_KV_OPEN_TYPE);
    ASSERT_NE(open, nullptr);
    // Once u has open knots its end values are repeated and its spacing no longer wraps, so the
    // periodic form cannot be recovered from this version.
    EXPECT_EQ(VPCoerceObjectTo(open, CAGD_KV_PERIODIC_TYPE), nullptr);
    EXPECT_EQ(VPCoerceObjectTo(obj, CAGD_POWER_TYPE), nullptr);
    EXPECT_EQ(VPCoerceObjectTo(obj, CAGD_GREGORY_TYPE), nullptr);
    EXPECT_EQ(reports.Fatals,
              (std::vector<std::string>{
                  Refusal("surface", "KV_PERIODIC", kNotPeriodic),
                  Refusal("surface", "POWER_TYPE", "more than one polynomial piece"),
                  Refusal("surface", "GREGORY_TYPE")}));
    for (VPObjectStruct *o : {obj, flt, back, open})
        VPFreeObject(o);
}

TEST(ObjCoerceRepr, TrivariateConversionsKeepTheGeometry)
{
    struct Row {
        TrivTVStruct *(*Make)();
        int Code;
        TrivGeomType GType;
        bool Pieces;
        int UPeriodic;
    };
    // All MixedTV rows but the Bezier one return a single record, and only the KV_PERIODIC row
    // keeps the flag in u.
    const Row rows[] = {
        {MixedTV, CAGD_BEZIER_TYPE, TRIV_TVBEZIER_TYPE, true, 0},
        {MixedTV, CAGD_KV_FLOAT_TYPE, TRIV_TVBSPLINE_TYPE, false, 0},
        {MixedTV, CAGD_KV_OPEN_TYPE, TRIV_TVBSPLINE_TYPE, false, 0},
        {MixedTV, CAGD_KV_PERIODIC_TYPE, TRIV_TVBSPLINE_TYPE, false, 1},
        {BezierTV, CAGD_POWER_TYPE, TRIV_TVPOWER_TYPE, false, 0},
        {BezierTV, CAGD_BSPLINE_TYPE, TRIV_TVBSPLINE_TYPE, false, 0},
    };
    ReportRecorder reports;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.Code);
        VPObjectStruct *obj = VPGenTRIVARObject(r.Make());
        VPObjectStruct *out = VPCoerceObjectTo(obj, r.Code);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->ObjType, VP_OBJ_TRIVAR);
        for (const TrivTVStruct *t : Records(out->U.Trivars)) {
            EXPECT_EQ(t->GType, r.GType);
            EXPECT_EQ(t->UPeriodic != FALSE, r.UPeriodic != 0);
        }
        ExpectSameTV(obj->U.Trivars, out->U.Trivars, r.Pieces);
        VPFreeObject(obj);
        VPFreeObject(out);
    }
    // This must come before the refusals below, which write into the same recorder.
    EXPECT_TRUE(reports.Empty());

    VPObjectStruct *obj = VPGenTRIVARObject(MixedTV());
    EXPECT_EQ(VPCoerceObjectTo(obj, CAGD_POWER_TYPE), nullptr);
    EXPECT_EQ(VPCoerceObjectTo(obj, CAGD_UNTRIMMED_TYPE), nullptr);
    EXPECT_EQ(reports.Fatals,
              (std::vector<std::string>{
                  Refusal("trivar", "POWER_TYPE", "more than one polynomial piece"),
                  Refusal("trivar", "UNTRIMMED_TYPE")}));
    VPFreeObject(obj);
}

TEST(ObjCoerceRepr, TrimmedSurfaceGivesItsSurface)
{
    // The surface is passed in with no trimming curves, so the result can be compared over the
    // full domain.
    TrimSrfStruct *trimmed = TrimSrfNew(MixedSurface(), nullptr, TRUE);
    ASSERT_NE(trimmed, nullptr);
    VPObjectStruct *obj = VPGenTRIMSRFObject(trimmed);
    VPSetObjectName(obj, "part");
    VPObjectStruct *out = VPCoerceObjectTo(obj, CAGD_UNTRIMMED_TYPE);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->ObjType, VP_OBJ_SURFACE);
    EXPECT_STREQ(out->ObjName, "part");
    ASSERT_EQ(Records(out->U.Srfs).size(), 1u);
    EXPECT_NE(out->U.Srfs, trimmed->Srf); // a copy, not shared
    // Untrimming changes neither basis nor end conditions, so the one record is compared over the
    // whole domain, periodic u included.
    ExpectSameSurface(trimmed->Srf, out->U.Srfs, false);

    // Changing the basis under trimming loops would leave the loops behind.
    ReportRecorder reports;
    EXPECT_EQ(VPCoerceObjectTo(obj, CAGD_BEZIER_TYPE), nullptr);
    EXPECT_EQ(reports.Fatals, std::vector<std::string>{Refusal("trimsrf", "BEZIER_TYPE")});
    VPFreeObject(obj);
    VPFreeObject(out);
}

TEST(ObjCoerceRepr, GregoryTriangleBecomesItsBezierStandIn)
{
    TrngTriangSrfStruct *gregory = TrngTriSrfNew(TRNG_TRISRF_GREGORY_TYPE, CAGD_PT_E3_TYPE, 4);
    ASSERT_NE(gregory, nullptr);
    // A quartic-free count: length 4 gives the 4 * 5 / 2 = 10 points of a cubic triangle, and the
    // Gregory form adds three more, at indices 10 to 12.
    FillPoints(gregory->Points, gregory->PType, 13);
    VPObjectStruct *obj = VPGenTRISRFObject(gregory);
    VPObjectStruct *out = VPCoerceObjectTo(obj, CAGD_BEZIER_TYPE);
    ASSERT_NE(out, nullptr);
    // gregory now belongs to obj and bzr to out, so both pointers are good only until those
    // objects are freed at the end.
    const TrngTriangSrfStruct *bzr = out->U.TriSrfs;
    EXPECT_EQ(bzr->GType, TRNG_TRISRF_BEZIER_TYPE);
    EXPECT_EQ(TrngTriSrfMeshSize(bzr), 10);
    for (int c = 1; c <= 3; ++c) {
        for (int i = 0; i < 10; ++i)
            if (i != 5) { // the boundary points stay
                // Exact equality is intended: nine of the ten points are carried over, not
                // recomputed.
                EXPECT_EQ(bzr->Points[c][i], gregory->Points[c][i]) << i;
            }
        // Point 5 is the one interior point of the ten. Its expected value is the mean of the
        // three extra Gregory points.
        double centre = (gregory->Points[c][10] + gregory->Points[c][11] +
                         gregory->Points[c][12]) / 3.0;
        EXPECT_NEAR(bzr->Points[c][5], centre, kTol);
    }

    // A Bezier triangle stays one; it has no Gregory form.
    VPObjectStruct *again = VPCoerceObjectTo(out, CAGD_BEZIER_TYPE);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->U.TriSrfs->GType, TRNG_TRISRF_BEZIER_TYPE);
    ReportRecorder reports;
    // The refusals name the target without a reason, since these forms do not exist for the
    // object's kind at all.
    EXPECT_EQ(VPCoerceObjectTo(out, CAGD_GREGORY_TYPE), nullptr);
    EXPECT_EQ(VPCoerceObjectTo(out, CAGD_BSPLINE_TYPE), nullptr);
    EXPECT_EQ(reports.Fatals,
              (std::vector<std::string>{Refusal("trisrf", "GREGORY_TYPE"),
                                        Refusal("trisrf", "BSPLINE_TYPE")}));
    for (VPObjectStruct *o : {obj, out, again})
        VPFreeObject(o);
}

TEST(ObjCoerceRepr, OtherKindsAreRefused)
{
    ReportRecorder reports;
    VPObjectStruct *str = VPGenSTRObject("text");
    VPObjectStruct *crv = VPGenCRVObject(OpenCubic());
    EXPECT_EQ(VPCoerceObjectTo(str, CAGD_BEZIER_TYPE), nullptr);
    EXPECT_EQ(VPCoerceObjectTo(crv, CAGD_UNTRIMMED_TYPE), nullptr);
    EXPECT_EQ(VPCoerceObjectTo(crv, CAGD_GREGORY_TYPE), nullptr);
    EXPECT_EQ(reports.Fatals,
              (std::vector<std::string>{Refusal("string", "BEZIER_TYPE"),
                                        Refusal("curve", "UNTRIMMED_TYPE"),
                                        Refusal("curve", "GREGORY_TYPE")}));
    // A refused coercion reports a message text; the recorder's error codes are kept for other
    // failures, such as an undefined object.
    EXPECT_TRUE(reports.Codes.empty());
    VPFreeObject(str);
    VPFreeObject(crv);
}
