// The group "SandArt3D", its one row written as parameter rows, and the
// plug-in's export.
#include "KelmoDllSandArt3D.h"
#include "Shared/SandArtHelp.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllSandArt3DIcon.xpm"

namespace
{

// Adjacent string literals join into one text, so the two help macros in the middle must expand to
// string literals as well. A piece that ends without a line break runs on into the next one and
// therefore needs its trailing space.
constexpr const char *kSandArt3DHelp =
    "Simulated Sand Art 3D - create different kinds of sand droplets structure, using Mouse/Key and 3D NUI "
    "input device if exists.\n"
    "Sand Art 3D uses a 3D triangular mesh as input and allows the application of droplets on it from any "
    "direction.\n"
    "Masks mixed colors of red and green are used.\n"
    "Mirroring ability allows user to add/remove droplets on the one side,\n"
    "on the reflected side droplets automatically modify the object shape.\n"
    "The building with Leap Motion/Mouse/Key is done by dripping the sand from a fist held above the region.\n"
    SAND_ART_HELP_MOUSE
    "When sand droplets are accumulated and the hand moves in the active region, a sand art 3D model is "
    "created.\n"
    SAND_ART_HELP_GESTURES("SandArt3D");

// Each row gives its kind, label, tooltip and, for some kinds, a starting value. The pouring code
// switches the redo row on and off by the number kSand3DRedo, so check that number whenever a row
// is added, removed or moved. The snapping distance starts at 0.0, and since the pouring test is
// SnapDistance > d with d at least 0, no drop snaps until the user enters a larger value.
constexpr VrnMdlrParam kSandArt3DParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "SandArt3D Name", "SandArt3D"},
    {VRN_MDLR_NUMERIC_EXPR, "Target edge\nlength", "Sets the target edge length to mesh/remesh the selected object",
     0.1},
    {VRN_MDLR_POLY_EXPR, "Initial\nobject", "Initial object on which droplets are accumulated"},
    {VRN_MDLR_BUTTON_EXPR, "Transform Object", "Transform the object"},
    {VRN_MDLR_BUTTON_EXPR, "Set Plane",
     "Press to add / clear a symmetry plane, in order to create a symmetry droplet structure."},
    {VRN_MDLR_BOOLEAN_EXPR, "Hide Plane", "Hide / Show symmetry plane.", false},
    kSandArtMaskRow,
    kSandArtOperationRow,
    kSandArtDropsRow,
    {VRN_MDLR_VECTOR_EXPR, "Sand Art 3D\nParameters", kSandArtParamsHelp},
    {VRN_MDLR_NUMERIC_EXPR, "Snapping\nDistance", "Sets the snapping distance.", 0.0},
    kSandArtTextureRow,
    {VRN_MDLR_BUTTON_EXPR, "Set Mask/Hand Color", "Selects the color of the sand drops and hand."},
    {VRN_MDLR_BUTTON_EXPR, "Set Object Color", "Selects the color of the object."},
    kSandArtUndoRow,
    kSandArtRedoRow,
    {VRN_MDLR_BOOLEAN_EXPR, "Use\nOriginal\nMask Color",
     "Check for using the original mask color.\nUncheck to use the selected mask color.", false},
    kSandArtSubtitlesRow,
    {VRN_MDLR_NUMERIC_EXPR, "Cursors' Scale\nFactor", "Scale factor to control the size of the cursors.", 1.0},
    {VRN_MDLR_BUTTON_EXPR, "Clear Input", "Reset the Sand Art 3D model to an initial state."},
};

// The flags and the polygon type are kept apart from the table, so a further row with the same
// behaviour can share them.
constexpr VrnMdlrRowStyle kPolyRows{VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_NO_APPLY |
                                        VRN_MDLR_FLAG_KEEP_TEMPS,
                                    VRN_MDLR_POLY_EXPR};

// clang-format off
const VrnMdlrKitRow kSandArt3DFunctions[] = {
    VrnMdlrRow(kPolyRows, "VRN_MDLR_SAND_ART_3D", "Sand Art 3D",
               "Modeling sand art 3D with Leap Motion/Mouse/Key",
               kSandArt3DIcon, SandArt3DModelingFunc, "SandArt3D", kSandArt3DParams,
               kSandArt3DHelp),
};
// clang-format on

} // namespace

// This stands outside the unnamed namespace but in the same source, because the table it names is
// visible only here.
VRN_MDLR_ONE_GROUP_EXPORT(kSandArt3DFunctions, "SandArt3D", kSandArt3DIcon)
