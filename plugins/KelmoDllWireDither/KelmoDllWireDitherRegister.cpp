// The group "Wire Dither": its one row written as parameter rows, and the
// plug-in's export.
#include "KelmoDllWireDither.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllWireDitherIcon.xpm"

namespace
{

constexpr VrnMdlrParam kWireDitherParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Resulting 3D wires' object's name", "3DLines"},
    {VRN_MDLR_FILENAME_EXPR, "Load Image 1",
     "Path for the 1st Image that is to be dithered and projected on XY plane.\nLeave empty to "
     "ignore."},
    {VRN_MDLR_FILENAME_EXPR, "Load Image 2",
     "Path for the 2nd Image that is to be dithered and projected on ZY plane.\nLeave empty to "
     "ignore."},
    {VRN_MDLR_SELECT_EXPR, "Method",
     "Dithering Method\n1. Combinatorial - Each iteration, goes through all possible line in "
     "space (between pins on the edges of the cube) and chooses the best one.\n2. A color "
     "version of 1.\n3. Stochastic - Each iteration, randomly generates N lines and picks the "
     "best.\n4.A variation on 3 where lines can also be partial.\nnote the combinational "
     "approach is much slower than the stochastic approach",
     VrnMdlrChoices{"Combinatorial;Combinatorial Clr;Stochastic;Stoch Unbound", 0}},
    {VRN_MDLR_INTEGER_EXPR, "#Lines", "Number of lines to add", 4500},
    {VRN_MDLR_NUMERIC_EXPR, "Intensity", "Gray line intensity - 0 is white, 1 is black", 0.07},
    {VRN_MDLR_NUMERIC_EXPR, "Feature\nImportance", "Weight for automatic feature (edge) extraction",
     2.0},
    {VRN_MDLR_INTEGER_EXPR, "# Pins", "Number of pins (only relevant in Combinatorial method)", 64},
    {VRN_MDLR_NUMERIC_EXPR, "Fairness1", "Fairness (weight) for first image", 1.0},
    {VRN_MDLR_NUMERIC_EXPR, "Fairness2", "Fairness (weight) for second image", 1.0},
    {VRN_MDLR_FILENAME_EXPR, "Projection 1",
     "Path for saving the image of the projected lines on the XY plane."},
    {VRN_MDLR_FILENAME_EXPR, "Projection 2",
     "Path for saving the image of the projected lines on the YZ plane."},
};

// The result kind fits what a run yields: an object of polylines, one for each line knitted.
constexpr VrnMdlrRowStyle kPolyRows{VRN_MDLR_FLAG_UPDATE_ON, VRN_MDLR_POLY_EXPR};

// clang-format off
const VrnMdlrKitRow kWireDitherFunctions[] = {
    VrnMdlrRow(kPolyRows, "VRN_MDLR_WIRE_DITHER", "Dither by 3D lines",
               "Dither by 3D lines (wires)",
               kWireDitherIcon, VrnMdlrWireDither, "3DLines", kWireDitherParams,
               "Dithering by 3D lines: receives two images, and knits a 3D cube with straight "
               "3-space lines so that the projection of these lines on planes XY and ZY are "
               "approximating the input images"),
};
// clang-format on

} // namespace

// Stands outside the unnamed namespace, whose names have internal linkage; the tables it refers to
// can stay local.
VRN_MDLR_ONE_GROUP_EXPORT(kWireDitherFunctions, "Wire Dither", kWireDitherIcon)
