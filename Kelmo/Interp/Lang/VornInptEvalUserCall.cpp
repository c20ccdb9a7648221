// Calls of user functions and procedures: fresh copies of the parameters,
// the locals and the body for every call, bound to each other by name and
// pushed as two scopes.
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
    VornInptPrsrTreeStruct *Body = nullptr;
    unsigned Generation = 0;
    std::vector<char> Unused;              // parameter k is not used in the body
    std::vector<VPObjectStruct *> Objects; // the parameters, then the locals
    std::vector<int> Counts;               // their reference counts once bound
    std::vector<VPObjectStruct *> Leaves;  // the body's leaf objects once bound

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
    InptPrsrLeafObjects(frame->Body, frame->Leaves);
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
    for (VPObjectStruct *dst = frame->Locals; dst != nullptr && src != nullptr;
         dst = dst->Pnext, src = src->Pnext)
        VPCopyObject(dst, src, TRUE);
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
// body's leaves are checked as its results are cleared).
bool FrameIntact(const VornUserCallFrame &Frame)
{
    const VornObjDBStack &db = VornObjDB();
    if (db.NumScopes < 3)
        return false;
    const size_t numParams = Frame.Unused.size();
    // The scopes first: only objects they still hold may be looked at.
    if (!ScopeHolds(db.Scopes[db.NumScopes - 1], Frame.Objects, 0, numParams) ||
        !ScopeHolds(db.Scopes[db.NumScopes - 2], Frame.Objects, numParams, Frame.Objects.size()))
        return false;
    for (size_t k = 0; k < Frame.Objects.size(); ++k)
        if (Frame.Objects[k]->Count != Frame.Counts[k])
            return false;
    return true;
}

} // namespace

int VornUserCallDepth() { return UserCallDepth; }

VornInptPrsrTreeStruct *InptEvalCallUserFunc(VornInptPrsrTreeStruct *Call,
                                             VornInptPrsrTreeStruct **Args, VornEvalCtx Ctx)
{
    VornUserFuncStruct *rec = Call->UserFuncRec;
    if (UserCallDepth >= kVornMaxUserCallDepth) {
        InptEvalRaise(IE_ERR_FATAL_ERROR,
                      VrnDspFormatText("User function \"%s\" nested deeper than %d calls",
                                       rec->Name, kVornMaxUserCallDepth));
        return nullptr;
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
        VPObjectStruct *value = Args[position]->ValueObj;
        // The parameter's name only for the messages (not on every call).
        const auto name = [param] { return std::string(VPGetObjectName(param)); };
        if (value == nullptr || value->ObjType == VP_OBJ_UNDEF) {
            InptEvalRaise(IE_ERR_NO_OBJ_DEFINED, VrnDspFormatText("%s's parameter %d (%s).",
                                                                  rec->Name, position + 1,
                                                                  name().c_str()));
            ok = false;
            break;
        }
        if (VPCopyObjectValue(param, value) == nullptr) {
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
    if (ok) {
        params.Push();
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
            VPObjectStruct *ret = VPGetObjectByName("RETURN", locals.Chain, TRUE);
            if (ret != nullptr && ret->ObjType != VP_OBJ_UNDEF) {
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
    const bool leavesKept = InptPrsrClearResultsKeepsLeaves(body, frame->Leaves);
    if (ok && InptEvalGetEvalError() == 0 && params.Pushed && locals.Pushed &&
        rec->Generation == frame->Generation && rec->SpareFrame == nullptr && leavesKept &&
        FrameIntact(*frame)) {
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
        return nullptr;
    }
    if (rec->IsFunction == 0)
        return InptEvalSetUndefined(Call);
    InptEvalSetValue(Call, result, false);
    return Call;
}

void InptEvalDropSpareFrame(VornUserFuncStruct *Rec)
{
    delete Rec->SpareFrame;
    Rec->SpareFrame = nullptr;
}

VornInptPrsrTreeStruct *InptEvalUserCall(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    VornUserFuncStruct *rec = Node->UserFuncRec;
    if (rec == nullptr)
        return nullptr;
    int count = InptPrsrCountArgs(Node);
    if (rec->IsHostFunction)
        return CallHostFunction(Node, rec, count, Ctx);
    if (count != rec->NumParams) {
        InptEvalRaise(IE_ERR_NUM_PRM_MISMATCH,
                      VrnDspFormatText("%d expected in function \"%s\"", rec->NumParams,
                                       rec->Name));
        return nullptr;
    }
    // The usual few arguments without an allocation per call.
    constexpr int kInlineArgs = 8;
    VornInptPrsrTreeStruct *inlineArgs[kInlineArgs] = {};
    std::vector<VornInptPrsrTreeStruct *> manyArgs;
    if (count > kInlineArgs)
        manyArgs.assign(static_cast<size_t>(count), nullptr);
    VornInptPrsrTreeStruct **args = count > kInlineArgs ? manyArgs.data() : inlineArgs;
    VornEvalCtx operand = InptEvalOperandCtx(Ctx);
    for (int k = 0; k < count; ++k) {
        args[k] = InptEvalEvalTree(InptPrsrGetArg(Node, k, count), operand);
        if (args[k] == nullptr)
            return nullptr;
    }
    return InptEvalCallUserFunc(Node, args, Ctx);
}
