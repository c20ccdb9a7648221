// MERGETYPE: every object of one kind in a hierarchy, gathered and, with a
// tolerance, merged: polylines end to end, points into classes of similar
// points, freeforms along a direction where their boundaries meet.
#include <vector>

#include "VornBindConventions.h"
#include "VornBindReparam.h"
#include "VornInterpErrors.h"
#include "geom.h"

namespace {

// Whether the first poly object of the hierarchy holds polylines (the
// gathered polygons keep that kind).
bool FirstPolyIsPolyline(const VPObjectStruct *Obj)
{
    if (Obj->ObjType == VP_OBJ_POLY)
        return !VP_IS_POLYGON_OBJ(Obj);
    for (const VPObjectStruct *m : VornBindListMembers(Obj))
        if (m->ObjType == VP_OBJ_POLY || m->ObjType == VP_OBJ_LIST_OBJ)
            return FirstPolyIsPolyline(m);
    return false;
}

// Wraps a chain that VPHierarchyObjToLinkedList gathered. The static_cast on each branch is only
// valid because Type is the same value the chain was gathered with. The new object takes the chain
// itself, not a copy. Polylines matters for poly chains alone.
VPObjectStruct *Unmerged(VPObjStructType Type, void *Chain, bool Polylines)
{
    switch (Type) {
    case VP_OBJ_POLY: {
        auto *pls = static_cast<VPPolygonStruct *>(Chain);
        return Polylines ? VPGenPOLYLINEObject(pls) : VPGenPOLYObject(pls);
    }
    // Points, vectors and control points are chained as whole objects, not as bare geometry, so
    // they become a list object with one member per point.
    case VP_OBJ_POINT:
    case VP_OBJ_VECTOR:
    case VP_OBJ_CTLPT:
        return VPObjLnkListToListObject(static_cast<VPObjectStruct *>(Chain));
    case VP_OBJ_CURVE:
        return VPGenCRVObject(static_cast<CagdCrvStruct *>(Chain));
    case VP_OBJ_SURFACE:
        return VPGenSRFObject(static_cast<CagdSrfStruct *>(Chain));
    case VP_OBJ_TRIMSRF:
        return VPGenTRIMSRFObject(static_cast<TrimSrfStruct *>(Chain));
    case VP_OBJ_TRIVAR:
        return VPGenTRIVARObject(static_cast<TrivTVStruct *>(Chain));
    case VP_OBJ_MODEL:
        return VPGenMODELObject(static_cast<MdlModelStruct *>(Chain));
    case VP_OBJ_MULTIVAR:
        return VPGenMULTIVARObject(static_cast<MvarMVStruct *>(Chain));
    case VP_OBJ_VMODEL:
        return VPGenVMODELObject(static_cast<VMdlVModelStruct *>(Chain));
    case VP_OBJ_TRISRF:
        return VPGenTRISRFObject(static_cast<TrngTriangSrfStruct *>(Chain));
    default:
        return VPObjLnkListToListObject(static_cast<VPObjectStruct *>(Chain));
    }
}

// The kinds gathered without merging into one object of their kind.
bool KeptUnmerged(VPObjStructType Type)
{
    // A kind missing here still goes through Unmerged when the tolerance is negative, but
    // MergeTypeObjHierarchy then drops the wrapped object and returns null. Triangular surfaces
    // are such a kind.
    switch (Type) {
    case VP_OBJ_POLY: case VP_OBJ_POINT: case VP_OBJ_VECTOR: case VP_OBJ_CTLPT:
    case VP_OBJ_CURVE: case VP_OBJ_SURFACE: case VP_OBJ_TRIMSRF: case VP_OBJ_TRIVAR:
    case VP_OBJ_MODEL: case VP_OBJ_MULTIVAR: case VP_OBJ_VMODEL:
        return true;
    default:
        return false;
    }
}

// Classes of similar points: for each point the index of the one it merges with.
VPObjectStruct *SimilarPoints(VPObjectStruct *Chain, double Tolerance)
{
    // The list takes over the chain, and its owner releases it on every return, so only the
    // computed indices outlive this call.
    VornObjPtr owned(VPObjLnkListToListObject(Chain));
    const std::vector<VPObjectStruct *> points = VornBindListMembers(owned.get());
    if (points.empty())
        return nullptr;
    // Control points give all coordinates of the first one's type, weight first.
    const bool ctlPts = points[0]->ObjType == VP_OBJ_CTLPT;
    // The first control point's type sets the row width for all of them, since the search needs
    // rows of equal length.
    const CagdPointType ptype = ctlPts ? points[0]->U.CtlPt.PtType : CAGD_PT_E3_TYPE;
    const int dim = ctlPts ? CAGD_PT_SIZE(ptype) : 3;
    // Slot 0 of Coords is the weight. A type without weights is read from slot 1 on, a rational
    // one from slot 0 so that its weight takes part in the comparison.
    const int first = ctlPts && !CAGD_IS_RATIONAL_PT(ptype) ? 1 : 0;
    std::vector<double> coords;
    for (const VPObjectStruct *p : points)
        for (int c = 0; c < dim; ++c)
            coords.push_back(ctlPts ? p->U.CtlPt.Coords[first + c] : p->U.Pt[c]);
    // The coordinates lie flat, dim values per point: with dim 3, point 2 occupies entries 6 to 8.
    int *classes = GMMergeFindSimilarPoints(coords.data(), dim, static_cast<int>(points.size()),
                                            Tolerance);
    if (classes == nullptr)
        return nullptr;
    // Copied to doubles because script numbers are doubles; the kernel's array can be released
    // right after.
    std::vector<double> values(classes, classes + points.size());
    VornFree(classes);
    return VornBindNumberList(values.data(), static_cast<int>(values.size()));
}

} // namespace

// Gathers the objects of one type, then either wraps them (negative tolerance) or merges them by
// kind. Dir is rounded up front but only surfaces, trivariates and multivariates use it. Null
// comes back when nothing was gathered or the kind or direction is refused.
VPObjectStruct *MergeTypeObjHierarchy(VPObjectStruct *Obj, const double *Type,
                                      const double *Tolerance, const double *Dir)
{
    const auto type = static_cast<VPObjStructType>(VornBindRound(*Type));
    const int dir = VornBindRound(*Dir);
    const double tol = *Tolerance;
    void *chain = VPHierarchyObjToLinkedList(Obj, type);
    if (chain == nullptr) {
        VornNonFatalError("MergeType: No objected of desired type were found");
        return nullptr;
    }
    // Zero is already a merging tolerance; only a value below it asks for plain gathering.
    if (tol < 0.0) {
        // The hierarchy is searched for its first poly object because the gathered chain alone no
        // longer tells polygons from polylines.
        VornObjPtr result(
            Unmerged(type, chain, type == VP_OBJ_POLY && FirstPolyIsPolyline(Obj)));
        // The object is given up to the caller only for the listed kinds; otherwise its owner
        // frees it, chain included, on return.
        return KeptUnmerged(type) ? result.release() : nullptr;
    }
    switch (type) {
    case VP_OBJ_POLY:
        return VPGenPOLYLINEObject(GMMergePolylines(static_cast<VPPolygonStruct *>(chain), tol));
    case VP_OBJ_POINT:
    case VP_OBJ_VECTOR:
    case VP_OBJ_CTLPT:
        return SimilarPoints(static_cast<VPObjectStruct *>(chain), tol);
    case VP_OBJ_CURVE: {
        // The chain stays owned here while the merge reads it through a plain pointer, so the
        // inputs are freed whether or not a merged curve comes back.
        VornCrvPtr crvs(static_cast<CagdCrvStruct *>(chain));
        CagdCrvStruct *merged = CagdMergeCrvList3(crvs.get(), tol, TRUE);
        return merged != nullptr ? VPGenCRVObject(merged) : nullptr;
    }
    case VP_OBJ_SURFACE: {
        VornSrfPtr srfs(static_cast<CagdSrfStruct *>(chain));
        // Tested after the chain has its owner, so that an invalid direction does not leak the
        // gathered surfaces.
        if (dir != CAGD_CONST_U_DIR && dir != CAGD_CONST_V_DIR) {
            VornNonFatalError("MergeType: Invalid merging direction.\n");
            return nullptr;
        }
        CagdSrfStruct *merged = dir == CAGD_CONST_U_DIR ? CagdMergeSrfList3U(srfs.get(), tol, TRUE)
                                                        : CagdMergeSrfList3V(srfs.get(), tol, TRUE);
        return merged != nullptr ? VPGenSRFObject(merged) : nullptr;
    }
    case VP_OBJ_TRIVAR: {
        VornTVPtr tvs(static_cast<TrivTVStruct *>(chain));
        if (dir < CAGD_CONST_U_DIR || dir > CAGD_CONST_W_DIR) {
            VornNonFatalError("MergeType: Invalid merging direction.\n");
            return nullptr;
        }
        // The merge counts its axes from 0, hence the subtraction: CAGD_CONST_U_DIR becomes 0 and
        // the W direction, two further on, becomes 2.
        TrivTVStruct *merged = MvarMergeTVList(tvs.get(), dir - CAGD_CONST_U_DIR, tol, TRUE);
        return merged != nullptr ? VPGenTRIVARObject(merged) : nullptr;
    }
    case VP_OBJ_MULTIVAR: {
        VornMVPtr mvs(static_cast<MvarMVStruct *>(chain));
        // Unlike the trivariate case, dir is passed on unshifted, so the script gives the axis
        // index itself.
        MvarMVStruct *merged = MvarMergeMVList(mvs.get(), dir, tol, TRUE);
        return merged != nullptr ? VPGenMULTIVARObject(merged) : nullptr;
    }
    default: {
        // Not mergeable: the gathered copies go as an object of their kind.
        VornObjPtr gathered(Unmerged(type, chain, false));
        VornNonFatalError("MergeType: No support for merging objects of type \"%s\"\n",
                          VPGetObjectTypeAsString2(type));
        return nullptr;
    }
    }
}
