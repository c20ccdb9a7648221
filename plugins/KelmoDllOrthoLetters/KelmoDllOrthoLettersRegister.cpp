// The group "Ortho Letters": its one row written as parameter rows, and the
// plug-in's export.
#include "KelmoDllOrthoLetters.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllOrthoLettersIcon.xpm"

namespace
{

// Describes the one function of the group as constant tables: its panel parameters, its row style
// and the row that ties them to the icon and to VrnMdlrOrthoLetters, which does the work. The
// export at the end hands the row table to the host.
#define ORTHO_FONT_HELP "The system outline font to use.\nOther, non outline, fonts are ignored"
// Shared by both texts. The position in the list is the style number, 0 for Regular to 3 for Bold
// Italics, so the order is fixed.
#define ORTHO_STYLES "Regular;Italic;Bold;Bold Italics"

// A parameter's index is its position here, with titles and the separator counted: the tolerances
// are 14 and the matcher 16. A row put in between shifts the later indices. The output choices
// stand in the order of OrthoLettersOutput, Curves 0 to Solid 2. The matcher's name spells the
// letters of the two default texts after its bar.
constexpr VrnMdlrParam kOrthoLettersParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Resulting object's name", "OrthoLetters"},
    {VRN_MDLR_SELECT_EXPR, "Output Type", "Building the text as Curves, Tubes or 3D Solids.",
     VrnMdlrChoices{"Curves;Tubes;Solid", 0}},
    {VRN_MDLR_SELECT_EXPR, "Joints\nOptions",
     "Defines how C^1 discontinuities are treated:\nwith a rounded, C^1 continuous, corner,\nwith "
     "a chamfered, C^1 discontinuity, corner,\n with a miter corner...",
     VrnMdlrChoices{"None;Chamfered;Miter;Rounded", 0}},
    {VRN_MDLR_TITLE_EXPR, "First Text", "First Text Section"},
    {VRN_MDLR_UNICODE_STRING_EXPR, "Text", "The text to convert to geometry", "Love"},
    {VRN_MDLR_FONTNAME_EXPR, "Font", ORTHO_FONT_HELP, "Times New Roman"},
    {VRN_MDLR_SELECT_EXPR, "Style", "The system outline font's style to use",
     VrnMdlrChoices{ORTHO_STYLES, 0}},
    {VRN_MDLR_NUMERIC_EXPR, "Spacing", "The spacing between characters to use", 0.0},
    {VRN_MDLR_TITLE_EXPR, "Second Text", "Second Text Section"},
    {VRN_MDLR_UNICODE_STRING_EXPR, "Text", "The text to convert to geometry", "Amor"},
    {VRN_MDLR_FONTNAME_EXPR, "Font", ORTHO_FONT_HELP, "Times New Roman"},
    {VRN_MDLR_SELECT_EXPR, "Style", "The system outline font's style to use",
     VrnMdlrChoices{ORTHO_STYLES, 0}},
    {VRN_MDLR_NUMERIC_EXPR, "Spacing", "The spacing between characters to use", 0.0},
    {VRN_MDLR_SEPARATOR_EXPR, "", ""},
    {VRN_MDLR_PT_VEC_EXPR, "Bool Inter.\nTolerances",
     "Tolerances of computation.  A triplets of:\n1. Subdivision tolerance.\n2. Numeric "
     "tolerance.\n3. step size tolerance."},
    {VRN_MDLR_BOOLEAN_EXPR, "Z Height\nScaling",
     "Check to scale paired letters to the same Z height before intersecting them", false},
    {VRN_MDLR_STRING_TABLE_EXPR, "Character\nMatcher|OA;M;O;R,CL;O;V;E",
     "Grid structure for combinations of pairs of characters. (default is along the "
     "diagonal).\nIn order to select a pair of characters set any value in the coressponding "
     "cell."},
};

constexpr VrnMdlrRowStyle kShapeRows{
    VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NEGATE,
    VRN_MDLR_POLY_EXPR | VRN_MDLR_CURVE_EXPR | VRN_MDLR_SURFACE_EXPR};

// clang-format off
const VrnMdlrKitRow kOrthoLettersFunctions[] = {
    VrnMdlrRow(kShapeRows, "VRN_MDLR_ORTHO_LETTERS", "Ortho Letters",
               "Ortho Letters",
               kOrthoLettersIcon, VrnMdlrOrthoLetters, "OrthoLetters", kOrthoLettersParams,
               "Computes Ortho-Letters:  Letters that are completely different from different "
               "directions."),
};
// clang-format on

} // namespace

// Stands outside the unnamed namespace, whose names are not visible to other modules.
VRN_MDLR_ONE_GROUP_EXPORT(kOrthoLettersFunctions, "Ortho Letters", kOrthoLettersIcon)
