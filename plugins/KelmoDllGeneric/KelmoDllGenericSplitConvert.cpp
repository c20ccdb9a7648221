// Split (an object's geometry list into a list object of simple objects),
// Convert (to another point type, representation or kind) and Negate
// (reversed parametrisation).
#include <cassert>
#include <string>

#include "KelmoDllGeneric.h"
#include "KelmoDllGenericMath.h"
#include "attr.h"
#include "trim.h"
#include "triv.h"
#include "user.h"

namespace
{

// Parameter 1 is the object every one of these works on.
class ObjectData : public VrnMdlrKitData
{
  public:
    // Binds row 1 here, so the derived classes start their own rows at 2.
    explicit ObjectData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI) { Bind(1, &Object); }
    VrnMdlrObjParamStruct Object;
};

class ConvertData : public ObjectData
{
  public:
    explicit ConvertData(const VrnMdlrFuncInfoStruct *FI) : ObjectData(FI) { Bind(2, &NewType); }
    VrnMdlrOptionsParamStruct NewType;
};

class NegateData : public ObjectData
{
  public:
    explicit NegateData(const VrnMdlrFuncInfoStruct *FI) : ObjectData(FI)
    {
        // Dir1 takes row 2 and Dir2 row 3, the same numbers KelmoGenericNegate uses when it limits
        // or disables these rows.
        BindInOrder(2, &Dir1, &Dir2);
    }
    int Dir1, Dir2;
};

// The last test is a range over the enumeration, so a kind numbered between VP_OBJ_TRISRF and
// VP_OBJ_VMODEL counts as splittable without being named here.
bool IsSplittable(int Kind)
{
    return Kind == VP_OBJ_POLY || Kind == VP_OBJ_CURVE || Kind == VP_OBJ_SURFACE ||
           Kind == VP_OBJ_TRIMSRF || Kind == VP_OBJ_TRIVAR ||
           (Kind >= VP_OBJ_TRISRF && Kind <= VP_OBJ_VMODEL);
}

// Index 0 gives CAGD_CONST_U_DIR, and 1 and 2 the enumerators after it. Nothing is checked here;
// the input domains set in KelmoGenericNegate keep the index within 0 to 2.
CagdSrfDirType Direction(int Index)
{
    return static_cast<CagdSrfDirType>(CAGD_CONST_U_DIR + Index);
}

} // namespace

void KelmoGenericSplit(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<ObjectData>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    const auto *object = static_cast<const VPObjectStruct *>(data->Object.GetObj());
    if (object == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Object cannot be split.");
        return;
    }
    if (!IsSplittable(object->ObjType)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Object \"%s\"'s geometry type cannot be split.",
                                 object->ObjName != nullptr ? object->ObjName : "");
        return;
    }
    // The list object takes over the geometry it is given, so it gets that of a deep copy and the
    // source object stays whole.
    VPObjectStruct *copy = VPCopyObject(nullptr, object, true);
    if (copy == nullptr)
        return;
    const int tags = copy->Tags;
    // U.Crvs stands for the head of the geometry list whatever the kind is; the ObjType passed
    // along tells which kind the records really are.
    VPObjectStruct *list = VPLnkListToListObject(copy->U.Crvs, copy->ObjType);
    copy->U.Crvs = nullptr; // the list took the geometry
    // With its geometry pointer cleared, freeing the copy leaves the records now held by the list
    // alone. The tags had to be read before this.
    VPFreeObject(copy);
    if (list == nullptr)
        return;
    const std::string name = data->GetName() != nullptr ? data->GetName() : "";
    // Runs until VPListObjectGet finds no further element. Names count from 1, so the result
    // OSplit holds OSplit_1, OSplit_2 and so on.
    for (int i = 0; VPObjectStruct *element = VPListObjectGet(list, i); i++) {
        const std::string elementName = name + "_" + std::to_string(i + 1);
        KelmoMdlrDllSetObjectName(FI, element, elementName.c_str());
        element->Tags = tags;
    }
    VrnMdlrInsertResult(FI, list, data->GetName());
}

void KelmoGenericConvert(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<ConvertData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    const auto *object = static_cast<const VPObjectStruct *>(data->Object.GetObj());
    if (object == nullptr)
        return;
    // The no-option value is sorted out before the sign is looked at, so it never reaches either
    // conversion below.
    const int code = KelmoGenericCoerceCode(data->NewType.GetSelected());
    if (code == kGenericNoOption)
        return;
    VPObjectStruct *converted = nullptr;
    // A negative code is an order with its sign turned: option 20 gives -3, so pieces of order 3,
    // which are quadratic. That call changes its object in place, hence the copy, which is freed
    // if the call fails.
    if (code < 0) {
        converted = VPCopyObject(nullptr, object, true);
        if (converted != nullptr && !UserCnvrtObjApproxLowOrderBzr(converted, -code)) {
            VPFreeObject(converted);
            converted = nullptr;
        }
    } else {
        converted = VPCoerceObjectTo(object, code);
    }
    KelmoGenericInsertMade(FI, converted, data->GetName());
}

void KelmoGenericNegate(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<NegateData>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    // The limits are set once, on the first run, and before the inputs are read below.
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetIntInputDomain(FI, 0, 2, 2, 0);
        KelmoMdlrDllSetIntInputDomain(FI, 0, 2, 3, 0);
    }
    if (!KelmoMdlrDllGetInputParameters(FI))
        return;
    const auto *object = static_cast<const VPObjectStruct *>(data->Object.GetObj());
    if (object == nullptr)
        return;
    // Equal directions reverse the parametrisation along that one direction. Different ones ask
    // for the two-direction call, which for a surface exchanges U and V.
    const bool same = data->Dir1 == data->Dir2;
    VPObjectStruct *result = nullptr;
    switch (object->ObjType) {
    case VP_OBJ_CURVE:
        // A curve has a single parameter, so both direction rows are switched off.
        KelmoMdlrDllEnableInputParameter(FI, false, 2, -1);
        KelmoMdlrDllEnableInputParameter(FI, false, 3, -1);
        if (CagdCrvStruct *crv = CagdCrvReverse(object->U.Crvs))
            result = VPGenCRVObject(crv);
        break;
    case VP_OBJ_SURFACE: {
        // Index 0 means U and any other means V, so a 2, which the rows allow, acts as V here.
        CagdSrfStruct *srf = same ? CagdSrfReverseDir(object->U.Srfs, data->Dir2 == 0
                                                                         ? CAGD_CONST_U_DIR
                                                                         : CAGD_CONST_V_DIR)
                                  : CagdSrfReverse2(object->U.Srfs);
        if (srf != nullptr)
            result = VPGenSRFObject(srf);
        break;
    }
    case VP_OBJ_TRIMSRF: {
        TrimSrfStruct *trimmed = nullptr;
        if (same) {
            // This call takes no direction. With both rows at 1 or 2 the surface is still reversed
            // along its first parameter, and the message says so.
            trimmed = TrimSrfReverse(object->U.TrimSrfs);
            if (data->Dir1 != 0)
                KelmoMdlrDllPrintf(FI, 1, "Only reverse along 1st parameter is supported and used "
                                          "for trimmed surfaces.\n");
        } else {
            trimmed = TrimSrfReverse2(object->U.TrimSrfs);
        }
        if (trimmed != nullptr)
            result = VPGenTRIMSRFObject(trimmed);
        break;
    }
    case VP_OBJ_TRIVAR: {
        // A trivariate has three directions, so here the index 2 has a meaning of its own.
        TrivTVStruct *tv = same ? TrivTVReverseDir(object->U.Trivars, Direction(data->Dir1))
                                : TrivTVReverse2Dirs(object->U.Trivars, Direction(data->Dir1),
                                                     Direction(data->Dir2));
        if (tv != nullptr)
            result = VPGenTRIVARObject(tv);
        break;
    }
    default: break;
    }
    // The result is still null here for the kinds not handled above and when a library call gave
    // nothing.
    VrnMdlrInsertResult(FI, result, data->GetName());
}
