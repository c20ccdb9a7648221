/*
 * Keeps a light's homogeneous position and the matrix of its glyph in step. UpdateMatrix derives
 * the matrix from Params.Position, while Transform goes the other way, moving the matrix first and
 * then reading the position back from it. Parameter changes and resets write Params first and then
 * call Refresh.
 */
#include "VrnDspDbLightObject.h"

#include "VrnDspDbCameraGlyph.h"
#include "geom.h"
#include "vp.h"

VrnDspDbObjectLightClass::VrnDspDbObjectLightClass(VPObjectStruct *KernelObject,
                                                   VrnDspDbObjectClass *Parent, bool IsContainer,
                                                   bool LoadGlyph)
    : VrnDspDbPointRecordObjectClass(KernelObject, kVrnDspDbKindLight, Parent, IsContainer,
                                     LoadGlyph)
{
    if (!IsContainer && LoadGlyph)
        TakeGlyph(VrnDspDbLoadLightGlyph(), KernelObject);
}

VrnDspDbObjectLightClass::VrnDspDbObjectLightClass(const VrnDspDbObjectLightClass &Other,
                                                   VPObjectStruct *KernelObject)
    : VrnDspDbPointRecordObjectClass(Other, KernelObject)
{
    // A container has no glyph to place.
    if (!IsContainer)
        UpdateMatrix();
}

void VrnDspDbObjectLightClass::SetParams(const VrnDspLightParamsStruct &NewParams,
                                         bool RefreshPanels)
{
    Params = NewParams;
    SetVisible(Params.Visible ? 1 : 0, false);
    Refresh(RefreshPanels);
}

void VrnDspDbObjectLightClass::UpdateMatrix()
{
    VornHmgnMatType glyph, world, scale, place;
    if (!ComputeCenteringMatrix(glyph, 0.0, nullptr, false, false, false))
        MatGenUnitMat(glyph);
    // The current world scale must be read before SetMatrix replaces the matrix, or it would be
    // lost.
    GetWorldMatrix(world);
    MatGenMatUnifScale(MatScaleFactorMatrix(world), scale);
    const double w = Params.Position[3] != 0.0 ? Params.Position[3] : 1.0;
    MatGenMatTrans(Params.Position[0] / w, Params.Position[1] / w, Params.Position[2] / w, place);
    // Scaling comes before placing, as the reverse would scale the position too. Position (2, 4,
    // 6) with w = 2 places the glyph at (1, 2, 3).
    MatMultTwo4by4(glyph, glyph, scale);
    MatMultTwo4by4(glyph, glyph, place);
    SetMatrix(glyph, false);
}

void VrnDspDbObjectLightClass::Transform(int TransformKind, const double Vector[3],
                                         const double Centre[3], double Angle)
{
    if (TransformKind != kVrnDspTransformTranslate)
        return;
    VrnDspDbObjectClass::Transform(TransformKind, Vector, Centre, Angle);
    VornHmgnMatType world;
    GetWorldMatrix(world);
    // The world place is (x/w, y/w, z/w): x, y, z keep w's scale.
    const double w = Params.Position[3] != 0.0 ? Params.Position[3] : 1.0;
    // With w = 2, a world place of (1, 2, 3) is stored as (2, 4, 6).
    for (int i = 0; i < 3; i++)
        Params.Position[i] = world[3][i] * w;
    Refresh(true);
}

void VrnDspDbObjectLightClass::ResetMatrix()
{
    Params.Position[0] = Params.Position[1] = Params.Position[2] = 0.0;
    Refresh(false);
}
