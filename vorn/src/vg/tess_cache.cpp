// The drawers' shared plumbing (draw_common.h) and the dropping of cached
// tessellations: VGActiveFreePolyIsoAttribute / VGActiveListFreePolyIsoAttribute.
#include <cstdio>
#include <sstream>
#include <string>

#include "vg/draw_common.h"
#include "vg/graphics_state.h"
#include "common/exception_guard.h"

namespace vorn::vg {

namespace {

// Gives the drawers their common steps: a copy of the graphics state as draw parameters, the
// object kind check, the delivery of finished geometry, and knot values kept as text on a polygon
// object. RecordKnots writes that text under this attribute name and ReadKnots parses it, so the
// two must change together. The exported functions free the cached geometry of one object or,
// recursively, of a whole list object.
constexpr const char *kKnotsAttrName = "_VgKnotLines";

} // namespace

DrawParams CurrentDrawParams()
{
    const VGGraphicsStateStruct s = CurrentGraphicsState();
    DrawParams d;
    // Any one of the three state flags turns faces on.
    d.Faces = s.DrawSurfacePoly != 0 || s.DrawPolygons != 0 || s.DrawSolid != 0;
    d.Isolines = s.DrawSurfaceWire != 0;
    d.Mesh = s.DrawSurfaceMesh != 0;
    d.KnotLines = s.DrawKnotLines != 0;
    d.Boundary = s.DrawBoundary != 0;
    d.Polys.Optimal = s.PolygonOptimal != 0;
    d.Polys.FineNess = s.PolygonFineness;
    // A tolerance has to be positive, so zero, negative and NaN values fall back to a default.
    // Without Optimal the value is passed on as it stands.
    if (d.Polys.Optimal && !(d.Polys.FineNess > 0.0))
        d.Polys.FineNess = 0.005;
    d.Polys.FourPerFlat = s.Draw4PerFlat != 0;
    d.Polys.Normals = true;
    d.Polys.UV = true;
    // Called once the state's values are in d.Polys, so the process settings are applied on top of
    // them and not overwritten by them.
    ApplyTessSettings(d.Polys);
    d.LineOptimal = s.PolylineOptimal != 0;
    d.LineFineness = s.PolylineFineness;
    if (d.LineOptimal && !(d.LineFineness > 0.0))
        d.LineFineness = 0.001;
    for (int k = 0; k < 3; ++k)
        d.Isos[k] = s.NumberOfIsolines[k];
    d.Flip = s.FlipNormalsOrientation != 0;
    d.Cache = s.CacheGeom != 0;
    d.Orientation = s.DrawOrientation != 0;
    return d;
}

bool CheckKind(const VPObjectStruct *Obj, VPObjStructType Kind, const char *FuncName)
{
    if (Obj == nullptr) {
        VornFatalErrorPrintf("%s: null object\n", FuncName);
        return false;
    }
    if (Obj->ObjType != Kind) {
        VornFatalErrorPrintf("%s: expected an object of kind %d, got %d\n", FuncName,
                             static_cast<int>(Kind), static_cast<int>(Obj->ObjType));
        return false;
    }
    return true;
}

// Passes the object to the drawing call and ignores null. It does not free the object; that stays
// with the caller.
void Deliver(VPObjectStruct *Obj)
{
    if (Obj != nullptr)
        VGDrawPolyObject(Obj);
}

void DeliverPolylines(VPPolygonStruct *Pls)
{
    VPObjectStruct *obj = PolylineObjectOf(Pls);
    if (obj == nullptr)
        return;
    Deliver(obj);
    // The wrapper object is temporary and is freed as soon as the drawing call returns, so callers
    // must not use Pls afterwards.
    VPFreeObject(obj);
}

void RecordKnots(VPObjectStruct *PolyObj, const std::vector<double> &UKnots,
                 const std::vector<double> &VKnots)
{
    // With no knots in either direction no attribute is written, and ReadKnots then returns false.
    if (PolyObj == nullptr || (UKnots.empty() && VKnots.empty()))
        return;
    std::string text = "u";
    char buf[40];
    for (double k : UKnots) {
        // Seventeen significant digits are enough to read the same double back. The longest text,
        // such as a negative value with a three-digit exponent, takes about 25 characters and fits
        // the buffer.
        std::snprintf(buf, sizeof(buf), " %.17g", k);
        text += buf;
    }
    text += " v";
    for (double k : VKnots) {
        std::snprintf(buf, sizeof(buf), " %.17g", k);
        text += buf;
    }
    // Interior knots 0.25 and 0.5 in u and 0.5 in v are stored as "u 0.25 0.5 v 0.5".
    AttrSetStrAttrib(&PolyObj->Attr, kKnotsAttrName, text.c_str());
}

bool ReadKnots(const VPObjectStruct *PolyObj, std::vector<double> &UKnots,
               std::vector<double> &VKnots)
{
    // Both lists are cleared first, so they are empty when the result is false.
    UKnots.clear();
    VKnots.clear();
    const char *text = AttrGetStrAttrib(PolyObj->Attr, kKnotsAttrName);
    if (text == nullptr)
        return false;
    std::istringstream in(text);
    std::string word;
    std::vector<double> *cur = nullptr;
    // The words u and v choose which list the following numbers go to; a number before either
    // marker is ignored.
    while (in >> word) {
        if (word == "u")
            cur = &UKnots;
        else if (word == "v")
            cur = &VKnots;
        else if (cur != nullptr)
            cur->push_back(std::strtod(word.c_str(), nullptr));
    }
    return true;
}

std::vector<double> InteriorBreaks(const SrfEvaluator &E, int Dir)
{
    const std::vector<double> &b = E.Breaks(Dir);
    // The first and last breaks are the domain ends: 0, 0.5, 1 gives just 0.5. The size test also
    // keeps the iterator range valid when there are fewer than two breaks.
    return b.size() > 2 ? std::vector<double>(b.begin() + 1, b.end() - 1) : std::vector<double>{};
}

} // namespace vorn::vg

extern "C" {

void VGActiveFreePolyIsoAttribute(VPObjectStruct *Obj, int FreePolygons, int FreePolylines,
                                  int FreeCtlMesh, int FreeOther)
try {
    (void)FreeCtlMesh; // control meshes are never cached
    if (Obj == nullptr)
        return;
    if (FreePolygons)
        AttrIDFreeObjectAttribute(Obj, VORN_ATTR_ID_POLYGON_CACHE);
    if (FreePolylines)
        AttrIDFreeObjectAttribute(Obj, VORN_ATTR_ID_POLYLINE_CACHE);
    if (FreeOther)
        AttrIDFreeObjectAttribute(Obj, VORN_ATTR_ID_STRING_GEOMETRY);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void VGActiveListFreePolyIsoAttribute(VPObjectStruct *Obj, int FreePolygons, int FreePolylines,
                                      int FreeCtlMesh, int FreeOther)
try {
    if (Obj == nullptr)
        return;
    // The object's own caches go first, then those of its members if it is a list. Members that
    // are lists are handled by the recursion, and a null member ends the loop.
    VGActiveFreePolyIsoAttribute(Obj, FreePolygons, FreePolylines, FreeCtlMesh, FreeOther);
    if (!VP_IS_OLST_OBJ(Obj))
        return;
    for (int i = 0;; ++i) {
        VPObjectStruct *member = VPListObjectGet(Obj, i);
        if (member == nullptr)
            break;
        VGActiveListFreePolyIsoAttribute(member, FreePolygons, FreePolylines, FreeCtlMesh,
                                         FreeOther);
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
