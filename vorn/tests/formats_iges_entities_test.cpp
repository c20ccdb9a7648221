// IGES entities that other CAD tools write, each read from a hand-written
// file and checked against the shape it describes in closed form; and files
// other tools leave not quite clean (bytes after the end, entities of forms
// not read) still read for what they hold.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "formats_iges_support.h"
#include "tess_test_support.h"

using namespace iges_test;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The surface of a surface or trimmed-surface object.
const CagdSrfStruct *SurfaceOf(const VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return nullptr;
    if (Obj->ObjType == VP_OBJ_SURFACE)
        return Obj->U.Srfs;
    if (Obj->ObjType == VP_OBJ_TRIMSRF)
        return Obj->U.TrimSrfs->Srf;
    return nullptr;
}

// Points of Srf on an N x N grid of its domain.
std::vector<std::array<double, 3>> Grid(const CagdSrfStruct *Srf, int N = 12)
{
    std::vector<std::array<double, 3>> points;
    double u0, u1, v0, v1;
    EXPECT_TRUE(CagdSrfDomain(Srf, &u0, &u1, &v0, &v1));
    for (int j = 0; j <= N; ++j)
        for (int i = 0; i <= N; ++i) {
            std::array<double, 3> p;
            CagdSrfEvalToE3(Srf, u0 + (u1 - u0) * i / N, v0 + (v1 - v0) * j / N, p.data());
            points.push_back(p);
        }
    return points;
}

// The area of a trimmed surface's kept region, by its tessellation.
double TrimmedArea(const TrimSrfStruct *TrimSrf)
{
    VPPolygonStruct *polygons = TrimSrf2Polygons(TrimSrf, 1e-4, TRUE, FALSE, FALSE, FALSE);
    double area = 0;
    for (const VPPolygonStruct *pl = polygons; pl != nullptr; pl = pl->Pnext)
        area += tess_test::PolygonArea(pl);
    VPFreePolygonList(polygons);
    return area;
}

// How many warnings hold Text.
int Warned(const vp_test::ReportRecorder &Reports, const std::string &Text)
{
    int count = 0;
    for (const std::string &w : Reports.Warnings)
        count += w.find(Text) != std::string::npos;
    return count;
}

ObjPtr LoadEntities(const std::string &Name, const std::vector<Entity> &Entities,
                    int Messages = 0)
{
    return Load(WriteText(Name, IgesFile(Entities)), Options(0, 0, 1, Messages));
}

// ------------------------------------------------------------ files not quite clean

TEST(IgesForeign, BytesAfterTheTerminateRecordAreIgnored)
{
    const std::string clean = IgesFile(kPlacedArcAndLine);
    std::string sameLine = clean;
    sameLine.insert(sameLine.size() - 1, "\x1a");
    for (const std::string &text : {clean + "\x1a", clean + "\x1a\x1a\n\n", sameLine}) {
        vp_test::ReportRecorder reports;
        ObjPtr all = Load(WriteText("eof_byte.igs", text), Options(0, 0, 1, 1));
        ASSERT_NE(all, nullptr) << (reports.Fatals.empty() ? "" : reports.Fatals[0]);
        EXPECT_EQ(VPListObjectLength(all.get()), 3);
        EXPECT_EQ(Warned(reports, "after the Terminate record"), 1);
    }
}

// Copious data of drawings among curves: centre lines (20, 21) and witness
// lines (40) read as the polyline through their points, sections (31 to 38)
// as one line segment per pair of points, all at the common Z; a form that
// is no geometry is still skipped with a message.
TEST(IgesForeign, CentreWitnessAndSectionLinesReadAsPolylines)
{
    const std::string data = "106,1,4,2.,1.,2.,3.,4.,5.,6.,7.,8.;";
    const struct {
        int Form;
        int Polylines;
    } rows[] = {{20, 1}, {21, 1}, {40, 1}, {31, 2}, {38, 2}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Form);
        const std::vector<Entity> entities = {
            {110, "110,0.,0.,0.,1.,0.,0.;"},
            {106, data, 0, "00000000", row.Form},
            {100, "100,0.,0.,0.,1.,0.,0.,1.;"},
        };
        vp_test::ReportRecorder reports;
        ObjPtr all = LoadEntities("drawing.igs", entities, 1);
        ASSERT_NE(all, nullptr);
        ASSERT_EQ(VPListObjectLength(all.get()), 3);
        EXPECT_EQ(Warned(reports, "skipped"), 0);
        const VPObjectStruct *lines = VPListObjectGet(all.get(), 1);
        ASSERT_EQ(lines->ObjType, VP_OBJ_POLY);
        ASSERT_TRUE(VP_IS_POLYLINE_OBJ(lines));
        std::vector<std::vector<std::array<double, 3>>> got;
        for (const VPPolygonStruct *pl = lines->U.Pl; pl != nullptr; pl = pl->Pnext) {
            got.emplace_back();
            for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext)
                got.back().push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
        }
        ASSERT_EQ(static_cast<int>(got.size()), row.Polylines);
        const std::vector<std::array<double, 3>> all4 = {
            {1, 2, 2}, {3, 4, 2}, {5, 6, 2}, {7, 8, 2}};
        if (row.Polylines == 1) {
            EXPECT_EQ(got[0], all4);
        } else {
            EXPECT_EQ(got[0], (std::vector<std::array<double, 3>>{all4[0], all4[1]}));
            EXPECT_EQ(got[1], (std::vector<std::array<double, 3>>{all4[2], all4[3]}));
        }
    }
    // A section of an odd point count and a form that is no drawing line.
    for (const auto &[form, params] : std::vector<std::pair<int, std::string>>{
             {31, "106,1,3,0.,1.,2.,3.,4.,5.,6.;"}, {30, data}}) {
        SCOPED_TRACE(form);
        vp_test::ReportRecorder reports;
        ObjPtr all = LoadEntities("odd.igs",
                                  {{110, "110,0.,0.,0.,1.,0.,0.;"},
                                   {106, params, 0, "00000000", form},
                                   {100, "100,0.,0.,0.,1.,0.,0.,1.;"}},
                                  1);
        ASSERT_NE(all, nullptr) << ::testing::PrintToString(reports.Fatals);
        EXPECT_EQ(VPListObjectLength(all.get()), 2);
        EXPECT_EQ(Warned(reports, "1 entity skipped: 1 of type 106."), 1);
    }
}

// The points of a list of point objects, in order.
std::vector<std::array<double, 3>> PointsOf(const VPObjectStruct *List)
{
    std::vector<std::array<double, 3>> points;
    for (int i = 0; const VPObjectStruct *p = VPListObjectGet(List, i); ++i)
        if (p->ObjType == VP_OBJ_POINT)
            points.push_back({p->U.Pt[0], p->U.Pt[1], p->U.Pt[2]});
    return points;
}

// Arrays of a dependent point: a rectangular one (3 columns of 2 apart, 2
// rows of 5 apart, from the corner (10, 20, 0)), the same with positions 1
// and 6 left out, and a circular one (4 places a quarter turn apart on a
// radius 2 about (0, 0, 1)).
TEST(IgesForeign, ArrayInstancesAreListsOfPlacedCopies)
{
    using P3 = std::array<double, 3>;
    const struct {
        std::string Params;
        int Type;
        std::vector<P3> Expected;
    } rows[] = {
        {"412,1,1.,10.,20.,0.,3,2,2.,5.,0.,0;", 412,
         {{10, 20, 0}, {12, 20, 0}, {14, 20, 0}, {10, 25, 0}, {12, 25, 0}, {14, 25, 0}}},
        {"412,1,1.,10.,20.,0.,3,2,2.,5.,0.,2,1,1,6;", 412,
         {{12, 20, 0}, {14, 20, 0}, {10, 25, 0}, {12, 25, 0}}},
        {"414,1,4,0.,0.,1.,2.,0.,1.5707963267948966,0;", 414,
         {{2, 0, 1}, {0, 2, 1}, {-2, 0, 1}, {0, -2, 1}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Params);
        vp_test::ReportRecorder reports;
        ObjPtr all = LoadEntities("array.igs",
                                  {{116, "116,0.,0.,0.;", 0, "00010000"},
                                   {row.Type, row.Params},
                                   {110, "110,0.,0.,0.,1.,0.,0.;"}},
                                  1);
        ASSERT_NE(all, nullptr) << ::testing::PrintToString(reports.Fatals);
        ASSERT_EQ(VPListObjectLength(all.get()), 2);
        const VPObjectStruct *copies = VPListObjectGet(all.get(), 0);
        ASSERT_EQ(copies->ObjType, VP_OBJ_LIST_OBJ);
        const std::vector<P3> got = PointsOf(copies);
        ASSERT_EQ(got.size(), row.Expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(got[i][c], row.Expected[i][c], 1e-12) << i << "," << c;
        EXPECT_EQ(Warned(reports, "skipped"), 0);
    }
}

// A curve on a surface that no trimmed surface uses reads as its model
// curve; a general note as the outlines of its text at its place.
TEST(IgesForeign, ALoneCurveOnASurfaceAndAGeneralNoteReadAsGeometry)
{
    vp_test::ReportRecorder reports;
    ObjPtr all = LoadEntities("annotated.igs",
                              {{110, "110,1.,2.,3.,4.,5.,6.;", 0, "00010000"},
                               {142, "142,0,1,0,1,0;"},
                               {212, "212,1,5,10.,2.,1,0.,0.,0,0,1.,2.,0.,5HHello;"},
                               {100, "100,0.,0.,0.,1.,0.,0.,1.;"}},
                              1);
    ASSERT_NE(all, nullptr) << ::testing::PrintToString(reports.Fatals);
    ASSERT_EQ(VPListObjectLength(all.get()), 3);
    EXPECT_EQ(Warned(reports, "skipped"), 0);
    const VPObjectStruct *curve = VPListObjectGet(all.get(), 0);
    ASSERT_EQ(curve->ObjType, VP_OBJ_CURVE);
    double a, b, p[3];
    CagdCrvDomain(curve->U.Crvs, &a, &b);
    CagdCrvEvalToE3(curve->U.Crvs, b, p);
    EXPECT_NEAR(p[0], 4, 1e-12);
    EXPECT_NEAR(p[2], 6, 1e-12);

    const VPObjectStruct *note = VPListObjectGet(all.get(), 1);
    ASSERT_EQ(note->ObjType, VP_OBJ_LIST_OBJ);
    GMBBBboxStruct box;
    ASSERT_NE(GMBBComputeBboxObject(note, &box, FALSE), nullptr);
    // "Hello" set from (1, 2) with letters 2 high: five letters to the right.
    EXPECT_NEAR(box.Min[0], 1.0, 0.5);
    EXPECT_NEAR(box.Min[1], 2.0, 0.5);
    EXPECT_GT(box.Max[0], 5.0);
    EXPECT_LT(box.Max[1], 5.0);
    EXPECT_NEAR(box.Min[2], 0.0, 1e-9);
}

// A composite curve keeps the members that are read; where the skipped one
// leaves a gap the pieces keep their own ends.
TEST(IgesForeign, ACompositeKeepsTheMembersThatAreRead)
{
    struct Case {
        const char *Name;
        std::string Second;
        std::array<double, 3> End;
    } cases[] = {{"joined", "110,1.,0.,0.,1.,1.,0.;", {1, 1, 0}},
                 {"gap", "110,2.,0.,0.,2.,1.,0.;", {2, 1, 0}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<Entity> entities = {
            {102, "102,3,3,5,7;"},
            {110, "110,0.,0.,0.,1.,0.,0.;", 0, "00010000"},
            {999, "999,1.;", 0, "00010000"},
            {110, c.Second, 0, "00010000"},
        };
        vp_test::ReportRecorder reports;
        ObjPtr all = LoadEntities("partial_composite.igs", entities, 1);
        ASSERT_EQ(VPListObjectLength(all.get()), 1);
        const VPObjectStruct *crv = Member(all, 0);
        ASSERT_EQ(crv->ObjType, VP_OBJ_CURVE);
        double start[3], end[3];
        CurveEnds(crv->U.Crvs, start, end);
        const double origin[3] = {0, 0, 0};
        EXPECT_LT(Distance(start, origin), 1e-12);
        EXPECT_LT(Distance(end, c.End.data()), 1e-12);
        EXPECT_EQ(Warned(reports, "1 entity skipped: 1 of type 999."), 1);
    }
}

// ------------------------------------------------------------ splines in the power basis

// (u, u^2, u^3) in two pieces broken at u = 1: the pieces' coefficients are
// those of the Taylor expansions about 0 and 1.
TEST(IgesForeign, ParametricSplineCurveIsItsPolynomial)
{
    const std::vector<Entity> entities = {
        {112, "112,3,2,3,2,0.,1.,3.,"
              "0.,1.,0.,0., 0.,0.,1.,0., 0.,0.,0.,1.,"
              "1.,1.,0.,0., 1.,2.,1.,0., 1.,3.,3.,1.,"
              "3.,1.,0.,0., 9.,6.,1.,0., 27.,27.,9.,1.;"},
    };
    ObjPtr all = LoadEntities("power_curve.igs", entities);
    ASSERT_EQ(VPListObjectLength(all.get()), 1);
    const CagdCrvStruct *crv = Member(all, 0)->U.Crvs;
    double t0, t1;
    ASSERT_TRUE(CagdCrvDomain(crv, &t0, &t1));
    EXPECT_EQ(t0, 0.0);
    EXPECT_EQ(t1, 3.0);
    for (int k = 0; k <= 30; ++k) {
        const double u = 0.1 * k;
        double p[3];
        CagdCrvEvalToE3(crv, u, p);
        const double expected[3] = {u, u * u, u * u * u};
        EXPECT_LT(Distance(p, expected), 1e-12) << "u " << u;
    }
}

// (u, v, u^2 v + v^3) over [0, 2] x [0, 2] in two u pieces, written with and
// without the extra patches after each row and the extra row.
TEST(IgesForeign, ParametricSplineSurfaceIsItsPolynomial)
{
    auto patch = [](double U0) {
        // X = U0 + s, Y = t, Z = (U0 + s)^2 t + t^3; coefficient of s^k t^l at 4 l + k.
        std::vector<double> x(16, 0), y(16, 0), z(16, 0);
        x[0] = U0;
        x[1] = 1;
        y[4] = 1;
        z[4] = U0 * U0;
        z[5] = 2 * U0;
        z[6] = 1;
        z[12] = 1;
        std::string text;
        for (const auto *c : {&x, &y, &z})
            for (double value : *c)
                text += std::to_string(value) + ",";
        return text;
    };
    const std::string zeros = [] {
        std::string text;
        for (int i = 0; i < 48; ++i)
            text += "0.,";
        return text;
    }();
    const std::string head = "114,3,1,2,1,0.,1.,2.,0.,2.,";
    const std::string compact = head + patch(0) + patch(1);
    const std::string full = head + patch(0) + zeros + patch(1) + zeros + zeros + zeros;
    for (std::string params : {full, compact}) {
        params.back() = ';';
        ObjPtr all = LoadEntities("power_surface.igs", {{114, params}});
        ASSERT_EQ(VPListObjectLength(all.get()), 1);
        const CagdSrfStruct *srf = SurfaceOf(Member(all, 0));
        ASSERT_NE(srf, nullptr);
        for (int j = 0; j <= 8; ++j)
            for (int i = 0; i <= 8; ++i) {
                const double u = 0.25 * i, v = 0.25 * j;
                double p[3];
                CagdSrfEvalToE3(srf, u, v, p);
                const double expected[3] = {u, v, u * u * v + v * v * v};
                EXPECT_LT(Distance(p, expected), 1e-12) << u << ", " << v;
            }
    }
}

// ------------------------------------------------------------ surfaces swept from curves

// A line and a half circle above it, joined end to start (direction flag 1):
// the surface runs along both rails and rules straight between them.
TEST(IgesForeign, RuledSurfacePassesThroughBothRails)
{
    const std::vector<Entity> entities = {
        {118, "118,3,5,1,0;", 0, "00000000", 1},
        {110, "110,0.,0.,0.,2.,0.,0.;", 0, "00010000"},
        {100, "100,3.,1.,0.,2.,0.,0.,0.;", 0, "00010000"},
    };
    ObjPtr all = LoadEntities("ruled.igs", entities);
    ASSERT_EQ(VPListObjectLength(all.get()), 1);
    const CagdSrfStruct *srf = SurfaceOf(Member(all, 0));
    ASSERT_NE(srf, nullptr);
    double u0, u1, v0, v1;
    ASSERT_TRUE(CagdSrfDomain(srf, &u0, &u1, &v0, &v1));
    const double centre[3] = {1, 0, 3};
    for (int i = 0; i <= 20; ++i) {
        const double u = u0 + (u1 - u0) * i / 20;
        double low[3], high[3], mid[3];
        CagdSrfEvalToE3(srf, u, v0, low);
        CagdSrfEvalToE3(srf, u, v1, high);
        CagdSrfEvalToE3(srf, u, 0.5 * (v0 + v1), mid);
        EXPECT_LT(std::hypot(low[1], low[2]), 1e-12) << "on the line";
        EXPECT_GE(low[0], -1e-12);
        EXPECT_LE(low[0], 2 + 1e-12);
        EXPECT_NEAR(Distance(high, centre), 1.0, 1e-12) << "on the circle";
        EXPECT_NEAR(high[2], 3.0, 1e-12);
        EXPECT_GE(high[1], -1e-12);
        // Ruled straight: the middle lies on the segment between the rails.
        const double along[3] = {high[0] - low[0], high[1] - low[1], high[2] - low[2]};
        const double toMid[3] = {mid[0] - low[0], mid[1] - low[1], mid[2] - low[2]};
        const double cross[3] = {along[1] * toMid[2] - along[2] * toMid[1],
                                 along[2] * toMid[0] - along[0] * toMid[2],
                                 along[0] * toMid[1] - along[1] * toMid[0]};
        const double length = Distance(low, high);
        EXPECT_LT(std::hypot(cross[0], cross[1], cross[2]) / length, 1e-12);
        const double fraction =
            (along[0] * toMid[0] + along[1] * toMid[1] + along[2] * toMid[2]) / (length * length);
        EXPECT_GT(fraction, 0.0);
        EXPECT_LT(fraction, 1.0);
    }
    // Flag 1: the line's start meets the circle's end.
    double corner[3];
    CagdSrfEvalToE3(srf, u0, v1, corner);
    const double circleEnd[3] = {0, 0, 3};
    EXPECT_LT(Distance(corner, circleEnd), 1e-12);
}

// A line parallel to the axis, revolved a full turn: a cylinder of the
// line's distance; a quarter turn ends where the angle says.
TEST(IgesForeign, RevolvedLineIsACylinderOfItsDistance)
{
    for (const char *end : {"6.283185307179586", "1.5707963267948966"}) {
        SCOPED_TRACE(end);
        const std::vector<Entity> entities = {
            {120, std::string("120,3,5,0.,") + end + ";"},
            {110, "110,0.,0.,0.,0.,0.,1.;", 0, "00010000"},
            {110, "110,2.,0.,0.,2.,0.,5.;", 0, "00010000"},
        };
        ObjPtr all = LoadEntities("revolved.igs", entities);
        ASSERT_EQ(VPListObjectLength(all.get()), 1);
        const CagdSrfStruct *srf = SurfaceOf(Member(all, 0));
        ASSERT_NE(srf, nullptr);
        double zMin = 1e9, zMax = -1e9;
        for (const auto &p : Grid(srf)) {
            EXPECT_NEAR(std::hypot(p[0], p[1]), 2.0, 1e-12);
            zMin = std::min(zMin, p[2]);
            zMax = std::max(zMax, p[2]);
        }
        EXPECT_NEAR(zMin, 0, 1e-12);
        EXPECT_NEAR(zMax, 5, 1e-12);
        double u0, u1, v0, v1, last[3];
        CagdSrfDomain(srf, &u0, &u1, &v0, &v1);
        CagdSrfEvalToE3(srf, u1, v0, last);
        const bool quarter = std::string(end).rfind("1.57", 0) == 0;
        const double expected[3] = {quarter ? 0.0 : 2.0, quarter ? 2.0 : 0.0, 0.0};
        EXPECT_LT(Distance(last, expected), 1e-12);
    }
}

// A circle swept along Z: a cylinder of its radius, as tall as the sweep.
TEST(IgesForeign, TabulatedCylinderSweepsItsDirectrix)
{
    const std::vector<Entity> entities = {
        {122, "122,3,1.5,0.,4.;"},
        {100, "100,0.,0.,0.,1.5,0.,1.5,0.;", 0, "00010000"},
    };
    ObjPtr all = LoadEntities("tabulated.igs", entities);
    ASSERT_EQ(VPListObjectLength(all.get()), 1);
    const CagdSrfStruct *srf = SurfaceOf(Member(all, 0));
    ASSERT_NE(srf, nullptr);
    for (const auto &p : Grid(srf)) {
        EXPECT_NEAR(std::hypot(p[0], p[1]), 1.5, 1e-12);
        EXPECT_GE(p[2], -1e-12);
        EXPECT_LE(p[2], 4 + 1e-12);
    }
}

// ------------------------------------------------------------ planes and bounded surfaces

// A plane z = 2 bounded by a circle: a disc of the circle's area.
TEST(IgesForeign, BoundedPlaneIsTheDiscOfItsCurve)
{
    const std::vector<Entity> entities = {
        {108, "108,0.,0.,1.,2.,3,0.,0.,0.,0.;", 0, "00000000", 1},
        {100, "100,2.,1.,1.,1.5,1.,1.5,1.;", 0, "00010000"},
    };
    ObjPtr all = LoadEntities("plane.igs", entities);
    ASSERT_EQ(VPListObjectLength(all.get()), 1);
    const VPObjectStruct *disc = Member(all, 0);
    ASSERT_EQ(disc->ObjType, VP_OBJ_TRIMSRF);
    for (const auto &p : Grid(disc->U.TrimSrfs->Srf))
        EXPECT_NEAR(p[2], 2.0, 1e-12);
    EXPECT_NEAR(TrimmedArea(disc->U.TrimSrfs), kPi * 0.25, 1e-3);
}

// A 190 plane surface (point, normal, reference direction) bounded (143) by a
// 141 boundary of four lines: a 2 x 3 rectangle, exactly.
TEST(IgesForeign, BoundedSurfaceOfAPlaneSurfaceHasItsBoundary)
{
    const std::vector<Entity> entities = {
        {143, "143,0,3,1,11;"},
        {190, "190,5,7,9;", 0, "00010000", 1},
        {116, "116,0.,0.,1.;", 0, "00010000"},
        {123, "123,0.,0.,1.;", 0, "00010000"},
        {123, "123,1.,0.,0.;", 0, "00010000"},
        {141, "141,0,1,3,4,13,1,0,15,1,0,17,2,0,19,1,0;", 0, "00010000"},
        {110, "110,1.,1.,1.,3.,1.,1.;", 0, "00010000"},
        {110, "110,3.,1.,1.,3.,4.,1.;", 0, "00010000"},
        {110, "110,1.,4.,1.,3.,4.,1.;", 0, "00010000"}, // used reversed (sense 2)
        {110, "110,1.,4.,1.,1.,1.,1.;", 0, "00010000"},
    };
    ObjPtr all = LoadEntities("bounded.igs", entities);
    ASSERT_EQ(VPListObjectLength(all.get()), 1);
    const VPObjectStruct *face = Member(all, 0);
    ASSERT_EQ(face->ObjType, VP_OBJ_TRIMSRF);
    for (const auto &p : Grid(face->U.TrimSrfs->Srf))
        EXPECT_NEAR(p[2], 1.0, 1e-12);
    EXPECT_NEAR(TrimmedArea(face->U.TrimSrfs), 6.0, 1e-9);
}

// A trimmed surface (144) on a tabulated cylinder (a flat 4 x 3 rectangle),
// its boundary a 2 x 1 rectangle given in model space and in the surface's
// own parameters (u, v in [0, 1]). Parameter curves written in another
// convention (u and v swapped) miss the model curves: those are used.
TEST(IgesForeign, ParameterCurvesThatMissTheirModelCurvesGiveWay)
{
    const std::string model = "106,2,5,1.,0.,1.,3.,0.,1.,3.,0.,2.,1.,0.,2.,1.,0.,1.;";
    const std::string right = "106,1,5,0.,0.25,0.33333333333333333,0.75,0.33333333333333333,"
                              "0.75,0.66666666666666667,0.25,0.66666666666666667,0.25,"
                              "0.33333333333333333;";
    const std::string swapped = "106,1,5,0.,0.33333333333333333,0.25,0.33333333333333333,0.75,"
                                "0.66666666666666667,0.75,0.66666666666666667,0.25,"
                                "0.33333333333333333,0.25;";
    for (const std::string &param : {right, swapped}) {
        const std::vector<Entity> entities = {
            {144, "144,3,1,0,7;"},
            {122, "122,5,0.,0.,3.;", 0, "00010000"},
            {110, "110,0.,0.,0.,4.,0.,0.;", 0, "00010000"},
            {142, "142,1,3,9,11,2;", 0, "00010000"},
            {106, param, 0, "00010500", 12},
            {106, model, 0, "00010000", 12},
        };
        vp_test::ReportRecorder reports;
        ObjPtr all = LoadEntities("pcurves.igs", entities, 1);
        ASSERT_EQ(VPListObjectLength(all.get()), 1);
        const VPObjectStruct *face = Member(all, 0);
        ASSERT_EQ(face->ObjType, VP_OBJ_TRIMSRF);
        EXPECT_NEAR(TrimmedArea(face->U.TrimSrfs), 2.0, 1e-9);
        EXPECT_EQ(Warned(reports, "parameter curves miss"), param == swapped ? 1 : 0);
    }
}

// ------------------------------------------------------------ offsets

// A circle of radius 2 offset by 0.5 outwards (the circle turns
// counter-clockwise about the plane normal): radius 2.5 within the file's
// resolution (1e-6 in the test files).
TEST(IgesForeign, OffsetCurveOfACircleIsTheLargerCircle)
{
    const std::vector<Entity> entities = {
        {130, "130,3,1,0,0,0,0.5,0.,0.,0.,0.,0.,1.,0.,1.;"},
        {126, "", 0, "00010000"},
    };
    // A full rational circle of radius 2 about (1, 1, 0) as a 126.
    CagdCrvStruct *circle = nullptr;
    {
        const double centre[3] = {1, 1, 0};
        circle = BspCrvCreateCircle(centre, 2.0);
    }
    std::string spline = "126,8,2,1,1,0,0,";
    for (int i = 0; i < 12; ++i)
        spline += std::to_string(circle->KnotVector[i]) + ",";
    for (int i = 0; i < 9; ++i) {
        char number[40];
        std::snprintf(number, sizeof(number), "%.17g,", circle->Points[0][i]);
        spline += number;
    }
    for (int i = 0; i < 9; ++i)
        for (int c = 1; c <= 3; ++c) {
            char number[40];
            std::snprintf(number, sizeof(number), "%.17g,", circle->Points[c][i] / circle->Points[0][i]);
            spline += number;
        }
    spline += "0.,1.,0.,0.,1.;";
    CagdCrvFree(circle);
    std::vector<Entity> file = entities;
    file[1].Params = spline;
    ObjPtr all = LoadEntities("offset_curve.igs", file);
    ASSERT_EQ(VPListObjectLength(all.get()), 1);
    const CagdCrvStruct *crv = Member(all, 0)->U.Crvs;
    double t0, t1;
    ASSERT_TRUE(CagdCrvDomain(crv, &t0, &t1));
    const double centre[3] = {1, 1, 0};
    for (int k = 0; k <= 200; ++k) {
        double p[3];
        CagdCrvEvalToE3(crv, t0 + (t1 - t0) * k / 200, p);
        EXPECT_NEAR(Distance(p, centre), 2.5, 1e-6) << k;
        EXPECT_NEAR(p[2], 0.0, 1e-12);
    }
}

// A sphere (the revolved half circle) offset by 1 along its outward normal:
// the sphere one larger, within the file's resolution.
TEST(IgesForeign, OffsetSurfaceOfASphereIsTheLargerSphere)
{
    const std::vector<Entity> entities = {
        {140, "140,0.,0.,1.,1.,3;"},
        {120, "120,5,7,0.,6.283185307179586;", 0, "00010000"},
        {110, "110,0.,0.,0.,0.,0.,1.;", 0, "00010000"},
        {100, "100,0.,0.,0.,0.,-2.,0.,2.;", 0, "00010000", 0, "", },
    };
    // The half circle lies in the XY plane of its own frame; a 124 stands it
    // up in XZ: (x, y, z) -> (x, -z, y).
    std::vector<Entity> file = entities;
    file.push_back({124, "124,1.,0.,0.,0.,0.,0.,-1.,0.,0.,1.,0.,0.;", 0, "00010000"});
    file[3].Transform = 9;
    ObjPtr all = LoadEntities("offset_surface.igs", file);
    ASSERT_EQ(VPListObjectLength(all.get()), 1);
    const CagdSrfStruct *srf = SurfaceOf(Member(all, 0));
    ASSERT_NE(srf, nullptr);
    for (const auto &p : Grid(srf, 16)) {
        const double origin[3] = {0, 0, 0};
        EXPECT_NEAR(Distance(p.data(), origin), 3.0, 1e-6);
    }
}

} // namespace
