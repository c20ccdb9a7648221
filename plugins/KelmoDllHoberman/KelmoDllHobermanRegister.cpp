// The group "Hoberman", its one row written as parameter rows, and the
// plug-in's export.
#include "KelmoDllHoberman.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllHobermanIcon.xpm"

namespace
{

// Describes one modelling function to the host through constant tables. Each parameter row gives a
// widget kind, a label, a help text and in some cases a default. The row order must agree with the
// HOBERMAN_ indices, which number the same twelve parameters from 0 to 11, so moving or inserting
// a row means changing that enum too. The parameter table feeds the function row, and the export
// at the end passes that row on as a single group.
constexpr VrnMdlrParam kHobermanParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Function Name", "Hoberman"},
    {VRN_MDLR_CURVE_EXPR, "Curve", "General Curve to build the expanding model around"},
    {VRN_MDLR_SELECT_EXPR, "Hober\nType", "Type of structure - constant Radius or constant Angle.",
     VrnMdlrChoices{"Constant Radius;Constant Angle", 1}},
    {VRN_MDLR_NUMERIC_EXPR, "Offset",
     "Offset to apply to Crv to create the strip\nwhere the scissor elements will reside.", 0.1},
    {VRN_MDLR_INTEGER_EXPR, "Num\nOf Scissors", "The number of scissor-like elements in the shape.", 12},
    {VRN_MDLR_INTEGER_EXPR, "Refine\nCycles", "Zero to ignore, positive to execute that many refinement cycles.",
     0},
    {VRN_MDLR_VECTOR_EXPR, "Pins Holes\nDiams",
     "A vector of three values, in order:\n1. Desired diameters of pins.\n2. Desired diameters of Pin "
     "expansions\n(a bit bigger than diameters of pins).\n3. Desired diameters of holes."},
    {VRN_MDLR_NUMERIC_EXPR, "Scissor\nThickness", "The Z dimension of the scissors.", 0.015},
    {VRN_MDLR_NUMERIC_EXPR, "Scissor\nRel Width", "Relative (1.0 for neutral) width of scissors.", 0.6},
    {VRN_MDLR_NUMERIC_EXPR, "Scissor\nRound Rad", "Rounding radius to apply to corners.  Zero to disable.", 0.02},
    {VRN_MDLR_BOOLEAN_EXPR, "Add\nColor Codes",
     "Check to add color/shape coded unique IDs to\neach side of the scissor, to aid in the assembly.", false},
    {VRN_MDLR_NUMERIC_EXPR, "Tol.", "Tolerance of computations.", 0.0005},
};

// The two flags are joined by a bitwise or, so both apply to a row that is given this style.
constexpr VrnMdlrRowStyle kSurfaceRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                       VRN_MDLR_SURFACE_EXPR};

// clang-format off
const VrnMdlrKitRow kHobermanFunctions[] = {
    VrnMdlrRow(kSurfaceRows, "VRN_MDLR_HOBERMAN_2D", "2D Hoberman",
               "2D Hoberman-like general expanding structure",
               kKelmoHobermanIcon, VrnMdlrHoberman, "Hoberman", kHobermanParams,
               "Creates a 2D Hoberman-like general expanding structure of scissor-like elements."),
};
// clang-format on

} // namespace

// The table and its row live in the unnamed namespace, so the export has to stay in this source
// file, below them.
VRN_MDLR_ONE_GROUP_EXPORT(kHobermanFunctions, "Hoberman", kKelmoHobermanIcon)
