// The property-coloured visualisation of "Surface Evaluation": a scalar of a
// property surface painted over the geometry through the panel's colour map,
// with a colour bar drawn at a fixed screen place as its legend.
#include "KelmoDllSurfaces.h"

#include <algorithm>

#include "VrnMdlrColorBar.h"
#include "VrnMdlrColorMapParamStruct.h"
#include "geom.h"
#include "user_srf_vis.h"
#include "vp.h"

namespace
{

// Scene geometry at any depth, as the host looks objects up by name.
constexpr int kGeometryWholeHierarchy = 2050;

const VrnMdlrColorParamStruct kFirstColor(120, 60, 255, 0, 1);
const VrnMdlrColorParamStruct kSecondColor(255, 125, 20, 0, 1);

struct VrnMdlrSrfEvalVisualizeLclClass : VrnMdlrLclDataClass {
    explicit VrnMdlrSrfEvalVisualizeLclClass(VrnMdlrFuncInfoStruct *Info)
        : VrnMdlrLclDataClass(Info), ColorMap(new VrnMdlrColorMapParamStruct(&kFirstColor,
                                                                             &kSecondColor)),
          FuncInfo(Info)
    {
        PointParams(1, &Geometry, &Property, &PropertyCoord, MinMax);
        // The host writes the panel's map into the value itself.
        PointParams(5, static_cast<VrnMdlrColorMapParam *>(ColorMap), &MappingFunc, &PolyMaxEdgeLen,
                    &DrawColorBar, ColorBarPos);
    }
    ~VrnMdlrSrfEvalVisualizeLclClass() override
    {
        VornFree(MappingFunc);
        delete ColorMap;
    }
    VrnMdlrObjParamStruct Geometry, Property;
    int PropertyCoord = 1;
    double MinMax[3] = {0, 0, 0};
    VrnMdlrColorMapParamStruct *ColorMap;
    char *MappingFunc = nullptr;
    double PolyMaxEdgeLen = 0;
    int DrawColorBar = 1;
    double ColorBarPos[3] = {-0.6, -0.3, 1.0};
    VrnMdlrFuncInfoStruct *FuncInfo;
};
using VisData = VrnMdlrSrfEvalVisualizeLclClass;

// The property's range over the coordinates the value is read from, from
// its bounding box; clamps a coordinate past the property's dimension (and
// keeps the clamped value). False when there is nothing to measure.
bool PropertyRange(VisData &D, double &Min, double &Max)
{
    const auto *prop = static_cast<VPObjectStruct *>(D.Property.GetObj());
    if (prop == nullptr)
        return false;
    GMBBBboxStruct box;
    if (GMBBComputeBboxObject(prop, &box, TRUE) == nullptr || box.Dim <= 0)
        return false;
    const int dim = std::min(box.Dim, GM_BBOX_MAX_DIM);
    int &c = D.PropertyCoord;
    if (c < 0)
        return false;
    if (c > dim) {
        KelmoMdlrDllPrintf(nullptr, 1,
                           "Property coordinates requested (%d) is above dimension of property "
                           "object [1..%d]. Used %d instead.\n",
                           c, dim, dim);
        c = dim;
    }
    int first = c, last = c;
    if (c == 0) {
        first = dim > 3 ? 4 : 1;
        last = dim > 3 ? std::min(dim, 6) : std::min(dim, 3);
        D.DrawColorBar = 0;
    }
    Min = box.Min[first - 1];
    Max = box.Max[first - 1];
    for (int k = first; k <= last; k++) {
        Min = std::min(Min, box.Min[k - 1]);
        Max = std::max(Max, box.Max[k - 1]);
    }
    return true;
}

// The colours are the point: faces drawn filled with their vertex colours,
// not as the default wireframe in the object's colour.
void ShowFilled(VrnMdlrFuncInfoStruct *FI, VrnDspOglObjectPropsClass *Props)
{
    const bool on = true, off = false;
    KelmoMdlrDllSetOGLProp(FI, Props, "DrwSolid", VRN_MDLR_OGL_PROP_BOOL, &on);
    KelmoMdlrDllSetOGLProp(FI, Props, "DrwWrfrm", VRN_MDLR_OGL_PROP_BOOL, &off);
    KelmoMdlrDllSetOGLProp(FI, Props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &on);
}

void ShowColorBar(VrnMdlrFuncInfoStruct *FI, VisData &D)
{
    if (VrnDspOglObjectPropsClass *props =
            VrnMdlrShowColorBar(FI, &D.ColorMap->Map, D.ColorBarPos, "SrfVisColorBar"))
        ShowFilled(FI, props);
}

} // namespace

int VrnMdlrSrfVisColorCallback(void *Data, double T, double *R, double *G, double *B)
{
    *R = *G = *B = 0;
    auto *data = static_cast<VisData *>(Data);
    if (data == nullptr)
        return 0;
    return VrnMdlrColorMapRGB(data->FuncInfo, &data->ColorMap->Map, T, R, G, B);
}

void VrnMdlrSrfEvalVisualize(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VisData>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        KelmoMdlrDllSetIntInputDomain(FI, 1, 2147483647, 3, 0);
    KelmoMdlrDllEnableInputParameter(FI, data->DrawColorBar != 0, 9, -1);
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr)
        return;
    auto *geometry = static_cast<VPObjectStruct *>(data->Geometry.GetObj());
    auto *property = static_cast<VPObjectStruct *>(data->Property.GetObj());
    if (geometry == nullptr || property == nullptr)
        return;

    // A range the user typed stays for the update that answers that edit.
    if (FI->IntermediateWidgetMajor != 4) {
        double lo, hi;
        if (PropertyRange(*data, lo, hi) && FI->Event != VRN_MDLR_EVENT_OK) {
            data->MinMax[0] = lo;
            data->MinMax[1] = hi;
        }
    }

    char error[USER_SRF_VIS_ERR_LEN] = "";
    VPObjectStruct *result = UserSrfVisSurfaceVisualize(
        geometry, property, 0, 0, VrnMdlrSrfVisColorCallback, data, data->PropertyCoord,
        &data->MinMax[0], &data->MinMax[1], data->MappingFunc, data->PolyMaxEdgeLen, error);
    if (result != nullptr) {
        const char *name = data->GetName();
        InsertNamedResult(FI, result, name);
        if (name != nullptr && name[0] != '\0')
            if (VPObjectStruct *inserted =
                    KelmoMdlrDllGetObjByName(FI, name, kGeometryWholeHierarchy, false))
                if (VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, inserted))
                    ShowFilled(FI, props);
        KelmoMdlrDllSetObjectVisible(FI, geometry, false);
        if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE && data->DrawColorBar)
            ShowColorBar(FI, *data);
    } else {
        KelmoMdlrDllPrintf(nullptr, 1, "Failed to map property over surface as RGB color.\n");
    }
    if (error[0] != '\0')
        KelmoMdlrDllPrintf(nullptr, 1, "Error in visualization: %s\n", error);
}
