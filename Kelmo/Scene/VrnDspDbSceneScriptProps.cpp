// A scene's script properties: written after a saved script, read back from
// a script file and applied to the objects the script makes.
#include <fstream>
#include <iterator>
#include <sstream>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbDisplayProps.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspScriptProps.h"
#include "VrnDspUtf8.h"
#include "attr.h"
#include "vp.h"

namespace {

// Display properties of one object as script text. The encoder also returns a kernel object, which
// is freed here because only the text is wanted.
std::string EncodedProps(const VrnDspDbObjectClass *Object)
{
    std::string text;
    // Animations are not written into scripts.
    VPFreeObject(VrnDspDbEncodeProps(Object, &text));
    return text;
}

// UTF-16 text (after its byte-order mark) as UTF-8.
std::string Utf16ToUtf8(const std::string &Bytes, size_t From, bool BigEndian)
{
    std::wstring wide;
    // Units are taken two bytes at a time, and a lone byte left at the end is dropped.
    for (size_t i = From; i + 1 < Bytes.size(); i += 2) {
        const unsigned char b0 = static_cast<unsigned char>(Bytes[i]);
        const unsigned char b1 = static_cast<unsigned char>(Bytes[i + 1]);
        unsigned int unit = BigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0);
        // A high surrogate followed by a low one makes a single code point: D83D and DE00 give
        // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of 2 skips the low half; a high
        // half without its partner is passed on as it stands.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < Bytes.size()) {
            const unsigned char c0 = static_cast<unsigned char>(Bytes[i + 2]);
            const unsigned char c1 = static_cast<unsigned char>(Bytes[i + 3]);
            const unsigned int low = BigEndian ? (c0 << 8 | c1) : (c1 << 8 | c0);
            if (low >= 0xDC00 && low < 0xE000) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        wide.push_back(static_cast<wchar_t>(unit));
    }
    return VrnDspWideToUtf8(wide);
}

// The file's text as UTF-8, whatever byte-order mark it starts with.
bool ReadText(const char *Path, std::string *Text)
{
    // Binary mode keeps the bytes as stored; newline translation could shift the byte pairs of
    // UTF-16 text.
    std::ifstream in(Path, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size test guards the indexing, so a file of zero or one byte falls through to the plain
    // copy; compare() below clamps its range and needs no such test.
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
        *Text = Utf16ToUtf8(bytes, 2, false);
    else if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF')
        *Text = Utf16ToUtf8(bytes, 2, true);
    else if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        *Text = bytes.substr(3);
    else
        *Text = bytes;
    return true;
}

} // namespace

// Text is overwritten, not appended to: the scene's own line comes first, then the lines of the
// trees under GeomRoot.
void VrnDspDbObjectSceneClass::WriteScriptProps(std::string *Text) const
{
    *Text = VrnDspScriptPropsSceneLine(EncodedProps(this));
    // A null child ends the list, so entries after it are not written.
    for (const VrnDspDbObjectClass *child : GeomRoot->Children) {
        if (child == nullptr)
            break;
        WritePropLines(Text, child);
    }
}

// Appends an object's line and then, depth first, those of its children.
void VrnDspDbObjectSceneClass::WritePropLines(std::string *Text, const VrnDspDbObjectClass *Object)
{
    // Folders (no kernel object, or a kernel list) write no line of their own.
    if (Object->KernelObj != nullptr && Object->KernelObj->ObjType != VP_OBJ_LIST_OBJ)
        *Text += VrnDspScriptPropsObjectLine(Object->GetName(), EncodedProps(Object),
                                             !Object->IsVisible());
    for (const VrnDspDbObjectClass *child : Object->Children) {
        if (child == nullptr)
            break;
        WritePropLines(Text, child);
    }
}

// Only collects the lines for ApplyScriptProps to use. On failure ScriptPropLines keeps what it
// held.
bool VrnDspDbObjectSceneClass::ReadScriptProps(const char *Path)
{
    std::string text;
    if (Path == nullptr || !ReadText(Path, &text))
        return false;
    VrnDspScriptPropsExtract(text, ScriptPropLines);
    return true;
}

// Null stands for the scene itself; an object is looked up by its name, and one without a line is
// left alone.
void VrnDspDbObjectSceneClass::ApplyScriptProps(VPObjectStruct *KernelObject)
{
    if (ScriptPropLines.empty())
        return;
    std::string value;
    bool invisible = false;
    if (KernelObject == nullptr) {
        if (VrnDspScriptPropsFind(ScriptPropLines, kVrnDspScriptSceneName, &value, &invisible))
            ApplyPropsString(value.c_str(), nullptr);
        return;
    }
    if (VrnDspScriptPropsFind(ScriptPropLines, VPGetObjectName(KernelObject), &value, &invisible)) {
        AttrIDSetObjectStrAttrib(KernelObject, VRN_DSP_ATTR_OGL_PROPS, value.c_str());
        // The attribute is only set here, not cleared: a line not marked invisible does not make a
        // hidden object visible.
        if (invisible)
            AttrIDSetObjectIntAttrib(KernelObject, VRN_DSP_ATTR_INVISIBLE, 1);
    }
    // Folders write no line of their own; their elements still take theirs.
    if (KernelObject->ObjType == VP_OBJ_LIST_OBJ)
        for (int i = 0; VPObjectStruct *element = VPListObjectGet(KernelObject, i); i++)
            ApplyScriptProps(element);
}
