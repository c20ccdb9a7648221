// Calls of user functions and procedures: fresh copies of the parameters,
// the locals and the body for every call, bound to each other by name and
// pushed as two scopes.
#include <cstring>
#include <string>
#include <vector>

#include "VornInptEvalInternal.h"
#include "VornInterpErrors.h"
#include "VornInterpState.h"
#include "VornObjDB.h"
#include "VornPrintValue.h"
#include "VrnDspFormat.h"
#include "VrnInterpHostFunctions.h"

namespace
{

int UserCallDepth = 0;

constexpr const char *kReturnName = "RETURN";

// A scope of the call: pushed when there is room; otherwise the copies stay
// bound in the body only and are freed with the call.
struct CallScope {
    VPObjectStruct *Chain = nullptr;
    bool Pushed = false;
    void Push()
    {
        Pushed = VornDBPushScope(Chain);
    }
    void Release()
    {
        if (Pushed)
            VornDBPopScope();
        else
            VPFreeObjectList(Chain);
        Chain = nullptr;
        Pushed = false;
    }
};

void PrintGlobalVariables(const char *Name)
{
    VornInterpPrintf("***** DEBUG FUNC %s: global variable list =\n", Name);
    VornInterpPrintf("VORN Interpreter objects:\n\n");
    VornObjDBStack &db = VornObjDB();
    for (int i = 0; i < db.NumScopes; ++i)
        for (VPObjectStruct *obj = db.Scopes[i]; obj != nullptr; obj = obj->Pnext) {
            VornInterpPrintf("    Object \"%s\", type \"%s\".\n", VPGetObjectName(obj),
                             VPGetObjectTypeAsString(obj));
            InptEvalPrintObject(obj, 4);
        }
}

struct DepthGuard {
    DepthGuard() { ++UserCallDepth; }
    ~DepthGuard() { --UserCallDepth; }
};

} // namespace

namespace
{

// A function the host offers: the arguments are evaluated and handed over,
// the host's object is the call's value.
VornInptPrsrTreeStruct *CallHostFunction(VornInptPrsrTreeStruct *Node, VornUserFuncStruct *Rec,
                                         int Count, VornEvalCtx Ctx)
{
    VrnInterpHostFunctions *functions = VrnInterpGetHostFunctions();
    if (functions == nullptr) {
        InptEvalRaise(IE_ERR_FATAL_ERROR, Rec->HostName);
        return nullptr;
    }
    std::vector<const VPObjectStruct *> values;
    VornEvalCtx operand = InptEvalOperandCtx(Ctx);
    for (int k = 0; k < Count; ++k) {
        VornInptPrsrTreeStruct *arg = InptEvalEvalTree(InptPrsrGetArg(Node, k, Count), operand);
        if (arg == nullptr)
            return nullptr;
        values.push_back(arg->ValueObj);
    }
    VPObjectStruct *result = functions->Call(Rec->HostName, values);
    if (result == nullptr) {
        InptEvalRaise(IE_ERR_FATAL_ERROR, Rec->HostName);
        return nullptr;
    }
    InptEvalSetValue(Node, result, false);
    return Node;
}

} // namespace

// What one call works on: copies of the function's parameters and locals
// (pushed as two scopes during the call) and of its body with every
// parameter and local name bound to them. A call that ends with all of it as
// it began (the scopes hold the same objects, nothing else holds a reference
// to one, the body's leaves still hold the same objects) leaves the frame to
// the next call of the same definition, which then copies, binds and frees
// nothing: a loop of calls costs far less.
struct VornUserCallFrame {
    VPObjectStruct *Params = nullptr, *Locals = nullptr;
    // The locals' RETURN, with its name as it was found.
    VPObjectStruct *Return = nullptr;
    const char *ReturnName = nullptr;
    VornInptPrsrTreeStruct *Body = nullptr;
    unsigned Generation = 0;
    std::vector<char> Unused;              // parameter k is not used in the body
    std::vector<VPObjectStruct *> Objects; // the parameters, then the locals
    std::vector<int> Counts;               // their reference counts once bound
    // Each local's name as copied from the definition's local of that name
    // (null where either had none): while a local keeps that very string,
    // setting it back to the definition's needs no comparison of names
    // (nothing renames a call's locals, and a rename makes a new string).
    std::vector<const char *> LocalNames;
    VornInptPrsrTreeNodes BodyNodes;       // the body's nodes, its leaves bound

    VornUserCallFrame() = default;
    VornUserCallFrame(const VornUserCallFrame &) = delete;
    VornUserCallFrame &operator=(const VornUserCallFrame &) = delete;
    ~VornUserCallFrame()
    {
        InptPrsrFreeTree(Body);
        VPFreeObjectList(Params);
        VPFreeObjectList(Locals);
    }
};

namespace
{

VornUserCallFrame *BuildFrame(VornUserFuncStruct *Rec)
{
    auto *frame = new VornUserCallFrame;
    frame->Generation = Rec->Generation;
    frame->Params = VPCopyObjectList(Rec->Params, TRUE);
    frame->Locals = VPCopyObjectList(Rec->Locals, TRUE);
    frame->Body = InptPrsrCopyTree(Rec->Body);
    for (VPObjectStruct *local = frame->Locals; local != nullptr; local = local->Pnext)
        RebindVariable(frame->Body, local);
    for (VPObjectStruct *param = frame->Params; param != nullptr; param = param->Pnext) {
        const int holders = param->Count;
        RebindVariable(frame->Body, param);
        frame->Unused.push_back(param->Count == holders ? 1 : 0);
    }
    for (VPObjectStruct *chain : {frame->Params, frame->Locals})
        for (VPObjectStruct *obj = chain; obj != nullptr; obj = obj->Pnext) {
            frame->Objects.push_back(obj);
            frame->Counts.push_back(obj->Count);
        }
    frame->BodyNodes.List(frame->Body);
    const VPObjectStruct *src = Rec->Locals;
    for (VPObjectStruct *dst = frame->Locals; dst != nullptr && src != nullptr;
         dst = dst->Pnext, src = src->Pnext)
        frame->LocalNames.push_back(dst->ObjName != nullptr && src->ObjName != nullptr &&
                                            std::strcmp(dst->ObjName, src->ObjName) == 0
                                        ? dst->ObjName
                                        : nullptr);
    frame->Return = VPGetObjectByName(kReturnName, frame->Locals, TRUE);
    frame->ReturnName = frame->Return != nullptr ? frame->Return->ObjName : nullptr;
    return frame;
}

// The spare frame, its locals set back to the definition's (as fresh copies
// are), or a new one. The parameters need no reset: a call either replaces
// every parameter's value, attributes and tags with its argument's or fails,
// and a failed call's frame is not kept.
VornUserCallFrame *TakeFrame(VornUserFuncStruct *Rec)
{
    VornUserCallFrame *frame = Rec->SpareFrame;
    if (frame == nullptr)
        return BuildFrame(Rec);
    Rec->SpareFrame = nullptr;
    const VPObjectStruct *src = Rec->Locals;
    size_t k = 0;
    for (VPObjectStruct *dst = frame->Locals; dst != nullptr && src != nullptr;
         dst = dst->Pnext, src = src->Pnext, ++k) {
        const bool sameName = k < frame->LocalNames.size() && dst->ObjName != nullptr &&
                              dst->ObjName == frame->LocalNames[k];
        InptEvalCopyObject(dst, src, sameName);
    }
    return frame;
}

// Whether the scope holds exactly the objects Expected[From ..] in order
// (and no other).
bool ScopeHolds(const VPObjectStruct *Scope, const std::vector<VPObjectStruct *> &Expected,
                size_t From, size_t To)
{
    size_t k = From;
    for (const VPObjectStruct *obj = Scope; obj != nullptr; obj = obj->Pnext, ++k)
        if (k >= To || obj != Expected[k])
            return false;
    return k == To;
}

// The frame as the call found it, with both its scopes still innermost (the
// body's leaves are checked as its results are cleared). ScopesAsPushed: the
// data base's mark is the one taken when both scopes were pushed, so they
// hold what they held then, the frame's objects.
bool FrameIntact(const VornUserCallFrame &Frame, bool ScopesAsPushed)
{
    const VornObjDBStack &db = VornObjDB();
    const size_t numParams = Frame.Unused.size();
    // The scopes first: only objects they still hold may be looked at.
    if (!ScopesAsPushed) {
        if (db.NumScopes < 3 ||
            !ScopeHolds(db.Scopes[db.NumScopes - 1], Frame.Objects, 0, numParams) ||
            !ScopeHolds(db.Scopes[db.NumScopes - 2], Frame.Objects, numParams,
                        Frame.Objects.size()))
            return false;
    }
    for (size_t k = 0; k < Frame.Objects.size(); ++k)
        if (Frame.Objects[k]->Count != Frame.Counts[k])
            return false;
    return true;
}

} // namespace

int VornUserCallDepth() { return UserCallDepth; }

VornEvalValue InptEvalCallUserFunc(VornInptPrsrTreeStruct *Call, const VornEvalValue *Args,
                                   VornEvalCtx Ctx, bool WantNumber)
{
    VornUserFuncStruct *rec = Call->UserFuncRec;
    if (UserCallDepth >= kVornMaxUserCallDepth) {
        InptEvalRaise(IE_ERR_FATAL_ERROR,
                      VrnDspFormatText("User function \"%s\" nested deeper than %d calls",
                                       rec->Name, kVornMaxUserCallDepth));
        return VornEvalValue::Failure();
    }
    VornUserCallFrame *frame = TakeFrame(rec);
    CallScope params, locals;
    params.Chain = frame->Params;
    locals.Chain = frame->Locals;
    VornInptPrsrTreeStruct *body = frame->Body;
    DepthGuard depth;
    int debug = VornStateDebugFunc();
    if (debug > 0)
        VornInterpPrintf("***** DEBUG FUNC: invoking \"%s\"\n", rec->Name);

    locals.Push();

    bool ok = true;
    int position = 0;
    for (VPObjectStruct *param = params.Chain; param != nullptr; param = param->Pnext, ++position) {
        const VornEvalValue &arg = Args[position];
        const VPObjectStruct *value = arg.IsNumber() ? nullptr : arg.Node()->ValueObj;
        // The parameter's name only for the messages (not on every call).
        const auto name = [param] { return std::string(VPGetObjectName(param)); };
        if (!arg.IsNumber() && (value == nullptr || value->ObjType == VP_OBJ_UNDEF)) {
            InptEvalRaise(IE_ERR_NO_OBJ_DEFINED, VrnDspFormatText("%s's parameter %d (%s).",
                                                                  rec->Name, position + 1,
                                                                  name().c_str()));
            ok = false;
            break;
        }
        if (arg.IsNumber())
            InptEvalCopyNumber(param, arg.Number());
        else if (InptEvalCopyValue(param, value) == nullptr) {
            ok = false; // reported by the kernel (out of memory)
            break;
        }
        if (frame->Unused[static_cast<size_t>(position)])
            VornNonFatalError("Parameter \"%s\" is not used in function \"%s\"\n",
                              name().c_str(), rec->Name);
        if (debug > 2) {
            VornInterpPrintf("***** DEBUG FUNC %s: parameter %d =\n", rec->Name, position);
            InptEvalPrintObject(param, 0);
        }
    }

    VPObjectStruct *result = nullptr;
    bool returnsNumber = false;
    double number = 0.0;
    VornDBBindingMark mark;
    if (ok) {
        params.Push();
        mark = VornDBCurrentMark();
        if (debug > 4)
            PrintGlobalVariables(rec->Name);
        VornEvalCtx bodyCtx = Ctx;
        bodyCtx.Depth = kVornEvalBodyDepth;
        bodyCtx.InLoopOrFunc = 1;
        try {
            InptEvalEvalTree(body, bodyCtx);
        } catch (...) {
            // A run abandoned inside the body (a stopped script, a
            // floating-point fault): the call's scopes must not outlive it.
            InptPrsrFreeTree(body);
            params.Release();
            locals.Release();
            frame->Params = frame->Locals = nullptr;
            frame->Body = nullptr;
            delete frame;
            throw;
        }
        if (rec->IsFunction == 0) {
            if (debug >= 1)
                VornInterpPrintf("***** DEBUG FUNC: leaving \"%s\"\n", rec->Name);
        } else if (InptEvalGetEvalError() == 0) {
            // The frame's RETURN, unless the body changed what names find.
            const bool kept = frame->Return != nullptr && VornDBCurrentMark() == mark &&
                              frame->Return->ObjName == frame->ReturnName;
            VPObjectStruct *ret =
                kept ? frame->Return : VPGetObjectByName(kReturnName, locals.Chain, TRUE);
            if (ret != nullptr && WantNumber && debug <= 2 && InptEvalIsPlainNumber(ret)) {
                // Read where it is: no copy for a reader that takes the number.
                number = ret->U.R;
                returnsNumber = true;
            } else if (ret != nullptr && ret->ObjType != VP_OBJ_UNDEF) {
                result = VPCopyObject(nullptr, ret, TRUE);
                if (debug > 2) {
                    VornInterpPrintf("***** DEBUG FUNC %s: return value =\n", rec->Name);
                    InptEvalPrintObject(result, 0);
                }
            } else {
                InptEvalRaise(IE_ERR_USER_FUNC_NO_RETVAL, rec->Name);
            }
        }
    }
    const bool leavesKept = frame->BodyNodes.ClearResultsKeepsLeaves(body);
    if (ok && InptEvalGetEvalError() == 0 && params.Pushed && locals.Pushed &&
        rec->Generation == frame->Generation && rec->SpareFrame == nullptr && leavesKept &&
        FrameIntact(*frame, VornDBCurrentMark() == mark)) {
        // Everything is as the call found it: the frame waits for the next.
        VornDBTakeScope();
        VornDBTakeScope();
        rec->SpareFrame = frame;
    } else {
        InptPrsrFreeTree(body);
        params.Release();
        locals.Release();
        frame->Params = frame->Locals = nullptr;
        frame->Body = nullptr;
        delete frame;
    }
    if (!ok || InptEvalGetEvalError() != 0) {
        VPFreeObject(result);
        return VornEvalValue::Failure();
    }
    if (rec->IsFunction == 0)
        return VornEvalValue::Held(InptEvalSetUndefined(Call));
    if (returnsNumber) {
        if (Call->ValueObj != nullptr)
            InptEvalSetValue(Call, nullptr, false);
        return VornEvalValue::Plain(number);
    }
    InptEvalSetValue(Call, result, false);
    return VornEvalValue::Held(Call);
}

void InptEvalDropSpareFrame(VornUserFuncStruct *Rec)
{
    delete Rec->SpareFrame;
    Rec->SpareFrame = nullptr;
}

namespace
{

VornEvalValue UserCall(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx, bool WantNumber)
{
    VornUserFuncStruct *rec = Node->UserFuncRec;
    if (rec == nullptr)
        return VornEvalValue::Failure();
    int count = InptPrsrCountArgs(Node);
    if (rec->IsHostFunction)
        return VornEvalValue::Held(CallHostFunction(Node, rec, count, Ctx));
    if (count != rec->NumParams) {
        InptEvalRaise(IE_ERR_NUM_PRM_MISMATCH,
                      VrnDspFormatText("%d expected in function \"%s\"", rec->NumParams,
                                       rec->Name));
        return VornEvalValue::Failure();
    }
    // The usual few arguments without an allocation per call.
    constexpr int kInlineArgs = 8;
    VornEvalValue inlineArgs[kInlineArgs];
    std::vector<VornEvalValue> manyArgs;
    if (count > kInlineArgs)
        manyArgs.resize(static_cast<size_t>(count));
    VornEvalValue *args = count > kInlineArgs ? manyArgs.data() : inlineArgs;
    VornEvalCtx operand = InptEvalOperandCtx(Ctx);
    // The argument list is walked once, as InptPrsrGetArg would find each.
    VornInptPrsrTreeStruct *rest = Node->RightArg;
    for (int k = 0; k < count; ++k) {
        const bool last = k == count - 1;
        args[k] = InptEvalValue(last ? rest : rest->LeftArg, operand);
        if (!args[k].Ok())
            return VornEvalValue::Failure();
        if (!last)
            rest = rest->RightArg;
    }
    return InptEvalCallUserFunc(Node, args, Ctx, WantNumber);
}

} // namespace

VornInptPrsrTreeStruct *InptEvalUserCall(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    const VornEvalValue value = UserCall(Node, Ctx, false);
    return value.Node(); // never a plain number: none was asked for
}

VornEvalValue InptEvalUserCallValue(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    return UserCall(Node, Ctx, true);
}
