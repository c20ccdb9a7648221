// The group "Kinematics Simulation", its one row written as parameter rows,
// and the plug-in's export.
#include "KelmoDllKinematics.h"
#include "VrnMdlrHelpTexts.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllKinematicsIcon.xpm"

namespace
{

// Any geometry, points, vectors and lists can follow a point or a bar.
constexpr VrnMdlrExprType kAttachable = VRN_MDLR_GEOMETRY_EXPR | VRN_MDLR_PT_VEC_EXPR | VRN_MDLR_LIST_EXPR;

// Describes the kinematics panel as a constant table and ties it, with its help text, icon and
// handler, to one function that the plug-in exports. A row's position is its parameter index,
// counted from 0 with the title rows included: "Name" is 0, the "Points" title 1, and the points
// list 2, which is KNMTCS_POINT_ROWS. Adding, removing or moving a row therefore means renumbering
// KnmtcsParam. Entries of a choice list also count by position, so in the constraint types the
// dashes take up entry 12 and "Min Pt-Pt Distance" is 13. The point and element lists start with a
// single blank entry, as no entities exist yet.
constexpr VrnMdlrParam kKinematicsParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Name of kinematic arrangement", "Kinematics"},
    {VRN_MDLR_TITLE_EXPR, "Points", "Points in the kinematic arrangement"},
    {VRN_MDLR_STRING_TABLE_EXPR, "Points|M6",
     "Points in the kinematic arrangement.\nPoints can also be inserted by a left-mouse-click\nin the graphics window\n\n"
     VRN_MDLR_HELP_POINT_LIST},
    {VRN_MDLR_PT_VEC_EXPR, "Point\nCoords.", "Set/edit a new/current point's name"},
    {VRN_MDLR_SELECT_EXPR, "Point\nConstraint", "Set the type of constraint of this point",
     VrnMdlrChoices{" ;Fixed;XY plane;X direction;Y direction;Z direction;On Curve;On Surface;Rotating Curve", 0}},
    {VRN_MDLR_PT_VEC_EXPR, "Center point", "The center of the curve for rotating curve"},
    {VRN_MDLR_CURVE_EXPR, "Point on\nCurve", "The curve this point is constrained to, if constraint to a curve"},
    {VRN_MDLR_SURFACE_EXPR, "Point on\nSurface",
     "The surface this point is constrained to, if constraint to a surface"},
    {kAttachable, "Displayable\nAttached\nObject",
     "An object to attach to this point, to follow this point's motion.\nFor display purposes only and is optional."},
    {VRN_MDLR_TITLE_EXPR, "Bars", "Bar editing."},
    {VRN_MDLR_STRING_TABLE_EXPR, "Bars|M6",
     "The bars list.  A bar is a line segment between two\nalready defined points\n\nString List Editing:\n\n"
     "1. a)ppend, i)nsert, c)opy, d)elete item, D)elete all,\n2. Alt-up/down arrows to move strings up/down,\n"
     "3. Mouse Shift-Left-Click on a row to edit object(s),\n4. Mouse Ctrl-Left-click to (de)select a row,\n"
     "   in multiple-rows selection mode\t\n"},
    {VRN_MDLR_SELECT_EXPR, "Point 1", "First point of selected bar", VrnMdlrChoices{" ", 0}},
    {VRN_MDLR_SELECT_EXPR, "Point 2", "second point of selected bar", VrnMdlrChoices{" ", 0}},
    {kAttachable, "Displayable\nAttached\nObject",
     "An object to attach to this bar, to follow this bar's motion and orientation.\n"
     "Object will be positioned with its origin at first point and\noriented so Y axis to second point.\n"
     "For display purposes only and is optional."},
    {VRN_MDLR_TITLE_EXPR, "Constraints", "Constraints handling"},
    {VRN_MDLR_STRING_TABLE_EXPR, "Constraints|M6",
     "The list of constraint.\n\nString List Editing:\n\n1. a)ppend, i)nsert, c)opy, d)elete item, D)elete all,\n"
     "2. Alt-up/down arrows to move strings up/down,\n3. Mouse Shift-Left-Click on a row to edit object(s),\n"
     "4. Mouse Ctrl-Left-click to (de)select a row,\n   in multiple-rows selection mode\t\n"},
    {VRN_MDLR_SELECT_EXPR, "Constraint\nType", "The type of selected constraint",
     VrnMdlrChoices{" ;Pt-Pt Distance;Pt-Bar Distance;Pt-Crv Distance;Pt-Srf Distance;Bar-Bar Distance;"
                    "Bar-Crv Distance;Bar-Srf Distance;Angular;Orthogonality;Tangency;Parallel;-------;"
                    "Min Pt-Pt Distance;Max Pt-Pt Distance;X Diff. Pos.;Y Diff. Pos.;Z Diff. Pos.",
                    0}},
    {VRN_MDLR_SELECT_EXPR, "Element 1", "First element of selected constraint", VrnMdlrChoices{" ", 0}},
    {VRN_MDLR_SELECT_EXPR, "Element 2", "Second element of selected constraint", VrnMdlrChoices{" ", 0}},
    {VRN_MDLR_BOOLEAN_EXPR, "Distance to\nCurve/Srf",
     "Check to make distance between a point and the surface/curve the point is constrained to. If both "
     "elements are constrained, the first one will be taken.",
     false},
    {VRN_MDLR_NUMERIC_EXPR, "Constraint\nValue", "Numeric value of the constraint", 0.0},
    {VRN_MDLR_TITLE_EXPR, "Solver", "Set the solver state"},
    {VRN_MDLR_PT_VEC_EXPR, "Minimum\nDomain", "Set the minimum domain of the solution space (a hyper-box)"},
    {VRN_MDLR_PT_VEC_EXPR, "Maximum\nDomain", "Set the maximum domain of the solution space (a hyper-box)"},
    {VRN_MDLR_PT_VEC_EXPR, "Tolerances",
     "Tolerances (from left to right): step size tolerance,\nsubdivision tolerance, numeric marching tolerance"},
    {VRN_MDLR_BUTTON_EXPR, "Solve", "Apply the solver and allow to inspect the solutions"},
    {VRN_MDLR_INTEGER_EXPR, "Solution\nset",
     "What solution set to display.\nA solution set is a continuous univariate solution motion", 0},
    {VRN_MDLR_INTEGER_EXPR, "Solution\nset's pt", "What solution point of the current solution set to display", 0},
    {VRN_MDLR_SELECT_EXPR, "Cyclic\nDisplay",
     "Whether to go through all the solution set in local cycle or one large cycle or not",
     VrnMdlrChoices{"Regular;Local Cyclic;Global Cyclic", 0}},
    {VRN_MDLR_BOOLEAN_EXPR, "Solution's\nCrv Traces",
     "Check to also display the full trace of the motion of each\npoint in the mechanism.  Uncheck to disable the "
     "curve traces",
     false},
};

// The style is kept apart from the row and handed to VrnMdlrRow as its first argument, so another
// function added to the table could share it. The flags are bits joined with "|", and the
// expression type is a separate second member.
constexpr VrnMdlrRowStyle kNumberRows{VRN_MDLR_FLAG_POINT_SIZE | VRN_MDLR_FLAG_NO_RESET |
                                          VRN_MDLR_FLAG_NO_APPLY | VRN_MDLR_FLAG_UPDATE_ON,
                                      VRN_MDLR_NUMERIC_EXPR};

// clang-format off
const VrnMdlrKitRow kKinematicsFunctions[] = {
    VrnMdlrRow(kNumberRows, "VRN_MDLR_KINEMATICS", "Kinematics",
               "Kinematics simulation",
               kKelmoKinematicsIcon, VrnMdlrKinematics, "Kinematics", kKinematicsParams,
               "Kinematics simulator to solve 2D and 3D distance/contact/angle/etc.\nconstraints "
               "between points, bars, curves, and surfaces.\n\n\nUse the widgets below to "
               "define:\n\n1. Points, possibly along curves and/or surfaces by either clicking\n "
               "  in the graphics window, or a)dding a new point in the points' array.\n   "
               "Points can also be constrained to be along vertical or horizonal\n   lines, "
               "etc.\n   Further, for visualization only, an object can be optionally attached\n "
               "  to a point, and follow its motion.\n\n2. Bars, by a)dding a new new bar in the "
               "Bars array,\n   between two already existing points.\n   For visualization only, "
               "an object can be optionally attached\n   to a bar, and follow its motion and "
               "orientation.\n\n3. Constaints, by a)dding a new constraint in the Constraints "
               "array,\n   between the already defined entities, such as distances,\n   angles, "
               "etc\n\n4. Solve the arrangment if such a solution exists.\t\n\nObject's full "
               "names that are linked to points and/or bars are:\n1. Sought directly for "
               "existence.\n2. If not found, a search is conducted based on the name without\n   "
               "the unique numeric ID and if found the numeric ID is corrected.\t\n\n"
               VRN_MDLR_HELP_POINT_LIST "\n\nObject selection can also be done\nvia a "
               "drag-and-drop of objects from the graphics\nwindows: Alt-right-mouse "
               "drag-and-drop operation\n"),
};
// clang-format on

} // namespace

// Stands after the table and the icon because it names both, and outside the unnamed namespace,
// whose names are still visible here in the same source file. The icon serves twice, for the group
// and for its one function. Another function for this group would be a further row in
// kKinematicsFunctions, with no change to this line.
VRN_MDLR_ONE_GROUP_EXPORT(kKinematicsFunctions, "Kinematics Simulation", kKelmoKinematicsIcon)
