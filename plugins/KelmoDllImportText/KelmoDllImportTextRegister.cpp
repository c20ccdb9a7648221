// The group "Import/Overlay Text", its one row written as parameter rows,
// and the plug-in's export.
#include "KelmoDllImportText.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllImportTextIcon.xpm"

namespace
{

// Describes the text import command to the host as constant tables, with no logic of its own. The
// parameter rows give each input a type, a label, a help text and, for some, a default; the
// function row ties them to KelmoMdlrImportText, and the macro at the end exports that row as a
// group. The wording is also relied on elsewhere: the GUI test finds the tool by its complete help
// text, the panel by the label "Font Size" and the edit box by the default content "Text". The
// help text names keys and mouse gestures that ImportTextApplyKey and ImportTextMouseDecide
// implement, so the two must change together.
constexpr VrnMdlrParam kTextParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Resulting object's name", "IText"},
    {VRN_MDLR_UNICODE_STRING_EXPR, "Text|M5,ST", "The text content to edit and insert", "Text"},
    {VRN_MDLR_FILENAME_EXPR, "Text\nFile Name",
     "Optional file name of text (*.txt) to import.\nIf set, any newly created region will be "
     "initialized by this content."},
    {VRN_MDLR_SURFACE_EXPR, "Overlay\n3D Object",
     "Optional 3D surface to select and overlay the text on."},
    {VRN_MDLR_FONTNAME_EXPR, "Font Name", "Name of outline font to use", "Times New Roman"},
    {VRN_MDLR_SELECT_EXPR, "Font Style",
     "Text style to use: regular, italics, bold, and italic-bold",
     VrnMdlrChoices{"Regular;Italic;Bold;Bold Italics", 0}},
    {VRN_MDLR_NUMERIC_EXPR, "Font Size", "Size of the text", 1.0},
    {VRN_MDLR_VECTOR_EXPR, "Spacing",
     "Spacing as a vector of three number:\n1. Space between characters\n2. Space between "
     "words.\n3. "
     "Space between lines."},
    {VRN_MDLR_SELECT_EXPR, "Alignment",
     "Text alignment: To the left, centered, to the right, or full width",
     VrnMdlrChoices{"Left;Centered;Right;Wide", 0}},
    {VRN_MDLR_SELECT_EXPR, "Output\nType",
     "Text output representation: Can be Outline, Filled 2d, or Solid 3D",
     VrnMdlrChoices{"Outline;Filled 2D;Outline Filled 2D;Solid 3D", 0}},
    {VRN_MDLR_SELECT_EXPR, "3D Edge\nType",
     "For solid 3D text, controls the chamfer or round edge style desired",
     VrnMdlrChoices{"Normal;Chamfer;Rounded", 0}},
    {VRN_MDLR_VECTOR_EXPR, "3D Text\nOptions",
     "For solid 3D text, controls the chamfer/rounding size and\nthe height of the characters (in "
     "the "
     "third dimension)."},
    {VRN_MDLR_NUMERIC_EXPR, "Tolerance", "Controls the tolerance of the approximated geometry",
     0.002},
    {VRN_MDLR_PT_VEC_TABLE_EXPR, "Layout Region|M2",
     "Mouse sketched layout region polyline/rectangle.\nFor a rectangle, the two corner points "
     "will be "
     "displayed.\nFor a freeform shape, the entire polyline will be shown.\nRead only "
     "information."},
};

// Both members are sets of bits joined with |: first the flags for the row, then the kinds of
// object, which are polylines, surfaces and trimmed surfaces. A further flag or kind has to be
// joined in the same way and in its own member, as the two sets are separate values.
constexpr VrnMdlrRowStyle kShapeRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                     VRN_MDLR_POLY_EXPR | VRN_MDLR_SURFACE_EXPR |
                                         VRN_MDLR_TRIMSRF_EXPR};

// clang-format off
const VrnMdlrKitRow kTextFunctions[] = {
    VrnMdlrRow(kShapeRows, "VRN_MDLR_IMPORT_TEXT", "Import/overlay text",
               "Import/overlay text",
               kKelmoImportTextIcon, KelmoMdlrImportText, "IText", kTextParams,
               "Text can be overlaid onto:\n1. A rectangle sized by the user using "
               "ctrl-click-and-drag in the graphics window.\n2. A general simple closed 2D shape "
               "sketched using shift-click-and-drag in the graphics window.\n3. An existing 3D "
               "geometry (selected surface).\nText can be imported from a text (*.txt) file or "
               "typed freely once a region is selected.\nText can be edited at any time: arrow "
               "keys move the cursor, arrow keys with Shift jump whole words, Enter forces a "
               "line break, ^a and ^e go to the beginning and end of the line, Home and End to "
               "the beginning and end of the text, ^s inserts a special (math) character, a left "
               "click on a character moves the cursor there, and Ctrl-Shift-left-click-and-drag "
               "selects a region of the text, after which changes of the font properties affect "
               "only that region."),
};
// clang-format on

} // namespace

// Stands outside the unnamed namespace, because names declared in there have internal linkage and
// cannot be seen by other modules. For the same reason kTextFunctions can be reached only from
// this source file, so the macro has to follow the table here. The group and its single row share
// one icon.
VRN_MDLR_ONE_GROUP_EXPORT(kTextFunctions, "Import/Overlay Text", kKelmoImportTextIcon)
