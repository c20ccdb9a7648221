// The group "Query Operations" and the plug-in's one export.
#include "KelmoDllQuery.h"

#include "KelmoDllQueryAreaIcon.xpm"
#include "KelmoDllQueryBBoxIcon.xpm"
#include "KelmoDllQueryLengthIcon.xpm"
#include "KelmoDllQueryVolumeIcon.xpm"

namespace
{

// Every object kind but numbers, planes, matrices, strings, lists and
// instances; the box takes lists too.
constexpr VrnMdlrExprType kMeasuredKinds = 0x3DCCD;
constexpr VrnMdlrExprType kBoxedKinds = 0x3DECD;

#define QUERY_DRAG_HELP                                                                            \
    "\n\nObject selection can also be done\nvia a drag-and-drop of objects from the graphics\n"    \
    "windows: Alt-right-mouse drag-and-drop operation\n"

VrnMdlrFuncTableStruct QueryFunctions[] = {
    {0, "Length", kKelmoQueryLengthIcon, "VRN_MDLR_QUERY_LENGTH", "Length", "Query Length",
     "Query the length of a polyline or a curve." QUERY_DRAG_HELP, QueryLength, nullptr, 0, 0,
     VRN_MDLR_NUMERIC_EXPR, 2, 2, {VRN_MDLR_STRING_EXPR, kMeasuredKinds},
     {"Name", "object"},
     {"Resulting object's name", "Object to computes its length.\nApproximated for freeform geometry"}},
    {0, "Area", kKelmoQueryAreaIcon, "VRN_MDLR_QUERY_AREA", "Area", "Query Area",
     "Query the surface area of an object." QUERY_DRAG_HELP, QueryArea, nullptr, 0, 0,
     VRN_MDLR_NUMERIC_EXPR, 2, 2, {VRN_MDLR_STRING_EXPR, kMeasuredKinds},
     {"Name", "object"},
     {"Resulting object's name",
      "Object to computes its surface area.\nApproximated for freeform geometry"}},
    {0, "Volume", kKelmoQueryVolumeIcon, "VRN_MDLR_QUERY_VOLUME", "Volume", "Query Volume",
     "Query the volume of an object." QUERY_DRAG_HELP, QueryVolume, nullptr, 0, 0,
     VRN_MDLR_NUMERIC_EXPR, 2, 2, {VRN_MDLR_STRING_EXPR, kMeasuredKinds},
     {"Name", "object"},
     {"Resulting object's name", "Object to computes its volume.\nApproximated for freeform geometry"}},
    {0, "BBox", kKelmoQueryBBoxIcon, "VRN_MDLR_QUERY_BBOX", "BBox", "Query Bounding Box",
     "Query the bounding box of an object as (XMin, XMax, ...)." QUERY_DRAG_HELP, QueryBBox,
     nullptr, 0, 0, VRN_MDLR_NUMERIC_EXPR, 2, 2, {VRN_MDLR_STRING_EXPR, kBoxedKinds},
     {"Name", "object"},
     {"Resulting object's name", "Object to computes its bounding box"}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(QueryFunctions, 4, "Query Operations", kKelmoQueryBBoxIcon,
                         VRN_MDLR_INTERFACE_VERSION);
    return true;
}
