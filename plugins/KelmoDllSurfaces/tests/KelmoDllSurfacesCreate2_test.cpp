// The surface constructors on the headless host: each run against geometry
// worked out here (corners, radii, sums of curve points), their refusals by
// message, and the drops and hand events that feed them.
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "KelmoDllSurfacesTestSupport.h"
#include "KelmoHarnessCodes.h"
#include "KelmoHarnessEvents.h"
#include "VrnDspBasicDefs.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrSpatialMMouseEvent.h"
#include "trim.h"

namespace
{

CagdCrvStruct *Polyline(const std::vector<std::array<double, 3>> &Pts)
{
    CagdCrvStruct *crv = BzrCrvNew(static_cast<int>(Pts.size()), CAGD_PT_E3_TYPE);
    for (size_t i = 0; i < Pts.size(); i++)
        for (int c = 0; c < 3; c++)
            crv->Points[c + 1][i] = Pts[i][static_cast<size_t>(c)];
    return crv;
}

std::array<double, 3> CrvAt(const CagdCrvStruct *Crv, double t)
{
    double buf[CAGD_MAX_PT_SIZE] = {};
    CagdCrvEvalToData(Crv, t, buf);
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    std::array<double, 3> p = {0, 0, 0};
    for (int c = 0; c < 3; c++)
        p[static_cast<size_t>(c)] = rational ? buf[c + 1] / buf[0] : buf[c];
    return p;
}

// A scene of named curves; "$NAME" in a coding becomes the name the scene
// gave the curve.
class Scene
{
  public:
    Scene()
    {
        Loaded = Host.Load(KELMO_PLUGIN_FILE);
        Add("L1", Polyline({{0, 0, 0}, {2, 0, 0}}));
        Add("L2", Polyline({{0, 1, 1}, {2, 1, 0}}));
        Add("X1", Polyline({{1, 0, 0}, {1, 0, 2}}));
        Add("Q", Polyline({{0, 0, 0}, {0, 1, 1}, {0, 2, 0}}));
        const double centre[3] = {0, 0, 0};
        Add("CIRC", BspCrvCreateCircle(centre, 1.0));
        Add("ARC", Polyline({{1, 0, 0}, {1, 1, 0}, {-1, 1, 0}}));
        for (int i = 0; i < 5; i++)
            Add(("R" + std::to_string(i)).c_str(), Polyline({{0, static_cast<double>(i), 0},
                                                             {1, static_cast<double>(i), i * 0.25},
                                                             {2, static_cast<double>(i), 0}}));
    }
    void Add(const char *Name, CagdCrvStruct *Crv)
    {
        Names[Name] = Host.AddObject(WithName(VPGenCRVObject(Crv), Name));
    }
    std::string Coded(std::string Coding) const
    {
        return KelmoHarnessCodeNames(std::move(Coding), Names);
    }
    const CagdCrvStruct *Crv(const std::string &Base) const
    {
        return Host.SceneObject(Names.at(Base))->U.Crvs;
    }
    KelmoPluginHarness Host;
    std::map<std::string, std::string> Names;
    bool Loaded = false;
};

struct ConstructorCase {
    const char *What;
    const char *StrId;
    std::string Coding;
    const char *Message; // expected in the log, or null
    std::function<void(const Scene &, const VPObjectStruct *)> Check; // null: no result
};

std::array<double, 3> Normal(const CagdSrfStruct *Srf, double u, double v)
{
    std::array<double, 3> n = {0, 0, 0};
    CagdSrfNormalToData(Srf, u, v, TRUE, n.data());
    return n;
}

const CagdSrfStruct *Srf(const VPObjectStruct *Obj)
{
    return Obj != nullptr && VP_IS_SRF_OBJ(Obj) ? Obj->U.Srfs : nullptr;
}

// Check on the points of Srf at the (NU + 1) x (NV + 1) evenly spaced
// parameters of its domain, corners included.
void OnDomainGrid(const CagdSrfStruct *Srf, int NU, int NV,
                  const std::function<void(const std::array<double, 3> &)> &Check)
{
    double u0, u1, v0, v1;
    ASSERT_TRUE(CagdSrfDomain(Srf, &u0, &u1, &v0, &v1));
    for (int i = 0; i <= NU; i++)
        for (int j = 0; j <= NV; j++)
            Check(At(Srf, u0 + (u1 - u0) * i / NU, v0 + (v1 - v0) * j / NV));
}

TEST(SurfaceConstructorsTest, EachRunGivesItsMessageAndItsSurface)
{
    const std::vector<ConstructorCase> cases = {
        {"bilinear defaults: the saddle through its corners", "VRN_MDLR_SRF_BILINEAR", "", nullptr,
         [](const Scene &, const VPObjectStruct *O) {
             const CagdSrfStruct *s = Srf(O);
             ASSERT_NE(s, nullptr);
             EXPECT_LT(Dist(At(s, 0, 0), {-1, -1, 1}), 1e-12);
             EXPECT_LT(Dist(At(s, 1, 0), {1, -1, 0}), 1e-12);
             EXPECT_LT(Dist(At(s, 0, 1), {-1, 1, 0}), 1e-12);
             EXPECT_LT(Dist(At(s, 1, 1), {1, 1, 1}), 1e-12);
             EXPECT_NEAR(At(s, 0.5, 0.5)[2], 0.5, 1e-12); // the saddle's centre
         }},
        {"ruled order 3 length 2 refused", "VRN_MDLR_SRF_RULED", "G\"R\";I3;I2;O\"$L1\";O\"$L2\";",
         "Incorrect input - order less than 2 or greater than length.", nullptr},
        {"ruled order 2 length 5", "VRN_MDLR_SRF_RULED", "G\"R\";I2;I5;O\"$L1\";O\"$L2\";", nullptr,
         [](const Scene &S, const VPObjectStruct *O) {
             const CagdSrfStruct *s = Srf(O);
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(s->VLength, 5);
             for (double u : {0.0, 0.5, 1.0}) {
                 EXPECT_LT(Dist(At(s, u, 0), CrvAt(S.Crv("L1"), u)), 1e-12);
                 EXPECT_LT(Dist(At(s, u, 1), CrvAt(S.Crv("L2"), u)), 1e-12);
             }
         }},
        {"a line at x = 1 revolved: the cylinder of radius 1", "VRN_MDLR_SRF_SREV",
         "G\"V\";O\"$X1\";B1;R0;R360;", nullptr,
         [](const Scene &, const VPObjectStruct *O) {
             const CagdSrfStruct *s = Srf(O);
             ASSERT_NE(s, nullptr);
             OnDomainGrid(s, 8, 4, [](const std::array<double, 3> &p) {
                 EXPECT_NEAR(std::hypot(p[0], p[1]), 1, 1e-9);
             });
         }},
        {"start 270 end 90 builds 90..270", "VRN_MDLR_SRF_SREV", "G\"V\";O\"$X1\";B1;R270;R90;",
         nullptr,
         [](const Scene &, const VPObjectStruct *O) {
             const CagdSrfStruct *s = Srf(O);
             ASSERT_NE(s, nullptr);
             // 90..270 degrees is the half x <= 0, from (0, 1) to (0, -1).
             OnDomainGrid(s, 8, 8, [](const std::array<double, 3> &p) { EXPECT_LT(p[0], 1e-9); });
         }},
        {"Boolean sum without the left curve: nothing, silently", "VRN_MDLR_SRF_BOOL_SUM",
         "G\"B\";O\"NONE\";O\"$L2\";O\"$Q\";O\"NONE\";", nullptr, nullptr},
        {"Boolean sum of left and right only: the one-sided sum", "VRN_MDLR_SRF_BOOL_SUM",
         "G\"B\";O\"$L1\";O\"$L2\";O\"NONE\";O\"NONE\";", nullptr,
         [](const Scene &S, const VPObjectStruct *O) {
             const CagdSrfStruct *s = Srf(O);
             ASSERT_NE(s, nullptr);
             double u0, u1, v0, v1;
             ASSERT_TRUE(CagdSrfDomain(s, &u0, &u1, &v0, &v1));
             // Two lines: the sum blends them linearly, the midpoint between.
             for (double t : {0.0, 0.5, 1.0}) {
                 const auto a = CrvAt(S.Crv("L1"), t), b = CrvAt(S.Crv("L2"), t);
                 const auto m = At(s, u0 + (u1 - u0) * t, (v0 + v1) / 2);
                 EXPECT_LT(Dist(m, {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2}),
                           1e-9);
             }
         }},
        {"algebraic sum with all three boxes: the sum, and the message", "VRN_MDLR_SRF_ALG_CRVCRV",
         "G\"A\";O\"$L1\";O\"$Q\";B1;B1;B1;",
         "More than one surface type requested.  Used first one.",
         [](const Scene &S, const VPObjectStruct *O) {
             const CagdSrfStruct *s = Srf(O);
             ASSERT_NE(s, nullptr);
             for (double u : {0.0, 0.3, 1.0})
                 for (double v : {0.0, 0.6, 1.0}) {
                     const auto a = CrvAt(S.Crv("L1"), u), b = CrvAt(S.Crv("Q"), v);
                     EXPECT_LT(Dist(At(s, u, v), {a[0] + b[0], a[1] + b[1], a[2] + b[2]}), 1e-12);
                 }
         }},
        {"algebraic product", "VRN_MDLR_SRF_ALG_CRVCRV", "G\"A\";O\"$L2\";O\"$Q\";B0;B1;B0;",
         nullptr,
         [](const Scene &S, const VPObjectStruct *O) {
             const CagdSrfStruct *s = Srf(O);
             ASSERT_NE(s, nullptr);
             for (double u : {0.0, 0.3, 1.0})
                 for (double v : {0.2, 0.6}) {
                     const auto a = CrvAt(S.Crv("L2"), u), b = CrvAt(S.Crv("Q"), v);
                     EXPECT_LT(Dist(At(s, u, v), {a[0] * b[0], a[1] * b[1], a[2] * b[2]}), 1e-12);
                 }
         }},
        {"swung surface of a circle about a profile", "VRN_MDLR_SRF_ALG_CRVCRV",
         "G\"A\";O\"$X1\";O\"$CIRC\";B0;B0;B1;", nullptr,
         [](const Scene &, const VPObjectStruct *O) {
             // Profile x = 1, y = 0 swung along the unit circle: a flat ring of
             // radius 1 at height 0 (the profile's y).
             const CagdSrfStruct *s = Srf(O);
             ASSERT_NE(s, nullptr);
             double u0, u1, v0, v1;
             ASSERT_TRUE(CagdSrfDomain(s, &u0, &u1, &v0, &v1));
             for (int j = 0; j <= 8; j++) {
                 const auto p = At(s, (u0 + u1) / 2, v0 + (v1 - v0) * j / 8);
                 EXPECT_NEAR(std::hypot(p[0], p[1]), 1, 1e-12);
                 EXPECT_NEAR(p[2], 0, 1e-12);
             }
         }},
        {"algebraic surface with no box", "VRN_MDLR_SRF_ALG_CRVCRV",
         "G\"A\";O\"$L1\";O\"$Q\";B0;B0;B0;",
         "Incorrect input - no surface specification requested.", nullptr},
        {"two curves at order 3", "VRN_MDLR_SRF_FROM_CRVS",
         "G\"F\";B0;LO2,\"$R0\",\"$R1\";I3;E1;P1503;R0;",
         "Incorrect number of curves, at least order (3) curves expected.", nullptr},
        {"five curves interpolated pass through each curve", "VRN_MDLR_SRF_FROM_CRVS",
         "G\"F\";B1;LO5,\"$R0\",\"$R1\",\"$R2\",\"$R3\",\"$R4\";I3;E1;P1501;R0;", nullptr,
         [](const Scene &S, const VPObjectStruct *O) {
             const CagdSrfStruct *s = Srf(O);
             ASSERT_NE(s, nullptr);
             // Uniform parameters: curve j at v = j / 4.
             for (int j = 0; j < 5; j++)
                 for (double u : {0.0, 0.5, 1.0})
                     EXPECT_LT(Dist(At(s, u, j / 4.0), CrvAt(S.Crv("R" + std::to_string(j)), u)),
                               1e-9)
                         << j;
         }},
        {"sweep of a circle along a line", "VRN_MDLR_SRF_SWEEP",
         "G\"W\";O\"$CIRC\";O\"$X1\";O\"NONE\";R0.5;I1;V0 0 0;", nullptr,
         [](const Scene &, const VPObjectStruct *O) {
             // The axis runs along z through (1, 0, z): every point lies 0.5 from it.
             const CagdSrfStruct *s = Srf(O);
             ASSERT_NE(s, nullptr);
             OnDomainGrid(s, 8, 4, [](const std::array<double, 3> &p) {
                 EXPECT_NEAR(std::hypot(p[0] - 1, p[1]), 0.5, 1e-6);
             });
         }},
    };
    for (const ConstructorCase &c : cases) {
        SCOPED_TRACE(c.What);
        Scene scene;
        ASSERT_TRUE(scene.Loaded) << AllMessages(scene.Host);
        const size_t before = scene.Host.SceneNames().size();
        scene.Host.Run(c.StrId, scene.Coded(c.Coding));
        const std::string log = AllMessages(scene.Host);
        if (c.Message != nullptr) {
            EXPECT_NE(log.find(c.Message), std::string::npos) << log;
        }
        const std::vector<std::string> names = scene.Host.SceneNames();
        if (!c.Check) {
            EXPECT_EQ(names.size(), before) << log;
            continue;
        }
        ASSERT_EQ(names.size(), before + 1) << log;
        c.Check(scene, scene.Host.SceneObject(names.back()));
    }
}

struct ObjDeleter {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
};
using ObjPtr = std::unique_ptr<VPObjectStruct, ObjDeleter>;

// The extrusion of a scene's curve as a copy of its result (one host lives
// at a time), with the log.
ObjPtr Extruded(const std::string &Coding, std::string *Log = nullptr)
{
    Scene s;
    EXPECT_TRUE(s.Loaded);
    s.Host.Run("VRN_MDLR_SRF_EXTRUDE", s.Coded(Coding));
    if (Log != nullptr)
        *Log = AllMessages(s.Host);
    const VPObjectStruct *obj = Named(s.Host, "E");
    return ObjPtr(obj != nullptr ? VPCopyObject(nullptr, obj, TRUE) : nullptr);
}

TEST(SurfaceConstructorsTest, ExtrusionScaleTaperAndCaps)
{
    const ObjPtr up = Extruded("G\"E\";O\"$ARC\";V0 0 1;R2;R1;B0;I0;");
    const ObjPtr down = Extruded("G\"E\";O\"$ARC\";V0 0 1;R-2;R1;B0;I0;");
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    ASSERT_EQ(VPListObjectLength(up.get()), 1);
    const CagdSrfStruct *a = VPListObjectGet(up.get(), 0)->U.Srfs;
    const CagdSrfStruct *b = VPListObjectGet(down.get(), 0)->U.Srfs;
    double u0, u1, v0, v1;
    ASSERT_TRUE(CagdSrfDomain(a, &u0, &u1, &v0, &v1));
    // Both walls reach z = 2; the negated one faces the other way.
    EXPECT_NEAR(At(a, u0, v1)[2], 2, 1e-12);
    double b0, b1, c0, c1;
    ASSERT_TRUE(CagdSrfDomain(b, &b0, &b1, &c0, &c1));
    EXPECT_NEAR(std::max(At(b, b0, c0)[2], At(b, b0, c1)[2]), 2, 1e-12);
    const auto na = Normal(a, (u0 + u1) / 2, (v0 + v1) / 2);
    const auto pa = At(a, (u0 + u1) / 2, (v0 + v1) / 2);
    // The same point on the other wall, found by its position.
    double best = 1e30;
    std::array<double, 3> nb = {0, 0, 0};
    for (int i = 0; i <= 40; i++)
        for (int j = 0; j <= 40; j++) {
            const double u = b0 + (b1 - b0) * i / 40, v = c0 + (c1 - c0) * j / 40;
            const double d = Dist(At(b, u, v), pa);
            if (d < best) {
                best = d;
                nb = Normal(b, u, v);
            }
        }
    ASSERT_LT(best, 0.1);
    EXPECT_LT(na[0] * nb[0] + na[1] * nb[1] + na[2] * nb[2], -0.9);

    // Scale 0 extrudes by 1e-5 and the panel shows it; -2 shows 2.
    for (const auto &[given, shown] : {std::pair{"R0", 1e-5}, std::pair{"R-2", 2.0}}) {
        Scene s;
        ASSERT_TRUE(
            s.Host.Open("VRN_MDLR_SRF_EXTRUDE",
                        s.Coded(std::string("G\"E\";O\"$ARC\";V0 0 1;") + given + ";R1;B0;I0;")));
        ASSERT_TRUE(s.Host.Call(VRN_MDLR_EVENT_APPLY));
        EXPECT_EQ(*static_cast<double *>(s.Host.Record()->_LclData->ParamPtr[3]), shown) << given;
        s.Host.Close();
    }

    // Taper 0.5: walls ruled to the copy scaled by a half about the box centre.
    const ObjPtr t = Extruded("G\"E\";O\"$ARC\";V0 0 1;R1;R0.5;B0;I0;");
    ASSERT_NE(t, nullptr);
    const CagdSrfStruct *w = VPListObjectGet(t.get(), 0)->U.Srfs;
    ASSERT_TRUE(CagdSrfDomain(w, &u0, &u1, &v0, &v1));
    // The arc's box is [-1, 1] x [0, 1]: centre (0, 0.5, 0); its start (1, 0, 0)
    // goes to (0.5, 0.25, 1).
    EXPECT_LT(Dist(At(w, u0, v1), {0.5, 0.25, 1}), 1e-12);
    EXPECT_LT(Dist(At(w, u0, v0), {1, 0, 0}), 1e-12);

    // Solid: a closed circle gives [bottom cap, top cap, walls]; an open arc
    // the caps message and the walls alone.
    const ObjPtr closed = Extruded("G\"E\";O\"$CIRC\";V0 0 1;R1;R1;B1;I0;");
    ASSERT_NE(closed, nullptr);
    ASSERT_EQ(VPListObjectLength(closed.get()), 3);
    const CagdSrfStruct *bottom = VPListObjectGet(closed.get(), 0)->U.Srfs;
    const CagdSrfStruct *top = VPListObjectGet(closed.get(), 1)->U.Srfs;
    ASSERT_TRUE(CagdSrfDomain(bottom, &u0, &u1, &v0, &v1));
    EXPECT_NEAR(At(bottom, (u0 + u1) / 2, (v0 + v1) / 2)[2], 0, 1e-12);
    EXPECT_LT(Normal(bottom, (u0 + u1) / 2, (v0 + v1) / 2)[2], -0.99); // faces away, down
    ASSERT_TRUE(CagdSrfDomain(top, &u0, &u1, &v0, &v1));
    EXPECT_NEAR(At(top, (u0 + u1) / 2, (v0 + v1) / 2)[2], 1, 1e-12);
    EXPECT_GT(Normal(top, (u0 + u1) / 2, (v0 + v1) / 2)[2], 0.99);

    std::string log;
    const ObjPtr walls = Extruded("G\"E\";O\"$ARC\";V0 0 1;R1;R1;B1;I0;", &log);
    ASSERT_NE(walls, nullptr);
    EXPECT_EQ(VPListObjectLength(walls.get()), 1);
    EXPECT_NE(log.find("Can add caps only if extruded curve is closed.  Ignored."),
              std::string::npos);
}

// A drop event (kind 6) of Objects and a spatial event (kind 3) with the
// first hand's code, for the open call.
VrnMdlrGenericEventStruct *Drop(std::vector<VPObjectStruct *> &Objects)
{
    return KelmoHarnessDropEvent(Objects);
}

VrnMdlrGenericEventStruct *Hand(int Code, const uint8_t *UIState = nullptr)
{
    VrnMdlrSpatialMMouseEventStruct payload{};
    for (int32_t &code : payload.EventCode)
        code = VRN_MDLR_SPATIAL_EMPTY;
    payload.EventCode[0] = Code;
    payload.SourceData = reinterpret_cast<uintptr_t>(UIState);
    return new VrnMdlrGenericEventStruct(3, &payload, sizeof(payload));
}

TEST(SurfaceConstructorsTest, DroppedCurvesSetTheListOnTheNextHandEvent)
{
    Scene s;
    ASSERT_TRUE(s.Host.Open("VRN_MDLR_SRF_FROM_CRVS", ""));
    ASSERT_TRUE(s.Host.Call(VRN_MDLR_EVENT_INITIAL)); // pushes the callback
    std::vector<VPObjectStruct *> dropped;
    for (int i = 0; i < 5; i++)
        dropped.push_back(s.Host.SceneObject(s.Names.at("R" + std::to_string(i))));
    s.Host.SendGeneric(Drop(dropped));
    VrnMdlrLclDataClass *data = s.Host.Record()->_LclData;
    auto *list = static_cast<KelmoMdlrDllListValsClass *>(data->ParamPtr[2]);
    EXPECT_EQ(list->GetLength(), 0); // the drop alone only records
    const uint8_t axisOn[3] = {1, 0, 0};
    s.Host.SendGeneric(Hand(0, axisOn));
    EXPECT_EQ(*static_cast<int *>(data->ParamPtr[1]), 1); // interpolate
    EXPECT_EQ(*static_cast<int *>(data->ParamPtr[3]), 4); // order for five
    EXPECT_EQ(*static_cast<int *>(data->ParamPtr[4]), 3); // the axis toggle: periodic
    ASSERT_EQ(list->GetLength(), 5);
    for (int i = 0; i < 5; i++)
        EXPECT_STREQ(list->GetString(i), s.Names.at("R" + std::to_string(i)).c_str());

    // Without the spatial interface's state every toggle reads off: open ends.
    s.Host.SendGeneric(Drop(dropped));
    s.Host.SendGeneric(Hand(0));
    EXPECT_EQ(*static_cast<int *>(data->ParamPtr[4]), 1);
}

// Curves dropped on the extrusion, the revolution and the sweep fill their
// curve parameters on the next hand event; a drop a function cannot use
// empties them. The hands' gestures close the panel.
TEST(SurfaceConstructorsTest, DroppedCurvesFillTheCurveParametersAndGesturesCloseThePanel)
{
    const struct {
        const char *StrId;
        std::vector<const char *> Dropped;
        std::vector<std::pair<int, const char *>> Filled; // parameter, curve (null: empty)
    } cases[] = {
        {"VRN_MDLR_SRF_EXTRUDE", {"X1"}, {{1, "X1"}}},
        {"VRN_MDLR_SRF_SREV", {"Q"}, {{1, "Q"}}},
        // The last dropped is the section, the one before the trajectory, the
        // first of three the scale curve.
        {"VRN_MDLR_SRF_SWEEP", {"Q", "L1", "CIRC"}, {{1, "CIRC"}, {2, "L1"}, {3, "Q"}}},
        {"VRN_MDLR_SRF_SWEEP", {"L1", "CIRC"}, {{1, "CIRC"}, {2, "L1"}, {3, nullptr}}},
        {"VRN_MDLR_SRF_EXTRUDE", {"X1", "L1"}, {{1, nullptr}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.StrId) + " with " + std::to_string(c.Dropped.size()));
        Scene s;
        ASSERT_TRUE(s.Host.Open(c.StrId, ""));
        ASSERT_TRUE(s.Host.Call(VRN_MDLR_EVENT_INITIAL)); // pushes the callback
        std::vector<VPObjectStruct *> dropped;
        for (const char *name : c.Dropped)
            dropped.push_back(s.Host.SceneObject(s.Names.at(name)));
        s.Host.SendGeneric(Drop(dropped));
        VrnMdlrLclDataClass *data = s.Host.Record()->_LclData;
        const auto holder = [&](int Param) {
            return static_cast<VrnMdlrObjParamStruct *>(data->ParamPtr[Param]);
        };
        for (const auto &[param, curve] : c.Filled)
            EXPECT_EQ(holder(param)->Name, nullptr) << param; // the drop alone only records
        s.Host.SendGeneric(Hand(0));
        for (const auto &[param, curve] : c.Filled) {
            if (curve == nullptr) {
                EXPECT_EQ(holder(param)->Name, nullptr) << param;
                EXPECT_EQ(holder(param)->GetObj(), nullptr) << param;
                continue;
            }
            ASSERT_NE(holder(param)->Name, nullptr) << param;
            EXPECT_EQ(std::string(holder(param)->Name), s.Names.at(curve)) << param;
            EXPECT_EQ(holder(param)->GetObj(), s.Crv(curve)) << param;
        }
    }

    // The hands close the panel (Cancel, OK) but leave Apply to it.
    Scene s;
    ASSERT_TRUE(s.Host.Open("VRN_MDLR_SRF_EXTRUDE", ""));
    ASSERT_TRUE(s.Host.Call(VRN_MDLR_EVENT_INITIAL));
    VrnMdlrFuncInfoStruct *record = s.Host.Record();
    const struct {
        int Gesture, Event;
    } gestures[] = {{VRN_MDLR_HAND_APPLY, -1},
                    {VRN_MDLR_HAND_CANCEL, VRN_MDLR_EVENT_CANCEL},
                    {VRN_MDLR_HAND_OK, VRN_MDLR_EVENT_OK}};
    for (const auto &g : gestures) {
        record->PostAction = -1;
        s.Host.SendGeneric(Hand(g.Gesture));
        EXPECT_EQ(record->PostAction, g.Event) << g.Gesture;
    }
}

TEST(SurfaceConstructorsTest, RefineAtSelectionAddsACurveInParameterOrder)
{
    Scene s;
    ASSERT_TRUE(s.Host.Open("VRN_MDLR_SRF_FROM_CRVS",
                            s.Coded("G\"F\";B1;LO3,\"$R0\",\"$R1\",\"$R2\";I2;E1;P1501;R0.75;")));
    VrnMdlrFuncInfoStruct *record = s.Host.Record();
    record->IntermediateWidgetMajor = 7; // the "Refine at Selection" button
    ASSERT_TRUE(s.Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    auto *list = static_cast<KelmoMdlrDllListValsClass *>(record->_LclData->ParamPtr[2]);
    ASSERT_EQ(list->GetLength(), 4) << AllMessages(s.Host);
    // Uniform values 0, 0.5, 1: the new curve goes between the second and third.
    const std::string added = list->GetString(2);
    EXPECT_EQ(added.rfind("SFCSlct", 0), 0u) << added;
    EXPECT_STREQ(list->GetString(3), s.Names.at("R2").c_str());
    const VPObjectStruct *obj = s.Host.SceneObject(added);
    ASSERT_NE(obj, nullptr);
    // It is the surface's iso-curve at 0.75: halfway between curves R1 and R2.
    const auto p = CrvAt(obj->U.Crvs, 0.5);
    EXPECT_NEAR(p[1], 1.5, 1e-9);

    // Pressed again: a second, differently named curve.
    record->IntermediateWidgetMajor = 7;
    ASSERT_TRUE(s.Host.Call(VRN_MDLR_EVENT_INTERMEDIATE));
    ASSERT_EQ(list->GetLength(), 5);
    EXPECT_NE(std::string(list->GetString(3)), added);
}

TEST(SurfaceConstructorsTest, TrimmingAPlaneByACircleGivesTwoPieces)
{
    Scene s;
    const double centre[3] = {0.5, 0.5, 0};
    s.Add("HOLE", BspCrvCreateCircle(centre, 0.25));
    VPObjectStruct *plane = VPGenSRFObject(CagdPrimPlaneSrf(0, 0, 1, 1, 0));
    const std::string planeName = s.Host.AddObject(WithName(plane, "PL"));
    s.Host.Run("VRN_MDLR_SRF_TRIM", s.Coded("G\"T\";O\"" + planeName + "\";O\"$HOLE\";R0.001;"));
    const VPObjectStruct *obj = Named(s.Host, "T");
    ASSERT_NE(obj, nullptr) << AllMessages(s.Host);
    ASSERT_EQ(VPListObjectLength(obj), 2);
    for (int i = 0; i < 2; i++)
        EXPECT_TRUE(VP_IS_TRIMSRF_OBJ(VPListObjectGet(obj, i)));
}

} // namespace

namespace
{

// A circle sketched on the plane z = 0 (its uv twin and the plane's name
// attached): a solid extrusion gives trimmed caps, the first on the plane
// with a hole, the second the disc moved to the far end, and hides the plane.
TEST(SurfaceConstructorsTest, ASketchedCircleGetsTrimmedCapsFromItsSurface)
{
    Scene s;
    VPObjectStruct *plane = VPGenSRFObject(CagdPrimPlaneSrf(0, 0, 1, 1, 0));
    const std::string planeName = s.Host.AddObject(WithName(plane, "PL"));
    const double centre[3] = {0.5, 0.5, 0};
    CagdCrvStruct *circle = BspCrvCreateCircle(centre, 0.25);
    VPObjectStruct *curve = VPGenCRVObject(CagdCrvCopy(circle));
    CagdCrvStruct *uv = CagdCoerceCrvTo(circle, CAGD_PT_P2_TYPE, FALSE);
    CagdCrvFree(circle);
    AttrIDSetObjectObjAttrib(curve, 656, VPGenCRVObject(uv), FALSE);
    VrnDspSetObjParamString(curve, planeName.c_str(), false);
    s.Names["SKETCH"] = s.Host.AddObject(WithName(curve, "SKETCH"));
    s.Host.Run("VRN_MDLR_SRF_EXTRUDE", s.Coded("G\"Solid\";O\"$SKETCH\";V0 0 1;R2;R1;B1;I0;"));
    const VPObjectStruct *result = Named(s.Host, "Solid");
    ASSERT_NE(result, nullptr) << AllMessages(s.Host);
    ASSERT_EQ(VPListObjectLength(result), 3);
    const VPObjectStruct *bottom = VPListObjectGet(result, 0), *top = VPListObjectGet(result, 1);
    ASSERT_TRUE(VP_IS_TRIMSRF_OBJ(bottom));
    ASSERT_TRUE(VP_IS_TRIMSRF_OBJ(top));
    EXPECT_TRUE(VP_IS_SRF_OBJ(VPListObjectGet(result, 2)));
    // The bottom keeps the plane's domain with the circle as a hole; the top
    // is bounded by the circle alone, two units up.
    int bottomLoops = 0;
    for (const TrimCrvStruct *l = bottom->U.TrimSrfs->TrimCrvList; l != nullptr; l = l->Pnext)
        bottomLoops++;
    EXPECT_EQ(bottomLoops, 2);
    EXPECT_EQ(top->U.TrimSrfs->TrimCrvList->Pnext, nullptr);
    EXPECT_NEAR(At(bottom->U.TrimSrfs->Srf, 0.5, 0.5)[2], 0, 1e-12);
    EXPECT_NEAR(At(top->U.TrimSrfs->Srf, 0.5, 0.5)[2], 2, 1e-12);
    EXPECT_FALSE(s.Host.IsVisible(planeName));
}

} // namespace

namespace
{

// A linear uv arc of the circle about (Cu, Cv) from angle A to B, moved by ShiftU.
CagdCrvStruct *UVArc(double Cu, double Cv, double R, double A, double B, double ShiftU = 0)
{
    constexpr int kN = 64;
    CagdCrvStruct *c = BspCrvNew(kN + 1, 2, CAGD_PT_E2_TYPE);
    BspKnotUniformOpen(kN + 1, 2, c->KnotVector);
    for (int i = 0; i <= kN; ++i) {
        const double t = A + (B - A) * i / kN;
        c->Points[1][i] = Cu + R * std::cos(t) + ShiftU;
        c->Points[2][i] = Cv + R * std::sin(t);
    }
    return c;
}

// The uv area a trimming loop encloses (its segments sampled in order).
double LoopArea(const TrimCrvStruct *Loop)
{
    std::vector<std::array<double, 3>> ring;
    for (const TrimCrvSegStruct *seg = Loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext) {
        double t0, t1;
        CagdCrvDomain(seg->UVCrv, &t0, &t1);
        for (int i = 0; i < 2000; ++i)
            ring.push_back(CrvAt(seg->UVCrv, t0 + (t1 - t0) * i / 2000));
    }
    double a = 0;
    for (size_t i = 0; i < ring.size(); i++) {
        const auto &p = ring[i], &q = ring[(i + 1) % ring.size()];
        a += p[0] * q[1] - q[0] * p[1];
    }
    return std::fabs(a) / 2;
}

// A closed stroke sketched on a surface arrives in pieces (here cut where it
// crosses the cylinder's seam, or in thirds on a plane). A solid extrusion
// joins them into the loops they bound: the caps moved to the far end cover
// exactly the disc the stroke encloses, each bounded by one loop, and the
// surface left behind gets one hole per loop. Closing each piece on its own
// gave slivers, and a trimmed surface got no caps at all.
TEST(SurfaceConstructorsTest, AStrokeSketchedInPiecesGetsCapsOfTheRegionItEncloses)
{
    const double pi = M_PI, origin[3] = {0, 0, 0};
    struct Case {
        const char *What;
        CagdSrfStruct *Srf;
        bool Trimmed;
        size_t Caps; // far-end caps
    };
    const Case cases[] = {
        {"plane, three arcs", CagdPrimPlaneSrf(0, 0, 1, 1, 0), false, 1},
        {"trimmed plane, three arcs", CagdPrimPlaneSrf(0, 0, 1, 1, 0), true, 1},
        {"cylinder, across its seam", CagdPrimCylinderSrf(origin, 1, 1, TRUE, 0), false, 2},
        {"trimmed cylinder, across its seam", CagdPrimCylinderSrf(origin, 1, 1, TRUE, 0), true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        Scene s;
        double u0, u1, v0, v1;
        CagdSrfDomain(c.Srf, &u0, &u1, &v0, &v1);
        const double r = 0.1 * std::min(u1 - u0, v1 - v0), cv = (v0 + v1) / 2;
        CagdCrvStruct *pieces[3];
        if (c.Caps == 1) {
            const double cu = (u0 + u1) / 2;
            for (int k = 0; k < 3; k++)
                pieces[k] = UVArc(cu, cv, r, 2 * pi * k / 3, 2 * pi * (k + 1) / 3);
        } else {
            // About a point of the seam u = u1, started on the u1 side.
            pieces[0] = UVArc(u1, cv, r, pi, 1.5 * pi);
            pieces[1] = UVArc(u1, cv, r, -0.5 * pi, 0.5 * pi, u0 - u1);
            pieces[2] = UVArc(u1, cv, r, 0.5 * pi, pi);
        }
        pieces[0]->Pnext = pieces[1];
        pieces[1]->Pnext = pieces[2];
        VPObjectStruct *srfObj = c.Trimmed ? VPGenTRIMSRFObject(TrimSrfNew(c.Srf, nullptr, TRUE))
                                           : VPGenSRFObject(c.Srf);
        const std::string srfName = s.Host.AddObject(WithName(srfObj, "ON"));
        // The Euclidean curve is only extruded: the first piece's image will do.
        CagdCrvStruct *image = CagdCrvCopy(pieces[0]);
        VPObjectStruct *curve = VPGenCRVObject(CagdCoerceCrvTo(image, CAGD_PT_E3_TYPE, FALSE));
        CagdCrvFree(image);
        AttrIDSetObjectObjAttrib(curve, 656, VPGenCRVObject(pieces[0]), FALSE);
        VrnDspSetObjParamString(curve, srfName.c_str(), false);
        s.Names["SKETCH"] = s.Host.AddObject(WithName(curve, "SKETCH"));
        s.Host.Run("VRN_MDLR_SRF_EXTRUDE", s.Coded("G\"Solid\";O\"$SKETCH\";V0 0 1;R2;R1;B1;I0;"));
        const VPObjectStruct *result = Named(s.Host, "Solid");
        ASSERT_NE(result, nullptr) << AllMessages(s.Host);
        ASSERT_EQ(static_cast<size_t>(VPListObjectLength(result)), c.Caps + 2)
            << AllMessages(s.Host);
        const VPObjectStruct *bottom = VPListObjectGet(result, 0);
        ASSERT_TRUE(VP_IS_TRIMSRF_OBJ(bottom));
        size_t loops = 0;
        for (const TrimCrvStruct *l = bottom->U.TrimSrfs->TrimCrvList; l != nullptr; l = l->Pnext)
            loops++;
        EXPECT_EQ(loops, 1 + c.Caps); // the domain and one hole per loop
        double capsArea = 0;
        for (size_t k = 1; k <= c.Caps; k++) {
            const VPObjectStruct *cap = VPListObjectGet(result, static_cast<int>(k));
            ASSERT_TRUE(VP_IS_TRIMSRF_OBJ(cap));
            ASSERT_EQ(cap->U.TrimSrfs->TrimCrvList->Pnext, nullptr);
            capsArea += LoopArea(cap->U.TrimSrfs->TrimCrvList);
        }
        EXPECT_NEAR(capsArea, pi * r * r, 2e-3 * r * r);
        EXPECT_TRUE(VP_IS_SRF_OBJ(VPListObjectGet(result, static_cast<int>(c.Caps) + 1)));
    }
}

} // namespace
