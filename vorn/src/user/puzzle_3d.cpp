// Jigsaw puzzles over surfaces and models: one piece, normalised onto the
// unit square, composed exactly over the cells of every knot rectangle, so
// that pieces whose sides interlock meet without gaps.
#include "user_puzzle.h"

#include "attr_merge.h"
#include "cagd.h"
#include "common/exception_guard.h"
#include "mdl_cnvrt.h"
#include "mvar.h"
#include "symb_compose_tile.h"
#include "trim_uv_extra.h"
#include "user_micro_compose.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace puzzle_detail
{

// Scales the piece to the unit square once, then splits each surface at its knots and composes NU
// x NV copies over every rectangle. Copies whose cell centre is accepted are duplicated, given
// attributes and collected in a vector, which ends as a named list object. Surface lists accept
// every cell, while model faces accept by their trimming. Smart pointers own the temporaries, but
// the vector holds plain pointers, so a caller whose composition fails must free what was
// collected so far.
struct ObjDeleter {
    void operator()(VPObjectStruct *O) const { VPFreeObject(O); }
};
using ObjPtr = std::unique_ptr<VPObjectStruct, ObjDeleter>;

// The piece with its box's x and y extents on [0, 1] and z scaled.
VPObjectStruct *Normalised(const VPObjectStruct *Tile, const GMBBBboxStruct *Box, double ZScale)
{
    const double dx = Box->Max[0] - Box->Min[0], dy = Box->Max[1] - Box->Min[1];
    // The negated tests also refuse NaN extents, and keep the divisions below from dividing by
    // zero.
    if (!(dx > 0.0) || !(dy > 0.0)) {
        VornFatalError("UserPuz3DComposeTile: the piece's box must have a width and a depth.");
        return nullptr;
    }
    VornHmgnMatType move, scale, both;
    // z is not shifted, so height 0 of the piece stays at height 0.
    MatGenMatTrans(-Box->Min[0], -Box->Min[1], 0.0, move);
    // A z scale of 0 would flatten the piece and is read as 1, leaving the heights alone.
    MatGenMatScale(1.0 / dx, 1.0 / dy, ZScale != 0.0 ? ZScale : 1.0, scale);
    // The move must act before the scaling: with x from 2 to 6, x = 4 moves to 2 and scales to
    // 0.5.
    MatMultTwo4by4(both, move, scale);
    return GMTransformObject(Tile, both);
}

// The distinct knots of a direction within its domain.
std::vector<double> Breaks(const CagdSrfStruct *Srf, bool U)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    std::vector<double> out = {U ? u0 : v0};
    if (Srf->GType == CAGD_SBSPLINE_TYPE) {
        const double *kv = U ? Srf->UKnotVector : Srf->VKnotVector;
        const int order = U ? Srf->UOrder : Srf->VOrder, len = U ? Srf->ULength : Srf->VLength;
        // Repeated knots are dropped by the strict comparison: order 3, length 5 and knots 0 0 0 1
        // 1 2 2 2 visit 1 and 1, giving the breaks 0, 1, 2.
        for (int i = order; i < len; i++)
            if (kv[i] > out.back())
                out.push_back(kv[i]);
    }
    const double end = U ? u1 : v1;
    if (end > out.back())
        out.push_back(end);
    return out;
}

struct MVDeleter {
    void operator()(MvarMVStruct *MV) const { MvarMVFree(MV); }
};
using MVPtr = std::unique_ptr<MvarMVStruct, MVDeleter>;

// The volume S(u, v) + w Dir over the one-piece Rect, for heights along a
// fixed direction.
MvarMVStruct *SlabAlong(const CagdSrfStruct *Rect, const double *Dir)
{
    std::unique_ptr<CagdSrfStruct, void (*)(CagdSrfStruct *)> bzr(
        CAGD_IS_BSPLINE_SRF(Rect) ? CagdCnvrtBsp2BzrSrf(Rect) : CagdSrfCopy(Rect), CagdSrfFreeList);
    // More than one Bezier piece means that Rect still spans several knot intervals, which one
    // slab cannot represent.
    if (!bzr || bzr->Pnext != nullptr)
        return nullptr;
    MVPtr s(MvarCnvrtSrfToMV(bzr.get()));
    // The surface gains a third parameter, on which it does not depend, so that it can be added to
    // w.
    MVPtr s3(s ? MvarPromoteMVToMV(s.get(), 2) : nullptr);
    // Constant in u and v and linear in the third parameter: from the origin at 0 to Dir at 1. A
    // height of 1 thus moves a point by the whole of Dir, whose length scales the heights.
    const int lengths[3] = {1, 1, 2};
    MVPtr w(MvarBzrMVNew(3, lengths, CAGD_PT_E3_TYPE));
    if (!s3 || !w)
        return nullptr;
    for (int c = 1; c <= 3; ++c) {
        w->Points[c][0] = 0.0;
        w->Points[c][1] = Dir[c - 1];
    }
    return MvarMVAdd(s3.get(), w.get());
}

// The NU x NV copies of Piece over the one-piece Rect, (i, j) with i fastest:
// heights along the normal (SymbComposeTileObjectInSrf) or along HeightDir.
VPObjectStruct *CopiesOver(const VPObjectStruct *Piece, const CagdSrfStruct *Rect, int NU, int NV,
                           int UnitNormal, const double *HeightDir)
{
    // UnitNormal matters only on this path; a given height direction leaves it unused.
    if (HeightDir == nullptr)
        return SymbComposeTileObjectInSrf(Piece, Rect, NU, NV, UnitNormal);
    MVPtr slab(SlabAlong(Rect, HeightDir));
    if (!slab)
        return nullptr;
    ObjPtr copies(VPGenLISTObject(nullptr));
    for (int j = 0; j < NV; j++)
        for (int i = 0; i < NU; i++) {
            const double scale[3] = {1.0 / NU, 1.0 / NV, 1.0};
            // Each copy shrinks to one cell and moves to its place: with NU = 4, i = 1 covers x
            // from 0.25 to 0.5.
            const double shift[3] = {static_cast<double>(i) / NU, static_cast<double>(j) / NV, 0.0};
            VPObjectStruct *copy = UserMicroComposeObjectInCell(Piece, slab.get(), scale, shift, TRUE);
            if (copy == nullptr)
                return nullptr;
            // Appending with i fastest gives the order in which PiecesOver counts its index k.
            VPListObjectAppend(copies.get(), copy);
        }
    return copies.release();
}

// The pieces over Srf, knot rectangle by knot rectangle, (i, j) with i
// fastest, each given the surface's attributes it lacks; Keep (when given)
// says which cell centres get their piece.
template <class KeepFn>
bool PiecesOver(const VPObjectStruct *Piece, const CagdSrfStruct *Srf, int NU, int NV, int UnitNormal,
                const double *HeightDir, KeepFn Keep, std::vector<VPObjectStruct *> &Out)
{
    // Within one knot rectangle the surface is a single polynomial or rational piece, which is
    // what allows an exact composition.
    const std::vector<double> us = Breaks(Srf, true), vs = Breaks(Srf, false);
    for (size_t b = 0; b + 1 < vs.size(); b++)
        for (size_t a = 0; a + 1 < us.size(); a++) {
            std::unique_ptr<CagdSrfStruct, void (*)(CagdSrfStruct *)> rect(
                CagdSrfRegionFromSrf2(Srf, us[a], us[a + 1], vs[b], vs[b + 1]), CagdSrfFree);
            if (!rect)
                return false;
            ObjPtr copies(CopiesOver(Piece, rect.get(), NU, NV, UnitNormal, HeightDir));
            // Pieces from earlier rectangles stay in Out on failure, and freeing them is up to the
            // caller.
            if (!copies)
                return false;
            // k advances for rejected cells too, so it keeps matching the position in copies.
            for (int j = 0, k = 0; j < NV; j++)
                for (int i = 0; i < NU; i++, k++) {
                    // The cell's centre in the parameters of Srf: for knots 0 to 2, NU = 4 and i =
                    // 1 it is 2 * 1.5 / 4 = 0.75.
                    const double uv[2] = {us[a] + (us[a + 1] - us[a]) * (i + 0.5) / NU,
                                          vs[b] + (vs[b + 1] - vs[b]) * (j + 0.5) / NV};
                    const VPObjectStruct *copy = VPListObjectGet(copies.get(), k);
                    if (copy == nullptr || !Keep(uv))
                        continue;
                    // The list in copies is freed at the end of this rectangle, so the kept piece
                    // must be a copy.
                    VPObjectStruct *kept = VPCopyObject(nullptr, copy, TRUE);
                    AttrMergeAttributes(&kept->Attr, Srf->Attr, FALSE);
                    Out.push_back(kept);
                }
        }
    return true;
}

// The pieces pass to the list, so the vector must not be freed afterwards. Names count from 1
// across all surfaces or faces: Piece1, Piece2 and so on.
VPObjectStruct *ListOf(std::vector<VPObjectStruct *> &Pieces)
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    int k = 0;
    for (VPObjectStruct *p : Pieces) {
        VPSetObjectName(p, ("Piece" + std::to_string(k + 1)).c_str());
        VPListObjectInsert(list, k++, p);
    }
    // The null entry after the last piece marks the end of the list.
    VPListObjectInsert(list, k, nullptr);
    return list;
}

// NU and NV are set only when this returns true. A null HeightDir is accepted and means heights
// along the normal.
bool CountsOf(const double *Counts, const double *HeightDir, int &NU, int &NV)
{
    if (HeightDir != nullptr &&
        !(std::isfinite(HeightDir[0]) && std::isfinite(HeightDir[1]) && std::isfinite(HeightDir[2]))) {
        VornFatalError("UserPuz3DComposeTile: the height direction must be finite.");
        return false;
    }
    if (Counts == nullptr) {
        VornFatalError("UserPuz3DComposeTile: expected the numbers of pieces.");
        return false;
    }
    // Rounded to the nearest whole number and at least 1: 2.6 gives 3, while 0.2 and -4 give 1.
    NU = std::max(1, static_cast<int>(std::lround(Counts[0])));
    NV = std::max(1, static_cast<int>(std::lround(Counts[1])));
    return true;
}

void FreeAll(std::vector<VPObjectStruct *> &Pieces)
{
    for (VPObjectStruct *p : Pieces)
        VPFreeObject(p);
    Pieces.clear();
}

VPObjectStruct *OverSrfs(const VPObjectStruct *Tile, const GMBBBboxStruct *Box, const VPObjectStruct *Srfs,
                         int UnitNormal, const double *Counts, const double *HeightDir)
{
    int nu, nv;
    if (Tile == nullptr || Box == nullptr || Srfs == nullptr || !CountsOf(Counts, HeightDir, nu, nv))
        return nullptr;
    // Counts has a third entry, the z scale; CountsOf has already ruled out a null pointer.
    ObjPtr piece(Normalised(Tile, Box, Counts[2]));
    if (!piece)
        return nullptr;
    std::vector<VPObjectStruct *> pieces;
    const auto all = [](const double *) { return true; };
    for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Srfs, i); i++) {
        // One object that is not a surface, or one failed composition, discards the pieces of all
        // earlier surfaces as well.
        if (!VP_IS_SRF_OBJ(m) ||
            !PiecesOver(piece.get(), m->U.Srfs, nu, nv, UnitNormal, HeightDir, all, pieces)) {
            FreeAll(pieces);
            VornFatalError("UserPuz3DComposeTileOverSrf: expected a list of surfaces.");
            return nullptr;
        }
    }
    if (pieces.empty()) {
        VornFatalError("UserPuz3DComposeTileOverSrf: no piece.");
        return nullptr;
    }
    return ListOf(pieces);
}

VPObjectStruct *OverModel(const VPObjectStruct *Tile, const GMBBBboxStruct *Box, const MdlModelStruct *Model,
                          const double *Counts, const double *HeightDir, int UnitNormal)
{
    int nu, nv;
    if (Tile == nullptr || Box == nullptr || Model == nullptr || !CountsOf(Counts, HeightDir, nu, nv))
        return nullptr;
    ObjPtr piece(Normalised(Tile, Box, Counts[2]));
    if (!piece)
        return nullptr;
    std::unique_ptr<TrimSrfStruct, void (*)(TrimSrfStruct *)> faces(MdlCnvrtMdl2TrimmedSrfs(Model, FALSE),
                                                                    TrimSrfFreeList);
    std::vector<VPObjectStruct *> pieces;
    for (const TrimSrfStruct *f = faces.get(); f != nullptr; f = f->Pnext) {
        // Only the centre is tested and pieces are not cut, so one crossing a trimming curve is
        // kept or dropped whole.
        const auto inside = [f](const double *UV) { return TrimIsPointInsideTrimSrfUV(f, UV) != FALSE; };
        if (!PiecesOver(piece.get(), f->Srf, nu, nv, UnitNormal, HeightDir, inside, pieces)) {
            FreeAll(pieces);
            return nullptr;
        }
    }
    // Reached when no cell centre lies inside a face, as can happen with few, large cells on a
    // narrow face; larger counts give more centres.
    if (pieces.empty()) {
        VornFatalError("UserPuz3DComposeTileOverModel: no piece inside the model's faces.");
        return nullptr;
    }
    return ListOf(pieces);
}

} // namespace puzzle_detail

VPObjectStruct *UserPuz3DComposeTileOverSrf(const VPObjectStruct *Tile, const GMBBBboxStruct *TileBox,
                                            const VPObjectStruct *Srfs, int UnitNormal, const double *Counts,
                                            const double *HeightDir)
{
    return vorn::GuardedEntry("UserPuz3DComposeTileOverSrf", [&]() -> VPObjectStruct * {
        return puzzle_detail::OverSrfs(Tile, TileBox, Srfs, UnitNormal, Counts, HeightDir);
    });
}

VPObjectStruct *UserPuz3DComposeTileOverModel(const VPObjectStruct *Tile, const GMBBBboxStruct *TileBox,
                                              const MdlModelStruct *Model, const double *Counts,
                                              const double *HeightDir, int UnitNormal)
{
    return vorn::GuardedEntry("UserPuz3DComposeTileOverModel", [&]() -> VPObjectStruct * {
        // UnitNormal comes last here, but before Counts in the surface version, so take care when
        // copying calls between the two.
        return puzzle_detail::OverModel(Tile, TileBox, Model, Counts, HeightDir, UnitNormal);
    });
}
