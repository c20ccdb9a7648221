// The aggregation plug-in: its arithmetic alone, then each row on the
// headless host against placements computed here.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoDllAggregateMath.h"
#include "KelmoHarnessPanel.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "cagd.h"
#include "geom.h"
#include "prim.h"
#include "triv.h"

namespace
{

using Vec = std::array<double, 3>;

// ---- The arithmetic.

TEST(AggregateMath, CurveParametersSpaceCopiesAndNeverPassTheEnd)
{
    // Params are fractions of the domain. Three copies on an open curve are 1/2 apart and include
    // both ends. On a closed curve they are 1/3 apart and stop at 2/3, because the end is the
    // starting point again.
    struct Case {
        double Times;
        bool Closed;
        std::vector<double> Params;
    } cases[] = {
        {3, false, {0, 0.5, 1}},
        {3, true, {0, 1.0 / 3, 2.0 / 3}},
        {2, true, {0, 0.5}},
        // 2.5 copies on an open curve: n = 1.5, the third one would land at 4/3.
        {2.5, false, {0, 2.0 / 3, 1}},
    };
    for (const Case &c : cases) {
        // Over [1, 3] so that the offset and the scale both show.
        const std::vector<double> got = KelmoAgrgtCurveParams(1, 3, c.Times, c.Closed);
        // The sizes must agree before the loop, which indexes Params by the length of the computed
        // list. A fraction of 2/3 is then expected at 1 + 2 * 2/3 = 7/3.
        ASSERT_EQ(got.size(), c.Params.size()) << c.Times << (c.Closed ? " closed" : " open");
        for (size_t i = 0; i < got.size(); i++)
            EXPECT_NEAR(got[i], 1 + 2 * c.Params[i], 1e-12) << c.Times << " copy " << i;
    }
}

TEST(AggregateMath, ApproximationOrderSkipsOneAndTwo)
{
    // Coming from 0, both 1 and 2 move up to 3; coming from 3 or 4, they fall to 0. The last four
    // cases choose an order outside the gap and must get it back unchanged.
    struct Case {
        int Last, New, Shown;
    } cases[] = {{0, 1, 3}, {0, 2, 3}, {3, 2, 0}, {4, 1, 0}, {3, 4, 4}, {4, 3, 3}, {0, 4, 4},
                 {3, 3, 3}};
    for (const Case &c : cases)
        EXPECT_EQ(KelmoAgrgtNextOrder(c.Last, c.New), c.Shown) << c.Last << " -> " << c.New;
}

TEST(AggregateMath, BoundaryMaskBitsAndContradiction)
{
    // Bytes in the panel's order: U Min, V Min, W Min, U Max, V Max, W Max.
    const int shellBits[6] = {1, 4, 16, 2, 8, 32};
    // One side is switched on at a time. The bytes list the three Min sides before the three Max
    // sides, while the bits pair Min with Max for each direction: byte 3, U Max, is bit value 2
    // and byte 1, V Min, is 4.
    for (int b = 0; b < 6; b++) {
        uint8_t shell[6] = {}, cap[6] = {};
        // Starting from true shows that the function clears the flag itself when there is no
        // conflict.
        bool contradiction = true;
        shell[b] = 1;
        EXPECT_EQ(KelmoAgrgtMaskBits(shell, cap, contradiction), shellBits[b]) << b;
        EXPECT_FALSE(contradiction);
        shell[b] = 0, cap[b] = 1;
        // Caps use the same six bits moved up by six, so a cap on U Min is 64 and one on W Max is
        // 32 * 64 = 2048.
        EXPECT_EQ(KelmoAgrgtMaskBits(shell, cap, contradiction), shellBits[b] << 6) << b;
    }
    // U Min asks for both a wall and a cap, V Max for a wall alone. The whole mask becomes 0, so
    // the V Max wall, worth 8 by itself, is lost too.
    uint8_t shell[6] = {1, 0, 0, 0, 1, 0}, cap[6] = {1, 0, 0, 0, 0, 0};
    bool contradiction = false;
    EXPECT_EQ(KelmoAgrgtMaskBits(shell, cap, contradiction), 0);
    EXPECT_TRUE(contradiction);
}

TEST(AggregateMath, TileMatrixNormalisesAndRefusesAFlatTile)
{
    // The box is 2 wide and 4 deep with no height, so x is scaled by 1/2 and y by 1/4. Both
    // corners lie at the lowest z and must land on the base level, -0.1.
    const double min[3] = {1, 2, 3}, max[3] = {3, 6, 3};
    // Points multiply this matrix as row vectors, so the translation is in row 3.
    double mat[4][4];
    ASSERT_TRUE(KelmoAgrgtTileMatrix(min, max, -0.1, 0.2, mat));
    // The box's corners go to (0, 0, base) and (1, 1, base): no height, no scale in z.
    for (const auto &[from, to] : {std::pair<Vec, Vec>{{1, 2, 3}, {0, 0, -0.1}},
                                   std::pair<Vec, Vec>{{3, 6, 3}, {1, 1, -0.1}}})
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(from[0] * mat[0][c] + from[1] * mat[1][c] + from[2] * mat[2][c] +
                            mat[3][c],
                        to[c], 1e-12);
    // The largest x equals the smallest, 1, so the width is zero and no scale can bring it to 1.
    // The extents in y and z are fine, which leaves x as the only reason to refuse.
    const double thin[3] = {1, 6, 5};
    EXPECT_FALSE(KelmoAgrgtTileMatrix(min, thin, 0, 1, mat));
}

// ---- The rows on the host.

Vec BoxMin(const VPObjectStruct *Obj)
{
    // An object without vertices comes back as 1e30 in each coordinate, which fails the
    // comparisons instead of looking like a placement at the origin.
    Vec min = {1e30, 1e30, 1e30};
    for (const Vec &v : KelmoHarnessVertices(Obj))
        for (int c = 0; c < 3; c++)
            min[c] = std::min(min[c], v[c]);
    return min;
}

// An object's name without the scene's unique-id suffix.
std::string BaseName(const VPObjectStruct *Obj)
{
    // A name without the suffix is kept whole, since find then returns npos. An object with no
    // name gives an empty string.
    const std::string name = Obj->ObjName != nullptr ? Obj->ObjName : "";
    return name.substr(0, name.find("_@"));
}

// Its lowest corner is the origin, so the lowest corner of a copy that is only moved is the move
// itself. The placement tests read positions that way.
VPObjectStruct *UnitBox()
{
    // The kind of primitive is a setting of the library, not an argument of the box call, so it
    // has to be chosen beforehand.
    PrimSetGeneratePrimType(PRIM_TYPE_POLYGONS);
    const double corner[3] = {0, 0, 0};
    return PrimGenBOXObject(corner, 1, 1, 1);
}

// GoogleTest builds a new fixture for each test, so every test has a host and scene of its own. If
// the plug-in does not load, the fatal assertion in SetUp keeps the test body from running.
class AggregateTest : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE)); }
    // The name returned by the host, not the one passed in, is what the tests write into their
    // input strings.
    std::string Add(VPObjectStruct *Obj, const char *Name)
    {
        VPSetObjectName(Obj, Name);
        return Host.AddObject(Obj);
    }
    KelmoPluginHarness Host;
};

// The counts of copies of the grid, surface and volume rows take whole
// numbers from one up; their neighbours on the panel get no such range.
TEST_F(AggregateTest, CountsOfCopiesStartAtOne)
{
    // First and Last are panel indices, with the result's name at 0. For the surface row, index 3
    // is the tile tolerance and 6 the first real after the counts, so neither neighbour is a
    // count.
    struct Case {
        const char *Row;
        int First, Last;
    } cases[] = {{"VRN_MDLR_AGGREGATE_OBJ_GRID", 5, 7},
                 {"VRN_MDLR_AGGREGATE_OBJ_SRF", 4, 5},
                 {"VRN_MDLR_AGGREGATE_OBJ_VOL", 4, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Row);
        KelmoHarnessPanel *panel = Host.OpenPanel(c.Row);
        ASSERT_NE(panel, nullptr);
        double lo = 0, hi = 0;
        for (int i = c.First; i <= c.Last; i++) {
            ASSERT_TRUE(panel->Range(i, -1, lo, hi)) << i;
            EXPECT_EQ(lo, 1) << i;
            EXPECT_EQ(hi, 2147483647) << i;
        }
        EXPECT_FALSE(panel->Range(c.First - 1, -1, lo, hi));
        EXPECT_FALSE(panel->Range(c.Last + 1, -1, lo, hi));
        Host.Close();
    }
}

TEST_F(AggregateTest, GridCopiesLandAtTheGridPointsXFastest)
{
    const std::string box = Add(UnitBox(), "Tile");
    // The steps are 2, 1, 1 and the counts 3, 2, 1. Copy 4 is thus the second in x of the second
    // row, at (2, 1, 0).
    ASSERT_TRUE(Host.Run("VRN_MDLR_AGGREGATE_OBJ_GRID",
                         "G\"Lattice\";O\"" + box + "\";R2;R1;R1;I3;I2;I1;"));
    const VPObjectStruct *list = Host.Result("Lattice");
    ASSERT_NE(list, nullptr) << ::testing::PrintToString(KelmoHarnessAllTexts(Host));
    ASSERT_TRUE(VP_IS_OLST_OBJ(list));
    const Vec expected[] = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {0, 1, 0}, {2, 1, 0}, {4, 1, 0}};
    ASSERT_EQ(VPListObjectLength(list), 6);
    for (int i = 0; i < 6; i++) {
        const Vec min = BoxMin(VPListObjectGet(list, i));
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(min[c], expected[i][c], 1e-12) << "copy " << i;
    }
}

// An open line along x and a closed square, both of domain length 6 and 4.
VPObjectStruct *OpenLine()
{
    const double a[3] = {0, 0, 0}, b[3] = {6, 0, 0};
    return VPGenCRVObject(CagdMergePtPt2(a, b));
}

VPObjectStruct *ClosedSquare()
{
    // The first and last points coincide, which closes the square. Each side takes one unit of the
    // parameter, so 0.5 is the middle of the first side, (2, 0).
    CagdCrvStruct *crv = BspCrvNew(5, 2, CAGD_PT_E3_TYPE);
    const double xy[5][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
    for (int i = 0; i < 5; i++)
        crv->Points[1][i] = xy[i][0], crv->Points[2][i] = xy[i][1], crv->Points[3][i] = 0;
    // Five points of order 2 need seven knots. Doubling the first and last makes the curve reach
    // its end points.
    const double knots[7] = {0, 0, 1, 2, 3, 4, 4};
    for (int i = 0; i < 7; i++)
        crv->KnotVector[i] = knots[i];
    return VPGenCRVObject(crv);
}

TEST_F(AggregateTest, CurveCopiesOnOpenAndClosedCurves)
{
    const std::string box = Add(UnitBox(), "Tile");
    const std::string line = Add(OpenLine(), "Line");
    const std::string square = Add(ClosedSquare(), "Square");
    // With 2.5 copies on the line of length 6 the spacing is 6 / 1.5 = 4. The copies fall at 0 and
    // 4, and the third is held at the end, 6, instead of landing at 8.
    struct Case {
        std::string Curve, Times;
        std::vector<Vec> At;
    } cases[] = {
        {line, "R3", {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}}},
        {line, "R2.5", {{0, 0, 0}, {4, 0, 0}, {6, 0, 0}}},
        // Closed: four copies a side apart, none repeated on the start.
        {square, "R4", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}},
    };
    for (const Case &c : cases) {
        // B0 turns orientation off, so a copy is moved but not rotated and its lowest corner sits
        // on the curve point.
        ASSERT_TRUE(Host.Run("VRN_MDLR_AGGREGATE_OBJ_CRV",
                             "G\"Along\";O\"" + box + "\";O\"" + c.Curve + "\";" + c.Times + ";B0;"));
        const VPObjectStruct *list = Host.Result("Along");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(VPListObjectLength(list), static_cast<int>(c.At.size())) << c.Times;
        for (size_t i = 0; i < c.At.size(); i++) {
            const Vec min = BoxMin(VPListObjectGet(list, static_cast<int>(i)));
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(min[k], c.At[i][k], 1e-9) << c.Times << " copy " << i;
        }
    }
}

TEST_F(AggregateTest, OrientedCopiesTurnWithTheCurve)
{
    // A thin bar along x: with Orient its long side follows the tangent.
    PrimSetGeneratePrimType(PRIM_TYPE_POLYGONS);
    // The bar is centred on the origin, 2 long and 0.2 thick. Its extent along an axis therefore
    // tells its direction wherever the copy is placed.
    const double corner[3] = {-1, -0.1, -0.1};
    const std::string bar = Add(PrimGenBOXObject(corner, 2, 0.2, 0.2), "Bar");
    const std::string square = Add(ClosedSquare(), "Square");
    // Eight copies over a domain of length 4 are 0.5 apart, so the odd ones fall in the middle of
    // a side, where the tangent is well defined. At a corner it jumps from one side to the next.
    ASSERT_TRUE(Host.Run("VRN_MDLR_AGGREGATE_OBJ_CRV",
                         "G\"Turned\";O\"" + bar + "\";O\"" + square + "\";R8;B1;"));
    const VPObjectStruct *list = Host.Result("Turned");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(VPListObjectLength(list), 8);
    // Copies 0, 2, 4, 6 sit on the corners... the middles of the sides are 1, 3, 5, 7:
    // sides run along x, y, x, y.
    for (int i = 1; i < 8; i += 2) {
        Vec min = {1e30, 1e30, 1e30}, max = {-1e30, -1e30, -1e30};
        for (const Vec &v : KelmoHarnessVertices(VPListObjectGet(list, i)))
            for (int c = 0; c < 3; c++)
                min[c] = std::min(min[c], v[c]), max[c] = std::max(max[c], v[c]);
        // Copies 1 and 5 give 0, the x axis; copies 3 and 7 give 1, the y axis. The other planar
        // axis is then 1 - along.
        const int along = (i / 2) % 2 == 0 ? 0 : 1;
        EXPECT_NEAR(max[along] - min[along], 2, 1e-9) << "copy " << i;
        EXPECT_NEAR(max[1 - along] - min[1 - along], 0.2, 1e-9) << "copy " << i;
        EXPECT_NEAR(max[2] - min[2], 0.2, 1e-9) << "copy " << i;
    }
}

// The trilinear trivariate spanning [0, Sx] x [0, 1] x [0, 1].
VPObjectStruct *BoxVolume(double Sx)
{
    // Two control points per direction are the eight corners. With i, j and k as 0 or 1, the
    // volume maps (u, v, w) to (Sx * u, v, w), which is the identity for Sx = 1.
    TrivTVStruct *tv = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 2; k++)
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 2; i++) {
                const int at = TRIV_MESH_UVW(tv, i, j, k);
                tv->Points[1][at] = i * Sx, tv->Points[2][at] = j, tv->Points[3][at] = k;
            }
    return VPGenTRIVARObject(tv);
}

// The fields must stay in the panel's order, since they carry no names. Times is used for all
// three directions, Shell and Cap are at 9 and 10, and the approximation order is the I0 at 12.
// The defaults ask for no walls, no caps and the first tiling type.
std::string VolCoding(const std::string &Base, const std::string &Tile, int Times, int Precise,
                      const std::string &Shell = "C00000000", const std::string &Cap = "C00000000",
                      int Type = 0)
{
    const std::string t = std::to_string(Times);
    return "G\"Lattice\";O\"" + Base + "\";O\"" + Tile + "\";s" + std::to_string(Type) + ";I" + t +
           ";I" + t + ";I" + t + ";B0;B" + std::to_string(Precise) + ";" + Shell + ";" + Cap +
           ";R0.01;I0;R0;";
}

TEST_F(AggregateTest, VolumeTilesFollowTheTrivariate)
{
    const std::string tile = Add(UnitBox(), "Tile");
    const std::string unit = Add(BoxVolume(1), "Unit");
    const std::string longer = Add(BoxVolume(2), "Long");
    // The unit cube placed once in the unit volume must come back unchanged.
    ASSERT_TRUE(Host.Run("VRN_MDLR_AGGREGATE_OBJ_VOL", VolCoding(unit, tile, 1, 0)));
    const VPObjectStruct *same = Host.Result("Lattice");
    ASSERT_NE(same, nullptr) << ::testing::PrintToString(KelmoHarnessAllTexts(Host));
    // The host may keep polygons in another order: compare sorted vertices.
    std::vector<Vec> before = KelmoHarnessVertices(Host.SceneObject(tile)), after = KelmoHarnessVertices(same);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); i++)
        for (int c = 0; c < 3; c++)
            EXPECT_NEAR(after[i][c], before[i][c], 1e-9);
    ASSERT_TRUE(VP_IS_OLST_OBJ(same));
    EXPECT_EQ(BaseName(VPListObjectGet(same, 0)), "Lattice_1");

    // Doubling x does not alter the sorted order of the vertices, so the sorted lists can still be
    // compared entry by entry.
    ASSERT_TRUE(Host.Run("VRN_MDLR_AGGREGATE_OBJ_VOL", VolCoding(longer, tile, 1, 0)));
    std::vector<Vec> stretched = KelmoHarnessVertices(Host.Result("Lattice"));
    std::sort(stretched.begin(), stretched.end());
    ASSERT_EQ(stretched.size(), before.size());
    for (size_t i = 0; i < before.size(); i++) {
        EXPECT_NEAR(stretched[i][0], 2 * before[i][0], 1e-9);
        EXPECT_NEAR(stretched[i][1], before[i][1], 1e-9);
    }

    // Two by two by two copies, each an eighth of the unit cube, named in order.
    ASSERT_TRUE(Host.Run("VRN_MDLR_AGGREGATE_OBJ_VOL", VolCoding(unit, tile, 2, 0)));
    const VPObjectStruct *eight = Host.Result("Lattice");
    // The length is asserted before members 7 and 1 are read.
    ASSERT_EQ(VPListObjectLength(eight), 8);
    EXPECT_EQ(BaseName(VPListObjectGet(eight, 7)), "Lattice_8");
    // The last copy starts at (0.5, 0.5, 0.5). The second starts at 0.5 in x and 0 in y, which
    // shows that u runs fastest.
    const Vec last = BoxMin(VPListObjectGet(eight, 7)), second = BoxMin(VPListObjectGet(eight, 1));
    for (int c = 0; c < 3; c++)
        EXPECT_NEAR(last[c], 0.5, 1e-9);
    EXPECT_NEAR(second[0], 0.5, 1e-9);
    EXPECT_NEAR(second[1], 0, 1e-9);
}

TEST_F(AggregateTest, VolumeRefusals)
{
    const std::string tile = Add(UnitBox(), "Tile");
    const std::string unit = Add(BoxVolume(1), "Unit");
    // Composed says whether a result is still expected beside the message. The tiling type case
    // needs Precise on, because the imprecise branch does not look at the type.
    struct Case {
        std::string Coding, Message;
        bool Composed;
    } cases[] = {
        {VolCoding(tile, tile, 1, 0), "Imprecise deformation can only be by a trivariate.", false},
        {VolCoding(unit, tile, 1, 1, "C00000000", "C00000000", 1),
         "Invalid or unsupported tiling type.", false},
        // The contradiction is dropped: composed with neither walls nor caps.
        {VolCoding(unit, tile, 1, 1, "C10000000", "C10000000"),
         "Capping and shelling must be mutually exclusive.", true},
    };
    for (const Case &c : cases) {
        // A refusal still counts as a successful run. It shows in the message and in the lack of a
        // result, not in what Run returns.
        ASSERT_TRUE(Host.Run("VRN_MDLR_AGGREGATE_OBJ_VOL", c.Coding));
        EXPECT_TRUE(KelmoHarnessSaid(Host, c.Message)) << c.Message;
        const VPObjectStruct *got = Host.Result("Lattice");
        EXPECT_EQ(got != nullptr, c.Composed) << c.Message;
        if (got != nullptr) {
            EXPECT_EQ(VPListObjectLength(got), 1) << c.Message;
        }
    }
}

// A flat square mesh of side 2 over [0, 2]^2 in the XY plane.
VPObjectStruct *FlatMesh()
{
    PrimSetGeneratePrimType(PRIM_TYPE_POLYGONS);
    const double corner[3] = {0, 0, 0};
    VPObjectStruct *box = PrimGenBOXObject(corner, 2, 2, 1);
    // Keep the bottom face only (normal along -z): its vertices all have z = 0.
    VPPolygonStruct *keep = nullptr;
    for (VPPolygonStruct *pl = box->U.Pl; pl != nullptr; pl = pl->Pnext) {
        // The top face has z = 1 throughout and the sides mix 0 and 1, so just one polygon passes
        // with all its vertices at 0.
        bool bottom = true;
        for (VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
            bottom &= v->Coord[2] == 0;
            // A vertex list may be closed into a ring. Without this stop the walk would never
            // reach a null pointer.
            if (v->Pnext == pl->PVertex)
                break;
        }
        if (bottom)
            keep = pl;
    }
    // The list copy takes along the polygons that follow the chosen one, so the tail is freed and
    // cut off to leave a single face. The copying has to come before the box is freed, since keep
    // points into the box.
    VPPolygonStruct *copy = VPCopyPolygonList(keep);
    VPFreePolygonList(copy->Pnext);
    copy->Pnext = nullptr;
    VPFreeObject(box);
    return VPGenPOLYObject(copy);
}

// The plane z = 0 over [0, 4] x [0, 2] as a bilinear patch, u along x.
CagdSrfStruct *Plane()
{
    // The points are stored with u running fastest, so index j * 2 + i with i = j = 1 is the
    // corner (4, 2, 0).
    CagdSrfStruct *srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++)
            srf->Points[1][j * 2 + i] = 4 * i, srf->Points[2][j * 2 + i] = 2 * j,
                                srf->Points[3][j * 2 + i] = 0;
    return srf;
}

// Both counts are 2, the base level is -0.1 and the height scale 0.2, with both switches off. The
// tests vary only the objects and the tile tolerance.
std::string SrfCoding(const std::string &Base, const std::string &Tile, double Tolerance)
{
    return "G\"Lattice\";O\"" + Base + "\";O\"" + Tile + "\";R" + std::to_string(Tolerance) +
           ";I2;I2;R-0.1;R0.2;B0;B0;";
}

TEST_F(AggregateTest, SurfaceTilesLieOnTheBaseAndBadInputIsRefused)
{
    const std::string plane = Add(VPGenSRFObject(Plane()), "Plane");
    const std::string flat = Add(FlatMesh(), "Flat");
    // A flat tile has no height: every vertex lies at the base level.
    ASSERT_TRUE(Host.Run("VRN_MDLR_AGGREGATE_OBJ_SRF", SrfCoding(plane, flat, 0)));
    const VPObjectStruct *onPlane = Host.Result("Lattice");
    ASSERT_NE(onPlane, nullptr) << ::testing::PrintToString(KelmoHarnessAllTexts(Host));
    const std::vector<Vec> placed = KelmoHarnessVertices(onPlane);
    // An empty result would pass the loop below without a single check.
    ASSERT_FALSE(placed.empty());
    double maxX = 0;
    for (const Vec &v : placed) {
        EXPECT_NEAR(v[2], -0.1, 1e-9);
        maxX = std::max(maxX, v[0]);
    }
    // Two copies along u cover the whole plane, so the farthest vertex reaches its edge at x = 4.
    EXPECT_NEAR(maxX, 4, 1e-9);

    // A surface tile at the default tolerance is tessellated into polygons first.
    const std::string bump = Add(VPGenSRFObject(Plane()), "Bump");
    // Any tolerance above 0 sends a surface tile through the tessellation. How many polygons that
    // gives is left open, so the check only asks for some vertices.
    ASSERT_TRUE(Host.Run("VRN_MDLR_AGGREGATE_OBJ_SRF", SrfCoding(plane, bump, 20)));
    const VPObjectStruct *tessellated = Host.Result("Lattice");
    ASSERT_NE(tessellated, nullptr) << ::testing::PrintToString(KelmoHarnessAllTexts(Host));
    EXPECT_FALSE(KelmoHarnessVertices(tessellated).empty());

    // A tile with no width, and a base that is a polyline, are refused.
    const double a[3] = {0, 0, 0}, b[3] = {0, 3, 0};
    // The stick runs along y from 0 to 3, so only its width in x is zero.
    const std::string stick = Add(VPGenCRVObject(CagdMergePtPt2(a, b)), "Stick");
    PrimSetGeneratePrimType(PRIM_TYPE_POLYGONS);
    VPObjectStruct *outline = FlatMesh();
    // The object still counts as a polygon object, but the tag makes it polylines, which the row
    // does not take as a mesh base.
    outline->Tags |= VP_POLYLINE_OBJ;
    const std::string polyline = Add(outline, "Outline");
    struct Case {
        std::string Coding, Message;
    } cases[] = {
        {SrfCoding(plane, stick, 0), "Tile has no extent in X or Y."},
        {SrfCoding(polyline, flat, 0), "Expecting either a polygonal mesh or freeform a surface."},
    };
    for (const Case &c : cases) {
        // Runs above have already put results into this scene, so the number of names is compared:
        // a refused run must add nothing.
        const int before = static_cast<int>(Host.SceneNames().size());
        ASSERT_TRUE(Host.Run("VRN_MDLR_AGGREGATE_OBJ_SRF", c.Coding));
        EXPECT_TRUE(KelmoHarnessSaid(Host, c.Message)) << c.Message;
        EXPECT_EQ(static_cast<int>(Host.SceneNames().size()), before) << c.Message;
    }
}

// The volume (u, v + 0.6 u (1 - u), w): bent along y, quadratic in u.
VPObjectStruct *BentVolume()
{
    // Three control points in u make the bend quadratic. Lifting the middle one by 0.3 adds 0.3 *
    // 2u(1 - u) to y, which is 0.15 at u = 0.5, and x at 0, 0.5, 1 keeps x equal to u.
    TrivTVStruct *tv = TrivBzrTVNew(3, 2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 2; k++)
        for (int j = 0; j < 2; j++)
            for (int i = 0; i < 3; i++) {
                const int at = TRIV_MESH_UVW(tv, i, j, k);
                tv->Points[1][at] = 0.5 * i, tv->Points[2][at] = j + (i == 1 ? 0.3 : 0);
                tv->Points[3][at] = k;
            }
    return VPGenTRIVARObject(tv);
}

Vec CurveMiddle(const VPObjectStruct *Obj)
{
    Vec p{};
    double t0 = 0, t1 = 0;
    // Anything but a curve with a domain yields NAN, which fails every EXPECT_NEAR instead of
    // dereferencing a wrong pointer.
    if (Obj == nullptr || !VP_IS_CRV_OBJ(Obj) || !CagdCrvDomain(Obj->U.Crvs, &t0, &t1))
        return {NAN, NAN, NAN};
    CagdCrvEvalToE3(Obj->U.Crvs, (t0 + t1) / 2, p.data());
    return p;
}

TEST_F(AggregateTest, PreciseAggregationComposesCurvesThroughVolumesAndOverSurfaces)
{
    const double a[3] = {0, 0.5, 0.5}, b[3] = {1, 0.5, 0.5};
    const std::string line = Add(VPGenCRVObject(CagdMergePtPt2(a, b)), "Line");
    const std::string bent = Add(BentVolume(), "Bent");
    // Exactly composed the straight tile follows the bend, 0.15 up at its
    // middle; moving its two control points alone keeps it straight.
    struct Case {
        int Precise;
        std::string Shell;
        double MiddleY;
        // The third case adds a wall on one side, which comes back as a second member after the
        // composed curve. The curve itself must be the same as without the wall, with its middle
        // at 0.5 + 0.15 = 0.65.
        int Members;
    } cases[] = {{1, "C00000000", 0.65, 1}, {0, "C00000000", 0.5, 1}, {1, "C10000000", 0.65, 2}};
    for (const Case &c : cases) {
        ASSERT_TRUE(Host.Run("VRN_MDLR_AGGREGATE_OBJ_VOL", VolCoding(bent, line, 1, c.Precise, c.Shell)));
        const VPObjectStruct *got = Host.Result("Lattice");
        ASSERT_NE(got, nullptr) << ::testing::PrintToString(KelmoHarnessAllTexts(Host));
        ASSERT_EQ(VPListObjectLength(got), c.Members) << c.Shell;
        // The imprecise case moves only the end points, at u = 0 and u = 1, where the bend is
        // zero. The middle therefore stays at y = 0.5.
        const Vec mid = CurveMiddle(VPListObjectGet(got, 0));
        EXPECT_NEAR(mid[0], 0.5, 1e-9);
        EXPECT_NEAR(mid[1], c.MiddleY, 1e-9) << "precise " << c.Precise;
        if (c.Members == 2) { // the wall on U Min
            EXPECT_TRUE(VP_IS_TRIVAR_OBJ(VPListObjectGet(got, 1)));
        }
    }

    // Tolerance 0 composes a curve tile over the surface: 2 x 2 copies, each
    // the diagonal of its quarter, at the base level (the tile is flat).
    const double o[3] = {0, 0, 0}, c[3] = {1, 1, 0};
    // The diagonal has extent in both x and y, so it passes the size check that refuses a straight
    // stick along y.
    const std::string diagonal = Add(VPGenCRVObject(CagdMergePtPt2(o, c)), "Diagonal");
    const std::string plane = Add(VPGenSRFObject(Plane()), "Plane");
    ASSERT_TRUE(Host.Run("VRN_MDLR_AGGREGATE_OBJ_SRF", SrfCoding(plane, diagonal, 0)));
    const VPObjectStruct *onPlane = Host.Result("Lattice");
    ASSERT_NE(onPlane, nullptr) << ::testing::PrintToString(KelmoHarnessAllTexts(Host));
    ASSERT_EQ(VPListObjectLength(onPlane), 4);
    // Each quarter of the plane is 2 by 1. The first diagonal has its middle at x = 1; the last
    // runs from (2, 1) to (4, 2), with its middle at (3, 1.5).
    const Vec first = CurveMiddle(VPListObjectGet(onPlane, 0)), last = CurveMiddle(VPListObjectGet(onPlane, 3));
    EXPECT_NEAR(first[0], 1, 1e-9);
    EXPECT_NEAR(last[0], 3, 1e-9);
    EXPECT_NEAR(last[1], 1.5, 1e-9);
    EXPECT_NEAR(last[2], -0.1, 1e-9);
}

} // namespace
