// Transform: moves, scales or rotates an object by changing its matrix (a
// list's members each get theirs).
#include "KelmoDllTesting.h"
#include "VrnMdlrKit.h"
#include "VrnMdlrObjectMatrix.h"
#include "geom.h"

namespace
{

// Pi / 180, the radians in one degree: 90 * kDegree is about 1.5708.
constexpr double kDegree = 0.017453292519943295;

// The Bind indices follow the five rows of kTransformParams.
class TransformData : public VrnMdlrKitData
{
  public:
    explicit TransformData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        Bind(0, &Object);
        Bind(1, &TransType);
        Bind(2, &X);
        Bind(3, &Y);
        Bind(4, &Z);
    }
    VrnMdlrObjParamStruct Object;
    VrnMdlrOptionsParamStruct TransType;
    double X = 0, Y = 0, Z = 0;
};

// False when an object (or a list member) is not one of the scene's.
bool ApplyMatrix(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, VornHmgnMatType Matrix)
{
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        bool all = true;
        // The recursive call stands before "&& all" so that it runs even after a member has
        // failed. The other way round, the first failure would leave the remaining members
        // unmoved.
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); i++)
            all = ApplyMatrix(FI, member, Matrix) && all;
        return all;
    }
    VornHmgnMatType result;
    // Combines the new matrix with the one the object already has, so repeated calls add up
    // instead of replacing each other.
    VrnMdlrObjectMatrixThen(FI, Obj, Matrix, result);
    return KelmoMdlrDllSetObjectMatrix(FI, Obj, &result[0][0], false);
}

} // namespace

void KelmoTestingTransformMatrix(int Type, const double Center[3], double X, double Y, double Z,
                                 VornHmgnMatType Result)
{
    VornHmgnMatType step;
    switch (Type) {
    case 1: // about (cx, cy, 0): the z centre is not used
        // Points are row vectors, so the step applied first stands leftmost and each later one is
        // multiplied on the right. For a box centred at (0.5, 0.5, 5) and factors of 2, x goes
        // 0.5, 0, 0, 0.5 and stays, while z goes from 5 to 10.
        MatGenMatTrans(-Center[0], -Center[1], 0, Result);
        MatGenMatScale(X, Y, Z, step);
        MatMultTwo4by4(Result, Result, step);
        MatGenMatTrans(Center[0], Center[1], 0, step);
        MatMultTwo4by4(Result, Result, step);
        break;
    case 2:
        // The centre moves to the origin, the turns follow about x, then y, then z, and the centre
        // moves back. Turns about different axes do not commute, so changing their order changes
        // the result.
        MatGenMatTrans(-Center[0], -Center[1], -Center[2], Result);
        MatGenMatRotX1(X * kDegree, step);
        MatMultTwo4by4(Result, Result, step);
        MatGenMatRotY1(Y * kDegree, step);
        MatMultTwo4by4(Result, Result, step);
        MatGenMatRotZ1(Z * kDegree, step);
        MatMultTwo4by4(Result, Result, step);
        MatGenMatTrans(Center[0], Center[1], Center[2], step);
        MatMultTwo4by4(Result, Result, step);
        break;
    // Type 0, and any number without a case of its own, translates.
    default:
        MatGenMatTrans(X, Y, Z, Result);
        break;
    }
}

void KelmoTestingTransform(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<TransformData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    auto *object = static_cast<VPObjectStruct *>(data->Object.GetObj());
    if (object == nullptr)
        return;
    GMBBBboxStruct box;
    if (GMBBComputeBboxObject(object, &box, false) == nullptr)
        return;
    // The centre of the box around the whole object. For a list it is shared by the members, which
    // therefore turn or scale as one group and not each about its own middle.
    const double center[3] = {(box.Min[0] + box.Max[0]) / 2, (box.Min[1] + box.Max[1]) / 2,
                              (box.Min[2] + box.Max[2]) / 2};
    VornHmgnMatType matrix;
    KelmoTestingTransformMatrix(data->TransType.GetSelected(), center, data->X, data->Y, data->Z,
                                matrix);
    if (!ApplyMatrix(FI, object, matrix))
        KelmoMdlrDllPrintf(FI, 2, "Transform: \"%s\" is not an object of the scene; not moved.\n",
                           VPGetObjectName(object));
}
