// IGES: write -> read round trips compared geometrically, hand-written files
// read to geometry computed by closed forms, and the load options changing
// what is returned.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats_iges_support.h"
#include "geom.h"
#include "vp.h"
#include "vp_test_support.h"

using namespace iges_test;

namespace {

// ---------------------------------------------------------------- round trips

TEST(IgesRoundTrip, RationalCircleKeepsKnotsWeightsAndName)
{
    // The circle sits away from the origin with an uneven radius, so a lost centre or scale would
    // show.
    const double center[3] = {1, 2, 3};
    ObjPtr obj(VPGenCRVObject(BspCrvCreateCircle(center, 2.5)));
    VPSetObjectName(obj.get(), "rim");
    ObjPtr back = RoundTrip(obj.get(), "circle.igs");
    ASSERT_EQ(VPListObjectLength(back.get()), 1);
    const VPObjectStruct *crv = Member(back, 0);
    ASSERT_EQ(crv->ObjType, VP_OBJ_CURVE);
    // The original is still held by obj, so both curves are compared directly, at a tolerance that
    // leaves little room for digits lost in the text.
    EXPECT_TRUE(CagdCrvsSame(obj->U.Crvs, crv->U.Crvs, 1e-14));
    EXPECT_STREQ(VPGetObjectName(crv), "rim");
}

// The file gets an open curve in a new place, so control points cannot be compared. Points at
// equal fractions of the two domains are compared instead, which also requires the conversion to
// keep the parametrization.
TEST(IgesRoundTrip, SaveAppliesTheMatrixAndOpensPeriodicCurves)
{
    CagdCrvStruct *periodic = BspPeriodicCrvNew(5, 3, TRUE, CAGD_PT_E3_TYPE);
    // The knots cover the five points plus the order - 1 = 2 that wrap round, 7 in all.
    BspKnotUniformPeriodic(5 + 3 - 1, 3, periodic->KnotVector);
    for (int i = 0; i < 5; ++i) {
        // 1.2566 is about a fifth of a full turn, so the points go once round, while z rises to
        // keep the curve out of a plane.
        periodic->Points[1][i] = std::cos(i * 1.2566);
        periodic->Points[2][i] = std::sin(i * 1.2566);
        periodic->Points[3][i] = 0.25 * i;
    }
    ObjPtr obj(VPGenCRVObject(periodic));
    VornHmgnMatType move;
    MatGenMatTrans(4, -2, 7, move);
    ObjPtr back = RoundTrip(obj.get(), "periodic.igs", move);
    const VPObjectStruct *crv = Member(back, 0);
    ASSERT_NE(crv, nullptr);
    ASSERT_EQ(crv->ObjType, VP_OBJ_CURVE);
    EXPECT_FALSE(crv->U.Crvs->Periodic);
    // Same shape, moved: compare points along both curves.
    double t0, t1, s0, s1;
    // The raw pointer is still valid: obj owns the curve and outlives this comparison.
    ASSERT_TRUE(CagdCrvDomain(periodic, &t0, &t1));
    ASSERT_TRUE(CagdCrvDomain(crv->U.Crvs, &s0, &s1));
    for (int k = 0; k <= 10; ++k) {
        double a[3], b[3], moved[3];
        ASSERT_TRUE(CagdCrvEvalToE3(periodic, t0 + (t1 - t0) * k / 10, a));
        ASSERT_TRUE(CagdCrvEvalToE3(crv->U.Crvs, s0 + (s1 - s0) * k / 10, b));
        // The loaded curve already carries the move, so the matrix is applied to the original's
        // sample alone.
        MatMultPtby4by4(moved, a, move);
        EXPECT_LT(Distance(moved, b), 1e-12) << "sample " << k;
    }
}

// The name has 29 characters, far more than the eight columns of a directory label, so it has to
// survive by another way through the file.
TEST(IgesRoundTrip, BicubicSurfaceWithALongName)
{
    ObjPtr obj(VPGenSRFObject(BicubicSurface()));
    VPSetObjectName(obj.get(), "hull_surface_with_a_long_name");
    ObjPtr back = RoundTrip(obj.get(), "surface.igs");
    ASSERT_EQ(VPListObjectLength(back.get()), 1);
    const VPObjectStruct *srf = Member(back, 0);
    ASSERT_EQ(srf->ObjType, VP_OBJ_SURFACE);
    // The uneven inner knots and the sine-based heights make this comparison sensitive to rounding
    // in the written numbers.
    EXPECT_TRUE(CagdSrfsSame(obj->U.Srfs, srf->U.Srfs, 1e-14));
    EXPECT_STREQ(VPGetObjectName(srf), "hull_surface_with_a_long_name");
}

// The surface, its outer loop and the hole are written as several linked entities and must come
// back as one object.
TEST(IgesRoundTrip, TrimmedSurfaceWithAHole)
{
    ObjPtr obj(VPGenTRIMSRFObject(SurfaceWithHole()));
    ObjPtr back = RoundTrip(obj.get(), "trimmed.igs");
    // A length of 1 also shows that the base surface and the boundary curves are not returned
    // beside the trimmed surface.
    ASSERT_EQ(VPListObjectLength(back.get()), 1);
    const VPObjectStruct *trimmed = Member(back, 0);
    ASSERT_EQ(trimmed->ObjType, VP_OBJ_TRIMSRF);
    EXPECT_TRUE(TrimSrfsSame(obj->U.TrimSrfs, trimmed->U.TrimSrfs, 1e-14));
}

// One saved file is loaded twice, first with groups ignored and then with groups kept, so the
// difference comes from the option and not from the writer.
TEST(IgesRoundTrip, PointAndPolylineInAGroup)
{
    double x = 1.5, y = -2, z = 0.125;
    ObjPtr list(VPGenLISTObject(nullptr));
    VPObjectStruct *point = VPGenPTObject(&x, &y, &z);
    VPSetObjectName(point, "tip");
    VPVertexStruct *chain = nullptr;
    // A new vertex is put in front of the chain, so counting down from 3 leaves vertex 0 at the
    // head.
    for (int i = 3; i >= 0; --i) {
        chain = VPAllocVertex2(chain);
        chain->Coord[0] = i;
        chain->Coord[1] = i * i * 0.1;
        chain->Coord[2] = -i;
    }
    VPObjectStruct *polyline = VPGenPOLYLINEObject(VPAllocPolygon(0, chain, nullptr));
    VPSetObjectName(polyline, "path");
    VPListObjectAppend(list.get(), point);
    VPListObjectAppend(list.get(), polyline);
    // The group's own name can be checked only in the second load, where the group itself is
    // returned.
    VPSetObjectName(list.get(), "parts");

    // Groups ignored: the members themselves.
    ObjPtr flat = RoundTrip(list.get(), "group.igs");
    ASSERT_EQ(VPListObjectLength(flat.get()), 2);
    const VPObjectStruct *pt = Member(flat, 0), *pl = Member(flat, 1);
    ASSERT_EQ(pt->ObjType, VP_OBJ_POINT);
    // Exact equality is meant: the written digits must give back the same doubles.
    EXPECT_EQ(pt->U.Pt[0], x);
    EXPECT_EQ(pt->U.Pt[1], y);
    EXPECT_EQ(pt->U.Pt[2], z);
    EXPECT_STREQ(VPGetObjectName(pt), "tip");
    ASSERT_EQ(pl->ObjType, VP_OBJ_POLY);
    EXPECT_TRUE(VP_IS_POLYLINE_OBJ(pl));
    EXPECT_STREQ(VPGetObjectName(pl), "path");
    int count = 0;
    // The expected vertex is computed from its position, so order and values are checked together:
    // the last one is (3, 0.9, -3). The walk ends at null because a polyline is open.
    for (const VPVertexStruct *v = pl->U.Pl->PVertex; v != nullptr; v = v->Pnext, ++count) {
        EXPECT_EQ(v->Coord[0], count);
        EXPECT_EQ(v->Coord[1], count * count * 0.1);
        EXPECT_EQ(v->Coord[2], -count);
    }
    // Catches a chain that is too short, which the loop alone would accept.
    EXPECT_EQ(count, 4);

    // Groups kept: one list of the same two.
    ObjPtr grouped = Load(TempPath("group.igs"), Options(0, 0, 0));
    // The file written above now gives one list where the flat load gave two members.
    ASSERT_EQ(VPListObjectLength(grouped.get()), 1);
    const VPObjectStruct *group = Member(grouped, 0);
    ASSERT_EQ(group->ObjType, VP_OBJ_LIST_OBJ);
    EXPECT_STREQ(VPGetObjectName(group), "parts");
    EXPECT_EQ(VPListObjectLength(group), 2);
}

// ---------------------------------------------------------------- hand-written files

TEST(IgesRead, ArcAndLinePlacedByChainedTransforms)
{
    ObjPtr all = Load(WriteText("placed.igs", IgesFile(kPlacedArcAndLine)), Options(0, 0, 1));
    // Five entities give three members: the two transforms place geometry but are not returned.
    ASSERT_EQ(VPListObjectLength(all.get()), 3);
    const VPObjectStruct *arc = Member(all, 0), *line = Member(all, 1), *point = Member(all, 2);
    ASSERT_EQ(arc->ObjType, VP_OBJ_CURVE);
    ASSERT_EQ(line->ObjType, VP_OBJ_CURVE);
    // The label was written as five blanks and ARC, so the padding must be gone.
    EXPECT_STREQ(VPGetObjectName(arc), "ARC");

    // (x, y) -> (-y + 10, x): centre (1, 2) -> (8, 1), start (2, 2) -> (8, 2), end (1, 3) -> (7, 1).
    const double center[3] = {8, 1, 0}, start[3] = {8, 2, 0}, end[3] = {7, 1, 0};
    double a[3], b[3];
    CurveEnds(arc->U.Crvs, a, b);
    EXPECT_LT(Distance(a, start), 1e-12);
    EXPECT_LT(Distance(b, end), 1e-12);
    double t0, t1;
    ASSERT_TRUE(CagdCrvDomain(arc->U.Crvs, &t0, &t1));
    for (int k = 0; k <= 8; ++k) {
        double p[3];
        ASSERT_TRUE(CagdCrvEvalToE3(arc->U.Crvs, t0 + (t1 - t0) * k / 8, p));
        // A turn and a shift keep lengths, so the samples stay at distance 1 from the moved
        // centre.
        EXPECT_NEAR(Distance(p, center), 1.0, 1e-12);
        // The quarter from (8, 2) to (7, 1) turning counter-clockwise stays in x <= 8, y >= 1.
        EXPECT_LE(p[0], 8 + 1e-12);
        EXPECT_GE(p[1], 1 - 1e-12);
    }
    // The line from (0, 0, 0) to (1, 0, 0) is lifted to z = 5, then turned and moved: its end goes
    // (1, 0, 5) to (10, 1, 5).
    const double lineStart[3] = {10, 0, 5}, lineEnd[3] = {10, 1, 5};
    CurveEnds(line->U.Crvs, a, b);
    EXPECT_LT(Distance(a, lineStart), 1e-12);
    EXPECT_LT(Distance(b, lineEnd), 1e-12);
    ASSERT_EQ(point->ObjType, VP_OBJ_POINT);
    // The point (1, 0, 0) becomes (-0 + 10, 1, 0).
    const double placed[3] = {10, 1, 0};
    EXPECT_LT(Distance(point->U.Pt, placed), 1e-12);
}

// One conic A x^2 + B xy + C y^2 + D x + E y + F = 0 with the ends of an arc on it. Start and End
// must satisfy the equation: for the tilted ellipse, (1, 1) gives 1 + 1 + 1 - 3 = 0.
struct ConicCase {
    const char *Title;
    double A, B, C, D, E, F;
    double Start[2], End[2];
    double Reference[2]; // a point the arc must pass near
};

// Three checks work together: the ends match, the samples satisfy the equation, and one comes near
// Reference. The first two would also accept the opposite arc of an ellipse, which joins the same
// ends.
TEST(IgesRead, ConicArcsLieExactlyOnTheirConics)
{
    const double r3 = std::sqrt(3.0);
    const ConicCase cases[] = {
        {"ellipse quarter", 1, 0, 4, 0, 0, -4, {2, 0}, {0, 1}, {std::sqrt(2.0), std::sqrt(0.5)}},
        {"tilted ellipse", 1, 1, 1, 0, 0, -3, {r3, 0}, {1, 1}, {1.383, 0.559}},
        {"ellipse more than half", 1, 0, 4, 0, 0, -4, {2, 0}, {0, -1}, {-2, 0}},
        {"parabola", 1, 0, 0, 0, -1, 0, {-1, 1}, {2, 4}, {0, 0}},
        {"hyperbola branch", 1, 0, -1, 0, 0, -1, {1, 0}, {std::sqrt(2.0), 1}, {std::sqrt(1.25), 0.5}},
    };
    // The long ellipse arc shows why Reference is needed: from (2, 0) to (0, -1) counter-clockwise
    // it passes (-2, 0), which the short way round does not approach.
    for (const ConicCase &c : cases) {
        char params[256];
        // The 2.5 after the six coefficients is the height of the conic's plane, checked below on
        // the ends and the samples.
        std::snprintf(params, sizeof(params), "104,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,2.5,%.17g,"
                                              "%.17g,%.17g,%.17g;",
                      c.A, c.B, c.C, c.D, c.E, c.F, c.Start[0], c.Start[1], c.End[0], c.End[1]);
        // The cases reuse one file name; this works because a case is loaded before the next one
        // overwrites it.
        ObjPtr all = Load(WriteText("conic.igs", IgesFile({{104, params}})), Options(0, 0, 1));
        ASSERT_EQ(VPListObjectLength(all.get()), 1) << c.Title;
        const CagdCrvStruct *crv = Member(all, 0)->U.Crvs;
        double a[3], b[3];
        CurveEnds(crv, a, b);
        const double start[3] = {c.Start[0], c.Start[1], 2.5}, end[3] = {c.End[0], c.End[1], 2.5};
        EXPECT_LT(Distance(a, start), 1e-9) << c.Title;
        EXPECT_LT(Distance(b, end), 1e-9) << c.Title;
        // Starts above any real distance, so the first sample replaces it.
        double t0, t1, nearest = 1e300;
        ASSERT_TRUE(CagdCrvDomain(crv, &t0, &t1));
        // The longest ellipse arc is about 7.3 long, so 200 steps lie roughly 0.04 apart, close
        // enough for the 0.05 limit on nearest.
        for (int k = 0; k <= 200; ++k) {
            double p[3];
            ASSERT_TRUE(CagdCrvEvalToE3(crv, t0 + (t1 - t0) * k / 200, p));
            // The left side of the conic equation, zero on the curve. The tight limit asks for an
            // exact rational curve and would reject a coarse polyline.
            const double q = c.A * p[0] * p[0] + c.B * p[0] * p[1] + c.C * p[1] * p[1] +
                             c.D * p[0] + c.E * p[1] + c.F;
            EXPECT_NEAR(q, 0.0, 1e-9) << c.Title << " sample " << k;
            EXPECT_NEAR(p[2], 2.5, 1e-12) << c.Title;
            nearest = std::min(nearest, std::hypot(p[0] - c.Reference[0], p[1] - c.Reference[1]));
        }
        EXPECT_LT(nearest, 0.05) << c.Title << " runs the wrong way round";
    }
}

// A plane over [0, 10]^2 trimmed by a circle given only in model space.
std::vector<Entity> PlaneTrimmedByModelCircle()
{
    // The entities have pointers 1, 3, 5 and 7. The 142 ties surface 1 to model curve 3 and has 0
    // where a uv curve would be named. The circle starts and ends at (8, 5), which makes it a full
    // turn.
    return {
        {128, "128,1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,0.,0.,0.,10.,0.,0.,"
              "0.,10.,0.,10.,10.,0.,0.,1.,0.,1.;",
         0, "00010000"},
        {100, "100,0.,5.,5.,8.,5.,8.,5.;", 0, "00010000"},
        {142, "142,0,1,0,3,2;", 0, "00010000"},
        {144, "144,1,1,0,5;"},
    };
}

// The plane maps uv to (10u, 10v), so the expected uv loop is the model circle divided by ten.
TEST(IgesRead, ModelSpaceBoundaryIsMappedOntoTheSurface)
{
    ObjPtr all = Load(WriteText("model_trim.igs", IgesFile(PlaneTrimmedByModelCircle())),
                      Options(0, 0, 1));
    ASSERT_EQ(VPListObjectLength(all.get()), 1);
    const VPObjectStruct *trimmed = Member(all, 0);
    ASSERT_EQ(trimmed->ObjType, VP_OBJ_TRIMSRF);
    const TrimCrvStruct *loops = trimmed->U.TrimSrfs->TrimCrvList;
    ASSERT_NE(loops, nullptr);
    // One loop means the circle is the outer boundary and no rectangle round the domain was added.
    EXPECT_EQ(loops->Pnext, nullptr);
    // The first segment is read as the whole loop, so the samples cover the boundary through that
    // single curve.
    const CagdCrvStruct *uv = loops->TrimCrvSegList->UVCrv;
    double t0, t1;
    ASSERT_TRUE(CagdCrvDomain(uv, &t0, &t1));
    for (int k = 0; k <= 50; ++k) {
        double p[3];
        ASSERT_TRUE(CagdCrvEvalToE3(uv, t0 + (t1 - t0) * k / 50, p));
        // The circle (5, 5), radius 3 of the plane is (0.5, 0.5), radius 0.3 in uv; the
        // fitted polyline lies within the chord error of its samples.
        EXPECT_NEAR(std::hypot(p[0] - 0.5, p[1] - 0.5), 0.3, 2e-3) << "sample " << k;
    }
}

// The circle reaches from 2 to 8 on both axes of the plane, so clipping should leave 0.2 to 0.8 of
// the unit domain, and without it the full range must remain.
TEST(IgesRead, ClipTrimmedSurfacesShrinksTheDomainToTheLoops)
{
    const std::string path = WriteText("clip.igs", IgesFile(PlaneTrimmedByModelCircle()));
    // Both passes read the same file, so Clip alone can explain a different domain.
    for (int clip : {0, 1}) {
        ObjPtr all = Load(path, Options(clip, 0, 1));
        ASSERT_EQ(VPListObjectLength(all.get()), 1);
        double u0, u1, v0, v1;
        ASSERT_TRUE(CagdSrfDomain(Member(all, 0)->U.TrimSrfs->Srf, &u0, &u1, &v0, &v1));
        const double low = clip ? 0.2 : 0.0, high = clip ? 0.8 : 1.0;
        EXPECT_NEAR(u0, low, 1e-6) << "clip " << clip;
        EXPECT_NEAR(u1, high, 1e-6) << "clip " << clip;
        EXPECT_NEAR(v0, low, 1e-6) << "clip " << clip;
        EXPECT_NEAR(v1, high, 1e-6) << "clip " << clip;
    }
}

// Two lines in a group, a dependent line, and two entities of an unknown type.
const std::vector<Entity> kGroupedFile = {
    {110, "110,0.,0.,0.,1.,0.,0.;"},
    {110, "110,0.,1.,0.,1.,1.,0.;"},
    {402, "402,2,1,3;", 0, "00000000", 7, "PAIR"},
    {110, "110,0.,2.,0.,1.,2.,0.;", 0, "00010000"},
    {999, "999,1.;"},
    {999, "999,2.;"},
};

// Runs the four combinations of the two options on one file and compares the returned types in
// order, along with the warnings about the unknown entities.
TEST(IgesRead, DumpAllAndIgnoreGroupingChooseWhatIsReturned)
{
    struct Case {
        int DumpAll, IgnoreGrouping;
        std::vector<int> Types; // of the returned members, in order
    };
    // The two grouped lines come back loose or inside one list, depending on IgnoreGrouping.
    // DumpAll adds the dependent line, which follows them in the file.
    const Case cases[] = {
        {0, 1, {VP_OBJ_CURVE, VP_OBJ_CURVE}},
        {0, 0, {VP_OBJ_LIST_OBJ}},
        {1, 1, {VP_OBJ_CURVE, VP_OBJ_CURVE, VP_OBJ_CURVE}},
        {1, 0, {VP_OBJ_LIST_OBJ, VP_OBJ_CURVE}},
    };
    const std::string path = WriteText("grouped.igs", IgesFile(kGroupedFile));
    for (const Case &c : cases) {
        // A new recorder per case starts with no warnings, so the counts below belong to this
        // load. It must exist before the load to catch its reports.
        vp_test::ReportRecorder reports;
        // The final 1 turns on the messages that are counted below; the other loads leave them
        // off.
        ObjPtr all = Load(path, Options(0, c.DumpAll, c.IgnoreGrouping, 1));
        ASSERT_NE(all, nullptr);
        std::vector<int> types;
        // Relies on Member giving null past the last index to end the loop.
        for (int i = 0; Member(all, i) != nullptr; ++i)
            types.push_back(Member(all, i)->ObjType);
        EXPECT_EQ(types, c.Types) << "DumpAll " << c.DumpAll << ", IgnoreGrouping "
                                  << c.IgnoreGrouping;
        int unknownReports = 0, summaries = 0;
        for (const std::string &w : reports.Warnings) {
            // A match adds 1, so this counts warnings, not entities: two entities of type 999 must
            // still produce one.
            unknownReports += w.find("type 999 is not supported") != std::string::npos;
            // The dependent line nothing refers to is not missed.
            summaries += w.find("2 entities skipped: 2 of type 999.") != std::string::npos;
        }
        EXPECT_EQ(unknownReports, 1) << "the unknown type is reported once";
        EXPECT_EQ(summaries, 1) << "one summary of what was skipped";
        EXPECT_TRUE(reports.Fatals.empty());
    }
}

// A null parameter pointer selects the shared defaults. The test changes them to DumpAll on and
// groups kept, which on this file gives a result different from loading without DumpAll.
TEST(IgesRead, NullParamsUseTheDefaultsSetByTheSetter)
{
    // The defaults are global state shared with other tests, so the old values are copied before
    // the setter runs.
    const VPIgesLoadParamsStruct saved = VPIgesLoadDfltParams;
    const std::string path = WriteText("defaults.igs", IgesFile(kGroupedFile));
    VPIgesLoadFileSetDefaultParameters(0, 1, 0, 0, 1, 0);
    ObjPtr all(VPIgesLoadFile(path.c_str(), nullptr));
    // Restored before the first ASSERT: a failure there returns at once and would leave the
    // changed defaults to later tests.
    VPIgesLoadDfltParams = saved;
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(VPListObjectLength(all.get()), 2); // the group and the dependent line
}

TEST(IgesRead, CompositeCurveAndCopiousDataForms)
{
    // Pointers run 1, 3, 5 and so on, so the 102 at 5 joins the line at 1 and the arc at 3. In the
    // 106 data a leading 1 means pairs sharing one z, given after the count, and 2 means full
    // triples.
    const std::vector<Entity> file = {
        {110, "110,0.,0.,0.,1.,0.,0.;", 0, "00010000"},
        {100, "100,0.,1.,1.,1.,0.,2.,1.;", 0, "00010000"},
        {102, "102,2,1,3;"},
        {106, "106,1,3,7.,0.,0.,1.,0.,1.,1.;", 0, "00000000", 11},
        {106, "106,1,4,0.,0.,0.,1.,0.,1.,1.,0.,1.;", 0, "00000000", 63},
        {106, "106,2,2,1.,2.,3.,4.,5.,6.;", 0, "00000000", 2},
    };
    ObjPtr all = Load(WriteText("copious.igs", IgesFile(file)), Options(0, 0, 1));
    // Six entities give four members, because the line and the arc are dependent parts of the
    // composite.
    ASSERT_EQ(VPListObjectLength(all.get()), 4);

    // The line (0,0)-(1,0) then the quarter arc about (1, 1) up to (2, 1), as one curve.
    const CagdCrvStruct *crv = Member(all, 0)->U.Crvs;
    ASSERT_EQ(Member(all, 0)->ObjType, VP_OBJ_CURVE);
    const double start[3] = {0, 0, 0}, end[3] = {2, 1, 0}, center[3] = {1, 1, 0};
    double a[3], b[3], t0, t1;
    CurveEnds(crv, a, b);
    EXPECT_LT(Distance(a, start), 1e-12);
    EXPECT_LT(Distance(b, end), 1e-12);
    ASSERT_TRUE(CagdCrvDomain(crv, &t0, &t1));
    for (int k = 0; k <= 40; ++k) {
        double p[3];
        ASSERT_TRUE(CagdCrvEvalToE3(crv, t0 + (t1 - t0) * k / 40, p));
        // The x limits give the line the part up to x = 1 and the arc the part from there on; the
        // shared joint (1, 0) satisfies both.
        const bool onLine = std::fabs(p[1]) < 1e-9 && p[0] <= 1 + 1e-9;
        const bool onArc = std::fabs(Distance(p, center) - 1) < 1e-9 && p[0] >= 1 - 1e-9;
        EXPECT_TRUE(onLine || onArc) << "sample " << k << " at " << p[0] << ", " << p[1];
    }

    struct Expected {
        // A plain function pointer is enough because the lambdas capture nothing; they wrap the
        // kind macros so the table can hold them.
        bool (*Kind)(const VPObjectStruct *);
        std::vector<std::array<double, 3>> Points;
        // Whether the last vertex may link back to the first.
        bool Ring;
    };
    const Expected expected[] = {
        {[](const VPObjectStruct *O) { return VP_IS_POLYLINE_OBJ(O); },
         {{0, 0, 7}, {1, 0, 7}, {1, 1, 7}}, false},
        {[](const VPObjectStruct *O) { return VP_IS_POLYGON_OBJ(O); },
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true},
        {[](const VPObjectStruct *O) { return VP_IS_POINTLIST_OBJ(O); },
         {{1, 2, 3}, {4, 5, 6}}, false},
    };
    // Member 0 is the composite curve, so the table's entries line up with members 1 to 3.
    for (int i = 0; i < 3; ++i) {
        const VPObjectStruct *poly = Member(all, i + 1);
        ASSERT_EQ(poly->ObjType, VP_OBJ_POLY) << "member " << i + 1;
        EXPECT_TRUE(expected[i].Kind(poly)) << "member " << i + 1;
        std::vector<std::array<double, 3>> points;
        // Points are gathered over the whole chain of polygons, so it makes no difference whether
        // a point list uses one or several.
        for (const VPPolygonStruct *pl = poly->U.Pl; pl != nullptr; pl = pl->Pnext)
            for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
                points.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
                // In a closed polygon the last vertex points back to the first; without this break
                // the walk would never end. The test comes after the push, so the last vertex is
                // included.
                if (v->Pnext == pl->PVertex) {
                    EXPECT_TRUE(expected[i].Ring);
                    break;
                }
            }
        EXPECT_EQ(points, expected[i].Points) << "member " << i + 1;
    }
}

// The line is stored once in the 308 and placed twice by the 408s. Its status keeps it from also
// being returned at its original place.
TEST(IgesRead, SubfigureInstancesArePlacedCopies)
{
    const std::vector<Entity> file = {
        {110, "110,0.,0.,0.,1.,0.,0.;", 0, "00010200"},
        {308, "308,0,4HBOLT,1,1;", 0, "00000200"},
        {408, "408,3,10.,0.,0.,2.;"},
        {408, "408,3,0.,5.,0.;"},
    };
    const std::string path = WriteText("subfigure.igs", IgesFile(file));
    // An instance scales first and then shifts: (1, 0, 0) times 2 plus (10, 0, 0) is (12, 0, 0).
    // The second gives no scale, which counts as 1, so its line keeps its length.
    const double expected[2][2][3] = {{{10, 0, 0}, {12, 0, 0}}, {{0, 5, 0}, {1, 5, 0}}};
    for (int ignore : {0, 1}) {
        ObjPtr all = Load(path, Options(0, 0, ignore));
        ASSERT_EQ(VPListObjectLength(all.get()), 2) << "IgnoreGrouping " << ignore;
        for (int i = 0; i < 2; ++i) {
            const VPObjectStruct *placed = Member(all, i);
            // With groups kept, an instance comes back as a list named after its definition.
            // Unwrapping it lets the checks below serve both modes.
            if (!ignore) {
                ASSERT_EQ(placed->ObjType, VP_OBJ_LIST_OBJ);
                EXPECT_STREQ(VPGetObjectName(placed), "BOLT");
                ASSERT_EQ(VPListObjectLength(placed), 1);
                placed = VPListObjectGet(placed, 0);
            }
            ASSERT_EQ(placed->ObjType, VP_OBJ_CURVE);
            double a[3], b[3];
            CurveEnds(placed->U.Crvs, a, b);
            EXPECT_LT(Distance(a, expected[i][0]), 1e-12) << "instance " << i;
            EXPECT_LT(Distance(b, expected[i][1]), 1e-12) << "instance " << i;
        }
    }
}

TEST(IgesRead, ModelSpaceScaleOfTheGlobalSectionIsApplied)
{
    std::string global = kGlobal;
    // The longer fragment is searched because 4HTEST occurs twice in the global text. Its 11
    // characters are replaced by as many, which changes the scale from 1.0 to 2.0.
    global.replace(global.find("4HTEST,1.0,"), 11, "4HTEST,2.0,");
    ObjPtr all = Load(WriteText("scaled.igs", IgesFile({{110, "110,0.,0.,0.,4.,2.,6.;"}}, global)),
                      Options(0, 0, 1));
    ASSERT_EQ(VPListObjectLength(all.get()), 1);
    double a[3], b[3];
    CurveEnds(Member(all, 0)->U.Crvs, a, b);
    // Model coordinates are divided by the scale, so (4, 2, 6) becomes (2, 1, 3). Halving is exact
    // in binary, hence the very small tolerance.
    const double origin[3] = {0, 0, 0}, halved[3] = {2, 1, 3};
    EXPECT_LT(Distance(a, origin), 1e-15);
    EXPECT_LT(Distance(b, halved), 1e-15);
}

// The format receives the model as trimmed surfaces, so the result is compared with the model's
// own list and not with a model object.
TEST(IgesWrite, ModelIsWrittenAsItsTrimmedSurfaces)
{
    ObjPtr model(VPGenMODELObject(MdlModelNewFromSrf(BicubicSurface())));
    ObjPtr back = RoundTrip(model.get(), "model.igs");
    ASSERT_EQ(VPListObjectLength(back.get()), 1);
    const VPObjectStruct *trimmed = Member(back, 0);
    ASSERT_EQ(trimmed->ObjType, VP_OBJ_TRIMSRF);
    // The model still owns its surface, so it serves as the reference after the save.
    EXPECT_TRUE(CagdSrfsSame(model->U.Mdls->TrimSrfList->Srf, trimmed->U.TrimSrfs->Srf, 1e-14));
    const TrimCrvStruct *loop = trimmed->U.TrimSrfs->TrimCrvList;
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->Pnext, nullptr);
    // The boundary runs round the four sides of the patch and must keep one segment per side.
    EXPECT_EQ(CagdListLength(loop->TrimCrvSegList), 4);
}

} // namespace
