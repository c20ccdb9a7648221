// The group "Depth Examiner" and the plug-in's one export.
#include "KelmoDllDepthExaminer.h"
#include "VrnMdlrKitRows.h"
#include "VrnMdlrOneGroupExport.h"

#include "KelmoDllDepthExaminerIcon.xpm"

namespace
{

constexpr VrnMdlrFuncFlags kDepthExaminerFlags = VRN_MDLR_FLAG_INTERMEDIATE;
constexpr VrnMdlrExprType kDepthExaminerObjectMask = VRN_MDLR_INTEGER_EXPR;

// The order of the rows is relied on elsewhere. PointParams in the constructor lists the fields of
// rows 0 to 7 in this order, SetDomains addresses rows 0, 1, 2 and 4 by number, and the handler
// knows the buttons as 9 and 10 through kConvertViewPointsButton and kRenderViewPointsButton. Row
// 8 is just a title, but it counts, so taking it out would shift both buttons.
constexpr VrnMdlrParam kDepthExaminerParams[] = {
    {VRN_MDLR_INTEGER_EXPR, "Width", "Width of output image"},
    {VRN_MDLR_INTEGER_EXPR, "Height", "Height of output image"},
    {VRN_MDLR_VECTOR_EXPR, "Camera\noptions",
     "Options of newly created cameras (in order):\nNear clipping plane, Far clipping plane, "
     "Field of View (FOV, in degrees)"},
    {VRN_MDLR_BOOLEAN_EXPR, "Multiple\nRenders",
     "check to render several views to cover all direction.\nUncheck to render a single view "
     "with default field of view"},
    {VRN_MDLR_VECTOR_EXPR, "Z Histogram\noptions",
     "Z buffer depth histogram options: Minimal depth, Maximal depth, and Size of histogram.\n"
     "Minimal and maximal depth both 0 (the default): the scene's depth range in the view"},
    {VRN_MDLR_FILENAME_EXPR, "Z Histogram\nFile Name",
     "Name of Z buffer depth histogram (text) file to save or empty to ignore"},
    {VRN_MDLR_FILENAME_EXPR, "Zbuffer\nFile Name",
     "Name of Z buffer depth image to save or empty to ignore"},
    {VRN_MDLR_FILENAME_EXPR, "RGB Image\nFile Name",
     "Name of RGB image to save or empty to ignore"},
    {VRN_MDLR_TITLE_EXPR, "Multiple View Points",
     "Process predefined view points in the presented geometry"},
    {VRN_MDLR_BUTTON_EXPR, "Convert View Points to Cameras",
     "Creates cameras for all view points of the current geometry. A view point is an object "
     "named viewpoint followed by anything; its bounding box and normal place the camera."},
    {VRN_MDLR_BUTTON_EXPR, "Render all View Points",
     "Render all view points that are located in current geometry"},
};

// Catches a row added or removed without a change to kDepthExaminerParamCount. It compares counts
// only: two rows exchanged still compile, and the numbers used in the panel's code have to be
// checked by hand.
static_assert(sizeof(kDepthExaminerParams) / sizeof(kDepthExaminerParams[0]) ==
              kDepthExaminerParamCount);

// Bundles the flags and the object mask for VrnMdlrRow, so a further function in the table below
// could share them.
constexpr VrnMdlrRowStyle kIntegerRows{kDepthExaminerFlags, kDepthExaminerObjectMask};

// clang-format off
const VrnMdlrKitRow DepthExaminerFunctions[] = {
    VrnMdlrRow(kIntegerRows, "VRN_MDLR_DEPTH_EXAMINER", "Depth Examiner",
               "Depth Examiner",
               kDepthExaminerIcon, VRN_MDLR_DEPTH_EXAMINER, nullptr, kDepthExaminerParams,
               "Examines the depth of the scene as seen from a camera.\nSingle view examination: "
               "every Apply or OK renders the current view (in perspective). Ctrl-left-click on "
               "a surface introduces a camera at the clicked location oriented by the surface "
               "normal; Ctrl-Shift-left-click reverses it.\nMultiple view examination: the two "
               "buttons below turn the view points of the scene into cameras and render from "
               "each of them.\nThree optional files: the histogram of depths as a regular text "
               "file, the Z buffer as a ppm image file of false-coloured depths, and the RGB "
               "rendering without shading as a ppm file, for verification."),
};
// clang-format on

} // namespace

// Hands the table to the host as one group. The icon from the included xpm file serves twice, for
// the group here and for the function in its row.
VRN_MDLR_ONE_GROUP_EXPORT(DepthExaminerFunctions, "Depth Examiner", kDepthExaminerIcon)
