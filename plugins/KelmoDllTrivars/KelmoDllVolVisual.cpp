// "Vol. Vis. properties": which extraction the kernel runs, over which
// range, in which colours, with the input model shown through or hidden.
#include "KelmoDllVolVisual.h"
#include "VrnMdlrKitRows.h"

#include <algorithm>
#include <cmath>

#include "VrnMdlrColorBar.h"
#include "VrnMdlrFrameData.h"
#include "geom.h"
#include "user_vol_vis.h"
#include "vp.h"

#include "KelmoDllVolVisualIcon.xpm"

namespace
{

// Shows a property defined over volumes as colours on geometry the kernel extracts, or as a
// displacement of the model. The handler runs again as the panel changes: it reads the parameters,
// enables those the mode uses, checks that geometry and property match, settles the value range,
// and lets Compute call the kernel routine for the mode. The frame data object carries state
// between these runs, among it the slicing plane and the last range, and is also what the kernel
// hands back to ColorCallback. Panel indices, parameter table and ParamPtr bindings must agree in
// order.
const VrnMdlrColorParamStruct kFirstColor(120, 60, 255, 0, 1);
const VrnMdlrColorParamStruct kSecondColor(255, 125, 20, 0, 1);
constexpr double kKernelInfinity = 2.3197171528332553e25;
// A range narrower than this only brings a message, and the run goes on. Values from 2.0 to
// 2.000001 would trigger it.
constexpr double kSingularRange = 1e-5;

// These are positions in kVolumetricVisualParams, where index 0 is the name row. They also
// identify the control that changed, through IntermediateWidgetMajor.
enum Param {
    kGeometry = 1,
    kProperty,
    kPropertyCoord,
    kMinMax,
    kColorMap,
    kVisMode,
    kIsoDir,
    kParamValue,
    kTransparency,
    kPolyMaxEdgeLen,
    kDrawColorBar,
    kColorBarPos,
};

// The kernel calls this with the Data pointer that Compute passed, which must be the frame's data
// object. The colour is set to black first, so the outputs are defined even when Data is null.
int ColorCallback(void *Data, double T, double *R, double *G, double *B)
{
    *R = *G = *B = 0;
    auto *data = static_cast<VrnMdlrVolVisLclClass *>(Data);
    if (data == nullptr)
        return 0;
    return VrnMdlrColorMapRGB(data->FuncInfo, &data->ColorMap->Map, T, R, G, B);
}

// Shown with a transparency, when the host displays the object.
void ShowWithTransparency(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, double Transparency)
{
    if (Obj == nullptr)
        return;
    // Without display properties the object is left alone entirely; its visibility is not changed
    // either.
    VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, Obj);
    if (props == nullptr)
        return;
    KelmoMdlrDllSetObjectVisible(FI, Obj, true);
    KelmoMdlrDllSetOGLProp(FI, props, "ObjTransp", VRN_MDLR_OGL_PROP_REAL, &Transparency);
}

// The coordinates of a trivariate's point type.
int Coords(const TrivTVStruct *TV)
{
    // Consecutive pairs of type values share a coordinate count, so the weight of a rational type
    // is not counted: 1104 and 1105 both give (4 >> 1) + 1 = 3.
    return ((TV->PType - 1100) >> 1) + 1;
}

// The first trivariate (depth first) with fewer coordinates than Coord, or null.
const TrivTVStruct *FirstTooSmall(const VPObjectStruct *Obj, int Coord)
{
    if (Obj == nullptr)
        return nullptr;
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        // The list has no stored length here: the walk ends at the first null element. Nested
        // lists are handled by the recursion.
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); i++)
            if (const TrivTVStruct *tv = FirstTooSmall(m, Coord))
                return tv;
        return nullptr;
    }
    // Objects that are neither lists nor trivariates are passed over, so a VModel property is not
    // checked here.
    if (Obj->ObjType == VP_OBJ_TRIVAR && Obj->U.Trivars != nullptr &&
        Coords(Obj->U.Trivars) < Coord)
        return Obj->U.Trivars;
    return nullptr;
}

// The property's range over the coordinate(s) shown, from its bounding box.
bool RangeFromProperty(VrnMdlrFuncInfoStruct *FI, VrnMdlrVolVisLclClass *D, double &Min,
                       double &Max)
{
    const int c = D->PropertyCoord;
    // A negative coordinate selects nothing to measure. The range and colour bar controls are
    // switched off and Min and Max keep the caller's values.
    if (c < 0) {
        D->DrawColorBar = 0;
        KelmoMdlrDllEnableInputParameter(FI, false, kMinMax, -1);
        KelmoMdlrDllEnableInputParameter(FI, false, kDrawColorBar, -1);
        return false;
    }
    GMBBBboxStruct box;
    if (GMBBComputeBboxObject(D->PropertyObj(), &box, TRUE) == nullptr || box.Dim <= 0)
        return false;
    const int dim = std::min(box.Dim, GM_BBOX_MAX_DIM);
    int first = c, last = c;
    // Coordinate 0 means the property is itself a colour, so the range spans three coordinates.
    // With six dimensions these are 4 to 6; with three they are 1 to 3.
    if (c == 0) {
        first = dim > 3 ? 4 : 1;
        last = std::min(dim, first + 2);
        D->DrawColorBar = 0;
    }
    // Clamping keeps the indices inside the box: coordinate 5 on a three-dimensional box reads the
    // third. Coordinates count from 1 and the box arrays from 0, hence the - 1 below.
    first = std::min(first, dim);
    last = std::min(last, dim);
    Min = box.Min[first - 1];
    Max = box.Max[first - 1];
    for (int k = first; k <= last; k++) {
        Min = std::min(Min, box.Min[k - 1]);
        Max = std::max(Max, box.Max[k - 1]);
    }
    KelmoMdlrDllEnableInputParameter(FI, true, kMinMax, -1);
    // A property that is its own colour has no legend to draw.
    KelmoMdlrDllEnableInputParameter(FI, c != 0, kDrawColorBar, -1);
    // Storing the range matters beyond this run: a later OK or Apply takes its range from MinMax
    // instead of measuring again.
    D->MinMax[0] = Min;
    D->MinMax[1] = Max;
    // The panel shows the values this update uses.
    KelmoMdlrDllSetInputParameter(FI, kMinMax, D->MinMax);
    KelmoMdlrDllSetInputParameter(FI, kDrawColorBar, &D->DrawColorBar);
    return true;
}

void ShowColorBar(VrnMdlrFuncInfoStruct *FI, VrnMdlrVolVisLclClass *D)
{
    VrnMdlrShowColorBar(FI, &D->ColorMap->Map, D->ColorBarPos, "VolVisColorBar");
}

// Step 8: what a changed control does to the display.
void AnswerChangedControl(VrnMdlrFuncInfoStruct *FI, VrnMdlrVolVisLclClass *D, int Mode)
{
    VPObjectStruct *geometry = D->GeometryObj();
    if (FI->IntermediateWidgetMajor == kVisMode) {
        // The plane is put away first: it is one of the temporary objects.
        if (Mode != VRN_MDLR_VOL_VIS_PLANAR)
            VolVisSlicePlaneOff(FI, D);
        KelmoMdlrDllClearTempDisplayObjs(FI, true);
        // The boundary mode draws on the model's outer surfaces, so the model itself is hidden. In
        // the other modes it stays visible, see-through, around the extracted result.
        if (Mode == VRN_MDLR_VOL_VIS_BOUNDARY) {
            KelmoMdlrDllSetObjectVisible(FI, geometry, false);
        } else {
            ShowWithTransparency(FI, geometry, D->Transparency);
            if (Mode == VRN_MDLR_VOL_VIS_PLANAR)
                VolVisSlicePlaneOn(FI, D);
        }
    } else if (FI->IntermediateWidgetMajor == kTransparency && Mode >= 1) {
        // Boundary mode is left out because showing the model there would cover its coloured
        // surfaces.
        ShowWithTransparency(FI, geometry, D->Transparency);
    }
}

// Runs the kernel routine for the mode and returns its object, or null. ParamValue changes meaning
// with the mode: a parameter for the iso-parametric section, a property value for the iso-surface,
// a scale for displacement. Displacement uses neither the range nor the colours.
VPObjectStruct *Compute(VrnMdlrVolVisLclClass *D, int Mode, double Min, double Max, char *Error)
{
    const VPObjectStruct *geom = D->GeometryObj(), *prop = D->PropertyObj();
    switch (Mode) {
    case VRN_MDLR_VOL_VIS_BOUNDARY:
        return UserVolVisMapPropertyOnGeometry(geom, prop, nullptr, nullptr, ColorCallback, D,
                                               D->PropertyCoord, D->PolyMaxEdgeLen, Min, Max,
                                               Error);
    case VRN_MDLR_VOL_VIS_ISO_PARAM:
        return UserVolVisMapPropertyOnIsoSrfGeometry(geom, prop, nullptr, nullptr, ColorCallback, D,
                                                     D->IsoDir, D->ParamValue, D->PropertyCoord,
                                                     D->PolyMaxEdgeLen, Min, Max, Error);
    case VRN_MDLR_VOL_VIS_PLANAR: {
        double plane[4];
        // Without a usable plane this returns null and leaves Error untouched, so the caller
        // inserts nothing and prints nothing.
        if (!VolVisPlaneEquation(D, plane))
            return nullptr;
        return UserVolVisMapPropertyOnPlanarSliceGeometry(geom, prop, plane, ColorCallback, D,
                                                          D->PropertyCoord, D->PolyMaxEdgeLen, Min,
                                                          Max, Error);
    }
    case VRN_MDLR_VOL_VIS_ISO_VALUE:
        return UserVolVisMapPropertyOnMarchingCubeGeometry(geom, prop, ColorCallback, D,
                                                           D->ParamValue, D->PropertyCoord,
                                                           D->PolyMaxEdgeLen, Min, Max, Error);
    case VRN_MDLR_VOL_VIS_DISPLACE:
        return UserVolVisDisplaceGeometry(geom, prop, D->ParamValue, Error);
    default:
        return nullptr;
    }
}

constexpr VrnMdlrExprType kGeometryTypes = VRN_MDLR_LIST_EXPR | VRN_MDLR_TRIVAR_EXPR |
                                           VRN_MDLR_MODEL_EXPR | VRN_MDLR_VMODEL_EXPR,
                          kPropertyTypes =
                              VRN_MDLR_LIST_EXPR | VRN_MDLR_TRIVAR_EXPR | VRN_MDLR_VMODEL_EXPR;

// The row order must follow the Param enumeration, shifted by the name row at 0; a row added in
// the middle moves the indices after it.
constexpr VrnMdlrParam kVolumetricVisualParams[] = {
    VrnMdlrNameParam,
    {kGeometryTypes, "Geometry",
     "The model to view its properties: Trivariate/VModel/Model or a\nlist of those.  Either "
     "scalar or vector function (if displacements)."},
    {kPropertyTypes, "Property",
     "Volumetric Geometry with properties values: Trivariate/VModel or list of those."},
    {VRN_MDLR_INTEGER_EXPR, "Property\nCoord",
     "Property coordinate index to display. 1 for X, 2 for Y etc.\nIf property is set to zero, "
     "the propery is expected\nto be either 3- or 6-dimensions, and in both cases\nthe upper "
     "three dimensions are treated as RGB."},
    {VRN_MDLR_VECTOR_EXPR, "Min Max\nProperty values|D2", "Min/Max values of the property."},
    {VRN_MDLR_COLOR_MAP_EXPR, "Color Mapping",
     "Color map selection that will map the [0,..,1] values to RGB."},
    {VRN_MDLR_SELECT_EXPR, "Visualize\nmode",
     "visualization mode:\n1. all surface boundaries,\n2. an internal iso-surface of the "
     "trivariate,\n3. a planar slice through the model,\n4. Const. Val. Iso surface,\n5. "
     "Displacements (Preperty must be E3)."},
    {VRN_MDLR_TRIV_DIR_EXPR, "Trivar iso-srf\ndirection",
     "Trivar direction to extract iso-surface from"},
    {VRN_MDLR_NUMERIC_EXPR, "Param.\nvalue",
     "Parameter value for iso-surface extraction from the\n trivariate if visualziation mode is "
     "iso-surface based, or\ndisplacement scaling factor if displacments."},
    {VRN_MDLR_NUMERIC_EXPR, "Trivar\nTransp.",
     "Transparency level of original geometry,\nif either iso-surface or planar slicing."},
    {VRN_MDLR_NUMERIC_EXPR, "Poly Max.\nEdge Len.",
     "Maximal edge length in Polygonal Approximation\n(controlling fineness of property "
     "display)."},
    {VRN_MDLR_BOOLEAN_EXPR, "Draw\nClr Bar",
     "Optionally draw a color bar at some location on the screen as a legend"},
    {VRN_MDLR_VECTOR_EXPR, "Color Bar\nPosition",
     "The XY location and scale (third coef.) of the color bar legend"},
};

constexpr VrnMdlrRowStyle kVolVisualRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                      VRN_MDLR_TRIVAR_EXPR};

// clang-format off
const VrnMdlrKitRow VolVisualFunctions[] = {
    VrnMdlrRow(kVolVisualRows, "VRN_MDLR_VOLUMETRIC_VISUAL", "Vol. Vis. properties",
               "Visualize volumetric properties",
               kKelmoVolVisualIcon, VrnMdlrVolumetricVisualFunc, "VolVisual",
               kVolumetricVisualParams,
               "Slice a volumetric geometry and display slicer properties as a texture."
               KELMO_TV_DROP_HELP),
};
// clang-format on

} // namespace

// The options in the VisMode string follow the order of VrnMdlrVolVisMode, because the selected
// index is used directly as the mode. PlaneUpdate starts without a callback; VolVisSlicePlaneOn
// fills it in.
VrnMdlrVolVisLclClass::VrnMdlrVolVisLclClass(VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrLclDataClass(FI),
      ColorMap(new VrnMdlrColorMapParamStruct(&kFirstColor, &kSecondColor)),
      VisMode("Boundary Surfaces;IsoParam Section;Planar Section;Const. Iso-Surface;Displacements",
              0),
      PlaneUpdate{nullptr, FI}, FuncInfo(FI)
{
    // The host reads and writes the panel values through these addresses, so they must point at
    // members that live as long as the frame data. MinMax and ColorBarPos are arrays and need no
    // address operator.
    ParamPtr[kGeometry] = &Geometry;
    ParamPtr[kProperty] = &Property;
    ParamPtr[kPropertyCoord] = &PropertyCoord;
    ParamPtr[kMinMax] = MinMax;
    // The host writes the panel's map into the value itself.
    ParamPtr[kColorMap] = static_cast<VrnMdlrColorMapParam *>(ColorMap);
    ParamPtr[kVisMode] = &VisMode;
    ParamPtr[kIsoDir] = &IsoDir;
    ParamPtr[kParamValue] = &ParamValue;
    ParamPtr[kTransparency] = &Transparency;
    ParamPtr[kPolyMaxEdgeLen] = &PolyMaxEdgeLen;
    ParamPtr[kDrawColorBar] = &DrawColorBar;
    ParamPtr[kColorBarPos] = ColorBarPos;
}

// The slicing plane is not freed here: once shown it is the host's.
VrnMdlrVolVisLclClass::~VrnMdlrVolVisLclClass()
{
    // The constructor allocated the colour map, and this object owns it.
    delete ColorMap;
}

void VrnMdlrVolumetricVisualFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrVolVisLclClass>(FI);
    if (data == nullptr)
        return;
    // The input domains are set on the first run only, before the parameters are read.
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetRealInputDomain(FI, 0, kKernelInfinity, kPolyMaxEdgeLen, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 0, 1, kTransparency, 0);
        KelmoMdlrDllSetIntInputDomain(FI, 0, 2147483647, kPropertyCoord, 0);
    }
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr)
        return;
    const int mode = data->VisMode.Selected;
    // A property that is its own colour has no legend, so the flag is cleared before it decides
    // whether the bar's position can be edited.
    if (data->PropertyCoord == 0)
        data->DrawColorBar = 0;
    KelmoMdlrDllEnableInputParameter(FI, data->PropertyCoord != 0, kDrawColorBar, -1);
    // Only the iso-parametric, iso-value and displacement modes use the parameter value.
    KelmoMdlrDllEnableInputParameter(FI, mode == 1 || mode == 3 || mode == 4, kParamValue, -1);
    KelmoMdlrDllEnableInputParameter(FI, mode == 1, kIsoDir, -1);
    KelmoMdlrDllEnableInputParameter(FI, mode >= 1, kTransparency, -1);
    KelmoMdlrDllEnableInputParameter(FI, data->DrawColorBar != 0, kColorBarPos, -1);

    VPObjectStruct *geometry = data->GeometryObj();
    // This comes before the test for missing inputs, so cancelling or resetting still puts the
    // plane away when the geometry is empty; ShowWithTransparency accepts null.
    if (FI->Event == VRN_MDLR_EVENT_CANCEL || FI->Event == VRN_MDLR_EVENT_RESET_PARAMS) {
        ShowWithTransparency(FI, geometry, 0);
        VolVisSlicePlaneOff(FI, data);
        return;
    }
    if (geometry == nullptr || data->PropertyObj() == nullptr)
        return;
    char error[USER_VOL_VIS_ERR_LEN] = "";
    if (!UserVolVisVerifyCorrespondence(geometry, data->PropertyObj(), error)) {
        KelmoMdlrDllPrintf(nullptr, 1, "%s", error);
        return;
    }
    // On a first run that starts in planar mode no mode change has been reported, so
    // AnswerChangedControl would not bring up the plane. VolVisSlicePlaneOn does nothing if one is
    // already shown.
    if (FI->RunCount == 0 && mode == VRN_MDLR_VOL_VIS_PLANAR)
        VolVisSlicePlaneOn(FI, data);

    // The correction comes before the range and the extraction, so both use the lowered
    // coordinate. Asking for 5 on a property with three coordinates continues with 3, and the
    // panel is updated to match.
    if (const TrivTVStruct *small = FirstTooSmall(data->PropertyObj(), data->PropertyCoord)) {
        const int coords = Coords(small);
        KelmoMdlrDllPrintf(nullptr, 1,
                           "Property coordinates requested (%d) is above dimension of property "
                           "object [1..%d]. Used %d instead.\n",
                           data->PropertyCoord, coords, coords);
        data->PropertyCoord = coords;
        KelmoMdlrDllSetInputParameter(FI, kPropertyCoord, &data->PropertyCoord);
    }
    AnswerChangedControl(FI, data, mode);

    double min = 0, max = 0;
    if (mode != VRN_MDLR_VOL_VIS_DISPLACE) {
        // On OK and Apply, or when the user has just edited the range, the values in MinMax stand.
        // Any other run measures the property again and overwrites them.
        const bool typed = FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_APPLY ||
                           FI->IntermediateWidgetMajor == kMinMax;
        if (typed) {
            min = data->MinMax[0];
            max = data->MinMax[1];
        } else {
            RangeFromProperty(FI, data, min, max);
        }
        // Coordinate 0 is exempt, because colours are then taken from the property and not from a
        // mapped range.
        if (data->PropertyCoord >= 1 && std::fabs(max - min) < kSingularRange)
            KelmoMdlrDllPrintf(nullptr, 1, "Property values are (almost) singular.\n");
        // No colours to map with: say so rather than paint everything black.
        if (data->ColorMap->Map.GetNumItems() == 0) {
            KelmoMdlrDllPrintf(nullptr, 1, "Color Map is empty. Please select colors first.\n");
            return;
        }
    }

    // The error buffer was empty before the kernel was called, so text in it afterwards is a
    // message to print, whether or not an object came back.
    VPObjectStruct *result = Compute(data, mode, min, max, error);
    if (mode >= 0 && mode <= 4 && error[0] != '\0')
        KelmoMdlrDllPrintf(nullptr, 1, "%s\n", error);
    if (result != nullptr) {
        // The input is hidden only once there is a result to take its place; a failed extraction
        // leaves it as it was.
        KelmoMdlrDllSetObjectVisible(FI, geometry, false);
        TVInsertNamed(FI, result, data->GetName());
    }
    // This must follow the hiding above: on OK the geometry gets transparency 0 and becomes
    // visible again. The colour bar is drawn on intermediate updates only.
    if (FI->Event == VRN_MDLR_EVENT_OK) {
        if (data->GeometryObj() != nullptr)
            ShowWithTransparency(FI, data->GeometryObj(), 0);
    } else if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE && data->DrawColorBar) {
        ShowColorBar(FI, data);
    }
}

void KelmoDllVolVisualRegister()
{
    VrnMdlrRegisterGroup(VolVisualFunctions, "Volumetric Visualization", kKelmoVolVisualIcon);
}
