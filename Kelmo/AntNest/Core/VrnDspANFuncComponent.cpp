/*
 * Turns modelling functions into nodes of a component graph: what is wired into a node's inputs
 * fills the parameter record of its function, and the object the function makes is tracked in the
 * scene database by name alone. Parameter 0 holds the result's name, so input i always maps to
 * parameter i + 1. Connecting a source can seed it with the function's default through
 * InitInputSource; Execute then reads every source, settles the result name, creates or edits the
 * object and runs the nodes fed by it. An empty ResultName means "no result", and title, tooltip,
 * object lookup and destruction all depend on it, so a change to the name is normally followed by
 * UpdateTitle.
 */
#include "VrnDspANFuncComponent.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

#include "VrnDB.h"
#include "VrnDspANAntFunc.h"
#include "VrnDspANServices.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspFormat.h"
#include "VrnDspSceneHooks.h"
#include "VrnMdlrEdit.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrParamAccess.h"
#include "VrnMdlrParamCoding.h"
#include "VrnMdlrParamValues.h"
#include "VrnDspANNumeric.h"
#include "VrnDspANText.h"
#include "attr.h"
#include "misc.h"

namespace
{

constexpr double kFunctionWidth = 80.0;
// Applied to the default name before VrnDspDbMakeUniqueName turns it into a unique one.
constexpr size_t kMaxBaseName = 246;
// Clears bits 20 to 23 of a parameter's type word, and everything above bit 31 because the
// constant is 64 bits wide. The equality tests on type words in this file work on the masked
// value.
constexpr uint64_t kTypeMask = 0xff0fffff;
// BuildToolTip writes this prefix and UpdateTitle looks for it to strip the old name, so both must
// use the same text.
constexpr const char *kNamePrefix = "Name: ";

std::string Upper(std::string Text)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char above 127 can be.
    for (char &c : Text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return Text;
}

// A parameter's name up to its first space, line break or '|'.
std::string LabelOf(const char *Name)
{
    if (Name == nullptr)
        return std::string();
    const std::string text = Name;
    return text.substr(0, text.find_first_of(" \n|"));
}

// Searches the scenes in database order, not just the active one, and returns the first match. An
// empty name or a missing database gives null, so callers can pass ResultName without testing it
// first.
VrnDspDbObjectClass *FindInScenes(const std::string &Name)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr || Name.empty())
        return nullptr;
    for (const auto &scene : db->Scenes)
        if (VrnDspDbObjectClass *found = scene->FindObject(Name.c_str(), false))
            return found;
    return nullptr;
}

// The choices a selection offers for a coded parameter, and the codes of its
// choices in order.
struct CodedChoices {
    // Compared for equality with a word that GetInputParamType has already masked.
    uint64_t Word;
    const char *Choices;
    // Codes[i] belongs to the i-th entry of the semicolon-separated Choices. Count says how many
    // are in use; the slots after it are only padding.
    int Codes[4];
    int Count;
};

const CodedChoices kCodedChoices[] = {
    {VRN_MDLR_SRF_DIR_EXPR, "Row;Column", {1301, 1302, 0, 0}, 2},
    {VRN_MDLR_TRIV_DIR_EXPR, "Row;Column;Depth", {1301, 1302, 1303, 0}, 3},
    {VRN_MDLR_END_COND_EXPR, "Open (Clamped);Float;Periodic;General", {1, 2, 3, 0}, 4},
    {VRN_MDLR_PARAMETERIZE_EXPR, "Uniform;Centipetal;chord Length;Nielson Foley",
     {1501, 1502, 1503, 1504}, 4},
};

const CodedChoices *CodedChoicesOf(uint64_t Word)
{
    for (const CodedChoices &entry : kCodedChoices)
        if (entry.Word == Word)
            return &entry;
    return nullptr;
}

// Place must hold null or a string that VornFree can release, since the old text is freed before a
// fresh copy takes its place.
void ReplaceText(char **Place, const std::string &Text)
{
    VornFree(*Place);
    *Place = VornStrdup(Text.c_str());
}

std::string Narrow(const wchar_t *Text)
{
    if (Text == nullptr)
        return std::string();
    // The converted buffer belongs to the caller, so the unique_ptr frees it with VornFree once
    // its text has been copied into the string.
    std::unique_ptr<char, void (*)(void *)> narrow(VornWChar2Ascii(Text), VornFree);
    return narrow != nullptr ? std::string(narrow.get()) : std::string();
}

} // namespace

// Picks the colour slot of an input from its masked type word. Message must point to a variable:
// it is set to null, or to a text to report when the parameter type has no support. A slot is
// returned in either case, so an unsupported parameter still gets an input and the numbering of
// the later ones does not shift.
int VrnDspANInputColourSlot(uint64_t Word, const char **Message)
{
    *Message = nullptr;
    switch (Word) {
    case VRN_MDLR_INTEGER_EXPR:
    case VRN_MDLR_MVAR_DIR_EXPR:
        return AN_COMP_INT_COLOR;
    case VRN_MDLR_NUMERIC_EXPR:
        return AN_COMP_REAL_COLOR;
    case VRN_MDLR_POINT_EXPR:
    case VRN_MDLR_VECTOR_EXPR:
    case VRN_MDLR_PT_VEC_EXPR:
        return AN_COMP_VEC_COLOR;
    case VRN_MDLR_BOOLEAN_EXPR:
        return AN_COMP_CB_COLOR;
    case VRN_MDLR_FILENAME_EXPR:
    case VRN_MDLR_DIRECTORY_EXPR:
        return AN_COMP_FILE_COLOR;
    case VRN_MDLR_FONTNAME_EXPR:
        return AN_COMP_FONT_COLOR;
    case VRN_MDLR_STRING_EXPR:
        return AN_COMP_STRING_COLOR;
    case VRN_MDLR_UNICODE_STRING_EXPR:
        return AN_COMP_UNISTRING_COLOR;
    case VRN_MDLR_SELECT_EXPR:
    case VRN_MDLR_SRF_DIR_EXPR:
    case VRN_MDLR_TRIV_DIR_EXPR:
    case VRN_MDLR_END_COND_EXPR:
    case VRN_MDLR_PARAMETERIZE_EXPR:
        return AN_COMP_SELECTION_COLOR;
    case VRN_MDLR_COLOR_MAP_EXPR:
        *Message = "No support for color map parameter.";
        return AN_COMP_TEXT_COLOR;
    case VRN_MDLR_BUTTON_EXPR:
        *Message = "No support for button parameter.";
        return AN_COMP_TEXT_COLOR;
    case VRN_MDLR_MULTI_SELECT_EXPR:
        *Message = "No support for multi select parameter.";
        return AN_COMP_TEXT_COLOR;
    case VRN_MDLR_HIERARCHY_SELECT_EXPR:
        *Message = "No support for hierarchy selection parameter.";
        return AN_COMP_TEXT_COLOR;
    case VRN_MDLR_ANIM_PLAYER_EXPR:
        *Message = "No support for animation player selection parameter.";
        return AN_COMP_TEXT_COLOR;
    default:
        break;
    }
    // Only words that matched no case above get here, and they are tested by bits instead of
    // equality. The table test comes first, so a word with both table and geometry bits is
    // reported as a list and not coloured as an object.
    if ((Word & VRN_MDLR_TABLE_EXPR) != 0) {
        *Message = "No support for list parameter.";
        return AN_COMP_TEXT_COLOR;
    }
    if ((Word & VRN_MDLR_GEOMETRY_EXPR) != 0)
        return AN_COMP_OBJ_SELECTION_COLOR;
    return AN_COMP_TEXT_COLOR;
}

// ---- the shared base

VrnDspANComponentBaseFuncClass::VrnDspANComponentBaseFuncClass(
    VrnMdlrFuncTableStruct *Row, double LeftAt, double TopAt, int Command, int ComponentKind,
    const char *TitleText, const char *const *IconXpm, const char *Result, int Key)
    : VrnDspANComponentClass(LeftAt, TopAt, Command, ComponentKind, kFunctionWidth, TitleText, 1,
                             2.0, VrnDspANColourOf(AN_COMP_RECT_COLOR), IconXpm, Key),
      FuncRow(Row)
{
    // A null or empty Result means the node has not run yet; it then keeps the title passed in.
    if (Result != nullptr && Result[0] != '\0') {
        ResultName = Result;
        UpdateTitle();
    }
    WireColour = VrnDspANColourOf(AN_COMP_OBJ_SELECTION_COLOR);
}

// ResultName is not taken over: two nodes with one name would share one scene object, and deleting
// either node would delete it for both. The copy makes its own object on its first run.
VrnDspANComponentBaseFuncClass::VrnDspANComponentBaseFuncClass(
    const VrnDspANComponentBaseFuncClass &Other)
    : VrnDspANComponentClass(Other), FuncRow(Other.FuncRow)
{
}

// Destroying a node also deletes its object from the scenes. To keep the object, ResultName has to
// be emptied beforehand, as DetachResult does.
VrnDspANComponentBaseFuncClass::~VrnDspANComponentBaseFuncClass()
{
    // The name goes first, so that the scene's removal notice finds no
    // component of it and nothing is deleted twice.
    const std::string name = ResultName;
    ResultName.clear();
    if (!name.empty())
        if (VrnDspDbObjectClass *object = FindInScenes(name))
            if (VrnDBClass *db = VrnDspGetDB())
                db->DeleteObject(object, true, true);
}

// Gives up the object without deleting it: with the name gone, neither the destructor nor
// GetResultObject can find it.
void VrnDspANComponentBaseFuncClass::DetachResult()
{
    ResultName.clear();
}

VrnDspDbObjectClass *VrnDspANComponentBaseFuncClass::GetResultObject() const
{
    return FindInScenes(ResultName);
}

// Stricter than GetResultObject, which accepts the object in any scene of the database.
bool VrnDspANComponentBaseFuncClass::ResultInActiveScene() const
{
    VrnDBClass *db = VrnDspGetDB();
    return !ResultName.empty() && db != nullptr && db->GetActiveScene() != nullptr &&
           db->GetActiveScene()->FindObject(ResultName.c_str(), false) != nullptr;
}

// Brings the title and the head of InputsHelp in line with ResultName. It can be called
// repeatedly, because an earlier name block is removed before a new one is added.
void VrnDspANComponentBaseFuncClass::UpdateTitle()
{
    if (InputsHelp.rfind(kNamePrefix, 0) == 0) {
        // The name block ends at the first blank line: "Name: Box\n\nSIZE: ..." is cut back to
        // "SIZE: ...".
        const size_t end = InputsHelp.find("\n\n");
        InputsHelp = end == std::string::npos ? std::string() : InputsHelp.substr(end + 2);
    }
    if (!ResultName.empty()) {
        InputsHelp = kNamePrefix + ResultName + "\n\n" + InputsHelp;
        SetTitle(ResultName.c_str());
    } else {
        const std::string current = Title;
        // Without a result the title loses everything from "_@" on, so "Box_@3" becomes "Box"; a
        // title without that mark stays whole.
        SetTitle(current.substr(0, current.find("_@")).c_str());
    }
}

// Shifts the number inside the recorded name, so with Delta 10 a name whose id is 4 is rebuilt
// with id 14. Names without a positive id are left alone. Only the node's record changes here; no
// scene object is renamed.
void VrnDspANComponentBaseFuncClass::OffsetInstanceNumber(int64_t Delta)
{
    const int64_t id = VrnDspDbGetNameId(ResultName.c_str());
    if (ResultName.empty() || id <= 0)
        return;
    ResultName = VrnDspDbMakeUniqueName(ResultName.c_str(), id + Delta, false);
    UpdateTitle();
}

void VrnDspANComponentBaseFuncClass::ValidateResult()
{
    if (ResultInActiveScene())
        return;
    // Dropping the name first makes Execute find no result object, even if another scene holds
    // one, so it takes the creating path under a new unique name and does not edit the old object.
    ResultName.clear();
    UpdateTitle();
    Execute();
}

void VrnDspANComponentBaseFuncClass::HideResultObject()
{
    if (VrnDspDbObjectClass *object = GetResultObject())
        object->SetVisible(0, true);
}

void VrnDspANComponentBaseFuncClass::AddTarget(VrnDspANComponentClass *Target, int Index)
{
    VrnDspANComponentClass::AddTarget(Target, Index);
    // A result that feeds another component is an intermediate one.
    HideResultObject();
}

// Counts wires, not components: a target fed at inputs 0 and 2 plus another fed at input 1 give 3.
int VrnDspANComponentBaseFuncClass::CountSourceUses() const
{
    int count = 0;
    for (const VrnDspANTargetStruct &entry : Targets.Entries)
        count += static_cast<int>(entry.InputIndices.size());
    return count;
}

// ---- function components

VrnDspANComponentFuncClass::VrnDspANComponentFuncClass(VrnMdlrFuncTableStruct *Row, double LeftAt,
                                                       double TopAt, const char *Result)
    : VrnDspANComponentBaseFuncClass(Row, LeftAt, TopAt, static_cast<int>(Row->Id),
                                     kVrnDspANKindFunction, Row->MenuLabel, nullptr, Result,
                                     static_cast<int>(Row->Id))
{
    if (Row->Icon != nullptr)
        SetIcon(Row->Icon);
    // Starts at 1 because parameter 0 is the result, which is an output. Parameter j becomes input
    // j - 1, a mapping that ReadSource and InitInputSource rely on, so no parameter may be skipped
    // here.
    for (int j = 1; j < Row->NumParams && j < VRN_MDLR_MAX_PARAMS; j++) {
        const char *message = nullptr;
        const int slot = VrnDspANInputColourSlot(GetInputParamType(j - 1), &message);
        if (message != nullptr)
            VrnDspANGetServices().StatusPrint(message);
        AddInput(VrnDspANColourOf(slot), LabelOf(Row->ParamName[j]).c_str());
    }
    if (!ResultName.empty())
        UpdateTitle();
    // Has to come after the result name is set, because it rebuilds InputsHelp from scratch, name
    // block included.
    BuildToolTip();
}

VrnDspANComponentFuncClass::VrnDspANComponentFuncClass(const VrnDspANComponentFuncClass &Other)
    : VrnDspANComponentBaseFuncClass(Other)
{
    // The base copy brought along the other node's title and help, which may carry its result
    // name. Both are rebuilt from the function row, as this copy has no result.
    SetTitle(FuncRow->MenuLabel);
    BuildToolTip();
}

VrnDspANComponentFuncClass::~VrnDspANComponentFuncClass()
{
    VrnDspANComponentAntFuncClass *owner = OwnerAntFunc;
    // Cleared before the owner is called, so nothing reached from those calls can follow this
    // pointer back to the owner.
    OwnerAntFunc = nullptr;
    if (owner == nullptr)
        return;
    // The inner function's object is shown by the owning node, so the name is emptied here, before
    // the base destructor runs and would delete that object.
    if (owner->InnerFunc == this) {
        ResultName.clear();
        UpdateTitle();
        owner->ForgetInner();
    }
    owner->ForgetMapComponent(this);
}

VrnDspANComponentClass *VrnDspANComponentFuncClass::Clone() const
{
    return new VrnDspANComponentFuncClass(*this);
}

uint64_t VrnDspANComponentFuncClass::GetInputParamType(int Index) const
{
    // Index counts inputs, so the last valid one is NumParams - 2. Anything outside the range
    // gives 0.
    if (FuncRow == nullptr || Index < 0 || Index + 1 >= FuncRow->NumParams)
        return 0;
    return FuncRow->ParamObjType[Index + 1] & kTypeMask;
}

void VrnDspANComponentFuncClass::BuildToolTip()
{
    Description = Upper(FuncRow->MenuLabel != nullptr ? FuncRow->MenuLabel : "") + ":\n" +
                  (FuncRow->Help != nullptr ? FuncRow->Help : "");
    // Must keep the layout UpdateTitle strips: the prefix, the name and then a blank line.
    InputsHelp = ResultName.empty() ? std::string() : kNamePrefix + ResultName + "\n\n";
    for (int j = 1; j < FuncRow->NumParams && j < VRN_MDLR_MAX_PARAMS; j++) {
        if (FuncRow->ParamName[j] == nullptr)
            continue;
        std::string name = FuncRow->ParamName[j];
        // Drops the part after the last '|'; without a '|', rfind gives npos and the whole name
        // stays. "Size\nX|abc" ends up as "SIZE X" once the line break has become a space.
        name = name.substr(0, name.rfind('|'));
        std::replace(name.begin(), name.end(), '\n', ' ');
        InputsHelp += Upper(name) + ": " +
                      (FuncRow->ParamHelp[j] != nullptr ? FuncRow->ParamHelp[j] : "") + "\n";
    }
}

// Copies the value of input Index's source into parameter Index + 1 of Record. False makes Execute
// give up the run: the input has no source, the record has no local data, or an object input has
// no name to read by. For plain values a null parameter slot is not an error; it is skipped and
// the result is true.
bool VrnDspANComponentFuncClass::ReadSource(VrnMdlrFuncInfoStruct *Record, int Index)
{
    if (Index < 0 || Index >= NumInputs || Record->_LclData == nullptr)
        return false;
    VrnDspANComponentClass *source = Inputs[static_cast<size_t>(Index)]->Source;
    if (source == nullptr)
        return false;
    void *place = Record->_LclData->ParamPtr[Index + 1];
    switch (source->Kind) {
    case kVrnDspANKindFunction:
    case kVrnDspANKindAntFunction: {
        const auto *producer = dynamic_cast<VrnDspANComponentBaseFuncClass *>(source);
        if (producer == nullptr || producer->ResultName.empty() || place == nullptr) {
            // The host is not asked to read an object without a name.
            VrnDspANGetServices().StatusPrint(VrnDspFormatText(
                "Failed to get a object, parameter %d, Check output source comp: \"%s\"", Index,
                source->Title.c_str()));
            return false;
        }
        auto *param = static_cast<VrnMdlrObjectParam *>(place);
        // Objects are passed by name: the name goes into the parameter first, then the host is
        // asked to read the object for it.
        param->SetName(producer->ResultName.c_str());
        VrnMdlrGetInputParameter(Record, Index + 1, param, 0);
        return true;
    }
    case kVrnDspANKindRealVector: {
        if (place == nullptr)
            return true;
        auto *vector = static_cast<VrnDspANComponentVecClass *>(source);
        auto *values = static_cast<double *>(place);
        for (int i = 0; i < vector->GetDimension(); i++)
            values[i] = vector->Sliders[static_cast<size_t>(i)]->Value;
        return true;
    }
    case kVrnDspANKindIntVector:
        if (place != nullptr)
            *static_cast<int *>(place) = static_cast<VrnDspANComponentIntVecClass *>(source)->GetValue(0);
        return true;
    case kVrnDspANKindCheckBox:
        if (place != nullptr)
            *static_cast<int *>(place) = static_cast<VrnDspANComponentCheckBoxClass *>(source)->Checked;
        return true;
    case kVrnDspANKindObjSelection: {
        const std::string &name = static_cast<VrnDspANComponentTextClass *>(source)->Value;
        if (name.empty() || place == nullptr) {
            VrnDspANGetServices().StatusPrint(VrnDspFormatText(
                "Failed to get a object, parameter %d, Check output source comp: \"%s\"", Index,
                source->Title.c_str()));
            return false;
        }
        auto *param = static_cast<VrnMdlrObjectParam *>(place);
        param->SetName(name.c_str());
        VrnMdlrGetInputParameter(Record, Index + 1, param, 0);
        return true;
    }
    case kVrnDspANKindFileName:
        if (place != nullptr)
            static_cast<VrnMdlrFileParamStruct *>(place)->SetFileName(
                static_cast<VrnDspANComponentTextClass *>(source)->Value.c_str());
        return true;
    case kVrnDspANKindFontName:
    case kVrnDspANKindString:
        if (place != nullptr)
            ReplaceText(static_cast<char **>(place),
                        static_cast<VrnDspANComponentTextClass *>(source)->Value);
        return true;
    case kVrnDspANKindUniString:
        if (place != nullptr) {
            auto **text = static_cast<wchar_t **>(place);
            // The old text is released first, as in ReplaceText, but the slot holds wide
            // characters and so needs a converted copy.
            VornFree(*text);
            *text = VornAscii2WChar(static_cast<VrnDspANComponentTextClass *>(source)->Value.c_str());
        }
        return true;
    case kVrnDspANKindSelection: {
        if (place == nullptr)
            return true;
        // An options parameter takes the index itself, while a coded one takes the code at that
        // index: for a surface direction, index 1 stores 1302. An index outside the list leaves
        // the parameter's default in place.
        const int index = static_cast<VrnDspANComponentSelectionClass *>(source)->SelectedIndex;
        const uint64_t word = GetInputParamType(Index);
        if (word == VRN_MDLR_SELECT_EXPR) {
            static_cast<VrnMdlrOptionsParamStruct *>(place)->SetIndex(index);
        } else if (const CodedChoices *coded = CodedChoicesOf(word)) {
            if (index >= 0 && index < coded->Count)
                *static_cast<int *>(place) = coded->Codes[index];
        }
        return true;
    }
    default:
        return true;
    }
}

// Gives a newly wired source the function's own default for the parameter it feeds, so that the
// node starts from sensible values. The wire must already be recorded at both ends, since both the
// input and the source's target list are read.
void VrnDspANComponentFuncClass::InitInputSource(int Index)
{
    if (Inputs.empty() || Index < 0 || Index >= NumInputs || !IsInputWired(Index))
        return;
    VrnDspANComponentClass *source = Inputs[static_cast<size_t>(Index)]->Source;
    int uses = 0;
    for (const VrnDspANTargetStruct &entry : source->Targets.Entries)
        uses += static_cast<int>(entry.InputIndices.size());
    // The count includes the wire of this input, so 1 means this is the source's only use. With
    // more, overwriting the value would change what the other inputs receive.
    if (uses > 1)
        return; // a shared source keeps its value
    // A temporary record made only to read the defaults; the function is not run.
    VrnMdlrScopedFuncInfo record(static_cast<int>(FuncRow->Id), nullptr);
    VrnMdlrMakeLocalData(record.Get());
    // Points into the record, so it may be used only while the record lives. It is null when there
    // is no local data, and the cases below then fall back to zero, an empty text or no change.
    const void *value =
        record.Get()->_LclData != nullptr ? record.Get()->_LclData->ParamPtr[Index + 1] : nullptr;
    switch (source->Kind) {
    case kVrnDspANKindRealVector: {
        auto *vector = static_cast<VrnDspANComponentVecClass *>(source);
        for (int j = 0; j < vector->GetDimension(); j++)
            vector->SetValue(value != nullptr ? static_cast<const double *>(value)[j] : 0.0, j,
                             true);
        break;
    }
    case kVrnDspANKindIntVector:
        static_cast<VrnDspANComponentIntVecClass *>(source)->SetValue(
            value != nullptr ? *static_cast<const int *>(value) : 0, 0, true);
        break;
    case kVrnDspANKindCheckBox:
        static_cast<VrnDspANComponentCheckBoxClass *>(source)->Checked =
            value != nullptr && *static_cast<const int *>(value) != 0 ? 1 : 0;
        break;
    case kVrnDspANKindFileName: {
        auto *file = static_cast<VrnDspANComponentFileClass *>(source);
        const auto *param = static_cast<const VrnMdlrFileParamStruct *>(value);
        // The filter goes in along with the default file name, so the file component offers the
        // kind of file this parameter expects.
        file->NameOptions = param != nullptr && param->Filter != nullptr ? param->Filter : "";
        file->SetValueFromString(param != nullptr && param->FileName != nullptr ? param->FileName
                                                                                : "");
        break;
    }
    case kVrnDspANKindFontName:
    case kVrnDspANKindString: {
        const char *const *text = static_cast<const char *const *>(value);
        static_cast<VrnDspANComponentTextClass *>(source)->SetValueFromString(
            text != nullptr && *text != nullptr ? *text : "");
        break;
    }
    case kVrnDspANKindUniString: {
        const wchar_t *const *text = static_cast<const wchar_t *const *>(value);
        static_cast<VrnDspANComponentTextClass *>(source)->SetValueFromString(
            Narrow(text != nullptr ? *text : nullptr));
        break;
    }
    case kVrnDspANKindSelection: {
        auto *selection = static_cast<VrnDspANComponentSelectionClass *>(source);
        const uint64_t word = GetInputParamType(Index);
        if (word == VRN_MDLR_SELECT_EXPR) {
            const auto *options = static_cast<const VrnMdlrOptionsParamStruct *>(value);
            selection->SetChoices(options != nullptr ? options->Options : nullptr);
            selection->SetSelected(options != nullptr ? options->Selected : 0);
        } else if (const CodedChoices *coded = CodedChoicesOf(word)) {
            const int code = value != nullptr ? *static_cast<const int *>(value) : 0;
            // Reverses the lookup in ReadSource: for a trivariate direction, code 1303 gives index
            // 2. A code that is not in the list selects the first choice.
            int index = 0;
            for (int i = 0; i < coded->Count; i++)
                if (coded->Codes[i] == code)
                    index = i;
            selection->SetChoices(coded->Choices);
            selection->SetSelected(index);
        }
        break;
    }
    case kVrnDspANKindObjSelection: {
        auto *objects = static_cast<VrnDspANComponentObjSelectionClass *>(source);
        // The selection is told which function and parameter it serves even when there is no
        // default object to show.
        objects->TargetFuncId = static_cast<int>(FuncRow->Id);
        objects->TargetParamIndex = Index + 1;
        const auto *param = static_cast<const VrnMdlrObjectParam *>(value);
        // "NONE" stands for no object here, so like an empty name it leaves the selection's
        // present value untouched.
        if (param != nullptr && param->Name != nullptr && param->Name[0] != '\0' &&
            std::strcmp(param->Name, "NONE") != 0)
            objects->SetValueFromString(param->Name);
        break;
    }
    default:
        break;
    }
}

// Settles the name the result will have and writes it into parameter 0, so that the function makes
// its object under the name this node looks up. An existing ResultName is kept, which is what lets
// later runs refer to the same object.
std::string VrnDspANComponentFuncClass::AssignResultName(VrnMdlrFuncInfoStruct *Record)
{
    VrnMdlrLclDataClass *local = Record->_LclData;
    char **place = local != nullptr ? static_cast<char **>(local->ParamPtr[0]) : nullptr;
    if (ResultName.empty()) {
        std::string base = place != nullptr && *place != nullptr ? *place : "???";
        base = base.substr(0, kMaxBaseName);
        base = base.substr(0, base.find('_'));
        if (base.empty())
            base = "None";
        ResultName = VrnDspDbMakeUniqueName(base.c_str(), -1, false);
        UpdateTitle();
    }
    if (place != nullptr) {
        VornFree(*place);
        *place = VornStrdup(ResultName.c_str());
    }
    return ResultName;
}

// Runs the function once every input is wired, then passes the change on downstream. If a source
// cannot be read, it returns before a name is assigned, so the node and any earlier result stay as
// they were.
void VrnDspANComponentFuncClass::Execute()
{
    // Looked up before AssignResultName, while the name still tells whether an object exists. If
    // the name is set but its object is gone, the run creates the object again under the same
    // name.
    VrnDspDbObjectClass *result = GetResultObject();
    if (!AllInputsWired() || FuncRow == nullptr)
        return;
    const int id = static_cast<int>(FuncRow->Id);
    VrnMdlrScopedFuncInfo record(id, nullptr);
    // A plug-in that cannot make its local data was reported by the guard;
    // the component stays as it is.
    if (!VrnMdlrMakeLocalData(record.Get()))
        return;
    for (int i = 0; i < NumInputs; i++)
        if (!ReadSource(record.Get(), i))
            return;
    AssignResultName(record.Get());
    if (result != nullptr) {
        // An existing object is edited in place. The edit call is handed only the object, so the
        // new parameters must be stored in its attribute first.
        const std::string coding = VrnMdlrEncodeParamsText(record.Get());
        AttrIDSetObjectStrAttrib(result->KernelObj, VORN_ATTR_ID_PARAMS, coding.c_str());
        VrnMdlrEditObjectByCreator(result, 0, false, false);
        VrnDspANGetServices().RefreshAll();
    } else {
        record.Get()->Event = VRN_MDLR_EVENT_OK;
        VrnMdlrInvokeFunc(id, record.Get(), false, true, 0);
        // Success is judged by whether an object with the assigned name is now in a scene.
        if (GetResultObject() == nullptr) {
            // A first run that made no object (a plug-in may fail without
            // saying so) leaves no name: kept, it would pass this function
            // for one with a result, and what brings its source later (a
            // node naming its result) would never run it again.
            ResultName.clear();
            UpdateTitle();
            return;
        }
    }
    // Reached only when a result exists. Function nodes among the targets run their own Execute
    // and pass the change further; those with unwired inputs return at once.
    ExecuteTargets(true);
    // The node shows this result under its own name: a first result takes
    // the node's name, a new value runs what the node feeds.
    if (OwnerAntFunc != nullptr && OwnerAntFunc->InnerFunc == this) {
        if (OwnerAntFunc->HasResult())
            OwnerAntFunc->ExecuteTargets(true);
        else
            OwnerAntFunc->Execute();
    }
}
