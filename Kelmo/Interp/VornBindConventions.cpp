// The shared conventions of the geometry built-ins.
#include "VornBindConventions.h"

#include <climits>
#include <cmath>

#include "VornInterpErrors.h"
#include "VornObjDB.h"

namespace {

int ClampToInt(double X)
{
    // Converting NaN or an out-of-range double to int is undefined in C++, so NaN becomes 0 and
    // the rest is clamped first: 3e9 gives INT_MAX.
    if (std::isnan(X))
        return 0;
    return static_cast<int>(std::fmax(std::fmin(X, INT_MAX), INT_MIN));
}

// Takes over the chain and wraps each record as an object of its own. From may be null, in which
// case no attributes are copied.
template <class Record>
VPObjectStruct *PiecesList(Record *Chain, const VPObjectStruct *From,
                           VPObjectStruct *(*Wrap)(Record *))
{
    std::vector<VPObjectStruct *> members;
    while (Chain != nullptr) {
        // The link is saved before it is cut; cutting it makes each object hold one record instead
        // of the whole remaining chain.
        Record *next = Chain->Pnext;
        Chain->Pnext = nullptr;
        VPObjectStruct *obj = Wrap(Chain);
        if (obj != nullptr && From != nullptr)
            VornBindCopyAttributes(obj, From);
        members.push_back(obj);
        Chain = next;
    }
    return VornBindList(members);
}

} // namespace

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int VornBindRound(double X)
{
    return ClampToInt(std::trunc(X > 0.0 ? X + 0.5 : X - 0.5));
}

int VornBindTrunc(double X)
{
    return ClampToInt(std::trunc(X));
}

// The members belong to this call: they go into the list, or are freed when no list can be made.
VPObjectStruct *VornBindList(const std::vector<VPObjectStruct *> &Members)
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    if (list == nullptr) {
        for (VPObjectStruct *member : Members)
            VPFreeObject(member);
        return nullptr;
    }
    int index = 0;
    // Null members are skipped without using up an index, so the list has no gap that would end it
    // early.
    for (VPObjectStruct *member : Members)
        if (member != nullptr)
            VPListObjectInsert(list, index++, member);
    // The closing null marks the end, which is where VornBindListMembers stops reading.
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

// The pointers still belong to the list, so callers must not free them. Null or a non-list gives
// an empty vector.
std::vector<VPObjectStruct *> VornBindListMembers(const VPObjectStruct *List)
{
    std::vector<VPObjectStruct *> members;
    if (List == nullptr || List->ObjType != VP_OBJ_LIST_OBJ)
        return members;
    for (int i = 0; VPObjectStruct *member = VPListObjectGet(List, i); ++i)
        members.push_back(member);
    return members;
}

void VornBindCopyAttributes(VPObjectStruct *Obj, const VPObjectStruct *From)
{
    // The old attributes are replaced, not merged. Obj and From must differ, because Obj's list is
    // freed before From's is read.
    AttrFreeAttributes(&Obj->Attr);
    Obj->Attr = AttrCopyAttributes(From->Attr);
}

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

double VornBindNumericVariable(const char *Name, double Default)
{
    const VPObjectStruct *obj = VornDBFindObject(Name);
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
