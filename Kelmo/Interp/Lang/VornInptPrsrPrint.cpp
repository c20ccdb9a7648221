// Printing a parse tree back to script text. Dependency records re-parse the
// printed statements, so an operand whose grouping the plain layout would lose
// (a - (b - c), -(a + b), (a == b) == c) is put in parentheses.
#include <cstdio>

#include "VornFuncTables.h"
#include "VornInptEval.h"
#include "VornInptPrsrTree.h"
#include "misc.h"

namespace {

// Strips the operand mark the parser may leave on a node, so marked and plain kinds print alike.
VornInptToken BaseKind(const VornInptPrsrTreeStruct *Node)
{
    return Node->Kind % VORN_TKN_OPERAND_MARK;
}

// Binding strength as the parser sees it (higher binds tighter).
int Precedence(VornInptToken Kind)
{
    switch (Kind) {
    case VORN_TKN_UNARY_MINUS:
    case VORN_TKN_BOOL_NOT: return 90;
    case VORN_TKN_POWER: return 80;
    case VORN_TKN_MULT:
    case VORN_TKN_DIV: return 70;
    case VORN_TKN_PLUS:
    case VORN_TKN_MINUS: return 60;
    case VORN_TKN_BOOL_AND:
    case VORN_TKN_BOOL_OR: return 40;
    case VORN_TKN_COLON: return 30;
    case VORN_TKN_COMMA: return 20;
    default:
        // "=" and the comparisons share one strength, so the side test in LosesGrouping decides
        // between them: a = (b == c) prints as a=b==c, while (a == b) == c keeps its pair.
        if (Kind == VORN_TKN_EQUAL || (Kind >= VORN_TKN_CMP_EQUAL && Kind <= VORN_TKN_CMP_GREAT))
            return 50;
        return 100; // leaves and calls
    }
}

// Relies on the token order: plus to power must stay contiguous. Operators outside that range are
// taken to group to the right.
bool LeftAssociative(VornInptToken Kind)
{
    return Kind >= VORN_TKN_PLUS && Kind <= VORN_TKN_POWER;
}

// Whether the layout of Child at Level already wraps it in parentheses.
bool LayoutParenthesises(VornInptToken Child, int Level)
{
    // These conditions must match the Open tests and the unary minus layout in LocalPrintTree. If
    // they drift apart, an operand gets two pairs of parentheses or none.
    if (Child == VORN_TKN_PLUS || Child == VORN_TKN_MINUS)
        return Level >= 1;
    if (Child == VORN_TKN_MULT || Child == VORN_TKN_DIV)
        return Level == 2;
    return Child == VORN_TKN_UNARY_MINUS;
}

// A weaker child always needs a pair: in a*(b+c), 60 is below 70. At equal strength the side
// decides: for a-(b-c) both are 60 and minus groups to the left, so the right child needs a pair,
// while (a-b)-c prints bare.
bool LosesGrouping(VornInptToken Child, VornInptToken Parent, bool RightSide)
{
    const int ChildPrec = Precedence(Child);
    const int ParentPrec = Precedence(Parent);
    if (ChildPrec != ParentPrec)
        return ChildPrec < ParentPrec;
    // Prefix operators have a single operand, so nesting them at equal strength cannot be misread.
    if (ParentPrec == 90 || ParentPrec == 100)
        return false;
    return LeftAssociative(Parent) ? RightSide : !RightSide;
}

// An empty argument list is a null RightArg, which prints nothing, so such a call comes out as the
// head followed by "()".
void PrintArguments(const VornInptPrsrTreeStruct *Call, const char *Head, std::string &Text,
                    std::size_t Size)
{
    Text += Head;
    Text += '(';
    LocalPrintTree(Call->RightArg, 0, Text, Size);
    Text += ')';
}

void PrintOperand(const VornInptPrsrTreeStruct *Child, const VornInptPrsrTreeStruct *Parent,
                  bool RightSide, int Level, std::string &Text, std::size_t Size)
{
    // "!" shares the binary layout below but has no left operand; this return leaves just the sign
    // and its right operand.
    if (Child == nullptr)
        return;
    const VornInptToken Kind = BaseKind(Child);
    if (LosesGrouping(Kind, BaseKind(Parent), RightSide) && !LayoutParenthesises(Kind, Level)) {
        Text += '(';
        // Level restarts at 0 because the pair just opened already protects the child; passing the
        // old level on could add a second one.
        LocalPrintTree(Child, 0, Text, Size);
        Text += ')';
    } else {
        LocalPrintTree(Child, Level, Text, Size);
    }
}

const char *OperatorText(VornInptToken Kind)
{
    static const char *const Texts[] = {"+", "-", "*", "/", "^", "-", "=", ",", ":", ";",
                                        "==", "!=", "<=", ">=", "<", ">", "&&", "||", "!"};
    // The table is indexed by distance from VORN_TKN_PLUS, so its entries must follow the token
    // order exactly, including those printed by other branches.
    return Texts[Kind - VORN_TKN_PLUS];
}

void PrintLeaf(const VornInptPrsrTreeStruct *Tree, VornInptToken Kind, std::string &Text)
{
    const VPObjectStruct *Obj = Tree->ValueObj;
    if (Kind == VORN_TKN_NUMBER) {
        char Number[64];
        std::snprintf(Number, sizeof(Number), "%g", Obj != nullptr ? Obj->U.R : 0.0);
        Text += Number;
    } else if (Kind == VORN_TKN_STRING) {
        Text += '"';
        if (Obj != nullptr && VP_IS_STR_OBJ(Obj) && Obj->U.Str != nullptr)
            Text += Obj->U.Str;
        Text += '"';
    } else {
        Text += Obj != nullptr ? VPGetObjectName(Obj) : "NONE";
    }
}

} // namespace

void LocalPrintTree(const VornInptPrsrTreeStruct *Tree, int Level, std::string &Text,
                    std::size_t Size)
{
    if (Tree == nullptr)
        return;
    // The test runs on entering each node and keeps 100 characters in reserve: with Size 1000, a
    // text of 900 still goes on and one of 901 is cut. Adding to the length instead of subtracting
    // from Size avoids unsigned wraparound for a small Size.
    if (Text.size() + 100 > Size) {
        // Nodes visited after the cut arrive here too; looking at the last character avoids
        // stacking one mark directly on another.
        if (Text.empty() || Text.back() != '.')
            Text += "...";
        return;
    }
    const VornInptToken Kind = BaseKind(Tree);
    if (Kind == VORN_TKN_FUNCTION) {
        PrintArguments(Tree, "function", Text, Size);
    } else if (Kind == VORN_TKN_PROCEDURE) {
        PrintArguments(Tree, "procedure", Text, Size);
    } else if (Kind == VORN_TKN_USER_FUNC) {
        PrintArguments(Tree, Tree->UserFuncRec != nullptr ? Tree->UserFuncRec->Name : "", Text,
                       Size);
    } else if (VornIsTableFuncToken(Kind)) {
        const VornInptPrsrFuncTableStruct *Row = VornFuncTableRow(Kind);
        PrintArguments(Tree, Row != nullptr ? Row->Name : "", Text, Size);
    } else if (Kind >= VORN_TKN_NUMBER && Kind <= VORN_TKN_STRING) {
        PrintLeaf(Tree, Kind, Text);
    } else if (Kind == VORN_TKN_PLUS || Kind == VORN_TKN_MINUS) {
        // Level is 1 for operands of "*" and "/", 2 for those of "^"; a sum needs its pair in both
        // places, a product only in the second.
        const bool Open = Level >= 1;
        if (Open)
            Text += '(';
        PrintOperand(Tree->LeftArg, Tree, false, 0, Text, Size);
        Text += OperatorText(Kind);
        PrintOperand(Tree->RightArg, Tree, true, 0, Text, Size);
        if (Open)
            Text += ')';
    } else if (Kind == VORN_TKN_MULT || Kind == VORN_TKN_DIV) {
        const bool Open = Level == 2;
        if (Open)
            Text += '(';
        PrintOperand(Tree->LeftArg, Tree, false, 1, Text, Size);
        Text += OperatorText(Kind);
        // Level 1 does not wrap a product, so the pair in a/(b*c) comes from PrintOperand.
        PrintOperand(Tree->RightArg, Tree, true, 1, Text, Size);
        if (Open)
            Text += ')';
    } else if (Kind == VORN_TKN_POWER) {
        PrintOperand(Tree->LeftArg, Tree, false, 2, Text, Size);
        Text += '^';
        PrintOperand(Tree->RightArg, Tree, true, 2, Text, Size);
    } else if (Kind == VORN_TKN_UNARY_MINUS) {
        // The pair is part of this layout at every level. The operand starts again at level 0, so
        // a sum below it gets its own pair from PrintOperand: (-(a+b)).
        Text += "(-";
        PrintOperand(Tree->RightArg, Tree, true, 0, Text, Size);
        Text += ')';
    } else if (Kind >= VORN_TKN_EQUAL && Kind <= VORN_TKN_BOOL_NOT &&
               Kind != VORN_TKN_SEMICOLON_NODE) {
        PrintOperand(Tree->LeftArg, Tree, false, Level, Text, Size);
        Text += OperatorText(Kind);
        PrintOperand(Tree->RightArg, Tree, true, Level, Text, Size);
    } else if (Kind == VORN_TKN_START) {
        LocalPrintTree(Tree->RightArg, Level, Text, Size);
    } else if (Kind >= VORN_TKN_PLUS && Kind <= VORN_TKN_CLOSE_PAREN) {
        VornFatalError("LocalPrintTree: Undefined VornInptPrsrTreeStruct token to print, exit");
    } else {
        VornFatalError("LocalPrintTree: Undefined VornInptPrsrTreeStruct type to print, exit");
    }
}

std::string InptPrsrPrintTree(const VornInptPrsrTreeStruct *Tree, std::size_t Size)
{
    std::string Text;
    LocalPrintTree(Tree, 0, Text, Size);
    return Text;
}
