// The parse-tree node and the operations on whole trees: free, copy, print
// back to script text, mark names to be assigned, rebind names.
#ifndef KELMO_INTERP_VORN_INPT_PRSR_TREE_H
#define KELMO_INTERP_VORN_INPT_PRSR_TREE_H

#include <cstddef>
#include <string>
#include <vector>

#include "VornInterpTokens.h"
#include "vp.h"

// A user-defined function or procedure (kept by the control-flow code).
struct VornUserFuncStruct;

struct VornInptPrsrTreeStruct {
    // Binary operators: the right operand; unary minus and "!": the operand;
    // calls: the argument list; ",": the rest of the list; ":": what follows.
    VornInptPrsrTreeStruct *RightArg;
    // Binary operators: the left operand; ",": the current argument; ":": the
    // statement before the colon.
    VornInptPrsrTreeStruct *LeftArg;
    VornInptToken Kind;
    // One counted reference: the literal, the variable, or the last result of
    // a call or operator node.
    VPObjectStruct *ValueObj;
    VornUserFuncStruct *UserFuncRec;
};

// The largest height a statement's tree may reach; deeper statements are
// refused by the parser so that every recursive walk stays within the stack.
constexpr int VORN_PRSR_MAX_TREE_HEIGHT = 10000;

// The default limit of a printed tree, in characters.
constexpr std::size_t VORN_PRSR_PRINT_LIMIT = 100000;

// A new node of the given kind with every other field empty.
VornInptPrsrTreeStruct *InptPrsrNewTree(VornInptToken Kind);

// Frees the tree with its objects (each release honours the reference count).
void InptPrsrFreeTree(VornInptPrsrTreeStruct *Tree);
// A deep copy; leaves share their objects with the source (one more reference).
VornInptPrsrTreeStruct *InptPrsrCopyTree(const VornInptPrsrTreeStruct *Tree);
// Appends the tree as script text to Text, keeping it within Size characters
// ("..." marks a cut). Level 0, 1 or 2 steers the parentheses.
void LocalPrintTree(const VornInptPrsrTreeStruct *Tree, int Level, std::string &Text,
                    std::size_t Size);
// The tree printed at level 0 into a fresh text.
std::string InptPrsrPrintTree(const VornInptPrsrTreeStruct *Tree,
                              std::size_t Size = VORN_PRSR_PRINT_LIMIT);
// Gives every name leaf of undefined type the to-be-assigned mark.
void InptPrsrMarkToBeAssigned(VornInptPrsrTreeStruct *Tree);
// Every name or string leaf whose object has Obj's name takes Obj instead.
void RebindVariable(VornInptPrsrTreeStruct *Tree, VPObjectStruct *Obj);
// Frees the results every operator and call node holds (as a fresh copy of
// the tree has none); leaves keep their objects.
void InptPrsrClearResults(VornInptPrsrTreeStruct *Tree);
// The objects of the tree's leaves, in a fixed walk order, appended to Out.
void InptPrsrLeafObjects(const VornInptPrsrTreeStruct *Tree, std::vector<VPObjectStruct *> &Out);
// InptPrsrClearResults, telling at the same time (in one walk) whether the
// leaves hold exactly the objects Leaves, in InptPrsrLeafObjects' order.
bool InptPrsrClearResultsKeepsLeaves(VornInptPrsrTreeStruct *Tree,
                                     const std::vector<VPObjectStruct *> &Leaves);

// The trees of a run change shape in one place only: a function defined in
// a statement takes its body out of the statement's tree. That place tells
// it here, so that lists of a tree's nodes (below) know when to walk again.
void InptPrsrNoteShapeChange();
// How many times that happened.
unsigned long long InptPrsrShapeChanges();

// The nodes of a tree that is run again and again (a loop's statement, a
// function's body), listed once: clearing its results after a run and
// telling whether its leaves still hold the objects they held when listed
// (InptPrsrClearResultsKeepsLeaves) then take no walk of the tree. Once any
// tree changed shape it walks the tree, as that function does.
class VornInptPrsrTreeNodes
{
  public:
    // Lists the tree's nodes; the objects its leaves hold now are the ones
    // expected of them from then on.
    void List(VornInptPrsrTreeStruct *Tree);
    // InptPrsrClearResultsKeepsLeaves for the listed tree.
    bool ClearResultsKeepsLeaves(VornInptPrsrTreeStruct *Tree)
    {
        if (!Listed || Shape != InptPrsrShapeChanges())
            return InptPrsrClearResultsKeepsLeaves(Tree, Objects);
        for (VornInptPrsrTreeStruct *node : Inner)
            if (node->ValueObj != nullptr)
                ClearResult(node);
        bool same = true;
        const size_t count = Leaves.size();
        for (size_t i = 0; i < count; ++i)
            same &= Leaves[i]->ValueObj == Objects[i];
        return same;
    }

  private:
    static void ClearResult(VornInptPrsrTreeStruct *Node);
    std::vector<VornInptPrsrTreeStruct *> Inner, Leaves;
    std::vector<VPObjectStruct *> Objects;
    unsigned long long Shape = 0;
    bool Listed = false;
};

// Arguments of a call node: their count, and argument Index (from 0) of Count.
int InptPrsrCountArgs(const VornInptPrsrTreeStruct *Call);
VornInptPrsrTreeStruct *InptPrsrGetArg(const VornInptPrsrTreeStruct *Call, int Index, int Count);

#endif
