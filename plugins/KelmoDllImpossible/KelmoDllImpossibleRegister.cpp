// The group "Impossible Models": seven rows, their parameters and help
// texts, and the plug-in's one export.
#include "KelmoDllImpossible.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllImpossibleAllIcon.xpm"
#include "KelmoDllImpossibleConicIcon.xpm"
#include "KelmoDllImpossibleEucPtIcon.xpm"
#include "KelmoDllImpossibleGdscPtIcon.xpm"
#include "KelmoDllImpossibleLineIcon.xpm"
#include "KelmoDllImpossibleLinearIcon.xpm"
#include "KelmoDllImpossibleViewScaleIcon.xpm"

namespace
{

// Polygons, surfaces and trimmed surfaces.
constexpr VrnMdlrExprType kModelTypes = VRN_MDLR_POLY_EXPR | VRN_MDLR_SURFACE_EXPR | VRN_MDLR_TRIMSRF_EXPR;
// Reaches the rows through kPolyRows alone, so a flag added or dropped here changes all seven
// functions at once.
constexpr VrnMdlrFuncFlags kFlags = VRN_MDLR_FLAG_UNDO | VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_HIDE_PARAMS_ON;

// Default is repeated as a separate string in the function's row of kImpossibleFunctions, so the
// two have to be changed together. The GUI test also relies on it: it waits for an edited object
// listed as IMPEUCPTEDT, the upper-case form of one of these names.
#define IMP_NAME(Default) {VRN_MDLR_STRING_EXPR, "Name", "Function Name", Default}
// Unlike the other parameters it has no default value. The accepted kinds come from kModelTypes,
// so every function takes the same kinds of model.
#define IMP_MODEL {kModelTypes, "Model\nto Edit", "Name of model to impossible-model"}
// Expands to three initializers with commas between them but no braces around them, so it fits
// only inside a parameter list and adds three entries there. The GUI test counts on the defaults:
// one Up press takes the zone from 0.1 to 0.2 and five Right presses take the impact from 0.1 to
// 0.6. A zone of 0.2 stays inside its plate, whose edges lie 0.25 from the middle; a larger
// default could reach the rim.
#define IMP_ZONE_IMPACT_EDGE                                                                        \
    {VRN_MDLR_NUMERIC_EXPR, "Deform\nZone",                                                         \
     "Zone, in Euclidean distance, that is affected by the deformation operation.\n affected by "   \
     "the up/down arrows",                                                                          \
     0.1},                                                                                          \
        {VRN_MDLR_NUMERIC_EXPR, "Deform\nImpact",                                                   \
         "Impact of deformation, controlled via left/right arrows", 0.1},                           \
        {VRN_MDLR_NUMERIC_EXPR, "Maximum\nEdge\nLength",                                            \
         "If a positive value, sets the maximal length allowed for an edge in the mesh.\nSet to "   \
         "zero to disable.",                                                                        \
         0.0}
// Added only to the tables of the line, Euclidean point and geodesic point functions, the local
// deformations. The linear, conic and view scale tables do without it.
#define IMP_SMOOTHING                                                                               \
    {VRN_MDLR_NUMERIC_EXPR, "Smoothing\nPower",                                                     \
     "Smoothing factor, to smooth out the deformation func.", 3.0}

// Six parameters once the macros expand. The edit mode stands third, which moves the zone, impact
// and edge length one place further down than in the other tables. The choices are one string made
// of two joined literals, so the semicolon ending the first literal is needed: without it the
// conic and rectangle entries would run together into one.
constexpr VrnMdlrParam kAllParams[] = {
    IMP_NAME("ImpsblMdl"),
    IMP_MODEL,
    {VRN_MDLR_SELECT_EXPR, "Edit Mode",
     "Impossible object editing mode: local deformation, linear deformation, etc.",
     VrnMdlrChoices{"Lcl Line Def.;Lcl Point Def.;Glbl Linear Def.;Glbl Conic Def.;"
                    "Rectangle Selection; Glbl View Scale",
                    0}},
    IMP_ZONE_IMPACT_EDGE,
};
// Six parameters after expansion: name, model, zone, impact, edge length and smoothing. The array
// takes its length from this list.
constexpr VrnMdlrParam kLineParams[] = {IMP_NAME("ImpLnEdt"), IMP_MODEL, IMP_ZONE_IMPACT_EDGE,
                                        IMP_SMOOTHING};
// The line edit's six parameters plus a switch for how distance is measured. Going by the help
// text, a spot straight behind the clicked point and 0.3 deeper is at distance 0 in view space but
// 0.3 in 3D. With the zone at 0.1 it is therefore affected only when the switch is off.
constexpr VrnMdlrParam kEucPtParams[] = {
    IMP_NAME("ImpEucPtEdt"), IMP_MODEL, IMP_ZONE_IMPACT_EDGE, IMP_SMOOTHING,
    {VRN_MDLR_BOOLEAN_EXPR, "Dist2Pt3D",
     "Check to compute 3D distance to point\nUncheck to compute 2D distance in view space.", true},
};
// Same entries as kLineParams apart from the default name. There is no 2D or 3D switch, since
// distance here is measured over the model itself.
constexpr VrnMdlrParam kGdscPtParams[] = {IMP_NAME("ImpGscPtEdt"), IMP_MODEL,
                                          IMP_ZONE_IMPACT_EDGE, IMP_SMOOTHING};
// Five parameters, with no smoothing entry, because this deformation covers the whole space.
constexpr VrnMdlrParam kLinearParams[] = {IMP_NAME("ImpMdlLnr"), IMP_MODEL, IMP_ZONE_IMPACT_EDGE};
// Differs from kLinearParams only in the default name.
constexpr VrnMdlrParam kConicParams[] = {IMP_NAME("ImpMdlCncl"), IMP_MODEL, IMP_ZONE_IMPACT_EDGE};
// Again the five entries of kLinearParams under another default name.
constexpr VrnMdlrParam kViewScaleParams[] = {IMP_NAME("ImpMdlVwScl"), IMP_MODEL,
                                             IMP_ZONE_IMPACT_EDGE};

// File must be a string literal, as the pieces are joined at compile time. The four backslashes in
// the source leave two in the finished text, between the folder and the file name. The closing
// newline makes the help text start on its own line.
#define IMP_PICTURE(File) "<LEFT><IMG SRC=\"Impossible\\\\" File "\" WIDTH=596 HEIGHT=480 ALIGN=middle ></LEFT>\n"
// Has to follow another literal with no comma between them, so that both become one string. Its
// leading newlines set the paragraph apart from whatever help text comes before.
#define IMP_DRAG_DROP                                                                               \
    "\n\n\nObject selection can also be done\nvia a drag-and-drop of objects from the graphics\n"   \
    "windows: Alt-right-mouse drag-and-drop operation\n"

// The only help text without a picture. Line ends on display come from the newline escapes, not
// from where the literals are split, so the source can be rewrapped freely as long as the escapes
// stay put.
constexpr const char *kAllHelp =
    "Interactive editing of so called \"Impossible\" objects:\n\nAllow the following modes of "
    "operations that are all shape invariant in\nthe current view direction:\n\n"
    "1. Local line deformation mode where the user first control-click-and-drag\n"
    "   a line-of-operations.  Arrow keys can then affect the depth and width\n"
    "   of the deformation around the line-of-operation, using distance to that\n"
    "   sketched line.  Finally, hit 'space' to activate the deformation.\n"
    "2. Local point deformation mode where the user first control-click a point\n"
    "   of operations.  Arrow keys can then affect the depth and width of the\n"
    "   deformation around the center point of the point-of-operation,\n"
    "   using distance to that point in Euclidean space or 2D view space\n"
    "   (distance to a line  orthogonal to the screen that goes through the\n"
    "   selected point). Finally, hit 'space' to activate the deformation.\n"
    "3. Local point deformation mode where the user first control-click a point\n"
    "   of operations.  Arrow keys can then affect the depth and width of the\n"
    "   deformation around the center point of the point-of-operation, using\n"
    "   geodesic distance to that point, over the model.\n"
    "   Finally, hit 'space' to activate the deformation.\n"
    "4. Global linear deformation mode that applies a depth skewing\n"
    "   transformation over the entire space.  Control-click-and-drag mouse\n"
    "   motion performs the skewing transformation and controls its influence.\n"
    "5. Global conic deformation mode that applies a depth deformation\n"
    "   transformation around the mouse clicked location and over the entire\n"
    "   space.  The transformation is conic - zero affect at the mouse location\n"
    "   while the affect grows linearly as we move away from the mouse location.\n"
    "     Control-click-and-drag mouse motion performs the deformation\n"
    "   transformation and controls its influence.\n\n"
    "6. Rectangle selection mode that allow restricting a (screen space)\n"
    "   rectangular region of the object we work on, for further deformations.\n"
    "     Simply mouse click-and drag the desired rectangular region.\n"
    "     This restriction to a rectangle regions holds for the above local\n"
    "   transformation only.\n"
    "7. Non linear scaling of the model in question in the view direction.\n"
    "   Mouse click-and drag to apply this transformation.\n\n"
    "   Control-key has the intensity affect of x100, shift x10, and Alt x0.1\n"
    "in mouse operations\t" IMP_DRAG_DROP;

// Repeats mode 1 of kAllHelp in its own words, so a change in how the line mode is operated
// belongs in both texts.
constexpr const char *kLineHelp =
    IMP_PICTURE("VrnMdlrImpXYLine.gif")
    "Local line deformation mode where the user control-left-click-and-drag\na line-of-operations."
    "  Arrow keys can affect the depth and width of the\ndeformation around the line-of-operation, "
    "using distance to that sketched\nline. Finally, hit 'space' to activate the deformation." IMP_DRAG_DROP;

// The GUI test finds this function's tool by the words "either in Euclidean 3D space". They must
// stay on one displayed line and appear in no other help text here, because the test takes the
// first tool that matches.
constexpr const char *kEucPtHelp =
    IMP_PICTURE("VrnMdlrImpLocalPoint.gif")
    "Local point deformation mode where the user control-left-click a\npoint-of-operations.  Arrow "
    "keys can affect the depth and width of\nthe deformation around the selected "
    "point-of-operation, using distance\nto that point, either in Euclidean 3D space or in 2D view "
    "space\n(distance to a line orthogonal to the screen that goes through the\nselected point).\n"
    "Finally, hit 'space' to activate the deformation." IMP_DRAG_DROP;

// Shows the same picture as kEucPtHelp, so replacing that image file changes both. The texts
// differ in the distance used: over the model here, straight or in view space there.
constexpr const char *kGdscPtHelp =
    IMP_PICTURE("VrnMdlrImpLocalPoint.gif")
    "Local point deformation mode where the user control-left-click a\npoint-of-operations.  Arrow "
    "keys can affect the depth and width of\nthe deformation around the selected "
    "point-of-operation, using\ngeodesic distance over the model.\nFinally, hit 'space' to activate "
    "the deformation." IMP_DRAG_DROP;

// Covers the same operation as mode 4 of kAllHelp; keep the two descriptions in step.
constexpr const char *kLinearHelp =
    IMP_PICTURE("VrnMdlrImpLinear.gif")
    "Global linear deformation mode that applies a depth skewing\ntransformation over the entire "
    "space.  Control-click-and-drag mouse\nmotion performs the skewing transformation and controls "
    "its influence." IMP_DRAG_DROP;

// Linear growth means that a place twice as far from the click is affected twice as much, and the
// clicked place not at all. The text ends with its own newline, so the gap before the
// drag-and-drop paragraph is one line larger than in the other texts.
constexpr const char *kConicHelp =
    IMP_PICTURE("VrnMdlrImpConical.gif")
    "Global conic deformation mode that applies a depth deformation\ntransformation around the "
    "mouse clicked location and over the entire\nspace.  The transformation is conic - zero affect "
    "at the mouse location\nwhile the affect grows linearly as we move away from the mouse "
    "location.\nControl-click-and-drag mouse motion performs the deformation\ntransformation and "
    "controls its influence.\n" IMP_DRAG_DROP;

// The modifier factors (x100, x10 and x0.1) are also written out at the end of kAllHelp and have
// to agree with it.
constexpr const char *kViewScaleHelp =
    IMP_PICTURE("VrnMdlrImpViewScale.gif")
    "Non linear scaling of the model in question in the view direction.\nMouse click-and drag to "
    "apply this transformation.\n\nControl-key has the intensity affect of x100, shift x10, and "
    "Alt x0.1\nin mouse operations\t" IMP_DRAG_DROP;

// Shared by all seven rows. The type here is polygons alone, narrower than kModelTypes, which
// governs the model parameter; widening one does not widen the other.
constexpr VrnMdlrRowStyle kPolyRows{kFlags, VRN_MDLR_POLY_EXPR};

// clang-format off
const VrnMdlrKitRow kImpossibleFunctions[] = {
    VrnMdlrRow(kPolyRows, "VRN_MDLR_IMPOSSIBLE_ALL_MDL", "All Impossible Models",
               "All Modeling Impossible Objects",
               kKelmoImpossibleAllIcon, VrnMdlrImpossibleAllMdl, "ImpsblMdl", kAllParams,
               kAllHelp),
    VrnMdlrRow(kPolyRows, "VRN_MDLR_IMPOSSIBLE_MDL_LINE_EDIT", "Imp Mdl Ln Edt",
               "Impossible Models Line Edit",
               kKelmoImpossibleLineIcon, VrnMdlrImpossibleLineEdit, "ImpLnEdt", kLineParams,
               kLineHelp),
    VrnMdlrRow(kPolyRows, "VRN_MDLR_IMPOSSIBLE_MDL_EUC_PT_EDIT", "Imp Euc Pt Edt",
               "Impossible Euclidean Pt Edit",
               kKelmoImpossibleEucPtIcon, VrnMdlrImpossibleEucPtEdit, "ImpEucPtEdt", kEucPtParams,
               kEucPtHelp),
    VrnMdlrRow(kPolyRows, "VRN_MDLR_IMPOSSIBLE_MDL_GDSC_PT_EDIT", "Imp Gdsc Pt Edt",
               "Impossible Geodesic Pt Edit",
               kKelmoImpossibleGdscPtIcon, VrnMdlrImpossibleGdscPtEdit, "ImpGscPtEdt",
               kGdscPtParams,
               kGdscPtHelp),
    VrnMdlrRow(kPolyRows, "VRN_MDLR_IMPOSSIBLE_MDL_LINEAR", "Imp Model Linear",
               "Impossible Modeling Linear",
               kKelmoImpossibleLinearIcon, VrnMdlrImpossibleLinear, "ImpMdlLnr", kLinearParams,
               kLinearHelp),
    VrnMdlrRow(kPolyRows, "VRN_MDLR_IMPOSSIBLE_MDL_CONICAL", "Imp Model Cnc",
               "Impossible Modeling Cnc",
               kKelmoImpossibleConicIcon, VrnMdlrImpossibleConical, "ImpMdlCncl", kConicParams,
               kConicHelp),
    VrnMdlrRow(kPolyRows, "VRN_MDLR_IMPOSSIBLE_MDL_VIEW_SCALE", "Imp Model Vw Scl",
               "Impossible Modeling View Scl",
               kKelmoImpossibleViewScaleIcon, VrnMdlrImpossibleViewScale, "ImpMdlVwScl",
               kViewScaleParams,
               kViewScaleHelp),
};
// clang-format on

} // namespace

// Stands outside the unnamed namespace, whose names have internal linkage and could not be
// exported. The group uses the same icon as its first row.
VRN_MDLR_ONE_GROUP_EXPORT(kImpossibleFunctions, "Impossible Models", kKelmoImpossibleAllIcon)
