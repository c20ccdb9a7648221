// "Surface Evaluation" on the headless host: the point evaluations and
// curvature against closed forms, silhouettes, boundaries, tessellation,
// intersection, blend and the property-coloured visualisation.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <strings.h>

#include <gtest/gtest.h>

#include "KelmoDllSurfaceTess.h"
#include "KelmoDllSurfacesTestSupport.h"
#include "attr.h"
#include "cagd_srf_extra.h"

namespace
{

// Drives the evaluation and visualisation operations through the headless host and compares what
// they return, log or display with closed forms. Small builders make spheres, cylinders, planes
// and bilinear patches, and others turn names and numbers into the coded parameter text that a run
// or a panel takes. Results come back as scene objects, while previews are looked for among the
// temporary display objects after an intermediate event. Readers such as CurveSamples, Vertices
// and ColourAtU reduce both kinds to points or colours that can be compared. One part calls the
// tessellation functions directly, because the state they keep between calls is itself under test.
constexpr double kPi = 3.14159265358979323846;

// Codes an object parameter. The name must be the one the scene returned on adding, not the one
// asked for.
std::string Obj(const std::string &Name)
{
    return "O\"" + Name + "\";";
}

// Codes a real parameter. Seventeen significant digits let a double survive the trip through text
// unchanged, which comparisons at 1e-12 need; the default six would not do.
std::string Num(double V)
{
    std::ostringstream out;
    out.precision(17);
    out << "R" << V << ";";
    return out.str();
}

// The TRUE asks for the rational form, an exact sphere, so tests can use tolerances near rounding
// and can read a weight from an evaluated point.
CagdSrfStruct *Sphere(double R, const std::array<double, 3> &C = {0, 0, 0})
{
    return CagdPrimSphereSrf(C.data(), R, TRUE);
}

// Circular section of radius R about the z axis, so the principal curvatures are 1 / R around it
// and 0 along it: 2 and 0 for R = 0.5.
CagdSrfStruct *Cylinder(double R)
{
    const double c[3] = {0, 0, 0};
    return CagdPrimCylinderSrf(c, R, 1, TRUE, 0);
}

// A bilinear B-spline surface of point type PType over [0, 1]^2: Coord(i, c)
// gives coordinate c (from 1) of control point i (u fastest).
template <class Coords> CagdSrfStruct *Bilinear(CagdPointType PType, Coords Coord)
{
    // Two points of order 2 in each direction: the control points are the corners, so a test can
    // state the value at any (u, v) by linear interpolation.
    CagdSrfStruct *srf = BspSrfNew(2, 2, 2, 2, PType);
    BspKnotUniformOpen(2, 2, srf->UKnotVector);
    BspKnotUniformOpen(2, 2, srf->VKnotVector);
    // Filling starts at coordinate 1 and no weight is set, so PType must be a non-rational type.
    for (int i = 0; i < 4; i++)
        for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(PType); c++)
            srf->Points[c][i] = Coord(i, c);
    return srf;
}

std::array<double, 3> Vec(const VPObjectStruct *O)
{
    return {O->U.Vec[0], O->U.Vec[1], O->U.Vec[2]};
}

double Norm(const std::array<double, 3> &A)
{
    return std::sqrt(A[0] * A[0] + A[1] * A[1] + A[2] * A[2]);
}

// Used as a test of parallelism: the product of parallel vectors vanishes whichever way they
// point.
std::array<double, 3> Cross(const std::array<double, 3> &A, const std::array<double, 3> &B)
{
    return {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
}

// A missing label becomes an empty string, so the comparison fails with a readable message instead
// of building a string from null.
std::string Label(const VPObjectStruct *O)
{
    const char *s = AttrIDGetObjectStrAttrib(O, 565);
    return s != nullptr ? s : "";
}

// The Euclidean points of a curve's control polygon (a circle: its sampled points).
std::vector<std::array<double, 3>> CurveSamples(const CagdCrvStruct *Crv, int N = 64)
{
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    std::vector<std::array<double, 3>> pts;
    // Evaluates N + 1 points at even parameter steps with both ends included: N = 8 gives nine
    // points, and N = 1 just the two ends, which is enough for a straight segment.
    for (int i = 0; i <= N; i++) {
        std::array<double, 3> p;
        CagdCrvEvalToE3(Crv, t0 + (t1 - t0) * i / N, p.data());
        pts.push_back(p);
    }
    return pts;
}

// Runs the vertices of the polygons together into one list, so the borders between polygons are
// lost; callers that need them walk the polygons themselves.
std::vector<std::array<double, 3>> Vertices(const VPObjectStruct *Poly)
{
    std::vector<std::array<double, 3>> pts;
    for (const VPPolygonStruct *pl = Poly->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *first = pl->PVertex;
        // Vertex lists may end in null or close on their first vertex. Checking for both ends the
        // walk in either case and takes the first vertex once.
        for (const VPVertexStruct *v = first; v != nullptr;) {
            pts.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
            v = v->Pnext;
            if (v == first)
                break;
        }
    }
    return pts;
}

struct Host {
    KelmoPluginHarness H;
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor. After a failed load the test runs on and fails at its first result.
    Host() { EXPECT_TRUE(H.Load(KELMO_PLUGIN_FILE)); }
    std::string Add(CagdSrfStruct *Srf, const char *Name)
    {
        // Returns the name under which the scene holds the object, which may differ from the one
        // asked for; later lookups and parameters must use it.
        return H.AddObject(WithName(VPGenSRFObject(Srf), Name));
    }
};

// Takes the operations in turn on one host, with a result name of its own for each, so an earlier
// result cannot satisfy a later check.
TEST(SurfaceEvaluationTest, PointEvaluationsReportAndReturnWhatTheSurfaceHolds)
{
    Host host;
    const std::string wavy = host.Add(Wavy(2), "Wavy");
    const std::string ball = host.Add(Sphere(2, {1, 0, 0}), "Ball");
    // The scene's own surfaces serve as reference, so the expected values come from the very
    // geometry the operation was given.
    CagdSrfStruct *wavySrf = host.H.SceneObject(wavy)->U.Srfs;
    CagdSrfStruct *ballSrf = host.H.SceneObject(ball)->U.Srfs;

    // Domain: the status line and the labelled list.
    ASSERT_TRUE(host.H.Run("VRN_MDLR_SRF_DOMAIN", "G\"Dom\";" + Obj(wavy)));
    EXPECT_NE(AllMessages(host.H).find("Evaluated domain [0.000000  1.000000] x [0.000000  2.000000]"),
              std::string::npos);
    const VPObjectStruct *dom = host.H.Result("Dom");
    ASSERT_NE(dom, nullptr);
    const char *labels[] = {"UMin", "UMax", "VMin", "VMax"};
    const double values[] = {0, 1, 0, 2};
    for (int i = 0; i < 4; i++) {
        const VPObjectStruct *e = VPListObjectGet(dom, i);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(Label(e), labels[i]);
        EXPECT_DOUBLE_EQ(e->U.R, values[i]);
    }
    // A null at index 4 shows that the list ends after the four labelled limits.
    EXPECT_EQ(VPListObjectGet(dom, 4), nullptr);

    // The closed domain: UMax accepted, just above refused by the host.
    host.H.Run("VRN_MDLR_SRF_EVAL", "G\"AtMax\";" + Obj(wavy) + "R1;R2;");
    ASSERT_NE(host.H.Result("AtMax"), nullptr);
    // A control point keeps slot 0 for the weight, so x, y and z are read from 1 to 3.
    EXPECT_LT(Dist({host.H.Result("AtMax")->U.CtlPt.Coords[1], host.H.Result("AtMax")->U.CtlPt.Coords[2],
                    host.H.Result("AtMax")->U.CtlPt.Coords[3]},
                   At(wavySrf, 1, 2)),
              1e-12);
    host.H.Run("VRN_MDLR_SRF_EVAL", "G\"Above\";" + Obj(wavy) + "R1.000001;R1;");
    // 1.000001 is one millionth past UMax, so this fails if the limit is checked with a loose
    // tolerance.
    EXPECT_EQ(host.H.Result("Above"), nullptr);
    EXPECT_NE(AllMessages(host.H).find("SEval"), std::string::npos) << AllMessages(host.H);

    // A rational surface gives a rational point, weight first in the report.
    host.H.Run("VRN_MDLR_SRF_EVAL", "G\"RatPt\";" + Obj(ball) + "R0.3;R0.4;");
    const VPObjectStruct *rat = host.H.Result("RatPt");
    ASSERT_NE(rat, nullptr);
    EXPECT_EQ(rat->U.CtlPt.PtType, ballSrf->PType);
    // Coordinates of a rational point are stored multiplied by the weight and must be divided by
    // it before comparing with the Euclidean point.
    const double w = rat->U.CtlPt.Coords[0];
    EXPECT_LT(Dist({rat->U.CtlPt.Coords[1] / w, rat->U.CtlPt.Coords[2] / w, rat->U.CtlPt.Coords[3] / w},
                   At(ballSrf, 0.3, 0.4)),
              1e-12);

    // The raw tangent is the derivative (finite differences); its segment
    // shows on an intermediate update only.
    const double u = 0.37, v = 1.21, h = 1e-6;
    // Central differences: the error falls with the square of h, and with h = 1e-6 rounding
    // contributes roughly 1e-10, both well under the 1e-6 allowed below.
    const auto fd = [&](bool InU) {
        const auto a = InU ? At(wavySrf, u + h, v) : At(wavySrf, u, v + h);
        const auto b = InU ? At(wavySrf, u - h, v) : At(wavySrf, u, v - h);
        return std::array<double, 3>{(a[0] - b[0]) / (2 * h), (a[1] - b[1]) / (2 * h),
                                     (a[2] - b[2]) / (2 * h)};
    };
    // The selection S1301 must return the derivative in v and S1302 the one in u; the two result
    // names follow the direction of the derivative.
    host.H.Run("VRN_MDLR_SRF_EVAL_TAN", "G\"TanV\";" + Obj(wavy) + Num(u) + Num(v) + "S1301;B0;");
    host.H.Run("VRN_MDLR_SRF_EVAL_TAN", "G\"TanU\";" + Obj(wavy) + Num(u) + Num(v) + "S1302;B0;");
    ASSERT_NE(host.H.Result("TanV"), nullptr);
    ASSERT_NE(host.H.Result("TanU"), nullptr);
    EXPECT_LT(Dist(Vec(host.H.Result("TanV")), fd(false)), 1e-6);
    EXPECT_LT(Dist(Vec(host.H.Result("TanU")), fd(true)), 1e-6);
    // Both runs above used the default events, so nothing may be left on display before the
    // intermediate run is examined.
    EXPECT_TRUE(host.H.TempDisplayObjects().empty());
    host.H.Run("VRN_MDLR_SRF_EVAL_TAN", "G\"TanI\";" + Obj(wavy) + Num(u) + Num(v) + "S1302;B0;",
               {VRN_MDLR_EVENT_INTERMEDIATE});
    const auto temps = host.H.TempDisplayObjects();
    ASSERT_EQ(temps.size(), 1u);
    ASSERT_EQ(temps[0]->ObjType, VP_OBJ_CURVE);
    const auto seg = CurveSamples(temps[0]->U.Crvs, 1);
    EXPECT_LT(Dist(seg[0], At(wavySrf, u, v)), 1e-12) << seg[0][0] << " " << seg[0][1] << " " << seg[0][2] << " / " << seg[1][0] << " " << seg[1][1] << " " << seg[1][2];
    // The segment has the length of the raw derivative, so the B0 in the parameters leaves the
    // tangent unnormalised in the display as well.
    EXPECT_NEAR(Dist(seg[0], seg[1]), Norm(fd(true)), 1e-6);

    // A sphere's unit normal is radial.
    host.H.Run("VRN_MDLR_SRF_EVAL_NRML", "G\"Nrml\";" + Obj(ball) + "R0.3;R0.4;B1;");
    ASSERT_NE(host.H.Result("Nrml"), nullptr);
    const auto p = At(ballSrf, 0.3, 0.4);
    const auto n = Vec(host.H.Result("Nrml"));
    EXPECT_NEAR(Norm(n), 1, 1e-12);
    // The centre (1, 0, 0) is subtracted to get the radial direction. The cross product accepts an
    // inward normal as well as an outward one.
    EXPECT_LT(Norm(Cross(n, {p[0] - 1, p[1], p[2]})), 1e-9);
}

// The osculating circles shown on an intermediate update, in order after
// the two direction segments.
std::vector<const CagdCrvStruct *> Circles(const KelmoPluginHarness &H)
{
    std::vector<const CagdCrvStruct *> out;
    const auto temps = H.TempDisplayObjects();
    // Skips the two direction segments at the front. With two or fewer objects the result is
    // empty, which is right for a flat point.
    for (size_t i = 2; i < temps.size(); i++)
        out.push_back(temps[i]->U.Crvs);
    return out;
}

// Result lists hold direction, curvature, direction, curvature, so curvatures are read at 1 and 3
// and the direction belonging to one is at the index before it.
TEST(SurfaceEvaluationTest, CurvatureMatchesClosedFormsAndCirclesTouchTheSurface)
{
    Host host;
    const std::string ball = host.Add(Sphere(2), "Ball");
    const std::string plane = host.Add(CagdPrimPlaneSrf(-1, -1, 1, 1, 0), "Flat");
    const std::string cyl = host.Add(Cylinder(0.5), "Cyl");
    const auto list = [&](const char *Name) { return host.H.Result(Name); };
    const auto k = [&](const char *Name, int I) { return VPListObjectGet(list(Name), I)->U.R; };

    // Both settings of the last parameter must give the same curvatures and the same directions in
    // space; the tag keeps their results apart in the scene.
    for (int uv = 0; uv < 2; uv++) {
        const std::string box = uv ? "B1;" : "B0;";
        const std::string tag = uv ? "UV" : "E3";
        host.H.Run("VRN_MDLR_SRF_EVAL_CRVTR", "G\"Ball" + tag + "\";" + Obj(ball) + "R0.3;R0.4;" + box);
        ASSERT_NE(list(("Ball" + tag).c_str()), nullptr);
        // Radius 2 gives 1 / 2 in any direction. The sign depends on the side the normal points
        // to, so the magnitude is compared.
        EXPECT_NEAR(std::fabs(k(("Ball" + tag).c_str(), 1)), 0.5, 1e-9);
        EXPECT_NEAR(std::fabs(k(("Ball" + tag).c_str(), 3)), 0.5, 1e-9);
        const VPObjectStruct *l = list(("Ball" + tag).c_str());
        EXPECT_EQ(Label(VPListObjectGet(l, 0)), "Dir1");
        EXPECT_EQ(Label(VPListObjectGet(l, 1)), "K1");
        EXPECT_EQ(Label(VPListObjectGet(l, 2)), "Dir2");
        EXPECT_EQ(Label(VPListObjectGet(l, 3)), "K2");

        // A cylinder: 1/r around it and 0 along it, the same directions
        // whether they come through parameter space or not.
        host.H.Run("VRN_MDLR_SRF_EVAL_CRVTR", "G\"Cyl" + tag + "\";" + Obj(cyl) + "R0.3;R0.4;" + box);
        const VPObjectStruct *c = list(("Cyl" + tag).c_str());
        ASSERT_NE(c, nullptr);
        // The order of the two principal curvatures is not assumed: the values are 2 and 0 in
        // magnitude, and a threshold of 1 tells which direction goes with which.
        std::array<double, 3> around{}, along{};
        for (int i : {0, 2}) {
            const double kk = VPListObjectGet(c, i + 1)->U.R;
            const auto d = Vec(VPListObjectGet(c, i));
            if (std::fabs(kk) > 1)
                around = d;
            else
                along = d;
            EXPECT_TRUE(std::fabs(std::fabs(kk) - 2) < 1e-9 || std::fabs(kk) < 1e-9) << kk;
        }
        // Directions need not have unit length, so the bounds scale with the vector, and a
        // separate check rejects vectors that have shrunk to almost nothing.
        EXPECT_LT(std::fabs(around[2]), 1e-9 * Norm(around)) << tag;
        EXPECT_GT(Norm(around), 1e-6) << tag;
        EXPECT_LT(Norm(Cross(along, {0, 0, 1})), 1e-9 * Norm(along)) << tag;
        EXPECT_GT(Norm(along), 1e-6) << tag;
    }

    // A plane: zero curvatures, two segments and no circle.
    host.H.Run("VRN_MDLR_SRF_EVAL_CRVTR", "G\"FlatK\";" + Obj(plane) + "R0.3;R0.4;B0;");
    ASSERT_NE(list("FlatK"), nullptr) << AllMessages(host.H);
    EXPECT_NEAR(k("FlatK", 1), 0, 1e-12);
    EXPECT_NEAR(k("FlatK", 3), 0, 1e-12);
    EXPECT_TRUE(host.H.TempDisplayObjects().empty());
    host.H.Run("VRN_MDLR_SRF_EVAL_CRVTR", "G\"FlatI\";" + Obj(plane) + "R0.3;R0.4;B0;",
               {VRN_MDLR_EVENT_INTERMEDIATE});
    // Zero curvature would mean a circle of infinite radius, so just the two direction segments
    // remain.
    EXPECT_EQ(host.H.TempDisplayObjects().size(), 2u);

    // Each circle touches the surface at P, has radius 1/|K| and its centre
    // at P + N / K: on the normal's side for K > 0, opposite for K < 0.
    // The sphere with u reversed: its normals point in.
    CagdSrfStruct *inward = CagdSrfReverseDir(host.H.SceneObject(ball)->U.Srfs, CAGD_CONST_U_DIR);
    // Reversing u flips the normal without changing the shape, which supplies curvatures of the
    // other sign.
    const std::string inside = host.Add(inward, "Inside");
    const std::vector<std::pair<std::string, CagdSrfStruct *>> shapes = {
        {ball, host.H.SceneObject(ball)->U.Srfs},
        {cyl, host.H.SceneObject(cyl)->U.Srfs},
        {inside, host.H.SceneObject(inside)->U.Srfs}};
    bool sawNegative = false, sawPositive = false;
    for (const auto &[name, srf] : shapes) {
        // Two runs with the same parameters: the default one leaves the curvature list, the
        // intermediate one leaves the circles on display.
        host.H.Run("VRN_MDLR_SRF_EVAL_CRVTR", "G\"Osc\";" + Obj(name) + "R0.3;R0.4;B0;");
        const VPObjectStruct *res = host.H.Result("Osc");
        host.H.Run("VRN_MDLR_SRF_EVAL_CRVTR", "G\"OscI\";" + Obj(name) + "R0.3;R0.4;B0;",
                   {VRN_MDLR_EVENT_INTERMEDIATE});
        ASSERT_NE(res, nullptr);
        const auto p = At(srf, 0.3, 0.4);
        double nn[3];
        // The TRUE asks for a unit normal, which the centre formula needs: the step along it has
        // to be exactly 1 / K.
        ASSERT_TRUE(CagdSrfNormalToData(srf, 0.3, 0.4, TRUE, nn));
        const std::array<double, 3> n = {nn[0], nn[1], nn[2]};
        std::vector<double> ks;
        // Leaves out flat directions, for which no circle is drawn. The cylinder then contributes
        // one curvature and the spheres two each, in the order of the circles.
        for (int i : {1, 3})
            if (std::fabs(VPListObjectGet(res, i)->U.R) >= 1e-5)
                ks.push_back(VPListObjectGet(res, i)->U.R);
        const auto circles = Circles(host.H);
        // Must hold before the loop, which pairs circle c with curvature c by position.
        ASSERT_EQ(circles.size(), ks.size()) << name;
        for (size_t c = 0; c < circles.size(); c++) {
            // The radius keeps its sign: K = -0.5 gives r = -2 and a centre two units against the
            // normal.
            const double r = 1 / ks[c];
            const std::array<double, 3> centre = {p[0] + r * n[0], p[1] + r * n[1], p[2] + r * n[2]};
            double nearest = 1e300;
            for (const auto &q : CurveSamples(circles[c], 256)) {
                EXPECT_NEAR(Dist(q, centre), std::fabs(r), 1e-9);
                nearest = std::min(nearest, Dist(q, p));
            }
            // The distance check above fixes centre and radius but not the plane of the circle;
            // this one demands that it passes by P. Evenly spaced, 257 samples would lie about
            // 0.025 r apart, so 0.05 r leaves room for uneven spacing.
            EXPECT_LT(nearest, 0.05 * std::fabs(r));
            (ks[c] < 0 ? sawNegative : sawPositive) = true;
        }
    }
    // Outward normals give positive curvatures; an inward-facing shape (the
    // reversed sphere below) gives negative ones: both sides are covered.
    EXPECT_TRUE(sawNegative && sawPositive);

    // A failed evaluation (a scalar surface has no normal) still drops the
    // cached curvature data.
    CagdSrfStruct *scalar = Bilinear(CAGD_PT_E1_TYPE, [](int I, int) { return I; });
    const std::string odd = host.Add(scalar, "Odd");
    CagdSrfStruct *oddSrf = host.H.SceneObject(odd)->U.Srfs;
    // Plants the attribute by hand, so its absence after the failed run proves removal and not
    // merely that nothing had been stored.
    AttrIDSetIntAttrib(&oddSrf->Attr, 40, 7);
    host.H.Run("VRN_MDLR_SRF_EVAL_CRVTR", "G\"OddK\";" + Obj(odd) + "R0.3;R0.4;B0;");
    EXPECT_EQ(host.H.Result("OddK"), nullptr);
    EXPECT_NE(AllMessages(host.H).find("Failed to evaluate the surface."), std::string::npos);
    EXPECT_EQ(AttrIDFindAttribute(oddSrf->Attr, 40), nullptr);
}

// At a pole one edge of the surface collapses to a point and a partial derivative vanishes there,
// so the usual formulas divide by zero and a limit has to be taken.
TEST(SurfaceEvaluationTest, CurvatureAtASpheresPoleIsTheLimitWithTangentDirections)
{
    Host host;
    const std::string ball = host.Add(Sphere(2), "Ball");
    const CagdSrfStruct *srf = host.H.SceneObject(ball)->U.Srfs;
    double u0, u1, v0, v1;
    CagdSrfDomain(srf, &u0, &u1, &v0, &v1);
    // The pole parameters: where the sphere reaches z = +-2.
    std::vector<std::pair<double, double>> poles;
    // Which parameter runs from pole to pole is not assumed: the middles of the four domain edges
    // are tried, and those at height +2 or -2 are kept.
    for (const auto &[u, v] : std::vector<std::pair<double, double>>{
             {(u0 + u1) / 2, v0}, {(u0 + u1) / 2, v1}, {u0, (v0 + v1) / 2}, {u1, (v0 + v1) / 2}})
        if (std::fabs(std::fabs(At(srf, u, v)[2]) - 2) < 1e-12)
            poles.emplace_back(u, v);
    // Guards the loop below, which would pass without checking anything if no pole were found.
    ASSERT_EQ(poles.size(), 2u);
    for (const auto &[u, v] : poles)
        for (const char *mode : {"B0;", "B1;"}) {
            SCOPED_TRACE(std::to_string(u) + ", " + std::to_string(v) + " " + mode);
            const std::string name = "Pole" + std::to_string(static_cast<int>(v * 10 + u));
            host.H.Run("VRN_MDLR_SRF_EVAL_CRVTR", "G\"" + name + "\";" + Obj(ball) + "R" +
                                                       std::to_string(u) + ";R" +
                                                       std::to_string(v) + ";" + mode);
            const VPObjectStruct *res = host.H.Result(name);
            ASSERT_NE(res, nullptr) << AllMessages(host.H);
            const auto p = At(srf, u, v);
            for (int i : {0, 2}) {
                // Radius 2 gives 0.5 here too. The tolerance is 1e-6, wider than the 1e-9 used
                // away from the poles.
                EXPECT_NEAR(std::fabs(VPListObjectGet(res, i + 1)->U.R), 0.5, 1e-6);
                const auto d = Vec(VPListObjectGet(res, i));
                // The sphere is centred at the origin, so p is also the radial direction and a
                // tangent has a zero product with it. With |p| = 2, the bound of 1e-3 times the
                // length allows a tilt of about 0.0005 radian.
                EXPECT_GT(Norm(d), 1e-6);
                // Tangent, to the sphere a step away from the pole.
                EXPECT_LT(std::fabs(d[0] * p[0] + d[1] * p[1] + d[2] * p[2]), 1e-3 * Norm(d));
            }
        }
}

// Seen along z, the silhouette of a unit sphere is the circle z = 0 of radius 1, which both modes
// must reach within their tolerances.
TEST(SurfaceEvaluationTest, SilhouettesOfASphereAreItsEquatorAndTheControlsFollowTheMode)
{
    Host host;
    const std::string ball = host.Add(Sphere(1), "Ball");
    for (const char *mode : {"B1;", "B0;"}) {
        KelmoHarnessPanel *panel = host.H.OpenPanel(
            "VRN_MDLR_SRF_EVAL_SILH", std::string("G\"Silh\";") + Obj(ball) + "V0 0 1;" + mode +
                                          "R10;R0.02;R0.02;R0.00001;");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_APPLY));
        // The digit after the B selects the mode, so the same text serves as parameter and as
        // expectation.
        const bool numeric = mode[1] == '1';
        // Parameters count from 0, the result name included: 4 is the R10, used when the mode is
        // off, and 5 to 7 are the three reals after it, used when it is on.
        EXPECT_EQ(panel->Enabled(4), !numeric) << mode;
        for (int i = 5; i <= 7; i++)
            EXPECT_EQ(panel->Enabled(i), numeric) << mode << i;
        host.H.Close();
        const VPObjectStruct *silh = host.H.Result("Silh");
        ASSERT_NE(silh, nullptr) << mode << AllMessages(host.H);
        const auto pts = Vertices(silh);
        // Rules out an empty or very coarse result, for which the checks on individual points
        // would say little.
        ASSERT_GT(pts.size(), 8u);
        // Start values outside the range of atan2, -pi to pi, so the first point replaces both.
        double minAngle = 10, maxAngle = -10;
        for (const auto &q : pts) {
            EXPECT_NEAR(q[2], 0, numeric ? 1e-3 : 1e-6) << mode;
            EXPECT_NEAR(std::hypot(q[0], q[1]), 1, 1e-3) << mode;
            // The angles must span more than 1.9 pi, about 342 degrees; a half circle facing
            // positive x would reach just pi.
            const double a = std::atan2(q[1], q[0]);
            minAngle = std::min(minAngle, a);
            maxAngle = std::max(maxAngle, a);
        }
        // All the way around.
        EXPECT_GT(maxAngle - minAngle, 1.9 * kPi) << mode;
    }
}

TEST(SurfaceEvaluationTest, BilinearBoundaryIsItsFourEdges)
{
    Host host;
    CagdPtStruct c[4] = {};
    // Corner i has u = i % 2 and v = i / 2, so the pairs 0-3 and 1-2 are diagonals. The differing
    // heights keep the patch from being flat.
    const double corners[4][3] = {{0, 0, 0}, {1, 0, 0.5}, {0, 1, 0.2}, {1, 1, 1}};
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 3; k++)
            c[i].Pt[k] = corners[i][k];
    const std::string bil = host.Add(CagdBilinearSrf(&c[0], &c[1], &c[2], &c[3], CAGD_PT_E3_TYPE), "Bil");
    host.H.Run("VRN_MDLR_SRF_EVAL_BNDRY", "G\"Edges\";" + Obj(bil));
    const VPObjectStruct *edges = host.H.Result("Edges");
    ASSERT_NE(edges, nullptr);
    ASSERT_EQ(edges->ObjType, VP_OBJ_CURVE);
    // Each edge joins two corners along the straight line between them.
    std::set<std::pair<int, int>> found;
    int count = 0;
    for (const CagdCrvStruct *crv = edges->U.Crvs; crv != nullptr; crv = crv->Pnext, count++) {
        const auto pts = CurveSamples(crv, 8);
        // Stays at -1 when an end of the curve meets no corner, which the assertions below catch
        // before the index is used.
        int a = -1, b = -1;
        for (int i = 0; i < 4; i++) {
            const std::array<double, 3> q = {corners[i][0], corners[i][1], corners[i][2]};
            if (Dist(pts.front(), q) < 1e-12)
                a = i;
            if (Dist(pts.back(), q) < 1e-12)
                b = i;
        }
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        for (const auto &q : pts) {
            const std::array<double, 3> pa = {corners[a][0], corners[a][1], corners[a][2]},
                                        pb = {corners[b][0], corners[b][1], corners[b][2]};
            // The distances from a point to both corners add up to the length of the edge only
            // when the point lies on the segment between them.
            EXPECT_NEAR(Dist(pa, q) + Dist(q, pb), Dist(pa, pb), 1e-12);
        }
        // Stored with the smaller corner first, so the direction in which a boundary curve runs
        // does not matter.
        found.insert({std::min(a, b), std::max(a, b)});
    }
    EXPECT_EQ(count, 4);
    const std::set<std::pair<int, int>> sides = {{0, 1}, {0, 2}, {1, 3}, {2, 3}};
    // Together with the count of four, equality with the four sides means that each side occurs
    // once and no diagonal does.
    EXPECT_EQ(found, sides);
}

// A unit square as a single polygon of four vertices, without a repeated closing vertex; the
// tessellation test counts on that.
VPObjectStruct *Square()
{
    VPVertexStruct *v = nullptr;
    const double pts[4][2] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
    // Each new vertex goes to the front of the list, so the table is written from last to first.
    for (const auto &p : pts) {
        v = VPAllocVertex2(v);
        v->Coord[0] = p[0];
        v->Coord[1] = p[1];
    }
    // The prepends leave (0, 0), (1, 0), (0, 1), (1, 1): reorder around.
    std::swap(v->Pnext->Pnext->Coord, v->Pnext->Pnext->Pnext->Coord);
    // After the swap of the last two coordinates the order is (0, 0), (1, 0), (1, 1), (0, 1),
    // which goes around the square instead of crossing it.
    return VPGenPOLYObject(VPAllocPolygon(0, v, nullptr));
}

// The first parts go through the plugin and look at its results; the last one calls the
// tessellation functions in the test itself and looks at the state they leave.
TEST(SurfaceEvaluationTest, TessellationPassesPolygonsLimitsEdgesAndKeepsItsState)
{
    Host host;
    const std::string sq = host.H.AddObject(WithName(Square(), "Sq"));
    const std::string ball = host.Add(Sphere(1), "Ball");
    double one = 1;
    const std::string pt = host.H.AddObject(WithName(VPGenPTObject(&one, &one, &one), "Pt"));

    // Polygons pass through; as polylines they come back closed.
    host.H.Run("VRN_MDLR_SRF_EVAL_PLGN_TESS", "G\"SqP\";" + Obj(sq) + "B1;B0;R0.1;R0;");
    ASSERT_NE(host.H.Result("SqP"), nullptr);
    EXPECT_EQ(Vertices(host.H.Result("SqP")).size(), 4u);
    host.H.Run("VRN_MDLR_SRF_EVAL_PLLN_TESS", "G\"SqL\";" + Obj(sq) + "B1;I8;I8;I8;R0.1;");
    const VPObjectStruct *closed = host.H.Result("SqL");
    ASSERT_NE(closed, nullptr);
    EXPECT_TRUE(VP_IS_POLYLINE_OBJ(closed));
    const auto ring = Vertices(closed);
    // Four corners plus the first one repeated, which is how a polyline shows that it is closed.
    ASSERT_EQ(ring.size(), 5u);
    EXPECT_EQ(ring.front(), ring.back());

    // Maximal edge 0.1 on a sphere: triangles, none longer, on the sphere.
    host.H.Run("VRN_MDLR_SRF_EVAL_PLGN_TESS", "G\"Fine\";" + Obj(ball) + "B1;B0;R0.05;R0.1;");
    const VPObjectStruct *fine = host.H.Result("Fine");
    ASSERT_NE(fine, nullptr);
    int tris = 0;
    for (const VPPolygonStruct *pl = fine->U.Pl; pl != nullptr; pl = pl->Pnext, tris++) {
        std::vector<std::array<double, 3>> c;
        const VPVertexStruct *first = pl->PVertex;
        // The limit of five ends the walk on a list that neither closes nor ends, and the size
        // check after it then fails instead of looping forever.
        for (const VPVertexStruct *v = first; v != nullptr && c.size() < 5;) {
            c.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
            v = v->Pnext;
            if (v == first)
                break;
        }
        ASSERT_EQ(c.size(), 3u);
        for (size_t i = 0; i < 3; i++) {
            // The modulo brings in the closing edge from the last vertex back to the first.
            EXPECT_LE(Dist(c[i], c[(i + 1) % 3]), 0.1 + 1e-12);
            EXPECT_NEAR(Norm(c[i]), 1, 0.05);
        }
    }
    // A loose lower bound: triangles with edges up to 0.1 have at most about 0.0043 of area, and a
    // sphere of area 12.57 needs some 2900 of them.
    EXPECT_GT(tris, 100);
    // Triangles only.
    host.H.Run("VRN_MDLR_SRF_EVAL_PLGN_TESS", "G\"Tri\";" + Obj(sq) + "B1;B1;R0.1;R0;");
    ASSERT_NE(host.H.Result("Tri"), nullptr);
    for (const VPPolygonStruct *pl = host.H.Result("Tri")->U.Pl; pl != nullptr; pl = pl->Pnext) {
        int n = 0;
        // Turns to null on returning to the first vertex, so both circular and null-ended lists
        // are counted; the cap of five bounds a broken one.
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr && n < 5; v = v->Pnext == pl->PVertex ? nullptr : v->Pnext)
            n++;
        EXPECT_EQ(n, 3);
    }

    // Points only: nothing to convert.
    host.H.Run("VRN_MDLR_SRF_EVAL_PLGN_TESS", "G\"NoPoly\";" + Obj(pt) + "B1;B0;R0.1;R0;");
    // A point holds neither surface nor polygon, so the operation must report a failure and not
    // insert an empty object.
    EXPECT_EQ(host.H.Result("NoPoly"), nullptr);
    EXPECT_NE(AllMessages(host.H).find("Failed to evaluate tessellation."), std::string::npos);

    // The state carries over: a polygon call keeps the polyline call's
    // iso-curve counts and tolerance; a polyline call keeps byte 68.
    VPObjectStruct *objs = VPGenSRFObject(Sphere(1));
    const int counts[3] = {5, 6, 7};
    // The returned objects are freed at once, since what matters is the state each call leaves.
    // The order counts: the polygon call comes second to show that it keeps the polyline settings.
    VPFreeObject(SrfTessPolylines(objs, 1, counts, 0.25));
    VPFreeObject(SrfTessPolygons(objs, 1, 0, 0.1, 0));
    // 6 is the middle entry of counts, set by the polyline call and untouched by the polygon call
    // after it.
    EXPECT_EQ(SrfTessCurrentState().NumOfIsolines[1], 6);
    EXPECT_EQ(SrfTessCurrentState().CrvApproxTolSamples, 0.25);
    EXPECT_EQ(SrfTessCurrentState().DumpObjsAsPolylines, 0);
    VPFreeObject(SrfTessPolylines(objs, 0, counts, 0.5));
    EXPECT_EQ(SrfTessCurrentState().ComputeNrml, 1);
    // The switch follows the latest call: 0 after polygons, 1 again after polylines, while
    // ComputeNrml stays at 1 through the polyline call.
    EXPECT_EQ(SrfTessCurrentState().DumpObjsAsPolylines, 1);
    EXPECT_EQ(SrfTessCurrentState().CrvApproxMethod, 0);
    // The tessellation calls leave their input with the caller, so it serves all three and is
    // freed here.
    VPFreeObject(objs);
}

// Planes give a known segment, touching spheres a single point, parallel planes nothing; blends of
// two level planes then have a height equal to the blend factor.
TEST(SurfaceEvaluationTest, IntersectionsInBothSpacesAndBlends)
{
    Host host;
    const std::string zPlane = host.Add(CagdPrimPlaneSrf(-1, -1, 1, 1, 0), "ZPlane");
    // x = 0: the plane z = 0 turned about the y axis.
    CagdPtStruct c[4] = {};
    // Spans y and z from -1 to 1 at x = 0, so it meets the plane z = 0 in the segment from (0, -1,
    // 0) to (0, 1, 0).
    const double corners[4][3] = {{0, -1, -1}, {0, 1, -1}, {0, -1, 1}, {0, 1, 1}};
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 3; k++)
            c[i].Pt[k] = corners[i][k];
    const std::string xPlane =
        host.Add(CagdBilinearSrf(&c[0], &c[1], &c[2], &c[3], CAGD_PT_E3_TYPE), "XPlane");
    const std::string far = host.Add(CagdPrimPlaneSrf(-1, -1, 1, 1, 5), "Far");

    for (const char *eucl : {"B1;", "B0;"}) {
        host.H.Run("VRN_MDLR_SRF_EVAL_INTER", "G\"Line\";" + Obj(zPlane) + Obj(xPlane) +
                                                  "R0.01;R0.01;R0.000001;" + eucl);
        const VPObjectStruct *line = host.H.Result("Line");
        ASSERT_NE(line, nullptr) << eucl << AllMessages(host.H);
        ASSERT_NE(VPListObjectGet(line, 0), nullptr);
        // Exactly one curve: an intersection broken into pieces would fail here.
        EXPECT_EQ(VPListObjectGet(line, 1), nullptr);
        const VPObjectStruct *crv = VPListObjectGet(line, 0);
        ASSERT_EQ(crv->ObjType, VP_OBJ_CURVE);
        // Records the reach in y, because points that merely lie on the line could still cover a
        // part of it.
        double lo = 1e9, hi = -1e9;
        for (const auto &q : CurveSamples(crv->U.Crvs, 16)) {
            // z = 0 plane's u runs along x: x = 0 is u = 0.5 of its [0, 1] domain
            // in parameter space, x = 0 in space.
            if (eucl[1] == '1') {
                EXPECT_NEAR(q[0], 0, 1e-6);
                EXPECT_NEAR(q[2], 0, 1e-9);
                lo = std::min(lo, q[1]);
                hi = std::max(hi, q[1]);
            } else {
                // With the last parameter off the curve holds (u, v) of the first surface, so its
                // points are mapped through that surface before the same checks apply.
                const auto p = At(host.H.SceneObject(zPlane)->U.Srfs, q[0], q[1]);
                EXPECT_NEAR(p[0], 0, 1e-6);
                EXPECT_EQ(q[2], 0);
                lo = std::min(lo, p[1]);
                hi = std::max(hi, p[1]);
            }
        }
        // The reach must be the full width of both planes, in either space.
        EXPECT_NEAR(lo, -1, 1e-6);
        EXPECT_NEAR(hi, 1, 1e-6);
    }
    // Two spheres touching at (1, 0, 0): one point, in space or as the
    // four parameters (u, v, r, t) of a control point of type E4.
    const std::string left = host.Add(Sphere(1), "Left");
    // Unit spheres with centres two apart touch in exactly one point, a tangential contact with no
    // curve to trace.
    const std::string right = host.Add(Sphere(1, {2, 0, 0}), "Right");
    host.H.Run("VRN_MDLR_SRF_EVAL_INTER", "G\"Touch\";" + Obj(left) + Obj(right) +
                                              "R0.01;R0.01;R0.000001;B1;");
    const VPObjectStruct *touch = host.H.Result("Touch");
    ASSERT_NE(touch, nullptr) << AllMessages(host.H);
    ASSERT_NE(VPListObjectGet(touch, 0), nullptr);
    ASSERT_EQ(VPListObjectGet(touch, 0)->ObjType, VP_OBJ_POINT);
    const double *tp = VPListObjectGet(touch, 0)->U.Pt;
    // The tolerance is much wider than for the planes: at a tangential contact the surfaces
    // separate slowly, so the position is poorly determined.
    EXPECT_LT(Dist({tp[0], tp[1], tp[2]}, {1, 0, 0}), 1e-3);
    host.H.Run("VRN_MDLR_SRF_EVAL_INTER", "G\"TouchUV\";" + Obj(left) + Obj(right) +
                                              "R0.01;R0.01;R0.000001;B0;");
    const VPObjectStruct *touchUV = host.H.Result("TouchUV");
    ASSERT_NE(touchUV, nullptr);
    const VPObjectStruct *ctl = VPListObjectGet(touchUV, 0);
    ASSERT_NE(ctl, nullptr);
    ASSERT_EQ(ctl->ObjType, VP_OBJ_CTLPT);
    EXPECT_EQ(ctl->U.CtlPt.PtType, CAGD_PT_E4_TYPE);
    // Slot 0 is passed over. 1 and 2 are the parameters on the first surface, 3 and 4 those on the
    // second, in the order the surfaces were given.
    const double *c4 = ctl->U.CtlPt.Coords;
    EXPECT_LT(Dist(At(host.H.SceneObject(left)->U.Srfs, c4[1], c4[2]), {1, 0, 0}), 1e-3);
    EXPECT_LT(Dist(At(host.H.SceneObject(right)->U.Srfs, c4[3], c4[4]), {1, 0, 0}), 1e-3);

    host.H.Run("VRN_MDLR_SRF_EVAL_INTER", "G\"None\";" + Obj(zPlane) + Obj(far) +
                                              "R0.01;R0.01;R0.000001;B1;");
    EXPECT_EQ(host.H.Result("None"), nullptr);
    EXPECT_NE(AllMessages(host.H).find("Surfaces do not intersect."), std::string::npos);

    // Blends: 0 and 1 give the inputs, 2 extrapolates.
    const std::string low = host.Add(CagdPrimPlaneSrf(-1, -1, 1, 1, 0), "Low");
    const std::string high = host.Add(CagdPrimPlaneSrf(-1, -1, 1, 1, 1), "High");
    // The planes lie at heights 0 and 1, so the blend (1 - f) * 0 + f * 1 has height f: 0.25
    // inside the range, 2 beyond the second surface.
    for (double f : {0.0, 1.0, 2.0, 0.25}) {
        host.H.Run("VRN_MDLR_SRF_EVAL_BLEND", "G\"Mix\";" + Obj(low) + Obj(high) + Num(f));
        const VPObjectStruct *mix = host.H.Result("Mix");
        ASSERT_NE(mix, nullptr) << f;
        for (double u : {0.0, 0.3, 1.0})
            for (double v : {0.0, 0.6, 1.0}) {
                const auto p = At(mix->U.Srfs, u, v);
                EXPECT_NEAR(p[2], f, 1e-12) << f;
                // Both planes share x = -1 + 2u, so the blend must keep it for any factor,
                // including 2.
                EXPECT_NEAR(p[0], -1 + 2 * u, 1e-12) << f;
            }
    }
}

// The intersection shown while the panel is open is the one OK leaves in
// the scene, once; a blend of surfaces that cannot be made compatible is
// refused with its message and leaves nothing.
TEST(SurfaceEvaluationTest, OkKeepsTheShownIntersectionAndIncompatibleBlendsAreRefused)
{
    Host host;
    const std::string zPlane = host.Add(CagdPrimPlaneSrf(-1, -1, 1, 1, 0), "ZPlane");
    // x = z: it meets z = 0 along the y axis.
    CagdPtStruct c[4] = {};
    // Height equals x at all four corners, which makes the patch the plane x = z and puts its
    // intersection with z = 0 at x = 0.
    const double corners[4][3] = {{-1, -1, -1}, {-1, 1, -1}, {1, -1, 1}, {1, 1, 1}};
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 3; k++)
            c[i].Pt[k] = corners[i][k];
    const std::string tilted =
        host.Add(CagdBilinearSrf(&c[0], &c[1], &c[2], &c[3], CAGD_PT_E3_TYPE), "Tilted");
    KelmoHarnessPanel *panel =
        host.H.OpenPanel("VRN_MDLR_SRF_EVAL_INTER", "G\"Shown\";" + Obj(zPlane) + Obj(tilted) +
                                                        "R0.01;R0.01;R0.000001;B1;");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(host.H.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    // Shown while the panel is open: a temporary object of the view.
    const VPObjectStruct *shown = nullptr;
    // Compares the first five letters without regard to case, because the stored name may carry a
    // suffix.
    for (const VPObjectStruct *temp : host.H.TempDisplayObjects())
        if (temp->ObjName != nullptr && strncasecmp(temp->ObjName, "Shown", 5) == 0)
            shown = temp;
    ASSERT_NE(shown, nullptr) << AllMessages(host.H);
    EXPECT_EQ(host.H.Result("Shown"), nullptr) << "in the scene before OK";
    ASSERT_NE(VPListObjectGet(shown, 0), nullptr) << AllMessages(host.H);
    // Samples are copied out before OK is pressed, so the comparison does not touch the temporary
    // object afterwards.
    const std::vector<std::array<double, 3>> seen =
        CurveSamples(VPListObjectGet(shown, 0)->U.Crvs, 8);
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_OK));
    const VPObjectStruct *kept = host.H.Result("Shown");
    ASSERT_NE(kept, nullptr) << "OK lost the shown intersection";
    ASSERT_NE(VPListObjectGet(kept, 0), nullptr);
    const std::vector<std::array<double, 3>> left =
        CurveSamples(VPListObjectGet(kept, 0)->U.Crvs, 8);
    // Checked before the loop, which indexes both lists with the same i.
    ASSERT_EQ(left.size(), seen.size());
    for (size_t i = 0; i < seen.size(); i++) {
        EXPECT_LT(Dist(left[i], seen[i]), 1e-12) << i;
        EXPECT_NEAR(left[i][0], 0, 1e-6) << i;
    }
    size_t named = 0;
    // Counts by the same prefix rule, so a second object that differs only in its suffix is found
    // too.
    for (const std::string &name : host.H.SceneNames())
        named += strncasecmp(name.c_str(), "Shown", 5) == 0 ? 1 : 0;
    EXPECT_EQ(named, 1u) << "the shown result and OK's are two objects";
    host.H.Close();

    // A power-basis surface is neither Bezier nor B-spline: no blend.
    CagdSrfStruct *power = PwrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    // Coefficients of a power basis, not points: with just the constant term set in x and y, the
    // surface is the single point (0.5, 0.5, 0). The shape does not matter, the type does.
    for (int i = 0; i < 4; i++)
        for (int c = 1; c <= 3; c++)
            power->Points[c][i] = i == 0 && c < 3 ? 0.5 : 0;
    const std::string odd = host.Add(power, "Power");
    host.H.Run("VRN_MDLR_SRF_EVAL_BLEND", "G\"Odd\";" + Obj(zPlane) + Obj(odd) + Num(0.5));
    EXPECT_EQ(host.H.Result("Odd"), nullptr);
    EXPECT_NE(AllMessages(host.H).find("Failed to make the two input surfaces compatible."),
              std::string::npos)
        << AllMessages(host.H);
}

// The colour of the vertex of Poly nearest to parameter U (any v), or
// {-1, -1, -1} when none carries a colour.
std::array<int, 3> ColourAtU(const VPObjectStruct *Poly, double U)
{
    // Takes the colour of a real vertex and does not interpolate, so a comparison is only as close
    // as the nearest vertex is to U.
    std::array<int, 3> best = {-1, -1, -1};
    double bestD = 1e300;
    for (const VPPolygonStruct *pl = Poly->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *first = pl->PVertex;
        for (const VPVertexStruct *v = first; v != nullptr;) {
            // Vertices lacking parameters or a colour are passed over. The comparison is strict,
            // so among equally near vertices the first one found wins.
            const float *uv = AttrIDGetUVAttrib(v->Attr, VORN_ATTR_ID_VERTEX_UV);
            int r, g, b;
            if (uv != nullptr && AttrIDGetRGBColor(v->Attr, &r, &g, &b) && std::fabs(uv[0] - U) < bestD) {
                bestD = std::fabs(uv[0] - U);
                best = {r, g, b};
            }
            v = v->Pnext;
            if (v == first)
                break;
        }
    }
    return best;
}

void ExpectColour(const std::array<int, 3> &Got, const std::array<double, 3> &Want, double Tol,
                  const char *What)
{
    // The tolerance is in steps of a 0 to 255 channel and covers rounding to integers, as with a
    // wanted 187.5.
    for (size_t i = 0; i < 3; i++)
        EXPECT_NEAR(Got[i], Want[i], Tol) << What << " channel " << i;
}

// The same two colours are written as text in VisCoding; the copies have to stay equal.
const std::array<double, 3> kFirst = {120, 60, 255}, kSecond = {255, 125, 20};

std::string VisCoding(const std::string &Geom, const std::string &Prop, int Coord,
                      const char *Mapping = "", double MaxEdge = 0, const char *BarPos = "-0.6 -0.3 1",
                      const std::string &Name = "Vis")
{
    // Parameters count from 0: name, geometry, property, coordinate (3), range (4), colour map
    // (5), mapping (6), maximal edge (7), a check box (8) and the bar's position (9). The panel
    // calls in the tests use these indices.
    return "G\"" + Name + "\";" + Obj(Geom) + Obj(Prop) + "I" + std::to_string(Coord) +
           ";V0 0 0;c2,120 60 255,255 125 20;G\"" + Mapping + "\";" + Num(MaxEdge) + "B1;V" +
           BarPos + ";";
}

// Property coordinate 1 equals u, so the colour expected at a given u follows from the range and
// the map alone.
TEST(SurfaceVisualisationTest, RangeFollowsThePanelAndColoursFollowTheMap)
{
    Host host;
    const std::string geom = host.Add(CagdPrimPlaneSrf(0, 0, 1, 1, 0), "Geom");
    // The property: x = u, y = 3 + v, z = 2 u.
    CagdSrfStruct *prop = Bilinear(CAGD_PT_E3_TYPE, [](int I, int C) {
        // Control points run with u fastest, so x alternates 0, 1 while y stays at 3 for the first
        // row and 4 for the second.
        const double xs[4] = {0, 1, 0, 1}, ys[4] = {3, 3, 4, 4};
        return C == 1 ? xs[I] : C == 2 ? ys[I] : 2 * xs[I];
    });
    const std::string property = host.Add(prop, "Prop");

    KelmoHarnessPanel *panel = host.H.OpenPanel("VRN_MDLR_SRF_VISUALIZE", VisCoding(geom, property, 1));
    ASSERT_NE(panel, nullptr);
    // The first call writes the property's x range.
    EXPECT_DOUBLE_EQ(panel->Coordinate(4, 0), 0);
    EXPECT_DOUBLE_EQ(panel->Coordinate(4, 1), 1);
    // A typed range stays for its own update; another control recomputes it.
    ASSERT_TRUE(panel->SetCoordinate(4, 1, 0.5));
    EXPECT_DOUBLE_EQ(panel->Coordinate(4, 1), 0.5);
    // Parameter 7 is the maximal edge, which has no bearing on the range; changing it shows that
    // an update from another control replaces the typed 0.5 by the computed 1.
    ASSERT_TRUE(panel->SetNumber(7, 0.2));
    EXPECT_DOUBLE_EQ(panel->Coordinate(4, 1), 1);
    // OK keeps the range shown in the panel: u = 0.5 is its top.
    ASSERT_TRUE(panel->SetCoordinate(4, 1, 0.5));
    ASSERT_TRUE(panel->Press(VRN_MDLR_EVENT_OK));
    ASSERT_NE(host.H.Result("Vis"), nullptr) << AllMessages(host.H);
    // With the range 0 to 0.5, u = 0.5 reaches the second colour, and u = 0.25 lies half way: (120
    // + 255) / 2 = 187.5 in red. If OK recomputed the range, the colours would come out
    // differently.
    ExpectColour(ColourAtU(host.H.Result("Vis"), 0.5), kSecond, 1, "OK with max 0.5");
    ExpectColour(ColourAtU(host.H.Result("Vis"), 0.25), {187.5, 92.5, 137.5}, 1.5, "half way");
    // The input is hidden once the result is in.
    EXPECT_FALSE(host.H.IsVisible(geom));
    host.H.Close();

    // A coordinate past the property's three is clamped and kept.
    panel = host.H.OpenPanel("VRN_MDLR_SRF_VISUALIZE", VisCoding(geom, property, 9));
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(AllMessages(host.H).find("Property coordinates requested (9) is above dimension of "
                                       "property object [1..3]. Used 3 instead."),
              std::string::npos)
        << AllMessages(host.H);
    // The clamped index is written back to the panel, and the range is that of coordinate 3, 2u,
    // hence 0 to 2.
    EXPECT_EQ(panel->Integer(3), 3);
    EXPECT_DOUBLE_EQ(panel->Coordinate(4, 0), 0);
    EXPECT_DOUBLE_EQ(panel->Coordinate(4, 1), 2);
    host.H.Close();

    // u = 0 and u = 1 take the map's two colours.
    host.H.Run("VRN_MDLR_SRF_VISUALIZE", VisCoding(geom, property, 1, "", 0.2, "-0.6 -0.3 1", "Ends"));
    ASSERT_NE(host.H.Result("Ends"), nullptr);
    ExpectColour(ColourAtU(host.H.Result("Ends"), 0), kFirst, 1, "u = 0");
    ExpectColour(ColourAtU(host.H.Result("Ends"), 1), kSecond, 1, "u = 1");

    // The mapping x^2 sends the middle value to a quarter of the map.
    host.H.Run("VRN_MDLR_SRF_VISUALIZE", VisCoding(geom, property, 1, "x^2", 0.1));
    ASSERT_NE(host.H.Result("Vis"), nullptr);
    std::array<double, 3> quarter;
    // 0.5 squared is 0.25, a quarter of the way from the first colour to the second: about
    // (153.75, 76.25, 196.25).
    for (size_t i = 0; i < 3; i++)
        quarter[i] = kFirst[i] + 0.25 * (kSecond[i] - kFirst[i]);
    ExpectColour(ColourAtU(host.H.Result("Vis"), 0.5), quarter, 1.5, "x^2 at the middle");
    // A malformed mapping is reported, nothing coloured.
    host.H.Run("VRN_MDLR_SRF_VISUALIZE", VisCoding(geom, property, 1, "x^*2", 0, "-0.6 -0.3 1", "Bad"));
    const std::string all = AllMessages(host.H);
    // Only the fixed start of the message is matched, since the rest describes the parsing error.
    EXPECT_NE(all.find("Error in visualization: "), std::string::npos) << all;
    EXPECT_NE(all.find("Failed to map property over surface as RGB color."), std::string::npos);
    EXPECT_EQ(host.H.Result("Bad"), nullptr);
}

// First the case where the property holds the colour itself, then the colour bar's size, place and
// the events that show it.
TEST(SurfaceVisualisationTest, ColourHeldInThePropertyAndTheColourBar)
{
    Host host;
    const std::string geom = host.Add(CagdPrimPlaneSrf(0, 0, 1, 1, 0), "Geom");
    CagdSrfStruct *six = Bilinear(CAGD_PT_E6_TYPE, [](int I, int C) {
        // Coordinates 1 to 3 hold 0.5 I. Coordinates 4 and 5 run from 4 to 4.5 and coordinate 6
        // from 4 to 6, so the range 4 to 6 expected below must come from the last three taken
        // together.
        return C <= 3 ? 0.5 * I : 4 + (C == 6 ? 2.0 * (I % 2) : 0.5 * (I % 2));
    });
    const std::string property = host.Add(six, "Six");
    KelmoHarnessPanel *panel = host.H.OpenPanel("VRN_MDLR_SRF_VISUALIZE", VisCoding(geom, property, 0));
    ASSERT_NE(panel, nullptr);
    EXPECT_DOUBLE_EQ(panel->Coordinate(4, 0), 4);
    EXPECT_DOUBLE_EQ(panel->Coordinate(4, 1), 6);
    // The box was coded as B1 but reads 0 once the panel is open: the operation has switched it
    // off for this kind of property.
    EXPECT_EQ(panel->Integer(8), 0);
    host.H.Close();

    // The bar: on intermediate updates only, scaled by s, placed at (x, y).
    const std::string plain = host.Add(CagdPrimPlaneSrf(0, 0, 1, 1, 0), "Plain");
    std::array<double, 2> extent[2];
    for (int s = 1; s <= 2; s++) {
        const std::string pos = "0.2 -0.4 " + std::to_string(s);
        host.H.Run("VRN_MDLR_SRF_VISUALIZE", VisCoding(plain, plain, 1, "", 0, pos.c_str()),
                   {VRN_MDLR_EVENT_INTERMEDIATE});
        const VPObjectStruct *bar = nullptr;
        for (const VPObjectStruct *t : host.H.TempDisplayObjects())
            if (t->ObjName != nullptr && std::string(t->ObjName) == "SrfVisColorBar")
                bar = t;
        ASSERT_NE(bar, nullptr) << s;
        // Bounds start far outside on the wrong side, so the first vertex sets them. Only x and y
        // are measured.
        double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
        for (const auto &q : Vertices(bar))
            for (int k = 0; k < 2; k++) {
                lo[k] = std::min(lo[k], q[static_cast<size_t>(k)]);
                hi[k] = std::max(hi[k], q[static_cast<size_t>(k)]);
            }
        extent[s - 1] = {hi[0] - lo[0], hi[1] - lo[1]};
        // Placed at (x, y): one corner of its box there.
        EXPECT_TRUE(std::fabs(hi[0] - 0.2) < 1e-9 || std::fabs(lo[0] - 0.2) < 1e-9) << lo[0] << " " << hi[0];
        EXPECT_TRUE(std::fabs(lo[1] + 0.4) < 1e-9 || std::fabs(hi[1] + 0.4) < 1e-9) << lo[1] << " " << hi[1];
    }
    // At scale 1 the box measures 0.1 by 0.5. Minimum and maximum are compared because the bar may
    // stand or lie.
    EXPECT_NEAR(std::min(extent[0][0], extent[0][1]), 0.1, 1e-9);
    EXPECT_NEAR(std::max(extent[0][0], extent[0][1]), 0.5, 1e-9);
    // Scale 2 must double both sides; comparing x with x and y with y also shows that the bar
    // keeps its orientation.
    EXPECT_NEAR(extent[1][0], 2 * extent[0][0], 1e-9);
    EXPECT_NEAR(extent[1][1], 2 * extent[0][1], 1e-9);
    // A new host, because the first one may still hold the bar from its intermediate runs and
    // would hide the effect of Apply.
    Host fresh;
    const std::string other = fresh.Add(CagdPrimPlaneSrf(0, 0, 1, 1, 0), "Plain");
    fresh.H.Run("VRN_MDLR_SRF_VISUALIZE", VisCoding(other, other, 1), {VRN_MDLR_EVENT_APPLY});
    ASSERT_NE(fresh.H.Result("Vis"), nullptr);
    for (const VPObjectStruct *t : fresh.H.TempDisplayObjects())
        EXPECT_FALSE(t->ObjName != nullptr && std::string(t->ObjName) == "SrfVisColorBar");
}

} // namespace
