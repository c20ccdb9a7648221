// The group "Measure Distances" and the plug-in's one export.
#include "KelmoDllMeasure.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllMeasureIcon.xpm"

namespace
{

// Describes the "Obj Measure" panel to the host as constant tables: the parameters, one function
// row that ties them to MeasureDistance, and the export that offers the row as a group. The order
// of the parameters is part of the contract, because other code addresses them by position counted
// from 0: the control point table is 1, the index Motion passes to KelmoMdlrDllSetInputParameter,
// and the precision is 5. Inserting an entry shifts those after it. The three numbers of the
// vector parameter likewise match MeasureParams[0] to [2]: spacing, scale and extension.
constexpr VrnMdlrParam kObjMeasureParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Distance Name"},
    {VRN_MDLR_CTLPT_TABLE_EXPR, "Arrow\nControl Points|E7,AT,F%.6g",
     "List of arrow ctlpts (E7 ctlpts, each ctlpt is consist of 2 end points of the arrow (6 "
     "coords) and last coord to display arrow length).\nKeys: a)ppend, i)nsert, c)opy, "
     "d)elete item, D)elete all.\nAlt + Up/Down arrow moves rows.\nShift, Ctrl or Alt with a "
     "right-button drag on an item changes its value.\nCtrl + left click selects or deselects "
     "a row in multiple-row selection mode.\nCtrl + Shift + left-button drag moves points in "
     "the graphics window.\nCtrl + left click picks items in the graphics window (enable "
     "Grid!)."},
    {VRN_MDLR_VECTOR_EXPR, "Measure\nParameters",
     "Parameters of the Measure as follows:\n1. The spacing between symbols in the "
     "information geometry (text / value).\nThis value will be also used as the space "
     "between the arrow and geometry above it.\n2. Scale factor to control the size of the "
     "information geometry.\n3. Set extension value - extends dragging lines.\n"},
    {VRN_MDLR_BUTTON_EXPR, "Set Arrow Color", "Selects the color of the arrows."},
    {VRN_MDLR_BUTTON_EXPR, "Set Information Color",
     "Selects the color of the information geometry."},
    {VRN_MDLR_INTEGER_EXPR, "Info\nPrecision",
     "Value precision - number of digits after the point."},
    {VRN_MDLR_NUMERIC_EXPR, "Arrow\nHead\nLen", "Arrow head length "},
    {VRN_MDLR_BOOLEAN_EXPR, "Orthogonal\nDragging",
     "Check to do allow orthognal arrows draging.\nUncheck to allow general aroows dragging."},
};

// The flags are joined into one mask, and the style is the first argument of the row in
// MeasureFunctions, so a change here reaches every row built with it.
constexpr VrnMdlrRowStyle kPolyRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                    VRN_MDLR_POLY_EXPR};

// clang-format off
const VrnMdlrKitRow MeasureFunctions[] = {
    VrnMdlrRow(kPolyRows, "VRN_MDLR_OBJ_MEASURE", "Obj Measure",
               "Object Measurements",
               kKelmoMeasureIcon, MeasureDistance, "Distance", kObjMeasureParams,
               "Constructs a list of 3-D two-headed arrows from a list of arrow control points "
               "(the snap-to-grid option of the grid/shadow panel makes arrows align exactly).\n"
               "Above each arrow, geometry shows the arrow's length or any other user "
               "information (the text or value of the table's last column).\nCtrl+Shift "
               "left-button drag moves arrows in the graphics window.\nThe last coordinate of a "
               "control point starts as the arrow's length and may be replaced by any number or "
               "text; when an arrow changes, it is set to the new length unless it holds a text, "
               "which is never changed. A number preceded by \"=\" is displayed as typed and not "
               "updated."),
};
// clang-format on

} // namespace

// Must follow the tables, which have internal linkage and can be named only in this translation
// unit. Group and function show the same icon.
VRN_MDLR_ONE_GROUP_EXPORT(MeasureFunctions, "Measure Distances", kKelmoMeasureIcon)
