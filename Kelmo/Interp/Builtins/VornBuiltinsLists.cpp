// List built-ins of the script language.
#include "VornBuiltinsLists.h"

#include <string>

#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "VornObjDB.h"

namespace
{

// Member N (from 1) of List, or null after the error.
VPObjectStruct *Member(VPObjectStruct *List, double N)
{
    if (List == nullptr || List->ObjType != VP_OBJ_LIST_OBJ) {
        VornNonFatalError("None list object ignored.");
        return nullptr;
    }
    // N is rounded before the test, and indices run from 1 to the length: a list of three accepts
    // 1 to 3, which become members 0 to 2.
    const int index = VornRoundToInt(N);
    if (index < 1 || index > VPListObjectLength(List)) {
        VornNonFatalError("Out of range of list.");
        return nullptr;
    }
    // The member still belongs to the list. Callers that give the script an object of its own must
    // copy it.
    return VPListObjectGet(List, index - 1);
}

} // namespace

VPObjectStruct *GetNilList() { return VPGenLISTObject(nullptr); }

VPObjectStruct *GetNthList(VPObjectStruct *List, const double *N)
{
    VPObjectStruct *member = Member(List, *N);
    // The deep copy can be changed or freed without touching the list.
    return member != nullptr ? VPCopyObject(nullptr, member, TRUE) : nullptr;
}

// Gives the member itself, so a change made through the result shows in the list.
VPObjectStruct *RefNthList(VPObjectStruct *List, const double *N) { return Member(List, *N); }

VPObjectStruct *GetSubObjectName(VPObjectStruct *List, const double *N)
{
    VPObjectStruct *member = Member(List, *N);
    return member != nullptr ? VPGenSTRObject(VPGetObjectName(member)) : nullptr;
}

// Counts members from 1, as GETNAME reads them.
void SetSubObjectName(VPObjectStruct *List, const double *N, const char *Name)
{
    if (VPObjectStruct *member = Member(List, *N))
        VPSetObjectName(member, Name);
}

void SnocList(VPObjectStruct *Obj, VPObjectStruct *List)
{
    if (Obj == nullptr)
        return;
    if (List == nullptr || List->ObjType != VP_OBJ_LIST_OBJ) {
        VornInterpPutStr("None list object ignored.");
        return;
    }
    // The list gets a copy of its own, so the same object can be appended twice. Appending a list
    // to itself adds a copy of its earlier state and makes no cycle.
    VPObjectStruct *copy = VPCopyObject(nullptr, Obj, TRUE);
    if (copy == nullptr)
        return;
    VPSetObjectName(copy, Obj->ObjName);
    VPListObjectAppend(List, copy);
}

VPObjectStruct *SplitLnkList2ObjList(VPObjectStruct *Obj) { return VPLinkedListToObjList(Obj); }

VPObjectStruct *GenerateInstance(const char *Name, VPObjectStruct *MatObj)
{
    // VornStrUpper works in place, so it gets a local copy. The lookup and the instance then use
    // the same upper-case name.
    std::string upper = Name;
    VornStrUpper(upper.data());
    if (VornDBFindObject(upper.c_str()) == nullptr) {
        VornInterpPutStr("INSTANCE: No object by this name to instantiate.");
        return nullptr;
    }
    // The instance is made from the name and the matrix, not from the object found, which serves
    // only as a check. MatObj must be a matrix object.
    return VPGenINSTNCObject(upper.c_str(), *MatObj->U.Mat);
}
