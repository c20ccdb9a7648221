// Names of tokens and the descriptions of offending tokens in messages.
#include <cstdio>

#include "VornFuncTables.h"
#include "VornInptLexer.h"
#include "VornInptTypeCheck.h"
#include "VornInterpErrors.h"

namespace {

// Puts tokens and parse trees into words for messages. InptPrsrTokenName names one token, from its
// node's value where that fits; InptPrsrErrorText adds the printed expression and, for an
// operator, a line from DescribeOperand on each operand, then replaces the shared token text with
// the result. The table is indexed by the distance from VORN_TKN_PLUS, so its order must follow
// the token numbers up to VORN_TKN_CLOSE_PAREN.
const char *const kOperatorNames[] = {
    "+", "-", "*", "/", "^", "(Unary) -", "=", ",", ":", ";", "==", "!=", "<=", ">=", "<", ">",
    "&&", "||", "!", "(", ")",
};

std::string PrintNumber(double Value)
{
    char Text[64];
    std::snprintf(Text, sizeof(Text), "%g", Value);
    return Text;
}

// "\n\t<Side> Operand: "<name>" (<type> type)" for one operand of an operator.
std::string DescribeOperand(const char *Side, VornInptPrsrTreeStruct *Operand)
{
    const VornParamTypeMask Mask = InptPrsrTypeCheck(Operand, VORN_CHECK_OPERAND);
    const char *TypeName =
        VPGetObjectTypeAsString2(static_cast<VPObjStructType>(VornParamTypeMaskToObjType(Mask)));
    return std::string("\n\t") + Side + " Operand: \"" + InptPrsrTokenName(Operand->Kind, Operand) +
           "\" (" + (TypeName != nullptr ? TypeName : "") + " type)";
}

} // namespace

std::string InptPrsrTokenName(VornInptToken Token, const VornInptPrsrTreeStruct *Node)
{
    // The parser adds this mark to the kind of a finished operand; it has to come off before the
    // ranges below can match.
    if (Token > VORN_TKN_OPERAND_MARK)
        Token -= VORN_TKN_OPERAND_MARK;
    if (Token >= VORN_TKN_FUNCTION && Token <= VORN_TKN_USER_FUNC)
        return "UserFunc";
    if (VornIsTableFuncToken(Token)) {
        const VornInptPrsrFuncTableStruct *Row = VornFuncTableRow(Token);
        if (Row != nullptr)
            return Row->Name;
    }
    if (Token >= VORN_TKN_PLUS && Token <= VORN_TKN_CLOSE_PAREN)
        return kOperatorNames[Token - VORN_TKN_PLUS];
    // Without a node, or with a value of another type, the cases below fall back to a general word
    // such as "Numeric".
    const VPObjectStruct *Obj = Node != nullptr ? Node->ValueObj : nullptr;
    switch (Token) {
    case VORN_TKN_NUMBER:
        return Obj != nullptr && VP_IS_NUM_OBJ(Obj) ? PrintNumber(Obj->U.R) : "Numeric";
    case VORN_TKN_NAME:
        return Obj != nullptr && VPGetObjectName(Obj)[0] != '\0' ? VPGetObjectName(Obj)
                                                                 : "Parameter";
    case VORN_TKN_STRING:
        return Obj != nullptr && VP_IS_STR_OBJ(Obj) && Obj->U.Str != nullptr ? Obj->U.Str
                                                                             : "String";
    default: {
        char Text[32];
        std::snprintf(Text, sizeof(Text), "Token %d\n", Token);
        return Text;
    }
    }
}

void InptPrsrErrorText(const char *Prefix, VornInptToken Token,
                       const VornInptPrsrTreeStruct *Node)
{
    std::string Text = std::string(Prefix) + "\"" + InptPrsrTokenName(Token, Node) +
                       "\",\n\tExpression: " + InptPrsrPrintTree(Node);
    // The remainder drops the operand mark if there is one, so an operator already folded into an
    // operand gets its operand lines too. Unary minus and '!' have just a right operand, hence the
    // separate null tests.
    const VornInptToken Kind = Token % VORN_TKN_OPERAND_MARK;
    if (Node != nullptr && Kind >= VORN_TKN_PLUS && Kind <= VORN_TKN_BOOL_NOT) {
        if (Node->LeftArg != nullptr)
            Text += DescribeOperand("Left", Node->LeftArg);
        if (Node->RightArg != nullptr)
            Text += DescribeOperand("Right", Node->RightArg);
    }
    VornInterpTokenText() = std::move(Text);
}
