// The group "SandArt", its one row written as parameter rows, and the
// plug-in's export.
#include "KelmoDllSandArt.h"
#include "Shared/SandArtHelp.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllSandArtIcon.xpm"

namespace
{

// Adjacent literals are joined into one text, so the help macros used here must expand to string
// literals.
constexpr const char *kSandArtHelp =
    "Simulated Sand Art - create different kinds of sand droplets structure, using Mouse/Key and 3D NUI input "
    "device if exists.\n"
    SAND_ART_HELP_MOUSE
    "\n"
    "The building with Leap Motion/Mouse/Key is done by dripping the sand from a fist held above the region.\n"
    "When sand droplets are accumulated and the hand moves in the active region, a sand art model is created.\n"
    SAND_ART_HELP_GESTURES("SandArt");

// The order of the rows matters: handlers name a row by its index, as SandArtDropAt does with
// kSandRedo, so a row added or moved shifts the indices. A trailing number is the row's starting
// value. The grid class takes its size as the shorter side: 2 with 20 by 10 cells makes a tray of
// 4 by 2. The walls reach the delta below the lowest sand, so -0.5 with 0.2 puts the floor at
// -0.7.
constexpr VrnMdlrParam kSandArtParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "SandArt Name", "SandArt"},
    {VRN_MDLR_INTEGER_EXPR, "Grid Size",
     "Sets the Sand Art physical size to be this Size as: [-Size / 2, -Size / 2]^2, in XY", 2},
    {VRN_MDLR_VECTOR_EXPR, "Grid\nXY Resolution|D2,R1",
     "Set the Sand Art X and Y resolution (a two dimensional matrix of [Y+1 x X+1] to create geometry "
     "from.)"},
    kSandArtMaskRow,
    kSandArtOperationRow,
    kSandArtDropsRow,
    {VRN_MDLR_VECTOR_EXPR, "Sand Art\nParameters", kSandArtParamsHelp},
    kSandArtTextureRow,
    {VRN_MDLR_BUTTON_EXPR, "Set Mask Color", "Selects the color of the sand drops."},
    kSandArtUndoRow,
    kSandArtRedoRow,
    {VRN_MDLR_BUTTON_EXPR, "Insert Top Model",
     "Extract the top region from the polygonal model and insert extracted model to the GUI."},
    kSandArtSubtitlesRow,
    {VRN_MDLR_NUMERIC_EXPR, "Cursors'\nScale\nFactor", "Scale factor to control the size of the cursors.", 1.0},
    {VRN_MDLR_NUMERIC_EXPR, "Delta\nof Walls", "Delta of walls from the lowest geometry value.", 0.2},
    {VRN_MDLR_BUTTON_EXPR, "Clear Input", "Reset the Sand Art model to an initial state."},
};

// The tray and its walls are temporary display objects, so the row asks for those to be kept.
constexpr VrnMdlrRowStyle kPolyRows{VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_KEEP_TEMPS,
                                    VRN_MDLR_POLY_EXPR};

// clang-format off
const VrnMdlrKitRow kSandArtFunctions[] = {
    VrnMdlrRow(kPolyRows, "VRN_MDLR_SAND_ART", "Sand Art",
               "Modeling sand art with Leap Motion/Mouse/Key",
               kSandArtIcon, SandArtModelingFunc, "SandArt", kSandArtParams,
               kSandArtHelp),
};
// clang-format on

} // namespace

// The same icon stands for the group and for its one row.
VRN_MDLR_ONE_GROUP_EXPORT(kSandArtFunctions, "SandArt", kSandArtIcon)
