// The group "Query Operations" and the plug-in's one export.
#include "KelmoDllQuery.h"
#include "VrnMdlrHelpTexts.h"
#include "VrnMdlrKitRows.h"

#include "KelmoDllQueryAreaIcon.xpm"
#include "KelmoDllQueryBBoxIcon.xpm"
#include "KelmoDllQueryLengthIcon.xpm"
#include "KelmoDllQueryVolumeIcon.xpm"

namespace
{

// Every object kind but numbers, planes, matrices, strings, lists and
// instances; the box takes lists too.
constexpr VrnMdlrExprType kMeasuredKinds = VRN_MDLR_ANY_SHAPE_EXPR;
constexpr VrnMdlrExprType kBoxedKinds = kMeasuredKinds | VRN_MDLR_LIST_EXPR;

#define QUERY_DRAG_HELP "\n\n" VRN_MDLR_HELP_DRAG_DROP

constexpr VrnMdlrParam kMeasureParams[][2] = {
    {{VRN_MDLR_STRING_EXPR, "Name", "Resulting object's name"},
     {kMeasuredKinds, "object",
      "Object to computes its length.\nApproximated for freeform geometry"}},
    {{VRN_MDLR_STRING_EXPR, "Name", "Resulting object's name"},
     {kMeasuredKinds, "object",
      "Object to computes its surface area.\nApproximated for freeform geometry"}},
    {{VRN_MDLR_STRING_EXPR, "Name", "Resulting object's name"},
     {kMeasuredKinds, "object",
      "Object to computes its volume.\nApproximated for freeform geometry"}},
    {{VRN_MDLR_STRING_EXPR, "Name", "Resulting object's name"},
     {kBoxedKinds, "object", "Object to computes its bounding box"}},
};

const VrnMdlrKitRow kQueryFunctions[] = {
    VrnMdlrRow({.StrId = "VRN_MDLR_QUERY_LENGTH",
                .MenuLabel = "Length",
                .ToolTip = "Query Length",
                .Help = "Query the length of a polyline or a curve." QUERY_DRAG_HELP,
                .Icon = kKelmoQueryLengthIcon,
                .Func = QueryLength,
                .Result = VRN_MDLR_NUMERIC_EXPR,
                .DefaultName = "Length"},
               kMeasureParams[0]),
    VrnMdlrRow({.StrId = "VRN_MDLR_QUERY_AREA",
                .MenuLabel = "Area",
                .ToolTip = "Query Area",
                .Help = "Query the surface area of an object." QUERY_DRAG_HELP,
                .Icon = kKelmoQueryAreaIcon,
                .Func = QueryArea,
                .Result = VRN_MDLR_NUMERIC_EXPR,
                .DefaultName = "Area"},
               kMeasureParams[1]),
    VrnMdlrRow({.StrId = "VRN_MDLR_QUERY_VOLUME",
                .MenuLabel = "Volume",
                .ToolTip = "Query Volume",
                .Help = "Query the volume of an object." QUERY_DRAG_HELP,
                .Icon = kKelmoQueryVolumeIcon,
                .Func = QueryVolume,
                .Result = VRN_MDLR_NUMERIC_EXPR,
                .DefaultName = "Volume"},
               kMeasureParams[2]),
    VrnMdlrRow({.StrId = "VRN_MDLR_QUERY_BBOX",
                .MenuLabel = "BBox",
                .ToolTip = "Query Bounding Box",
                .Help = "Query the bounding box of an object as (XMin, XMax, ...)." QUERY_DRAG_HELP,
                .Icon = kKelmoQueryBBoxIcon,
                .Func = QueryBBox,
                .Result = VRN_MDLR_NUMERIC_EXPR,
                .DefaultName = "BBox"},
               kMeasureParams[3]),
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    VrnMdlrRegisterGroup(kQueryFunctions, "Query Operations", kKelmoQueryBBoxIcon);
    return true;
}
