// Writing scene objects to open files: geometry and folders, cameras and
// lights, whole scenes, and the list of all scenes of a scene file (.ktd).
// The program writes the lines around the objects; the kernel writes the
// objects themselves (VPPutObjectToFile2), in the same text syntax.
#include <cstring>
#include <strings.h>

#include "VrnDB.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbDisplayProps.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspSceneFileHooks.h"
#include "VrnDspSceneFileKeys.h"
#include "VrnDspSettingsRecords.h"
#include "vp.h"

namespace
{

// Attributes that a data file leaves out: the matrix is applied, the display
// properties and the wrapper link belong to the program.
constexpr VornAttrIDType kDataFileDroppedAttrs[] = {VRN_DSP_ATTR_OBJECT_MATRIX,
                                                    VRN_DSP_ATTR_OGL_PROPS,
                                                    VRN_DSP_ATTR_DB_OBJ_PTR, ATTRIB_ID_NONE};

// The attributes that mirror a scene object's state are written afresh, in
// one order, whatever order loading or editing left them in: a file saved,
// loaded and saved again is the same file.
void DropMirroredAttributes(VPObjectStruct *KernelObject)
{
    // Depth first: the elements of a list, and of lists nested in it, are stripped before the list
    // itself. The loop ends at the first null, so a list of three elements stops at index 3.
    const bool isList = KernelObject->ObjType == VP_OBJ_LIST_OBJ;
    if (isList)
        for (int i = 0; VPObjectStruct *element = VPListObjectGet(KernelObject, i); ++i)
            DropMirroredAttributes(element);
    // An object without a wrapper keeps its attributes. Its elements were handled above, so
    // wrapped objects inside an unwrapped list are still reached.
    if (VrnDspDbObjectOf(KernelObject) == nullptr)
        return;
    // A list keeps the invisible mark it carries; other wrapped objects lose theirs before the
    // fresh attributes are written.
    if (!isList)
        AttrIDFreeObjectAttribute(KernelObject, VRN_DSP_ATTR_INVISIBLE);
    AttrIDFreeObjectAttribute(KernelObject, VRN_DSP_ATTR_OBJECT_MATRIX);
    AttrIDFreeObjectAttribute(KernelObject, VRN_DSP_ATTR_OGL_ANIM_PROPS);
    AttrIDFreeObjectAttribute(KernelObject, VRN_DSP_ATTR_OGL_PROPS);
}

void WriteKernelObject(FILE *File, const VPObjectStruct *Object, int Indent)
{
    // Null writes nothing, so a caller can pass on a point or copy that was not made.
    if (Object != nullptr)
        VPPutObjectToFile2(File, Object, Indent);
}

void WriteContainerSection(FILE *File, const VrnDspDbObjectClass *Container, const char *Keyword,
                           int Mode, const char *Closing)
{
    // An empty container leaves no trace, not even its brackets, so its expanded and invisible
    // flags are not kept in the file either.
    if (Container == nullptr || Container->Children.empty())
        return;
    const int expanded =
        VrnDspGetSceneFileHooks().IsItemExpanded(Container->GetTreeItem()) ? 1 : 0;
    // The file holds the reverse of the visibility state: 0 for a visible container, 1 for a
    // hidden one. The bracket opened here is shut by the Closing text, which the caller must
    // supply with its own bracket.
    std::fprintf(File, "    [OBJECT [%s %d] [%s %d] %s\n", kVrnDspKeyExpanded, expanded,
                 kVrnDspKeyInvisible, Container->IsVisible() ? 0 : 1, Keyword);
    for (VrnDspDbObjectClass *child : Container->Children)
        child->Save(File, 8, Mode);
    std::fputs(Closing, File);
}

} // namespace

VPObjectStruct *VrnDspDbObjectClass::CopyWithAllMatrices() const
{
    // The result is a new object that the caller must free, as Save does; null means there was no
    // kernel object to copy.
    if (KernelObj == nullptr)
        return nullptr;
    // With no wrapped children to walk, the object is copied and transformed in one piece.
    if (KernelObj->ObjType != VP_OBJ_LIST_OBJ || Children.empty())
        return CopyTransformedObject();
    VPObjectStruct *list = VPGenListObject(VPGetObjectName(KernelObj), nullptr, nullptr);
    // Save sets the list of dropped attributes before it calls this method, so that the list is in
    // force during this copy too.
    list->Attr = AttrCopyAttributes(KernelObj->Attr);
    // The list is rebuilt from the wrapped children, each transformed by its own call. A child
    // that gives null is left out.
    for (const VrnDspDbObjectClass *child : Children)
        if (VPObjectStruct *copy = child->CopyWithAllMatrices())
            VPListObjectAppend(list, copy);
    return list;
}

std::string VrnDspWindowKey(const char *Key, int Window)
{
    // For example, key "PROPS" and window 2 give "PROPS_WIN_2". Window numbers start at 0, as the
    // loops in the scene's Save do.
    return std::string(Key) + "_WIN_" + std::to_string(Window);
}

std::string VrnDspQuoteFileText(const std::string &Text)
{
    // The three characters a"b come out as six: an opening quote, a, a backslash, a quote, b and a
    // closing quote.
    std::string quoted = "\"";
    for (char c : Text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        // The backslash must be escaped too, or a text holding a backslash followed by n could not
        // be told from an escaped line break.
        case '\\':
            quoted += "\\\\";
            break;
        // Escaping line breaks keeps each record on one line of the file.
        case '\n':
            quoted += "\\n";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            quoted += c;
        }
    }
    return quoted + '"';
}

bool VrnDspNameHasKeyword(const char *Name, const char *Keyword)
{
    // Only the length of Keyword is compared, ignoring case, so the name may go on after it:
    // "ARCHWAY" has the keyword "Arch", but "Arc" does not.
    return Name != nullptr && strncasecmp(Name, Keyword, std::strlen(Keyword)) == 0;
}

void VrnDspDbObjectClass::Save(FILE *File, int Indent, int Mode)
{
    // The mode is remembered even when the object is then skipped as not saveable or for want of a
    // file.
    LastSaveMode = Mode;
    if (File == nullptr || !Saveable)
        return;
    // A single camera or light is written as a point object made for this one write and freed
    // right after it. Folders of cameras and lights pass on to the code below.
    if (!IsContainer && (Kind == kVrnDspDbKindCamera || Kind == kVrnDspDbKindLight)) {
        VPObjectStruct *point = nullptr;
        if (auto *camera = dynamic_cast<VrnDspDbObjectCameraClass *>(this))
            point = camera->MakeKernelPoint();
        else if (auto *light = dynamic_cast<VrnDspDbObjectLightClass *>(this))
            point = light->MakeKernelPoint();
        WriteKernelObject(File, point, Indent);
        VPFreeObject(point);
        return;
    }
    // A container without a kernel object is not written itself: its children go out at the same
    // indent, as if they stood in its place. For any other object there is nothing to write, which
    // is logged as an error.
    if (KernelObj == nullptr) {
        if (!IsContainer) {
            KelmoLogPrintMsg("Nothing to save, ignored.\n", kKelmoLogError);
            return;
        }
        for (VrnDspDbObjectClass *child : Children)
            child->Save(File, Indent, Mode);
        return;
    }
    // The old attributes must go before the sync writes the current ones. In the other order the
    // fresh values would be deleted again.
    DropMirroredAttributes(KernelObj);
    VrnDspDbSyncAttributes(KernelObj, true);
    // A scene file takes the kernel object as it is, with its matrix kept as an attribute; the
    // other mode writes a copy with the matrices applied.
    if (Mode == kVrnDspSaveModeScene) {
        WriteKernelObject(File, KernelObj, Indent);
        return;
    }
    // The list of dropped attributes is a setting shared by all attribute copying, so it is put
    // back as soon as the copy is made. A return added between the two calls would leave it
    // changed for later copies.
    const VornAttrIDType *previous = AttrIDCopyValidAttrIDList(kDataFileDroppedAttrs);
    VPObjectStruct *copy = CopyWithAllMatrices();
    AttrIDCopyValidAttrIDList(previous);
    WriteKernelObject(File, copy, Indent);
    VPFreeObject(copy);
}

void VrnDspDbObjectSceneClass::Save(FILE *File, int /*Indent*/, int Mode)
{
    LastSaveMode = Mode;
    if (File == nullptr)
        return;
    VrnDspSceneFileHooks &frame = VrnDspGetSceneFileHooks();
    VrnDBClass *db = VrnDspGetDB();
    // The AnimProps objects that come with the window states belong to this method, which frees
    // them once they are written.
    std::vector<VrnDspWindowStateText> windows = frame.EncodeWindows();

    std::fputs("[OBJECT\n", File);
    // Only the active scene gets this record; the others simply lack it.
    if (db != nullptr && db->GetActiveScene() == this)
        std::fprintf(File, "    [%s 1]\n", kVrnDspKeyActiveScene);
    std::fprintf(File, "    [%s %d]\n", kVrnDspKeySetup, frame.WindowSetup());
    for (size_t i = 0; i < windows.size(); ++i)
        std::fprintf(File, "    [%s %s]\n",
                     VrnDspWindowKey(kVrnDspKeyWinProps, static_cast<int>(i)).c_str(),
                     VrnDspQuoteFileText(windows[i].Props).c_str());
    for (size_t i = 0; i < windows.size(); ++i) {
        if (windows[i].AnimProps == nullptr)
            continue;
        std::fprintf(File, "    [%s %s\n",
                     VrnDspWindowKey(kVrnDspKeyWinAnimProps, static_cast<int>(i)).c_str(),
                     VrnDspQuoteFileText(windows[i].Props).c_str());
        WriteKernelObject(File, windows[i].AnimProps, 8);
        std::fputs("    ]\n", File);
    }
    // The record is written even without a database, then with an empty text.
    const std::string grid =
        db != nullptr ? VrnDspGridShadowPropsToHex(db->GridShadowSettings) : std::string();
    std::fprintf(File, "    [%s \"%s\"]\n", kVrnDspKeyGridShadow, grid.c_str());
    for (size_t i = 0; i < windows.size(); ++i)
        std::fprintf(File, "    [%s %s]\n",
                     VrnDspWindowKey(kVrnDspKeyCameraProps, static_cast<int>(i)).c_str(),
                     VrnDspQuoteFileText(windows[i].Camera).c_str());
    std::fprintf(File, "    [%s %s]\n", kVrnDspKeyPanesLayout,
                 VrnDspQuoteFileText(frame.PanesLayout()).c_str());
    std::fprintf(File, "    [%s %s]\n", kVrnDspKeyViewsLayout,
                 VrnDspQuoteFileText(frame.ViewsLayout()).c_str());
    std::fprintf(File, "    [%s %s]\n", kVrnDspKeySceneName,
                 VrnDspQuoteFileText(SceneName).c_str());
    std::fprintf(File, "    [%s %d]\n", kVrnDspKeyExpanded,
                 frame.IsItemExpanded(GetTreeItem()) ? 1 : 0);
    std::fprintf(File, "    [%s %s]\n", kVrnDspKeyIcon,
                 VrnDspQuoteFileText(frame.SceneIcon().value_or(std::string())).c_str());
    // The scene's keyword follows all its records; the sections after it are the contents of the
    // same bracket.
    std::fprintf(File, "    %s\n\n", kVrnDspKeyScene);
    for (VrnDspWindowStateText &window : windows)
        VPFreeObject(window.AnimProps);

    // The Geometry root's own kernel list is not written, only its children inside this section.
    // Unlike the cameras and lights sections, it carries no invisible flag.
    if (GeomRoot != nullptr && !GeomRoot->Children.empty()) {
        std::fprintf(File, "    [OBJECT [%s %d] %s\n", kVrnDspKeyExpanded,
                     frame.IsItemExpanded(GeomRoot->GetTreeItem()) ? 1 : 0, kVrnDspKeyGeometry);
        for (VrnDspDbObjectClass *child : GeomRoot->Children)
            child->Save(File, 8, Mode);
        std::fputs("    ]\n\n", File);
    }
    WriteContainerSection(File, Cameras.get(), kVrnDspKeyCameras, Mode, "    ]\n\n");
    WriteContainerSection(File, Lights.get(), kVrnDspKeyLights, Mode, "    ]\n");
    // Shuts the bracket opened at the top of the scene, so it is needed even when all three
    // sections are empty.
    std::fputs("]\n", File);
}

void VrnDBClass::WriteAllScenes(FILE *File, int Mode)
{
    if (File == nullptr)
        return;
    std::fputs("[OBJECT ", File);
    // The properties of the axes are stored as records of the outer list object, ahead of its
    // keyword. The animated part is a kernel object of its own, written only when there is one and
    // freed here.
    if (Axes != nullptr) {
        std::string props;
        VPObjectStruct *animated = VrnDspDbEncodeProps(Axes, &props);
        std::fprintf(File, "[%s %s] ", kVrnDspKeyObjProps, VrnDspQuoteFileText(props).c_str());
        if (animated != nullptr) {
            std::fprintf(File, "[%s ", kVrnDspKeyObjAnimProps);
            WriteKernelObject(File, animated, 8);
            std::fputs("] ", File);
            VPFreeObject(animated);
        }
    }
    std::fprintf(File, "%s\n", kVrnDspKeyScenesList);
    // The scenes go out in the order of Scenes, all inside the bracket of the list. The indent has
    // no effect, since a scene's Save ignores it.
    for (const auto &scene : Scenes)
        scene->Save(File, 8, Mode);
    std::fputs("    ]\n\n", File);
}
