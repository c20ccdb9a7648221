// The dependency texts on kernel objects: reading quoted names, matching them
// as whole names ignoring case, and keeping the texts up to date.
#include <cctype>
#include <cstring>

#include "VrnDB.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbDependencies.h"
#include "VrnDspDbObject.h"
#include "vp.h"

namespace
{

// Reads Length bytes from both pointers without looking for a terminator, so the callers in this
// file make sure first that both sides hold that many.
bool SameIgnoringCase(const char *A, const char *B, size_t Length)
{
    // The casts matter for letters above 127: where char is signed they would reach tolower as
    // negative numbers, which it does not accept.
    for (size_t i = 0; i < Length; ++i)
        if (std::tolower(static_cast<unsigned char>(A[i])) !=
            std::tolower(static_cast<unsigned char>(B[i])))
            return false;
    return true;
}

std::string Quoted(const char *Name) { return std::string("\"") + Name + "\""; }

const char *Text(const VPObjectStruct *Object, VornAttrIDType Id)
{
    // A null object reads like a missing attribute, so callers have one null result to test.
    return Object != nullptr ? AttrIDGetObjectStrAttrib(Object, Id) : nullptr;
}

// An attribute that is absent stays absent. The new text is built completely before it is stored,
// because the old one is being read until then.
void ReplaceInAttribute(VPObjectStruct *Object, VornAttrIDType Id, const char *OldName,
                        const char *NewName)
{
    const char *text = Text(Object, Id);
    if (text == nullptr)
        return;
    std::string replaced = VrnDspDbReplaceQuotedName(text, OldName, NewName);
    AttrIDSetObjectStrAttrib(Object, Id, replaced.c_str());
}

} // namespace

// Walks the text in pairs of quotes and ignores what lies between the pairs. The text "a";"b"
// gives a and b, and an empty pair gives an empty name.
std::vector<std::string> VrnDspDbQuotedNames(const char *Text)
{
    std::vector<std::string> names;
    if (Text == nullptr)
        return names;
    const char *rest = Text;
    while (const char *open = std::strchr(rest, '"')) {
        const char *close = std::strchr(open + 1, '"');
        if (close == nullptr)
            break;
        names.emplace_back(open + 1, close);
        // Going on after the closing quote keeps it from being taken as the opening one of the
        // next name.
        rest = close + 1;
    }
    return names;
}

bool VrnDspDbTextHasQuotedName(const char *Text, const char *Name)
{
    if (Text == nullptr || Name == nullptr)
        return false;
    // The sizes are compared before the letters, which also keeps SameIgnoringCase within both
    // buffers.
    for (const std::string &quoted : VrnDspDbQuotedNames(Text))
        if (quoted.size() == std::strlen(Name) && SameIgnoringCase(quoted.c_str(), Name, quoted.size()))
            return true;
    return false;
}

// Works on the raw text, not on the parsed names, so the separators and everything outside the
// replaced names come through unchanged.
std::string VrnDspDbReplaceQuotedName(const char *Text, const char *OldName, const char *NewName)
{
    if (Text == nullptr)
        return std::string();
    size_t oldLength = OldName != nullptr ? std::strlen(OldName) : 0;
    // Names that differ in nothing but case count as the same, so such a rename returns the text
    // with its old spelling.
    if (oldLength == 0 || NewName == nullptr ||
        (std::strlen(NewName) == oldLength && SameIgnoringCase(OldName, NewName, oldLength)))
        return Text;
    std::string result;
    size_t length = std::strlen(Text);
    size_t i = 0;
    while (i < length) {
        // With OldName a, the text "a","ab" matches at index 1, since quotes stand at 0 and 2, but
        // not at index 5, since index 6 holds b. The bound on i + oldLength keeps the look at the
        // closing quote inside the text.
        bool match = i > 0 && Text[i - 1] == '"' && i + oldLength < length &&
                     Text[i + oldLength] == '"' && SameIgnoringCase(Text + i, OldName, oldLength);
        if (match) {
            result += NewName;
            // Skips the old name alone; the closing quote is copied by the next turn of the loop.
            i += oldLength;
        } else {
            result += Text[i++];
        }
    }
    return result;
}

void VrnDspDbAddDependentName(VPObjectStruct *KernelObject, const char *Name)
{
    if (KernelObject == nullptr || Name == nullptr)
        return;
    const char *text = Text(KernelObject, VRN_DSP_ATTR_DEPENDENTS);
    // A name already listed in any case is not added again, so repeated linking leaves one entry.
    if (VrnDspDbTextHasQuotedName(text, Name))
        return;
    // The comma goes in after existing text alone: adding b to "a" gives "a","b", while an absent
    // or empty attribute becomes just "b".
    std::string updated = text != nullptr && *text != '\0' ? std::string(text) + "," : std::string();
    updated += Quoted(Name);
    AttrIDSetObjectStrAttrib(KernelObject, VRN_DSP_ATTR_DEPENDENTS, updated.c_str());
}

// Rebuilds the list from the parsed names, so whatever separated them before, the result uses
// commas. One matching entry is dropped per call.
void VrnDspDbRemoveDependentName(VPObjectStruct *KernelObject, const char *Name)
{
    const char *text = Text(KernelObject, VRN_DSP_ATTR_DEPENDENTS);
    // A null Name also leaves here, before its length is taken below.
    if (text == nullptr || !VrnDspDbTextHasQuotedName(text, Name))
        return;
    std::string updated;
    bool removed = false;
    size_t nameLength = std::strlen(Name);
    for (const std::string &name : VrnDspDbQuotedNames(text)) {
        if (!removed && name.size() == nameLength && SameIgnoringCase(name.c_str(), Name, nameLength)) {
            removed = true;
            continue;
        }
        if (!updated.empty())
            updated += ',';
        updated += Quoted(name.c_str());
    }
    // When the last name goes, the attribute is stored as an empty text and not freed;
    // VrnDspDbAddDependentName handles that case.
    AttrIDSetObjectStrAttrib(KernelObject, VRN_DSP_ATTR_DEPENDENTS, updated.c_str());
}

void VrnDspDbReplaceNameInDependents(VPObjectStruct *KernelObject, const char *OldName,
                                     const char *NewName)
{
    ReplaceInAttribute(KernelObject, VRN_DSP_ATTR_DEPENDENTS, OldName, NewName);
}

// A parameter may be named in either text, so both are rewritten.
void VrnDspDbReplaceNameInParams(VPObjectStruct *KernelObject, const char *OldName,
                                 const char *NewName)
{
    ReplaceInAttribute(KernelObject, VRN_DSP_ATTR_PARAMS, OldName, NewName);
    ReplaceInAttribute(KernelObject, VRN_DSP_ATTR_AUX_PARAMS, OldName, NewName);
}

std::string VrnDspDbGetCreatorStrId(const VPObjectStruct *KernelObject)
{
    const char *coding = Text(KernelObject, VRN_DSP_ATTR_PARAMS);
    // The leading F also guarantees that the semicolon found below lies after it, so the range
    // from coding + 1 is valid. For F12;G"box" the id is 12.
    if (coding == nullptr || coding[0] != 'F')
        return std::string();
    const char *end = std::strchr(coding, ';');
    return end != nullptr ? std::string(coding + 1, end) : std::string();
}

std::string VrnDspDbGetCreatorName(const VPObjectStruct *KernelObject)
{
    // A missing coding gives "", while a coding without a readable id still goes to the hook, with
    // an empty id.
    if (Text(KernelObject, VRN_DSP_ATTR_PARAMS) == nullptr)
        return std::string();
    std::string name = VrnDspGetModelerHooks().FunctionMenuName(VrnDspDbGetCreatorStrId(KernelObject).c_str());
    return name.empty() ? "UNKNOWN" : name;
}

std::string VrnDspDbGetCreatorGroup(const VPObjectStruct *KernelObject)
{
    const char *coding = Text(KernelObject, VRN_DSP_ATTR_PARAMS);
    const char *header = coding != nullptr ? std::strchr(coding, ';') : nullptr;
    // The tests run from left to right and stop at the terminator, so a coding that ends at the
    // semicolon is not read past its end. For F12;G"box" the group is box.
    if (header == nullptr || header[1] != 'G' || header[2] != '"')
        return std::string();
    const char *close = std::strchr(header + 3, '"');
    return close != nullptr ? std::string(header + 3, close) : std::string();
}

// True means that the object was found, not that its text changed: a name already listed also
// gives true.
bool VrnDBClass::AddDependent(const char *ObjectName, const char *DependentName)
{
    VrnDspDbObjectClass *object = FindObjectByName(ObjectName, false, false, false);
    if (object == nullptr || object->KernelObj == nullptr)
        return false;
    VrnDspDbAddDependentName(object->KernelObj, DependentName);
    return true;
}
