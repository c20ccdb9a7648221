// The surface-sketching plug-in on the headless harness: projection,
// trimming and the uv transformation, run as the program runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "KelmoHarnessCodes.h"
#include "KelmoHarnessCurves.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "VrnDspBasicDefs.h"
#include "VrnDspSettingsProps.h"
#include "cagd.h"
#include "mdl_cnvrt.h"
#include "mdl_test_support.h"
#include "symb.h"
#include "trim.h"
#include "vp.h"

namespace
{

using Pt = std::array<double, 3>;

Pt Eval(const CagdCrvStruct *Crv, double t)
{
    double buf[CAGD_MAX_PT_SIZE] = {};
    CagdCrvEvalToData(Crv, t, buf);
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int n = CAGD_NUM_OF_PT_COORD(Crv->PType);
    Pt p = {0, 0, 0};
    for (int c = 0; c < n && c < 3; c++)
        p[static_cast<size_t>(c)] = buf[c + (rational ? 1 : 0)] / (rational ? buf[0] : 1.0);
    return p;
}

Pt EvalSrf(const CagdSrfStruct *Srf, double u, double v)
{
    double buf[CAGD_MAX_PT_SIZE] = {};
    CagdSrfEvalToData(Srf, u, v, buf);
    const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    Pt p = {0, 0, 0};
    for (int c = 0; c < 3; c++)
        p[static_cast<size_t>(c)] = buf[c + (rational ? 1 : 0)] / (rational ? buf[0] : 1.0);
    return p;
}

double Dist(const Pt &A, const Pt &B)
{
    return std::hypot(A[0] - B[0], A[1] - B[1], A[2] - B[2]);
}

// Samples of the curve's domain, ends included.
std::vector<double> Params(const CagdCrvStruct *Crv, int N = 50)
{
    return KelmoHarnessEvenParams(Crv, N);
}

CagdCrvStruct *Line(const Pt &A, const Pt &B)
{
    CagdCrvStruct *crv = BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(2, 2, crv->KnotVector);
    for (int c = 0; c < 3; c++) {
        crv->Points[c + 1][0] = A[static_cast<size_t>(c)];
        crv->Points[c + 1][1] = B[static_cast<size_t>(c)];
    }
    return crv;
}

std::string AllMessages(const KelmoPluginHarness &Host)
{
    return KelmoHarnessJoinedTexts(Host);
}

class Sketch
{
  public:
    Sketch() { Loaded = Host.Load(KELMO_PLUGIN_FILE); }
    // Obj (taken over) added under Base; its scene name is remembered.
    std::string Add(const std::string &Base, VPObjectStruct *Obj)
    {
        VornFree(Obj->ObjName);
        Obj->ObjName = VornStrdup(Base.c_str());
        return Names[Base] = Host.AddObject(Obj);
    }
    std::string Add(const std::string &Base, CagdCrvStruct *Crv)
    {
        return Add(Base, VPGenCRVObject(Crv));
    }
    std::string Add(const std::string &Base, CagdSrfStruct *Srf)
    {
        return Add(Base, VPGenSRFObject(Srf));
    }
    // "$NAME" in the coding replaced by the scene name of NAME.
    std::string Coded(std::string Coding) const
    {
        return KelmoHarnessCodeNames(std::move(Coding), Names);
    }
    bool Project(const std::string &Name, const std::string &Srf, const std::string &Crv,
                 bool Ortho, const Pt &Dir, int Reduce = 20, double Tol = 0.05)
    {
        char tail[200];
        std::snprintf(tail, sizeof(tail), "B%d;V%.17g %.17g %.17g;I%d;R%.17g;", Ortho ? 1 : 0,
                      Dir[0], Dir[1], Dir[2], Reduce, Tol);
        return Host.Run("VRN_MDLR_SRF_SKTCH_PROJ",
                        Coded("G\"" + Name + "\";O\"$" + Srf + "\";O\"$" + Crv + "\";" + tail));
    }
    KelmoPluginHarness Host;
    bool Loaded = false;
    std::map<std::string, std::string> Names;
};

// The members of a result list that are curves on a surface.
std::vector<const VPObjectStruct *> Members(const VPObjectStruct *List)
{
    std::vector<const VPObjectStruct *> out;
    for (int i = 0; List != nullptr && VPListObjectGet(List, i) != nullptr; i++)
        out.push_back(VPListObjectGet(List, i));
    return out;
}

// A curve on a surface is its uv twin composed with the surface.
void ExpectOnSurface(const VPObjectStruct *Obj, const CagdSrfStruct *Srf,
                     const std::string &SrfName, bool Labelled = true)
{
    ASSERT_TRUE(VP_IS_CRV_OBJ(Obj));
    const VPObjectStruct *uv = AttrIDGetObjectObjAttrib(Obj, 656);
    ASSERT_NE(uv, nullptr);
    ASSERT_TRUE(VP_IS_CRV_OBJ(uv));
    if (Labelled) {
        ASSERT_NE(AttrIDGetObjectStrAttrib(uv, 565), nullptr);
        EXPECT_STREQ(AttrIDGetObjectStrAttrib(uv, 565), "uv");
    }
    EXPECT_TRUE(uv->U.Crvs->PType == CAGD_PT_E2_TYPE || uv->U.Crvs->PType == CAGD_PT_P2_TYPE);
    ASSERT_NE(AttrIDGetObjectStrAttrib(Obj, 380), nullptr);
    EXPECT_EQ(std::string(AttrIDGetObjectStrAttrib(Obj, 380)), "\"" + SrfName + "\"");
    double t0, t1, s0, s1;
    CagdCrvDomain(Obj->U.Crvs, &t0, &t1);
    CagdCrvDomain(uv->U.Crvs, &s0, &s1);
    for (double t : Params(uv->U.Crvs)) {
        const Pt q = Eval(uv->U.Crvs, t);
        const double te = t0 + (t - s0) * (t1 - t0) / (s1 - s0);
        EXPECT_LT(Dist(Eval(Obj->U.Crvs, te), EvalSrf(Srf, q[0], q[1])), 1e-9);
    }
}

TEST(SrfSketchTest, RegistersThreeGroupsOfOneRow)
{
    Sketch s;
    ASSERT_TRUE(s.Loaded) << AllMessages(s.Host);
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"VRN_MDLR_SRF_SKTCH_PROJ", "Crv Project"},
        {"VRN_MDLR_SRF_SKTCH_CRV_TRANS", "Crv Trans On Srf"},
        {"VRN_MDLR_SRF_SKTCH_TRIM", "Srf Trimming"}};
    for (const auto &[id, label] : rows) {
        const VrnMdlrFuncTableStruct *row = s.Host.Row(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_STREQ(row->MenuLabel, label.c_str());
        EXPECT_NE(row->Icon, nullptr);
    }
}

TEST(SrfSketchTest, ASegmentProjectedDownOntoAPlaneIsItsShadow)
{
    Sketch s;
    const std::string plane = s.Add("PL", CagdPrimPlaneSrf(-1, -1, 1, 1, 0));
    s.Add("SEG", Line({-0.5, -0.25, 2}, {0.5, 0.5, 3}));
    ASSERT_TRUE(s.Project("Shadow", "PL", "SEG", false, {0, 0, -1}, 0));
    const VPObjectStruct *result = s.Host.Result("Shadow");
    ASSERT_NE(result, nullptr) << AllMessages(s.Host);
    const auto pieces = Members(result);
    ASSERT_EQ(pieces.size(), 1u);
    const CagdSrfStruct *srf = s.Host.SceneObject(plane)->U.Srfs;
    ExpectOnSurface(pieces[0], srf, plane);
    // Every point of the shadow lies on the segment's footprint z = 0.
    const Pt a = {-0.5, -0.25, 0}, b = {0.5, 0.5, 0};
    for (double t : Params(pieces[0]->U.Crvs)) {
        const Pt p = Eval(pieces[0]->U.Crvs, t);
        const double along = ((p[0] - a[0]) * (b[0] - a[0]) + (p[1] - a[1]) * (b[1] - a[1])) /
                             ((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]));
        const Pt foot = {a[0] + along * (b[0] - a[0]), a[1] + along * (b[1] - a[1]), 0};
        EXPECT_LT(Dist(p, foot), 1e-6);
        EXPECT_GT(along, -1e-6);
        EXPECT_LT(along, 1 + 1e-6);
    }
    const Pt ends[2] = {Eval(pieces[0]->U.Crvs, Params(pieces[0]->U.Crvs).front()),
                        Eval(pieces[0]->U.Crvs, Params(pieces[0]->U.Crvs).back())};
    EXPECT_LT(std::min(Dist(ends[0], a) + Dist(ends[1], b), Dist(ends[0], b) + Dist(ends[1], a)),
              2e-6);
}

TEST(SrfSketchTest, ACircleProjectedOrthogonallyLiesOnTheSphere)
{
    Sketch s;
    const double centre[3] = {0, 0, 0};
    const std::string ball = s.Add("BALL", CagdPrimSphereSrf(centre, 1.0, TRUE));
    const double above[3] = {0.2, 0.1, 1.5};
    s.Add("RING", BspCrvCreateCircle(above, 0.4));
    ASSERT_TRUE(s.Project("OnBall", "BALL", "RING", true, {0, 0, 1}));
    const VPObjectStruct *result = s.Host.Result("OnBall");
    ASSERT_NE(result, nullptr) << AllMessages(s.Host);
    const auto pieces = Members(result);
    ASSERT_FALSE(pieces.empty());
    for (const VPObjectStruct *piece : pieces) {
        ExpectOnSurface(piece, s.Host.SceneObject(ball)->U.Srfs, ball);
        for (double t : Params(piece->U.Crvs)) {
            const Pt p = Eval(piece->U.Crvs, t);
            EXPECT_NEAR(std::hypot(p[0], p[1], p[2]), 1.0, 1e-4);
            // The closest point of a ring above the north pole is above the equator.
            EXPECT_GT(p[2], 0.5);
        }
    }
}

TEST(SrfSketchTest, APeriodicCurveIsProjectedAsItsOpenForm)
{
    Sketch s;
    const std::string plane = s.Add("PL", CagdPrimPlaneSrf(-1, -1, 1, 1, 0));
    CagdCrvStruct *periodic = BspPeriodicCrvNew(4, 3, TRUE, CAGD_PT_E3_TYPE);
    const double pts[4][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
    for (int i = 0; i < 4; i++) {
        periodic->Points[1][i] = pts[i][0];
        periodic->Points[2][i] = pts[i][1];
        periodic->Points[3][i] = 1.0;
    }
    BspKnotUniformPeriodic(4 + 3 - 1, 3, periodic->KnotVector);
    s.Add("LOOP", periodic);
    ASSERT_TRUE(s.Project("Flat", "PL", "LOOP", true, {0, 0, 1}));
    const VPObjectStruct *result = s.Host.Result("Flat");
    ASSERT_NE(result, nullptr) << AllMessages(s.Host);
    const auto pieces = Members(result);
    ASSERT_EQ(pieces.size(), 1u);
    const CagdCrvStruct *uv = AttrIDGetObjectObjAttrib(pieces[0], 656)->U.Crvs;
    EXPECT_FALSE(uv->Periodic);
    // The loop's image closes: its ends meet in uv.
    const auto ts = Params(uv);
    EXPECT_LT(Dist(Eval(uv, ts.front()), Eval(uv, ts.back())), 1e-5);
}

TEST(SrfSketchTest, RefusalsAndMisses)
{
    struct Case {
        const char *What;
        bool Ortho;
        Pt Dir;
        Pt A, B;
        const char *Status; // expected in the status texts, or null
    };
    const Case cases[] = {
        {"zero direction, along",
         false,
         {0, 0, 0},
         {0, 0, 1},
         {0.5, 0, 1},
         "Projection direction undefined."},
        {"zero direction, orthogonal",
         true,
         {0, 0, 1e-6},
         {0, 0, 1},
         {0.5, 0, 1},
         "Projection direction undefined."},
        // A sheet swept along x beside the plane never meets it.
        {"sheet misses", false, {1, 0, 0}, {0, 0, 1}, {0, 0.5, 1}, nullptr},
    };
    for (const Case &c : cases) {
        Sketch s;
        s.Add("PL", CagdPrimPlaneSrf(-1, -1, 1, 1, 0));
        s.Add("SEG", Line(c.A, c.B));
        s.Project("Nothing", "PL", "SEG", c.Ortho, c.Dir);
        EXPECT_EQ(s.Host.Result("Nothing"), nullptr) << c.What;
        if (c.Status != nullptr) {
            EXPECT_NE(AllMessages(s.Host).find(c.Status), std::string::npos) << c.What;
        }
    }
}

TEST(SrfSketchTest, AnObjectOfTwoSurfacesUsesTheFirst)
{
    Sketch s;
    CagdSrfStruct *low = CagdPrimPlaneSrf(-1, -1, 1, 1, 0);
    low->Pnext = CagdPrimPlaneSrf(-1, -1, 1, 1, -1);
    const std::string two = s.Add("TWO", low);
    s.Add("SEG", Line({-0.5, 0, 2}, {0.5, 0, 2}));
    ASSERT_TRUE(s.Project("First", "TWO", "SEG", false, {0, 0, -1}, 0));
    EXPECT_NE(
        AllMessages(s.Host).find("More than one surface in object - split to individual objects."),
        std::string::npos);
    const VPObjectStruct *result = s.Host.Result("First");
    ASSERT_NE(result, nullptr);
    for (const VPObjectStruct *piece : Members(result))
        for (double t : Params(piece->U.Crvs))
            EXPECT_NEAR(Eval(piece->U.Crvs, t)[2], 0.0, 1e-9);
}

TEST(SrfSketchTest, PercentReductionFitsAtLeastThreePoints)
{
    // 50 uv vertices at 1 percent: 0 points asked, 3 fitted.
    Sketch s;
    s.Add("PL", CagdPrimPlaneSrf(-1, -1, 1, 1, 0));
    CagdCrvStruct *wave = BspCrvNew(50, 2, CAGD_PT_E3_TYPE);
    BspKnotUniformOpen(50, 2, wave->KnotVector);
    for (int i = 0; i < 50; i++) {
        wave->Points[1][i] = -0.9 + 1.8 * i / 49.0;
        wave->Points[2][i] = 0.1 * std::sin(i * 0.3);
        wave->Points[3][i] = 1.0;
    }
    s.Add("WAVE", wave);
    ASSERT_TRUE(s.Project("Fit", "PL", "WAVE", false, {0, 0, -1}, 1, 0.05));
    const VPObjectStruct *result = s.Host.Result("Fit");
    ASSERT_NE(result, nullptr) << AllMessages(s.Host);
    const auto pieces = Members(result);
    ASSERT_EQ(pieces.size(), 1u);
    const CagdCrvStruct *uv = AttrIDGetObjectObjAttrib(pieces[0], 656)->U.Crvs;
    EXPECT_EQ(uv->Order, 3);
    EXPECT_EQ(uv->Length, 3);
}

// A curve on the surface of scene object SrfName (a fixture as projection
// makes them): Uv (taken over) composed with Srf, its twin and the name kept.
VPObjectStruct *CurveOnSrf(CagdCrvStruct *Uv, const CagdSrfStruct *Srf, const std::string &SrfName)
{
    CagdCrvStruct *euclid = SymbComposeSrfCrv(Srf, Uv, 0, 0.0);
    VPObjectStruct *obj = VPGenCRVObject(euclid);
    VPObjectStruct *uvObj = VPGenCRVObject(Uv);
    AttrIDSetObjectStrAttrib(uvObj, 565, "uv");
    AttrIDSetObjectObjAttrib(obj, 656, uvObj, FALSE);
    VrnDspSetObjParamString(obj, SrfName.c_str(), false);
    return obj;
}

// A uv circle (E2, rational) about (Cu, Cv).
CagdCrvStruct *UVCircle(double Cu, double Cv, double R)
{
    const double centre[3] = {Cu, Cv, 0};
    CagdCrvStruct *circle = BspCrvCreateCircle(centre, R);
    CagdCrvStruct *uv = CagdCoerceCrvTo(circle, CAGD_PT_P2_TYPE, FALSE);
    CagdCrvFree(circle);
    return uv;
}

// The same circle as a chain of three arcs, the pieces a sketched stroke
// can arrive in.
CagdCrvStruct *UVCircleInThirds(double Cu, double Cv, double R)
{
    CagdCrvStruct *circle = UVCircle(Cu, Cv, R);
    double t0, t1;
    CagdCrvDomain(circle, &t0, &t1);
    CagdCrvStruct *first = CagdCrvSubdivAtParam(circle, t0 + (t1 - t0) / 3);
    CagdCrvStruct *rest = first->Pnext;
    first->Pnext = CagdCrvSubdivAtParam(rest, t0 + 2 * (t1 - t0) / 3);
    CagdCrvFree(rest);
    CagdCrvFree(circle);
    return first;
}

// The uv area of a trimmed surface: its outer loop's area less its holes'.
double TrimmedArea(const TrimSrfStruct *TrimSrf)
{
    std::vector<double> areas;
    for (const TrimCrvStruct *loop = TrimSrf->TrimCrvList; loop != nullptr; loop = loop->Pnext) {
        // The shoelace area of the loop's segments sampled finely, in order.
        std::vector<Pt> ring;
        for (const TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext)
            for (double t : Params(seg->UVCrv, 2000))
                ring.push_back(Eval(seg->UVCrv, t));
        double a = 0;
        for (size_t i = 0; i < ring.size(); i++) {
            const Pt &p = ring[i], &q = ring[(i + 1) % ring.size()];
            a += p[0] * q[1] - q[0] * p[1];
        }
        areas.push_back(std::fabs(a) / 2);
    }
    double outer = 0, rest = 0;
    for (double a : areas) {
        rest += std::min(a, outer);
        outer = std::max(a, outer);
    }
    return outer - rest;
}

std::vector<const TrimSrfStruct *> TrimPieces(const VPObjectStruct *List)
{
    std::vector<const TrimSrfStruct *> out;
    for (const VPObjectStruct *m : Members(List))
        if (VP_IS_TRIMSRF_OBJ(m))
            out.push_back(m->U.TrimSrfs);
    return out;
}

TEST(SrfSketchTest, ProjectionOntoATrimmedSurfaceLeavesOutItsHole)
{
    // The plane [0, 1]^2 with a hole of radius 0.2 at its centre; a segment
    // across it projected down, both ways, comes out as two pieces off the hole.
    for (bool ortho : {false, true}) {
        Sketch s;
        TrimSrfStruct *holed = TrimSrfNew(CagdPrimPlaneSrf(0, 0, 1, 1, 0), nullptr, TRUE);
        TrimCrvStruct *hole = TrimCrvNew(TrimCrvSegNew(UVCircle(0.5, 0.5, 0.2), nullptr));
        holed->TrimCrvList->Pnext = hole;
        const std::string name = s.Add("HOLED", VPGenTRIMSRFObject(holed));
        s.Add("SEG", Line({0.1, 0.5, 1}, {0.9, 0.5, 1}));
        ASSERT_TRUE(s.Project("Across", "HOLED", "SEG", ortho, {0, 0, -1}, 0));
        const VPObjectStruct *result = s.Host.Result("Across");
        ASSERT_NE(result, nullptr) << AllMessages(s.Host);
        const auto pieces = Members(result);
        ASSERT_EQ(pieces.size(), 2u) << ortho;
        for (const VPObjectStruct *piece : pieces) {
            ExpectOnSurface(piece, s.Host.SceneObject(name)->U.TrimSrfs->Srf, name);
            for (double t : Params(piece->U.Crvs)) {
                const Pt p = Eval(piece->U.Crvs, t);
                EXPECT_GT(std::fabs(p[0] - 0.5), 0.2 - 0.02) << ortho;
            }
        }
    }
}

// A curve over a model of two faces side by side, projected either way,
// gives pieces on each face, each naming its face (attribute 623) and lying
// on that face's surface over its own half.
TEST(SrfSketchTest, ProjectionOntoAModelGivesPiecesOnEachFace)
{
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho);
        Sketch s;
        // The conversion copies the surface it is given.
        CagdSrfStruct *leftPlane = CagdPrimPlaneSrf(0, 0, 1, 1, 0);
        CagdSrfStruct *rightPlane = CagdPrimPlaneSrf(1, 0, 2, 1, 0);
        MdlModelStruct *model = MdlCnvrtSrf2Mdl(leftPlane, FALSE);
        MdlModelStruct *right = MdlCnvrtSrf2Mdl(rightPlane, FALSE);
        CagdSrfFree(leftPlane);
        CagdSrfFree(rightPlane);
        ASSERT_NE(model, nullptr);
        ASSERT_NE(right, nullptr);
        // The right face joins the left one's model with its segments.
        model->TrimSrfList->Pnext = right->TrimSrfList;
        MdlTrimSegStruct **tail = &model->TrimSegList;
        while (*tail != nullptr)
            tail = &(*tail)->Pnext;
        *tail = right->TrimSegList;
        right->TrimSrfList = nullptr;
        right->TrimSegList = nullptr;
        MdlModelFree(right);
        s.Add("TWO", VPGenMODELObject(model));
        s.Add("SEG", Line({0.2, 0.5, 1}, {1.8, 0.5, 1}));
        ASSERT_TRUE(s.Project("OnModel", "TWO", "SEG", ortho, {0, 0, -1}, 0));
        const VPObjectStruct *result = s.Host.Result("OnModel");
        ASSERT_NE(result, nullptr) << AllMessages(s.Host);
        std::map<int, int> perFace;
        for (const VPObjectStruct *piece : Members(result)) {
            const int face = AttrIDGetObjectIntAttrib(piece, 623);
            ASSERT_TRUE(face == 0 || face == 1) << face;
            perFace[face]++;
            for (double t : Params(piece->U.Crvs)) {
                const Pt p = Eval(piece->U.Crvs, t);
                EXPECT_NEAR(p[1], 0.5, 1e-6);
                EXPECT_NEAR(p[2], 0, 1e-6);
                EXPECT_GE(p[0], face == 0 ? 0.2 - 1e-6 : 1 - 1e-6);
                EXPECT_LE(p[0], face == 0 ? 1 + 1e-6 : 1.8 + 1e-6);
            }
        }
        EXPECT_EQ(perFace.size(), 2u);
    }
}

using vorn_test::JoinModels;

// The flat quadrilateral through four corners (u from P00 to P10, v from P00
// to P01), as a one-face model.
MdlModelStruct *QuadModel(const Pt &P00, const Pt &P10, const Pt &P01, const Pt &P11)
{
    CagdSrfStruct *s = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    const Pt *corners[4] = {&P00, &P10, &P01, &P11};
    for (int k = 0; k < 4; k++)
        for (int c = 0; c < 3; c++)
            s->Points[c + 1][k] = (*corners[k])[static_cast<size_t>(c)];
    MdlModelStruct *model = MdlCnvrtSrf2Mdl(s, FALSE);
    CagdSrfFree(s);
    return model;
}

const CagdSrfStruct *FaceSurface(const VPObjectStruct *MdlObj, int Index)
{
    const MdlTrimSrfStruct *face = MdlObj->U.Mdls->TrimSrfList;
    for (int i = 0; face != nullptr && i < Index; i++)
        face = face->Pnext;
    return face != nullptr ? face->Srf : nullptr;
}

// The unit cube as a closed model of six faces, the top (z = 1) fifth and the
// bottom (z = 0) first. A segment above it: projected orthogonally only the
// top face is nearest, so only the top gets a piece (projecting face by face
// also put the segment on the bottom, a unit farther); along -Z the swept
// sheet meets the top and the bottom, each over the segment's whole shadow.
TEST(SrfSketchTest, AModelIsProjectedOntoOrthogonallyOnlyWhereItIsNearest)
{
    const Pt o = {0, 0, 0}, x = {1, 0, 0}, y = {0, 1, 0}, xy = {1, 1, 0};
    const Pt z = {0, 0, 1}, xz = {1, 0, 1}, yz = {0, 1, 1}, xyz = {1, 1, 1};
    for (bool ortho : {true, false}) {
        SCOPED_TRACE(ortho);
        Sketch s;
        MdlModelStruct *box = QuadModel(o, x, y, xy);
        box = JoinModels(box, QuadModel(o, x, z, xz));
        box = JoinModels(box, QuadModel(y, xy, yz, xyz));
        box = JoinModels(box, QuadModel(o, y, z, yz));
        box = JoinModels(box, QuadModel(z, xz, yz, xyz));
        box = JoinModels(box, QuadModel(x, xy, xz, xyz));
        const std::string name = s.Add("BOX", VPGenMODELObject(box));
        s.Add("SEG", Line({0.2, 0.3, 2}, {0.8, 0.6, 2}));
        ASSERT_TRUE(s.Project("OnBox", "BOX", "SEG", ortho, {0, 0, -1}, 0));
        const VPObjectStruct *result = s.Host.Result("OnBox");
        ASSERT_NE(result, nullptr) << AllMessages(s.Host);
        std::map<int, std::pair<double, double>> span; // face -> x range
        for (const VPObjectStruct *piece : Members(result)) {
            const int face = AttrIDGetObjectIntAttrib(piece, 623);
            ASSERT_TRUE(face == 0 || face == 4) << face;
            ExpectOnSurface(piece, FaceSurface(s.Host.SceneObject(name), face), name);
            auto &[lo, hi] = span.try_emplace(face, 1e30, -1e30).first->second;
            for (double t : Params(piece->U.Crvs)) {
                const Pt p = Eval(piece->U.Crvs, t);
                // Under the segment: y = 0.3 + (x - 0.2) / 2.
                EXPECT_NEAR(p[1], 0.3 + (p[0] - 0.2) / 2, 1e-6);
                EXPECT_NEAR(p[2], face == 4 ? 1 : 0, 1e-6);
                lo = std::min(lo, p[0]);
                hi = std::max(hi, p[0]);
            }
        }
        const std::vector<int> expected = ortho ? std::vector<int>{4} : std::vector<int>{0, 4};
        // Both ways the pieces reach the ends of the segment's shadow (the
        // sheet's edges are the ends of its intersection curves).
        const double reach = 1e-6;
        std::vector<int> got;
        for (const auto &[face, range] : span) {
            got.push_back(face);
            EXPECT_NEAR(range.first, 0.2, reach) << face;
            EXPECT_NEAR(range.second, 0.8, reach) << face;
        }
        EXPECT_EQ(got, expected);
    }
}

// A model of a face with a round hole (centre (0.5, 0.5), radius 0.2) and a
// plain face beside it; a segment over both from x = 0.1 to 1.5. Either way
// the pieces keep out of the hole, stay within the segment's shadow, and
// together cover the rest of it: [0.1, 0.3] and [0.7, 1] on the holed face,
// [1, 1.5] on the other.
TEST(SrfSketchTest, ProjectionOntoAModelKeepsToTheTrimmedDomainsOfBoth)
{
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho);
        Sketch s;
        TrimSrfStruct *holed = TrimSrfNew(CagdPrimPlaneSrf(0, 0, 1, 1, 0), nullptr, TRUE);
        holed->TrimCrvList->Pnext = TrimCrvNew(TrimCrvSegNew(UVCircle(0.5, 0.5, 0.2), nullptr));
        MdlModelStruct *model = MdlCnvrtTrimmedSrf2Mdl(holed, FALSE);
        TrimSrfFree(holed);
        ASSERT_NE(model, nullptr);
        model = JoinModels(model, QuadModel({1, 0, 0}, {2, 0, 0}, {1, 1, 0}, {2, 1, 0}));
        const std::string name = s.Add("HOLED", VPGenMODELObject(model));
        s.Add("SEG", Line({0.1, 0.5, 1}, {1.5, 0.5, 1}));
        ASSERT_TRUE(s.Project("Across", "HOLED", "SEG", ortho, {0, 0, -1}, 0));
        const VPObjectStruct *result = s.Host.Result("Across");
        ASSERT_NE(result, nullptr) << AllMessages(s.Host);
        double covered = 0, lo = 1e30, hi = -1e30;
        for (const VPObjectStruct *piece : Members(result)) {
            const int face = AttrIDGetObjectIntAttrib(piece, 623);
            ASSERT_TRUE(face == 0 || face == 1) << face;
            ExpectOnSurface(piece, FaceSurface(s.Host.SceneObject(name), face), name);
            double a = 1e30, b = -1e30;
            for (double t : Params(piece->U.Crvs)) {
                const Pt p = Eval(piece->U.Crvs, t);
                EXPECT_NEAR(p[1], 0.5, 1e-6);
                EXPECT_NEAR(p[2], 0, 1e-6);
                EXPECT_GE(std::fabs(p[0] - 0.5), 0.2 - 0.02) << p[0];
                EXPECT_GE(p[0], face == 0 ? 0.1 - 1e-6 : 1 - 1e-6);
                EXPECT_LE(p[0], face == 0 ? 1 + 1e-6 : 1.5 + 1e-6);
                a = std::min(a, p[0]);
                b = std::max(b, p[0]);
            }
            covered += b - a;
            lo = std::min(lo, a);
            hi = std::max(hi, b);
        }
        const double reach = 1e-6;
        EXPECT_NEAR(lo, 0.1, reach);
        EXPECT_NEAR(hi, 1.5, reach);
        // Along the direction each cut (hole rim, shared edge) lies on the
        // boundary it meets; orthogonally the feet are sampled, so a cut is
        // within a sample.
        EXPECT_NEAR(covered, 0.2 + 0.3 + 0.5, ortho ? 0.06 : 1e-3);

        // A segment wholly over the hole has no foot on either face: nothing
        // is inserted (the nearest point of the plain face, clamped to its
        // edge x = 1, once came out as a piece along that edge).
        s.Add("OVER", Line({0.4, 0.4, 1}, {0.6, 0.6, 1}));
        EXPECT_TRUE(s.Project("OverHole", "HOLED", "OVER", ortho, {0, 0, -1}, 0));
        EXPECT_EQ(s.Host.Result("OverHole"), nullptr) << AllMessages(s.Host);
    }
}

TEST(SrfSketchTest, AClosedCurveCutsAPlaneInTwo)
{
    // The stroke's pieces bound the disc together (each closed on its own
    // cut three slivers).
    const std::pair<double, bool> cases[] = {{0.0, false}, {0.01, false}, {0.0, true}};
    for (auto [plTol, inThirds] : cases) {
        Sketch s;
        const std::string plane = s.Add("PL", CagdPrimPlaneSrf(0, 0, 1, 1, 0));
        const CagdSrfStruct *srf = s.Host.SceneObject(plane)->U.Srfs;
        s.Add("CUT",
              CurveOnSrf(inThirds ? UVCircleInThirds(0.5, 0.5, 0.25) : UVCircle(0.5, 0.5, 0.25),
                         srf, plane));
        char coding[64];
        std::snprintf(coding, sizeof(coding), "G\"Cut\";O\"$CUT\";O\"\";R%g;", plTol);
        ASSERT_TRUE(s.Host.Run("VRN_MDLR_SRF_SKTCH_TRIM", s.Coded(coding)));
        const VPObjectStruct *result = s.Host.Result("Cut");
        ASSERT_NE(result, nullptr) << AllMessages(s.Host);
        const auto pieces = TrimPieces(result);
        ASSERT_EQ(pieces.size(), 2u) << plTol;
        const double inside = M_PI * 0.25 * 0.25;
        // The piece outside the curve first, then the disc.
        // The polylines of PlTol 0.01 cut a little off the disc; the sum stays.
        const double tol = plTol > 0 ? 0.02 : 1e-3;
        EXPECT_NEAR(TrimmedArea(pieces[0]), 1 - inside, tol) << plTol;
        EXPECT_NEAR(TrimmedArea(pieces[1]), inside, tol) << plTol;
        EXPECT_NEAR(TrimmedArea(pieces[0]) + TrimmedArea(pieces[1]), 1.0, 1e-3) << plTol;
        // The linear approximation has order 2 loops; the exact one keeps the circle.
        EXPECT_EQ(pieces[1]->TrimCrvList->TrimCrvSegList->UVCrv->Order,
                  plTol > 0 || inThirds ? 2 : 3)
            << plTol;
    }
}

// The trimmed pieces written to a geometry file read back equal: the same
// surfaces, loops and uv curves, so a saved cut reopens as it was made.
TEST(SrfSketchTest, TrimmedPiecesReadBackFromAFileEqual)
{
    Sketch s;
    const std::string plane = s.Add("PL", CagdPrimPlaneSrf(0, 0, 1, 1, 0));
    s.Add("CUT", CurveOnSrf(UVCircle(0.4, 0.6, 0.25), s.Host.SceneObject(plane)->U.Srfs, plane));
    ASSERT_TRUE(s.Host.Run("VRN_MDLR_SRF_SKTCH_TRIM", s.Coded("G\"Cut\";O\"$CUT\";O\"\";R0;")));
    const VPObjectStruct *result = s.Host.Result("Cut");
    ASSERT_NE(result, nullptr) << AllMessages(s.Host);
    const std::string file = ::testing::TempDir() + "kelmo_srf_sketch_cut.vtd";
    ASSERT_TRUE(VPPutObjectToFile3(file.c_str(), result, 0));
    VPObjectStruct *back = s.Host.ReadFile(file);
    std::remove(file.c_str());
    ASSERT_NE(back, nullptr);
    const auto made = TrimPieces(result), read = TrimPieces(back);
    ASSERT_EQ(made.size(), 2u);
    ASSERT_EQ(read.size(), made.size());
    for (size_t i = 0; i < made.size(); i++) {
        EXPECT_TRUE(CagdSrfsSame(made[i]->Srf, read[i]->Srf, 1e-12)) << i;
        const TrimCrvStruct *a = made[i]->TrimCrvList, *b = read[i]->TrimCrvList;
        for (; a != nullptr && b != nullptr; a = a->Pnext, b = b->Pnext) {
            const CagdCrvStruct *ua = a->TrimCrvSegList->UVCrv, *ub = b->TrimCrvSegList->UVCrv;
            ASSERT_EQ(ua->Length, ub->Length) << i;
            for (double t : Params(ua))
                for (int c = 0; c < 2; c++)
                    EXPECT_NEAR(Eval(ua, t)[c], Eval(ub, t)[c], 1e-12) << i;
        }
        EXPECT_EQ(a, nullptr) << i; // as many loops
        EXPECT_EQ(b, nullptr) << i;
        EXPECT_NEAR(TrimmedArea(read[i]), TrimmedArea(made[i]), 1e-12) << i;
    }
    VPFreeObject(back);
}

TEST(SrfSketchTest, ANewLoopAroundAHoleTakesItAlong)
{
    // The new loop as one curve, and as the three pieces of a stroke.
    for (bool inThirds : {false, true}) {
        SCOPED_TRACE(inThirds);
        Sketch s;
        CagdSrfStruct *srf = CagdPrimPlaneSrf(0, 0, 1, 1, 0);
        // A trimmed surface with a small hole at (0.3, 0.5) and one at (0.8, 0.5).
        TrimSrfStruct *holed = TrimSrfNew(CagdSrfCopy(srf), nullptr, TRUE); // the domain's boundary
        ASSERT_NE(holed, nullptr);
        for (CagdCrvStruct *hole : {UVCircle(0.3, 0.5, 0.05), UVCircle(0.8, 0.5, 0.05)}) {
            TrimCrvStruct *loop = TrimCrvNew(TrimCrvSegNew(hole, nullptr));
            loop->Pnext = holed->TrimCrvList->Pnext;
            holed->TrimCrvList->Pnext = loop;
        }
        const std::string name = s.Add("HOLED", VPGenTRIMSRFObject(holed));
        s.Add("LOOP",
              CurveOnSrf(inThirds ? UVCircleInThirds(0.3, 0.5, 0.15) : UVCircle(0.3, 0.5, 0.15),
                         srf, name));
        CagdCrvStruct *line = Line({0.1, 0.1, 0}, {0.2, 0.9, 0});
        s.Add("OPEN", CurveOnSrf(CagdCoerceCrvTo(line, CAGD_PT_E2_TYPE, FALSE), srf, name));
        CagdCrvFree(line); // the coercion made a copy
        CagdSrfFree(srf);
        ASSERT_TRUE(
            s.Host.Run("VRN_MDLR_SRF_SKTCH_TRIM", s.Coded("G\"Add\";O\"$LOOP\";O\"\";R0;")));
        const VPObjectStruct *result = s.Host.Result("Add");
        ASSERT_NE(result, nullptr) << AllMessages(s.Host);
        const auto pieces = TrimPieces(result);
        ASSERT_EQ(pieces.size(), 2u);
        const double hole = M_PI * 0.05 * 0.05, loop = M_PI * 0.15 * 0.15;
        // The input with the new loop and the far hole, then the ring the loop
        // bounds with the near hole inside it.
        EXPECT_NEAR(TrimmedArea(pieces[1]), loop - hole, 1e-3);
        int loops = 0;
        for (const TrimCrvStruct *l = pieces[0]->TrimCrvList; l != nullptr; l = l->Pnext)
            loops++;
        EXPECT_EQ(loops, 3); // outer boundary, far hole, new loop
        int inner = 0;
        for (const TrimCrvStruct *l = pieces[1]->TrimCrvList; l != nullptr; l = l->Pnext)
            inner++;
        EXPECT_EQ(inner, 2);

        // An open curve adds nothing to a trimmed surface.
        ASSERT_TRUE(
            s.Host.Run("VRN_MDLR_SRF_SKTCH_TRIM", s.Coded("G\"Open\";O\"$OPEN\";O\"\";R0;")));
        EXPECT_NE(AllMessages(s.Host).find(
                      "Invalid addition of an open trimming curve to an existing trimmed surface"),
                  std::string::npos);
        const VPObjectStruct *open = s.Host.Result("Open");
        ASSERT_NE(open, nullptr);
        ASSERT_EQ(TrimPieces(open).size(), 1u); // the input unchanged
    }
}

TEST(SrfSketchTest, TrimmingNeedsACurveOnASurface)
{
    Sketch s;
    s.Add("PL", CagdPrimPlaneSrf(0, 0, 1, 1, 0));
    s.Add("BARE", Line({0, 0, 0}, {1, 1, 0}));
    ASSERT_TRUE(
        s.Host.Run("VRN_MDLR_SRF_SKTCH_TRIM", s.Coded("G\"NoTrim\";O\"$BARE\";O\"$PL\";R0;")));
    EXPECT_EQ(s.Host.Result("NoTrim"), nullptr);
    EXPECT_NE(AllMessages(s.Host).find(
                  "Input curve did not originate from sketching or projection on a surface."),
              std::string::npos);
}

TEST(SrfSketchTest, OkHidesTheInputWhileHideParamsIsSet)
{
    Sketch s;
    const std::string plane = s.Add("PL", CagdPrimPlaneSrf(0, 0, 1, 1, 0));
    s.Add("CUT", CurveOnSrf(UVCircle(0.5, 0.5, 0.25), s.Host.SceneObject(plane)->U.Srfs, plane));
    ASSERT_TRUE(s.Host.Open("VRN_MDLR_SRF_SKTCH_TRIM", s.Coded("G\"Cut\";O\"$CUT\";O\"\";R0;")));
    s.Host.Record()->HideParamsState = 1;
    ASSERT_TRUE(s.Host.Call(VRN_MDLR_EVENT_OK));
    s.Host.Close();
    EXPECT_NE(s.Host.Result("Cut"), nullptr);
    EXPECT_FALSE(s.Host.IsVisible(plane));
}

// ---- The uv transformation: mouse events carry the uv under the pointer.
class Transform
{
  public:
    explicit Transform(const char *Name = "Moved")
    {
        Plane = S.Add("PL", CagdPrimPlaneSrf(0, 0, 1, 1, 0));
        Srf = S.Host.SceneObject(Plane)->U.Srfs;
        // The uv square [0.4, 0.6]^2 as a closed linear curve.
        CagdCrvStruct *sq = BspCrvNew(5, 2, CAGD_PT_E2_TYPE);
        BspKnotUniformOpen(5, 2, sq->KnotVector);
        const double pts[5][2] = {{0.4, 0.4}, {0.6, 0.4}, {0.6, 0.6}, {0.4, 0.6}, {0.4, 0.4}};
        for (int i = 0; i < 5; i++) {
            sq->Points[1][i] = pts[i][0];
            sq->Points[2][i] = pts[i][1];
        }
        S.Add("SQ", CurveOnSrf(sq, Srf, Plane));
        Opened = S.Host.Open("VRN_MDLR_SRF_SKTCH_CRV_TRANS",
                             S.Coded(std::string("G\"") + Name + "\";O\"$SQ\";"),
                             {VRN_MDLR_EVENT_INTERMEDIATE});
    }
    bool Mouse(int Type, double U, double V, int Modifiers)
    {
        VrnMdlrMouseEventStruct e = {};
        e.Type = Type;
        e.Modifiers = Modifiers;
        e.UV[0] = static_cast<float>(U);
        e.UV[1] = static_cast<float>(V);
        return S.Host.Mouse(e);
    }
    void Drag(double U0, double V0, double U1, double V1, int Modifiers, int Steps = 4)
    {
        Mouse(1, U0, V0, Modifiers);
        for (int i = 1; i <= Steps; i++)
            Mouse(64, U0 + (U1 - U0) * i / Steps, V0 + (V1 - V0) * i / Steps, Modifiers);
        Mouse(2, U1, V1, Modifiers);
    }
    // The uv corners of the result's twin after OK.
    const CagdCrvStruct *ResultUV(const char *Name = "Moved")
    {
        S.Host.Call(VRN_MDLR_EVENT_OK);
        const VPObjectStruct *r = S.Host.Result(Name);
        if (r == nullptr)
            return nullptr;
        ExpectOnSurface(r, Srf, Plane, false);
        const VPObjectStruct *uv = AttrIDGetObjectObjAttrib(r, 656);
        return uv != nullptr ? uv->U.Crvs : nullptr;
    }
    std::string LastStatus() const
    {
        const auto texts = S.Host.StatusTexts();
        return texts.empty() ? "" : texts.back();
    }
    Sketch S;
    std::string Plane;
    const CagdSrfStruct *Srf = nullptr;
    bool Opened = false;
};

Pt Corner(const CagdCrvStruct *Uv, int I)
{
    return {Uv->Points[1][I], Uv->Points[2][I], 0};
}

TEST(SrfSketchTest, ControllerDragsMoveScaleAndTurnTheUVCurve)
{
    const double f = 0.05; // uv pointer steps
    struct Case {
        const char *What;
        double U0, V0; // press on a handle's centre
        int Modifiers;
        Pt Corner0, Corner2; // expected first and third uv corners
        const char *Status;
    };
    // Handles: "X" at (0.6, 0.5), "XY" at the corners of the box; the
    // drags below take four steps of (f / 4, f / 4).
    double sense = 1.0;
    {
        Transform probe;
        const VrnDspMouseSensePropsStruct *props =
            KelmoMdlrDllGetMouseSenseProps(probe.S.Host.Record());
        ASSERT_NE(props, nullptr);
        sense = props->MouseFactor;
    }
    const double s = 1 + 2 * sense * (f / 4 + f / 4); // scale per step
    const double h = 0.1 * s * s * s * s;
    const double a = 4 * (f / 4 + f / 4); // radians, no sensitivity
    const Case cases[] = {
        {"Ctrl on X translates",
         0.6,
         0.5,
         2,
         {0.45, 0.45, 0},
         {0.65, 0.65, 0},
         "Translate: U = 0.05, V = 0.05"},
        {"Shift on XY scales about the centre",
         0.6,
         0.6,
         4,
         {0.5 - h, 0.5 - h, 0},
         {0.5 + h, 0.5 + h, 0},
         nullptr},
        // Corners checked by their angle below.
        {"Ctrl on XY turns about the centre", 0.6, 0.6, 2, {0, 0, 0}, {0, 0, 0}, nullptr},
        {"far from every handle nothing", 0.5, 0.5, 2, {0.4, 0.4, 0}, {0.6, 0.6, 0}, nullptr},
    };
    for (const Case &cs : cases) {
        Transform t;
        ASSERT_TRUE(t.Opened) << AllMessages(t.S.Host);
        t.Drag(cs.U0, cs.V0, cs.U0 + f, cs.V0 + f, cs.Modifiers);
        if (cs.Status != nullptr) {
            EXPECT_NE(t.LastStatus().find(cs.Status), std::string::npos)
                << cs.What << ": " << t.LastStatus();
        }
        const CagdCrvStruct *uv = t.ResultUV();
        ASSERT_NE(uv, nullptr) << cs.What << AllMessages(t.S.Host);
        // The rotation may run either way: the sense of MatGenMatRotZ1.
        const bool turned = std::string(cs.What).find("turns") != std::string::npos;
        if (turned) {
            const Pt p = Corner(uv, 0);
            EXPECT_NEAR(std::hypot(p[0] - 0.5, p[1] - 0.5), std::hypot(0.1, 0.1), 1e-6) << cs.What;
            const double angle = std::atan2(p[1] - 0.5, p[0] - 0.5) - std::atan2(-0.1, -0.1);
            EXPECT_NEAR(std::fabs(std::remainder(angle, 2 * M_PI)), a, 1e-4) << cs.What;
            EXPECT_NE(t.LastStatus().find("Rotation: 5.73 degs."), std::string::npos)
                << t.LastStatus();
            continue;
        }
        EXPECT_LT(Dist(Corner(uv, 0), cs.Corner0), 1e-5) << cs.What;
        EXPECT_LT(Dist(Corner(uv, 2), cs.Corner2), 1e-5) << cs.What;
    }
}

TEST(SrfSketchTest, TheResultIsACurveOnTheSurfaceAgain)
{
    Transform t("");
    ASSERT_TRUE(t.Opened);
    t.Drag(0.6, 0.5, 0.7, 0.5, 2);
    t.S.Host.Call(VRN_MDLR_EVENT_OK);
    const VPObjectStruct *r = t.S.Host.Result("CrvOnSrfTr");
    ASSERT_NE(r, nullptr) << AllMessages(t.S.Host);
    ExpectOnSurface(r, t.Srf, t.Plane, false);
    // Transformed again: another Ctrl drag moves the moved curve.
    const std::string again = t.S.Host.AddObject(VPCopyObject(nullptr, r, FALSE));
    t.S.Names["AGAIN"] = again;
    ASSERT_TRUE(t.S.Host.Open("VRN_MDLR_SRF_SKTCH_CRV_TRANS", t.S.Coded("G\"Twice\";O\"$AGAIN\";"),
                              {VRN_MDLR_EVENT_INTERMEDIATE}));
    t.Drag(0.7, 0.5, 0.7, 0.6, 2);
    const CagdCrvStruct *uv = t.ResultUV("Twice");
    ASSERT_NE(uv, nullptr) << AllMessages(t.S.Host);
    EXPECT_LT(Dist(Corner(uv, 0), {0.5, 0.5, 0}), 1e-5);
}

TEST(SrfSketchTest, ACurveOnATrimmedSurfaceIsRefused)
{
    Sketch s;
    CagdSrfStruct *srf = CagdPrimPlaneSrf(0, 0, 1, 1, 0);
    const std::string name =
        s.Add("TS", VPGenTRIMSRFObject(TrimSrfNew2(CagdSrfCopy(srf), nullptr, FALSE)));
    s.Add("C", CurveOnSrf(UVCircle(0.5, 0.5, 0.2), srf, name));
    CagdSrfFree(srf);
    ASSERT_TRUE(s.Host.Open("VRN_MDLR_SRF_SKTCH_CRV_TRANS", s.Coded("G\"T\";O\"$C\";"),
                            {VRN_MDLR_EVENT_INTERMEDIATE}));
    EXPECT_NE(AllMessages(s.Host).find("Input curve is not a curve on a single surfaces."),
              std::string::npos);
}

} // namespace
