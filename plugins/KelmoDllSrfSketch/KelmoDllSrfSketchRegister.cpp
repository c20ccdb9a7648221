// The plug-in's three groups, one row each, and its one export.
#include "KelmoDllSrfSketch.h"
#include "VrnMdlrHelpTexts.h"
#include "VrnMdlrKitRows.h"

#include "KelmoDllSrfCrvProjectIcon.xpm"
#include "KelmoDllSrfCrvTransformIcon.xpm"
#include "KelmoDllSrfTrimmingIcon.xpm"

// Describes three tools, which project a curve onto a surface, transform a curve on its surface
// and trim a surface by a curve, and hands them to the host at registration. Each tool has a
// parameter table and a one-row array that ties an id, labels, an icon, a callback, a default
// result name and a help text to that table. The trimming callback finds its parameters by
// position, so the order within a table is a contract with the code that reads it.
// _VrnMdlrDllRegister passes each row array on as a group of its own.
#define KELMO_SKETCH_DROP_HELP VRN_MDLR_HELP_DRAG_DROP

namespace
{

// The order is also the one in which a run's values are coded in the tests: name, surface, curve,
// flag, direction, percentage, tolerance. Where an entry ends in a value, that is its starting
// value, so an untouched panel projects along the direction with 20 percent and a tolerance of
// 0.05. In the tests, 50 vertices at 1 percent come out as a quadratic curve with three control
// points.
constexpr VrnMdlrParam kSrfSktchProjParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Projected curve Name"},
    {VRN_MDLR_SURFACE_EXPR | VRN_MDLR_TRIMSRF_EXPR | VRN_MDLR_MODEL_EXPR,
     "Input (trimmed)\nSurface/model", "Input surface to project a curve on"},
    {VRN_MDLR_CURVE_EXPR, "Input\nCurve", "The curve to project on a surface"},
    {VRN_MDLR_BOOLEAN_EXPR, "Orthogonal\nProjection",
     "Check to project orthogonally onto the surface\nUncheck to project along the designated "
     "direction",
     false},
    {VRN_MDLR_VECTOR_EXPR, "Projection\nDirection",
     "The projection direction to project input curve along"},
    {VRN_MDLR_INTEGER_EXPR, "Percent\nReduction",
     "Percent reduction on the created curve size.\nZero to disable", 20},
    {VRN_MDLR_NUMERIC_EXPR, "Tol.",
     "Tolerance of subdivision, to differentiate different features,\nin the approximation "
     "process.  Change only if you know what you are doing.",
     0.05},
};

// Differs from kOnSurfaceRows in the hide flag alone; the update flag and the curve expression are
// the same in both.
constexpr VrnMdlrRowStyle kProjectRows{VRN_MDLR_FLAG_HIDE_PARAMS | VRN_MDLR_FLAG_UPDATE_ON,
                                           VRN_MDLR_CURVE_EXPR};
// Shared by the transform and trim rows, so a change here reaches both tools. The trimming
// callback reads the frame's hide state on OK and Apply to decide whether its input surface
// disappears.
constexpr VrnMdlrRowStyle kOnSurfaceRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                           VRN_MDLR_CURVE_EXPR};

// clang-format off
const VrnMdlrKitRow ProjectRow[] = {
    VrnMdlrRow(kProjectRows, "VRN_MDLR_SRF_SKTCH_PROJ", "Crv Project",
               " Project curve on Surface",
               kKelmoSrfCrvProjectIcon, SrfCrvProject, "CSrfProj", kSrfSktchProjParams,
               "Projects a freeform curve on a freeform surface along a specified direction.\n"
               "The result is an approximation and can be a set of curves.\n\n"
               KELMO_SKETCH_DROP_HELP),
};
// clang-format on

constexpr VrnMdlrParam kSrfSktchCrvTransParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Name of resulting transform curve"},
    {VRN_MDLR_CURVE_EXPR, "Input\nCurve", "Input curve on a surface to transform"},
};

// clang-format off
const VrnMdlrKitRow TransformRow[] = {
    VrnMdlrRow(kOnSurfaceRows, "VRN_MDLR_SRF_SKTCH_CRV_TRANS", "Crv Trans On Srf",
               "Curve Transformation on Surface",
               kKelmoSrfCrvTransformIcon, SrfCrvTransform, "CrvOnSrfTr", kSrfSktchCrvTransParams,
               "Translate, rotate, and scale a curve on a surface.\nTranslate:         Ctrl + "
               "mouse drag square handles,\nRotate:            Ctrl + mouse drag corner round "
               "handles,\nUniform Scale:     Shift + mouse drag corner round handles,\nNon "
               "Uniform Scale: Shift + mouse drag square handles.\n\n" KELMO_SKETCH_DROP_HELP),
};
// clang-format on

constexpr VrnMdlrParam kSrfSktchTrimParams[] = {
    {VRN_MDLR_STRING_EXPR, "Name", "Name of resulting trimmed surface"},
    {VRN_MDLR_CURVE_EXPR, "Trimming\nCurve",
     "Trimming curve to use.  Must be a closed loop on the input surface"},
    {VRN_MDLR_SURFACE_EXPR | VRN_MDLR_TRIMSRF_EXPR, "Surface\nto trim",
     "Input surface to trim.  Can be either a regular surface or a trimmed surface.\nThis surface "
     "is set by default as the surface the selected trimming curve is on.\nIt can also be "
     "overwritten by selecting a surface explicitly.\nNo validation is made that the new curve is "
     "topologically valid\n(i.e. closed or on boundary and does not intersect existing trimming "
     "curves if any)"},
    {VRN_MDLR_NUMERIC_EXPR, "Piecewise\nLinear Apprx.",
     "Piecewise linear approximation tolerance of the trimming curves\nif so desired, or zero to "
     "keep it as a (higher order) curve.",
     0.0},
};

// clang-format off
const VrnMdlrKitRow TrimRow[] = {
    VrnMdlrRow(kOnSurfaceRows, "VRN_MDLR_SRF_SKTCH_TRIM", "Srf Trimming",
               "Surface Trimming",
               kKelmoSrfTrimmingIcon, SrfSketchTrim, "CSktTrm", kSrfSktchTrimParams,
               "Creates a trimmed surface from an input surface and an input curve on the "
               "surface,\nwhere the curve was created using projection and or sketching on the "
               "surface, etc.\nIf the input surface is a trimmed surface, two new trimmed "
               "surfaces are created:\n1. A new trimmed surface with just this trimming curve "
               "and,\n2. The original trimmed surface with this trimming curve added.\t\n\n\n"
               KELMO_SKETCH_DROP_HELP),
};
// clang-format on

} // namespace

// The row arrays have static storage, so they stay valid after this call, whether or not the host
// keeps pointers to them.
KELMO_PLUGIN_EXPORT bool _VrnMdlrDllRegister()
{
    // Group and row use the same icon, as each group holds a single row. The row's id string, not
    // the group text, is what the tests use to find and run a tool.
    VrnMdlrRegisterGroup(ProjectRow, "Curve projection on surface.", kKelmoSrfCrvProjectIcon);
    VrnMdlrRegisterGroup(TransformRow, "Transform crv on an srf.", kKelmoSrfCrvTransformIcon);
    VrnMdlrRegisterGroup(TrimRow, "Trim a surface by a sketched curve", kKelmoSrfTrimmingIcon);
    return true;
}
