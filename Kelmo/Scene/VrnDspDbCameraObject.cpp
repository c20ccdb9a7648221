/*
 * Keeps a camera's record and the glyph that shows it in step. The record is the source and the
 * matrix is derived from it: UpdateMatrix rebuilds the placement from eye, look-at, up, offset and
 * size. SetParams replaces the whole record, while Transform edits the eye, look-at or up vector,
 * and both then call Refresh. A container has no glyph, so the constructors skip the glyph steps
 * for it.
 */
#include "VrnDspDbCameraObject.h"

#include <cmath>

#include "VrnDspDbCameraGlyph.h"
#include "geom.h"
#include "vp.h"

namespace {

constexpr double kAngleEpsilon = 1e-5;
// A rotation axis this close to the line of sight rolls the camera.
constexpr double kRollLimit = 0.1;

// The comparison is exact, so nearly parallel vectors still count as usable and go on to build a
// frame.
bool IsZero(const double V[3])
{
    return V[0] == 0.0 && V[1] == 0.0 && V[2] == 0.0;
}

} // namespace

VrnDspDbObjectCameraClass::VrnDspDbObjectCameraClass(VPObjectStruct *KernelObject,
                                                     VrnDspDbObjectClass *Parent, bool IsContainer,
                                                     bool LoadGlyph)
    : VrnDspDbPointRecordObjectClass(KernelObject, kVrnDspDbKindCamera, Parent, IsContainer,
                                     LoadGlyph)
{
    if (!IsContainer && LoadGlyph)
        TakeGlyph(VrnDspDbLoadCameraGlyph(), KernelObject);
}

VrnDspDbObjectCameraClass::VrnDspDbObjectCameraClass(const VrnDspDbObjectCameraClass &Other,
                                                     VPObjectStruct *KernelObject)
    : VrnDspDbPointRecordObjectClass(Other, KernelObject)
{
    if (!IsContainer)
        UpdateMatrix();
}

void VrnDspDbObjectCameraClass::SetParams(const VrnDspCameraParamsStruct &NewParams,
                                          bool RefreshPanels)
{
    Params = NewParams;
    Refresh(RefreshPanels);
}

void VrnDspDbObjectCameraClass::UpdateMatrix()
{
    const double *eye = Params.EyePos;
    double sight[3], side[3];
    for (int i = 0; i < 3; i++)
        sight[i] = Params.LookAt[i] - eye[i];
    // The cross product is zero when the up vector is parallel to the sight, or when eye and
    // look-at coincide; neither leaves a direction to build a frame from.
    GMVecCrossProd(side, Params.UpVec, sight);
    VornHmgnMatType glyph;
    if (IsZero(side) || Params.Size == 0.0) {
        MatGenUnitMat(glyph);
    } else {
        VornHmgnMatType shift, frame;
        // The offset is divided by Size because the frame scales afterwards: offset -2 with size
        // 0.5 shifts by -4 here, which ends up as -2 in scene units.
        MatGenMatTrans(0.0, 0.0, Params.AxialOffset / Params.Size, shift);
        GMGenTransMatrixZ2Dir2(frame, eye, sight, side, Params.Size);
        MatMultTwo4by4(glyph, shift, frame);
    }
    SetMatrix(glyph, false);
}

void VrnDspDbObjectCameraClass::Transform(int TransformKind, const double Vector[3],
                                          const double Centre[3], double Angle)
{
    VrnDspDbObjectClass::Transform(TransformKind, Vector, Centre, Angle);
    if (TransformKind == kVrnDspTransformTranslate) {
        for (int i = 0; i < 3; i++)
            Params.EyePos[i] += Vector[i];
    } else if (TransformKind == kVrnDspTransformRotate && std::fabs(Angle) > kAngleEpsilon &&
               (std::fabs(Vector[0]) >= kAngleEpsilon || std::fabs(Vector[1]) >= kAngleEpsilon ||
                std::fabs(Vector[2]) >= kAngleEpsilon)) {
        double axis[3] = {Vector[0], Vector[1], Vector[2]};
        GMVecNormalize(axis);
        VornHmgnMatType toOrigin, rotation, back, aboutEye;
        // Matrices apply from left to right: the eye goes to the origin, the turn is made there,
        // and the eye goes back. The eye itself therefore stays fixed.
        MatGenMatTrans(-Params.EyePos[0], -Params.EyePos[1], -Params.EyePos[2], toOrigin);
        GMGenMatrixRotVec(axis, Angle, rotation);
        MatGenMatTrans(Params.EyePos[0], Params.EyePos[1], Params.EyePos[2], back);
        MatMultTwo4by4(aboutEye, toOrigin, rotation);
        MatMultTwo4by4(aboutEye, aboutEye, back);

        double sight[3], across[3];
        for (int i = 0; i < 3; i++)
            sight[i] = Params.LookAt[i] - Params.EyePos[i];
        // With a unit axis, the length of this product is the look-at point's distance from the
        // axis line, so kRollLimit is a distance and not an angle.
        GMVecCrossProd(across, axis, sight);
        MatMultPtby4by4(Params.LookAt, Params.LookAt, aboutEye);
        const bool roll = std::fabs(across[0]) < kRollLimit && std::fabs(across[1]) < kRollLimit &&
                          std::fabs(across[2]) < kRollLimit;
        // The up vector is a direction: it turns with the rotation alone, once.
        if (roll)
            MatMultVecby4by4(Params.UpVec, Params.UpVec, rotation);
    }
    // Kind doubles as the visibility flag: 0 is hidden, anything else is shown.
    SetVisible(Params.Kind != 0 ? 1 : 0, false);
    Refresh(true);
}
