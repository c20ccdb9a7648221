// The group "GrSelect" (Graph Select, Slctv highlight) and the plug-in's one export.
#include "KelmoDllGrSelect.h"

#include "KelmoDllGrSelectHighlightIcon.xpm"
#include "KelmoDllGrSelectIcon.xpm"

namespace
{

VrnMdlrFuncTableStruct GrSelectFunctions[] = {
    {0, "CpObjSlct", kKelmoGrSelectIcon, "VRN_MDLR_GRAPH_SELECTION", "Graph Select",
     "Graphics Selection",
     "Selects a set of polygons/objects:\n1. Ctrl-left-mouse-click-and-drag: Selects all "
     "entities inside a rectangular region on screen\n2. Shift-left-mouse-click-and-drag: "
     "Selects all entities inside a general sketched region on screen\n\nSelection of entry "
     "zone will deselect all selected geometry.",
     GraphSelect, nullptr, 0x320, 0, 0x2, 13, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_BOOLEAN_EXPR, VRN_MDLR_SELECT_EXPR, VRN_MDLR_BOOLEAN_EXPR,
      VRN_MDLR_MULTI_SELECT_EXPR, VRN_MDLR_TITLE_EXPR, VRN_MDLR_SELECT_EXPR,
      VRN_MDLR_BUTTON_EXPR, VRN_MDLR_SELECT_EXPR, VRN_MDLR_SELECT_EXPR, VRN_MDLR_STRING_EXPR,
      VRN_MDLR_STRING_EXPR, VRN_MDLR_BUTTON_EXPR},
     {"Name", "Partial\nContainment", "Geom. Type\nSelection", "Select All",
      "Vorn Geometry Type", "", "Action\nType", "Copy Selection", "Attribute\nType",
      "Attribute\nName", "Other\nName", "Attr\nValue", "Set Attribute"},
     {"Selected objects's Name",
      "Check to have an object considered selected only if only partially in inside the "
      "selection zone.\nUncheck to have an object considered selected even if fully in the "
      "selection zone",
      "The type of geometric entities to select.",
      "Check to select all geometry in the scene\nUncheck to clear all selected geometry in "
      "the scene",
      "The type of vorn geometry to select.", "", "Action to take.",
      "Copy the selected objects as a new object in the hierarchy.",
      "Attribute type to set in selected objects..", "Attribute name to set in selected objects.",
      "Name of the attribute to set in case of selecting \"other\".",
      "Attribute value to set in selected objects.\nTyped as string and converted to the proper "
      "int/real/string type etc.",
      "Apply the specified attributes to all selected object"}},
    {0, "SlctvHigh", kKelmoGrSelectHighlightIcon, "VRN_MDLR_SELECTIVE_HIGHLIGHT", "Slctv highlight",
     "Selective highlighting",
     "Selectively highlight objects that satisfy a condition such as an attribute with certain "
     "value.",
     SelectiveHighlight, nullptr, 0x22, 0, 0x2, 7, 2,
     {VRN_MDLR_STRING_EXPR, 0x3DECD, VRN_MDLR_SELECT_EXPR, VRN_MDLR_STRING_EXPR,
      VRN_MDLR_STRING_EXPR, VRN_MDLR_SELECT_EXPR, VRN_MDLR_NUMERIC_EXPR},
     {"Name", "Object to\nhighlight", "Highlight\nCondition", "Attribute\nName", "Attr value",
      "Highlight\nscheme", "Highlight\nValue"},
     {"Resulting highlighted object", "Object's name to selectively highlight",
      "Condition type for highlighting",
      "Name of the attribute to search for and highlight",
      "Attribute value to to search for and highlight.\nTyped as string and converted to the "
      "proper int/real/string type etc.",
      "Type of highlighting to use.  Transparent will make all object but selected one "
      "transparent up to \"Highlight Value\".\nHighlight 1/2/3 will highlight a confirming "
      "object with the highlight 1/2/3 color as defined in the \"configuration panel\"\nExtract "
      "will simply extract, as a whole new object, the selected geometry",
      "Value to use in highlighting when relevant.\nFor Transparency highlighting, sets the "
      "transparency level"}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(GrSelectFunctions, 2, "GrSelect", kKelmoGrSelectIcon,
                         VRN_MDLR_INTERFACE_VERSION);
    return true;
}
