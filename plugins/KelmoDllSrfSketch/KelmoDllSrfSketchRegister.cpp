// The plug-in's three groups, one row each, and its one export.
#include "KelmoDllSrfSketch.h"

#include "KelmoDllSrfCrvProjectIcon.xpm"
#include "KelmoDllSrfCrvTransformIcon.xpm"
#include "KelmoDllSrfTrimmingIcon.xpm"

#define KELMO_SKETCH_DROP_HELP                                                                 \
    "Object selection can also be done\nvia a drag-and-drop of objects from the graphics\n"    \
    "windows: Alt-right-mouse drag-and-drop operation\n"

namespace
{

VrnMdlrFuncTableStruct ProjectRow[] = {
    {0, "CSrfProj", kKelmoSrfCrvProjectIcon, "VRN_MDLR_SRF_SKTCH_PROJ", "Crv Project",
     " Project curve on Surface",
     "Projects a freeform curve on a freeform surface along a specified direction.\nThe result is "
     "an approximation and can be a set of curves.\n\n" KELMO_SKETCH_DROP_HELP,
     SrfCrvProject, nullptr, 0x21, 0, 0x40, 7, 2,
     {VRN_MDLR_STRING_EXPR, 0x8880, VRN_MDLR_CURVE_EXPR, 0x7000000, 0x8, 0x6000000, 0x2},
     {"Name", "Input (trimmed)\nSurface/model", "Input\nCurve", "Orthogonal\nProjection",
      "Projection\nDirection", "Percent\nReduction", "Tol."},
     {"Projected curve Name", "Input surface to project a curve on",
      "The curve to project on a surface",
      "Check to project orthogonally onto the surface\nUncheck to project along the designated "
      "direction",
      "The projection direction to project input curve along",
      "Percent reduction on the created curve size.\nZero to disable",
      "Tolerance of subdivision, to differentiate different features,\nin the approximation "
      "process.  Change only if you know what you are doing."}},
};

VrnMdlrFuncTableStruct TransformRow[] = {
    {0, "CrvOnSrfTr", kKelmoSrfCrvTransformIcon, "VRN_MDLR_SRF_SKTCH_CRV_TRANS", "Crv Trans On Srf",
     "Curve Transformation on Surface",
     "Translate, rotate, and scale a curve on a surface.\nTranslate:         Ctrl + mouse drag "
     "square handles,\nRotate:            Ctrl + mouse drag corner round handles,\nUniform Scale:  "
     "   Shift + mouse drag corner round handles,\nNon Uniform Scale: Shift + mouse drag square "
     "handles.\n\n" KELMO_SKETCH_DROP_HELP,
     SrfCrvTransform, nullptr, 0x22, 0, 0x40, 2, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_CURVE_EXPR},
     {"Name", "Input\nCurve"},
     {"Name of resulting transform curve", "Input curve on a surface to transform"}},
};

VrnMdlrFuncTableStruct TrimRow[] = {
    {0, "CSktTrm", kKelmoSrfTrimmingIcon, "VRN_MDLR_SRF_SKTCH_TRIM", "Srf Trimming",
     "Surface Trimming",
     "Creates a trimmed surface from an input surface and an input curve on the surface,\nwhere "
     "the curve was created using projection and or sketching on the surface, etc.\nIf the input "
     "surface is a trimmed surface, two new trimmed surfaces are created:\n1. A new trimmed "
     "surface with just this trimming curve and,\n2. The original trimmed surface with this "
     "trimming curve added.\t\n\n\n" KELMO_SKETCH_DROP_HELP,
     SrfSketchTrim, nullptr, 0x22, 0, 0x40, 4, 2,
     {VRN_MDLR_STRING_EXPR, VRN_MDLR_CURVE_EXPR, 0x880, 0x2},
     {"Name", "Trimming\nCurve", "Surface\nto trim", "Piecewise\nLinear Apprx."},
     {"Name of resulting trimmed surface",
      "Trimming curve to use.  Must be a closed loop on the input surface",
      "Input surface to trim.  Can be either a regular surface or a trimmed surface.\nThis surface "
      "is set by default as the surface the selected trimming curve is on.\nIt can also be "
      "overwritten by selecting a surface explicitly.\nNo validation is made that the new curve is "
      "topologically valid\n(i.e. closed or on boundary and does not intersect existing trimming "
      "curves if any)",
      "Piecewise linear approximation tolerance of the trimming curves\nif so desired, or zero to "
      "keep it as a (higher order) curve."}},
};

} // namespace

KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    KelmoMdlrDllRegister(ProjectRow, 1, "Curve projection on surface.", kKelmoSrfCrvProjectIcon,
                         VRN_MDLR_INTERFACE_VERSION);
    KelmoMdlrDllRegister(TransformRow, 1, "Transform crv on an srf.", kKelmoSrfCrvTransformIcon,
                         VRN_MDLR_INTERFACE_VERSION);
    KelmoMdlrDllRegister(TrimRow, 1, "Trim a surface by a sketched curve", kKelmoSrfTrimmingIcon,
                         VRN_MDLR_INTERFACE_VERSION);
    return true;
}
