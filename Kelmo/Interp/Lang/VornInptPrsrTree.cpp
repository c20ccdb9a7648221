// Freeing, copying, marking and rebinding whole parse trees.
#include "VornInptPrsrTree.h"

#include <cstring>
#include <vector>

#include "VornParamTypes.h"
#include "misc.h"

namespace {

// A finished operand left on the parser's stack is freed like any node of
// its kind, so that partial trees abandoned by a parse error leave nothing.
VornInptToken BaseKind(VornInptToken Kind)
{
    return Kind >= VORN_TKN_OPERAND_MARK ? Kind - VORN_TKN_OPERAND_MARK : Kind;
}

// For these calls InptPrsrFreeTree leaves RightArg alone and releases just the node.
bool HasNoArguments(VornInptToken Kind)
{
    return Kind == VORN_TKN_EXIT || Kind == VORN_TKN_RESET || Kind == VORN_TKN_NIL;
}

bool IsUnary(VornInptToken Kind)
{
    return Kind == VORN_TKN_UNARY_MINUS || Kind == VORN_TKN_BOOL_NOT;
}

// Unary minus lies inside the first range and has to be cut out. "=", "," and ":" count as binary
// here, so argument lists and statement chains are walked through both operands.
bool IsBinary(VornInptToken Kind)
{
    return (Kind >= VORN_TKN_PLUS && Kind <= VORN_TKN_COLON && Kind != VORN_TKN_UNARY_MINUS) ||
           (Kind >= VORN_TKN_CMP_EQUAL && Kind <= VORN_TKN_BOOL_OR);
}

bool IsLeaf(VornInptToken Kind)
{
    return Kind >= VORN_TKN_NUMBER && Kind <= VORN_TKN_STRING;
}

// Nodes freed are kept for the next ones made: a user function's body is
// copied and freed on every call, so a loop of calls would otherwise
// allocate and free its nodes over and over. A bounded number is kept (the
// interpreter runs on one thread, like its object database).
class NodeStore
{
  public:
    // A recycled node still carries its old field values, and a new one is uninitialised;
    // InptPrsrNewTree overwrites every field before handing it out.
    VornInptPrsrTreeStruct *Take()
    {
        if (Spare.empty())
            return new VornInptPrsrTreeStruct;
        VornInptPrsrTreeStruct *node = Spare.back();
        Spare.pop_back();
        return node;
    }
    // The store owns the node from here on. Giving the same node twice would later hand it to two
    // trees.
    void Give(VornInptPrsrTreeStruct *Node)
    {
        if (Spare.size() < kMaxSpare)
            Spare.push_back(Node);
        else
            delete Node;
    }

  private:
    // Freeing 5000 nodes into an empty store keeps 4096 and deletes the other 904.
    static constexpr size_t kMaxSpare = 4096;
    std::vector<VornInptPrsrTreeStruct *> Spare;
};

// Never destroyed: trees may still be freed by destructors at exit.
NodeStore &Nodes()
{
    static NodeStore *store = new NodeStore;
    return *store;
}

// Releases the node's own reference and the node, but not its children, which the caller must have
// freed or saved first.
void FreeNode(VornInptPrsrTreeStruct *Node)
{
    VPFreeObject(Node->ValueObj);
    Nodes().Give(Node);
}

// The children a walk visits, or false (with the fatal report) for a kind
// that no tree may hold.
template <typename Visit> bool WalkChildren(VornInptPrsrTreeStruct *Tree, const char *Who, Visit Fn)
{
    // Null children are passed on, so each visitor must accept null. Left goes before right, which
    // fixes the leaf order that InptPrsrLeafObjects records.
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

VornInptPrsrTreeStruct *InptPrsrNewTree(VornInptToken Kind)
{
    VornInptPrsrTreeStruct *node = Nodes().Take();
    *node = VornInptPrsrTreeStruct{nullptr, nullptr, Kind, nullptr, nullptr};
    return node;
}

void InptPrsrFreeTree(VornInptPrsrTreeStruct *Tree)
{
    if (Tree == nullptr)
        return;
    const VornInptToken Kind = BaseKind(Tree->Kind);
    if (Kind == VORN_TKN_COMMA) {
        // Argument lists can be long: walk the chain instead of recursing.
        while (Tree != nullptr && BaseKind(Tree->Kind) == VORN_TKN_COMMA) {
            // The rest of the list must be read before FreeNode, which may delete the node. For
            // f(a, b, c) the loop frees a and b with their comma nodes and stops at c, which is
            // freed after it.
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

VornInptPrsrTreeStruct *InptPrsrCopyTree(const VornInptPrsrTreeStruct *Tree)
{
    if (Tree == nullptr)
        return nullptr;
    const VornInptToken Kind = BaseKind(Tree->Kind);
    // The kind is checked before a node is made, so a refused kind leaves nothing half built to
    // free.
    if (!VornIsFuncWordToken(Kind) && !IsUnary(Kind) && !IsBinary(Kind) && !IsLeaf(Kind) &&
        Kind != VORN_TKN_START) {
        VornFatalError("InptPrsrCopyTree: Undefined VornInptPrsrTreeStruct type to copy, exit");
        return nullptr;
    }
    // The unreduced kind is copied, so an operand mark survives in the copy.
    VornInptPrsrTreeStruct *Copy = InptPrsrNewTree(Tree->Kind);
    if (IsLeaf(Kind)) {
        Copy->ValueObj = Tree->ValueObj;
        // Both trees will release this object when they are freed, so the copy needs its own
        // reference. Results held by operator and call nodes are not copied; ValueObj stays null
        // there.
        if (Copy->ValueObj != nullptr)
            ++Copy->ValueObj->Count;
    } else if (Kind != VORN_TKN_START) {
        Copy->RightArg = InptPrsrCopyTree(Tree->RightArg);
        if (IsBinary(Kind))
            Copy->LeftArg = InptPrsrCopyTree(Tree->LeftArg);
        // The record is shared as a plain pointer; freeing a tree does not touch it.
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
        // The tag is set on the object, not on the leaf, so every tree sharing that object sees
        // it. Names that already have a type are left alone.
        if (Tree->ValueObj != nullptr && VP_IS_UNDEF_OBJ(Tree->ValueObj))
            Tree->ValueObj->Tags |= VORN_OBJ_TO_BE_ASSIGNED_TAG;
        return;
    }
    WalkChildren(Tree, "InptPrsrMarkToBeAssigned: Undefined VornInptPrsrTreeStruct type",
                 [](VornInptPrsrTreeStruct *Child) { InptPrsrMarkToBeAssigned(Child); });
}

void RebindVariable(VornInptPrsrTreeStruct *Tree, VPObjectStruct *Obj)
{
    if (Tree == nullptr || Obj == nullptr)
        return;
    const VornInptToken Kind = BaseKind(Tree->Kind);
    if (Kind == VORN_TKN_NAME || Kind == VORN_TKN_STRING) {
        VPObjectStruct *Old = Tree->ValueObj;
        // Names are compared while the leaf still holds Old. A leaf already bound to Obj is
        // skipped, so its count does not change.
        if (Old != nullptr && Old != Obj &&
            std::strcmp(VPGetObjectName(Old), VPGetObjectName(Obj)) == 0) {
            // The reference to Obj is taken before Old is released, so the leaf never points at an
            // object it does not hold. The changed pointer also makes a later
            // ClearResultsKeepsLeaves report false.
            ++Obj->Count;
            Tree->ValueObj = Obj;
            VPFreeObject(Old);
        }
        return;
    }
    WalkChildren(Tree, "RebindVariable: Undefined VornInptPrsrTreeStruct type",
                 [Obj](VornInptPrsrTreeStruct *Child) { RebindVariable(Child, Obj); });
}

void InptPrsrClearResults(VornInptPrsrTreeStruct *Tree)
{
    if (Tree == nullptr || IsLeaf(BaseKind(Tree->Kind)))
        return;
    VPFreeObject(Tree->ValueObj);
    // Without this reset, the next clearing or freeing of the node would release the same result
    // again.
    Tree->ValueObj = nullptr;
    WalkChildren(Tree, "InptPrsrClearResults: Undefined VornInptPrsrTreeStruct type",
                 [](VornInptPrsrTreeStruct *Child) { InptPrsrClearResults(Child); });
}

void InptPrsrLeafObjects(const VornInptPrsrTreeStruct *Tree, std::vector<VPObjectStruct *> &Out)
{
    if (Tree == nullptr)
        return;
    if (IsLeaf(BaseKind(Tree->Kind))) {
        // Null objects are recorded too, so positions stay in step with the leaves. The pointers
        // are borrowed: no count is raised.
        Out.push_back(Tree->ValueObj);
        return;
    }
    WalkChildren(const_cast<VornInptPrsrTreeStruct *>(Tree),
                 "InptPrsrLeafObjects: Undefined VornInptPrsrTreeStruct type",
                 [&Out](VornInptPrsrTreeStruct *Child) { InptPrsrLeafObjects(Child, Out); });
}

namespace
{

// Runs once or twice for every loop round and user call: the kinds are told
// apart in the order they are commonest, and the right operand (the rest of
// a chain) is followed without recursing.
void ClearAndMatchLeaves(VornInptPrsrTreeStruct *Tree, const std::vector<VPObjectStruct *> &Leaves,
                         size_t &Next, bool &Same)
{
    while (Tree != nullptr) {
        const VornInptToken Kind = BaseKind(Tree->Kind);
        if (IsLeaf(Kind)) {
            // The bound is tested before indexing because the tree may now have more leaves than
            // the list. After a mismatch the walk goes on, since the remaining results must still
            // be cleared.
            Same = Same && Next < Leaves.size() && Leaves[Next] == Tree->ValueObj;
            ++Next;
            return;
        }
        if (Tree->ValueObj != nullptr) {
            VPFreeObject(Tree->ValueObj);
            Tree->ValueObj = nullptr;
        }
        if (IsBinary(Kind)) {
            ClearAndMatchLeaves(Tree->LeftArg, Leaves, Next, Same);
        } else if (!VornIsFuncWordToken(Kind) && !IsUnary(Kind)) {
            if (Kind != VORN_TKN_START)
                VornFatalErrorPrintf("%s, exit\n",
                                     "InptPrsrClearResults: Undefined VornInptPrsrTreeStruct type");
            return;
        }
        // Left was handled first, so leaves are met in the same order as in InptPrsrLeafObjects;
        // the comparison by position depends on that.
        Tree = Tree->RightArg;
    }
}

} // namespace

bool InptPrsrClearResultsKeepsLeaves(VornInptPrsrTreeStruct *Tree,
                                     const std::vector<VPObjectStruct *> &Leaves)
{
    size_t next = 0;
    bool same = true;
    ClearAndMatchLeaves(Tree, Leaves, next, same);
    // The count catches a tree that lost leaves: with three expected and two matching ones met,
    // same is still true but next is 2.
    return same && next == Leaves.size();
}

namespace
{

// One counter serves all trees, so a change in any of them makes every earlier node list fall back
// to walking until it is listed again.
unsigned long long ShapeChanges = 0;

// Pre-order, as ClearAndMatchLeaves meets them; false at a kind that no
// tree may hold (the walk reports it).
bool ListNodes(VornInptPrsrTreeStruct *Tree, std::vector<VornInptPrsrTreeStruct *> &Inner,
               std::vector<VornInptPrsrTreeStruct *> &Leaves)
{
    while (Tree != nullptr) {
        const VornInptToken Kind = BaseKind(Tree->Kind);
        if (IsLeaf(Kind)) {
            Leaves.push_back(Tree);
            return true;
        }
        // The node is added before its kind is checked, so after a false return Inner may hold a
        // bad node; List then leaves Listed false and Inner goes unused.
        Inner.push_back(Tree);
        if (IsBinary(Kind)) {
            if (!ListNodes(Tree->LeftArg, Inner, Leaves))
                return false;
        } else if (!VornIsFuncWordToken(Kind) && !IsUnary(Kind)) {
            return Kind == VORN_TKN_START;
        }
        Tree = Tree->RightArg;
    }
    return true;
}

} // namespace

void InptPrsrNoteShapeChange() { ++ShapeChanges; }

unsigned long long InptPrsrShapeChanges() { return ShapeChanges; }

// Keeps raw node pointers, so the tree must outlive the list, and code that takes nodes out of a
// tree must call InptPrsrNoteShapeChange.
void VornInptPrsrTreeNodes::List(VornInptPrsrTreeStruct *Tree)
{
    Inner.clear();
    Leaves.clear();
    Objects.clear();
    Listed = ListNodes(Tree, Inner, Leaves);
    Shape = ShapeChanges;
    if (Listed) {
        // Objects runs parallel to Leaves: entry i is what leaf i is expected to hold.
        for (const VornInptPrsrTreeStruct *leaf : Leaves)
            Objects.push_back(leaf->ValueObj);
    } else {
        // The expected objects are needed even when listing failed, because the fallback walk
        // compares against them.
        InptPrsrLeafObjects(Tree, Objects);
    }
}

void VornInptPrsrTreeNodes::ClearResult(VornInptPrsrTreeStruct *Node)
{
    VPObjectStruct *result = Node->ValueObj;
    // The node lets go of the result before it is released, so it never refers to an object being
    // freed.
    Node->ValueObj = nullptr;
    VPFreeObject(result);
}

int InptPrsrCountArgs(const VornInptPrsrTreeStruct *Call)
{
    if (Call == nullptr || Call->RightArg == nullptr)
        return 0;
    int Count = 1;
    // Each comma node adds one to the last argument: f(a, b, c) has two commas and gives 3, f(a)
    // has none and gives 1.
    for (const VornInptPrsrTreeStruct *Node = Call->RightArg;
         Node != nullptr && BaseKind(Node->Kind) == VORN_TKN_COMMA; Node = Node->RightArg)
        ++Count;
    return Count;
}

// Count must be the value InptPrsrCountArgs gives for this call, since it tells the last argument
// from a comma node. For f(a, b, c), index 1 steps right once and takes LeftArg, which is b; index
// 2 steps twice and lands on c itself. With a Count of 2, index 1 would return the comma node
// holding b and c.
VornInptPrsrTreeStruct *InptPrsrGetArg(const VornInptPrsrTreeStruct *Call, int Index, int Count)
{
    if (Call == nullptr || Index < 0 || Index >= Count)
        return nullptr;
    VornInptPrsrTreeStruct *Node = Call->RightArg;
    for (int i = 0; i < Index && Node != nullptr; ++i)
        Node = Node->RightArg;
    if (Node != nullptr && Index < Count - 1)
        Node = Node->LeftArg;
    return Node;
}
