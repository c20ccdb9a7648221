// The tile packer and the semi-regular tile generators against closed forms:
// copy counts, regular faces, vertex configurations and cell areas.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "attr.h"
#include "cagd.h"
#include "triv.h"
#include "user_tile_pack.h"

namespace {

// Checks tile packing and the semi-regular tile generators by counting copies and measuring faces.
// A tile carries its two lattice vectors as attributes; UserPackTileCreateTileObject makes a
// packer from it, and UserPackTilesInDomain returns a list of copies, which for a generated unit
// are themselves lists of faces. Polygon corners are read straight from the control points of
// linear curves, and areas are compared with the lattice cell. The tables of tilings, duals and
// neighbour markers run parallel by index. Neighbour marks are set on the rectangular macro-tile
// before the packer is made from it.
struct ObjFree {
    void operator()(VPObjectStruct *O) const { VPFreeObject(O); }
};
using Obj = std::unique_ptr<VPObjectStruct, ObjFree>;
// Deleter for the packer handle. A unique_ptr does not call its deleter on null, so a refused tile
// needs no special handling.
struct TileFree {
    void operator()(UserPackTileStruct *T) const { UserPackTileFreeTileObject(T); }
};
using TileObj = std::unique_ptr<UserPackTileStruct, TileFree>;

struct XY {
    double x, y;
};

// Builds an order 2 curve whose control points are the given points. It does not close the curve,
// so a closed polygon must repeat its first point at the end.
CagdCrvStruct *Polyline(const std::vector<XY> &Pts)
{
    CagdCrvStruct *c = BspCrvNew(static_cast<int>(Pts.size()), 2, CAGD_PT_E3_TYPE);
    // Open end conditions make the curve start and end exactly at the first and last point.
    BspKnotUniformOpen(c->Length, 2, c->KnotVector);
    for (size_t i = 0; i < Pts.size(); i++) {
        c->Points[1][i] = Pts[i].x;
        c->Points[2][i] = Pts[i].y;
        c->Points[3][i] = 0.0;
    }
    return c;
}

// The vectors are attached as attributes, which is where the packer and Lattice find them.
// VPGenVECObject takes the coordinates by address, hence the local z.
void SetLattice(VPObjectStruct *Tile, XY V1, XY V2)
{
    const double z = 0.0;
    AttrIDSetObjectObjAttrib(Tile, USER_TILE_VEC1_ATTR, VPGenVECObject(&V1.x, &V1.y, &z), false);
    AttrIDSetObjectObjAttrib(Tile, USER_TILE_VEC2_ATTR, VPGenVECObject(&V2.x, &V2.y, &z), false);
}

// The lattice vectors equal the square's sides, so the copies meet without gap or overlap and can
// be counted as unit cells at integer positions.
Obj UnitSquareTile()
{
    Obj tile(VPGenCRVObject(Polyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}})));
    SetLattice(tile.get(), {1, 0}, {0, 1});
    return tile;
}

// The Z range defaults to zero thickness, which suits the planar tiles; the stacking test passes
// its own range.
GMBBBboxStruct Box(double X0, double Y0, double X1, double Y1, double Z0 = 0, double Z1 = 0)
{
    GMBBBboxStruct b{};
    b.Min[0] = X0, b.Min[1] = Y0, b.Min[2] = Z0;
    b.Max[0] = X1, b.Max[1] = Y1, b.Max[2] = Z1;
    b.Dim = 3;
    return b;
}

TEST(TilePacking, InclusionModesKeepTheCopiesTheirRuleSelects)
{
    Obj tile = UnitSquareTile();
    // Null ranges leave the choice of copies to the domain box.
    TileObj packer(UserPackTileCreateTileObject(tile.get(), nullptr, nullptr, 2));
    ASSERT_NE(packer, nullptr);
    // Counts per axis for the box of half width 5.25: whole squares run from -5 to 5, so 10 and
    // 100 copies; touched squares from -6 to 6, so 12 and 144; origins at -5 to 5, so 11 and 121;
    // centres at -4.5 to 4.5, so 10 and 100. In the last case the centres -1.5, -0.5, 0.5 and 1.5
    // lie inside 2.25 and 2.5 does not, in a single row, which leaves 4.
    struct Case {
        GMBBBboxStruct Box;
        int Inclusion, Copies;
    } cases[] = {
        {Box(-5, -5, 5, 5), USER_PACK_TILE_EXCLUDE_PARTIAL, 100},
        // Copies that only touch the box's border do not overlap it.
        {Box(-5, -5, 5, 5), USER_PACK_TILE_INCLUDE_PARTIAL, 100},
        {Box(-5.25, -5.25, 5.25, 5.25), USER_PACK_TILE_EXCLUDE_PARTIAL, 100},
        {Box(-5.25, -5.25, 5.25, 5.25), USER_PACK_TILE_INCLUDE_PARTIAL, 144},
        {Box(-5.25, -5.25, 5.25, 5.25), USER_PACK_TILE_INCLUDE_CELL_ORIGIN, 121},
        {Box(-5.25, -5.25, 5.25, 5.25), USER_PACK_TILE_PARTIAL_CENTROID, 100},
        {Box(-2.25, 0, 2.25, 1), USER_PACK_TILE_PARTIAL_CENTROID, 4},
    };
    for (const Case &c : cases) {
        Obj packed(UserPackTilesInDomain(packer.get(), &c.Box, c.Inclusion, 0.0, 0));
        ASSERT_NE(packed, nullptr);
        EXPECT_EQ(VPListObjectLength(packed.get()), c.Copies)
            << "inclusion " << c.Inclusion << " box " << c.Box.Min[0];
    }
}

TEST(TilePacking, DuplicationRangesSkewAndStackingPlaceTheCopies)
{
    Obj tile = UnitSquareTile();
    // The ranges include both ends, so -10 to 10 makes 21 copies per direction.
    const int dmin[2] = {-10, -10}, dmax[2] = {10, 10};
    TileObj dups(UserPackTileCreateTileObject(tile.get(), dmin, dmax, 2));
    ASSERT_NE(dups, nullptr);
    Obj all(UserPackTilesInDomain(dups.get(), nullptr, USER_PACK_TILE_NO_CLIPPING, 0.0, 0));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(VPListObjectLength(all.get()), 21 * 21);
    GMBBBboxStruct b;
    GMBBComputeBboxObject(all.get(), &b, false);
    // The first copy starts at -10 and the last starts at 10 and is one wide, so the box ends at
    // 11.
    EXPECT_NEAR(b.Min[0], -10.0, 1e-12);
    EXPECT_NEAR(b.Max[1], 11.0, 1e-12);

    // Skew slides each row along Vec1 by Skew per row.
    const int smin[2] = {0, 0}, smax[2] = {0, 2};
    TileObj skewed(UserPackTileCreateTileObject(tile.get(), smin, smax, 2));
    Obj rows(UserPackTilesInDomain(skewed.get(), nullptr, 0, 0.25, 0));
    // One column of three rows. The copy at index 2 is the third row, slid by 2 * 0.25 = 0.5 and
    // raised by 2.
    ASSERT_EQ(VPListObjectLength(rows.get()), 3);
    GMBBComputeBboxObject(VPListObjectGet(rows.get(), 2), &b, false);
    EXPECT_NEAR(b.Min[0], 0.5, 1e-12);
    EXPECT_NEAR(b.Min[1], 2.0, 1e-12);

    // A unit block stacks along Z in three dimensions only.
    Obj block(UserTile2DSemi44333(2, 1.0));
    ASSERT_NE(block, nullptr);
    // The block is one unit high, as its size is 1.0, so the depth from 0 to 2 holds exactly two
    // layers.
    const GMBBBboxStruct deep = Box(-3, -3, 3, 3, 0, 2);
    TileObj flat(UserPackTileCreateTileObject(block.get(), nullptr, nullptr, 2));
    TileObj solid(UserPackTileCreateTileObject(block.get(), nullptr, nullptr, 3));
    Obj one(UserPackTilesInDomain(flat.get(), &deep, USER_PACK_TILE_EXCLUDE_PARTIAL, 0.0, 0));
    Obj two(UserPackTilesInDomain(solid.get(), &deep, USER_PACK_TILE_EXCLUDE_PARTIAL, 0.0, 0));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // Without this the doubling below would also hold for two empty lists.
    EXPECT_GT(VPListObjectLength(one.get()), 0);
    EXPECT_EQ(VPListObjectLength(two.get()), 2 * VPListObjectLength(one.get()));
}

TEST(TilePacking, BadTilesAndArgumentsGiveNull)
{
    // This curve has no lattice vectors yet, so the first refusal is for the missing attributes.
    Obj bare(VPGenCRVObject(Polyline({{0, 0}, {1, 0}})));
    EXPECT_EQ(UserPackTileCreateTileObject(bare.get(), nullptr, nullptr, 2), nullptr);
    SetLattice(bare.get(), {1, 1}, {2, 2}); // parallel
    EXPECT_EQ(UserPackTileCreateTileObject(bare.get(), nullptr, nullptr, 2), nullptr);
    Obj tile = UnitSquareTile();
    // The upper bound -1 lies below the lower bound 0 in the second direction. A lower bound
    // without an upper one is refused as well, and so is a dimension of 4.
    const int lo[2] = {0, 0}, hi[2] = {1, -1};
    EXPECT_EQ(UserPackTileCreateTileObject(tile.get(), lo, nullptr, 2), nullptr);
    EXPECT_EQ(UserPackTileCreateTileObject(tile.get(), lo, hi, 2), nullptr);
    EXPECT_EQ(UserPackTileCreateTileObject(tile.get(), nullptr, nullptr, 4), nullptr);
    TileObj packer(UserPackTileCreateTileObject(tile.get(), nullptr, nullptr, 2));
    const GMBBBboxStruct box = Box(0, 0, 1, 1);
    // The packer was made without ranges, so with no box either nothing limits the copies.
    EXPECT_EQ(UserPackTilesInDomain(packer.get(), nullptr, 0, 0.0, 0), nullptr);
    EXPECT_EQ(UserPackTilesInDomain(packer.get(), &box, 5, 0.0, 0), nullptr);
    // Unit squares over a side of 2e7 would mean about 4e14 copies; the packer answers null
    // instead.
    const GMBBBboxStruct huge = Box(-1e7, -1e7, 1e7, 1e7);
    EXPECT_EQ(UserPackTilesInDomain(packer.get(), &huge, 0, 0.0, 0), nullptr);
    // Kind 3 exists for the dual generators but not for these, which stop at 2. A size of zero is
    // refused too.
    EXPECT_EQ(UserTile2DSemi848(3, 1.0), nullptr);
    EXPECT_EQ(UserTile2DSemi848(0, 0.0), nullptr);
}

using Generator = VPObjectStruct *(*)(int, double);

// Suits faces whose control points are all corners, as in kind 0 of the primal generators. The
// dual curves carry extra points along their sides and are read with a stride of four instead.
std::vector<XY> Vertices(const VPObjectStruct *Face)
{
    std::vector<XY> v;
    const CagdCrvStruct *c = Face->U.Crvs;
    for (int i = 0; i + 1 < c->Length; i++) // the last point closes the polygon
        v.push_back({c->Points[1][i], c->Points[2][i]});
    return v;
}

// Shoelace sum, positive for counter-clockwise corners; the modulo adds the edge from the last
// corner to the first.
double SignedArea(const std::vector<XY> &V)
{
    double a = 0.0;
    for (size_t i = 0; i < V.size(); i++) {
        const XY &p = V[i], &q = V[(i + 1) % V.size()];
        a += p.x * q.y - p.y * q.x;
    }
    return 0.5 * a;
}

// A missing vector reads as (0, 0), which makes the cell area zero and so fails the comparisons
// that follow.
XY Lattice(const VPObjectStruct *Tile, VornAttrIDType ID)
{
    const VPObjectStruct *v = AttrIDGetObjectObjAttrib(Tile, ID);
    return v != nullptr ? XY{v->U.Vec[0], v->U.Vec[1]} : XY{0, 0};
}

// What is known of a tiling independently of the generator. Config must stay sorted, as the test
// sorts the sizes it finds before comparing.
struct Tiling {
    const char *Name;
    Generator Make;
    std::vector<int> Config; // polygon sizes around every vertex, sorted
    std::map<int, int> Faces; // polygon size -> faces in one unit
};

// The corner angles in each configuration add up to a full turn: for 848 they are 90 + 135 + 135 =
// 360 degrees. kDuals and the marker table follow this order, so a new entry needs its counterpart
// in both.
const Tiling kTilings[] = {
    {"848", UserTile2DSemi848, {4, 8, 8}, {{4, 1}, {8, 1}}},
    {"1246", UserTile2DSemi1246, {4, 6, 12}, {{4, 3}, {6, 2}, {12, 1}}},
    {"4346", UserTile2DSemi4346, {3, 4, 4, 6}, {{3, 2}, {4, 3}, {6, 1}}},
    {"6363", UserTile2DSemi6363, {3, 3, 6, 6}, {{3, 2}, {6, 1}}},
    {"12312", UserTile2DSemi12312, {3, 12, 12}, {{3, 2}, {12, 1}}},
    {"33336", UserTile2DSemi33336, {3, 3, 3, 3, 6}, {{3, 8}, {6, 1}}},
    {"44333", UserTile2DSemi44333, {3, 3, 3, 4, 4}, {{3, 2}, {4, 1}}},
    {"43433", UserTile2DSemi43433, {3, 3, 3, 4, 4}, {{3, 4}, {4, 2}}},
};

TEST(SemiRegularTiles, UnitsAreRegularFacesMeetingInTheirVertexConfigurationAndFillTheCell)
{
    const double size = 0.15;
    for (const Tiling &t : kTilings) {
        SCOPED_TRACE(t.Name);
        Obj unit(t.Make(0, size));
        ASSERT_NE(unit, nullptr);
        const XY v1 = Lattice(unit.get(), USER_TILE_VEC1_ATTR);
        const XY v2 = Lattice(unit.get(), USER_TILE_VEC2_ATTR);
        // The first lattice vector lies along +X. The rectangular macro-tile relies on the same
        // direction, since its width is compared with v1.x.
        EXPECT_GT(v1.x, 0.0);
        EXPECT_NEAR(v1.y, 0.0, 1e-12);
        std::map<int, int> faces;
        double area = 0.0;
        // VPListObjectGet returns null past the last element, which ends this loop and the similar
        // ones below.
        for (int i = 0; const VPObjectStruct *f = VPListObjectGet(unit.get(), i); i++) {
            const std::vector<XY> v = Vertices(f);
            faces[static_cast<int>(v.size())]++;
            EXPECT_EQ(AttrGetIntAttrib(f->Attr, "NumSides"), static_cast<int>(v.size()));
            for (size_t k = 0; k < v.size(); k++) {
                const XY &p = v[k], &q = v[(k + 1) % v.size()];
                EXPECT_NEAR(std::hypot(q.x - p.x, q.y - p.y), size, 1e-12);
            }
            const double n = static_cast<double>(v.size());
            // Area of a regular n-gon with this side; for n = 4 the tangent is 1 and it is the
            // side squared. Equal sides alone would allow a rhombus, but among polygons with equal
            // sides the regular one has the largest area, so matching it settles the shape.
            const double regular = n * size * size / (4.0 * std::tan(M_PI / n));
            EXPECT_NEAR(SignedArea(v), regular, 1e-12); // regular and counter-clockwise
            area += SignedArea(v);
        }
        EXPECT_EQ(faces, t.Faces);
        // The determinant of the lattice vectors is the area of one cell. A larger sum would mean
        // overlapping faces, a smaller one gaps.
        EXPECT_NEAR(area, std::fabs(v1.x * v2.y - v1.y * v2.x), 1e-12);

        // Around every vertex of the unit, within a 3 x 3 block of units, the
        // faces' corner angles close the turn in the tiling's configuration.
        const int lo[2] = {-1, -1}, hi[2] = {1, 1};
        // The neighbours are needed because a vertex on the unit's border is completed by faces of
        // the adjoining copies.
        TileObj packer(UserPackTileCreateTileObject(unit.get(), lo, hi, 2));
        Obj block(UserPackTilesInDomain(packer.get(), nullptr, 3, 0.0, 0));
        ASSERT_NE(block, nullptr);
        // Gathers the faces of the nine copies in one flat list; the block is a list of copies and
        // each copy a list of faces.
        std::vector<std::vector<XY>> all;
        for (int i = 0; const VPObjectStruct *u = VPListObjectGet(block.get(), i); i++)
            for (int j = 0; const VPObjectStruct *f = VPListObjectGet(u, j); j++)
                all.push_back(Vertices(f));
        for (int i = 0; const VPObjectStruct *f = VPListObjectGet(unit.get(), i); i++) {
            for (const XY &p : Vertices(f)) {
                double angles = 0.0;
                std::vector<int> config;
                for (const std::vector<XY> &g : all) {
                    for (const XY &q : g) {
                        // Copies of a shared corner differ by rounding, so they are matched within
                        // 1e-9, far below the side of 0.15.
                        if (std::hypot(q.x - p.x, q.y - p.y) < 1e-9) {
                            const double n = static_cast<double>(g.size());
                            // Interior angle of a regular n-gon: an octagon gives 6/8 of pi, or
                            // 135 degrees.
                            angles += M_PI * (n - 2.0) / n;
                            config.push_back(static_cast<int>(g.size()));
                        }
                    }
                }
                std::sort(config.begin(), config.end());
                // The sum catches a missing or doubled face, while the sorted sizes show which
                // polygons meet.
                EXPECT_NEAR(angles, 2.0 * M_PI, 1e-9);
                EXPECT_EQ(config, t.Config);
            }
        }
    }
}

TEST(SemiRegularTiles, SurfaceAndTrivariateUnitsCoverTheCellAndItsPrism)
{
    const double size = 0.5;
    for (const Tiling &t : kTilings) {
        SCOPED_TRACE(t.Name);
        // For the primal generators kind 1 gives surfaces and kind 2 trivariates.
        Obj srfs(t.Make(1, size)), tvs(t.Make(2, size));
        ASSERT_NE(srfs, nullptr);
        ASSERT_NE(tvs, nullptr);
        const XY v1 = Lattice(srfs.get(), USER_TILE_VEC1_ATTR);
        const XY v2 = Lattice(srfs.get(), USER_TILE_VEC2_ATTR);
        const double cell = std::fabs(v1.x * v2.y - v1.y * v2.x);
        double area = 0.0, volume = 0.0;
        for (int i = 0; const VPObjectStruct *f = VPListObjectGet(srfs.get(), i); i++) {
            ASSERT_EQ(f->ObjType, VP_OBJ_SURFACE);
            area += CagdSrfArea(f->U.Srfs, 1e-9);
        }
        for (int i = 0; const VPObjectStruct *f = VPListObjectGet(tvs.get(), i); i++) {
            ASSERT_EQ(f->ObjType, VP_OBJ_TRIVAR);
            // The trivariates are the faces raised by the tile size, so their volumes add up to
            // the cell area times size.
            volume += TrivTVVolume(f->U.Trivars, true);
        }
        // The tolerance is relative to the cell, and wider than for the polygons, whose area comes
        // straight from their corners.
        EXPECT_NEAR(area, cell, 1e-6 * cell);
        EXPECT_NEAR(volume, cell * size, 1e-6 * cell * size);
    }
}

TEST(SemiRegularTiles, RectangularMacroTilesRepeatAlongXAndYWithoutGaps)
{
    for (const Tiling &t : kTilings) {
        SCOPED_TRACE(t.Name);
        Obj unit(t.Make(0, 1.0));
        const XY v1 = Lattice(unit.get(), USER_TILE_VEC1_ATTR);
        const XY v2 = Lattice(unit.get(), USER_TILE_VEC2_ATTR);
        // Both settings are tried: 0 keeps the tile's own size, 1 scales the rectangle to a unit
        // square.
        for (int normalize = 0; normalize <= 1; normalize++) {
            Obj rect(UserPackTileCreateRectangularTile(unit.get(), normalize));
            ASSERT_NE(rect, nullptr);
            const XY r1 = Lattice(rect.get(), USER_TILE_VEC1_ATTR);
            const XY r2 = Lattice(rect.get(), USER_TILE_VEC2_ATTR);
            EXPECT_NEAR(r1.y, 0.0, 1e-12);
            EXPECT_NEAR(r2.x, 0.0, 1e-12);
            if (normalize == 1) {
                EXPECT_NEAR(r1.x, 1.0, 1e-12);
                EXPECT_NEAR(r2.y, 1.0, 1e-12);
            } else {
                EXPECT_NEAR(r1.x, v1.x, 1e-12);
            }
            // Whole units: the rectangle holds an integer number of cells,
            // and the faces' areas add up to the rectangle's.
            const int units = VPListObjectLength(rect.get()) / VPListObjectLength(unit.get());
            EXPECT_EQ(units * VPListObjectLength(unit.get()), VPListObjectLength(rect.get()));
            double area = 0.0;
            for (int i = 0; const VPObjectStruct *f = VPListObjectGet(rect.get(), i); i++)
                area += SignedArea(Vertices(f));
            // The vectors lie along the axes, so the rectangle's area is the product of its width
            // and height.
            EXPECT_NEAR(area, r1.x * r2.y, 1e-9);
            if (normalize == 0) {
                // The width is that of one cell, so the height grows with the number of cells:
                // with two cells it is 2 * v2.y.
                EXPECT_NEAR(r2.y, units * v2.y, 1e-9);
            }
        }
    }
}

using DualGenerator = VPObjectStruct *(*)(int, double, double, double);
// Same order as kTilings, so index t picks a tiling and its dual. The arguments are the kind, the
// size, the indent and the curve amount.
const DualGenerator kDuals[] = {UserTile2DSemi848D,   UserTile2DSemi1246D, UserTile2DSemi4346D,
                                UserTile2DSemi6363D,  UserTile2DSemi12312D, UserTile2DSemi33336D,
                                UserTile2DSemi44333D, UserTile2DSemi43433D};

// A point of the lattice spanned by V1 and V2 (integer coordinates).
bool OnLattice(XY D, XY V1, XY V2)
{
    // Solves D = a * V1 + b * V2 by Cramer's rule, so the vectors must not be parallel. For V1 =
    // (2,0), V2 = (1,1) and D = (3,1) the determinant is 2 and a = b = 1, a lattice point.
    const double det = V1.x * V2.y - V1.y * V2.x;
    const double a = (D.x * V2.y - D.y * V2.x) / det, b = (V1.x * D.y - V1.y * D.x) / det;
    // The tolerance applies to the lattice coordinates, not to a distance.
    return std::fabs(a - std::round(a)) < 1e-7 && std::fabs(b - std::round(b)) < 1e-7;
}

TEST(SemiRegularTiles, DualUnitsHaveAFacePerVertexWithCornersAtThePrimalFaceCentres)
{
    const double size = 0.15;
    for (size_t t = 0; t < std::size(kTilings); t++) {
        const Tiling &primal = kTilings[t];
        SCOPED_TRACE(primal.Name);
        Obj unit(primal.Make(0, size));
        // Indent 1 and CrvAmt 1 keep the polygons: corners at every fourth point.
        Obj dual(kDuals[t](0, size, 1.0, 1.0));
        ASSERT_NE(dual, nullptr);
        const XY v1 = Lattice(unit.get(), USER_TILE_VEC1_ATTR);
        const XY v2 = Lattice(unit.get(), USER_TILE_VEC2_ATTR);
        const XY d1 = Lattice(dual.get(), USER_TILE_VEC1_ATTR);
        const XY d2 = Lattice(dual.get(), USER_TILE_VEC2_ATTR);
        // The dual must repeat with the primal's lattice, or its corners could not be compared
        // with the primal centres modulo that lattice.
        EXPECT_NEAR(d1.x, v1.x, 1e-12);
        EXPECT_NEAR(d2.x, v2.x, 1e-12);
        EXPECT_NEAR(d2.y, v2.y, 1e-12);
        // The mean of the corners is the centre here because the primal faces are regular.
        std::vector<XY> centres;
        int corners = 0;
        for (int i = 0; const VPObjectStruct *f = VPListObjectGet(unit.get(), i); i++) {
            const std::vector<XY> v = Vertices(f);
            XY c{0, 0};
            for (const XY &p : v)
                c = {c.x + p.x / v.size(), c.y + p.y / v.size()};
            centres.push_back(c);
            corners += static_cast<int>(v.size());
        }
        // For 848 the unit has 4 + 8 = 12 corners and three faces meet at a vertex, so the dual
        // has 12 / 3 = 4 faces.
        const size_t valence = primal.Config.size();
        // One face per vertex class: every vertex is a corner of `valence` faces.
        EXPECT_EQ(VPListObjectLength(dual.get()), corners / static_cast<int>(valence));
        double area = 0.0, first = 0.0;
        for (int i = 0; const VPObjectStruct *f = VPListObjectGet(dual.get(), i); i++) {
            ASSERT_EQ(f->ObjType, VP_OBJ_CURVE);
            const CagdCrvStruct *c = f->U.Crvs;
            // Each side takes four points and the closing point adds one, so a triangle has 13.
            ASSERT_EQ((c->Length - 1) % 4, 0);
            std::vector<XY> poly;
            for (int k = 0; k + 1 < c->Length; k += 4)
                poly.push_back({c->Points[1][k], c->Points[2][k]});
            EXPECT_EQ(poly.size(), valence);
            for (const XY &p : poly) {
                // A dual face may reach into neighbouring units, so a corner counts as a centre if
                // it differs from one by a lattice vector.
                bool atCentre = false;
                for (const XY &q : centres)
                    atCentre = atCentre || OnLattice({p.x - q.x, p.y - q.y}, v1, v2);
                EXPECT_TRUE(atCentre) << p.x << ", " << p.y;
            }
            const double a = SignedArea(poly);
            EXPECT_GT(a, 0.0); // counter-clockwise
            if (i == 0)
                first = a;
            EXPECT_NEAR(a, first, 1e-12); // the dual tilings are monohedral
            area += a;
        }
        // The dual repeats with the same cell, so its faces must add up to the same area as the
        // primal ones.
        EXPECT_NEAR(area, std::fabs(v1.x * v2.y - v1.y * v2.x), 1e-12);
    }
}

TEST(SemiRegularTiles, EachDualGeometryKindIsBuiltAndRoundedFacesStayClosed)
{
    const double size = 0.5;
    for (size_t t = 0; t < std::size(kTilings); t++) {
        SCOPED_TRACE(kTilings[t].Name);
        Obj polygons(kDuals[t](0, size, 1.0, 1.0));
        // The dual kinds are shifted by one against the primal ones: 0 gives closed faces, 1 their
        // open edges, 2 surfaces and 3 trivariates. Indent 0.8 and curve amount 0.5 produce the
        // rounded shapes.
        Obj rounded(kDuals[t](0, size, 0.8, 0.5)), edges(kDuals[t](1, size, 0.8, 0.5));
        Obj srfs(kDuals[t](2, size, 1.0, 1.0)), tvs(kDuals[t](3, size, 1.0, 1.0));
        ASSERT_NE(polygons, nullptr);
        ASSERT_NE(rounded, nullptr);
        ASSERT_NE(edges, nullptr);
        ASSERT_NE(srfs, nullptr);
        ASSERT_NE(tvs, nullptr);
        const XY v1 = Lattice(srfs.get(), USER_TILE_VEC1_ATTR);
        const XY v2 = Lattice(srfs.get(), USER_TILE_VEC2_ATTR);
        const double cell = std::fabs(v1.x * v2.y - v1.y * v2.x);
        double area = 0.0, volume = 0.0;
        for (int i = 0; const VPObjectStruct *f = VPListObjectGet(srfs.get(), i); i++) {
            ASSERT_EQ(f->ObjType, VP_OBJ_SURFACE);
            area += CagdSrfArea(f->U.Srfs, 1e-9);
        }
        for (int i = 0; const VPObjectStruct *f = VPListObjectGet(tvs.get(), i); i++) {
            ASSERT_EQ(f->ObjType, VP_OBJ_TRIVAR);
            volume += TrivTVVolume(f->U.Trivars, true);
        }
        EXPECT_NEAR(area, cell, 1e-6 * cell);
        // The prisms are as high as the tile size, as in the primal generators.
        EXPECT_NEAR(volume, cell * size, 1e-6 * cell * size);
        // A rounded face is closed and inside its polygon: smaller, not empty.
        ASSERT_EQ(VPListObjectLength(rounded.get()), VPListObjectLength(polygons.get()));
        for (int i = 0; const VPObjectStruct *f = VPListObjectGet(rounded.get(), i); i++) {
            const CagdCrvStruct *c = f->U.Crvs;
            // The ends must meet, as the area sum below adds no closing chord.
            EXPECT_NEAR(c->Points[1][0], c->Points[1][c->Length - 1], 1e-12);
            EXPECT_NEAR(c->Points[2][0], c->Points[2][c->Length - 1], 1e-12);
            double poly = 0.0, round = 0.0, t0, t1;
            CagdCrvDomain(c, &t0, &t1);
            double prev[3], now[3];
            // Seeds the first chord with the start point.
            CagdCrvEvalToE3(c, t0, prev);
            // Sums the triangles between the origin and 2000 short chords, the shoelace formula
            // applied to sampled points. Copying now into prev makes the chords join end to end.
            for (int k = 1; k <= 2000; k++) {
                CagdCrvEvalToE3(c, t0 + (t1 - t0) * k / 2000.0, now);
                round += 0.5 * (prev[0] * now[1] - now[0] * prev[1]);
                std::copy(now, now + 3, prev);
            }
            const CagdCrvStruct *p = VPListObjectGet(polygons.get(), i)->U.Crvs;
            std::vector<XY> corners;
            for (int k = 0; k + 1 < p->Length; k += 4)
                corners.push_back({p->Points[1][k], p->Points[2][k]});
            poly = SignedArea(corners);
            // The upper bound requires the face to have shrunk, the lower one that it has not
            // collapsed or turned round.
            EXPECT_GT(round, 0.5 * poly);
            EXPECT_LT(round, poly);
        }
        // The open edges: each dual edge once, so half the faces' corners.
        int corners = 0;
        for (int i = 0; const VPObjectStruct *f = VPListObjectGet(polygons.get(), i); i++)
            corners += (f->U.Crvs->Length - 1) / 4;
        // An edge borders two faces, so it is counted twice among the corners. For 848 four
        // triangles have 12 corners and leave 6 edges.
        EXPECT_EQ(2 * VPListObjectLength(edges.get()), corners);
    }
}

using NeighborMarker = int (*)(VPObjectStruct *);

// Gives VORN_ATTR_MISSING_INT where the attribute is absent, which the tests below use to show
// that a face is unmarked.
int IntAttr(const VPObjectStruct *O, const char *Name)
{
    return AttrGetIntAttrib(O->Attr, Name);
}

// Bands from the dual polygons alone: a dual edge that crosses a horizontal
// primal edge is vertical (both face centres lie on the edge's bisector), so
// faces sharing a vertical edge, across the tile's sides too, are one band.
TEST(SemiRegularTiles, NeighbourMarksJoinTheFacesAcrossHorizontalPrimalEdges)
{
    // Parallel to kTilings. The null entry stands at 33336, which has no marker and is skipped.
    const NeighborMarker markers[] = {
        UserTile2DSemi848DSetRectNeighborsAttrib,   UserTile2DSemi1246DSetRectNeighborsAttrib,
        UserTile2DSemi4346DSetRectNeighborsAttrib,  UserTile2DSemi6363DSetRectNeighborsAttrib,
        UserTile2DSemi12312DSetRectNeighborsAttrib, nullptr,
        UserTile2DSemi44333DSetRectNeighborsAttrib, UserTile2DSemi43433DSetRectNeighborsAttrib};
    for (size_t t = 0; t < std::size(kTilings); t++) {
        if (markers[t] == nullptr)
            continue;
        SCOPED_TRACE(kTilings[t].Name);
        Obj unit(kDuals[t](0, 0.5, 1.0, 1.0));
        ASSERT_NE(unit, nullptr);
        Obj rect(UserPackTileCreateRectangularTile(unit.get(), 0));
        ASSERT_NE(rect, nullptr);
        // The marker writes its attributes on the faces of rect and returns the number of bands.
        const int bands = markers[t](rect.get());
        ASSERT_GT(bands, 0);
        // The macro-tile repeats along X by this width, so shifting a face by it gives the face's
        // place in the next copy.
        const double width = Lattice(rect.get(), USER_TILE_VEC1_ATTR).x;
        std::vector<std::vector<XY>> faces;
        for (int i = 0; const VPObjectStruct *f = VPListObjectGet(rect.get(), i); i++) {
            std::vector<XY> corners;
            for (int k = 0; k + 1 < f->U.Crvs->Length; k += 4)
                corners.push_back({f->U.Crvs->Points[1][k], f->U.Crvs->Points[2][k]});
            faces.push_back(corners);
        }
        const size_t n = faces.size();
        // Disjoint sets over the face indices: a face points to another member of its group, and a
        // root points to itself.
        std::vector<size_t> group(n);
        for (size_t i = 0; i < n; i++)
            group[i] = i;
        const auto root = [&](size_t i) {
            while (group[i] != i)
                i = group[i];
            return i;
        };
        // Tells whether a group continues through the tile's sides. The value is kept at the
        // group's root, so it has to be read through root().
        std::vector<bool> wraps(n, false);
        const auto same = [](XY A, XY B) { return std::hypot(A.x - B.x, A.y - B.y) < 1e-9; };
        for (size_t a = 0; a < n; a++)
            for (size_t b = 0; b < n; b++)
                for (int s = -1; s <= 1; s++) {
                    // Compares face a with face b moved by s widths: s = 0 is the tile itself, -1
                    // and 1 are the copies to the left and right.
                    const std::vector<XY> &fa = faces[a], &fb = faces[b];
                    bool shares = false;
                    for (size_t k = 0; k < fa.size() && !shares; k++) {
                        const XY p = fa[k], q = fa[(k + 1) % fa.size()];
                        // Edges that are not vertical join no band.
                        if (std::fabs(p.x - q.x) > 1e-9)
                            continue;
                        for (size_t l = 0; l < fb.size() && !shares; l++) {
                            const XY r = {fb[l].x + s * width, fb[l].y};
                            const XY u = {fb[(l + 1) % fb.size()].x + s * width, fb[(l + 1) % fb.size()].y};
                            // Both faces run counter-clockwise, so they pass a shared edge in
                            // opposite directions and the start of one is the end of the other.
                            // This also keeps a face from matching its own edge at s = 0.
                            shares = same(p, u) && same(q, r);
                        }
                    }
                    if (shares) {
                        const size_t ra = root(a), rb = root(b);
                        group[ra] = rb;
                        // The merged group wraps if either part did or if this edge crosses the
                        // side. That also covers two faces already in one group, where ra equals
                        // rb.
                        wraps[rb] = wraps[rb] || wraps[ra] || s != 0;
                    }
                }
        std::map<size_t, int> idOfGroup;
        for (size_t i = 0; i < n; i++) {
            const VPObjectStruct *f = VPListObjectGet(rect.get(), static_cast<int>(i));
            const int id = IntAttr(f, USER_TILE_NEIGHBOR_ID_ATTR);
            ASSERT_GE(id, 0);
            ASSERT_LT(id, bands);
            // emplace keeps the first id stored for a group, so later faces of the group are
            // compared with it.
            auto [at, fresh] = idOfGroup.emplace(root(i), id);
            EXPECT_EQ(at->second, id) << "face " << i; // one band per group
            // Read after the pairs have been merged, when the flag at the root speaks for the
            // whole group.
            EXPECT_EQ(IntAttr(f, USER_TILE_NEIGHBOR_WRAP_ATTR), wraps[root(i)] ? 1 : 0);
        }
        EXPECT_EQ(static_cast<int>(idOfGroup.size()), bands); // and one group per band
    }
}

// Counted by hand. 4.8.8: four vertices per cell; only the octagon's top
// edge is horizontal, so its two ends make one band of two faces and the
// two vertices of the octagon's vertical sides stay alone; no band goes on
// to the next copy. 3.3.3.4.4: the macro-tile is two cells, each with a
// vertex on the line below the squares and one on the line above; each is
// its own band and runs on along X through every copy.
TEST(TilePacking, MergedNeighboursShareOneIdAndColourPerBand)
{
    struct Case {
        const char *Name;
        DualGenerator Make;
        NeighborMarker Mark;
        // MergedIds counts the ids over nine copies. For 848 the bands stay inside a copy, giving
        // 9 * 3 = 27. For 44333 they run through the three copies of a row, giving 3 rows * 4 = 12
        // ids with 3 faces each. FacesPerId is 0 where the bands differ in size.
        int Faces, Bands, MergedIds, FacesPerId;
    };
    const Case cases[] = {
        {"848", UserTile2DSemi848D, UserTile2DSemi848DSetRectNeighborsAttrib, 4, 3, 9 * 3, 0},
        {"44333", UserTile2DSemi44333D, UserTile2DSemi44333DSetRectNeighborsAttrib, 4, 4, 3 * 4, 3},
    };
    const int dupMin[2] = {-1, -1}, dupMax[2] = {1, 1};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Obj unit(c.Make(2, 0.15, 0.8, 0.5));
        ASSERT_NE(unit, nullptr);
        Obj rect(UserPackTileCreateRectangularTile(unit.get(), 1));
        ASSERT_NE(rect, nullptr);
        ASSERT_EQ(VPListObjectLength(rect.get()), c.Faces);
        // Marking comes before the packer is made, so that the tile it is given already carries
        // the band ids.
        EXPECT_EQ(c.Mark(rect.get()), c.Bands);
        TileObj tile(UserPackTileCreateTileObject(rect.get(), dupMin, dupMax, 2));
        ASSERT_NE(tile, nullptr);
        Obj plain(UserPackTilesInDomain(tile.get(), nullptr, 0, 0.0, 0));
        // The two calls differ in the last argument, which switches merging on.
        Obj merged(UserPackTilesInDomain(tile.get(), nullptr, 0, 0.0, 1));
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(merged, nullptr);
        std::map<int, std::vector<const VPObjectStruct *>> byId;
        for (int i = 0; const VPObjectStruct *copy = VPListObjectGet(merged.get(), i); i++)
            for (int k = 0; const VPObjectStruct *f = VPListObjectGet(copy, k); k++) {
                const int id = IntAttr(f, USER_TILE_MERGE_ID_ATTR);
                // A missing id would otherwise gather the unmarked faces under one key and be
                // counted as a band.
                ASSERT_NE(id, VORN_ATTR_MISSING_INT);
                byId[id].push_back(f);
            }
        EXPECT_EQ(static_cast<int>(byId.size()), c.MergedIds);
        std::vector<int> sizes;
        for (const auto &[id, fs] : byId) {
            sizes.push_back(static_cast<int>(fs.size()));
            int r0, g0, b0, r, g, b;
            // The first face of a band sets the colour that the others must match.
            ASSERT_TRUE(AttrIDGetObjectRGBColor(fs.front(), &r0, &g0, &b0));
            for (const VPObjectStruct *f : fs) {
                ASSERT_TRUE(AttrIDGetObjectRGBColor(f, &r, &g, &b));
                EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({r0, g0, b0}));
            }
        }
        if (c.FacesPerId > 0) {
            // The count equals the number of ids only if each id has exactly FacesPerId faces.
            EXPECT_EQ(std::count(sizes.begin(), sizes.end(), c.FacesPerId),
                      static_cast<long>(sizes.size()));
        } else { // 4.8.8: the nine top-edge pairs, the other faces alone
            // Nine pairs and eighteen single faces make 36, the four faces of each of the nine
            // copies.
            EXPECT_EQ(std::count(sizes.begin(), sizes.end(), 2), 9);
            EXPECT_EQ(std::count(sizes.begin(), sizes.end(), 1), 18);
        }
        // Without merging the same marked tile yields faces with no merge id.
        for (int i = 0; const VPObjectStruct *copy = VPListObjectGet(plain.get(), i); i++)
            for (int k = 0; const VPObjectStruct *f = VPListObjectGet(copy, k); k++)
                EXPECT_EQ(IntAttr(f, USER_TILE_MERGE_ID_ATTR), VORN_ATTR_MISSING_INT);
    }
    // The snub hexagonal dual has no marks: merging leaves it unchanged.
    Obj unit(UserTile2DSemi33336D(2, 0.15, 0.8, 0.5));
    ASSERT_NE(unit, nullptr);
    Obj rect(UserPackTileCreateRectangularTile(unit.get(), 1));
    ASSERT_NE(rect, nullptr);
    TileObj tile(UserPackTileCreateTileObject(rect.get(), dupMin, dupMax, 2));
    ASSERT_NE(tile, nullptr);
    // Merging is requested here as well, but the call still succeeds and its faces carry no merge
    // id.
    Obj merged(UserPackTilesInDomain(tile.get(), nullptr, 0, 0.0, 1));
    ASSERT_NE(merged, nullptr);
    for (int i = 0; const VPObjectStruct *copy = VPListObjectGet(merged.get(), i); i++)
        for (int k = 0; const VPObjectStruct *f = VPListObjectGet(copy, k); k++)
            EXPECT_EQ(IntAttr(f, USER_TILE_MERGE_ID_ATTR), VORN_ATTR_MISSING_INT);
    // A list that is not the tiling's macro-tile is refused and left unmarked.
    EXPECT_EQ(UserTile2DSemi848DSetRectNeighborsAttrib(rect.get()), 0);
    // rect holds the snub hexagonal dual, so the 848 marker returns 0 bands; the first face shows
    // that it wrote no id before refusing.
    EXPECT_EQ(IntAttr(VPListObjectGet(rect.get(), 0), USER_TILE_NEIGHBOR_ID_ATTR),
              VORN_ATTR_MISSING_INT);
}

} // namespace
