// The group "Depth Examiner" and the plug-in's one export.
#include "KelmoDllDepthExaminer.h"

#include "KelmoDllDepthExaminerIcon.xpm"

namespace
{

constexpr VrnMdlrFuncFlags kDepthExaminerFlags = 0x40;
constexpr VrnMdlrExprType kDepthExaminerObjectMask = 0x6000000;

VrnMdlrFuncTableStruct DepthExaminerFunctions[] = {
    {0, nullptr, kDepthExaminerIcon, "VRN_MDLR_DEPTH_EXAMINER", "Depth Examiner", "Depth Examiner",
     "Examines the depth of the scene as seen from a camera.\n"
     "Single view examination: every Apply or OK renders the current view (in perspective). "
     "Ctrl-left-click on a surface introduces a camera at the clicked location oriented by the "
     "surface normal; Ctrl-Shift-left-click reverses it.\n"
     "Multiple view examination: the two buttons below turn the view points of the scene into "
     "cameras and render from each of them.\n"
     "Three optional files: the histogram of depths as a regular text file, the Z buffer as a "
     "ppm image file of false-coloured depths, and the RGB rendering without shading as a ppm "
     "file, for verification.",
     VRN_MDLR_DEPTH_EXAMINER, nullptr, kDepthExaminerFlags, 0, kDepthExaminerObjectMask,
     kDepthExaminerParamCount, 2,
     {VRN_MDLR_INTEGER_EXPR, VRN_MDLR_INTEGER_EXPR, VRN_MDLR_VECTOR_EXPR, VRN_MDLR_BOOLEAN_EXPR,
      VRN_MDLR_VECTOR_EXPR, VRN_MDLR_FILENAME_EXPR, VRN_MDLR_FILENAME_EXPR, VRN_MDLR_FILENAME_EXPR,
      VRN_MDLR_TITLE_EXPR, VRN_MDLR_BUTTON_EXPR, VRN_MDLR_BUTTON_EXPR},
     {"Width", "Height", "Camera\noptions", "Multiple\nRenders", "Z Histogram\noptions",
      "Z Histogram\nFile Name", "Zbuffer\nFile Name", "RGB Image\nFile Name",
      "Multiple View Points", "Convert View Points to Cameras", "Render all View Points"},
     {"Width of output image", "Height of output image",
      "Options of newly created cameras (in order):\nNear clipping plane, Far clipping plane, "
      "Field of View (FOV, in degrees)",
      "check to render several views to cover all direction.\nUncheck to render a single view "
      "with default field of view",
      "Z buffer depth histogram options: Minimal depth, Maximal depth, and Size of histogram.\n"
      "Minimal and maximal depth both 0 (the default): the scene's depth range in the view",
      "Name of Z buffer depth histogram (text) file to save or empty to ignore",
      "Name of Z buffer depth image to save or empty to ignore",
      "Name of RGB image to save or empty to ignore",
      "Process predefined view points in the presented geometry",
      "Creates cameras for all view points of the current geometry. A view point is an object "
      "named viewpoint followed by anything; its bounding box and normal place the camera.",
      "Render all view points that are located in current geometry"}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(DepthExaminerFunctions, 1, "Depth Examiner", kDepthExaminerIcon,
                         VRN_MDLR_INTERFACE_VERSION);
    return true;
}
