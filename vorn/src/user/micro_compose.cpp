// Micro-structures by composition: copies of a tile composed exactly through
// the Bezier pieces of a trivariate, with walls and caps on its boundaries.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "geom.h"
#include "triv.h"
#include "triv_bndry_list.h"
#include "user.h"
#include "user_micro_compose.h"
#include "micro_compose_cells.h"
#include "common/exception_guard.h"

namespace micro_compose
{

// These deleters let the early returns below release whatever has been built so far; a pointer
// handed to a list or a caller must be released first.
struct MicroMVFree {
    void operator()(MvarMVStruct *MV) const { MvarMVFree(MV); }
};
using MicroMVPtr = std::unique_ptr<MvarMVStruct, MicroMVFree>;
struct MicroObjFree {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
};
using MicroObjPtr = std::unique_ptr<VPObjectStruct, MicroObjFree>;

// Callers return null or leave right after this, so nothing depends on the error handler ending
// the program.
void Fail(const char *Msg)
{
    VornFatalError(Msg);
}

// The fractions of [0, 1] where the cells of one direction start and end.
bool CellFractions(const UserMicroTilingStepStruct &Steps, std::vector<double> &Out)
{
    // Out gets one more value than there are cells, rising from 0 to 1.
    Out = {0.0};
    if (Steps.NumOfSteps <= 1 || Steps.Steps == nullptr) {
        // A single value is a number of equal cells, rounded to the nearest integer: 2.6 gives 3
        // cells, with fractions 0, 1/3, 2/3 and 1. Without an array there is one cell, and a value
        // of 0 also gives one.
        const double n = Steps.Steps != nullptr && Steps.NumOfSteps == 1 ? Steps.Steps[0] : 1.0;
        if (!std::isfinite(n) || n > 1e6)
            return false;
        const int count = std::max(1, static_cast<int>(std::lround(n)));
        for (int i = 1; i <= count; ++i)
            Out.push_back(static_cast<double>(i) / count);
        return true;
    }
    // Two or more values are relative cell sizes: 1, 2, 1 gives 0, 0.25, 0.75, 1.
    double sum = 0;
    for (int i = 0; i < Steps.NumOfSteps; ++i) {
        // A size of zero would make an empty cell, and the negated test refuses NaN as well.
        if (!(Steps.Steps[i] > 0) || !std::isfinite(Steps.Steps[i]))
            return false;
        sum += Steps.Steps[i];
    }
    double acc = 0;
    for (int i = 0; i < Steps.NumOfSteps; ++i) {
        acc += Steps.Steps[i];
        // The last fraction is set to exactly 1 so that rounding in the sum can't leave the final
        // cell short of the domain's end.
        Out.push_back(i + 1 == Steps.NumOfSteps ? 1.0 : acc / sum);
    }
    return true;
}

// The count is length plus order, which holds for a volume that is not periodic; Compose turns
// periodic ones away. The returned vector still belongs to TV.
const double *KnotsOf(const TrivTVStruct *TV, int Dir, int &Count)
{
    const int len[3] = {TV->ULength, TV->VLength, TV->WLength};
    const int ord[3] = {TV->UOrder, TV->VOrder, TV->WOrder};
    const double *kv[3] = {TV->UKnotVector, TV->VKnotVector, TV->WKnotVector};
    Count = len[Dir] + ord[Dir];
    return kv[Dir];
}

// The breaks of the volume's Bezier pieces in direction Dir.
std::vector<double> PieceBreaks(const TrivTVStruct *TV, int Dir, double Lo, double Hi)
{
    // Each distinct interior knot is taken once, whatever its multiplicity: knots 0 0 0 0.5 0.5 1
    // 1 1 give breaks 0, 0.5, 1. A volume that is not a B-spline is a single piece from Lo to Hi.
    std::vector<double> breaks = {Lo};
    if (TV->GType == TRIV_TVBSPLINE_TYPE) {
        int count = 0;
        const double *kv = KnotsOf(TV, Dir, count);
        // Knots closer than this to the previous break or to Hi count as the same, so no piece of
        // zero width arises.
        const double tol = 1e-12 * std::max(1.0, Hi - Lo);
        for (int i = 0; i < count; ++i)
            if (kv[i] > breaks.back() + tol && kv[i] < Hi - tol)
                breaks.push_back(kv[i]);
    }
    breaks.push_back(Hi);
    return breaks;
}

// One cell of a direction: its parameters and the Bezier piece holding it.
bool Spans(const std::vector<double> &Pieces, const std::vector<double> &Fractions, bool Global,
           std::vector<Span> &Out)
{
    // Pieces holds at least the two ends of the domain, so there is at least one piece.
    const double lo = Pieces.front(), hi = Pieces.back();
    const int numPieces = static_cast<int>(Pieces.size()) - 1;
    // Local placement repeats the whole set of fractions in each piece: breaks 0, 1, 3 with
    // fractions 0, 0.5, 1 give cells 0 to 0.5, 0.5 to 1, 1 to 2 and 2 to 3. No cell can cross a
    // knot this way.
    if (!Global) {
        for (int p = 0; p < numPieces; ++p)
            for (size_t c = 0; c + 1 < Fractions.size(); ++c) {
                const double a = Pieces[p], b = Pieces[p + 1];
                Out.push_back({a + Fractions[c] * (b - a), a + Fractions[c + 1] * (b - a), p});
            }
        return true;
    }
    // Global placement spreads the fractions over the whole domain, and each cell must then fit in
    // one piece. With breaks 0, 0.5, 1 and three equal cells the middle one straddles 0.5 and the
    // call fails. The tolerance lets a cell edge meet a knot despite rounding.
    const double tol = 1e-9 * (hi - lo);
    for (size_t c = 0; c + 1 < Fractions.size(); ++c) {
        const double a = lo + Fractions[c] * (hi - lo), b = lo + Fractions[c + 1] * (hi - lo);
        int piece = -1;
        for (int p = 0; p < numPieces && piece < 0; ++p)
            if (a >= Pieces[p] - tol && b <= Pieces[p + 1] + tol)
                piece = p;
        if (piece < 0)
            return false;
        Out.push_back({a, b, piece});
    }
    return true;
}

// The Bezier piece (pu, pv, pw) of the volume as a one-piece multivariate
// over its own domain.
MvarMVStruct *PieceMV(const TrivTVStruct *TV, const std::vector<double> *Breaks, const int *Piece)
{
    // Works on a copy that is narrowed one direction at a time; each cut starts from the result of
    // the one before. The caller owns the multivariate returned, which is null if a step failed.
    std::unique_ptr<TrivTVStruct, void (*)(TrivTVStruct *)> region(TrivTVCopy(TV), TrivTVFree);
    const CagdSrfDirType dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
    for (int d = 0; d < 3 && region; ++d) {
        // A volume that is not a B-spline is already one piece, so there is nothing to cut.
        if (TV->GType != TRIV_TVBSPLINE_TYPE)
            break;
        // The argument is evaluated before reset frees the old region, so the cut still reads a
        // live volume.
        region.reset(TrivTVRegionFromTV(region.get(), Breaks[d][Piece[d]], Breaks[d][Piece[d] + 1],
                                        dirs[d]));
    }
    return region ? MvarCnvrtTVToMV(region.get()) : nullptr;
}

// Polygons of the tile as triangles of edges no longer than MaxLen.
void RefinePolys(VPObjectStruct *Obj, double MaxLen)
{
    // Lists are walked down to their leaves, and polygon objects are changed in place.
    if (VP_IS_OLST_OBJ(Obj)) {
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); ++i)
            RefinePolys(member, MaxLen);
        return;
    }
    // Polylines and other geometry pass through unchanged.
    if (!VP_IS_POLY_OBJ(Obj) || !VP_IS_POLYGON_OBJ(Obj))
        return;
    // Polygons are made convex before they are split into triangles, and only triangles go to the
    // edge limiter.
    GMConvexPolyObject(Obj, TRUE);
    MicroObjPtr triangles(GMConvertPolysToTriangles(Obj));
    if (!triangles)
        return;
    VPPolygonStruct *limited = GMLimitTrianglesEdgeLen(triangles->U.Pl, MaxLen);
    if (limited == nullptr)
        return;
    // The old polygons go only once the replacement exists, so a failure above leaves the object
    // with a usable list.
    VPFreePolygonList(Obj->U.Pl);
    Obj->U.Pl = limited;
}

// The boundary surfaces of the tile's trivariates lying on the face of the
// unit cube across direction Dir at Side (0 or 1): the openings a cap closes.
void CollectFaceSrfs(const VPObjectStruct *Obj, int Dir, int Side, CagdSrfStruct *&Out)
{
    // Descends through nested lists, adding to the same Out; the caller owns the surfaces gathered
    // there.
    if (VP_IS_OLST_OBJ(Obj)) {
        for (int i = 0; const VPObjectStruct *member = VPListObjectGet(Obj, i); ++i)
            CollectFaceSrfs(member, Dir, Side, Out);
        return;
    }
    if (!VP_IS_TRIVAR_OBJ(Obj))
        return;
    for (const TrivTVStruct *tv = Obj->U.Trivars; tv != nullptr; tv = tv->Pnext) {
        CagdSrfStruct *faces[6] = {};
        if (!TrivBndrySrfsFromTV(tv, faces))
            continue;
        // Each face is either moved to Out or freed, so none is left behind.
        for (CagdSrfStruct *face : faces) {
            // A rational surface keeps its weights in Points[0] and its coordinates multiplied by
            // them, hence the division before the comparison with Side.
            const bool rational = CAGD_IS_RATIONAL_PT(face->PType);
            bool on = CAGD_NUM_OF_PT_COORD(face->PType) > Dir;
            for (int i = 0; on && i < face->ULength * face->VLength; ++i) {
                const double w = rational ? face->Points[0][i] : 1.0;
                // Testing control points is enough: if all of them lie in the plane, so does the
                // surface. Coordinates start at Points[1], so direction 0 reads X from there.
                on = std::fabs(face->Points[Dir + 1][i] / w - Side) < 1e-9;
            }
            if (on)
                Out = static_cast<CagdSrfStruct *>(CagdListAppend(Out, face));
            else
                CagdSrfFree(face);
        }
    }
}

// Surfaces and trivariates fitted by ones of order Order; curves by
// low-order Bezier pieces.
bool ApproxLowOrder(VPObjectStruct *Obj, int Order)
{
    // Replaces geometry in place. When a list member fails, earlier members have already been
    // replaced, so callers drop the whole object on false.
    switch (Obj->ObjType) {
    case VP_OBJ_LIST_OBJ:
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); ++i)
            if (!ApproxLowOrder(member, Order))
                return false;
        return true;
    case VP_OBJ_CURVE:
        return UserCnvrtObjApproxLowOrderBzr(Obj, Order) != 0;
    case VP_OBJ_SURFACE: {
        CagdSrfStruct *out = nullptr;
        for (const CagdSrfStruct *srf = Obj->U.Srfs; srf != nullptr; srf = srf->Pnext) {
            // A B-spline direction needs at least as many control points as its order, and 16
            // bounds the size of the fit. For order 4, a length of 3 becomes 4, 9 stays 9 and 30
            // becomes 16.
            const int us = std::clamp(srf->ULength, Order, 16),
                      vs = std::clamp(srf->VLength, Order, 16);
            CagdSrfStruct *fit =
                BspSrfFitLstSqr(srf, Order, Order, us, vs, CAGD_UNIFORM_PARAM, nullptr);
            if (fit == nullptr) {
                CagdSrfFreeList(out);
                return false;
            }
            out = static_cast<CagdSrfStruct *>(CagdListAppend(out, fit));
        }
        // The originals are freed only after each surface has its fit; until then a failure leaves
        // the object as it was.
        CagdSrfFreeList(Obj->U.Srfs);
        Obj->U.Srfs = out;
        // The cached bounding box belonged to the old geometry.
        Obj->BBoxValid = FALSE;
        return true;
    }
    case VP_OBJ_TRIVAR: {
        TrivTVStruct *out = nullptr;
        for (const TrivTVStruct *tv = Obj->U.Trivars; tv != nullptr; tv = tv->Pnext) {
            const int lens[3] = {tv->ULength, tv->VLength, tv->WLength};
            int n[3];
            std::vector<double> params[3];
            double lo[3], hi[3];
            TrivTVDomain(tv, &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]);
            for (int d = 0; d < 3; ++d) {
                // The sample count is at least Order, which is 3 or 4 for the callers here, so the
                // division by n - 1 below never meets zero. Samples include both ends of the
                // domain: 3 of them on [0, 1] fall at 0, 0.5 and 1.
                n[d] = std::clamp(lens[d], Order, 12);
                for (int i = 0; i < n[d]; ++i)
                    params[d].push_back(lo[d] + (hi[d] - lo[d]) * i / (n[d] - 1));
            }
            std::vector<double> pts(3 * n[0] * n[1] * n[2]);
            // This volume serves only as a carrier for the sample points in the form that the
            // interpolation takes; its own shape is not used.
            TrivTVStruct *grid = TrivBzrTVNew(n[0], n[1], n[2], CAGD_PT_E3_TYPE);
            TrivTVStruct *fit = nullptr;
            if (grid != nullptr &&
                TrivTVEvalGrid(tv, params[0].data(), n[0], params[1].data(), n[1], params[2].data(),
                               n[2], pts.data(), nullptr, nullptr, nullptr)) {
                // The samples come as x, y, z triples, while the carrier keeps one array per
                // coordinate. They go in as plain E3 points, so the weights of a rational volume
                // are not carried over.
                for (int i = 0; i < n[0] * n[1] * n[2]; ++i)
                    for (int c = 0; c < 3; ++c)
                        grid->Points[c + 1][i] = pts[3 * i + c];
                fit = TrivTVInterpPts(grid, Order, Order, Order, 0, 0, 0);
            }
            // The carrier is done with whether or not the fit succeeded.
            TrivTVFree(grid);
            if (fit == nullptr) {
                TrivTVFreeList(out);
                return false;
            }
            out = static_cast<TrivTVStruct *>(CagdListAppend(out, fit));
        }
        TrivTVFreeList(Obj->U.Trivars);
        Obj->U.Trivars = out;
        Obj->BBoxValid = FALSE;
        return true;
    }
    // Polygons and other kinds are left as they are and count as success.
    default:
        return true;
    }
}

// A box around the segment A-B of half-width R (its w along the segment),
// as a trilinear trivariate.
TrivTVStruct *StrutBox(const double A[3], const double B[3], double R)
{
    // A and B must differ, since the direction is divided by its length.
    double t[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
    const double len = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
    for (double &c : t)
        c /= len;
    // Two unit vectors across the segment.
    const int least = std::fabs(t[0]) <= std::fabs(t[1]) && std::fabs(t[0]) <= std::fabs(t[2]) ? 0
                      : std::fabs(t[1]) <= std::fabs(t[2])                                       ? 1
                                                                                                 : 2;
    // The axis least aligned with the segment keeps the cross product well away from zero. For t =
    // (0, 0, 1) the X axis is picked, giving n1 = (0, 1, 0) and n2 = (-1, 0, 0).
    double e[3] = {0, 0, 0};
    e[least] = 1;
    double n1[3] = {t[1] * e[2] - t[2] * e[1], t[2] * e[0] - t[0] * e[2], t[0] * e[1] - t[1] * e[0]};
    const double l1 = std::sqrt(n1[0] * n1[0] + n1[1] * n1[1] + n1[2] * n1[2]);
    for (double &c : n1)
        c /= l1;
    // This needs no normalizing: t and n1 are perpendicular unit vectors.
    const double n2[3] = {t[1] * n1[2] - t[2] * n1[1], t[2] * n1[0] - t[0] * n1[2],
                          t[0] * n1[1] - t[1] * n1[0]};
    static const int kXY[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    double corners[8][3];
    // Corners 0 to 3 go around A and 4 to 7 around B in the same turning order. The ends are flush
    // with A and B, and the section is a square of side 2R.
    for (int c = 0; c < 8; ++c) {
        const double *end = c < 4 ? A : B;
        for (int d = 0; d < 3; ++d)
            corners[c][d] = end[d] + R * (kXY[c % 4][0] * n1[d] + kXY[c % 4][1] * n2[d]);
    }
    return TrivNSPrimGenBox(corners);
}

// The tile of the lattice tilings in the unit cube (types 3 and 4; see
// user_micro_compose.h), or null with the reason reported.
VPObjectStruct *LatticeTile(const UserMicroStructParamStruct *Prm)
{
    constexpr int kMaxPerDir = 8;
    // Triples[1] holds the struts or walls per direction and Triples[2][0] switches the diagonals
    // on. Values[0] is the half-width or half-thickness; Values[1] is the diagonal half-width for
    // struts but the inset for walls.
    const UserMicroTriplesParamStruct &tp = Prm->Triples;
    const bool struts = Prm->TilingType == 3;
    const double half = tp.Values[0];
    // A wall may have thickness 0 and then becomes a surface, but a strut needs a positive width.
    if (struts ? !(half > 0 && half < 0.5) : !(half >= 0 && half < 0.5)) {
        Fail(struts ? "UserMicroStructComposition: the strut half-width must lie in (0, 0.5)\n"
                    : "UserMicroStructComposition: the wall half-thickness must lie in [0, 0.5)\n");
        return nullptr;
    }
    for (int d = 0; d < 3; ++d)
        if (tp.Triples[1][d] < 0 || tp.Triples[1][d] > kMaxPerDir) {
            Fail("UserMicroStructComposition: 0 to 8 struts or walls per direction\n");
            return nullptr;
        }
    MicroObjPtr tile(VPGenLISTObject(nullptr));
    if (struts) {
        // Without a positive value of their own, the diagonals take the width of the straight
        // struts.
        const double diagHalf = tp.Values[1] > 0 ? tp.Values[1] : half;
        if (!(diagHalf < 0.5)) {
            Fail("UserMicroStructComposition: the diagonal half-width must lie in (0, 0.5)\n");
            return nullptr;
        }
        // k struts along d on a k x k grid across the cell.
        for (int d = 0; d < 3; ++d) {
            // a and b are the two other axes in cyclic order; for d = 1 they are 2 and 0. A count
            // of 0 skips the direction, and a count of 8 gives 64 struts.
            const int k = tp.Triples[1][d], a = (d + 1) % 3, b = (d + 2) % 3;
            for (int i = 0; i < k; ++i)
                for (int j = 0; j < k; ++j) {
                    double lo[3], hi[3];
                    lo[d] = 0, hi[d] = 1;
                    // Struts sit in the middle of equal shares of the cell: with k = 2 and half =
                    // 0.1 the centres are 0.25 and 0.75, and the first strut spans 0.15 to 0.35.
                    lo[a] = (i + 0.5) / k - half, hi[a] = (i + 0.5) / k + half;
                    lo[b] = (j + 0.5) / k - half, hi[b] = (j + 0.5) / k + half;
                    // The axis runs through the middle of that range from 0 to 1 along d, so the
                    // strut ends lie on the cube's faces, where they meet the next cell and can be
                    // picked up as caps.
                    const double from[3] = {d == 0 ? 0 : (lo[0] + hi[0]) / 2,
                                            d == 1 ? 0 : (lo[1] + hi[1]) / 2,
                                            d == 2 ? 0 : (lo[2] + hi[2]) / 2};
                    double to[3] = {from[0], from[1], from[2]};
                    to[d] = 1;
                    TrivTVStruct *box = StrutBox(from, to, half);
                    if (box == nullptr)
                        return nullptr;
                    VPListObjectAppend(tile.get(), VPGenTRIVARObject(box));
                }
        }
        if (tp.Triples[2][0] != 0) {
            const double centre[3] = {0.5, 0.5, 0.5};
            for (int c = 0; c < 8; ++c) {
                // The bits of c choose the corner: 5 gives (1, 0, 1). Each diagonal ends square to
                // its own direction, not in a face of the cube, so CollectFaceSrfs does not take
                // its end for a cap.
                const double corner[3] = {static_cast<double>(c & 1), static_cast<double>((c >> 1) & 1),
                                          static_cast<double>((c >> 2) & 1)};
                TrivTVStruct *box = StrutBox(centre, corner, diagHalf);
                if (box == nullptr)
                    return nullptr;
                VPListObjectAppend(tile.get(), VPGenTRIVARObject(box));
            }
        }
    } else {
        const double inset = tp.Values[1];
        // An inset of 0.5 or more would leave the walls no extent between inset and 1 - inset.
        if (!(inset >= 0 && inset < 0.5)) {
            Fail("UserMicroStructComposition: the wall inset must lie in [0, 0.5)\n");
            return nullptr;
        }
        // k walls across d, evenly spaced, each a slab (or, of no
        // thickness, a surface).
        for (int d = 0; d < 3; ++d) {
            const int k = tp.Triples[1][d], a = (d + 1) % 3, b = (d + 2) % 3;
            for (int i = 0; i < k; ++i) {
                const double at = (i + 0.5) / k;
                double lo[3], hi[3];
                // With k = 2 and half = 0.05 the slabs span 0.2 to 0.3 and 0.7 to 0.8 across d.
                lo[d] = at - half, hi[d] = at + half;
                lo[a] = lo[b] = inset;
                hi[a] = hi[b] = 1 - inset;
                if (half > 0) {
                    TrivTVStruct *slab = TrivNSPrimBox(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
                    if (slab == nullptr)
                        return nullptr;
                    VPListObjectAppend(tile.get(), VPGenTRIVARObject(slab));
                    continue;
                }
                CagdSrfStruct *wall = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
                if (wall == nullptr)
                    return nullptr;
                // The low bit of n moves along a and the high bit along b, so n = 2 is the point
                // at lo[a], hi[b]; this fills the 2 by 2 control mesh row by row.
                for (int n = 0; n < 4; ++n) {
                    double p[3];
                    p[d] = at;
                    p[a] = n % 2 == 0 ? lo[a] : hi[a];
                    p[b] = n / 2 == 0 ? lo[b] : hi[b];
                    for (int c = 0; c < 3; ++c)
                        wall->Points[c + 1][n] = p[c];
                }
                VPListObjectAppend(tile.get(), VPGenSRFObject(wall));
            }
        }
    }
    // Reached with an empty list when the counts are all 0 and, for struts, the diagonals are off.
    if (VPListObjectLength(tile.get()) == 0) {
        Fail("UserMicroStructComposition: the lattice has no strut or wall\n");
        return nullptr;
    }
    return tile.release();
}

// Declared early because ComposeLattice calls Compose, which itself hands types 3 and 4 to
// ComposeLattice. The nested call uses type 1, so it goes no deeper.
VPObjectStruct *Compose(const UserMicroStructParamStruct *Prm, const TrivTVStruct *TV);

// Appends copies of the leaves in their order, because List goes on owning its members and is
// freed by the caller.
void FlattenInto(const VPObjectStruct *List, VPObjectStruct *Out)
{
    for (int n = 0; const VPObjectStruct *m = VPListObjectGet(List, n); ++n)
        if (VP_IS_OLST_OBJ(m))
            FlattenInto(m, Out);
        else
            VPListObjectAppend(Out, VPCopyObject(nullptr, m, TRUE));
}

// Tiling types 3 and 4: the lattice tile laid as the regular tiling is.
VPObjectStruct *ComposeLattice(const UserMicroStructParamStruct *Prm, const TrivTVStruct *TV)
{
    const UserMicroTriplesParamStruct &tp = Prm->Triples;
    // A count of 0 passes and is raised to one cell further down.
    for (int d = 0; d < 3; ++d)
        if (tp.Triples[0][d] < 0 || tp.Triples[0][d] > 256) {
            Fail("UserMicroStructComposition: 1 to 256 lattice cells per direction\n");
            return nullptr;
        }
    VPObjectStruct *tile = LatticeTile(Prm);
    if (tile == nullptr)
        return nullptr;
    // Zeroed first, so the callback and shell fields are unset and the steps can be freed even
    // when only some of them have been allocated.
    UserMicroStructParamStruct reg = {};
    reg.TilingType = 1;
    reg.ShellCapBits = Prm->ShellCapBits & 0xfc0; // caps only: a lattice has no walls to shell
    reg.ApproxLowOrder = Prm->ApproxLowOrder;
    // The record now owns the tile. If the record can't be allocated the tile pointer is null, and
    // Compose then reports that there is no tile.
    reg.Regular.Tile = UserMicroParseTileFromObj(tile);
    // The two flags for exactness and global placement count for struts only; walls are composed
    // exactly and placed locally.
    reg.Regular.ComposeExactly = Prm->TilingType == 3 ? tp.Flags[0] != 0 : 1;
    reg.Regular.GlobalPlacement = Prm->TilingType == 3 ? tp.Flags[1] != 0 : 0;
    for (int d = 0; d < 3; ++d) {
        // Allocated on the heap because UserMicroStructParamFree releases the steps with VornFree.
        double *step = static_cast<double *>(VornMalloc(sizeof(double)));
        if (step == nullptr) {
            UserMicroStructParamFree(&reg, 0);
            return nullptr;
        }
        *step = std::max(1, tp.Triples[0][d]);
        // CellFractions reads a single value as a number of equal cells, so 4 cuts the direction
        // into quarters.
        reg.Regular.TilingSteps[d] = {1, 0, step};
    }
    MicroObjPtr cells(Compose(&reg, TV));
    // Freed before the result is checked, so success and failure both release the tile and steps.
    // The 0 keeps the record itself, which is on the stack.
    UserMicroStructParamFree(&reg, 0);
    if (!cells)
        return nullptr;
    // Each cell's copy is lists of its struts or walls: one flat list.
    MicroObjPtr result(VPGenLISTObject(nullptr));
    FlattenInto(cells.get(), result.get());
    return result.release();
}

// The bifurcating tree of tiles (tiling type 5): rows along w from its
// minimum, row k holding a grid of cells that doubles along u, v or both at
// every split row; the split rows carry the bifurcation tiles, the last row
// the regular tile. See user_micro_compose.h.
VPObjectStruct *ComposeBifurcation(const UserMicroStructParamStruct *Prm, const TrivTVStruct *TV)
{
    // Both limits bound the work before any geometry is made. The cell limit is 65536.
    constexpr int kMaxLevels = 16;
    constexpr long kMaxCells = 1L << 16;
    const UserMicroBifurcationParamStruct &bif = Prm->Bifurcation;
    const int levels = bif.Count;
    if (levels < 1 || levels > kMaxLevels) {
        Fail("UserMicroStructComposition: the bifurcation levels must be 1 to 16\n");
        return nullptr;
    }
    if (bif.Tiles[0] == nullptr) {
        Fail("UserMicroStructComposition: no regular tile\n");
        return nullptr;
    }
    // Checked before composing, so a wrong order is not found only after all the cells have been
    // made.
    if (Prm->ApproxLowOrder != 0 && Prm->ApproxLowOrder != 3 && Prm->ApproxLowOrder != 4) {
        Fail("UserMicroStructComposition: the low order must be 0, 3 or 4\n");
        return nullptr;
    }
    // The split of every row but the last: 1 along u, 2 along v, 3 both
    // (the index of its tile).
    std::vector<int> splits(static_cast<size_t>(levels - 1), 0);
    if (levels > 1) {
        // With the flag set, rows split along u, v, u and so on, and the tile for splitting both
        // ways is not used.
        if (bif.Flag != 0) {
            if (bif.Tiles[1] == nullptr || bif.Tiles[2] == nullptr) {
                Fail("UserMicroStructComposition: alternating splits need the bifurcation tiles "
                     "along u and along v\n");
                return nullptr;
            }
            for (size_t k = 0; k < splits.size(); ++k)
                splits[k] = k % 2 == 0 ? 1 : 2;
        } else {
            // Without the flag the first tile present, in the order u, v, both, decides the split
            // for all rows.
            const int kind = bif.Tiles[1] != nullptr   ? 1
                             : bif.Tiles[2] != nullptr ? 2
                             : bif.Tiles[3] != nullptr ? 3
                                                       : 0;
            if (kind == 0) {
                Fail("UserMicroStructComposition: no bifurcation tile\n");
                return nullptr;
            }
            std::fill(splits.begin(), splits.end(), kind);
        }
    }
    long cells = 0;
    // Rehearses the growth of the grid. Splitting one way doubles each row, and 16 levels make
    // 65535 cells, just within the limit. Splitting both ways makes 1, 4, 16 and so on: 8 levels
    // give 21845 cells, while 9 give 87381 and are refused.
    for (int k = 0, nu = 1, nv = 1; k < levels; ++k) {
        cells += static_cast<long>(nu) * nv;
        if (cells > kMaxCells) {
            Fail("UserMicroStructComposition: the bifurcation tree has too many cells\n");
            return nullptr;
        }
        if (k + 1 < levels) {
            // The split value works as two bits: 1 doubles u, 2 doubles v, and 3 does both.
            nu *= (splits[static_cast<size_t>(k)] & 1) ? 2 : 1;
            nv *= (splits[static_cast<size_t>(k)] & 2) ? 2 : 1;
        }
    }
    double lo[3], hi[3];
    if (!TrivTVDomain(TV, &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]))
        return nullptr;
    std::vector<double> breaks[3];
    for (int d = 0; d < 3; ++d)
        breaks[d] = PieceBreaks(TV, d, lo[d], hi[d]);
    // Row heights in the ratio Value from row to row (equal rows for a
    // ratio that is not positive).
    const double ratio = bif.Value > 0 && std::isfinite(bif.Value) ? bif.Value : 1.0;
    std::vector<double> rowTop(static_cast<size_t>(levels));
    double sum = 0, h = 1;
    // First holds running sums of the heights, then is scaled to the domain. Ratio 2 with 3 levels
    // gives sums 1, 3, 7 and, on [0, 1], tops at 1/7, 3/7 and 1.
    for (int k = 0; k < levels; ++k, h *= ratio)
        rowTop[static_cast<size_t>(k)] = (sum += h);
    for (double &t : rowTop)
        t = lo[2] + (hi[2] - lo[2]) * t / sum;
    // Rounding must not leave the last row short of the volume's top.
    rowTop.back() = hi[2];

    const int bits = Prm->ShellCapBits;
    // Each Bezier piece is extracted once, on first use, and kept under its three indices for all
    // the cells within it.
    std::map<std::vector<int>, MicroMVPtr> pieces;
    MicroObjPtr result(VPGenLISTObject(nullptr));
    std::vector<MicroObjPtr> capCopies;
    double w0 = lo[2];
    for (int k = 0, nu = 1, nv = 1; k < levels; ++k) {
        const bool split = k + 1 < levels;
        const VPObjectStruct *tile = bif.Tiles[split ? splits[static_cast<size_t>(k)] : 0];
        // Caps are gathered anew for each row because split rows and the last row can use
        // different tiles.
        MicroObjPtr caps[6];
        // f / 2 is the direction and f % 2 the side, so f = 3 is the maximum side of v.
        for (int f = 0; f < 6; ++f)
            if (bits & (USER_MICRO_BIT_CAP_UMIN << f)) {
                CagdSrfStruct *srfs = nullptr;
                CollectFaceSrfs(tile, f / 2, f % 2, srfs);
                if (srfs != nullptr)
                    caps[f].reset(VPGenSRFObject(srfs));
            }
        const double w1 = rowTop[static_cast<size_t>(k)];
        for (int j = 0; j < nv; ++j)
            for (int i = 0; i < nu; ++i) {
                const double cellLo[3] = {lo[0] + (hi[0] - lo[0]) * i / nu,
                                          lo[1] + (hi[1] - lo[1]) * j / nv, w0};
                const double cellHi[3] = {lo[0] + (hi[0] - lo[0]) * (i + 1) / nu,
                                          lo[1] + (hi[1] - lo[1]) * (j + 1) / nv, w1};
                // Row 0 is one cell across the whole of u and v, so a volume with an interior knot
                // in either is turned away here. Interior knots along w must fall on row
                // boundaries, within the tolerance.
                int piece[3] = {-1, -1, -1};
                double scale[3], shift[3];
                for (int d = 0; d < 3; ++d) {
                    const double tol = 1e-9 * (hi[d] - lo[d]);
                    for (size_t p = 0; p + 1 < breaks[d].size() && piece[d] < 0; ++p)
                        if (cellLo[d] >= breaks[d][p] - tol && cellHi[d] <= breaks[d][p + 1] + tol)
                            piece[d] = static_cast<int>(p);
                    if (piece[d] < 0) {
                        Fail("UserMicroStructComposition: a bifurcation cell crosses an interior "
                             "knot of the volume\n");
                        return nullptr;
                    }
                    // The cell's size and lower corner: a cell from 0.25 to 0.75 has scale 0.5 and
                    // shift 0.25.
                    scale[d] = cellHi[d] - cellLo[d];
                    shift[d] = cellLo[d];
                }
                // A reference to the map's slot, so filling it also stores the piece for later
                // cells.
                MicroMVPtr &mv = pieces[{piece[0], piece[1], piece[2]}];
                if (!mv)
                    mv.reset(PieceMV(TV, breaks, piece));
                if (!mv)
                    return nullptr;
                VPObjectStruct *copy = UserMicroComposeObjectInCell(tile, mv.get(), scale, shift, TRUE);
                if (copy == nullptr)
                    return nullptr;
                // Records the row of the cell on its copy; the caps do not get this attribute.
                AttrSetIntAttrib(&copy->Attr, "level", k);
                VPListObjectAppend(result.get(), copy);
                // Only cells on the volume's boundary are capped. For the two w faces that means
                // row 0 and the last row.
                for (int f = 0; f < 6; ++f) {
                    const int d = f / 2;
                    const double tol = 1e-12 * std::max(1.0, hi[d] - lo[d]);
                    const bool touches =
                        f % 2 == 0 ? cellLo[d] <= lo[d] + tol : cellHi[d] >= hi[d] - tol;
                    if (!caps[f] || !touches)
                        continue;
                    VPObjectStruct *cap =
                        UserMicroComposeObjectInCell(caps[f].get(), mv.get(), scale, shift, TRUE);
                    if (cap == nullptr)
                        return nullptr;
                    // Held here until the cells are done, so caps follow all cells in the result,
                    // and an early return still frees them.
                    capCopies.emplace_back(cap);
                }
            }
        // The grid grows only after the row is laid, so a split row uses its bifurcation tile at
        // the coarser size and the next row has the finer grid.
        if (split) {
            nu *= (splits[static_cast<size_t>(k)] & 1) ? 2 : 1;
            nv *= (splits[static_cast<size_t>(k)] & 2) ? 2 : 1;
        }
        // The next row starts at exactly the value where this one ended, leaving no gap between
        // them.
        w0 = w1;
    }
    for (MicroObjPtr &c : capCopies)
        VPListObjectAppend(result.get(), c.release());
    if (Prm->ApproxLowOrder != 0 && !ApproxLowOrder(result.get(), Prm->ApproxLowOrder))
        return nullptr;
    return result.release();
}

// Checks the request, cuts each direction into cells, composes a tile into each, and then adds
// walls and caps. Types 3, 4 and 5 branch off before the checks that concern the regular tiling.
// The caller owns the returned list; null means failure.
VPObjectStruct *Compose(const UserMicroStructParamStruct *Prm, const TrivTVStruct *TV)
{
    if (Prm == nullptr || TV == nullptr || CAGD_NUM_OF_PT_COORD(TV->PType) < 3 || TV->UPeriodic ||
        TV->VPeriodic || TV->WPeriodic) {
        Fail("UserMicroStructComposition: a non-periodic trivariate of three coordinates is "
             "expected\n");
        return nullptr;
    }
    if (Prm->TilingType == 5)
        return ComposeBifurcation(Prm, TV);
    if (Prm->TilingType == 3 || Prm->TilingType == 4)
        return ComposeLattice(Prm, TV);
    if (Prm->TilingType != 1) {
        Fail("UserMicroStructComposition: unknown tiling type\n");
        return nullptr;
    }
    const UserMicroRegularParamStruct &reg = Prm->Regular;
    // The callback is used only when no fixed tile is given.
    const bool perCell = reg.Tile == nullptr && reg.TileCB != nullptr;
    if (!perCell && (reg.Tile == nullptr || reg.Tile->Geom == nullptr)) {
        Fail("UserMicroStructComposition: no tile\n");
        return nullptr;
    }
    const int bits = Prm->ShellCapBits;
    // Bits 0 to 5 ask for walls and bits 6 to 11 for caps, in the same order of faces. 0x41 asks
    // for both on the first face and is refused; 0x81 puts a wall on the first and a cap on the
    // second.
    if (((bits & 0x3f) & (bits >> 6)) != 0 || (bits & ~0xfff) != 0) {
        Fail("UserMicroStructComposition: a boundary cannot be both shelled and capped\n");
        return nullptr;
    }
    // The thickness is a fraction of the domain and matters only when a wall is asked for.
    if ((bits & 0x3f) != 0 && !(Prm->ShellThickness > 0 && Prm->ShellThickness < 1)) {
        Fail("UserMicroStructComposition: the wall thickness must lie in (0, 1)\n");
        return nullptr;
    }
    if (Prm->ApproxLowOrder != 0 && Prm->ApproxLowOrder != 3 && Prm->ApproxLowOrder != 4) {
        Fail("UserMicroStructComposition: the low order must be 0, 3 or 4\n");
        return nullptr;
    }
    double lo[3], hi[3];
    if (!TrivTVDomain(TV, &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]))
        return nullptr;
    std::vector<double> breaks[3];
    std::vector<Span> spans[3];
    for (int d = 0; d < 3; ++d) {
        std::vector<double> fractions;
        if (!CellFractions(reg.TilingSteps[d], fractions)) {
            Fail("UserMicroStructComposition: invalid tiling steps\n");
            return nullptr;
        }
        // The breaks are kept past this loop because PieceMV needs them to cut out the pieces.
        breaks[d] = PieceBreaks(TV, d, lo[d], hi[d]);
        if (!Spans(breaks[d], fractions, reg.GlobalPlacement != 0, spans[d])) {
            Fail(
                "UserMicroStructComposition: a global cell crosses an interior knot of the volume; "
                "place the tiles locally or match the cells to the knots\n");
            return nullptr;
        }
    }

    // The tile made ready to compose, and per capped face the tile's
    // trivariate faces on it.
    MicroObjPtr tile, caps[6];
    // Takes ownership of the tile and frees the one before. Caps are cleared even where none is
    // found, so a tile made for one cell can't pass its caps on to the next.
    auto prepare = [&](VPObjectStruct *Tile) {
        tile.reset(Tile);
        if (reg.MaxPolyEdgeLen > 0 && reg.MaxPolyEdgeLen < VORN_INFINITY)
            RefinePolys(tile.get(), reg.MaxPolyEdgeLen);
        for (int f = 0; f < 6; ++f) {
            caps[f].reset();
            if (bits & (USER_MICRO_BIT_CAP_UMIN << f)) {
                CagdSrfStruct *srfs = nullptr;
                CollectFaceSrfs(tile.get(), f / 2, f % 2, srfs);
                if (srfs != nullptr)
                    caps[f].reset(VPGenSRFObject(srfs));
            }
        }
    };
    if (!perCell) {
        // Refinement changes the tile in place, so it works on a copy and the caller's tile stays
        // as given.
        prepare(VPCopyObject(nullptr, reg.Tile->Geom, TRUE));
        if (!tile)
            return nullptr;
    }

    std::map<std::vector<int>, MicroMVPtr> pieces;
    MicroObjPtr result(VPGenLISTObject(nullptr));
    std::vector<MicroObjPtr> capCopies;
    // Cells are laid with u running fastest and w slowest, which fixes their order in the result.
    for (const Span &k : spans[2])
        for (const Span &j : spans[1])
            for (const Span &i : spans[0]) {
                const int piece[3] = {i.Piece, j.Piece, k.Piece};
                // Creates an empty slot at the first cell of a piece; later cells in that piece
                // find it filled.
                MicroMVPtr &mv = pieces[{piece[0], piece[1], piece[2]}];
                if (!mv)
                    mv.reset(PieceMV(TV, breaks, piece));
                if (!mv)
                    return nullptr;
                double scale[3], shift[3];
                const Span *s[3] = {&i, &j, &k};
                for (int d = 0; d < 3; ++d) {
                    scale[d] = s[d]->Hi - s[d]->Lo;
                    shift[d] = s[d]->Lo;
                }
                if (perCell) {
                    UserMicroTileCBCellStruct cell = {};
                    for (int d = 0; d < 3; ++d) {
                        // The callback sees the cell as fractions of the domain: on [0, 2], a cell
                        // from 0.5 to 1 is reported as 0.25 to 0.5. The domain itself is passed
                        // alongside, and the placement is the identity matrix.
                        cell.CellMin[d] = (s[d]->Lo - lo[d]) / (hi[d] - lo[d]);
                        cell.CellMax[d] = (s[d]->Hi - lo[d]) / (hi[d] - lo[d]);
                        cell.DomainMin[d] = lo[d];
                        cell.DomainMax[d] = hi[d];
                        cell.Placement[d][d] = 1;
                    }
                    cell.Placement[3][3] = 1;
                    cell.CBData = reg.TileCBData;
                    VPObjectStruct *made = reg.TileCB(&cell);
                    if (made == nullptr) {
                        Fail("UserMicroStructComposition: no tile for a cell\n");
                        return nullptr;
                    }
                    // The tile made by the callback now belongs to this function and lives until
                    // the next cell replaces it.
                    prepare(made);
                }
                VPObjectStruct *copy = UserMicroComposeObjectInCell(tile.get(), mv.get(), scale,
                                                                    shift, reg.ComposeExactly != 0);
                if (copy == nullptr)
                    return nullptr;
                VPListObjectAppend(result.get(), copy);
                for (int f = 0; f < 6; ++f) {
                    const int d = f / 2;
                    // Cell ends are computed with rounding, so an end that should equal the
                    // domain's limit is compared with a small tolerance.
                    const double tol = 1e-12 * std::max(1.0, hi[d] - lo[d]);
                    const bool touches =
                        f % 2 == 0 ? s[d]->Lo <= lo[d] + tol : s[d]->Hi >= hi[d] - tol;
                    if (!caps[f] || !touches)
                        continue;
                    VPObjectStruct *cap = UserMicroComposeObjectInCell(
                        caps[f].get(), mv.get(), scale, shift, reg.ComposeExactly != 0);
                    if (cap == nullptr)
                        return nullptr;
                    capCopies.emplace_back(cap);
                }
            }
    const CagdSrfDirType dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
    for (int f = 0; f < 6; ++f)
        if (bits & (USER_MICRO_BIT_SHELL_UMIN << f)) {
            const int d = f / 2;
            // A wall is a slice of the volume itself: thickness 0.1 on a domain of [0, 2] takes a
            // parameter range of 0.2. The cells were laid over the full domain and are not trimmed
            // to make room for it.
            const double t = Prm->ShellThickness * (hi[d] - lo[d]);
            TrivTVStruct *wall = f % 2 == 0 ? TrivTVRegionFromTV(TV, lo[d], lo[d] + t, dirs[d])
                                            : TrivTVRegionFromTV(TV, hi[d] - t, hi[d], dirs[d]);
            if (wall == nullptr)
                return nullptr;
            VPListObjectAppend(result.get(), VPGenTRIVARObject(wall));
        }
    // The final order is cells, walls, caps. Each pointer is released as it is appended, since the
    // list owns it from then on.
    for (MicroObjPtr &c : capCopies)
        VPListObjectAppend(result.get(), c.release());
    // Runs last so that walls and caps are fitted along with the cells; on failure the whole
    // result is freed.
    if (Prm->ApproxLowOrder != 0 && !ApproxLowOrder(result.get(), Prm->ApproxLowOrder))
        return nullptr;
    return result.release();
}

} // namespace micro_compose

extern "C" {

// Takes over Obj without copying it. Obj is freed even when the record can't be allocated, so the
// caller must not free it after the call.
UserMicroTileStruct *UserMicroParseTileFromObj(VPObjectStruct *Obj)
try {
    if (Obj == nullptr)
        return nullptr;
    auto *tile = static_cast<UserMicroTileStruct *>(VornMalloc(sizeof(UserMicroTileStruct)));
    if (tile == nullptr) {
        VPFreeObject(Obj);
        return nullptr;
    }
    tile->Pnext = nullptr;
    tile->Attr = nullptr;
    tile->Geom = Obj;
    return tile;
} catch (...) {
    // As in the other C entry points of these micro-structures, exceptions are reported and end
    // here.
    vorn::ReportEscapingException(__func__);
    return {};
}

void UserMicroTileFreeList(UserMicroTileStruct *Tiles)
try {
    while (Tiles != nullptr) {
        // The link is read before the record holding it is freed.
        UserMicroTileStruct *next = Tiles->Pnext;
        VPFreeObject(Tiles->Geom);
        AttrFreeAttributes(&Tiles->Attr);
        VornFree(Tiles);
        Tiles = next;
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Frees what the record owns according to TilingType, so the type must still be the one the record
// was filled with. FreeRecord is 0 for a record that is not on the heap.
void UserMicroStructParamFree(UserMicroStructParamStruct *Prm, int FreeRecord)
try {
    if (Prm == nullptr)
        return;
    MvarMVFree(Prm->DeformMV);
    // Pointers are cleared as they are freed, so a kept record can be passed here again without a
    // second release.
    Prm->DeformMV = nullptr;
    if (Prm->TilingType == 5) {
        for (VPObjectStruct *&tile : Prm->Bifurcation.Tiles) {
            VPFreeObject(tile);
            tile = nullptr;
        }
    } else if (Prm->TilingType != 3 && Prm->TilingType != 4) {
        // Types 3 and 4 skip this branch and release nothing more than the volume; the remaining
        // types are treated as the regular tiling.
        UserMicroTileFreeList(Prm->Regular.Tile);
        Prm->Regular.Tile = nullptr;
        for (UserMicroTilingStepStruct &steps : Prm->Regular.TilingSteps) {
            VornFree(steps.Steps);
            steps.Steps = nullptr;
            steps.NumOfSteps = 0;
        }
    }
    if (FreeRecord)
        VornFree(Prm);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Takes the volume as an object and leaves DeformMV in Prm unused. Only the first trivariate of
// the object is composed.
VPObjectStruct *UserMicroStructComposition2(const UserMicroStructParamStruct *Prm,
                                            const VPObjectStruct *Volume)
try {
    if (Volume == nullptr || !VP_IS_TRIVAR_OBJ(Volume)) {
        micro_compose::Fail("UserMicroStructComposition: the volume must be a trivariate\n");
        return nullptr;
    }
    return micro_compose::Compose(Prm, Volume->U.Trivars);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Takes the volume from DeformMV, which must have three parameter directions and stays owned by
// Prm.
VPObjectStruct *UserMicroStructComposition(const UserMicroStructParamStruct *Prm)
try {
    if (Prm == nullptr || Prm->DeformMV == nullptr || Prm->DeformMV->Dim != 3) {
        micro_compose::Fail("UserMicroStructComposition: the volume must have three directions\n");
        return nullptr;
    }
    // The trivariate is a temporary conversion, freed on return; a failed conversion gives null.
    std::unique_ptr<TrivTVStruct, void (*)(TrivTVStruct *)> tv(MvarCnvrtMVToTV(Prm->DeformMV),
                                                               TrivTVFree);
    return tv ? micro_compose::Compose(Prm, tv.get()) : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
