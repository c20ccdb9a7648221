// Composition of a whole object through one piece of a three-parameter map.
#include "user_micro_compose.h"

#include <algorithm>
#include <memory>

#include "geom_map_pts.h"
#include "triv.h"
#include "common/exception_guard.h"

namespace compose_object
{

// Where a tile point p goes in the map's parameters: Shift[d] + Scale[d] p[d].
struct TilePlacement {
    // The defaults are the identity placement, so a point goes to the map's parameters unchanged.
    double Scale[3] = {1, 1, 1};
    double Shift[3] = {0, 0, 0};
};

// Lets ObjMVPtr free its multivariate on every return path, including the early null returns.
struct ObjMVFree {
    void operator()(MvarMVStruct *MV) const { MvarMVFree(MV); }
};
using ObjMVPtr = std::unique_ptr<MvarMVStruct, ObjMVFree>;

struct Mapping {
    // Borrowed from the caller; nothing here frees it, so it must outlive the Mapping.
    const MvarMVStruct *Cell;
    TilePlacement Place;
    // The cell's parameter domain per direction. MapPoint tests against it; the exact composition
    // of curves, surfaces and trivariates does not read it.
    double Min[3], Max[3];
};

// Control points (weight first when rational) of three coordinates placed
// homogeneously: x -> Scale x + Shift w.
void PlacePoints(double *const Points[CAGD_MAX_PT_SIZE], int Length, CagdPointType PType,
                 const TilePlacement &Place)
{
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    for (int d = 0; d < 3; ++d)
        for (int i = 0; i < Length; ++i) {
            // Rational coordinates are stored multiplied by their weight, so the shift must be
            // too. With w = 2, a stored 2 (x = 1), scale 0.5 and shift 0.25 give 1.5, which
            // divided by 2 is 0.75 = 0.5 * 1 + 0.25.
            const double w = rational ? Points[0][i] : 1.0;
            Points[d + 1][i] = Place.Scale[d] * Points[d + 1][i] + Place.Shift[d] * w;
        }
}

CagdPointType ThreeCoords(CagdPointType PType)
{
    // Keeps the weights of rational input, which a change to E3 would lose as separate data.
    return CAGD_IS_RATIONAL_PT(PType) ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE;
}

// The composed multivariate of a placed map, or null.
MvarMVStruct *Composed(const MvarMVStruct *Cell, MvarMVStruct *Map)
{
    // Takes ownership of Map and frees it whether or not the composition succeeds, so callers can
    // pass a converter's result straight in; a null one yields null.
    ObjMVPtr map(Map);
    return map ? MvarMVCompose(Cell, map.get(), nullptr, FALSE) : nullptr;
}

CagdCrvStruct *ComposeCrv(const CagdCrvStruct *Crv, const Mapping &M)
{
    // PlacePoints overwrites control points, so it works on this coerced curve and leaves Crv as
    // it was.
    CagdCrvStruct *crv = CagdCoerceCrvTo(Crv, ThreeCoords(Crv->PType), FALSE);
    if (crv == nullptr)
        return nullptr;
    PlacePoints(crv->Points, crv->Length, crv->PType, M.Place);
    ObjMVPtr mv(Composed(M.Cell, MvarCnvrtCrvToMV(crv)));
    CagdCrvFree(crv);
    return mv ? MvarCnvrtMVToCrv(mv.get()) : nullptr;
}

CagdSrfStruct *ComposeSrf(const CagdSrfStruct *Srf, const Mapping &M)
{
    CagdSrfStruct *srf = CagdCoerceSrfTo(Srf, ThreeCoords(Srf->PType), FALSE);
    if (srf == nullptr)
        return nullptr;
    // The control mesh is one flat array per coordinate, hence the product of the two lengths.
    PlacePoints(srf->Points, srf->ULength * srf->VLength, srf->PType, M.Place);
    ObjMVPtr mv(Composed(M.Cell, MvarCnvrtSrfToMV(srf)));
    CagdSrfFree(srf);
    return mv ? MvarCnvrtMVToSrf(mv.get(), FALSE) : nullptr;
}

TrivTVStruct *ComposeTV(const TrivTVStruct *TV, const Mapping &M)
{
    // Tested before copying because PlacePoints writes coordinates 1 to 3. Unlike curves and
    // surfaces, a trivariate is not coerced, and coordinates past the third are not placed.
    if (CAGD_NUM_OF_PT_COORD(TV->PType) < 3) {
        VornMvarFatalError(CAGD_ERR_PT_OR_LEN_MISMATCH);
        return nullptr;
    }
    TrivTVStruct *tv = TrivTVCopy(TV);
    if (tv == nullptr)
        return nullptr;
    // UVPlane is the number of control points in one W layer, so this product covers the whole
    // mesh.
    PlacePoints(tv->Points, tv->UVPlane * tv->WLength, tv->PType, M.Place);
    ObjMVPtr mv(Composed(M.Cell, MvarCnvrtTVToMV(tv)));
    TrivTVFree(tv);
    return mv ? MvarCnvrtMVToTV(mv.get()) : nullptr;
}

// A compact evaluated point (the weight first only when rational) as E3.
void ToE3(const double *Value, CagdPointType PType, double Out[3])
{
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    // A zero weight is replaced by 1 to avoid dividing by zero. For a P3 value {2, 1, 3, 4} the
    // result is (0.5, 1.5, 2).
    const double w = rational && Value[0] != 0 ? Value[0] : 1.0;
    const double *coords = rational ? Value + 1 : Value;
    const int n = CAGD_NUM_OF_PT_COORD(PType);
    for (int c = 0; c < 3; ++c)
        Out[c] = c < n ? coords[c] / w : 0.0;
}

// The image of a point outside the cell's domain: the polynomial taken
// beyond it, by composing the constant map of that point.
bool MapOutside(const MvarMVStruct *Cell, const double Params[3], double Out[3])
{
    // One control point per direction means a constant, so composing with it evaluates the cell's
    // polynomial at Params.
    const int lengths[1] = {1};
    ObjMVPtr point(MvarBzrMVNew(1, lengths, CAGD_PT_E3_TYPE));
    if (!point)
        return false;
    for (int d = 0; d < 3; ++d)
        point->Points[d + 1][0] = Params[d];
    ObjMVPtr image(MvarMVCompose(Cell, point.get(), nullptr, FALSE));
    if (!image)
        return false;
    double value[CAGD_MAX_PT_SIZE];
    // Points[0] holds weights only for rational types. Starting at 1 otherwise packs the values
    // the way ToE3 expects them.
    const int first = CAGD_IS_RATIONAL_PT(image->PType) ? 0 : 1;
    for (int c = 0; c < CAGD_PT_SIZE(image->PType); ++c)
        value[c] = image->Points[first + c][0];
    // A zero weight has no Euclidean position, and ToE3 would divide by 1 instead, so it is
    // refused first.
    if (CAGD_IS_RATIONAL_PT(image->PType) && value[0] == 0)
        return false;
    ToE3(value, image->PType, Out);
    return true;
}

// The point p placed and sent through the cell (parameters a rounding
// outside its domain held to it).
void MapPoint(double Pt[3], void *Data)
{
    const Mapping &m = *static_cast<const Mapping *>(Data);
    double params[3], value[CAGD_MAX_PT_SIZE];
    bool inside = true;
    for (int d = 0; d < 3; ++d) {
        params[d] = m.Place.Scale[d] * Pt[d] + m.Place.Shift[d];
        // The tolerance grows with the domain's width but is never below 1e-10. On [0, 1], a
        // parameter of 1 + 5e-11 counts as inside and is clamped to 1, while 1.001 goes to
        // MapOutside.
        const double tol = 1e-10 * std::max(1.0, m.Max[d] - m.Min[d]);
        inside = inside && params[d] >= m.Min[d] - tol && params[d] <= m.Max[d] + tol;
    }
    if (!inside) {
        MapOutside(m.Cell, params, Pt);
        return;
    }
    // Evaluation then gets parameters strictly within the domain's bounds, without the rounding
    // excess accepted above.
    for (int d = 0; d < 3; ++d)
        params[d] = std::clamp(params[d], m.Min[d], m.Max[d]);
    if (!MvarMVEvalToData(m.Cell, params, value))
        return;
    ToE3(value, m.Cell->PType, Pt);
}

// Replaces, in place, the freeform geometry of Obj (a copy the caller owns)
// by its composition; false when one fails.
bool ComposeInPlace(VPObjectStruct *Obj, const Mapping &M)
{
    // The points are about to move, so a cached bounding box would describe the old shape. The
    // recursion clears it for list members as well.
    Obj->BBoxValid = FALSE;
    switch (Obj->ObjType) {
    case VP_OBJ_LIST_OBJ:
        // Members are changed one after another, so a failure leaves the earlier ones already
        // composed; the caller must discard the whole object on false.
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); ++i)
            if (!ComposeInPlace(member, M))
                return false;
        return true;
    case VP_OBJ_CURVE: {
        CagdCrvStruct *out = nullptr;
        // The new list is completed before the old one is freed. On failure only the partial list
        // is released, and Obj still owns its original curves and can be freed normally.
        for (const CagdCrvStruct *crv = Obj->U.Crvs; crv != nullptr; crv = crv->Pnext) {
            CagdCrvStruct *c = ComposeCrv(crv, M);
            if (c == nullptr) {
                CagdCrvFreeList(out);
                return false;
            }
            out = static_cast<CagdCrvStruct *>(CagdListAppend(out, c));
        }
        CagdCrvFreeList(Obj->U.Crvs);
        Obj->U.Crvs = out;
        return true;
    }
    case VP_OBJ_SURFACE: {
        CagdSrfStruct *out = nullptr;
        for (const CagdSrfStruct *srf = Obj->U.Srfs; srf != nullptr; srf = srf->Pnext) {
            CagdSrfStruct *s = ComposeSrf(srf, M);
            if (s == nullptr) {
                CagdSrfFreeList(out);
                return false;
            }
            out = static_cast<CagdSrfStruct *>(CagdListAppend(out, s));
        }
        CagdSrfFreeList(Obj->U.Srfs);
        Obj->U.Srfs = out;
        return true;
    }
    case VP_OBJ_TRIMSRF:
        // The trimming curves live in the surface's parameter space and stay;
        // their Euclidean images would no longer match and are dropped.
        for (TrimSrfStruct *ts = Obj->U.TrimSrfs; ts != nullptr; ts = ts->Pnext) {
            CagdSrfStruct *s = ComposeSrf(ts->Srf, M);
            if (s == nullptr)
                return false;
            // Each surface is swapped as soon as its replacement exists, so Obj owns exactly one
            // valid surface per trimmed surface even if a later one fails.
            CagdSrfFree(ts->Srf);
            ts->Srf = s;
            for (TrimCrvStruct *loop = ts->TrimCrvList; loop != nullptr; loop = loop->Pnext)
                for (TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr;
                     seg = seg->Pnext) {
                    CagdCrvFreeList(seg->EucCrv);
                    // Cleared because the freed curve would otherwise be reached again through the
                    // segment.
                    seg->EucCrv = nullptr;
                }
        }
        return true;
    case VP_OBJ_TRIVAR: {
        TrivTVStruct *out = nullptr;
        for (const TrivTVStruct *tv = Obj->U.Trivars; tv != nullptr; tv = tv->Pnext) {
            TrivTVStruct *t = ComposeTV(tv, M);
            if (t == nullptr) {
                TrivTVFreeList(out);
                return false;
            }
            out = static_cast<TrivTVStruct *>(CagdListAppend(out, t));
        }
        TrivTVFreeList(Obj->U.Trivars);
        Obj->U.Trivars = out;
        return true;
    }
    default:
        // Other object types have no composition here and are mapped point by point. The
        // const_cast only fits the callback's void pointer; MapPoint reads the Mapping and never
        // writes it.
        GMMapObjectPoints(Obj, MapPoint, const_cast<Mapping *>(&M));
        return true;
    }
}

} // namespace compose_object

using compose_object::Mapping;
using compose_object::TilePlacement;

extern "C" {

// Returns a new object owned by the caller, or null on failure; Tile is only copied. With Exact,
// freeform geometry is composed symbolically, otherwise the whole copy is passed through MapPoint.
VPObjectStruct *UserMicroComposeObjectInCell(const VPObjectStruct *Tile, const MvarMVStruct *Cell,
                                             const double Scale[3], const double Shift[3],
                                             VornBType Exact)
try {
    TilePlacement Place;
    for (int d = 0; d < 3; ++d) {
        // A null Scale or Shift stands for the identity, 1 or 0 in each direction.
        Place.Scale[d] = Scale != nullptr ? Scale[d] : 1.0;
        Place.Shift[d] = Shift != nullptr ? Shift[d] : 0.0;
    }
    // Three parameters and at least three coordinates are required because Mapping holds three
    // ranges and the placed points supply three parameters.
    if (Tile == nullptr || Cell == nullptr || Cell->Dim != 3 ||
        CAGD_NUM_OF_PT_COORD(Cell->PType) < 3) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    Mapping m{Cell, Place, {}, {}};
    // Must be filled before any MapPoint call, which would otherwise compare against the empty
    // range [0, 0].
    for (int d = 0; d < 3; ++d)
        MvarMVDomain(Cell, &m.Min[d], &m.Max[d], d);
    VPObjectStruct *copy = VPCopyObject(nullptr, Tile, TRUE);
    if (copy == nullptr)
        return nullptr;
    if (!Exact) {
        GMMapObjectPoints(copy, compose_object::MapPoint, &m);
        return copy;
    }
    if (!compose_object::ComposeInPlace(copy, m)) {
        // The copy may be partly composed at this point, so it is dropped whole rather than
        // returned.
        VPFreeObject(copy);
        return nullptr;
    }
    return copy;
} catch (...) {
    // Exceptions stop here so that none crosses the C interface; the caller gets null.
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
