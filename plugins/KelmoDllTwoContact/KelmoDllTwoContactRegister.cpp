// The group "TwoContact", its one row written as parameter rows, and the
// plug-in's export.
#include "KelmoDllTwoContact.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllTwoContactIcon.xpm"

namespace
{

// The rows stand in the order of the TWO_CONTACT_ enum, from Name at 0 to Animate at 6, and the
// handler's constants depend on it. Inserting or moving a row means changing the enum too, and
// also the coding rewrite, which counts the items before Translation.
constexpr VrnMdlrParam kTwoContactParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Funtion Name", "TwoContacts"},
    {VRN_MDLR_CURVE_EXPR, "Moving Curve", "Moving Curve"},
    {VRN_MDLR_CURVE_EXPR | VRN_MDLR_TABLE_EXPR, "Obstacle Curves", "List of obstacle curves"},
    {VRN_MDLR_VECTOR_EXPR, "Tolerances",
     "Tolerance of computation (Step size, Subdivision tolerance, Numerical tolerance)"},
    {VRN_MDLR_BUTTON_EXPR, "Solve", "Solve two contact trace"},
    {VRN_MDLR_VECTOR_EXPR, "Translation\n(X,Y,Z)", "Translate solution graph"},
    {VRN_MDLR_BUTTON_EXPR, "Animate",
     "Start two contact motion from start configuration (in blue) and goal configuration (in red)"},
};

// The flags are joined into one style, which the table row below takes as its first argument.
constexpr VrnMdlrRowStyle kNumberRows{VRN_MDLR_FLAG_INTERMEDIATE | VRN_MDLR_FLAG_NO_APPLY |
                                          VRN_MDLR_FLAG_NO_RESET,
                                      VRN_MDLR_NUMERIC_EXPR};

// clang-format off
const VrnMdlrKitRow kTwoContactFunctions[] = {
    VrnMdlrRow(kNumberRows, "VRN_MDLR_TWO_CONTACT", "Two-Contact",
               "Two-Contact Motion",
               kKelmoTwoContactIcon, VrnMdlrTwoContact, "TwoContacts", kTwoContactParams,
               "Compute two contact motion between moving curve and obstacle curves.\n 1. Mouse "
               "Ctrl-Left-Click to select start vertex or to select one of edges in the graph. \n"
               " 2. Mouse Shift-Left-Click to select goal vertex. \n 3. Press Animation to start "
               "two contact motion from start to goal configuration. "),
};
// clang-format on

} // namespace

// Exports the table as the single group "TwoContact". The group and its one row share an icon, so
// changing that image alters both.
VRN_MDLR_ONE_GROUP_EXPORT(kTwoContactFunctions, "TwoContact", kKelmoTwoContactIcon)
