// The "3D Puzzles" group: the three slices and the slotted tube, written as
// parameter rows, and the plug-in's export.
#include "KelmoDllPuzzleMaze.h"
#include "KelmoDllPuzzles.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllPuzzlesCustomSliceIcon.xpm"
#include "KelmoDllPuzzlesLinearSliceIcon.xpm"
#include "KelmoDllPuzzlesRoundedSliceIcon.xpm"
#include "KelmoDllPuzzlesSlottedTubeIcon.xpm"

namespace
{

// Describes the four puzzle functions as constant data and exports them as one group. The short
// constants stand for parameter kinds, so that a row reads as kind, label, hint and, where there
// is one, default. The parameter arrays are built from such rows, two of which are shared, and the
// function table ties each array to its icon, handler, object name and help text. No geometry is
// computed here: the handlers do that work with the values in their local data classes, so a
// change to a row's kind or place has to be matched there.
constexpr VrnMdlrExprType S = VRN_MDLR_STRING_EXPR, P = VRN_MDLR_POLY_EXPR,
                          C = VRN_MDLR_CURVE_EXPR, R = VRN_MDLR_NUMERIC_EXPR,
                          V = VRN_MDLR_VECTOR_EXPR, I = VRN_MDLR_INTEGER_EXPR,
                          B = VRN_MDLR_BOOLEAN_EXPR, X = VRN_MDLR_SELECT_EXPR,
                          L = VRN_MDLR_STRING_TABLE_EXPR, U = VRN_MDLR_BUTTON_EXPR,
                          PV = VRN_MDLR_PT_VEC_EXPR;
// Combined once and passed on through kListRows, so the four functions carry the same pair of
// flags and a change here reaches all of them.
constexpr VrnMdlrFuncFlags kFlags = VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON;

// Shared by the linear, custom and tube functions; the rounded slice spells out its own row
// because its hint differs. Editing this text therefore changes three dialogs, not four.
constexpr VrnMdlrParam kObjectParam = {P, "Object", "The object that will turn into a puzzle"};
// The choice counts from zero, so 2 preselects the Z axis in "X axis;Y axis;Z axis". The local
// data classes of the slices start their ExtrudeDir with the same list and index; change both
// together, or the dialog and the stored value would start out different.
constexpr VrnMdlrParam kExtrudeDirectionParam = {X, "Extrude\nDirection",
                                                 "The axis in which the curve will be extruded",
                                                 VrnMdlrChoices{kPzlAxes, 2}};

// The help text calls TMin the offset and Dt the size. Teeth repeat every Dt plus Shapes Distance:
// with the defaults that is 0.5 + 1.0 = 1.5, so a second tooth would begin at 0.2 + 1.5 = 1.7,
// past the far side of an object one unit wide. A smaller distance or size is needed before two
// fit there. The number of shapes is an integer row because NumPieces is an int, while the other
// sizes are doubles.
constexpr VrnMdlrParam kLinearParams[] = {
    {S, "Name", "Resulting object's name", "LinPzlSlc"},
    kObjectParam,
    {R, "TMin", "Offset of first Interlocking piece", 0.2},
    {R, "Dt", "Size of each Interlocking piece", 0.5},
    {R, "Spacing", "Space between the resulting two Interlocking pieces", 0.02},
    {I, "Num. of\nShapes", "Interlocking Pieces Number", 1},
    {R, "Shapes\nDistance", "Distance between interlocking pieces", 1.0},
    kExtrudeDirectionParam,
    {V, "Trans\nVector|D2", "The relative placement of the slicing shape related to the object"},
    {R, "Curve\nScale", "The scale of the slicing shape", 1.0},
};

// TMin and Dt are fractions of the curve's parameter range, not lengths: the defaults place the
// knob from 0.6 to 0.7. Dt is a width and not an end value, so the two together should stay within
// 1. Curve Scale acts on a chord already made 1.2 times the box's larger extent across the axis.
// At 1.0 a unit cube gets a chord of 1.2, which sticks out 0.1 at each end when centred; below
// about 0.83 the chord is shorter than the cube.
constexpr VrnMdlrParam kRoundedParams[] = {
    {S, "Name", "Resulting object's name", "RndPzlSlc"},
    {P, "Object", "The object to slice and turn into a two pieces puzzle"},
    {C, "Curve",
     "The curve that will define the slicing shape.\n assumed in the XY plane and along the X axis"},
    {R, "TMin", "Starting location of the Interlocking shape in input curve, in [0, 1]", 0.6},
    {R, "Dt", "Size of Interlocking shape in input curve, in [0, 1]", 0.1},
    {B, "Negate", "Check to negate the input curve", false},
    {R, "Spacing", "Space between the resulting two puzzle parts' pieces", 0.02},
    kExtrudeDirectionParam,
    {V, "Trans\nVector", "The relative placement of the slicing shape related to the object"},
    {R, "Rounding\nRadius",
     "The radius of arc rounding the input curve merged with the interlocking shape.", 0.01},
    {R, "Curve\nScale", "The scale value of the curve.", 1.0},
};

// Offset and Size fill the TMin and Dt that the custom data class inherits from the rounded one;
// only the second curve has a field of its own. That curve takes the place of the preset knob, and
// one whose two ends meet is refused with a status message. A line break in a label counts as a
// space when a parameter is looked up by name, as the tests do with "2nd Curve".
constexpr VrnMdlrParam kCustomParams[] = {
    {S, "Name", "Resulting object's name", "CstmPzlSlc"},
    kObjectParam,
    {C, "Curve", "The curve that will define the puzzle's shape"},
    {C, "2nd\nCurve", "The curve that will define the puzzle Interlocking piece's shape"},
    {R, "Offset", "Offset of first Interlocking piece", 0.6},
    {R, "Size", "Size of each Interlocking piece", 0.1},
    {B, "Negate", "Check to negate the input curve", false},
    {R, "Spacing", "Space between of the resulting two Interlocking pieces", 0.02},
    kExtrudeDirectionParam,
    {V, "Trans\nVector", "The relative placement of the slicing shape related to the object"},
    {R, "Rounding\nRadius", "The radius of arc connecting the curve and the interlocking piece.",
     0.01},
    {R, "Curve\nScale", "The scale value of the curve.", 1.0},
};

// The place of a row matters: counted from zero, Routes is 5 and Reset is 6, and the tests use
// these numbers to read the row colours and to press Reset. The 12 by 12 default has to fit the
// default routes, and column counts are rounded to a multiple of 4, so 10 becomes 12 and 14
// becomes 16. Lengths are in the normalised size of the object: a box 2 by 2 by 4 is built at half
// size, so the height of 0.5 ends up as 1.0 in the model. Slots Depth must stay below Tube Radius
// to leave width for a spacing.
constexpr VrnMdlrParam kTubeParams[] = {
    {S, "Name", "Resulting object's name", "SltTbPzl"},
    kObjectParam,
    {PV, "Shift\nVector", "The placement of the maze tube related to the object"},
    {I, "Rows\nnumber", "Number of rows in the maze grid, must be at least 4", 12},
    {I, "Columns\nnumber",
     "Number of columns in the maze grid, must be a multiplication of 4, and at least 8", 12},
    {L, "Routes", "Routes"},
    {U, "Reset", "Reset the maze"},
    {R, "Spacing", "Spacing of the resulting two Interlocking pieces", 0.002},
    {R, "Tube Radius", "The radius of the maze tube", 0.15},
    {R, "Slots Depth", "The depth of the maze tube's slots", 0.04},
    {R, "Tube Height", "The height of the maze tube", 0.5},
};

// The result kind is a list because the two pieces are inserted as one object with two members;
// for the tube, each member is again a list of two.
constexpr VrnMdlrRowStyle kListRows{kFlags, VRN_MDLR_LIST_EXPR};

// clang-format off
const VrnMdlrKitRow kPuzzleFunctions[] = {
    VrnMdlrRow(kListRows, "VRN_MDLR_PUZZLE_LINEAR_SLICE", "LinPzlSlc",
               "Linear Puzzle Slice",
               kKelmoPuzzlesLinearSliceIcon, PzlLinearSlice, "LinPzlSlc", kLinearParams,
               "Creates a two piece 3D puzzle from the provided polygonal object.\n\nSelect a "
               "polygonal object, and two slicing surfaces  will appear, showing how the object "
               "will be cut into a 3D puzzle.\nIn this puzzle mode, The object will be cut into "
               "two pieces by a plane, in which trapeze interlocking shapes can be added.\n\n"
               "Parameters:\n* Offset: The position of the first interlocking shape along the "
               "slice.\n* Size: The size of the interlocking shape.\n* Spacing: The space "
               "between adjacent interlocked shapes that will be created.\n* Interlocking shapes "
               "number: The number of interlocking pieces. If increasing is not possible, that "
               "means there is not enough space for a new piece to be added. Decrease "
               "Size/Distance/Offset and try again.\n * Interlocking Shape Distance: The "
               "separation distance between the interlocking shapes, if more than one is added.\n"
               "* Extrude direction: The extrusion direction of the slicing plane between the "
               "two puzzle pieces, can be either X, Y or Z.\n* Trans Vector: The relative "
               "placement of the slicing shape related to the object.\n* Scale: The scale of the "
               "slicing plane related to the object.\n\n"),
    VrnMdlrRow(kListRows, "VRN_MDLR_PUZZLE_ROUNDED_SLICE", "RndPzlSlc",
               "Rounded Puzzle Slice",
               kKelmoPuzzlesRoundedSliceIcon, PzlRoundedSlice, "RndPzlSlc", kRoundedParams,
               "Creates a two piece 3D puzzle from the provided polygonal object.\n\nSelect a "
               "polygonal object, and two surfaces will appear, showing how the object will be "
               "sliced into a 3D puzzle.\nIn this puzzle mode, The object will be cut into two "
               "pieces by a surface which is an extrusion of the provided curve. On that "
               "surface, one rounded interlocking shape will be added.\n\nParameters:\n* Offset: "
               "The first position of the interlocking shape along the given curve; between 0 "
               "and 1.\n* Size: The size of the interlocking piece along the given curve, "
               "between 0 and 1.\n* Spacing: The space between the two puzzle parts' pieces that "
               "will be created.\n* Extrude direction: The extruding direction of the cutting "
               "surface between the two puzzle pieces, can be either X, Y or Z.\n* Trans Vector: "
               "The relative placement of the slicing shape related to the object.\n* Rounding "
               "Radius: The rounding radius of the arc connecting the interlocking piece and the "
               "curve.\n* Curve Scale: The value in which the curve can be scaled.\n\n"),
    VrnMdlrRow(kListRows, "VRN_MDLR_PUZZLE_CUSTOM_SLICE", "CstmPzlSlc",
               "Custom Puzzle Slice",
               kKelmoPuzzlesCustomSliceIcon, PzlCustomSlice, "CstmPzlSlc", kCustomParams,
               "Creates a two piece 3D puzzle from a provided object.\n\nSelect a polygonal "
               "object, and two surfaces will appear, showing how the object will be cut into a "
               "3D puzzle.\nIn this puzzle mode, The object will be cut into two pieces by a "
               "surface which is an extrusion of a provided curve. Onto that surface, one "
               "provided interlocking piece will be added.\n\nParameters:\n* Offset: The "
               "position of the interlocking piece, between 0 and 1.\n* Size: The size of the "
               "interlocking piece, between 0 and 1.\n* Spacing: The space between the two "
               "puzzle parts' pieces that will be created.\n* Extrude direction: The extruding "
               "direction of the cutting surface between the two puzzle pieces, can be either X, "
               "Y or Z.\n* Trans Vector: The relative placement of the slicing shape related to "
               "the object.\n* Rounding Radius: The rounding radius of the arc connecting the "
               "interlocking piece and the curve.\n* Curve Scale: The value in which the curve "
               "can be scaled.\n\n"),
    VrnMdlrRow(kListRows, "VRN_MDLR_PUZZLE_SLOTTED_TUBE", "SltTbPzl",
               "Slotted Tube Puzzle",
               kKelmoPuzzlesSlottedTubeIcon, PzlSlottedTube, "SltTbPzl", kTubeParams,
               "Creates a two piece 3D puzzle from a provided object.\n\nIn this puzzle mode, "
               "The object will be cut into two pieces connected by a maze tube.\nIn order to "
               "insure solvability, a continuous route from top to bottom needs to exist on the "
               "grid, with exactly one exit point, guaranteeing a challenging yet solvable "
               "puzzle.\nUpon initialization, a default 12x12 grid is provided, its dimentions "
               "and cells can be changed as desired.\nThe maze's exit will also be displayed, in "
               "yellow, in order to better determine the Spacing to be created between the two "
               "puzzle pieces created.\n\nParameters:\n* Shift Vector: Fine-tune the placement "
               "of the maze tube on the object along the X, Y, and Z axes.\n* Rows Number and "
               "Columns Number: Customize grid dimensions to control puzzle complexity. The "
               "specified number of columns must be a multiplication of 4.\n* Routes Grid: The "
               "grid of the routes. Every non-empty cell represents a tooth that will be "
               "Subtracted, thus creating a route.\n* Reset: Clear grid cells for a fresh "
               "start.\n* Spacing: The spacing between the two puzzle pieces that will be "
               "created.\n* Tube Radius: The radius of the maze tube.\n* Slots Depth: The depth "
               "of the maze tube slots.\n* Tube Height: The height of the maze tube.\n\n"),
};
// clang-format on

} // namespace

// The group borrows the linear slice's icon, so replacing that picture changes both. The
// identifiers in the table, such as VRN_MDLR_PUZZLE_LINEAR_SLICE, are the keys by which the tests
// open a function, so renaming one breaks such callers, whereas the readable titles are separate
// strings.
VRN_MDLR_ONE_GROUP_EXPORT(kPuzzleFunctions, "3D Puzzles", kKelmoPuzzlesLinearSliceIcon)
