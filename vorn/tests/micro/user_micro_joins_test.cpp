// Micro-structure joins: the whole-tile Booleans, the closed skins of tiles
// that meet face to face (closedness seen through the enclosed volume, which
// only a closed skin keeps when moved), and tiles laid in a solid by a field.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "attr.h"
#include "geom.h"
#include "prim.h"
#include "symb.h"
#include "triv_bndry_list.h"
#include "user_micro_joins.h"

namespace
{

VMdlVModelStruct *Tile(double X0, double Y0, double Z0, double Size = 1.0)
{
    return VMdlVModelFromTV(TrivNSPrimBox(X0, Y0, Z0, X0 + Size, Y0 + Size, Z0 + Size));
}

int ElementCount(const VMdlVModelStruct *VM)
{
    int n = 0;
    for (const VMdlVolumeElementStruct *e = VM != nullptr ? VM->VolElements : nullptr; e != nullptr;
         e = e->Pnext)
        ++n;
    return n;
}

// The volume a chain of surfaces encloses, the chain moved by (Dx, Dy, Dz)
// first: the same for every move only when the chain is closed.
double Enclosed(const CagdSrfStruct *Srfs, double Dx = 0, double Dy = 0, double Dz = 0)
{
    double v = 0;
    for (const CagdSrfStruct *s = Srfs; s != nullptr; s = s->Pnext) {
        CagdSrfStruct *moved = CagdSrfCopy(s);
        moved->Pnext = nullptr;
        const int n = moved->ULength * moved->VLength;
        for (int i = 0; i < n; ++i) {
            moved->Points[1][i] += Dx;
            moved->Points[2][i] += Dy;
            moved->Points[3][i] += Dz;
        }
        v += SymbSrfVolume2(moved);
        CagdSrfFree(moved);
    }
    return v;
}

int SrfCount(const CagdSrfStruct *S)
{
    int n = 0;
    for (; S != nullptr; S = S->Pnext)
        ++n;
    return n;
}

TEST(MicroJoins, TheBooleanCallbackKeepsAndDropsWholeTiles)
{
    VMdlVModelStruct *a = Tile(0, 0, 0), *touching = Tile(1, 0, 0), *overlapping = Tile(0.5, 0.5, 0);
    ASSERT_EQ(VMdlSetBoolOpCBFunc(UserMJVMdlBooleanCallBack), nullptr);
    VMdlVModelStruct *both = VMdlVModelUnion(a, touching, nullptr);
    // Union: both whole; subtract: a touching tile stays, an overlapping one
    // goes; intersect keeps only what overlaps.
    EXPECT_EQ(ElementCount(both), 2);
    VMdlVModelStruct *kept = VMdlVModelSubtract(a, touching, nullptr);
    EXPECT_EQ(ElementCount(kept), 1);
    EXPECT_EQ(VMdlVModelSubtract(a, overlapping, nullptr), nullptr);
    VMdlVModelStruct *common = VMdlVModelIntersect(a, overlapping, nullptr);
    ASSERT_EQ(ElementCount(common), 1);
    EXPECT_TRUE(TrivTVsSame(common->VolElements->TV, a->VolElements->TV, 1e-12));
    EXPECT_EQ(VMdlVModelIntersect(a, touching, nullptr), nullptr);
    EXPECT_EQ(VMdlSetBoolOpCBFunc(nullptr), UserMJVMdlBooleanCallBack);
    for (VMdlVModelStruct *m : {a, touching, overlapping, both, kept, common})
        VMdlVModelFree(m);
}

TEST(MicroJoins, TwoTouchingTilesJoinIntoOneClosedBody)
{
    // The second tile's parametrisation is left-handed: its skin must still
    // face out.
    TrivTVStruct *box = TrivNSPrimBox(1, 0, 0, 2, 1, 1);
    VMdlVModelStruct *a = Tile(0, 0, 0), *b = VMdlVModelFromTV(TrivTVReverseDir(box, CAGD_CONST_U_DIR));
    TrivTVFree(box);
    VMdlVModelStruct *both = UserMJVMdlBooleanCallBack(a, b, VMDL_BOOL_OP_UNION, nullptr);
    VPObjectStruct *bodies = UserMJMicroJoinSynthesize(both, 1e-9, 0, 0, 1, 0);
    ASSERT_NE(bodies, nullptr);
    ASSERT_EQ(VPListObjectLength(bodies), 1);
    const VPObjectStruct *body = VPListObjectGet(bodies, 0);
    ASSERT_TRUE(VP_IS_SRF_OBJ(body));
    EXPECT_EQ(AttrGetIntAttrib(body->Attr, "tiles"), 2);
    // The shared face is gone from both: 10 faces enclosing the volume 2
    // wherever the body is moved.
    EXPECT_EQ(SrfCount(body->U.Srfs), 10);
    EXPECT_NEAR(Enclosed(body->U.Srfs), 2.0, 1e-12);
    EXPECT_NEAR(Enclosed(body->U.Srfs, 5, -7, 3), 2.0, 1e-12);

    // As polygons, a closed mesh of the same volume.
    VPObjectStruct *mesh = UserMJMicroJoinSynthesize(both, 1e-9, 0.01, 0, 1, 0);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(VPListObjectLength(mesh), 1);
    EXPECT_NEAR(GMPolyObjectVolume(VPListObjectGet(mesh, 0)), 2.0, 1e-9);
    VPFreeObject(mesh);
    VPFreeObject(bodies);
    for (VMdlVModelStruct *m : {a, b, both})
        VMdlVModelFree(m);
}

TEST(MicroJoins, BodiesAreSplitCountedAndFiltered)
{
    // A row of two touching tiles, and a loose tile 0.5 away.
    VMdlVModelStruct *first = Tile(0, 0, 0), *second = Tile(0, 1, 0);
    VMdlVModelStruct *row = UserMJVMdlBooleanCallBack(first, second, VMDL_BOOL_OP_UNION, nullptr);
    VMdlVModelStruct *loose = Tile(0, 0, 2.5);
    VMdlVModelStruct *all = UserMJVMdlBooleanCallBack(row, loose, VMDL_BOOL_OP_UNION, nullptr);
    ASSERT_EQ(ElementCount(all), 3);

    VPObjectStruct *split = UserMJMicroJoinSynthesize(all, 0, 0, 0, 1, 0);
    ASSERT_EQ(VPListObjectLength(split), 2);
    EXPECT_EQ(AttrGetIntAttrib(VPListObjectGet(split, 0)->Attr, "tiles"), 2);
    EXPECT_EQ(AttrGetIntAttrib(VPListObjectGet(split, 1)->Attr, "tiles"), 1);
    EXPECT_NEAR(Enclosed(VPListObjectGet(split, 1)->U.Srfs, 1, 2, 3), 1.0, 1e-12);

    // Loose tiles dropped; nothing left when no body is big enough.
    VPObjectStruct *filtered = UserMJMicroJoinSynthesize(all, 0, 0, 0, 1, 2);
    ASSERT_EQ(VPListObjectLength(filtered), 1);
    EXPECT_EQ(SrfCount(VPListObjectGet(filtered, 0)->U.Srfs), 10);
    EXPECT_EQ(UserMJMicroJoinSynthesize(all, 0, 0, 0, 1, 4), nullptr);

    // Not separated: one member of every face left.
    VPObjectStruct *one = UserMJMicroJoinSynthesize(all, 0, 0, 0, 0, 0);
    ASSERT_EQ(VPListObjectLength(one), 1);
    EXPECT_EQ(SrfCount(VPListObjectGet(one, 0)->U.Srfs), 16);
    EXPECT_EQ(AttrGetIntAttrib(VPListObjectGet(one, 0)->Attr, "tiles"), 3);

    EXPECT_EQ(UserMJMicroJoinSynthesize(nullptr, 0, 0, 0, 1, 0), nullptr);
    EXPECT_EQ(UserMJMicroJoinSynthesize(all, 0, 0, 0, 1, -1), nullptr);
    for (VPObjectStruct *o : {split, filtered, one})
        VPFreeObject(o);
    for (VMdlVModelStruct *m : {first, second, row, loose, all})
        VMdlVModelFree(m);
}

TEST(MicroJoins, FieldTilesFillTheCellsInsideASolid)
{
    // The unit sphere in 4 x 4 x 4 cells of its box: a cell centre
    // (+-0.25 or +-0.75 per axis) is inside when at most one coordinate is
    // 0.75 (0.6875 < 1 against 1.1875): 8 + 24 = 32 cells.
    const VornVecType centre = {0, 0, 0};
    VPObjectStruct *sphere = VPGenSRFObject(PrimGenSPHERESrf(centre, 1.0));
    const double from[3] = {0, 0, 0}, to[3] = {1, 1, 1};
    VPObjectStruct *diagonal = VPGenCRVObject(CagdMergePtPt2(from, to));
    VPObjectStruct *tiles = VPGenLISTObject(nullptr);
    VPListObjectAppend(tiles, VPCopyObject(nullptr, diagonal, FALSE));
    VPListObjectAppend(tiles, VPCopyObject(nullptr, diagonal, FALSE));
    // A field rising with x: the cells of x < 0 take tile 0, the others tile 1.
    TrivTVStruct *f = TrivBzrTVNew(2, 2, 2, CAGD_PT_E1_TYPE);
    for (int i = 0; i < 8; ++i)
        f->Points[1][i] = i % 2 == 0 ? 0.0 : 1.0;
    VPObjectStruct *field = VPGenTRIVARObject(f);

    VPObjectStruct *laid = UserMJMicroFieldTiles(tiles, field, sphere, 4, 4, 4);
    ASSERT_NE(laid, nullptr);
    ASSERT_EQ(VPListObjectLength(laid), 32);
    for (int i = 0; const VPObjectStruct *t = VPListObjectGet(laid, i); ++i) {
        // The diagonal runs corner to corner of a cell 0.5 wide.
        const CagdCrvStruct *c = t->U.Crvs;
        const double x0 = c->Points[1][0], y0 = c->Points[2][0], z0 = c->Points[3][0];
        EXPECT_NEAR(c->Points[1][1] - x0, 0.5, 1e-3);
        EXPECT_NEAR(c->Points[3][1] - z0, 0.5, 1e-3);
        const double cx = x0 + 0.25, cy = y0 + 0.25, cz = z0 + 0.25;
        EXPECT_LT(cx * cx + cy * cy + cz * cz, 1.0);
        EXPECT_EQ(AttrGetIntAttrib(t->Attr, "tile"), cx < 0 ? 0 : 1) << cx;
    }
    // A single tile object fills every cell; with no faces or no tiles
    // nothing is laid.
    VPObjectStruct *single = UserMJMicroFieldTiles(diagonal, nullptr, sphere, 2, 2, 2);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(VPListObjectLength(single), 8);
    EXPECT_EQ(UserMJMicroFieldTiles(diagonal, nullptr, diagonal, 2, 2, 2), nullptr);
    VPObjectStruct *none = VPGenLISTObject(nullptr);
    EXPECT_EQ(UserMJMicroFieldTiles(none, nullptr, sphere, 2, 2, 2), nullptr);
    for (VPObjectStruct *o : {sphere, diagonal, tiles, field, laid, single, none})
        VPFreeObject(o);
}

} // namespace
