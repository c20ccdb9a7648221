#include "VrnDspDbLightObject.h"

#include "VrnDspDbCameraGlyph.h"
#include "VrnDspDbCameraHooks.h"
#include "geom.h"
#include "vp.h"

VrnDspDbObjectLightClass::VrnDspDbObjectLightClass(VPObjectStruct *KernelObject,
                                                   VrnDspDbObjectClass *Parent, bool IsContainer,
                                                   bool LoadGlyph)
    : VrnDspDbObjectClass(LoadGlyph && !IsContainer ? nullptr : KernelObject, kVrnDspDbKindLight,
                          Parent, IsContainer, false)
{
    if (IsContainer || !LoadGlyph)
        return;
    SetKernelObject(VrnDspDbLoadLightGlyph(), true);
    if (KernelObject != nullptr)
        SetFromKernelObject(KernelObject);
    SavedParams = Params;
    UpdateMatrix();
    SpreadToParts();
}

VrnDspDbObjectLightClass::VrnDspDbObjectLightClass(const VrnDspDbObjectLightClass &Other, bool Flag,
                                                   VPObjectStruct *KernelObject)
    : VrnDspDbObjectClass(Other, Flag, KernelObject), Params(Other.Params),
      SavedParams(Other.Params)
{
    if (!IsContainer)
        UpdateMatrix();
}

VrnDspDbObjectClass *VrnDspDbObjectLightClass::Clone(bool Flag) const
{
    return new VrnDspDbObjectLightClass(*this, Flag, nullptr);
}

void VrnDspDbObjectLightClass::SetFromKernelObject(const VPObjectStruct *Point)
{
    VrnDspLightParamsStruct params;
    int invisible = -1;
    if (!VrnDspLightParamsFromPointObject(Point, &params, &invisible))
        return;
    Params = params;
    UpdateMatrix();
    SpreadToParts();
    VrnDspGetCameraViewHooks().UpdateCameraLightPanels(this);
    if (invisible == 0 || invisible == 1)
        SetVisible(invisible == 1 ? 0 : 1, false);
    SetName(VPGetObjectName(Point));
}

void VrnDspDbObjectLightClass::SetParams(const VrnDspLightParamsStruct &NewParams,
                                         bool RefreshPanels)
{
    Params = NewParams;
    SetVisible(Params.Visible ? 1 : 0, false);
    UpdateMatrix();
    SpreadToParts();
    if (RefreshPanels)
        VrnDspGetCameraViewHooks().UpdateCameraLightPanels(this);
}

void VrnDspDbObjectLightClass::UpdateMatrix()
{
    VornHmgnMatType glyph, world, scale, place;
    if (!ComputeCenteringMatrix(glyph, 0.0, nullptr, false, false, false))
        MatGenUnitMat(glyph);
    GetWorldMatrix(world);
    MatGenMatUnifScale(MatScaleFactorMatrix(world), scale);
    const double w = Params.Position[3] != 0.0 ? Params.Position[3] : 1.0;
    MatGenMatTrans(Params.Position[0] / w, Params.Position[1] / w, Params.Position[2] / w, place);
    MatMultTwo4by4(glyph, glyph, scale);
    MatMultTwo4by4(glyph, glyph, place);
    SetMatrix(glyph, false);
}

void VrnDspDbObjectLightClass::Transform(int TransformKind, const double Vector[3],
                                         const double Centre[3], double Angle)
{
    if (TransformKind != 3)
        return;
    VrnDspDbObjectClass::Transform(TransformKind, Vector, Centre, Angle);
    VornHmgnMatType world;
    GetWorldMatrix(world);
    // The world place is (x/w, y/w, z/w): x, y, z keep w's scale.
    const double w = Params.Position[3] != 0.0 ? Params.Position[3] : 1.0;
    for (int i = 0; i < 3; i++)
        Params.Position[i] = world[3][i] * w;
    UpdateMatrix();
    SpreadToParts();
    VrnDspGetCameraViewHooks().UpdateCameraLightPanels(this);
}

void VrnDspDbObjectLightClass::ResetMatrix()
{
    Params.Position[0] = Params.Position[1] = Params.Position[2] = 0.0;
    UpdateMatrix();
    SpreadToParts();
}

VPObjectStruct *VrnDspDbObjectLightClass::MakeKernelPoint() const
{
    return VrnDspLightParamsToPointObject(Params, GetName().c_str(), !IsVisible());
}

void VrnDspDbObjectLightClass::SpreadToParts()
{
    VrnDspDbObjectList parts;
    VrnDspDbCollectSubtree(this, parts);
    for (VrnDspDbObjectClass *part : parts) {
        if (part == this)
            continue;
        if (auto *light = dynamic_cast<VrnDspDbObjectLightClass *>(part)) {
            light->Params = Params;
            light->SavedParams = SavedParams;
        }
        part->Root = this;
    }
}
