// The function row of the AM simulator, written as parameter rows, and the
// plug-in's export.
#include "KelmoDllAMSim.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllAMSimIcon.xpm"

namespace
{

// Short names for the expression types, so that each row of the table below fits its type, label,
// help text and default together. The unnamed namespace keeps such short names from clashing with
// other sources.
constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, R = VRN_MDLR_NUMERIC_EXPR,
                          V = VRN_MDLR_VECTOR_EXPR, I = VRN_MDLR_INTEGER_EXPR,
                          B = VRN_MDLR_BOOLEAN_EXPR, C = VRN_MDLR_SELECT_EXPR,
                          F = VRN_MDLR_FILENAME_EXPR, P = VRN_MDLR_ANIM_PLAYER_EXPR,
                          L = VRN_MDLR_STRING_TABLE_EXPR, T = VRN_MDLR_2D_TABLE_EXPR;

// The order of the rows is part of the program's logic. AMSimIdleFunc writes parameters by
// zero-based position: 4 is "Animation Control" and 16 is "Radius", so a row added or moved ahead
// of them means changing those numbers as well. Tool rows 1 to 8 of "Disp Props" are indices 0 to
// 7 in the playback. The rotation orders after the empty first entry stand in the order of cases 1
// to 6 in AMSimOrientMatrix; anything else there falls back to AC. "Scale XYZ" multiplies radius
// and offset too, so the default radius 0.5 is drawn as 0.015.
constexpr VrnMdlrParam kAMSimParams[] = {
    {S, "Name", "Resulting object's name", "AMSim"},
    {I, "Speed", "Control the speed of the animation", 100},
    {R, "Scale XYZ", "Global scale factor to the synthesized geometry from G-code CN file.", 0.03},
    {F, "NC AM File", "Name of NC file to read and simulate"},
    {P, "Animation Control", "AM Sim animation control"},
    {L, "NC AM Lines List|L58,W270", "Currently executed NC G-code lines"},
    {T, "Disp Props|E5,M11,W270,XF",
     "Setting properties of: \n1. Tools (rows: 1 - 8)\n2. G0 Fast In motion (FI, row 9)\n3. "
     "Vertical G0 to G1 Fast Out motion (FO, row 10)\n4. Base (BS, row 11)\nList of 5-tuples per "
     "each row: R,G,B, transparency and relative speed.\nThe RGB colors can also be "
     "selected/modified via Mouse Alt-Left-Click on the row.\nThe transparency is in the [0, 1] "
     "range, and the Rel. Spd. is the relative speed to use for this tool.\nWill only take effect "
     "in a new load or a complete stop of the scene."},
    {B, "Draw\nG0 lines", "Check to draw G0 lines as wires.", false},
    {B, "Fix print\nlocation",
     "Check to fix the simulated 3D printing location/orientation to be the Z axis", true},
    {B, "Random\nRGB", "Check to draw the different paths in different (random) colors)", false},
    {B, "Draw\nprint bed",
     "Check to also draw the print-bed in motion (useful mostly in multi-axis).", true},
    {B, "Stitch\npolys", "Check to stitch the new swept cylinder to the previous swept cylinder.",
     true},
    {B, "Draw print\nhead cone", "Check to draw bounding cone of the printing-head.", true},
    {B, "Exceed\nABC",
     "Check segments that are printed via rotating print-table by (ABC) rotation angles "
     "exceeding limits of the additive manufacturing machine.",
     true},
    {I, "Fineness",
     "Fineness to use in cylinder sweep/tube constructor.\nApproximately the number of polygons "
     "along the circumference of cylinder, in one direction.",
     4},
    {C, "Rotation\norders", "Rotation orders around X, Y and Z-axes for 5-axis additive manufacturing.",
     VrnMdlrChoices{";AB;AC;BC;BA;CA;CB:6", 0}},
    {R, "Radius", "Radius of the swept cylinders ", 0.5},
    {R, "Z offset", "Z offset for the filament (extruder tip).", 0.5},
    {V, "A axis\nRange|D2", "Min and max rotations in degrees for A-axis."},
    {V, "B axis\nRange|D2", "Min and max rotations in degrees for B-axis."},
    {V, "C axis\nRange|D2", "Min and max rotations in degrees for C-axis."},
    {R, "Apex\nangle", "Apex angle for the cone bounding the printing-head.", 30.0},
};

// Flags and result type for the function row below. The declared result is polygonal, although
// AMSimMakeResult returns a list object that holds the polygons of each tool and, if drawn, the
// polylines of the fast moves.
constexpr VrnMdlrRowStyle kPolyRows{VRN_MDLR_FLAG_KEEP_TEMPS | VRN_MDLR_FLAG_UPDATE_ON |
                                        VRN_MDLR_FLAG_HIDE_PARAMS_ON,
                                    VRN_MDLR_POLY_EXPR};

// clang-format off
const VrnMdlrKitRow kAMSimFunctions[] = {
    VrnMdlrRow(kPolyRows, "VRN_MDLR_AM_SIM", "AM Sim",
               "Additive Manufacturing Simulator",
               kKelmoAMSimIcon, AMSimModelingFunc, "AMSim", kAMSimParams,
               "Simulation for additive manufacturing (AM) process - simulate the 3D printing by "
               "creating swept cylindrical geometry for all motions in the NC G-code file.  "
               "Supports different materials (via tool specification of t1 to t8) at different "
               "color transparency and relative AM speed."),
};
// clang-format on

} // namespace

// Stands outside the unnamed namespace because names in there have internal linkage and could not
// be exported; the table itself can stay private, being used from this same source. The group has
// one function, and the group and its function share the same icon.
VRN_MDLR_ONE_GROUP_EXPORT(kAMSimFunctions, "AM Sim", kKelmoAMSimIcon)
