// The static type check of statements and calls.
#include "VornInptTypeCheck.h"

#include <cstdio>
#include <string>

#include "VornFuncTables.h"
#include "VornInptLexer.h"
#include "VornInterpErrors.h"
#include "VornOverload.h"

namespace {

// Works out a type mask for a statement's tree without evaluating it. InptPrsrTypeCheck chooses a
// branch by token kind, and the helpers call it again for their children, so control runs down the
// tree and masks come back up. TYPE_MASK_ERROR from a child ends its parent's check, while the
// reason travels separately as the pending evaluation error. The check also leaves a mark on the
// tree's objects: an undefined name that is assigned gets a tag, which makes left-to-right order
// matter in sequences.
template <typename... Args> std::string Format(const char *Fmt, Args... Values)
{
    const int Length = std::snprintf(nullptr, 0, Fmt, Values...);
    // The first snprintf only measures. For "Func F, parameter 2" it returns 19, so 20 bytes are
    // reserved for the text and its terminator, and pop_back then drops the terminator.
    std::string Text(static_cast<std::size_t>(Length) + 1, '\0');
    std::snprintf(Text.data(), Text.size(), Fmt, Values...);
    Text.pop_back();
    return Text;
}

// Returns the error mask so that a caller can report and leave in one statement.
VornParamTypeMask Fail(int Code, const char *Prefix, VornInptPrsrTreeStruct *Node)
{
    InptPrsrErrorText(Prefix, Node->Kind, Node);
    InptEvalSetEvalError(Code);
    return TYPE_MASK_ERROR;
}

VornParamTypeMask CheckArithmetic(VornInptPrsrTreeStruct *Node, int Mode)
{
    // The right side comes first because unary minus keeps its only operand there. With two bad
    // operands, the right one is reported and the left one is not visited.
    const VornParamTypeMask Right = InptPrsrTypeCheck(Node->RightArg, Mode + 1);
    if (Right == TYPE_MASK_ERROR)
        return TYPE_MASK_ERROR;
    VornParamTypeMask Result = 0;
    bool Defined;
    if (Node->Kind == VORN_TKN_UNARY_MINUS) {
        // The single operand goes in as the first mask, with 0 for the absent second.
        Defined = OverLoadTypeCheckMasks(Node->Kind, Right, 0, &Result);
    } else {
        const VornParamTypeMask Left = InptPrsrTypeCheck(Node->LeftArg, Mode + 1);
        if (Left == TYPE_MASK_ERROR)
            return TYPE_MASK_ERROR;
        Defined = OverLoadTypeCheckMasks(Node->Kind, Left, Right, &Result);
    }
    if (!Defined)
        return Fail(IE_ERR_TYPE_MISMATCH, "Operator ", Node);
    return Result;
}

VornParamTypeMask CheckAssignment(VornInptPrsrTreeStruct *Node, int Mode)
{
    // The value is typed before the target is tagged, so in x = x + 1 with x undefined, the x on
    // the right is still seen as undefined.
    const VornParamTypeMask Value = InptPrsrTypeCheck(Node->RightArg, Mode + 1);
    if (Value == TYPE_MASK_ERROR)
        return TYPE_MASK_ERROR;
    VornInptPrsrTreeStruct *Target = Node->LeftArg;
    if (Target != nullptr && Target->Kind == VORN_TKN_NAME) {
        // Later statements of the same sequence may read the new variable.
        if (Target->ValueObj != nullptr && VP_IS_UNDEF_OBJ(Target->ValueObj))
            Target->ValueObj->Tags |= VORN_OBJ_TO_BE_ASSIGNED_TAG;
        // The assignment takes its value's mask, so in a = b = 3 the outer one sees a numeric
        // value.
        return Value;
    }
    std::string Text;
    if (Target != nullptr && Target->Kind == VORN_TKN_NUMBER)
        Text = "const: "; // a named constant has become its number
    Text += InptPrsrPrintTree(Target);
    InptEvalSetError(IE_ERR_ASSIGN_LEFT_OP, Text);
    return TYPE_MASK_ERROR;
}

// True for a sequence whose first part assigns a FUNCTION or PROCEDURE node.
bool IsDefinition(const VornInptPrsrTreeStruct *Node)
{
    const VornInptPrsrTreeStruct *First = Node->LeftArg;
    return First != nullptr && First->Kind == VORN_TKN_EQUAL && First->RightArg != nullptr &&
           (First->RightArg->Kind == VORN_TKN_FUNCTION ||
            First->RightArg->Kind == VORN_TKN_PROCEDURE);
}

VornParamTypeMask CheckSequence(VornInptPrsrTreeStruct *Node)
{
    if (IsDefinition(Node)) {
        // The body is checked when the definition runs.
        const VornInptPrsrTreeStruct *Target = Node->LeftArg->LeftArg;
        const VornInptPrsrTreeStruct *Last = Node->RightArg;
        // Sequences nest to the right: for A : (B : C) the walk ends at C. A chain that ends in
        // null is refused.
        while (Last != nullptr && Last->Kind == VORN_TKN_COLON)
            Last = Last->RightArg;
        const bool WellFormed = Target != nullptr && Target->Kind == VORN_TKN_NAME && Last != nullptr;
        return WellFormed ? TYPE_MASK_NONE : TYPE_MASK_ERROR;
    }
    // The left part must come first, since its assignments tag names that the right part may read.
    // Both parts are statements again, whatever mode the sequence was reached in.
    if (InptPrsrTypeCheck(Node->LeftArg, VORN_CHECK_STATEMENT) == TYPE_MASK_ERROR ||
        InptPrsrTypeCheck(Node->RightArg, VORN_CHECK_STATEMENT) == TYPE_MASK_ERROR)
        return TYPE_MASK_ERROR;
    return TYPE_MASK_NONE;
}

VornParamTypeMask CheckLogical(VornInptPrsrTreeStruct *Node, int Mode)
{
    // NOT has its operand on the right, so its left side is not looked at.
    if (Node->Kind != VORN_TKN_BOOL_NOT &&
        InptPrsrTypeCheck(Node->LeftArg, Mode + 1) != TYPE_MASK_NUMERIC)
        return TYPE_MASK_ERROR;
    if (InptPrsrTypeCheck(Node->RightArg, Mode + 1) != TYPE_MASK_NUMERIC)
        return TYPE_MASK_ERROR;
    return TYPE_MASK_NUMERIC;
}

// The two masks are not compared with each other: a string against a number passes here. The
// result is numeric, so it can feed AND, OR and NOT.
VornParamTypeMask CheckComparison(VornInptPrsrTreeStruct *Node, int Mode)
{
    if (InptPrsrTypeCheck(Node->LeftArg, Mode + 1) == TYPE_MASK_ERROR ||
        InptPrsrTypeCheck(Node->RightArg, Mode + 1) == TYPE_MASK_ERROR)
        return TYPE_MASK_ERROR;
    return TYPE_MASK_NUMERIC;
}

// The arguments that IF and FOR run as statements.
int ArgumentMode(VornInptToken Call, int Index)
{
    // Arguments count from 0. In IF(c, a, b), c is an operand while a and b may be procedure
    // calls; in FOR only the fourth argument may.
    if ((Call == VORN_TKN_IF && Index >= 1) || (Call == VORN_TKN_FOR && Index == 3))
        return VORN_CHECK_STATEMENT;
    return VORN_CHECK_OPERAND;
}

} // namespace

int InptPrsrCheckFuncCall(VornInptPrsrTreeStruct *Call)
{
    const VornInptPrsrFuncTableStruct *Row = VornFuncTableRow(Call->Kind);
    if (Row == nullptr) {
        Fail(IE_ERR_FATAL_ERROR, "Undefined function - ", Call);
        return 1;
    }
    const int Count = InptPrsrCountArgs(Call);
    // A row with a variable parameter count sets no limit on number or types here; each argument
    // only has to pass its own check.
    if (Row->NumParams == VORN_VAR_FUNC_PARAMS) {
        for (int k = 0; k < Count; ++k)
            if (InptPrsrTypeCheck(InptPrsrGetArg(Call, k, Count), ArgumentMode(Call->Kind, k)) ==
                TYPE_MASK_ERROR)
                return 1;
        return 0;
    }
    // This must precede the loop below, which indexes ParamTypes by argument. Two expected and
    // three given reads "2 expected in function "F", 3 found".
    if (Count != Row->NumParams) {
        InptEvalSetError(IE_ERR_NUM_PRM_MISMATCH, Format("%d expected in function \"%s\", %d found",
                                                         Row->NumParams, Row->Name, Count));
        return 1;
    }
    for (int k = 0; k < Count; ++k) {
        const VornParamTypeMask Mask =
            InptPrsrTypeCheck(InptPrsrGetArg(Call, k, Count), ArgumentMode(Call->Kind, k));
        if (Mask == TYPE_MASK_ERROR)
            return 1;
        // One shared bit is enough: a parameter that takes numbers or strings accepts a purely
        // numeric mask. TYPE_MASK_ANY is tested by itself, so it accepts a mask whatever its bits.
        if (Row->ParamTypes[k] != TYPE_MASK_ANY && (Mask & Row->ParamTypes[k]) == 0) {
            // Read the pending code before InptEvalSetError overwrites it; it turns the text into
            // "Func F, undefined parameter 2".
            const char *Gap = InptEvalGetEvalError() == IE_ERR_NO_OBJ_DEFINED ? " undefined " : " ";
            InptEvalSetError(IE_ERR_TYPE_MISMATCH,
                             Format("Func %s,%sparameter %d", Row->Name, Gap, k + 1));
            return 1;
        }
    }
    return 0;
}

VornParamTypeMask InptPrsrTypeCheck(VornInptPrsrTreeStruct *Node, int Mode)
{
    if (Node == nullptr)
        return TYPE_MASK_ERROR;
    const VornInptToken Kind = Node->Kind;
    if (Kind == VORN_TKN_FUNCTION || Kind == VORN_TKN_USER_FUNC)
        return TYPE_MASK_ANY; // user calls are typed when they run
    if (Kind == VORN_TKN_PROCEDURE)
        return TYPE_MASK_NONE;
    if (VornIsNumFuncToken(Kind))
        return InptPrsrCheckFuncCall(Node) ? TYPE_MASK_ERROR : TYPE_MASK_NUMERIC;
    // The row can be used without a null test because InptPrsrCheckFuncCall has already returned 1
    // if there is none.
    if (VornIsObjFuncToken(Kind))
        return InptPrsrCheckFuncCall(Node) ? TYPE_MASK_ERROR
                                           : VornFuncTableRow(Kind)->ReturnType;
    if (VornIsGenFuncToken(Kind)) {
        // Operands are checked with Mode + 1, so a procedure nested in an expression arrives here
        // with a nonzero mode and is refused before its arguments are looked at.
        if (Mode != VORN_CHECK_STATEMENT)
            return Fail(IE_ERR_TYPE_MISMATCH, "Procedure ", Node);
        return InptPrsrCheckFuncCall(Node) ? TYPE_MASK_ERROR : TYPE_MASK_NONE;
    }
    // The range test relies on the operator tokens being consecutive in the enumeration, as does
    // the one for comparisons below.
    if ((Kind >= VORN_TKN_PLUS && Kind <= VORN_TKN_POWER) || Kind == VORN_TKN_UNARY_MINUS)
        return CheckArithmetic(Node, Mode);
    if (Kind == VORN_TKN_EQUAL)
        return CheckAssignment(Node, Mode);
    if (Kind == VORN_TKN_COLON)
        return CheckSequence(Node);
    if (Kind >= VORN_TKN_CMP_EQUAL && Kind <= VORN_TKN_CMP_GREAT)
        return CheckComparison(Node, Mode);
    if (Kind == VORN_TKN_BOOL_AND || Kind == VORN_TKN_BOOL_OR || Kind == VORN_TKN_BOOL_NOT)
        return CheckLogical(Node, Mode);
    if (Kind == VORN_TKN_NUMBER)
        return TYPE_MASK_NUMERIC;
    if (Kind == VORN_TKN_NAME)
        return VornObjectToParamTypeMask(Node->ValueObj, Node);
    if (Kind == VORN_TKN_STRING)
        return TYPE_MASK_STRING;
    // An error that is already pending is kept, so this general message does not hide a more
    // specific cause.
    if (InptEvalGetEvalError() == IE_ERR_NONE)
        Fail(IE_ERR_FATAL_ERROR, "Token ", Node);
    return TYPE_MASK_ERROR;
}
