// Length, area and volume of the chosen object, measured on its polygonal or
// polyline form, and the bounding box.
#include <cassert>
#include <cmath>

#include "KelmoDllQuery.h"
#include "KelmoDllQueryLocalData.h"
#include "attr.h"
#include "geom.h"
#include "vg.h"

namespace
{

// A curve's display polylines: the display's cache, else its second form.
VPObjectStruct *CurvePolylines(const VPObjectStruct *Curve)
{
    // Neither attribute being set gives null, which the caller takes as the cue to generate
    // polylines and look again.
    if (VPObjectStruct *polylines = AttrIDGetObjectObjAttrib(Curve, VORN_ATTR_ID_POLYLINE_CACHE))
        return polylines;
    return AttrIDGetObjectObjAttrib(Curve, 64);
}

// One measure: the form it is taken on, its name in the status text, its
// report label and the kernel's computation.
struct Measure {
    bool OnPolylines; // else polygons
    const char *Name;
    const char *Label;
    double (*Of)(const VPObjectStruct *Poly);
};

// Reads U.Pl directly, which holds polygons only in a VP_OBJ_POLY object; QueryMeasure checks the
// type before it calls Of.
const Measure kLength = {true, "length", "Evaluated length",
                         [](const VPObjectStruct *Poly) { return GMPolyLength(Poly->U.Pl); }};
const Measure kArea = {false, "area", "Evaluated area",
                       [](const VPObjectStruct *Poly) { return GMPolyObjectArea(Poly, FALSE); }};
// The enclosed volume: the signed sum follows the polygons' orientation,
// which the parametrisation chose, not the user.
const Measure kVolume = {false, "volume", "Evaluated volume", [](const VPObjectStruct *Poly) {
                             // A unit cube sums to 1 or -1 depending on which way its polygons
                             // face; both are reported as 1.
                             return std::fabs(GMPolyObjectVolume(Poly));
                         }};

// One call of length, area or volume.
void QueryMeasure(VrnMdlrFuncInfoStruct *FI, const Measure &What)
{
    VrnMdlrQueryLclClass *data = VrnMdlrFrameData<VrnMdlrQueryLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr || data->QueryObj.GetObj() == nullptr)
        return;
    // Borrowed: this is the chosen object itself or a form kept with it, so it must not be freed
    // here. A curve without polylines or an unsupported kind has already been reported, so null
    // needs no second message.
    const VPObjectStruct *poly = QueryPolyRepresentation(FI);
    if (poly == nullptr)
        return;
    // Having a polygonal or polyline form is not enough. A curve yields polylines and so fails for
    // area, and a polygon mesh fails for length.
    const bool fits = poly->ObjType == VP_OBJ_POLY &&
                      (What.OnPolylines ? VP_IS_POLYLINE_OBJ(poly) : VP_IS_POLYGON_OBJ(poly));
    if (!fits) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Invalid geometry to use in %s computation.", What.Name);
        return;
    }
    const double value = What.Of(poly);
    KelmoMdlrDllReportNumericRetValue(FI, What.Label, value);
    VrnMdlrInsertResult(FI, VPGenNUMValObject(value), data->GetName());
}

} // namespace

VPObjectStruct *QueryPolyRepresentation(VrnMdlrFuncInfoStruct *FI)
{
    // Local data of another class makes the cast null, and the function then returns null without
    // a message.
    auto *data = dynamic_cast<VrnMdlrQueryLclClass *>(FI->LclData());
    VPObjectStruct *obj =
        data != nullptr ? static_cast<VPObjectStruct *>(data->QueryObj.GetObj()) : nullptr;
    if (obj == nullptr)
        return nullptr;
    switch (obj->ObjType) {
    case VP_OBJ_POLY:
        return obj;
    case VP_OBJ_CURVE: {
        VPObjectStruct *polylines = CurvePolylines(obj);
        // Polylines are generated only when the first lookup finds none. The call's result serves
        // just as a success flag, so the polylines are fetched by a second lookup.
        if (polylines == nullptr && VGDrawCurveGenPolylines(obj))
            polylines = CurvePolylines(obj);
        if (polylines == nullptr)
            KelmoMdlrDllStatusPrintf(FI, 0,
                                     "Object \"%s\" has no polyline representation (unhide it).  "
                                     "Query operation aborted.",
                                     obj->ObjName != nullptr ? obj->ObjName : "???");
        return polylines;
    }
    case VP_OBJ_SURFACE:
    case VP_OBJ_TRIMSRF:
    case VP_OBJ_TRIVAR:
    case VP_OBJ_TRISRF:
    case VP_OBJ_MODEL:
    case VP_OBJ_VMODEL:
        // These kinds come back as polygons, so area and volume work on them while a length query
        // is turned down in QueryMeasure.
        return KelmoMdlrDllGenPolygonRepresentation(FI, obj);
    default:
        KelmoMdlrDllStatusPrintf(FI, 0, "Invalid geometry to use in query computation.");
        return nullptr;
    }
}

void QueryLength(VrnMdlrFuncInfoStruct *FI)
{
    QueryMeasure(FI, kLength);
}

void QueryArea(VrnMdlrFuncInfoStruct *FI)
{
    QueryMeasure(FI, kArea);
}

void QueryVolume(VrnMdlrFuncInfoStruct *FI)
{
    QueryMeasure(FI, kVolume);
}

void QueryBBox(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrQueryLclClass *data = VrnMdlrFrameData<VrnMdlrQueryLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr || data->QueryObj.GetObj() == nullptr)
        return;
    double min[3], max[3];
    // The object is passed on as it is, without QueryPolyRepresentation, so a point, which has no
    // polygonal form, still gets a box. The corners in min and max are read only when a box was
    // returned.
    VPObjectStruct *box =
        QueryBBoxList(static_cast<const VPObjectStruct *>(data->QueryObj.GetObj()), min, max);
    if (box == nullptr)
        return;
    KelmoMdlrDllStatusPrintf(FI, 0, "BBox: [%g %g %g] :: [%g %g %g].", min[0], min[1], min[2],
                             max[0], max[1], max[2]);
    VrnMdlrInsertResult(FI, box, data->GetName());
}
