// The surface primitive constructors on the headless host: one table of
// runs with the messages they must give and the surfaces they must make,
// each surface checked against geometry worked out here.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "KelmoDllSurfacesTestSupport.h"
#include "VrnMdlrSpatialMMouseEvent.h"

namespace
{

// One run of a constructor on its own host. Message and Surfaces are independent: a run can
// complain and still give a surface, as the B-spline with too small a length does.
struct PrimitiveCase {
    const char *What;
    const char *StrId;
    // Values in the order of the function's parameters, the result's name first. Empty runs the
    // function with its defaults.
    std::string Coding;
    // Null means that the log is not looked at, not that it must be empty.
    const char *Message; // expected in the log, or null
    // Caps count too: a cylinder with both caps is one object with a chain of 3 surfaces.
    int Surfaces;        // surfaces in the one result's chain; 0: no result
    // Gets the head of the chain and can reach the caps through Pnext. Null leaves only the count
    // checked.
    std::function<void(const CagdSrfStruct *)> Check;
};

// z = x y + x^2 / 4 on the 5 x 5 grid over [-1, 1]^2, u fastest.
std::vector<std::array<double, 3>> Grid5()
{
    std::vector<std::array<double, 3>> pts;
    for (int j = 0; j < 5; j++)
        for (int k = 0; k < 5; k++) {
            // Steps of 0.5 cover -1 to 1. For k = 4, j = 0 the point is (1, -1, -1 + 0.25) = (1,
            // -1, -0.75). The x^2 term makes the height differ when x and y are swapped, so a
            // transposed net would be noticed.
            const double x = -1 + k * 0.5, y = -1 + j * 0.5;
            pts.push_back({x, y, x * y + x * x / 4});
        }
    return pts;
}

// A unit grid of U by V points, U fastest, whose height alternates between 0 and 0.5 like a
// chessboard: point (2, 3) has (2 + 3) % 2 * 0.5 = 0.5.
std::vector<std::array<double, 3>> Mesh(int U, int V)
{
    std::vector<std::array<double, 3>> pts;
    for (int j = 0; j < V; j++)
        for (int k = 0; k < U; k++)
            pts.push_back({static_cast<double>(k), static_cast<double>(j), (k + j) % 2 * 0.5});
    return pts;
}

void CheckPlaneCorners(const CagdSrfStruct *Srf)
{
    double u0, u1, v0, v1;
    // A fatal assertion in a helper returns from the helper only; the calling test carries on with
    // its next case.
    ASSERT_TRUE(CagdSrfDomain(Srf, &u0, &u1, &v0, &v1));
    // The four corners tell the two directions apart: a plane with U and V swapped would fail at
    // (u1, v0) and (u0, v1).
    EXPECT_LT(Dist(At(Srf, u0, v0), {-1, -1, 0}), 1e-12);
    EXPECT_LT(Dist(At(Srf, u1, v0), {1, -1, 0}), 1e-12);
    EXPECT_LT(Dist(At(Srf, u0, v1), {-1, 1, 0}), 1e-12);
    EXPECT_LT(Dist(At(Srf, u1, v1), {1, 1, 0}), 1e-12);
}

void CheckSphere(const CagdSrfStruct *Srf)
{
    // A polynomial surface can only approximate a sphere, so the tolerance of 1e-12 below is
    // within reach of the rational form alone.
    EXPECT_TRUE(CAGD_IS_RATIONAL_PT(Srf->PType));
    double u0, u1, v0, v1;
    ASSERT_TRUE(CagdSrfDomain(Srf, &u0, &u1, &v0, &v1));
    for (int i = 0; i <= 6; i++)
        for (int j = 0; j <= 6; j++) {
            // Both ends of the domain are sampled as well, 7 x 7 points in all, and each must be
            // 0.5 from the centre (1, 2, 3).
            const auto p = At(Srf, u0 + (u1 - u0) * i / 6, v0 + (v1 - v0) * j / 6);
            EXPECT_NEAR(Dist(p, {1, 2, 3}), 0.5, 1e-12);
        }
}

// A float knot vector is uniform from end to end.
void CheckFloatKnots(const CagdSrfStruct *Srf)
{
    EXPECT_FALSE(Srf->UPeriodic);
    const int n = CAGD_SRF_UKV_LEN(Srf);
    // Each knot step is compared with the first one. Open end conditions would repeat the first
    // knot and make that step 0, which the later steps would then contradict.
    for (int i = 1; i < n; i++)
        EXPECT_NEAR(Srf->UKnotVector[i] - Srf->UKnotVector[i - 1],
                    Srf->UKnotVector[1] - Srf->UKnotVector[0], 1e-12);
    // Equal steps alone would also accept a vector of identical knots; this rules it out.
    EXPECT_GT(Srf->UKnotVector[1], Srf->UKnotVector[0]);
}

void CheckPeriodic(const CagdSrfStruct *Srf)
{
    EXPECT_TRUE(Srf->UPeriodic);
    EXPECT_TRUE(Srf->VPeriodic);
    // The periodic surface closes on itself: its two domain ends meet.
    double u0, u1, v0, v1;
    ASSERT_TRUE(CagdSrfDomain(Srf, &u0, &u1, &v0, &v1));
    for (double v : {v0, (v0 + v1) / 2})
        EXPECT_LT(Dist(At(Srf, u0, v), At(Srf, u1, v)), 1e-9);
    // Strictly increasing knots mean no repeated end knots, which is what separates this vector
    // from an open one.
    for (int i = 1; i < CAGD_SRF_UKV_LEN(Srf); i++)
        EXPECT_GT(Srf->UKnotVector[i], Srf->UKnotVector[i - 1]);
}

void CheckInterpolates(const CagdSrfStruct *Srf)
{
    const auto pts = Grid5();
    // The grid is evenly spaced, so point k of row j is expected at parameters (k / 4, j / 4); for
    // k = 1, j = 2 that is (0.25, 0.5). The surface must pass through the points, not merely near
    // them.
    for (int j = 0; j < 5; j++)
        for (int k = 0; k < 5; k++)
            EXPECT_LT(Dist(At(Srf, k / 4.0, j / 4.0), pts[static_cast<size_t>(j * 5 + k)]), 1e-9)
                << k << " " << j;
}

TEST(SurfacePrimitivesTest, EachRunGivesItsMessageAndItsSurface)
{
    // 10000 points, shared by the Bezier case with 100 points in each direction.
    const std::string ten = TableCoding(Mesh(100, 100));
    // The first point is E2 and the other three are E3 with a height of 5, so the type chosen for
    // the surface shows in its result.
    const std::string mixed = "LP4,E2 0 0,E3 1 0 5,E3 0 1 5,E3 1 1 5;";
    const std::vector<PrimitiveCase> cases = {
        {"default plane", "VRN_MDLR_SRF_PLANE", "", nullptr, 1, CheckPlaneCorners},
        {"plane orders 2 lengths 1", "VRN_MDLR_SRF_PLANE", "G\"P\";R-1;R-1;R1;R1;R0;I2;I1;",
         "Incorrect Order or Length.", 0, nullptr},
        {"plane orders 3 lengths 3", "VRN_MDLR_SRF_PLANE", "G\"P\";R-1;R-1;R1;R1;R0;I3;I3;",
         nullptr, 1,
         [](const CagdSrfStruct *S) {
             // Raising orders and lengths must not change the geometry, so the corner check of the
             // default plane is run again after the sizes.
             EXPECT_EQ(S->UOrder, 3);
             EXPECT_EQ(S->VOrder, 3);
             EXPECT_EQ(S->ULength, 3);
             EXPECT_EQ(S->VLength, 3);
             CheckPlaneCorners(S);
         }},
        {"rational sphere", "VRN_MDLR_SRF_SPHERE", "G\"S\";V1 2 3;R0.5;B1;", nullptr, 1,
         CheckSphere},
        {"sphere of radius 0", "VRN_MDLR_SRF_SPHERE", "G\"S\";V1 2 3;R0;B1;",
         "Failed to construct the surface.", 0, nullptr},
        {"cylinder, both caps", "VRN_MDLR_SRF_CYLIN", "G\"C\";V0 0 0;R1;R2;B1;B1;B1;", nullptr,
         3, nullptr},
        {"cylinder, top cap", "VRN_MDLR_SRF_CYLIN", "G\"C\";V0 0 0;R1;R2;B1;B1;B0;", nullptr,
         2,
         [](const CagdSrfStruct *S) {
             // The cap is the top one: it lies at the height.
             EXPECT_NEAR(At(S->Pnext, 0.3, 0.3)[2], 2, 1e-12);
         }},
        {"cylinder, no cap", "VRN_MDLR_SRF_CYLIN", "G\"C\";V0 0 0;R1;R2;B1;B0;B0;", nullptr, 1,
         nullptr},
        {"cone with base", "VRN_MDLR_SRF_CONE", "", nullptr, 2, nullptr},
        {"cone without base", "VRN_MDLR_SRF_CONE", "G\"C\";V0 0 0;R1;R2;B1;B0;", nullptr, 1,
         nullptr},
        {"truncated cone, bottom cap", "VRN_MDLR_SRF_TCONE",
         "G\"T\";V0 0 0;R1;R0.5;R2;B1;B1;B0;", nullptr, 2,
         [](const CagdSrfStruct *S) { EXPECT_NEAR(At(S->Pnext, 0.3, 0.3)[2], 0, 1e-12); }},
        {"torus", "VRN_MDLR_SRF_TORUS", "", nullptr, 1,
         [](const CagdSrfStruct *S) {
             // Every point is the minor radius from the ring of radius 0.8.
             for (int i = 0; i <= 4; i++)
                 for (int j = 0; j <= 4; j++) {
                     const auto p = At(S, i / 4.0, j / 4.0);
                     // Signed distance from the ring, measured in the plane of the ring. At (1, 0,
                     // 0) it is 1 - 0.8 = 0.2, and with z = 0 the distance from the ring is the
                     // minor radius 0.2.
                     const double ring = std::hypot(p[0], p[1]) - 0.8;
                     EXPECT_NEAR(std::hypot(ring, p[2]), 0.2, 1e-12);
                 }
         }},
        {"empty Bezier table", "VRN_MDLR_SRF_BEZIER", "",
         "Incorrect number of control points (0), 4 expected.", 0, nullptr},
        {"Bezier 100 x 100", "VRN_MDLR_SRF_BEZIER", "G\"B\";I100;I100;" + ten,
         "Incorrect number of control points (10000), 10000 expected.", 0, nullptr},
        {"Bezier of mixed point types", "VRN_MDLR_SRF_BEZIER", "G\"B\";I2;I2;" + mixed, nullptr,
         1,
         [](const CagdSrfStruct *S) {
             // The surface takes the planar type although three points carry a height. At leaves
             // the third coordinate at 0 for it, hence (1, 1, 0) and not (1, 1, 5).
             EXPECT_EQ(S->PType, CAGD_PT_E2_TYPE);
             EXPECT_LT(Dist(At(S, 1, 1), {1, 1, 0}), 1e-12);
         }},
        {"B-spline U order 3 length 2", "VRN_MDLR_SRF_BSPLINE",
         "G\"B\";I3;I3;I2;I4;E1;" + TableCoding(Mesh(3, 4)), "ULength must be at least UOrder.",
         1,
         [](const CagdSrfStruct *S) {
             // The coding asks for a length of 2 at order 3. The length is raised to 3 with a
             // message, and the 3 x 4 table supplied fits the raised length.
             EXPECT_EQ(S->ULength, 3);
             EXPECT_LT(Dist(At(S, 0, 0), {0, 0, 0}), 1e-12); // open: through the corners
             EXPECT_LT(Dist(At(S, 1, 1), {2, 3, 0.5}), 1e-12);
         }},
        {"B-spline float", "VRN_MDLR_SRF_BSPLINE", "G\"B\";I3;I3;I4;I4;E2;" + TableCoding(Mesh(4, 4)),
         nullptr, 1, CheckFloatKnots},
        {"B-spline periodic", "VRN_MDLR_SRF_BSPLINE",
         "G\"B\";I3;I3;I4;I4;E3;" + TableCoding(Mesh(4, 4)), nullptr, 1,
         [](const CagdSrfStruct *S) {
             // Length 4 plus order 3 for the plain vector, plus order - 1 = 2 for the points
             // wrapped around: 9 knots.
             EXPECT_EQ(CAGD_SRF_UKV_LEN(S), 4 + 2 * 3 - 1);
             CheckPeriodic(S);
         }},
        {"interpolated 5 x 5 grid", "VRN_MDLR_SRF_INTERPOL",
         "G\"I\";I3;I3;I5;I5;" + TableCoding(Grid5()), nullptr, 1, CheckInterpolates},
        {"interpolation of length 1", "VRN_MDLR_SRF_INTERPOL",
         "G\"I\";I1;I1;I1;I5;" + TableCoding(Mesh(1, 5)),
         "Interpolation needs at least two points in each direction.", 0, nullptr},
        {"interpolation, wrong count", "VRN_MDLR_SRF_INTERPOL",
         "G\"I\";I3;I3;I5;I5;" + TableCoding(Mesh(4, 4)),
         "Incorrect number of control points (16) to interpolate, expects 25 (5 x 5).", 0,
         nullptr},
        // Oversized requests are refused before anything is allocated, and
        // the messages give the real counts, past what 32 bits hold.
        {"interpolation net of 10^6 x 10^6", "VRN_MDLR_SRF_INTERPOL",
         "G\"I\";I3;I3;I1000000;I1000000;" + TableCoding(Mesh(4, 4)),
         "Incorrect number of control points (16) to interpolate, expects 1000000000000 "
         "(1000000 x 1000000).",
         0, nullptr},
        // (The kernel's message with the counts is checked with the kernel.)
        {"plane of lengths 10^6", "VRN_MDLR_SRF_PLANE", "G\"P\";R-1;R-1;R1;R1;R0;I2;I1000000;",
         nullptr, 0, nullptr},
        {"plane of lengths 20000", "VRN_MDLR_SRF_PLANE", "G\"P\";R-1;R-1;R1;R1;R0;I2;I20000;",
         nullptr, 0, nullptr},
    };
    for (const PrimitiveCase &c : cases) {
        SCOPED_TRACE(c.What);
        // A new host for each case keeps scene and log free of earlier runs; the checks on the
        // number of names below depend on that.
        KelmoPluginHarness host;
        ASSERT_TRUE(host.Load(KELMO_PLUGIN_FILE)) << AllMessages(host);
        host.Run(c.StrId, c.Coding);
        const std::string log = AllMessages(host);
        if (c.Message != nullptr) {
            // Only a part of the log needs to match, so other messages around it do no harm.
            EXPECT_NE(log.find(c.Message), std::string::npos) << log;
        }
        const std::vector<std::string> names = host.SceneNames();
        if (c.Surfaces == 0) {
            // A refused run must leave nothing in the scene, whether or not its message is
            // checked.
            EXPECT_TRUE(names.empty()) << log;
            continue;
        }
        // Caps hang in the chain of the same object, so even a capped solid adds one name only.
        ASSERT_EQ(names.size(), 1u) << log;
        const VPObjectStruct *obj = host.SceneObject(names[0]);
        ASSERT_NE(obj, nullptr);
        ASSERT_TRUE(VP_IS_SRF_OBJ(obj));
        EXPECT_EQ(ChainLength(obj->U.Srfs), c.Surfaces);
        // Several cases have no check of their own, and calling an empty std::function would
        // throw.
        if (c.Check)
            c.Check(obj->U.Srfs);
    }
}

// Two lines along x at y = 0 and y = 1 and two tangent fields along y.
CagdCrvStruct *Line(double X0, double Y0, double Z0, double X1, double Y1, double Z1)
{
    // Order 2 makes the Bezier curve a straight segment with its two control points as ends,
    // linear in the parameter: at u it is (1 - u) times the first point plus u times the second.
    CagdCrvStruct *crv = BzrCrvNew(2, CAGD_PT_E3_TYPE);
    const double p[2][3] = {{X0, Y0, Z0}, {X1, Y1, Z1}};
    // Coordinates go to Points[1] to Points[3], as index 0 belongs to the weight.
    for (int i = 0; i < 2; i++)
        for (int c = 0; c < 3; c++)
            crv->Points[c + 1][i] = p[i][c];
    return crv;
}

TEST(SurfacePrimitivesTest, HermiteRunsThroughItsPositionCurvesWithItsTangents)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_PLUGIN_FILE));
    // P1 is (2u, 0, 0) and P2 is (2u, 1, 1 - u); the checks below use these formulas.
    const std::string p1 = host.AddObject(WithName(VPGenCRVObject(Line(0, 0, 0, 2, 0, 0)), "P1"));
    const std::string p2 = host.AddObject(WithName(VPGenCRVObject(Line(0, 1, 1, 2, 1, 0)), "P2"));
    // A tangent curve is read as a field of vectors, not as a place in space: T1 gives the vector
    // (0, 3 - 2u, 0) at u.
    const std::string t1 = host.AddObject(WithName(VPGenCRVObject(Line(0, 3, 0, 0, 1, 0)), "T1"));
    const std::string t2 = host.AddObject(WithName(VPGenCRVObject(Line(0, 1, 0, 0, 2, 2)), "T2"));
    const std::string coding =
        "G\"H\";O\"" + p1 + "\";O\"" + p2 + "\";O\"" + t1 + "\";O\"" + t2 + "\";";
    // The order matters: the two position curves first, then the two tangent fields in the same
    // order.
    host.Run("VRN_MDLR_SRF_HERMITE", coding);
    const VPObjectStruct *obj = Named(host, "H");
    ASSERT_NE(obj, nullptr) << AllMessages(host);
    const CagdSrfStruct *srf = obj->U.Srfs;
    for (int i = 0; i <= 4; i++) {
        const double u = i / 4.0;
        EXPECT_LT(Dist(At(srf, u, 0), {2 * u, 0, 0}), 1e-12);
        EXPECT_LT(Dist(At(srf, u, 1), {2 * u, 1, 1 - u}), 1e-12);
        // dS/dv at the ends by the Hermite basis: (S(v=h) - S(0)) / h -> T1.
        const double h = 1e-6;
        // The difference is one-sided because v = 0 is the start of the domain. Its error falls
        // only linearly with h, so the tolerance is 1e-4 instead of 1e-12.
        const auto a = At(srf, u, 0), b = At(srf, u, h);
        const std::array<double, 3> d = {(b[0] - a[0]) / h, (b[1] - a[1]) / h, (b[2] - a[2]) / h};
        EXPECT_LT(Dist(d, {0, 3 - 2 * u, 0}), 1e-4);
    }

    // A second host, so that neither the result H nor the log of the successful run can be
    // mistaken for this one's.
    KelmoPluginHarness missing;
    ASSERT_TRUE(missing.Load(KELMO_PLUGIN_FILE));
    const std::string only = missing.AddObject(WithName(VPGenCRVObject(Line(0, 0, 0, 2, 0, 0)), "P1"));
    // One curve is given and the other three fields name no object; the run must refuse this and
    // add no result.
    missing.Run("VRN_MDLR_SRF_HERMITE", "G\"H\";O\"" + only + "\";O\"NONE\";O\"NONE\";O\"NONE\";");
    EXPECT_NE(AllMessages(missing).find("Incorrect input - expect four curves."), std::string::npos)
        << AllMessages(missing);
    EXPECT_EQ(Named(missing, "H"), nullptr);
}

// A spatial event (kind 3): the two hands' codes and positions.
VrnMdlrGenericEventStruct *Hands(int Code0, int Code1, std::array<double, 3> Pos0 = {},
                                 std::array<double, 3> Pos1 = {})
{
    VrnMdlrSpatialMMouseEventStruct payload{};
    // Every slot is marked empty before the first two take the hands' codes; the other way round,
    // the codes would be overwritten.
    for (int32_t &code : payload.EventCode)
        code = VRN_MDLR_SPATIAL_EMPTY;
    payload.EventCode[0] = Code0;
    payload.EventCode[1] = Code1;
    for (int c = 0; c < 3; c++) {
        payload.Pos[0][c] = Pos0[static_cast<size_t>(c)];
        payload.Pos[1][c] = Pos1[static_cast<size_t>(c)];
    }
    payload.NumOfEvents = 2;
    // The event is allocated here and handed straight to SendGeneric; the test keeps no pointer to
    // it and does not delete it.
    return new VrnMdlrGenericEventStruct(3, &payload, sizeof(payload));
}

TEST(SurfacePrimitivesTest, PlaneFollowsTwoHandsAndTheirGestures)
{
    KelmoPluginHarness host;
    ASSERT_TRUE(host.Load(KELMO_PLUGIN_FILE));
    ASSERT_TRUE(host.Open("VRN_MDLR_SRF_PLANE", ""));
    ASSERT_TRUE(host.Call(VRN_MDLR_EVENT_INITIAL)); // pushes the hand handler
    VrnMdlrFuncInfoStruct *record = host.Record();
    VrnMdlrLclDataClass *data = record->_LclData;
    const auto value = [data](int I) { return *static_cast<double *>(data->ParamPtr[I]); };

    // The first event only arms: the extent stays the default one.
    host.SendGeneric(Hands(3, 3, {2, 3, 1}, {-4, -5, 3}));
    EXPECT_EQ(value(1), -1);
    EXPECT_EQ(value(3), 1);
    // Armed, two pointing hands span the plane: the second hand the minimum,
    // the first the maximum, the height between them.
    host.SendGeneric(Hands(3, 3, {2, 3, 1}, {-4, -5, 3}));
    // From (2, 3, 1) and (-4, -5, 3): minimum (-4, -5), maximum (2, 3) and height (1 + 3) / 2 = 2.
    EXPECT_EQ(value(1), -4);
    EXPECT_EQ(value(2), -5);
    EXPECT_EQ(value(3), 2);
    EXPECT_EQ(value(4), 3);
    EXPECT_EQ(value(5), 2);
    // One hand pointing sets nothing.
    host.SendGeneric(Hands(3, 16, {7, 7, 7}));
    // The pointing hand is at x = 7, so a maximum still at 2 shows that its position was ignored.
    EXPECT_EQ(value(3), 2);

    const struct {
        int Gesture, Event;
    } gestures[] = {{4, VRN_MDLR_EVENT_APPLY}, {5, VRN_MDLR_EVENT_CANCEL}, {6, VRN_MDLR_EVENT_OK}};
    for (const auto &g : gestures) {
        // Reset to a value that is none of the expected events, so an event left by the previous
        // gesture cannot satisfy the check.
        record->PostAction = -1;
        // The gesture comes from the first hand alone, while the second one does not point.
        host.SendGeneric(Hands(g.Gesture, 16));
        EXPECT_EQ(record->PostAction, g.Event) << g.Gesture;
        // A gesture disarms: the next two hands only arm again.
        host.SendGeneric(Hands(3, 3, {9, 9, 0}, {8, 8, 0}));
        // Had the plane stayed armed, the maximum x would now be 9. The same event arms it again,
        // so the next gesture in the table has something to disarm.
        EXPECT_EQ(value(3), 2) << g.Gesture;
    }
}

} // namespace
