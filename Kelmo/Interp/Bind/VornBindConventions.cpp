// The shared conventions of the geometry built-ins.
#include "VornBindConventions.h"

#include <climits>
#include <cmath>

#include "VornBuiltinsSupport.h"
#include "VornInterpErrors.h"
#include "VornObjDB.h"

namespace {

// Converting a double outside int's range is undefined in C++, so the value is limited before the
// cast. NaN must be tested first, because fmin and fmax return their other operand for it and it
// would come out as INT_MAX.
int ClampToInt(double X)
{
    if (std::isnan(X))
        return 0;
    return static_cast<int>(std::fmax(std::fmin(X, INT_MAX), INT_MIN));
}

// Takes the chain apart and wraps each record in an object of its own. With a null From the
// objects get no attributes, and a null Chain gives an empty list.
template <class Record>
VPObjectStruct *PiecesList(Record *Chain, const VPObjectStruct *From,
                           VPObjectStruct *(*Wrap)(Record *))
{
    std::vector<VPObjectStruct *> members;
    while (Chain != nullptr) {
        // The successor is saved before the link is cut. Cutting it makes each object hold one
        // record instead of the whole rest of the chain.
        Record *next = Chain->Pnext;
        Chain->Pnext = nullptr;
        VPObjectStruct *obj = Wrap(Chain);
        if (obj != nullptr && From != nullptr)
            VornBindCopyAttributes(obj, From);
        // A null object is pushed as well, since VornBindList skips it.
        members.push_back(obj);
        Chain = next;
    }
    return VornBindList(members);
}

} // namespace

int VornBindRound(double X)
{
    return ClampToInt(std::trunc(X > 0.0 ? X + 0.5 : X - 0.5));
}

int VornBindTrunc(double X)
{
    return ClampToInt(std::trunc(X));
}

VPObjectStruct *VornBindList(const std::vector<VPObjectStruct *> &Members)
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    if (list == nullptr) {
        // The members are freed even when no list can be made, so the caller must not touch them
        // after the call in either case.
        for (VPObjectStruct *member : Members)
            VPFreeObject(member);
        return nullptr;
    }
    int index = 0;
    for (VPObjectStruct *member : Members)
        if (member != nullptr)
            VPListObjectInsert(list, index++, member);
    VPListObjectInsert(list, index, nullptr);
    return list;
}

VPObjectStruct *VornBindNumberList(const double *Values, int Count)
{
    std::vector<VPObjectStruct *> members;
    for (int i = 0; i < Count; ++i)
        members.push_back(VPGenNUMValObject(Values[i]));
    return VornBindList(members);
}

// The pointers are borrowed: the objects still belong to List and must not be freed through the
// result. Reading stops at the first null entry, which is the one VornBindList closes with.
std::vector<VPObjectStruct *> VornBindListMembers(const VPObjectStruct *List)
{
    std::vector<VPObjectStruct *> members;
    if (List == nullptr || List->ObjType != VP_OBJ_LIST_OBJ)
        return members;
    for (int i = 0; VPObjectStruct *member = VPListObjectGet(List, i); ++i)
        members.push_back(member);
    return members;
}

// Obj and From must be different objects, because Obj's attributes are released before the copy is
// taken.
void VornBindCopyAttributes(VPObjectStruct *Obj, const VPObjectStruct *From)
{
    AttrFreeAttributes(&Obj->Attr);
    Obj->Attr = AttrCopyAttributes(From->Attr);
}

// This overload and the ones after it differ just in the record type and the constructor they hand
// to PiecesList.
VPObjectStruct *VornBindPiecesList(CagdCrvStruct *Crvs, const VPObjectStruct *From)
{
    return PiecesList(Crvs, From, VPGenCRVObject);
}

VPObjectStruct *VornBindPiecesList(CagdSrfStruct *Srfs, const VPObjectStruct *From)
{
    return PiecesList(Srfs, From, VPGenSRFObject);
}

VPObjectStruct *VornBindPiecesList(TrimSrfStruct *TrimSrfs, const VPObjectStruct *From)
{
    return PiecesList(TrimSrfs, From, VPGenTRIMSRFObject);
}

VPObjectStruct *VornBindPiecesList(TrivTVStruct *TVs, const VPObjectStruct *From)
{
    return PiecesList(TVs, From, VPGenTRIVARObject);
}

VPObjectStruct *VornBindPiecesList(VMdlVModelStruct *VModels, const VPObjectStruct *From)
{
    return PiecesList(VModels, From, VPGenVMODELObject);
}

VPObjectStruct *VornBindPiecesList(MvarMVStruct *MVs, const VPObjectStruct *From)
{
    return PiecesList(MVs, From, VPGenMULTIVARObject);
}

void VornBindPointSlots(const VPObjectStruct *Pt, CagdPointType PType, double *Out)
{
    // Slot 0 is the weight, preset to 1 for points and vectors, whose coordinates go into slots 1
    // to 3: (4, 5, 6) is stored as {1, 4, 5, 6, 0, ...}. A control point overwrites every slot,
    // the weight included.
    double from[CAGD_MAX_PT_SIZE] = {1.0};
    CagdPointType fromType = CAGD_PT_E3_TYPE;
    if (Pt->ObjType == VP_OBJ_CTLPT) {
        fromType = Pt->U.CtlPt.PtType;
        for (int c = 0; c < CAGD_MAX_PT_SIZE; ++c)
            from[c] = Pt->U.CtlPt.Coords[c];
    }
    else {
        for (int c = 0; c < 3; ++c)
            from[c + 1] = Pt->U.Pt[c];
    }
    // Cleared before the coercion, so slots that PType does not use read as 0. Out must have room
    // for CAGD_MAX_PT_SIZE values.
    for (int c = 0; c < CAGD_MAX_PT_SIZE; ++c)
        Out[c] = 0.0;
    CagdCoercePointsTo(Out, PType, from, fromType);
}

void VornBindPointE3(const VPObjectStruct *Pt, double *E3)
{
    double slots[CAGD_MAX_PT_SIZE];
    VornBindPointSlots(Pt, CAGD_PT_E3_TYPE, slots);
    // Skips the weight slot, so the caller's array needs three values only.
    for (int c = 0; c < 3; ++c)
        E3[c] = slots[c + 1];
}

// For 5 points of order 3, 8 knots fit as open or floating and 10 as periodic, while 9 are
// refused. With order 1 both formulas give the same count and the first test wins, so Periodic
// stays false.
bool VornBindKnotCountFits(int Count, int Length, int Order, bool &Periodic)
{
    Periodic = false;
    if (Count == Length + Order)
        return true;
    if (Count == Length + 2 * Order - 1) {
        Periodic = true;
        return true;
    }
    return false;
}

double VornBindNumericVariable(const char *Name, double Default)
{
    const VPObjectStruct *obj = VornDBFindObject(Name);
    // A variable of another kind is treated like an undefined one.
    if (obj == nullptr || obj->ObjType != VP_OBJ_NUMERIC) {
        VornNonFatalError("No numeric object name %s is defined", Name);
        return Default;
    }
    return obj->U.R;
}

int GetPolyApproxTri()
{
    return VornBindRound(VornBindNumericVariable("POLY_APPROX_TRI", 0.0));
}

// Without a Name the members are checked here in silence; with one, FetchTypedListParams does the
// checking. Values is complete only when the result is true, so callers must test it first.
bool VornBindNumericParams(const VPObjectStruct *List, const char *Name, int Count,
                           std::vector<double> &Values)
{
    Values.clear();
    if (Name == nullptr) {
        const std::vector<VPObjectStruct *> members = VornBindListMembers(List);
        if (static_cast<int>(members.size()) != Count)
            return false;
        for (const VPObjectStruct *m : members) {
            if (m->ObjType != VP_OBJ_NUMERIC)
                return false;
            Values.push_back(m->U.R);
        }
        return true;
    }
    const std::vector<int> numeric(Count, VP_OBJ_NUMERIC);
    // The owner frees just the array of pointers; the objects it points to are not freed with it.
    std::unique_ptr<VPObjectStruct *[]> members(
        FetchTypedListParams(List, numeric.data(), Count, Name));
    if (!members)
        return false;
    for (int i = 0; i < Count; ++i)
        Values.push_back(members[i]->U.R);
    return true;
}
