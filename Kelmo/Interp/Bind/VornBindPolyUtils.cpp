// Polygon utilities: vertex normals smoothed or fixed, duplicate and
// degenerate polygons cleaned, clipping against a plane, point covers of a
// mesh, and polylines through scattered points.
#include <cmath>
#include <vector>

#include "VornBindConventions.h"
#include "VornBuiltinsSupport.h"
#include "VornBindPolygons.h"
#include "VornInterpErrors.h"
#include "geom.h"

namespace {

// Calls F on every polygon object of a poly object or list (at any depth).
template <class Fn> void ForEachPolygonObject(VPObjectStruct *Obj, Fn &&F)
{
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        for (VPObjectStruct *m : VornBindListMembers(Obj))
            ForEachPolygonObject(m, F);
        return;
    }
    if (Obj->ObjType == VP_OBJ_POLY && VP_IS_POLYGON_OBJ(Obj))
        F(Obj);
}

// A copy of a poly object or list to change, or null after the warning line.
VornObjPtr PolyCopy(const VPObjectStruct *Obj)
{
    if (Obj->ObjType != VP_OBJ_POLY && Obj->ObjType != VP_OBJ_LIST_OBJ) {
        VornInterpPutStr("Expecting a polygonal (list) object.");
        return nullptr;
    }
    VornObjPtr copy(VPCopyObject(nullptr, Obj, TRUE));
    if (copy)
        VPSetObjectName(copy.get(), nullptr); // results are named by assignment
    return copy;
}

// A part of a clipped poly object: of the argument's kind, or the number 0
// when empty.
VPObjectStruct *ClipPart(VPPolygonStruct *Pls, bool Polygons)
{
    if (Pls == nullptr)
        return VPGenNUMValObject(0.0);
    return Polygons ? VPGenPOLYObject(Pls) : VPGenPOLYLINEObject(Pls);
}

} // namespace

VPObjectStruct *ComputeSmoothPolyNormals(VPObjectStruct *Obj, const double *MaxAngle)
{
    VornObjPtr copy = PolyCopy(Obj);
    if (!copy)
        return nullptr;
    ForEachPolygonObject(copy.get(),
                         [&](VPObjectStruct *P) { GMBlendNormalsToVertices(P->U.Pl, *MaxAngle); });
    return copy.release();
}

VPObjectStruct *FixPolyNormals(VPObjectStruct *Obj, const double *Mode)
{
    VornObjPtr copy = PolyCopy(Obj);
    if (!copy)
        return nullptr;
    GMFixPolyNormals(copy.get(), VornBindRound(*Mode));
    return copy.release();
}

VPObjectStruct *FixPolyGeometry(VPObjectStruct *Obj, const double *Operation,
                                const double *Tolerance)
{
    VornObjPtr copy = PolyCopy(Obj);
    if (!copy)
        return nullptr;
    const int op = VornBindRound(*Operation);
    ForEachPolygonObject(copy.get(), [&](VPObjectStruct *P) {
        if (op == 0)
            GMCleanUpDupPolys(&P->U.Pl, *Tolerance);
        else if (op == 1)
            GMCleanUpPolygonList(&P->U.Pl, *Tolerance);
    });
    return copy.release();
}

VPObjectStruct *PolyPlaneClipping(VPObjectStruct *PolyObj, const double *Plane)
{
    const bool polygons = VP_IS_POLYGON_OBJ(PolyObj);
    VPPolygonStruct *negative = nullptr, *inPlane = nullptr;
    VPPolygonStruct *positive =
        GMClipPolysAgainstPlane(PolyObj->U.Pl, &negative, &inPlane, Plane, polygons);
    return VornBindList({ClipPart(positive, polygons), ClipPart(inPlane, polygons),
                         ClipPart(negative, polygons)});
}

VPObjectStruct *PointCoverPolyObj(VPObjectStruct *PolyObj, const double *NumPts,
                                  const double *Dir)
{
    // A (nearly) zero vector asks for no direction.
    const bool noDir = std::fabs(Dir[0]) < 1e-5 && std::fabs(Dir[1]) < 1e-5 &&
                       std::fabs(Dir[2]) < 1e-5;
    int count = 0;
    if (!VornCountWithinCeiling(*NumPts, "COVERPT", "points", count))
        return nullptr;
    return GMPointCoverOfPolyObj(PolyObj, count, noDir ? nullptr : Dir,
                                 nullptr);
}

VPObjectStruct *PointsToPolys(VPObjectStruct *PtList, const double *MaxDist)
{
    VornOwned<MvarPtStruct> chain;
    int size = -1;
    for (const VPObjectStruct *m : VornBindListMembers(PtList)) {
        int dim = 0;
        double coords[CAGD_MAX_PT_SIZE];
        if (m->ObjType == VP_OBJ_CTLPT) {
            const CagdCtlPtStruct &p = m->U.CtlPt;
            dim = CAGD_NUM_OF_PT_COORD(p.PtType);
            for (int c = 0; c < dim; ++c)
                coords[c] = p.Coords[c + 1];
        } else if (m->ObjType == VP_OBJ_POINT) {
            dim = 3;
            for (int c = 0; c < 3; ++c)
                coords[c] = m->U.Pt[c];
        } else {
            VornInterpPutStr("PTS2PLYS: Only (control) points expected.");
            return nullptr;
        }
        if (size >= 0 && dim != size) {
            VornInterpPutStr("PTS2PLYS: different point sizes detected.");
            return nullptr;
        }
        size = dim;
        MvarPtStruct *pt = MvarPtNew(dim);
        if (pt == nullptr)
            return nullptr;
        std::copy(coords, coords + dim, pt->Pt);
        // Each point goes in front: the chain runs in the reverse list order.
        pt->Pnext = chain.release();
        chain.reset(pt);
    }
    return MvarCnvrtMVPtsToPolys(chain.get(), FALSE, *MaxDist);
}
