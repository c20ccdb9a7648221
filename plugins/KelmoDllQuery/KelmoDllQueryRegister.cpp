// The group "Query Operations" and the plug-in's one export.
#include "KelmoDllQuery.h"
#include "VrnMdlrHelpTexts.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllQueryAreaIcon.xpm"
#include "KelmoDllQueryBBoxIcon.xpm"
#include "KelmoDllQueryLengthIcon.xpm"
#include "KelmoDllQueryVolumeIcon.xpm"

namespace
{

// Every object kind but numbers, planes, matrices, strings, lists and
// instances; the box takes lists too.
constexpr VrnMdlrExprType kMeasuredKinds = VRN_MDLR_ANY_SHAPE_EXPR;
// A list is accepted here alone because QueryPolyRepresentation has no case for one, while the box
// is computed without it.
constexpr VrnMdlrExprType kBoxedKinds = kMeasuredKinds | VRN_MDLR_LIST_EXPR;

// Works by joining adjacent string literals, so the help text in front of it and
// VRN_MDLR_HELP_DRAG_DROP must both be literals, not pointers or variables.
#define QUERY_DRAG_HELP "\n\n" VRN_MDLR_HELP_DRAG_DROP

// The function table below picks these rows by index: 0 length, 1 area, 2 volume, 3 bounding box.
// Moving a row without changing the index there gives a function another one's help text or
// accepted kinds. In each row the result's name comes first and the object second.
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

constexpr VrnMdlrRowStyle kNumberRows{0, VRN_MDLR_NUMERIC_EXPR};

// clang-format off
const VrnMdlrKitRow kQueryFunctions[] = {
    VrnMdlrRow(kNumberRows, "VRN_MDLR_QUERY_LENGTH", "Length",
               "Query Length",
               kKelmoQueryLengthIcon, QueryLength, "Length", kMeasureParams[0],
               "Query the length of a polyline or a curve." QUERY_DRAG_HELP),
    VrnMdlrRow(kNumberRows, "VRN_MDLR_QUERY_AREA", "Area",
               "Query Area",
               kKelmoQueryAreaIcon, QueryArea, "Area", kMeasureParams[1],
               "Query the surface area of an object." QUERY_DRAG_HELP),
    VrnMdlrRow(kNumberRows, "VRN_MDLR_QUERY_VOLUME", "Volume",
               "Query Volume",
               kKelmoQueryVolumeIcon, QueryVolume, "Volume", kMeasureParams[2],
               "Query the volume of an object." QUERY_DRAG_HELP),
    VrnMdlrRow(kNumberRows, "VRN_MDLR_QUERY_BBOX", "BBox",
               "Query Bounding Box",
               kKelmoQueryBBoxIcon, QueryBBox, "BBox", kMeasureParams[3],
               "Query the bounding box of an object as (XMin, XMax, ...)." QUERY_DRAG_HELP),
};
// clang-format on

} // namespace

// Stands outside the unnamed namespace because names in there have internal linkage and could not
// be exported. The table can stay inside, since it is used only in this file. The group shares its
// icon with the bounding box function.
VRN_MDLR_ONE_GROUP_EXPORT(kQueryFunctions, "Query Operations", kKelmoQueryBBoxIcon)
