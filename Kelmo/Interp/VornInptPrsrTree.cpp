// Freeing, copying, marking and rebinding whole parse trees.
#include "VornInptPrsrTree.h"

#include "VornParamTypes.h"
#include "misc.h"

namespace {

// A finished operand left on the parser's stack is freed like any node of
// its kind, so that partial trees abandoned by a parse error leave nothing.
VornInptToken BaseKind(VornInptToken Kind)
{
    // Marked kinds are the plain kind plus the mark, so taking it off lets both forms share one
    // set of tests. Unmarked kinds pass unchanged.
    return Kind >= VORN_TKN_OPERAND_MARK ? Kind - VORN_TKN_OPERAND_MARK : Kind;
}

bool HasNoArguments(VornInptToken Kind)
{
    return Kind == VORN_TKN_EXIT || Kind == VORN_TKN_RESET || Kind == VORN_TKN_NIL;
}

bool IsUnary(VornInptToken Kind)
{
    return Kind == VORN_TKN_UNARY_MINUS || Kind == VORN_TKN_BOOL_NOT;
}

// Relies on the order of the token values: a token placed inside either range becomes binary.
// Unary minus lies within the first range and has to be taken out.
bool IsBinary(VornInptToken Kind)
{
    return (Kind >= VORN_TKN_PLUS && Kind <= VORN_TKN_COLON && Kind != VORN_TKN_UNARY_MINUS) ||
           (Kind >= VORN_TKN_CMP_EQUAL && Kind <= VORN_TKN_BOOL_OR);
}

bool IsLeaf(VornInptToken Kind)
{
    return Kind >= VORN_TKN_NUMBER && Kind <= VORN_TKN_STRING;
}

// Gives up the node's reference to its value but leaves children and UserFuncRec alone. Children
// must be freed or saved before this call.
void FreeNode(VornInptPrsrTreeStruct *Node)
{
    VPFreeObject(Node->ValueObj);
    delete Node;
}

// The children a walk visits, or false (with the fatal report) for a kind
// that no tree may hold.
template <typename Visit> bool WalkChildren(VornInptPrsrTreeStruct *Tree, const char *Who, Visit Fn)
{
    const VornInptToken Kind = BaseKind(Tree->Kind);
    if (VornIsFuncWordToken(Kind) || IsUnary(Kind)) {
        Fn(Tree->RightArg);
    } else if (IsBinary(Kind)) {
        Fn(Tree->LeftArg);
        Fn(Tree->RightArg);
    } else if (!IsLeaf(Kind) && Kind != VORN_TKN_START) {
        VornFatalErrorPrintf("%s, exit\n", Who);
        return false;
    }
    return true;
}

} // namespace

// The caller owns the new node and releases it, with whatever is hung below it, through
// InptPrsrFreeTree.
VornInptPrsrTreeStruct *InptPrsrNewTree(VornInptToken Kind)
{
    return new VornInptPrsrTreeStruct{nullptr, nullptr, Kind, nullptr, nullptr};
}

void InptPrsrFreeTree(VornInptPrsrTreeStruct *Tree)
{
    if (Tree == nullptr)
        return;
    const VornInptToken Kind = BaseKind(Tree->Kind);
    if (Kind == VORN_TKN_COMMA) {
        // Argument lists can be long: walk the chain instead of recursing.
        while (Tree != nullptr && BaseKind(Tree->Kind) == VORN_TKN_COMMA) {
            // Saved before the node is deleted. For the arguments a, b, c the tree is a comma
            // holding a and a second comma holding b and c: the loop frees a and b, and the call
            // after it frees c.
            VornInptPrsrTreeStruct *Rest = Tree->RightArg;
            InptPrsrFreeTree(Tree->LeftArg);
            FreeNode(Tree);
            Tree = Rest;
        }
        InptPrsrFreeTree(Tree);
        return;
    }
    if (VornIsFuncWordToken(Kind)) {
        if (!HasNoArguments(Kind))
            InptPrsrFreeTree(Tree->RightArg);
    } else if (IsUnary(Kind)) {
        InptPrsrFreeTree(Tree->RightArg);
    } else if (IsBinary(Kind)) {
        InptPrsrFreeTree(Tree->LeftArg);
        InptPrsrFreeTree(Tree->RightArg);
    } else if (!(Kind >= VORN_TKN_OPEN_PAREN && Kind <= VORN_TKN_START)) {
        VornFatalErrorPrintf("%s (%d).\n",
                             "InptPrsrFreeTree: Undefined VornInptPrsrTreeStruct type to free",
                             Tree->Kind);
    }
    FreeNode(Tree);
}

// Copies the structure but shares the objects in the leaves. Inner nodes start without a value, so
// results of an earlier evaluation are not carried over.
VornInptPrsrTreeStruct *InptPrsrCopyTree(const VornInptPrsrTreeStruct *Tree)
{
    if (Tree == nullptr)
        return nullptr;
    const VornInptToken Kind = BaseKind(Tree->Kind);
    if (!VornIsFuncWordToken(Kind) && !IsUnary(Kind) && !IsBinary(Kind) && !IsLeaf(Kind) &&
        Kind != VORN_TKN_START) {
        VornFatalError("InptPrsrCopyTree: Undefined VornInptPrsrTreeStruct type to copy, exit");
        return nullptr;
    }
    // Uses the kind as it stands, with any operand mark, while the tests around it use the plain
    // kind.
    VornInptPrsrTreeStruct *Copy = InptPrsrNewTree(Tree->Kind);
    if (IsLeaf(Kind)) {
        // The copy holds its own counted reference, so either tree can be freed first, and
        // RebindVariable can point a leaf elsewhere without touching the other tree.
        Copy->ValueObj = Tree->ValueObj;
        if (Copy->ValueObj != nullptr)
            ++Copy->ValueObj->Count;
    } else if (Kind != VORN_TKN_START) {
        Copy->RightArg = InptPrsrCopyTree(Tree->RightArg);
        if (IsBinary(Kind))
            Copy->LeftArg = InptPrsrCopyTree(Tree->LeftArg);
        // The function record is only pointed at; freeing a tree does not free it.
        if (Kind >= VORN_TKN_FUNCTION && Kind <= VORN_TKN_USER_FUNC)
            Copy->UserFuncRec = Tree->UserFuncRec;
    }
    return Copy;
}

void InptPrsrMarkToBeAssigned(VornInptPrsrTreeStruct *Tree)
{
    if (Tree == nullptr)
        return;
    if (BaseKind(Tree->Kind) == VORN_TKN_NAME) {
        // Names that already have a value are left untagged.
        if (Tree->ValueObj != nullptr && VP_IS_UNDEF_OBJ(Tree->ValueObj))
            Tree->ValueObj->Tags |= VORN_OBJ_TO_BE_ASSIGNED_TAG;
        return;
    }
    WalkChildren(Tree, "InptPrsrMarkToBeAssigned: Undefined VornInptPrsrTreeStruct type",
                 [](VornInptPrsrTreeStruct *Child) { InptPrsrMarkToBeAssigned(Child); });
}

// Points each name or string leaf whose object has Obj's name at Obj itself. Objects are matched
// by name, not by identity, which is how a copied variable takes the place of its original.
void RebindVariable(VornInptPrsrTreeStruct *Tree, VPObjectStruct *Obj)
{
    if (Tree == nullptr || Obj == nullptr)
        return;
    const VornInptToken Kind = BaseKind(Tree->Kind);
    if (Kind == VORN_TKN_NAME || Kind == VORN_TKN_STRING) {
        VPObjectStruct *Old = Tree->ValueObj;
        // Leaves already at Obj are skipped, so a repeated call does not raise its Count again.
        if (Old != nullptr && std::string(VPGetObjectName(Old)) == VPGetObjectName(Obj) &&
            Old != Obj) {
            // The new reference is counted and stored before the old one is dropped, so the node
            // never points at a freed object. InptEvalCallUserFunc reads this Count to see whether
            // a parameter is used.
            ++Obj->Count;
            Tree->ValueObj = Obj;
            VPFreeObject(Old);
        }
        return;
    }
    WalkChildren(Tree, "RebindVariable: Undefined VornInptPrsrTreeStruct type",
                 [Obj](VornInptPrsrTreeStruct *Child) { RebindVariable(Child, Obj); });
}

int InptPrsrCountArgs(const VornInptPrsrTreeStruct *Call)
{
    if (Call == nullptr || Call->RightArg == nullptr)
        return 0;
    // Commas chain to the right, so the count is one more than the commas met: a, b, c has two
    // commas and gives 3.
    int Count = 1;
    for (const VornInptPrsrTreeStruct *Node = Call->RightArg;
         Node != nullptr && BaseKind(Node->Kind) == VORN_TKN_COMMA; Node = Node->RightArg)
        ++Count;
    return Count;
}

// Count must come from InptPrsrCountArgs for the same call, as it tells which argument is the
// last.
VornInptPrsrTreeStruct *InptPrsrGetArg(const VornInptPrsrTreeStruct *Call, int Index, int Count)
{
    if (Call == nullptr || Index < 0 || Index >= Count)
        return nullptr;
    VornInptPrsrTreeStruct *Node = Call->RightArg;
    for (int i = 0; i < Index && Node != nullptr; ++i)
        Node = Node->RightArg;
    // All arguments but the last are the left child of their comma. Of a, b, c, index 1 takes one
    // step to the second comma and then its left child b; index 2 takes two steps and lands on c
    // itself.
    if (Node != nullptr && Index < Count - 1)
        Node = Node->LeftArg;
    return Node;
}
