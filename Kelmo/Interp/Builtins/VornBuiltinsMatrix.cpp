// Matrix built-ins of the script language.
#include "VornBuiltinsMatrix.h"

#include <numbers>

#include "VornInterpErrors.h"
#include "geom.h"
#include "geom_elementary.h"
#include "geom_deform.h"

namespace
{

// Three rotation angles, one uniform scale and three translations, in the order in which
// MATDECOMP2 lists them.
constexpr int kRecompFactors = 7;

VPObjectStruct *Number(double Value) { return VPGenNUMValObject(Value); }

// Appends the new objects in the order written, which is the order a script indexes them in. They
// belong to the list from then on.
VPObjectStruct *ListOf(std::initializer_list<VPObjectStruct *> Members)
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (VPObjectStruct *member : Members)
        VPListObjectAppend(list, member);
    return list;
}

// Member I of List as a number, or false when it is missing or not a number.
bool NumberAt(const VPObjectStruct *List, int I, double *Value)
{
    // An index past the end gives null, so a list that is too short fails here like a wrong type
    // does. On failure *Value is left unchanged.
    const VPObjectStruct *member = VPListObjectGet(List, I);
    if (member == nullptr || member->ObjType != VP_OBJ_NUMERIC)
        return false;
    *Value = member->U.R;
    return true;
}

// Scripts give angles in degrees, while the MatGenMatRot functions take radians: 90 becomes about
// 1.5708.
constexpr double kDegree = std::numbers::pi / 180.0;

// The comparison is exact, so a very short vector such as (1e-30, 0, 0) still counts as having a
// direction.
bool IsZero(const double *V) { return V[0] == 0.0 && V[1] == 0.0 && V[2] == 0.0; }

// False after "<Name>: a zero vector has no direction." when V is zero.
bool HasDirection(const char *Name, const double *V)
{
    if (!IsZero(V))
        return true;
    VornNonFatalError("%s: a zero vector has no direction.", Name);
    return false;
}

} // namespace

VPObjectStruct *GenMatRotX(const double *Angle)
{
    VornHmgnMatType mat;
    MatGenMatRotX1(*Angle * kDegree, mat);
    return VPGenMATObject(mat);
}

VPObjectStruct *GenMatRotY(const double *Angle)
{
    VornHmgnMatType mat;
    MatGenMatRotY1(*Angle * kDegree, mat);
    return VPGenMATObject(mat);
}

VPObjectStruct *GenMatRotZ(const double *Angle)
{
    VornHmgnMatType mat;
    MatGenMatRotZ1(*Angle * kDegree, mat);
    return VPGenMATObject(mat);
}

VPObjectStruct *GenMatRotVec(const double *Axis, const double *Angle)
{
    if (!HasDirection("ROTVEC", Axis))
        return nullptr;
    VornHmgnMatType mat;
    // The angle goes on in degrees here, without kDegree, unlike in the three rotations above.
    GMGenMatrixRotVec(Axis, *Angle, mat);
    return VPGenMATObject(mat);
}

VPObjectStruct *GenMatRotZ2Dir2(const double *Dir, const double *RefDir)
{
    // The second vector is tested only when the first one passes, so two zero vectors give one
    // message.
    if (!HasDirection("ROTZ2V2", Dir) || !HasDirection("ROTZ2V2", RefDir))
        return nullptr;
    VornHmgnMatType mat;
    // The result matrix is the first argument here and in GMGenMatrixZ2Dir, but the last one in
    // GMGenMatrixRotV2V and GMGenMatrixRotVec.
    GMGenMatrixZ2Dir2(mat, Dir, RefDir);
    return VPGenMATObject(mat);
}

VPObjectStruct *GenMatRotZ2Dir(const double *Dir)
{
    if (!HasDirection("ROTZ2V", Dir))
        return nullptr;
    VornHmgnMatType mat;
    GMGenMatrixZ2Dir(mat, Dir);
    return VPGenMATObject(mat);
}

VPObjectStruct *GenMatRotV2V(const double *From, const double *To)
{
    if (!HasDirection("ROTV2V", From) || !HasDirection("ROTV2V", To))
        return nullptr;
    VornHmgnMatType mat;
    GMGenMatrixRotV2V(From, To, mat);
    return VPGenMATObject(mat);
}

VPObjectStruct *GenMatMap3Pts2Eqltrl(const double *Pt1, const double *Pt2, const double *Pt3)
{
    VornHmgnMatType mat;
    // On failure the matrix is not used, and the script gets the message and no object.
    if (!GMGenMatrix3Pts2EqltrlTri(Pt1, Pt2, Pt3, mat)) {
        VornNonFatalError("MAP3PT2EQL: the three points are collinear.");
        return nullptr;
    }
    return VPGenMATObject(mat);
}

VPObjectStruct *GenMatTrans(const double *Offset)
{
    VornHmgnMatType mat;
    MatGenMatTrans(Offset[0], Offset[1], Offset[2], mat);
    return VPGenMATObject(mat);
}

VPObjectStruct *GenMatScale(const double *Factors)
{
    VornHmgnMatType mat;
    MatGenMatScale(Factors[0], Factors[1], Factors[2], mat);
    return VPGenMATObject(mat);
}

VPObjectStruct *GenMatObjectPosDir(const double *Pos, const double *Dir, const double *UpDir)
{
    VornHmgnMatType mat;
    if (!GMMatFromPosDir(Pos, Dir, UpDir, mat)) {
        VornInterpPutStr("Matrix: Given directions are parallel!");
        return nullptr;
    }
    return VPGenMATObject(mat);
}

VPObjectStruct *GetMatTransDecomp(VPObjectStruct *MatObj)
{
    double scale[3], trans[3];
    VornHmgnMatType rotation;
    if (!GMMatrixToTransform(*MatObj->U.Mat, scale, rotation, trans))
        return nullptr;
    // The list holds scale, translation and rotation, in that order, which differs from the
    // argument order of the call above.
    return ListOf({VPGenVECObject(&scale[0], &scale[1], &scale[2]),
                   VPGenVECObject(&trans[0], &trans[1], &trans[2]), VPGenMATObject(rotation)});
}

VPObjectStruct *GetMatTransDecomp2(VPObjectStruct *MatObj)
{
    VornHmgnMatType &mat = *MatObj->U.Mat;
    VornHmgnMatType rotation;
    MatRotateFactorMatrix(mat, rotation);
    double angles[3] = {0.0, 0.0, 0.0};
    // When no angles can be found all three are set to zero, so no partly written result gets out
    // and the list still has its seven members.
    if (!GMQuatMatrixToAngles(rotation, angles))
        angles[0] = angles[1] = angles[2] = 0.0;
    double trans[3];
    MatTranslateFactorMatrix(mat, trans);
    return ListOf({Number(angles[0]), Number(angles[1]), Number(angles[2]),
                   Number(MatScaleFactorMatrix(mat)), Number(trans[0]), Number(trans[1]),
                   Number(trans[2])});
}

VPObjectStruct *GetMatTransRecomp(VPObjectStruct *Factors)
{
    double f[kRecompFactors];
    // The first seven members must be numbers; the first one missing or of another type ends the
    // call. Members after the seventh are ignored.
    for (int i = 0; i < kRecompFactors; ++i)
        if (!NumberAt(Factors, i, &f[i])) {
            VornInterpPutStr("MatRecomp: expected a list of 7 real factors");
            return nullptr;
        }
    VornHmgnMatType result, factor;
    // The angles are used as they come, so they are radians here, not the degrees of ROTX: a
    // quarter turn about X is 1.5708. The product is built as X, Y and Z rotation, then scale,
    // then translation. Matrix products do not commute, so changing this order changes the result.
    MatGenMatRotX1(f[0], result);
    MatGenMatRotY1(f[1], factor);
    // The running product is both an operand and the target, so this relies on MatMultTwo4by4
    // allowing the two to overlap.
    MatMultTwo4by4(result, result, factor);
    MatGenMatRotZ1(f[2], factor);
    MatMultTwo4by4(result, result, factor);
    MatGenMatUnifScale(f[3], factor);
    MatMultTwo4by4(result, result, factor);
    MatGenMatTrans(f[4], f[5], f[6], factor);
    MatMultTwo4by4(result, result, factor);
    return VPGenMATObject(result);
}

VPObjectStruct *GenMatObjectGeneric(VPObjectStruct *Rows)
{
    if (Rows == nullptr || Rows->ObjType != VP_OBJ_LIST_OBJ) {
        VornInterpPutStr("Matrix: Not object list object!");
        return nullptr;
    }
    // Only a lower bound: rows and columns after the fourth are ignored. This test also ensures
    // that the four fetches in the loop below find a member.
    if (VPListObjectLength(Rows) < 4) {
        VornInterpPutStr("Matrix: Four rows expected, found less");
        return nullptr;
    }
    VornHmgnMatType mat;
    MatGenUnitMat(mat);
    for (int i = 0; i < 4; ++i) {
        const VPObjectStruct *row = VPListObjectGet(Rows, i);
        if (row->ObjType != VP_OBJ_LIST_OBJ) {
            VornInterpPutStr("None list object found in list");
            return nullptr;
        }
        if (VPListObjectLength(row) < 4) {
            VornInterpPutStr("Matrix: Four columns expected, found less.");
            return nullptr;
        }
        // Member j of row i becomes mat[i][j], with no transposition. One entry that is not a
        // number refuses the whole matrix, so a partly filled one is never returned.
        for (int j = 0; j < 4; ++j)
            if (!NumberAt(row, j, &mat[i][j])) {
                VornInterpPutStr("Numeric value expected.");
                return nullptr;
            }
    }
    return VPGenMATObject(mat);
}

VPObjectStruct *GenMatProjectionMat(const double *Plane, const double *EyeDir, const double *EyeW)
{
    // The eye is a homogeneous point: with W = 0 it is a direction and the projection is parallel,
    // with another W it is a position and the projection is central.
    const double eye[4] = {EyeDir[0], EyeDir[1], EyeDir[2], *EyeW};
    VornHmgnMatType mat;
    GMGenProjectionMat(Plane, eye, mat);
    return VPGenMATObject(mat);
}

VPObjectStruct *GenMatReflectionMat(const double *Plane)
{
    VornHmgnMatType mat;
    GMGenReflectionMat(Plane, mat);
    return VPGenMATObject(mat);
}
