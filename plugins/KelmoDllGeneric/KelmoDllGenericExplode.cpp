// Exploded view: moves the leaves of an object apart in place, by their
// matrices or by animation curves ("mov_xyz", attribute 188) that a player
// runs over time 0 to 1.
#include <cassert>

#include "KelmoDllGeneric.h"
#include "KelmoDllGenericMath.h"
#include "attr.h"

namespace
{

// The animation curve of an object's translation.
constexpr VornAttrIDType kAnimationAttr = 188;

// The members are bound by position from row 0, since this operation has no result name. PlaneDir
// is therefore parameter 3, the number the entry function uses to enable it.
class ExplodedViewData : public VrnMdlrKitData
{
  public:
    explicit ExplodedViewData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        BindInOrder(0, &Object, &Directional, Centre, PlaneDir, &Amount, &AnimCurves);
    }
    VrnMdlrObjParamStruct Object;
    int Directional;
    // Vectors have no row default.
    double Centre[3] = {0, 0, 0};
    double PlaneDir[3] = {0, 0, 1};
    double Amount;
    int AnimCurves;
};

// Recurses through lists and moves only the leaves, each by the shift of its own box centre. A
// leaf without a box is skipped.
void Explode(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const ExplodedViewData &Data)
{
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); i++)
            Explode(FI, member, Data);
        return;
    }
    GMBBBboxStruct box;
    if (GMBBComputeBboxObject(Obj, &box, false) == nullptr)
        return;
    const double centre[3] = {(box.Min[0] + box.Max[0]) / 2, (box.Min[1] + box.Max[1]) / 2,
                              (box.Min[2] + box.Max[2]) / 2};
    double shift[3];
    if (!KelmoGenericExplodeShift(Data.Directional != 0, centre, Data.Centre, Data.PlaneDir,
                                  Data.Amount, shift)) {
        KelmoMdlrDllStatusPrintf(
            FI, 0, "Direction vector cannot be a zero vector; exploded view ignored.");
        return;
    }
    VornHmgnMatType mat;
    if (Data.AnimCurves != 0) {
        // The curve is a straight line from the origin to the shift, so the leaf is in place at
        // time 0 and fully moved at time 1.
        const double origin[3] = {0, 0, 0};
        if (CagdCrvStruct *line = CagdMergePtPt2(origin, shift))
            AttrIDSetObjectObjAttrib(Obj, kAnimationAttr, VPGenCrvObject("mov_xyz", line, nullptr),
                                     false);
        // The curve carries the whole movement here; a translation left in the matrix by an
        // earlier run would be added to it.
        MatGenUnitMat(mat);
    } else {
        MatGenMatTrans(shift[0], shift[1], shift[2], mat);
        // Drops the curve of an earlier run with animation on, which would otherwise move the leaf
        // on top of its matrix.
        AttrIDFreeObjectAttribute(Obj, kAnimationAttr);
    }
    KelmoMdlrDllSetObjectMatrix(FI, Obj, &mat[0][0], false);
}

} // namespace

void KelmoGenericExplodedView(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<ExplodedViewData>(FI, VrnMdlrFrame::Readable);
    if (data == nullptr)
        return;
    // The precise box mode is a global setting. The old value is put back at the end, so a return
    // added between the two calls must restore it as well.
    const VornBType precise = GMBBSetBBoxPrecise(true);
    KelmoMdlrDllEnableInputParameter(FI, data->Directional != 0, 3, -1);
    if (auto *object = static_cast<VPObjectStruct *>(data->Object.GetObj()))
        Explode(FI, object, *data);
    GMBBSetBBoxPrecise(precise);
}
