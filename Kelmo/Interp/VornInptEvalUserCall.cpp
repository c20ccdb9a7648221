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

namespace
{

// Number of user calls now running, one inside the other. Each evaluates its body on the C++
// stack, which is why InptEvalCallUserFunc limits it.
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
        // A pushed chain goes with its scope; one that found no room is still owned here and is
        // freed directly. Clearing both fields afterwards keeps a second Release from popping
        // another scope.
        if (Pushed)
            VornDBPopScope();
        else
            VPFreeObjectList(Chain);
        Chain = nullptr;
        Pushed = false;
    }
};

// Lists the objects of every scope on the stack, not just the outermost one.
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

// Counts through a destructor so that the depth also falls when an exception leaves the body.
struct DepthGuard {
    DepthGuard() { ++UserCallDepth; }
    ~DepthGuard() { --UserCallDepth; }
};

} // namespace

int VornUserCallDepth() { return UserCallDepth; }

// Args must hold one evaluated node for each parameter; InptEvalUserCall checks the count before
// calling. The result, or an undefined value for a procedure, is stored in Call itself, while an
// error gives null.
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
    CallScope params, locals;
    // Fresh copies give each call, recursive ones included, its own variables and leave those of
    // the function record untouched.
    params.Chain = VPCopyObjectList(rec->Params, TRUE);
    locals.Chain = VPCopyObjectList(rec->Locals, TRUE);
    // Rebinding changes the object pointers in the leaves, so it must work on a copy and not on
    // the stored body.
    VornInptPrsrTreeStruct *body = InptPrsrCopyTree(rec->Body);
    DepthGuard depth;
    int debug = VornStateDebugFunc();
    if (debug > 0)
        VornInterpPrintf("***** DEBUG FUNC: invoking \"%s\"\n", rec->Name);

    // Locals are bound before parameters. If both share a name, the later binding wins and the
    // body's nodes end up at the parameter.
    for (VPObjectStruct *local = locals.Chain; local != nullptr; local = local->Pnext)
        RebindVariable(body, local);
    locals.Push();

    bool ok = true;
    int position = 0;
    for (VPObjectStruct *param = params.Chain; param != nullptr; param = param->Pnext, ++position) {
        VPObjectStruct *value = Args[position]->ValueObj;
        // The value is copied over param, so the name is saved first and set again afterwards.
        // RebindVariable finds the parameter's nodes by this name.
        std::string name = VPGetObjectName(param);
        if (value == nullptr || value->ObjType == VP_OBJ_UNDEF) {
            InptEvalRaise(IE_ERR_NO_OBJ_DEFINED, VrnDspFormatText("%s's parameter %d (%s).",
                                                                  rec->Name, position + 1,
                                                                  name.c_str()));
            ok = false;
            break;
        }
        VPCopyObject(param, value, TRUE);
        VPSetObjectName(param, name.c_str());
        // Each node bound to param raises its Count by one. A parameter used twice adds 2; an
        // unchanged Count means that the body never names it, which is reported while the call
        // goes on.
        int holders = param->Count;
        RebindVariable(body, param);
        if (param->Count == holders)
            VornNonFatalError("Parameter \"%s\" is not used in function \"%s\"\n", name.c_str(),
                              rec->Name);
        if (debug > 2) {
            VornInterpPrintf("***** DEBUG FUNC %s: parameter %d =\n", rec->Name, position);
            InptEvalPrintObject(param, 0);
        }
    }

    VPObjectStruct *result = nullptr;
    if (ok) {
        // Reached only when every parameter has a value. After a failed one the chain stays
        // unpushed and Release frees it directly.
        params.Push();
        if (debug > 4)
            PrintGlobalVariables(rec->Name);
        VornEvalCtx bodyCtx = Ctx;
        bodyCtx.Depth = kVornEvalBodyDepth;
        bodyCtx.InLoopOrFunc = 1;
        // The returned node is not looked at; errors in the body show up through
        // InptEvalGetEvalError.
        InptEvalEvalTree(body, bodyCtx);
        if (rec->IsFunction == 0) {
            if (debug >= 1)
                VornInterpPrintf("***** DEBUG FUNC: leaving \"%s\"\n", rec->Name);
        } else if (InptEvalGetEvalError() == 0) {
            // Looked up among this call's locals only, so the RETURN of an outer call cannot be
            // taken for it. If it is still undefined, the body never gave a result.
            VPObjectStruct *ret = VPGetObjectByName("RETURN", locals.Chain, TRUE);
            if (ret != nullptr && ret->ObjType != VP_OBJ_UNDEF) {
                // Copied because the locals are released before the result is handed over.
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
    // The body goes first, since its leaves hold counted references to the copies. The scopes then
    // come off in the reverse order of their pushes: parameters, then locals.
    InptPrsrFreeTree(body);
    params.Release();
    locals.Release();
    if (!ok || InptEvalGetEvalError() != 0) {
        VPFreeObject(result);
        return nullptr;
    }
    if (rec->IsFunction == 0)
        return InptEvalSetUndefined(Call);
    InptEvalSetValue(Call, result, false);
    return Call;
}

VornInptPrsrTreeStruct *InptEvalUserCall(VornInptPrsrTreeStruct *Node, VornEvalCtx Ctx)
{
    VornUserFuncStruct *rec = Node->UserFuncRec;
    if (rec == nullptr)
        return nullptr;
    int count = InptPrsrCountArgs(Node);
    if (count != rec->NumParams) {
        InptEvalRaise(IE_ERR_NUM_PRM_MISMATCH,
                      VrnDspFormatText("%d expected in function \"%s\"", rec->NumParams,
                                       rec->Name));
        return nullptr;
    }
    // Holds at least one entry, so that data() points to a real element even for a call without
    // arguments.
    std::vector<VornInptPrsrTreeStruct *> args(count > 0 ? count : 1, nullptr);
    VornEvalCtx operand = InptEvalOperandCtx(Ctx);
    // Arguments are evaluated from first to last before the function's own scopes are pushed, so
    // their names are not looked up among its locals. The first failure ends the call.
    for (int k = 0; k < count; ++k) {
        args[k] = InptEvalEvalTree(InptPrsrGetArg(Node, k, count), operand);
        if (args[k] == nullptr)
            return nullptr;
    }
    return InptEvalCallUserFunc(Node, args.data(), Ctx);
}
