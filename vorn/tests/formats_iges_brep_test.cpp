// IGES boundary representations as CAD systems write them by default: a
// manifold solid of a shell of faces on analytic surfaces, bounded by loops of
// edges between listed vertices. Each face is read as a trimmed surface on an
// exact rational B-spline of its surface, checked against the closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "formats_iges_support.h"
#include "tess_test_support.h"

using namespace iges_test;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Every vertex of a tessellation of a trimmed surface (tolerance 1e-3) and
// the area of its triangles.
struct Tessellation {
    std::vector<std::array<double, 3>> Points;
    double Area = 0;
};

Tessellation Tessellate(const TrimSrfStruct *TrimSrf)
{
    Tessellation t;
    VPPolygonStruct *polygons = TrimSrf2Polygons(TrimSrf, 1e-3, TRUE, FALSE, FALSE, FALSE);
    for (const VPPolygonStruct *pl = polygons; pl != nullptr; pl = pl->Pnext) {
        t.Area += tess_test::PolygonArea(pl);
        for (const VPVertexStruct *v : tess_test::Vertices(pl))
            t.Points.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
    }
    VPFreePolygonList(polygons);
    return t;
}

// The faces of a loaded solid or of a single loaded face.
std::vector<const TrimSrfStruct *> Faces(const ObjPtr &All)
{
    std::vector<const TrimSrfStruct *> faces;
    for (int i = 0; Member(All, i) != nullptr; ++i) {
        const VPObjectStruct *obj = Member(All, i);
        if (obj->ObjType == VP_OBJ_TRIMSRF)
            faces.push_back(obj->U.TrimSrfs);
        for (int k = 0; obj->ObjType == VP_OBJ_LIST_OBJ && VPListObjectGet(obj, k) != nullptr; ++k)
            if (VPListObjectGet(obj, k)->ObjType == VP_OBJ_TRIMSRF)
                faces.push_back(VPListObjectGet(obj, k)->U.TrimSrfs);
    }
    return faces;
}

TEST(IgesBrep, BoxSolidGivesSixOutwardFacesOfTheBoxArea)
{
    vp_test::ReportRecorder reports;
    ObjPtr all = Load(WriteText("box_solid.igs", BoxFile()), Options(0, 0, 1, 1));
    ASSERT_NE(all, nullptr) << (reports.Fatals.empty() ? "" : reports.Fatals[0]);
    ASSERT_EQ(VPListObjectLength(all.get()), 1);
    ASSERT_EQ(Member(all, 0)->ObjType, VP_OBJ_LIST_OBJ) << "a solid is the list of its faces";
    const std::vector<const TrimSrfStruct *> faces = Faces(all);
    ASSERT_EQ(faces.size(), 6u);
    double area = 0;
    const double centre[3] = {0.5, 1, 1.5};
    for (const TrimSrfStruct *face : faces) {
        const Tessellation t = Tessellate(face);
        area += t.Area;
        // Outward: the normal in the middle of the face's surface points away
        // from the box's centre.
        double u0, u1, v0, v1, middle[3], normal[3];
        ASSERT_TRUE(CagdSrfDomain(face->Srf, &u0, &u1, &v0, &v1));
        CagdSrfEvalToE3(face->Srf, 0.5 * (u0 + u1), 0.5 * (v0 + v1), middle);
        ASSERT_TRUE(CagdSrfNormalToData(face->Srf, 0.5 * (u0 + u1), 0.5 * (v0 + v1), TRUE, normal));
        double outward = 0;
        for (int c = 0; c < 3; ++c)
            outward += normal[c] * (middle[c] - centre[c]);
        EXPECT_GT(outward, 0);
    }
    EXPECT_NEAR(area, 2 * (1 * 2 + 2 * 3 + 3 * 1), 1e-9);
    for (const std::string &w : reports.Warnings)
        EXPECT_EQ(w.find("skipped"), std::string::npos) << w;
}

// ------------------------------------------------------------ single faces

// The rectangle [1, 3] x [1, 2] of a B-spline plane (128) over [0, 4] x
// [0, 3], as one face (510) bounded by a loop (508) of four lines (110)
// between listed vertices, with no shell around it. Writers of single faces
// mark the face dependent or not.
std::string SingleFaceFile(bool IndependentFace)
{
    FileBuilder f;
    const int plane = f.Add(128, Entry(128, "1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,"
                                            "1.,1.,1.,1.,0.,0.,0.,4.,0.,0.,0.,3.,0.,4.,3.,0.,"
                                            "0.,1.,0.,1.,"));
    const std::vector<std::vector<double>> corners = {{1, 1, 0}, {3, 1, 0}, {3, 2, 0}, {1, 2, 0}};
    std::string vertexList = "4,";
    for (const auto &corner : corners)
        vertexList += Join(corner);
    const int vertices = f.Add(502, Entry(502, vertexList), 1);
    std::string edgeList = "4,";
    for (long long k = 0; k < 4; ++k) {
        std::vector<double> ends = corners[static_cast<size_t>(k)];
        const auto &to = corners[static_cast<size_t>((k + 1) % 4)];
        ends.insert(ends.end(), to.begin(), to.end());
        const int line = f.Add(110, Entry(110, Join(ends)));
        edgeList += Fields({line, vertices, k + 1, vertices, (k + 1) % 4 + 1});
    }
    const int edges = f.Add(504, Entry(504, edgeList), 1);
    std::string loop = "4,";
    for (long long k = 1; k <= 4; ++k)
        loop += Fields({0, edges, k, 1, 0});
    const int loopPointer = f.Add(508, Entry(508, loop), 1);
    f.Add(510, Entry(510, Fields({plane, 1, 1, loopPointer})), 1, IndependentFace);
    return f.Text();
}

TEST(IgesBrep, AFaceWithoutAShellIsATrimmedSurfaceBoundedByItsLoop)
{
    for (const bool independent : {false, true}) {
        SCOPED_TRACE(independent ? "independent face" : "dependent face");
        vp_test::ReportRecorder reports;
        ObjPtr all = Load(WriteText("single_face.igs", SingleFaceFile(independent)),
                          Options(0, 0, 1, 1));
        ASSERT_NE(all, nullptr) << (reports.Fatals.empty() ? "" : reports.Fatals[0]);
        ASSERT_EQ(VPListObjectLength(all.get()), 1) << "the face alone, not its edges";
        const std::vector<const TrimSrfStruct *> faces = Faces(all);
        ASSERT_EQ(faces.size(), 1u);

        // One loop, in the plane's parameters the rectangle (x / 4, y / 3).
        const TrimCrvStruct *loops = faces.front()->TrimCrvList;
        ASSERT_NE(loops, nullptr);
        EXPECT_EQ(loops->Pnext, nullptr);
        double low[2] = {1e30, 1e30}, high[2] = {-1e30, -1e30};
        for (const TrimCrvSegStruct *seg = loops->TrimCrvSegList; seg != nullptr; seg = seg->Pnext)
            for (int i = 0; i < seg->UVCrv->Length; ++i) {
                double uv[3];
                CagdCoerceToE3(uv, seg->UVCrv->Points, i, seg->UVCrv->PType);
                for (int c = 0; c < 2; ++c) {
                    low[c] = std::min(low[c], uv[c]);
                    high[c] = std::max(high[c], uv[c]);
                }
            }
        EXPECT_NEAR(low[0], 0.25, 1e-9);
        EXPECT_NEAR(high[0], 0.75, 1e-9);
        EXPECT_NEAR(low[1], 1.0 / 3.0, 1e-9);
        EXPECT_NEAR(high[1], 2.0 / 3.0, 1e-9);

        // The face covers the rectangle and nothing outside it.
        const Tessellation t = Tessellate(faces.front());
        EXPECT_NEAR(t.Area, 2.0, 1e-9);
        for (const auto &p : t.Points) {
            EXPECT_GT(p[0], 1 - 1e-9);
            EXPECT_LT(p[0], 3 + 1e-9);
            EXPECT_GT(p[1], 1 - 1e-9);
            EXPECT_LT(p[1], 2 + 1e-9);
        }
        for (const std::string &w : reports.Warnings)
            EXPECT_EQ(w.find("skipped"), std::string::npos) << w;
    }
}

// ------------------------------------------------------------ curved faces

struct CurvedCase {
    const char *Name;
    std::string File;
    double Area;
    std::function<double(const std::array<double, 3> &)> Off; // distance-like, 0 on the surface
};

// A whole sphere of radius 2 about (1, 2, 3), as SphereFaceFile writes it.
CurvedCase Sphere()
{
    return {"sphere", SphereFaceFile(), 4 * kPi * 4, [](const std::array<double, 3> &P) {
                return std::hypot(P[0] - 1, P[1] - 2, P[2] - 3) - 2;
            }};
}

// The northern half of the same sphere: equator, seam up, pole, seam down.
CurvedCase Hemisphere()
{
    FileBuilder f;
    const std::vector<double> centre = {1, 2, 3};
    const Frame frame = AddFrame(f, centre);
    const int sphere = f.Add(196, Entry(196, Fields({frame.Centre}) + "2.," +
                                                 Fields({frame.Axis, frame.Reference})),
                             1);
    const int equator = f.Add(100, Entry(100, "3.,1.,2.,3.,2.,3.,2.,"));
    const int up = AddStandUp(f, centre);
    const int seam = f.Add(100, Entry(100, "0.,0.,0.,2.,0.,0.,2.,"), 0, false, up);
    const int vertices = f.Add(502, Entry(502, "2,3.,2.,3.,1.,2.,5.,"), 1);
    const int edges = f.Add(504, Entry(504, Fields({2, equator, vertices, 1, vertices, 1, seam,
                                                    vertices, 1, vertices, 2})),
                            1);
    const int loop = f.Add(508, Entry(508, Fields({4, 0, edges, 1, 1, 0, 0, edges, 2, 1, 0, 1,
                                                   vertices, 2, 1, 0, 0, edges, 2, 0, 0})),
                           1);
    f.Add(510, Entry(510, Fields({sphere, 1, 1, loop})), 1, true);
    return {"hemisphere", f.Text(), 2 * kPi * 4, [](const std::array<double, 3> &P) {
                const double off = std::hypot(P[0] - 1, P[1] - 2, P[2] - 3) - 2;
                return P[2] < 3 - 1e-12 ? 1.0 : off; // nothing below the equator
            }};
}

// The side of a cylinder (192) or a cone (194) between two circles, with the
// seam along the axis.
CurvedCase Revolved(bool Cone)
{
    FileBuilder f;
    const Frame frame = AddFrame(f, {0, 0, 0});
    const double slope = std::tan(30 * kPi / 180), top = Cone ? 1.5 + 4 * slope : 1.5;
    const int surface =
        Cone ? f.Add(194, Entry(194, Fields({frame.Centre, frame.Axis}) + "1.5,30.," +
                                         Fields({frame.Reference})),
                     1)
             : f.Add(192, Entry(192, Fields({frame.Centre, frame.Axis}) + "1.5," +
                                         Fields({frame.Reference})),
                     1);
    const int bottom = f.Add(100, Entry(100, "0.,0.,0.,1.5,0.,1.5,0.,"));
    const int upper = f.Add(100, Entry(100, Join({4, 0, 0, top, 0, top, 0})));
    const int seam = f.Add(110, Entry(110, Join({1.5, 0, 0, top, 0, 4})));
    const int vertices = f.Add(502, Entry(502, "2," + Join({1.5, 0, 0, top, 0, 4})), 1);
    const int edges =
        f.Add(504, Entry(504, Fields({3, bottom, vertices, 1, vertices, 1, seam, vertices, 1,
                                      vertices, 2, upper, vertices, 2, vertices, 2})),
              1);
    const int loop = f.Add(508, Entry(508, Fields({4, 0, edges, 1, 1, 0, 0, edges, 2, 1, 0, 0,
                                                   edges, 3, 0, 0, 0, edges, 2, 0, 0})),
                           1);
    f.Add(510, Entry(510, Fields({surface, 1, 1, loop})), 1, true);
    const double slant = 4 / std::cos(30 * kPi / 180);
    return {Cone ? "cone" : "cylinder", f.Text(),
            Cone ? kPi * (1.5 + top) * slant : 2 * kPi * 1.5 * 4,
            [Cone, slope](const std::array<double, 3> &P) {
                const double off = std::hypot(P[0], P[1]) - (Cone ? 1.5 + P[2] * slope : 1.5);
                return P[2] < -1e-12 || P[2] > 4 + 1e-12 ? 1.0 : off;
            }};
}

// A whole torus: the meridian seam, the outer equator seam, both again back.
CurvedCase Torus()
{
    FileBuilder f;
    const Frame frame = AddFrame(f, {0, 0, 0});
    const int torus = f.Add(198, Entry(198, Fields({frame.Centre, frame.Axis}) + "3.,1.," +
                                                Fields({frame.Reference})),
                            1);
    const int up = AddStandUp(f, {0, 0, 0});
    const int meridian = f.Add(100, Entry(100, "0.,3.,0.,4.,0.,4.,0.,"), 0, false, up);
    const int equator = f.Add(100, Entry(100, "0.,0.,0.,4.,0.,4.,0.,"));
    const int vertices = f.Add(502, Entry(502, "1,4.,0.,0.,"), 1);
    const int edges = f.Add(504, Entry(504, Fields({2, meridian, vertices, 1, vertices, 1,
                                                    equator, vertices, 1, vertices, 1})),
                            1);
    const int loop = f.Add(508, Entry(508, Fields({4, 0, edges, 1, 1, 0, 0, edges, 2, 1, 0, 0,
                                                   edges, 1, 0, 0, 0, edges, 2, 0, 0})),
                           1);
    f.Add(510, Entry(510, Fields({torus, 1, 1, loop})), 1, true);
    return {"torus", f.Text(), 4 * kPi * kPi * 3, [](const std::array<double, 3> &P) {
                return std::hypot(std::hypot(P[0], P[1]) - 3, P[2]) - 1;
            }};
}

// Faces without seam edges, their loops going round the axis: the side of a
// cylinder between two circles (the upper one run clockwise, as the face
// lies below it, or counter-clockwise as some writers leave it), the cap of
// a sphere above a circle, a cone from a circle down to its apex.
CurvedCase RoundLoops(const char *Kind, bool UpperReversed = true)
{
    FileBuilder f;
    const std::string kind = Kind;
    const bool cylinder = kind == "band", sphere = kind == "cap";
    const std::vector<double> centre = sphere ? std::vector<double>{1, 2, 3}
                                              : std::vector<double>{0, 0, 0};
    const Frame frame = AddFrame(f, centre);
    const double slope = std::tan(30 * kPi / 180);
    int surface = 0;
    if (cylinder)
        surface = f.Add(192, Entry(192, Fields({frame.Centre, frame.Axis}) + "1.5," +
                                            Fields({frame.Reference})),
                        1);
    else if (sphere)
        surface = f.Add(196, Entry(196, Fields({frame.Centre}) + "2.," +
                                            Fields({frame.Axis, frame.Reference})),
                        1);
    else
        surface = f.Add(194, Entry(194, Fields({frame.Centre, frame.Axis}) + "1.5,30.," +
                                            Fields({frame.Reference})),
                        1);
    // The circles: the band's bottom and top, the cap's latitude 30 degrees,
    // the cone's rim at height 2.
    std::vector<std::vector<double>> circles;
    if (cylinder)
        circles = {{0, 0, 0, 1.5, 0, 1.5, 0}, {4, 0, 0, 1.5, 0, 1.5, 0}};
    else if (sphere)
        circles = {{4, 1, 2, 1 + std::sqrt(3.0), 2, 1 + std::sqrt(3.0), 2}};
    else
        circles = {{2, 0, 0, 1.5 + 2 * slope, 0, 1.5 + 2 * slope, 0}};
    std::vector<double> corners;
    std::string edgeList = std::to_string(circles.size()) + ",";
    for (size_t k = 0; k < circles.size(); ++k) {
        const int circle = f.Add(100, Entry(100, Join(circles[k])));
        edgeList += Fields({circle, 0, 0, 0, 0});
    }
    const int edges = f.Add(504, Entry(504, edgeList), 1);
    std::string face = Fields({surface, static_cast<long long>(circles.size()), 1});
    for (size_t k = 0; k < circles.size(); ++k) {
        // Counter-clockwise about the axis keeps the face above; the cone's
        // rim and the band's top run the other way.
        const bool forward = cylinder ? (k == 0 || !UpperReversed) : sphere;
        face += Fields({f.Add(508, Entry(508, Fields({1, 0, edges, static_cast<long long>(k) + 1,
                                                      forward ? 1 : 0, 0})),
                              1)});
    }
    f.Add(510, Entry(510, face), 1, true);
    const double rim = 1.5 + 2 * slope, apex = 1.5 / slope;
    if (cylinder)
        return {UpperReversed ? "band" : "band, both loops counter-clockwise", f.Text(),
                2 * kPi * 1.5 * 4, [](const std::array<double, 3> &P) {
                    const double off = std::hypot(P[0], P[1]) - 1.5;
                    return P[2] < -1e-12 || P[2] > 4 + 1e-12 ? 1.0 : off;
                }};
    if (sphere)
        return {"cap", f.Text(), 2 * kPi * 2 * 1, [](const std::array<double, 3> &P) {
                    const double off = std::hypot(P[0] - 1, P[1] - 2, P[2] - 3) - 2;
                    return P[2] < 4 - 1e-9 ? 1.0 : off;
                }};
    return {"cone to its apex", f.Text(), kPi * rim * (2 + apex) / std::cos(30 * kPi / 180),
            [slope](const std::array<double, 3> &P) {
                const double off = std::hypot(P[0], P[1]) - (1.5 + P[2] * slope);
                return P[2] > 2 + 1e-12 ? 1.0 : off;
            }};
}

// Each face lies on its analytic surface to rounding (the B-spline is exact),
// and covers the face's area (to the tessellation's tolerance).
TEST(IgesBrep, CurvedFacesLieOnTheirSurfaceAndCoverTheirArea)
{
    for (const CurvedCase &c : {Sphere(), Hemisphere(), Revolved(false), Revolved(true), Torus(),
                                RoundLoops("band"), RoundLoops("band", false), RoundLoops("cap"),
                                RoundLoops("cone")}) {
        SCOPED_TRACE(c.Name);
        vp_test::ReportRecorder reports;
        ObjPtr all = Load(WriteText(std::string(c.Name) + "_face.igs", c.File), Options(0, 0, 1, 1));
        ASSERT_NE(all, nullptr) << (reports.Fatals.empty() ? "" : reports.Fatals[0]);
        const std::vector<const TrimSrfStruct *> faces = Faces(all);
        ASSERT_EQ(faces.size(), 1u);
        const Tessellation t = Tessellate(faces.front());
        ASSERT_FALSE(t.Points.empty());
        double worst = 0;
        for (const auto &p : t.Points)
            worst = std::max(worst, std::fabs(c.Off(p)));
        EXPECT_LT(worst, 1e-12);
        EXPECT_NEAR(t.Area / c.Area, 1.0, 2e-3);
        EXPECT_TRUE(reports.Warnings.empty()) << reports.Warnings[0];
    }
}

} // namespace
