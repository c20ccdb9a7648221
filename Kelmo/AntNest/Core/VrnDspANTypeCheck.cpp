// Which source kinds may feed which parameter types.
#include "VrnDspANComponent.h"
#include "VrnDspLog.h"
#include "VrnMdlrDefs.h"

namespace
{

// Decides whether a source component may feed a given input parameter. ClassOf reduces the
// parameter's type word to one class, and both the name used in messages and the acceptance rule
// switch on that class, so a type word is sorted in one place for both. A component enters through
// TypeCheck, which looks up the word of its input, asks VrnDspANTypeAccepts and logs both type
// names on a refusal.
enum class TypeClass {
    Numeric,
    Vector,
    String,
    UniString,
    Selection,
    FileName,
    FontName,
    Integer,
    Boolean,
    NoSource,
    ObjectList,
    Object,
    Unknown
};

// Whole words are compared first and single bits only afterwards, so a listed word keeps its class
// whatever bits it contains.
TypeClass ClassOf(uint64_t Word)
{
    switch (Word) {
    case VRN_MDLR_NUMERIC_EXPR:
        return TypeClass::Numeric;
    case VRN_MDLR_POINT_EXPR:
    case VRN_MDLR_VECTOR_EXPR:
    case VRN_MDLR_PT_VEC_EXPR:
        return TypeClass::Vector;
    case VRN_MDLR_STRING_EXPR:
        return TypeClass::String;
    case VRN_MDLR_UNICODE_STRING_EXPR:
        return TypeClass::UniString;
    // A direction or an end condition is one choice out of a list, so these words share the
    // selection source; the MVAR direction below is classed as an integer instead.
    case VRN_MDLR_SELECT_EXPR:
    case VRN_MDLR_SRF_DIR_EXPR:
    case VRN_MDLR_TRIV_DIR_EXPR:
    case VRN_MDLR_END_COND_EXPR:
    case VRN_MDLR_PARAMETERIZE_EXPR:
        return TypeClass::Selection;
    case VRN_MDLR_FILENAME_EXPR:
    case VRN_MDLR_DIRECTORY_EXPR:
        return TypeClass::FileName;
    case VRN_MDLR_FONTNAME_EXPR:
        return TypeClass::FontName;
    case VRN_MDLR_INTEGER_EXPR:
    case VRN_MDLR_MVAR_DIR_EXPR:
        return TypeClass::Integer;
    case VRN_MDLR_BOOLEAN_EXPR:
        return TypeClass::Boolean;
    case VRN_MDLR_COLOR_MAP_EXPR:
    case VRN_MDLR_SEPARATOR_EXPR:
    case VRN_MDLR_TITLE_EXPR:
    case VRN_MDLR_BUTTON_EXPR:
    case VRN_MDLR_MULTI_SELECT_EXPR:
    case VRN_MDLR_HIERARCHY_SELECT_EXPR:
    case VRN_MDLR_ANIM_PLAYER_EXPR:
        return TypeClass::NoSource;
    default:
        break;
    }
    // The table bit is tested before the geometry bit: a word carrying both is an object list,
    // which accepts no source, and not a single object.
    if ((Word & VRN_MDLR_TABLE_EXPR) != 0)
        return TypeClass::ObjectList;
    if ((Word & VRN_MDLR_GEOMETRY_EXPR) != 0)
        return TypeClass::Object;
    return TypeClass::Unknown;
}

} // namespace

const char *VrnDspANTypeName(uint64_t TypeWord)
{
    switch (ClassOf(TypeWord)) {
    case TypeClass::Numeric:
        return "numeric";
    case TypeClass::Vector:
        return "vector";
    case TypeClass::String:
        return "string";
    case TypeClass::UniString:
        return "unistring";
    case TypeClass::Selection:
        return "selection";
    case TypeClass::FileName:
        return "filename";
    case TypeClass::FontName:
        return "fontname";
    case TypeClass::Integer:
        return "integer";
    case TypeClass::Boolean:
        return "boolean";
    case TypeClass::NoSource:
        return "none";
    case TypeClass::ObjectList:
        return "object-list";
    case TypeClass::Object:
        return "object";
    case TypeClass::Unknown:
        break;
    }
    return "unknown";
}

bool VrnDspANTypeAccepts(uint64_t TypeWord, const VrnDspANComponentClass &Source)
{
    const int kind = Source.Kind;
    switch (ClassOf(TypeWord)) {
    case TypeClass::Numeric:
        // Numbers and points come from the same kind of source, so the dimension tells them apart:
        // a source of dimension 3 feeds a point but not a number, and one of dimension 2 feeds
        // neither.
        return kind == kVrnDspANKindRealVector && Source.GetDimension() == 1;
    case TypeClass::Vector:
        return kind == kVrnDspANKindRealVector && Source.GetDimension() == 3;
    case TypeClass::String:
        return kind == kVrnDspANKindString;
    case TypeClass::UniString:
        return kind == kVrnDspANKindUniString;
    case TypeClass::Selection:
        return kind == kVrnDspANKindSelection;
    case TypeClass::FileName:
        return kind == kVrnDspANKindFileName;
    case TypeClass::FontName:
        return kind == kVrnDspANKindFontName;
    case TypeClass::Integer:
        return kind == kVrnDspANKindIntVector;
    case TypeClass::Boolean:
        return kind == kVrnDspANKindCheckBox;
    case TypeClass::Object:
        return kind == kVrnDspANKindFunction || kind == kVrnDspANKindAntFunction ||
               kind == kVrnDspANKindObjSelection;
    // Object lists, parameters without a source and unknown words end here and refuse whatever is
    // offered.
    default:
        return false;
    }
}

bool VrnDspANComponentClass::TypeCheck(const VrnDspANComponentClass *Source, int Index) const
{
    // A missing source or one without a kind is refused silently; only a mismatch of types reaches
    // the log below.
    if (Source == nullptr || Source->Kind == kVrnDspANKindNone)
        return false;
    const uint64_t word = GetInputParamType(Index);
    const bool accepted = VrnDspANTypeAccepts(word, *Source);
    if (!accepted)
        KelmoLogErrPrintf(
            "Source component type (%s), does not match input parameter type (%s), param. %d\n",
            Source->GetKindName(), VrnDspANTypeName(word), Index);
    return accepted;
}
