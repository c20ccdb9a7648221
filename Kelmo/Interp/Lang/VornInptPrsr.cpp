// The operator-precedence parser: an explicit stack of nodes, two precedence
// tables, and shift/reduce decisions on the arriving token.
#include "VornInptPrsr.h"

#include <algorithm>
#include <vector>

#include "VornInptLexer.h"
#include "VornInterpErrors.h"
#include "VornInptQueue.h"
#include "VornObjDB.h"
#include "VornParamTypes.h"

namespace {

// Turns the tokens of one statement into a tree by shift and reduce. Parser::Run pushes a start
// node and repeats Step until the tree is done or a parse error is set; Step weighs the topmost
// waiting operator against the arriving token and either shifts the token or folds the top entries
// into one. A finished operand is marked in its node's kind, so unmarked entries are the operators
// still waiting. Parsers share one stack, so a parse must end before another starts.
struct StackEntry {
    VornInptPrsrTreeStruct *Node;
    int Height; // of the subtree, so that no walk of the tree can overflow
};

// Lives as long as the interpreter; entry 0 holds the start node.
std::vector<StackEntry> &NodeStack()
{
    static std::vector<StackEntry> Stack;
    return Stack;
}

bool IsFuncWord(VornInptToken Kind)
{
    return VornIsFuncWordToken(Kind);
}

// Weight of an operator already on the stack; Step shifts unless it is above the arriving token's
// weight in InputPrecedence. A higher stack weight groups to the left: in "a-b-c" 80 beats 70, so
// a-b is folded first. Equal weights, such as 30 and 30 for ',', group to the right: "a,b,c"
// becomes a,(b,c). Operands weigh 180, above every arriving token, and so are marked at once.
int StackPrecedence(VornInptToken Kind)
{
    if (IsFuncWord(Kind))
        return 160;
    switch (Kind) {
    case VORN_TKN_PLUS:
    case VORN_TKN_MINUS: return 80;
    case VORN_TKN_MULT:
    case VORN_TKN_DIV: return 100;
    case VORN_TKN_POWER: return 120;
    case VORN_TKN_UNARY_MINUS:
    case VORN_TKN_BOOL_NOT: return 125;
    case VORN_TKN_BOOL_AND:
    case VORN_TKN_BOOL_OR: return 50;
    case VORN_TKN_COLON: return 40;
    case VORN_TKN_COMMA: return 30;
    case VORN_TKN_OPEN_PAREN: return 20;
    case VORN_TKN_CLOSE_PAREN:
    case VORN_TKN_NUMBER:
    case VORN_TKN_NAME:
    case VORN_TKN_STRING: return 180;
    case VORN_TKN_START:
    case VORN_TKN_END: return 10;
    default:
        if (Kind == VORN_TKN_EQUAL || (Kind >= VORN_TKN_CMP_EQUAL && Kind <= VORN_TKN_CMP_GREAT))
            return 55;
        return 0;
    }
}

// A prefix operator arrives with 130, above the 120 of a waiting '^', so "2^-1" shifts the minus.
// Once on the stack its 125 beats the 110 of '^', so "c*-a^b" negates a before the power. ')'
// arrives with 15, which folds everything down to its '(' at 20.
int InputPrecedence(VornInptToken Kind)
{
    if (IsFuncWord(Kind))
        return 150;
    switch (Kind) {
    case VORN_TKN_PLUS:
    case VORN_TKN_MINUS: return 70;
    case VORN_TKN_MULT:
    case VORN_TKN_DIV: return 90;
    case VORN_TKN_POWER: return 110;
    case VORN_TKN_UNARY_MINUS:
    case VORN_TKN_BOOL_NOT: return 130;
    case VORN_TKN_BOOL_AND:
    case VORN_TKN_BOOL_OR: return 50;
    case VORN_TKN_COLON: return 40;
    case VORN_TKN_COMMA: return 30;
    case VORN_TKN_OPEN_PAREN: return 170;
    case VORN_TKN_CLOSE_PAREN: return 15;
    case VORN_TKN_NUMBER:
    case VORN_TKN_NAME:
    case VORN_TKN_STRING: return 170;
    default:
        if (Kind == VORN_TKN_EQUAL || (Kind >= VORN_TKN_CMP_EQUAL && Kind <= VORN_TKN_CMP_GREAT))
            return 55;
        return 0;
    }
}

bool IsMarked(const StackEntry &Entry)
{
    return Entry.Node->Kind >= VORN_TKN_OPERAND_MARK;
}

void Mark(StackEntry &Entry)
{
    Entry.Node->Kind += VORN_TKN_OPERAND_MARK;
}

void Unmark(VornInptPrsrTreeStruct *Node)
{
    if (Node->Kind >= VORN_TKN_OPERAND_MARK)
        Node->Kind -= VORN_TKN_OPERAND_MARK;
}

bool IsBinaryOperator(VornInptToken Kind)
{
    return (Kind >= VORN_TKN_PLUS && Kind <= VORN_TKN_POWER) ||
           (Kind >= VORN_TKN_EQUAL && Kind <= VORN_TKN_COLON) ||
           (Kind >= VORN_TKN_CMP_EQUAL && Kind <= VORN_TKN_BOOL_OR);
}

class Parser {
  public:
    VornInptPrsrTreeStruct *Run();

  private:
    std::vector<StackEntry> &Stack = NodeStack();
    VornInptToken Lookahead = VORN_TKN_NONE;
    double Number = 0.0;
    VornInptPrsrTreeStruct *Result = nullptr;

    void ReadToken() { Lookahead = InptPrsrGetToken(&Number); }
    int Top() const { return static_cast<int>(Stack.size()) - 1; }
    int TopmostOperator(int Below) const;
    void Fail(int Code) { InptPrsrSetParseError(Code); }
    void FailWithText(int Code, const char *Prefix, const StackEntry &Entry);
    bool Step();
    void Shift();
    void ReduceParenthesis(int OpenIndex);
    void ReduceOperator(int Index);
    void SetHeight(StackEntry &Entry, int ChildHeight);
};

// Run keeps the unmarked start node at entry 0, so a search from the top finds an operator; -1
// comes back when the search starts below that entry.
int Parser::TopmostOperator(int Below) const
{
    for (int i = Below; i >= 0; --i)
        if (!IsMarked(Stack[i]))
            return i;
    return -1;
}

void Parser::FailWithText(int Code, const char *Prefix, const StackEntry &Entry)
{
    InptPrsrErrorText(Prefix, Entry.Node->Kind, Entry.Node);
    Fail(Code);
}

void Parser::SetHeight(StackEntry &Entry, int ChildHeight)
{
    Entry.Height = std::max(Entry.Height, ChildHeight + 1);
    if (Entry.Height > VORN_PRSR_MAX_TREE_HEIGHT)
        Fail(IP_ERR_STACK_OVERFLOW);
}

void Parser::Shift()
{
    VornInptPrsrTreeStruct *Node = InptPrsrNewTree(Lookahead);
    const std::string &Text = VornInterpTokenText();
    switch (Lookahead) {
    case VORN_TKN_USER_FUNC: Node->UserFuncRec = InptPrsrCurrentUserFunc(); break;
    case VORN_TKN_NUMBER: Node->ValueObj = VPGenNUMValObject(Number); break;
    case VORN_TKN_STRING: Node->ValueObj = VPGenSTRObject(Text.c_str()); break;
    case VORN_TKN_NAME: {
        // The node shares the variable with the data base, which keeps it.
        VPObjectStruct *Obj = VornDBFindObject(Text.c_str());
        if (Obj == nullptr)
            Obj = VornDBCreateUndefined(Text.c_str());
        ++Obj->Count;
        Node->ValueObj = Obj;
        break;
    }
    default: break;
    }
    // Pushed before the next read, so that a read that throws leaves the node where ClearStack
    // finds it. The read comes last because it replaces the token text, Number and current user
    // function used above.
    Stack.push_back({Node, 1});
    ReadToken();
}

void Parser::ReduceParenthesis(int OpenIndex)
{
    // Counts the finished operands inside while "(" is still there. Commas have already joined
    // several arguments into one, so "f(a,b)" gives 1 and "f()" gives 0.
    const int Inside = Top() - OpenIndex;
    InptPrsrFreeTree(Stack[OpenIndex].Node);
    Stack.erase(Stack.begin() + OpenIndex);
    StackEntry &Below = Stack[OpenIndex - 1];
    const VornInptToken Kind = Below.Node->Kind;
    auto TakeArgument = [&]() {
        if (Inside == 1) {
            StackEntry Arg = Stack[OpenIndex];
            Unmark(Arg.Node);
            Below.Node->RightArg = Arg.Node;
            Stack.pop_back();
            SetHeight(Below, Arg.Height);
        }
        Mark(Below);
    };
    // A name outweighs an arriving '(' (180 to 170) and so was marked before the '(' was shifted,
    // hence the mark in this test.
    if (Kind == VORN_TKN_NAME + VORN_TKN_OPERAND_MARK) {
        const VPObjectStruct *Obj = Below.Node->ValueObj;
        VornInterpTokenText() = Obj != nullptr ? VPGetObjectName(Obj) : "";
        Fail(IP_ERR_UNDEF_FUNC);
    } else if (Kind >= VORN_TKN_FUNCTION && Kind <= VORN_TKN_USER_FUNC) {
        TakeArgument();
    } else if (Kind == VORN_TKN_EXIT || Kind == VORN_TKN_RESET || Kind == VORN_TKN_NIL) {
        if (Inside > 0)
            FailWithText(IP_ERR_PARAM_FUNC, "", Below);
        else
            Mark(Below);
    } else if (IsFuncWord(Kind)) {
        if (Inside == 0)
            FailWithText(IP_ERR_NO_PARAM_FUNC, "", Below);
        else
            TakeArgument();
    } else if (Inside == 1) {
        // A parenthesised expression: its operand takes the place of "(".
    } else {
        Fail(IP_ERR_PARAM_MATCH);
    }
    // After a failure nothing more is read, as that would overwrite the token text the message
    // needs.
    if (InptPrsrGetParseError() == IP_ERR_NONE)
        ReadToken();
}

void Parser::ReduceOperator(int Index)
{
    // What lies above the next lower operator is folded: one entry is a fresh operand, two a
    // prefix operator with its operand, three a binary operator between its operands. For "a+b"
    // the '+' is at 2, Lower is 0 and Above is 3.
    const int Lower = TopmostOperator(Index - 1);
    if (Lower < 0) {
        Fail(IP_ERR_WRONG_SYNTAX);
        return;
    }
    const int Above = Top() - Lower;
    if (Above == 1) {
        StackEntry &Entry = Stack[Top()];
        const VornInptToken Kind = Entry.Node->Kind;
        if (Kind >= VORN_TKN_NUMBER && Kind <= VORN_TKN_STRING)
            Mark(Entry);
        else
            FailWithText(IP_ERR_PARAM_EXPECT, "Found ", Entry);
    } else if (Above == 2) {
        StackEntry &Operator = Stack[Top() - 1];
        const VornInptToken Kind = Operator.Node->Kind;
        if (Kind == VORN_TKN_UNARY_MINUS || Kind == VORN_TKN_BOOL_NOT) {
            StackEntry Operand = Stack[Top()];
            Unmark(Operand.Node);
            Operator.Node->RightArg = Operand.Node;
            Stack.pop_back();
            Mark(Operator);
            SetHeight(Operator, Operand.Height);
        } else if (Kind == VORN_TKN_OPEN_PAREN) {
            Fail(IP_ERR_PARAM_MATCH);
        } else {
            const StackEntry &TopEntry = Stack[Top()];
            const bool TopIsOperator =
                TopEntry.Node->Kind >= VORN_TKN_PLUS && TopEntry.Node->Kind <= VORN_TKN_BOOL_NOT;
            FailWithText(IP_ERR_ONE_OPERAND, "Found ", TopIsOperator ? TopEntry : Operator);
        }
    } else if (Above == 3) {
        StackEntry &Left = Stack[Top() - 2];
        StackEntry &Operator = Stack[Top() - 1];
        StackEntry Right = Stack[Top()];
        if (!IsBinaryOperator(Operator.Node->Kind)) {
            FailWithText(IP_ERR_TWO_OPERAND, "Found Operator ", Operator);
            return;
        }
        Unmark(Left.Node);
        Unmark(Right.Node);
        Operator.Node->LeftArg = Left.Node;
        Operator.Node->RightArg = Right.Node;
        // Built before the resize, which removes the entry Operator refers to; the result then
        // takes Left's place.
        StackEntry Combined{Operator.Node, 1};
        SetHeight(Combined, std::max(Left.Height, Right.Height));
        Stack.resize(Stack.size() - 2);
        Stack[Top()] = Combined;
        Mark(Stack[Top()]);
    } else {
        Fail(IP_ERR_WRONG_SYNTAX);
    }
}

// A fold of an operator keeps the lookahead, so one token can set off several: in "1+2*3;" the '*'
// (90) is shifted over '+' (80), then ';' (0) folds '*' first and '+' next. False means that
// Result is ready.
bool Parser::Step()
{
    const int Index = TopmostOperator(Top());
    const VornInptToken Kind = Stack[Index].Node->Kind;
    // Tested first, since ')' weighs 15 against the start node's 10 and would otherwise be
    // shifted.
    if (Lookahead == VORN_TKN_CLOSE_PAREN && Kind == VORN_TKN_START) {
        Fail(IP_ERR_PARAM_MATCH);
    } else if (StackPrecedence(Kind) <= InputPrecedence(Lookahead)) {
        Shift();
    } else if (Lookahead == VORN_TKN_CLOSE_PAREN && Kind == VORN_TKN_OPEN_PAREN) {
        ReduceParenthesis(Index);
    } else if (Lookahead == VORN_TKN_END && Kind == VORN_TKN_START) {
        // Exactly one operand must be left above the start node: ";" alone leaves none and "a b;"
        // two, and both are errors.
        if (Top() == 1) {
            Result = Stack[1].Node;
            Unmark(Result);
            InptPrsrFreeTree(Stack[0].Node);
            // The tree now belongs to the caller; emptying the stack keeps ClearStack from freeing
            // it as well.
            Stack.clear();
            return false;
        }
        Fail(IP_ERR_WRONG_SYNTAX);
    } else {
        ReduceOperator(Index);
    }
    return true;
}

VornInptPrsrTreeStruct *Parser::Run()
{
    Stack.clear();
    Stack.push_back({InptPrsrNewTree(VORN_TKN_START), 1});
    ReadToken();
    while (InptPrsrGetParseError() == IP_ERR_NONE && Step()) {
    }
    return Result;
}

// Frees whatever a failed parse left on the stack.
void ClearStack()
{
    // Each node hangs from one stack entry or one parent, so freeing the entries' trees reaches
    // every node once.
    for (StackEntry &Entry : NodeStack())
        InptPrsrFreeTree(Entry.Node);
    NodeStack().clear();
}

} // namespace

VornInptPrsrTreeStruct *InptPrsrParseExpr()
{
    Parser TheParser;
    try {
        VornInptPrsrTreeStruct *Tree = TheParser.Run();
        if (InptPrsrGetParseError() != IP_ERR_NONE) {
            InptPrsrFreeTree(Tree);
            ClearStack();
            return nullptr;
        }
        return Tree;
    } catch (...) {
        // The input ended inside the statement: the run loop takes over.
        ClearStack();
        throw;
    }
}

VornInptPrsrTreeStruct *InptPrsrParseStatement()
{
    InptPrsrSetPrevToken(VORN_TKN_END);
    // Run's loop does not start while an old error is set, so it has to be cleared before the
    // parse.
    InptPrsrSetParseError(IP_ERR_NONE);
    return InptPrsrParseExpr();
}
