// What the VGDraw* functions share: the graphics state read as tessellation
// parameters, the hand-over to the draw callback and the cached results.
#ifndef VORN_VG_DRAW_COMMON_H
#define VORN_VG_DRAW_COMMON_H

#include <vector>

#include "vg.h"
#include "vg/poly_build.h"
#include "vg/srf_tess.h"

namespace vorn::vg {

struct DrawParams {
    bool Faces = false, Isolines = false, Mesh = false, KnotLines = false, Boundary = false;
    SrfTessParams Polys;    // faces: fineness, 2 or 4 per cell, normals and uv on
    double LineFineness = 0.001;
    bool LineOptimal = true;
    int Isos[3] = {8, 8, 8};
    bool Flip = false;
    bool Cache = true;
    bool Orientation = false; // orientation marks with surface isolines
    // Curves draw with the faces or the isolines.
    bool Curves() const { return Faces || Isolines; }
};

DrawParams CurrentDrawParams();

// Reports a null object or one of another kind (FALSE), else TRUE.
bool CheckKind(const VPObjectStruct *Obj, VPObjStructType Kind, const char *FuncName);

// Hands a poly object, or a list of them (as one list), to the callback.
void Deliver(VPObjectStruct *Obj);

// The object cached on Obj at Id or, missing, the one Make() returns (cached
// there when Cache) is handed to the callback. False when Make() gives null.
template <typename MakeFn>
bool DrawCached(VPObjectStruct *Obj, VornAttrIDType Id, bool Cache, MakeFn &&Make)
{
    VPObjectStruct *res = Cache ? AttrIDGetObjectObjAttrib(Obj, Id) : nullptr;
    if (res != nullptr) {
        Deliver(res);
        return true;
    }
    res = Make();
    if (res == nullptr)
        return false;
    Deliver(res);
    if (Cache)
        AttrIDSetObjectObjAttrib(Obj, Id, res, FALSE);
    else
        VPFreeObject(res);
    return true;
}

// Hands polylines on and frees them (nothing for an empty list).
void DeliverPolylines(VPPolygonStruct *Pls);

// The interior knots of a tessellation, kept on its polygon object for
// VGDrawPolyKnotLines.
void RecordKnots(VPObjectStruct *PolyObj, const std::vector<double> &UKnots,
                 const std::vector<double> &VKnots);
bool ReadKnots(const VPObjectStruct *PolyObj, std::vector<double> &UKnots,
               std::vector<double> &VKnots);
// Interior breaks of a surface evaluator's direction.
std::vector<double> InteriorBreaks(const SrfEvaluator &E, int Dir);

} // namespace vorn::vg

#endif
