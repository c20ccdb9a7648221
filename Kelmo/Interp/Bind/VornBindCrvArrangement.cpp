// CARNGMNT2: a curve arrangement of the kernel kept across calls on the
// curve object each call returns.
//
// The arrangement is a kept state of the objects that carry it: the object
// an operation returns shares it with the input, and so does every copy an
// assignment makes, so a chain through variables continues it as the nested
// form does. The last carrier to go frees it. Operations 14 and 15 end it for
// every carrier at once; a carrier used after that is told so instead of
// reaching a freed arrangement.
#include <vector>

#include "VornBindConventions.h"
#include "VornBindIntersect.h"
#include "VornInterpErrors.h"
#include "user.h"

namespace {

constexpr int kAttrArrangement = 249;
const char *const kOpComplete = "CA op complete";
const char *const kOpError = "CA error in curve arrangement input/computation";
const char *const kEnded = "CARNGMNT2: the curve arrangement of this object was ended "
                           "(operation 14 or 15); build a new one with operation 1";

enum class Param { Number, List };

// The parameters an operation reads, in order; false for the operations
// that take the parameter list as it is (none read).
std::vector<Param> ParamsOf(int Op)
{
    switch (Op) {
    case 1:
        return {Param::Number, Param::Number, Param::Number, Param::Number};
    case 3:
    case 5:
        return {Param::Number, Param::Number};
    case 8:
        return {Param::List, Param::Number};
    case 14:
        return {Param::Number, Param::Number, Param::Number};
    case 4:
    case 6:
    case 7:
    case 9:
    case 10:
    case 13:
        return {Param::Number};
    default:
        return {};
    }
}

// The parameter record: numbers point into Numbers (sized by the caller),
// lists are the list objects. False (after the message for a wrong kind)
// when the list does not fit.
bool ReadParams(int Op, const VPObjectStruct *List, std::vector<double> &Numbers, void **Record)
{
    const std::vector<Param> wanted = ParamsOf(Op);
    const std::vector<VPObjectStruct *> given = VornBindListMembers(List);
    bool ok = given.size() == wanted.size();
    Numbers.assign(wanted.size(), 0.0);
    for (size_t i = 0; i < wanted.size() && i < given.size(); ++i) {
        if (wanted[i] == Param::Number) {
            if (given[i]->ObjType != VP_OBJ_NUMERIC) {
                VornInterpPrintf("Input parameter %d was expected as numeric", static_cast<int>(i));
                ok = false;
                continue;
            }
            Numbers[i] = given[i]->U.R;
            Record[i] = &Numbers[i];
        }
        else {
            if (given[i]->ObjType != VP_OBJ_LIST_OBJ) {
                VornInterpPrintf("Input parameter %d was expected as a list object",
                                 static_cast<int>(i));
                ok = false;
                continue;
            }
            Record[i] = given[i];
        }
    }
    return ok;
}

// Copies of the curves of a curve object or of the curve objects of a list.
CagdCrvStruct *CopyCurves(const VPObjectStruct *Input)
{
    if (Input->ObjType == VP_OBJ_CURVE)
        return CagdCrvCopyList(Input->U.Crvs);
    CagdCrvStruct *chain = nullptr, **tail = &chain;
    for (const VPObjectStruct *m : VornBindListMembers(Input)) {
        if (m->ObjType != VP_OBJ_CURVE)
            continue;
        *tail = CagdCrvCopyList(m->U.Crvs);
        while (*tail != nullptr)
            tail = &(*tail)->Pnext;
    }
    return chain;
}

void FreeArrangement(void *State)
{
    UserCrvArngmntFree(static_cast<UserCrvArngmntStruct *>(State));
}

// Ends the arrangement for every object that carries it and takes it off
// the input; the caller owns it from now on.
void EndArrangement(VPObjectStruct *Input)
{
    AttrIDEndObjectKeptState(Input, kAttrArrangement);
    AttrIDFreeObjectAttribute(Input, kAttrArrangement);
}

} // namespace

VPObjectStruct *CrvCrvInterArrangment2(VPObjectStruct *Input, const double *Operation,
                                       VPObjectStruct *Params)
{
    const int op = VornBindRound(*Operation);
    if (op < 1 || op > 15)
        return VPGenSTRObject(kOpComplete);
    auto *state =
        static_cast<UserCrvArngmntStruct *>(AttrIDGetObjectKeptState(Input, kAttrArrangement));
    if (op != 1 && state == nullptr) {
        if (AttrIDObjectKeptStateEnded(Input, kAttrArrangement)) {
            VornInterpPutStr(kEnded);
            return VPGenSTRObject(kOpError);
        }
        return VPGenSTRObject(kOpComplete);
    }

    void *record[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    std::vector<double> numbers;
    if (op == 1) {
        // The input object first, then its four numbers.
        if (!ReadParams(op, Params, numbers, record + 1))
            return VPGenSTRObject(kOpError);
        record[0] = Input;
    }
    else if (!ReadParams(op, Params, numbers, record))
        return VPGenSTRObject(kOpError);

    if (op == 15) {
        EndArrangement(Input);
        UserCrvArngmnt(15, state, record);
        return VPGenSTRObject(kOpComplete);
    }
    if (state != nullptr && op != 1) {
        CagdCrvFreeList(state->Crvs);
        state->Crvs = CopyCurves(Input);
    }
    UserCrvArngmntStruct *result = UserCrvArngmnt(op, op == 1 ? nullptr : state, record);
    if (result == nullptr) {
        if (state != nullptr && op != 1) {
            CagdCrvFreeList(state->Crvs);
            state->Crvs = nullptr;
        }
        if (op == 1)
            VornInterpPutStr("Input is singular, colinear, or not plannar");
        return VPGenSTRObject(kOpError);
    }
    if (result->Msg != nullptr && result->Msg[0] != '\0')
        VornInterpPutStr(result->Msg);
    VornCrvPtr curves(result->Crvs);
    result->Crvs = nullptr;
    if (op == 14) {
        VPObjectStruct *output = result->Output;
        result->Output = nullptr;
        EndArrangement(Input);
        UserCrvArngmntFree(result);
        return output != nullptr ? output : VPGenSTRObject(kOpComplete);
    }
    if (op == 12 || curves == nullptr) {
        if (op == 1) // a new arrangement no object carries
            UserCrvArngmntFree(result);
        return VPGenSTRObject(kOpComplete);
    }
    VPObjectStruct *obj = VPGenCRVObject(curves.release());
    if (op == 1)
        AttrIDSetObjectKeptState(obj, kAttrArrangement, result, FreeArrangement);
    else
        AttrIDShareObjectKeptState(obj, Input, kAttrArrangement);
    return obj;
}
