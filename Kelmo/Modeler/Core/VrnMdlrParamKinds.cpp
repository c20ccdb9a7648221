/*
 * Sorts a parameter's type word into a kind, and gives each kind the letter, names and default
 * texts of its coding item. The sorting goes from the broadest mark to the narrowest: the table
 * bit, then the widget byte, then whole-word matches, then the geometry bits. The questions about
 * kernel objects bypass the kinds and test the bits of the word directly, because one parameter
 * may take several object types. Nothing here keeps changing state, so the functions can be called
 * in any order.
 */
#include "VrnMdlrParamKinds.h"

#include <cctype>
#include <cstring>
#include <string>

#include "VrnMdlrRegistry.h"
#include "vp.h"

namespace
{

constexpr VrnMdlrExprType kWidgetByte = 0xff000000;
// The 18 kernel types use bits 0 to 17 of a type word, one bit each, which keeps them clear of the
// widget byte in bits 24 to 31.
constexpr int kFirstKernelType = 1;
constexpr int kLastKernelType = 18;

// The top byte is compared as one number, not bit by bit, so the lower bits of the word have no
// influence. A byte without a case here gives Unknown.
VrnMdlrParamKind WidgetKind(VrnMdlrExprType Word)
{
    switch (Word & kWidgetByte) {
    case VRN_MDLR_SELECT_EXPR: return VrnMdlrParamKind::Select;
    case VRN_MDLR_FILENAME_EXPR: return VrnMdlrParamKind::File;
    case VRN_MDLR_DIRECTORY_EXPR: return VrnMdlrParamKind::Directory;
    case VRN_MDLR_FONTNAME_EXPR: return VrnMdlrParamKind::Font;
    case VRN_MDLR_COLOR_MAP_EXPR: return VrnMdlrParamKind::ColorMap;
    case VRN_MDLR_INTEGER_EXPR: return VrnMdlrParamKind::Integer;
    case VRN_MDLR_BOOLEAN_EXPR: return VrnMdlrParamKind::Boolean;
    case VRN_MDLR_SRF_DIR_EXPR: return VrnMdlrParamKind::SrfDir;
    case VRN_MDLR_TRIV_DIR_EXPR: return VrnMdlrParamKind::TrivDir;
    case VRN_MDLR_MVAR_DIR_EXPR: return VrnMdlrParamKind::MvarDir;
    case VRN_MDLR_END_COND_EXPR: return VrnMdlrParamKind::EndCond;
    case VRN_MDLR_PARAMETERIZE_EXPR: return VrnMdlrParamKind::Parameterize;
    case VRN_MDLR_SEPARATOR_EXPR: return VrnMdlrParamKind::Separator;
    case VRN_MDLR_TITLE_EXPR: return VrnMdlrParamKind::Title;
    case VRN_MDLR_BUTTON_EXPR: return VrnMdlrParamKind::Button;
    case VRN_MDLR_MULTI_SELECT_EXPR: return VrnMdlrParamKind::MultiSelect;
    case VRN_MDLR_HIERARCHY_SELECT_EXPR: return VrnMdlrParamKind::Hierarchy;
    case VRN_MDLR_ANIM_PLAYER_EXPR: return VrnMdlrParamKind::AnimPlayer;
    case VRN_MDLR_OBJ_LIST_GRID_EXPR: return VrnMdlrParamKind::ObjListGrid;
    default: return VrnMdlrParamKind::Unknown;
    }
}

} // namespace

VrnMdlrParamKind VrnMdlrClassifyParam(VrnMdlrExprType Word)
{
    // Bits outside the mask would defeat the whole-word comparisons below, so they are dropped
    // first.
    const VrnMdlrExprType masked = Word & VRN_MDLR_KIND_MASK;
    if (masked == 0)
        return VrnMdlrParamKind::None;
    // Comes before the other tests, so a word with the table bit is a Table whatever widget byte
    // or type bits it has besides.
    if ((masked & VRN_MDLR_TABLE_EXPR) != 0)
        return VrnMdlrParamKind::Table;
    // A non-zero widget byte settles the kind alone. An unlisted byte ends as Unknown here and
    // does not go on to the geometry test, even if geometry bits are set.
    if ((masked & kWidgetByte) != 0)
        return WidgetKind(masked);
    // These are matches of the whole word. A word that joins one of these values with further bits
    // matches no case and goes on to the geometry test.
    switch (masked) {
    case VRN_MDLR_NUMERIC_EXPR: return VrnMdlrParamKind::Number;
    case VRN_MDLR_POINT_EXPR:
    case VRN_MDLR_VECTOR_EXPR:
    case VRN_MDLR_PT_VEC_EXPR: return VrnMdlrParamKind::PointVector;
    case VRN_MDLR_STRING_EXPR: return VrnMdlrParamKind::String;
    case VRN_MDLR_UNICODE_STRING_EXPR: return VrnMdlrParamKind::WideString;
    default: break;
    }
    // One shared bit is enough, so a parameter that takes several geometry types is still a single
    // Object kind.
    if ((masked & VRN_MDLR_GEOMETRY_EXPR) != 0)
        return VrnMdlrParamKind::Object;
    return VrnMdlrParamKind::Unknown;
}

bool VrnMdlrKindHasNoValue(VrnMdlrParamKind Kind)
{
    return Kind == VrnMdlrParamKind::Separator || Kind == VrnMdlrParamKind::Title ||
           Kind == VrnMdlrParamKind::Button;
}

// Select, Hierarchy, MultiSelect and ColorMap are left out although their default items are also a
// letter and 0: their holders are structures, and writing an int through the pointer would damage
// them.
bool VrnMdlrKindIsInteger(VrnMdlrParamKind Kind)
{
    switch (Kind) {
    case VrnMdlrParamKind::Integer:
    case VrnMdlrParamKind::Boolean:
    case VrnMdlrParamKind::SrfDir:
    case VrnMdlrParamKind::TrivDir:
    case VrnMdlrParamKind::MvarDir:
    case VrnMdlrParamKind::EndCond:
    case VrnMdlrParamKind::Parameterize: return true;
    default: return false;
    }
}

// The result refers to static data, so it stays valid and must not be freed. Letters differ by
// case alone in places (s and S, t and T, c and C), so they must be compared exactly. Both
// fallback entries have the letter '\0'; MissingItem tells them apart. ObjListGrid has no row in
// the list and gets the unknown entry.
const VrnMdlrParamKindInfo &VrnMdlrKindInfo(VrnMdlrParamKind Kind)
{
    using K = VrnMdlrParamKind;
    static const VrnMdlrParamKindInfo none{'\0', "", "", nullptr};
    static const VrnMdlrParamKindInfo unknown{'\0', "", "", "UNKNOWN;"};
    static const struct {
        K Kind;
        VrnMdlrParamKindInfo Info;
    } kinds[] = {
        {K::Number, {'R', "numeric", "0.0", "R0;"}},
        {K::PointVector, {'V', "vector", "Vec (0, 0, 0)", "V0 0 0;"}},
        {K::String, {'G', "string", "empty string", "G\"\";"}},
        {K::WideString, {'U', "unicode-string", "empty unicode string", "U\"\";"}},
        {K::Select, {'s', "select-expression", "option-0", "s0;"}},
        {K::File, {'f', "filename", "no file", "f\" , \";"}},
        {K::Directory, {'d', "directory", "no directory", "d\" , \";"}},
        {K::Font, {'t', "fontname", "no fontname", "t\"\";"}},
        {K::ColorMap, {'c', "color-map", "empty color map", "c0;"}},
        {K::Integer, {'I', "integer", "0", "I0;"}},
        {K::Boolean, {'B', "boolean", "false", "B0;"}},
        {K::SrfDir, {'S', "srf-direction", "0", "S0;"}},
        {K::TrivDir, {'T', "triv-direction", "0", "T0;"}},
        {K::MvarDir, {'M', "mvar-direction", "0", "M0;"}},
        {K::EndCond, {'E', "end-condition", "0", "E0;"}},
        {K::Parameterize, {'P', "parameterize", "0", "P0;"}},
        {K::MultiSelect, {'C', "multi-select-expression", "no-selections", "C0;"}},
        {K::Hierarchy, {'H', "hierarchy-select-expression", "option-0", "H0;"}},
        {K::AnimPlayer, {'A', "anim-player", "0.0", "A0;"}},
        {K::Table, {'L', "object-list", "empty object list", nullptr}},
        {K::Object, {'O', "object", "empty object", "O\"NONE\";"}},
    };
    // Without this test the kinds that hold no value would miss the list and get "UNKNOWN;" as
    // their item.
    if (Kind == K::None || VrnMdlrKindHasNoValue(Kind))
        return none;
    for (const auto &entry : kinds)
        if (entry.Kind == Kind)
            return entry.Info;
    return unknown;
}

char VrnMdlrTableLetter(VrnMdlrExprType TableType)
{
    switch (TableType & VRN_MDLR_KIND_MASK) {
    case VRN_MDLR_NUMERIC_TABLE_EXPR: return 'N';
    case VRN_MDLR_PT_VEC_TABLE_EXPR: return 'V';
    case VRN_MDLR_STRING_TABLE_EXPR: return 'S';
    case VRN_MDLR_CTLPT_TABLE_EXPR:
    case VRN_MDLR_2D_TABLE_EXPR: return 'P';
    default: return 'O';
    }
}

bool VrnMdlrIsNameParam(const VrnMdlrFuncTableStruct *Row, int Index)
{
    if (Row == nullptr || Index != 0 || Row->NumParams < 1 || Row->ParamName[0] == nullptr)
        return false;
    // Works on a copy, as the options are cut off: "Name|x" becomes "Name", which has four
    // characters and passes the comparison.
    std::string label = Row->ParamName[0];
    if (size_t bar = label.rfind('|'); bar != std::string::npos)
        label.erase(bar);
    // Rejects longer names such as "Names", and keeps the index in the loop below inside the
    // label.
    if (label.size() != 4)
        return false;
    // The cast is needed because tolower is undefined for negative char values other than EOF.
    for (size_t i = 0; i < 4; i++)
        if (std::tolower(static_cast<unsigned char>(label[i])) != "name"[i])
            return false;
    return true;
}

bool VrnMdlrParamAcceptsObject(VrnMdlrExprType Word, const VPObjectStruct *Object)
{
    if (Object == nullptr)
        return false;
    const VrnMdlrExprType masked = Word & VRN_MDLR_KIND_MASK;
    const int type = static_cast<int>(Object->ObjType);
    // Also guards the shift below, which needs a count from 0 to 17.
    if (type < kFirstKernelType || type > kLastKernelType)
        return false;
    // Looks at the low four bits of the widget byte: 0x03000000 lets a number in, 0x10000000 does
    // not.
    if (type == VP_OBJ_NUMERIC && (masked & 0x0f000000) != 0)
        return true;
    // Type 5, for example, needs bit 4, which is 0x10.
    return (masked & (VrnMdlrExprType(1) << (type - 1))) != 0;
}

// Type 1 gives 1 and type 18 gives 0x20000. The fallback 2 is also the mask of type 2, so the
// result does not tell a caller that the type was out of range.
uint32_t VrnDspObjectTypeToMask(int ObjectType)
{
    if (ObjectType < kFirstKernelType || ObjectType > kLastKernelType)
        return 2;
    return uint32_t(1) << (ObjectType - 1);
}

// Ids below the first function id are not looked up at all. The first parameter that takes the
// object ends the search; a null object or a function without parameters gives false.
bool VrnMdlrFunctionAcceptsObject(int FunctionId, const VPObjectStruct *Object)
{
    const VrnMdlrFuncTableStruct *row =
        FunctionId >= VRN_MDLR_FIRST_FUNC_ID ? VrnMdlrGetFuncTableById(FunctionId) : nullptr;
    if (row == nullptr)
        return false;
    for (int i = 0; i < row->NumParams; i++)
        if (VrnMdlrParamAcceptsObject(row->ParamObjType[i], Object))
            return true;
    return false;
}
