// The group "GrSelect" (Graph Select, Slctv highlight) and the plug-in's one export.
#include "KelmoDllGrSelect.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllGrSelectHighlightIcon.xpm"
#include "KelmoDllGrSelectIcon.xpm"

namespace
{

// The order of these rows is part of the contract: a pressed button is reported by its index,
// counted from 0 with the title row included. "Copy Selection" is therefore 7 and "Set Attribute"
// 12, the numbers the tests send. A row added or moved above them shifts these indices, so the
// code and tests that use them must change along with it.
constexpr VrnMdlrParam kGraphSelectionParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Selected objects's Name"},
    {VRN_MDLR_BOOLEAN_EXPR, "Partial\nContainment",
     "Check to have an object considered selected only if only partially in inside the "
     "selection zone.\nUncheck to have an object considered selected even if fully in the "
     "selection zone"},
    {VRN_MDLR_SELECT_EXPR, "Geom. Type\nSelection", "The type of geometric entities to select."},
    {VRN_MDLR_BOOLEAN_EXPR, "Select All",
     "Check to select all geometry in the scene\nUncheck to clear all selected geometry in "
     "the scene"},
    {VRN_MDLR_MULTI_SELECT_EXPR, "Vorn Geometry Type", "The type of vorn geometry to select."},
    {VRN_MDLR_TITLE_EXPR, "", ""},
    {VRN_MDLR_SELECT_EXPR, "Action\nType", "Action to take."},
    {VRN_MDLR_BUTTON_EXPR, "Copy Selection",
     "Copy the selected objects as a new object in the hierarchy."},
    {VRN_MDLR_SELECT_EXPR, "Attribute\nType", "Attribute type to set in selected objects.."},
    {VRN_MDLR_SELECT_EXPR, "Attribute\nName", "Attribute name to set in selected objects."},
    {VRN_MDLR_STRING_EXPR, "Other\nName",
     "Name of the attribute to set in case of selecting \"other\"."},
    {VRN_MDLR_STRING_EXPR, "Attr\nValue",
     "Attribute value to set in selected objects.\nTyped as string and converted to the proper "
     "int/real/string type etc."},
    {VRN_MDLR_BUTTON_EXPR, "Set Attribute",
     "Apply the specified attributes to all selected object"},
};

// The highlight colours and the third highlight's line width have no row here, because they come
// from the configuration. "Highlight Value" matters to the transparent scheme, where it is the
// transparency given to the leaves that do not meet the condition. The attribute value is a string
// row, since its type depends on the chosen condition and it is converted only when the rule reads
// it.
constexpr VrnMdlrParam kSelectiveHighlightParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Resulting highlighted object"},
    {VRN_MDLR_ANY_SHAPE_EXPR | VRN_MDLR_LIST_EXPR, "Object to\nhighlight",
     "Object's name to selectively highlight"},
    {VRN_MDLR_SELECT_EXPR, "Highlight\nCondition", "Condition type for highlighting"},
    {VRN_MDLR_STRING_EXPR, "Attribute\nName", "Name of the attribute to search for and highlight"},
    {VRN_MDLR_STRING_EXPR, "Attr value",
     "Attribute value to to search for and highlight.\nTyped as string and converted to the "
     "proper int/real/string type etc."},
    {VRN_MDLR_SELECT_EXPR, "Highlight\nscheme",
     "Type of highlighting to use.  Transparent will make all object but selected one "
     "transparent up to \"Highlight Value\".\nHighlight 1/2/3 will highlight a confirming "
     "object with the highlight 1/2/3 color as defined in the \"configuration panel\"\nExtract "
     "will simply extract, as a whole new object, the selected geometry"},
    {VRN_MDLR_NUMERIC_EXPR, "Highlight\nValue",
     "Value to use in highlighting when relevant.\nFor Transparency highlighting, sets the "
     "transparency level"},
};

// A row style joins the function's flags with the expression type used for its number rows, so
// functions of the same behaviour can share one constant.
constexpr VrnMdlrRowStyle kHidingNumberRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                            VRN_MDLR_NUMERIC_EXPR};
// Graph Select goes without Ok and Apply: its work is done at once by mouse drags and by the two
// button rows, so there is no pending result to commit. Selective highlighting keeps both, as it
// produces a result object.
constexpr VrnMdlrRowStyle kNoApplyNoOkNumberRows{
    VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NO_OK | VRN_MDLR_FLAG_NO_APPLY, VRN_MDLR_NUMERIC_EXPR};

// clang-format off
const VrnMdlrKitRow GrSelectFunctions[] = {
    VrnMdlrRow(kNoApplyNoOkNumberRows, "VRN_MDLR_GRAPH_SELECTION", "Graph Select",
               "Graphics Selection",
               kKelmoGrSelectIcon, GraphSelect, "CpObjSlct", kGraphSelectionParams,
               "Selects a set of polygons/objects:\n1. Ctrl-left-mouse-click-and-drag: Selects "
               "all entities inside a rectangular region on screen\n2. "
               "Shift-left-mouse-click-and-drag: Selects all entities inside a general sketched "
               "region on screen\n\nSelection of entry zone will deselect all selected geometry."),
    VrnMdlrRow(kHidingNumberRows, "VRN_MDLR_SELECTIVE_HIGHLIGHT", "Slctv highlight",
               "Selective highlighting",
               kKelmoGrSelectHighlightIcon, SelectiveHighlight, "SlctvHigh",
               kSelectiveHighlightParams,
               "Selectively highlight objects that satisfy a condition such as an attribute with "
               "certain value."),
};
// clang-format on

} // namespace

// Stands outside the unnamed namespace because it makes the plug-in's export, while the table it
// takes is visible in this file alone.
VRN_MDLR_ONE_GROUP_EXPORT(GrSelectFunctions, "GrSelect", kKelmoGrSelectIcon)
