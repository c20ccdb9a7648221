// Jigsaw puzzles over surfaces and models: the pieces of a square piece are
// the surface cell by cell (so together they cover it exactly), a model's
// trimmed-away cells get none, and what cannot be built says so.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "attr.h"
#include "cagd.h"
#include "mdl_cnvrt.h"
#include "trim.h"
#include "user_puzzle.h"

namespace
{

// A curved B-spline surface over [0, 1]^2 with one inner u knot at 0.5.
CagdSrfStruct *Wavy()
{
    CagdSrfStruct *srf = BspSrfNew(4, 3, 3, 3, CAGD_PT_E3_TYPE);
    for (int v = 0; v < 3; v++)
        for (int u = 0; u < 4; u++) {
            const int k = v * 4 + u;
            srf->Points[1][k] = u;
            srf->Points[2][k] = 2.0 * v;
            srf->Points[3][k] = ((u + v) % 2) * 0.7;
        }
    BspKnotUniformOpen(4, 3, srf->UKnotVector);
    BspKnotUniformOpen(3, 3, srf->VKnotVector);
    return srf;
}

// The flat piece [0, 2] x [0, 3] (its box is its cell).
VPObjectStruct *SquarePiece(GMBBBboxStruct &Box)
{
    CagdSrfStruct *sq = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    for (int k = 0; k < 4; k++) {
        sq->Points[1][k] = 2.0 * (k % 2);
        sq->Points[2][k] = 3.0 * (k / 2);
        sq->Points[3][k] = 0.0;
    }
    VPObjectStruct *tile = VPGenSRFObject(sq);
    GMBBComputeBboxObject(tile, &Box, FALSE);
    return tile;
}

VPObjectStruct *ListOfOne(VPObjectStruct *Obj)
{
    VPObjectStruct *l = VPGenLISTObject(nullptr);
    VPListObjectInsert(l, 0, Obj);
    VPListObjectInsert(l, 1, nullptr);
    return l;
}

TEST(JigsawPuzzle, SquarePiecesAreTheSurfaceCellByCell)
{
    GMBBBboxStruct box;
    VPObjectStruct *tile = SquarePiece(box);
    CagdSrfStruct *srf = Wavy();
    VPObjectStruct *srfs = ListOfOne(VPGenSRFObject(CagdSrfCopy(srf)));
    const double counts[3] = {3, 2, 1};
    VPObjectStruct *pieces = UserPuz3DComposeTileOverSrf(tile, &box, srfs, 1, counts, nullptr);
    ASSERT_NE(pieces, nullptr);
    // Two knot rectangles, [0, 0.5] and [0.5, 1] in u, of 3 x 2 cells.
    ASSERT_EQ(VPListObjectLength(pieces), 12);
    // Every point of the surface is the point of the piece of its cell at
    // the matching place: the pieces cover it, and nothing else.
    for (double u = 0.01; u < 1.0; u += 0.07)
        for (double v = 0.02; v < 1.0; v += 0.09) {
            const int rect = u < 0.5 ? 0 : 1;
            const double lu = (u - 0.5 * rect) / 0.5 * 3, lv = v * 2;
            const int i = static_cast<int>(lu), j = static_cast<int>(lv);
            const VPObjectStruct *piece = VPListObjectGet(pieces, rect * 6 + j * 3 + i);
            ASSERT_TRUE(piece != nullptr && VP_IS_SRF_OBJ(piece));
            double s0, s1, t0, t1;
            CagdSrfDomain(piece->U.Srfs, &s0, &s1, &t0, &t1);
            double p[3], q[3];
            ASSERT_TRUE(CagdSrfEvalToE3(piece->U.Srfs, s0 + (s1 - s0) * (lu - i), t0 + (t1 - t0) * (lv - j), p));
            ASSERT_TRUE(CagdSrfEvalToE3(srf, u, v, q));
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(p[c], q[c], 1e-9) << u << " " << v;
        }
    VPFreeObject(pieces);

    // Over a model of the surface trimmed to u < 0.5 only the cells whose
    // centres are inside keep their pieces: the first rectangle's six.
    CagdCrvStruct *loop = BspCrvNew(5, 2, CAGD_PT_E2_TYPE);
    const double uv[5][2] = {{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}, {0, 0}};
    for (int k = 0; k < 5; k++) {
        loop->Points[1][k] = uv[k][0];
        loop->Points[2][k] = uv[k][1];
    }
    BspKnotUniformOpen(5, 2, loop->KnotVector);
    TrimSrfStruct *trimmed = TrimSrfNew2(CagdSrfCopy(srf), loop, TRUE);
    MdlModelStruct *half = MdlCnvrtTrimmedSrf2Mdl(trimmed, FALSE), *whole = MdlCnvrtSrf2Mdl(srf, FALSE);
    VPObjectStruct *halfPieces = UserPuz3DComposeTileOverModel(tile, &box, half, counts, nullptr, 1);
    VPObjectStruct *wholePieces = UserPuz3DComposeTileOverModel(tile, &box, whole, counts, nullptr, 1);
    ASSERT_NE(halfPieces, nullptr);
    ASSERT_NE(wholePieces, nullptr);
    EXPECT_EQ(VPListObjectLength(halfPieces), 6);
    EXPECT_EQ(VPListObjectLength(wholePieces), 12);
    VPFreeObject(halfPieces);
    VPFreeObject(wholePieces);
    MdlModelFree(half);
    MdlModelFree(whole);
    TrimSrfFree(trimmed);
    CagdSrfFree(srf);
    VPFreeObject(srfs);
    VPFreeObject(tile);
}

TEST(JigsawPuzzle, WhatGivesNoPieces)
{
    GMBBBboxStruct box;
    VPObjectStruct *tile = SquarePiece(box);
    VPObjectStruct *srfs = ListOfOne(VPGenSRFObject(Wavy()));
    VPObjectStruct *notSrfs = ListOfOne(VPGenNUMValObject(1.0));
    const double counts[3] = {2, 2, 1}, bad[3] = {0, NAN, 1};
    GMBBBboxStruct flat = box;
    flat.Max[0] = flat.Min[0];
    EXPECT_EQ(UserPuz3DComposeTileOverSrf(tile, &box, srfs, 1, counts, bad), nullptr);
    EXPECT_EQ(UserPuz3DComposeTileOverSrf(tile, &flat, srfs, 1, counts, nullptr), nullptr);
    EXPECT_EQ(UserPuz3DComposeTileOverSrf(tile, &box, notSrfs, 1, counts, nullptr), nullptr);
    VPFreeObject(srfs);
    VPFreeObject(notSrfs);
    VPFreeObject(tile);
}

TEST(JigsawPuzzle, HeightsAlongAFixedDirectionAndTheSurfacesAttributes)
{
    // A space curve as the piece, its box the unit square; its end reaches
    // out of the box to x = 1.4, a tab into the next cell.
    CagdCrvStruct *crv = BzrCrvNew(4, CAGD_PT_E3_TYPE);
    const double pts[4][3] = {{0.1, 0.2, 0.0}, {0.4, 0.9, 0.5}, {0.7, 0.1, -0.3}, {1.4, 0.8, 0.2}};
    for (int k = 0; k < 4; k++)
        for (int c = 0; c < 3; c++)
            crv->Points[c + 1][k] = pts[k][c];
    VPObjectStruct *tile = VPGenCRVObject(crv);
    GMBBBboxStruct box{};
    box.Max[0] = box.Max[1] = box.Max[2] = 1.0;
    CagdSrfStruct *srf = Wavy();
    AttrSetIntAttrib(&srf->Attr, "PieceTag", 7);
    VPObjectStruct *srfs = ListOfOne(VPGenSRFObject(CagdSrfCopy(srf)));
    const double counts[3] = {2, 1, 2}, dir[3] = {0.3, -0.2, 1.5};
    VPObjectStruct *pieces = UserPuz3DComposeTileOverSrf(tile, &box, srfs, 1, counts, dir);
    ASSERT_NE(pieces, nullptr);
    // Two cells per knot rectangle ([0, 0.5] and [0.5, 1] in u): the point
    // (x, y, z) of the piece of cell i goes to S(u, v) + 2 z dir (z doubled
    // by the counts), exactly, u = 0.5 (rect + (i + x) / 2), the first
    // cell's tab included, as it stays within the patch.
    ASSERT_EQ(VPListObjectLength(pieces), 4);
    for (int k = 0; k < 4; k++) {
        const int rect = k / 2, i = k % 2;
        const VPObjectStruct *piece = VPListObjectGet(pieces, k);
        ASSERT_TRUE(piece != nullptr && VP_IS_CRV_OBJ(piece));
        EXPECT_EQ(AttrGetIntAttrib(piece->Attr, "PieceTag"), 7);
        double t0, t1;
        CagdCrvDomain(piece->U.Crvs, &t0, &t1);
        for (double t = 0.0; t <= 1.0; t += 0.0625) {
            double p[3], q[3], tp[3];
            ASSERT_TRUE(CagdCrvEvalToE3(crv, t, tp));
            if (i == 1 && tp[0] > 1.0)
                continue; // past its patch: off the surface, which is only C1 there
            ASSERT_TRUE(CagdCrvEvalToE3(piece->U.Crvs, t0 + (t1 - t0) * t, p));
            ASSERT_TRUE(CagdSrfEvalToE3(srf, 0.5 * (rect + (i + tp[0]) / 2), tp[1], q));
            for (int c = 0; c < 3; c++)
                EXPECT_NEAR(p[c], q[c] + 2 * tp[2] * dir[c], 1e-10) << k << " " << t;
        }
    }
    VPFreeObject(pieces);
    CagdSrfFree(srf);
    VPFreeObject(srfs);
    VPFreeObject(tile);
}

} // namespace
