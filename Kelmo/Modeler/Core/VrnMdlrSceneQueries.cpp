// What plug-ins ask of the scene and the program: names and copies of scene
// geometry, curves, surfaces and objects fetched by name (moved ones
// transformed), files of a folder, loading and saving, temporary file names
// and the program's settings records. Records handed out are the program's
// own. GUI thread only.
#include "VrnMdlrSceneQueries.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fnmatch.h>
#include <string>
#include <strings.h>
#include <unistd.h>
#include <vector>

#include "KelmoMdlrDllListVals.h"
#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspSceneFiles.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspFormat.h"
#include "VrnMdlrPanel.h"
#include "VrnMdlrParamAccess.h"
#include "VrnMdlrParamKinds.h"
#include "VrnMdlrServices.h"
#include "VrnMdlrViewHost.h"
#include "cagd.h"
#include "geom.h"
#include "misc.h"
#include "vp.h"

namespace
{

// Answers plug-ins from the active scene, the database, the file system and the view host, with
// fresh copies in some cases and pointers to live records in others. Scene geometry is looked up
// strictly by name through GeometryNamed; curves and surfaces share the FetchPieces template,
// while whole objects are gathered into a list object by a loop of their own. Names of objects and
// files leave as arrays built by OwnedArray. SystemProps and TestingSavePath are set by one call
// and read by later ones, and some results are static records that the next call overwrites.
constexpr size_t kTestingPathSize = 512;
// The point size VrnMdlrGetKelmoSystemProps reports to a caller without a panel.
constexpr double kNoPanelPointSize = 0.1;

// Empty text means that no path is set, which the getter turns into null. With the terminator, 511
// characters fit.
char TestingSavePath[kTestingPathSize] = "";
// Borrowed from the caller of VrnMdlrSetSystemProps and not freed here.
VrnMdlrSystemPropsStruct *SystemProps = nullptr;

void Status(VrnMdlrFuncInfoStruct *FI, const std::string &Text)
{
    VrnMdlrClass::CallerLabelledStatus(FI, 0, Text.c_str());
}

VrnDspDbObjectSceneClass *ActiveScene()
{
    VrnDBClass *db = VrnDspGetDB();
    return db != nullptr ? db->GetActiveScene() : nullptr;
}

// An empty name is turned down before the search, so a blank list entry counts as not found.
// VrnMdlrFetchObjectList relies on this for its last entry.
VrnDspDbObjectClass *GeometryNamed(const char *Name)
{
    VrnDspDbObjectSceneClass *scene = ActiveScene();
    return scene != nullptr && Name != nullptr && Name[0] != '\0' ? scene->FindObject(Name, false)
                                                                    : nullptr;
}

// A list that is not a generic table gives null, which GeometryNamed treats as not found. Names
// itself must not be null.
const char *NameAt(KelmoMdlrDllListValsClass *Names, int Index)
{
    return Names->IsGenericTable() ? Names->GetString(Index) : nullptr;
}

// A null-terminated array of owned copies (made with the kernel's allocator).
char **OwnedArray(const std::vector<std::string> &Texts)
{
    // One slot more than there are texts, for the closing null: three names take four pointers,
    // and no names give an array with just the null. The strings are separate allocations, so the
    // caller frees them as well as the array.
    auto **array = static_cast<char **>(VornMalloc((Texts.size() + 1) * sizeof(char *)));
    for (size_t i = 0; i < Texts.size(); i++)
        array[i] = VornStrdup(Texts[i].c_str());
    array[Texts.size()] = nullptr;
    return array;
}

// Fetches the curves (or surfaces) of the named objects, each piece in world
// coordinates; null, with everything gathered freed, at the first name that
// is no such object.
template <typename Piece>
Piece *FetchPieces(VrnMdlrFuncInfoStruct *FI, const char *Title,
                   KelmoMdlrDllListValsClass *Names, int ObjType, const char *KindName,
                   Piece *(*CopyList)(const Piece *), void (*FreeList)(Piece *),
                   void (*Transform)(Piece *, VornHmgnMatType), Piece *(*PiecesOf)(VPObjectStruct *))
{
    if (Names == nullptr)
        return nullptr;
    Piece *gathered = nullptr;
    for (int i = 0; i < Names->GetLength(); i++) {
        const char *name = NameAt(Names, i);
        VrnDspDbObjectClass *object = GeometryNamed(name);
        // The pointers are tested before the type is read. An object of the right name but the
        // wrong type fails like a missing one.
        if (object == nullptr || object->KernelObj == nullptr ||
            object->KernelObj->ObjType != ObjType) {
            FreeList(gathered);
            Status(FI, VrnDspFormatText("%s: failed to find a %s named \"%s\".",
                                        Title != nullptr ? Title : "", KindName,
                                        name != nullptr ? name : ""));
            return nullptr;
        }
        // Copied first, so that whatever Transform changes does not reach the scene's own
        // geometry. One object may hold a chain of several pieces, hence the list copy and the
        // loop below.
        Piece *pieces = CopyList(PiecesOf(object->KernelObj));
        VornHmgnMatType world;
        // False means there is no matrix to apply, and the copies are used as they are.
        if (object->GetWorldMatrix(world))
            for (Piece *piece = pieces; piece != nullptr; piece = piece->Pnext)
                Transform(piece, world);
        // Appending keeps the order of the names: an object with two pieces followed by one with a
        // single piece gives a chain of three.
        gathered = static_cast<Piece *>(CagdListAppend(gathered, pieces));
    }
    // Also null for an empty list of names, without a status text, so null alone does not prove a
    // failed look-up.
    return gathered;
}

// Reads the curve member without a check; FetchPieces has compared ObjType by then.
CagdCrvStruct *CurvesOf(VPObjectStruct *Obj)
{
    return Obj->U.Crvs;
}

CagdSrfStruct *SurfacesOf(VPObjectStruct *Obj)
{
    return Obj->U.Srfs;
}

// Gives the kernel call the exact function type that FetchPieces takes.
void TransformCurve(CagdCrvStruct *Curve, VornHmgnMatType Matrix)
{
    CagdCrvMatTransform(Curve, Matrix);
}

void TransformSurface(CagdSrfStruct *Surface, VornHmgnMatType Matrix)
{
    CagdSrfMatTransform(Surface, Matrix);
}

// The extensions after each "*." of a pattern text such as "*.vrn|*.vtd".
std::vector<std::string> PatternExtensions(const std::string &Patterns)
{
    std::vector<std::string> extensions;
    for (size_t at = Patterns.find("*."); at != std::string::npos;
         at = Patterns.find("*.", at + 2)) {
        // The extension ends at the next bar, or with the text when there is none. For
        // "*.vrn|*.vtd" the first round has at 0 and end 5, and so takes 5 - 0 - 2 = 3 characters,
        // "vrn"; the second starts at 6 and takes "vtd".
        const size_t end = Patterns.find('|', at);
        extensions.push_back(Patterns.substr(at + 2, end == std::string::npos ? end : end - at - 2));
    }
    return extensions;
}

bool KeepFile(const std::filesystem::path &Path, const std::string &Patterns,
              const std::vector<std::string> &Extensions)
{
    const std::string file = Path.filename().string();
    // Text without a bar is one shell pattern matched against the whole file name, such as
    // "gear*.vrn", and empty text accepts every file. With a bar just the extensions count, so
    // anything written before "*." has no effect.
    if (Patterns.find('|') == std::string::npos)
        return Patterns.empty() || fnmatch(Patterns.c_str(), file.c_str(), 0) == 0;
    // The last dot counts: "part.old.vrn" has the extension "vrn". A name without a dot cannot
    // match, and the comparison respects case.
    const size_t dot = file.rfind('.');
    if (dot == std::string::npos)
        return false;
    const std::string extension = file.substr(dot + 1);
    for (const std::string &wanted : Extensions)
        if (extension == wanted)
            return true;
    return false;
}

} // namespace

// Keeps the address and not a copy, so the record has to outlive its use. Null brings back the
// built-in record of VrnMdlrGetKelmoSystemProps.
void VrnMdlrSetSystemProps(VrnMdlrSystemPropsStruct *Props)
{
    SystemProps = Props;
}

char **VrnMdlrGetSceneObjectNames(VrnMdlrFuncInfoStruct *, int TypeMask)
{
    VrnDspDbObjectSceneClass *scene = ActiveScene();
    if (scene == nullptr)
        return nullptr;
    VrnDspDbObjectList objects;
    VrnDspDbCollectSubtree(scene->GeomRoot.get(), objects);
    std::vector<std::string> names;
    for (VrnDspDbObjectClass *object : objects) {
        const VPObjectStruct *obj = object->KernelObj;
        // TypeMask may combine several types, as the object's type is turned into its mask bits
        // before the test. Scene objects without a kernel object have neither type nor name and
        // are passed over.
        if (obj != nullptr &&
            (VrnDspObjectTypeToMask(obj->ObjType) & static_cast<uint32_t>(TypeMask)) != 0)
            names.push_back(VPGetObjectName(obj));
    }
    // With a scene but no match this is an array holding just the closing null, while a missing
    // scene gave null above.
    return OwnedArray(names);
}

// The result is a chain of copies linked by Pnext, which the caller owns.
CagdCrvStruct *VrnMdlrFetchCurveList(VrnMdlrFuncInfoStruct *FI, const char *Title,
                                     KelmoMdlrDllListValsClass *Names)
{
    return FetchPieces<CagdCrvStruct>(FI, Title, Names, VP_OBJ_CURVE, "curve", CagdCrvCopyList,
                                      CagdCrvFreeList, TransformCurve, CurvesOf);
}

CagdSrfStruct *VrnMdlrFetchSurfaceList(VrnMdlrFuncInfoStruct *FI, const char *Title,
                                       KelmoMdlrDllListValsClass *Names)
{
    return FetchPieces<CagdSrfStruct>(FI, Title, Names, VP_OBJ_SURFACE, "surface",
                                      CagdSrfCopyList, CagdSrfFreeList, TransformSurface,
                                      SurfacesOf);
}

// Takes objects of any type and keeps them apart as members of one list object, which the caller
// owns. Unlike the curve and surface fetches, an empty list of names gives an empty list and not
// null.
VPObjectStruct *VrnMdlrFetchObjectList(VrnMdlrFuncInfoStruct *FI, const char *Title,
                                       KelmoMdlrDllListValsClass *Names)
{
    if (Names == nullptr)
        return nullptr;
    const char *title = Title != nullptr ? Title : "";
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (int i = 0; i < Names->GetLength(); i++) {
        const char *name = NameAt(Names, i);
        VrnDspDbObjectClass *object = GeometryNamed(name);
        if (object == nullptr || object->KernelObj == nullptr) {
            // A blank name is forgiven in the last position alone: "a", "b", "" returns two
            // copies, while "a", "", "b" fails and returns null.
            if (i == Names->GetLength() - 1 && (name == nullptr || name[0] == '\0')) {
                Status(FI, VrnDspFormatText("%s: last empty object name ignored.", title));
                return list;
            }
            // The partial list holds the copies appended so far, so they are released with it.
            VPFreeObject(list);
            Status(FI, VrnDspFormatText("%s: failed to find a object named \"%s\".", title,
                                        name != nullptr ? name : ""));
            return nullptr;
        }
        VornHmgnMatType world;
        // A new object is made on either path, so the caller may change or free the list without
        // touching the scene.
        VPObjectStruct *copy = object->GetWorldMatrix(world)
                                   ? GMTransformObject(object->KernelObj, world)
                                   : VPCopyObject(nullptr, object->KernelObj, TRUE);
        VPListObjectAppend(list, copy);
    }
    return list;
}

char **VrnMdlrGetAllFilesNamesInDirectory(VrnMdlrFuncInfoStruct *, const char *Directory,
                                          const char *Patterns, int Flags)
{
    namespace fs = std::filesystem;
    // Directories are not listed themselves; their bit makes the walk descend into them. Flags 1
    // gives the files of the folder, 3 those of the whole tree, and without kFiles nothing is
    // kept.
    constexpr int kFiles = 1, kDirectories = 2, kHidden = 4;
    std::error_code error;
    // A null or missing folder gives null, whereas a folder without matches gives an array with
    // just the closing null.
    if (Directory == nullptr || !fs::is_directory(Directory, error))
        return nullptr;
    const std::string patterns = Patterns != nullptr ? Patterns : "";
    const std::vector<std::string> extensions = PatternExtensions(patterns);
    std::vector<std::string> found;
    const auto options = fs::directory_options::skip_permission_denied;
    auto keep = [&](const fs::directory_entry &Entry) {
        // Searching backwards from position 0 can match there alone, so this asks whether the name
        // starts with a dot.
        const bool hidden = Entry.path().filename().string().rfind('.', 0) == 0;
        if (hidden && (Flags & kHidden) == 0)
            return;
        // Patterns are tested on the file name, but the whole path is stored, beginning with
        // Directory as the caller wrote it.
        if (Entry.is_regular_file(error) && (Flags & kFiles) != 0 &&
            KeepFile(Entry.path(), patterns, extensions))
            found.push_back(Entry.path().string());
    };
    if ((Flags & kDirectories) != 0) {
        // The overloads taking error report a failed step through it, where a plain ++ would
        // throw.
        for (auto it = fs::recursive_directory_iterator(Directory, options, error);
             it != fs::recursive_directory_iterator(); it.increment(error)) {
            // A hidden directory is closed to the walk unless kHidden is set. The recursion has to
            // be disabled before the increment that follows the continue, because that step is
            // what would enter the directory.
            if (it->is_directory(error) && (Flags & kHidden) == 0 &&
                it->path().filename().string().rfind('.', 0) == 0) {
                it.disable_recursion_pending();
                continue;
            }
            keep(*it);
        }
    } else {
        for (auto it = fs::directory_iterator(Directory, options, error);
             it != fs::directory_iterator(); it.increment(error))
            keep(*it);
    }
    return OwnedArray(found);
}

VrnMdlrSystemPropsStruct *VrnMdlrGetKelmoSystemProps(VrnMdlrFuncInfoStruct *FI)
{
    // Stands in until a record has been set, so the result is not null.
    static VrnMdlrSystemPropsStruct withoutFrame{};
    VrnMdlrSystemPropsStruct *props = SystemProps != nullptr ? SystemProps : &withoutFrame;
    const VrnMdlrPanelInterface *panel = VrnMdlrPanelOf(FI);
    // Written anew on each call from the caller's own panel. The record is shared, so a pointer
    // kept from an earlier call shows the size for the latest caller.
    props->PointSize = panel != nullptr ? panel->PointSize() : kNoPanelPointSize;
    return props;
}

VrnDspOglWindowPropsClass *VrnMdlrGetWindowOGLProps(VrnMdlrFuncInfoStruct *, int *Width,
                                                    int *Height)
{
    int width = 0, height = 0;
    // The sizes arrive in locals first, so Width and Height may be null, and they stay untouched
    // when there are no properties to return.
    VrnDspOglWindowPropsClass *props = VrnMdlrGetViewHost().WindowProps(&width, &height);
    if (props != nullptr) {
        if (Width != nullptr)
            *Width = width;
        if (Height != nullptr)
            *Height = height;
    }
    return props;
}

VrnDspConfigPanelPropsStruct *VrnMdlrGetConfigProps(VrnMdlrFuncInfoStruct *)
{
    VrnDBClass *db = VrnDspGetDB();
    // Points into the database object, as do the two functions that follow: a change through it
    // alters the program's own settings, and it is valid as long as the database.
    return db != nullptr ? &db->ConfigPanelSettings : nullptr;
}

VrnDspGridShadowPropsStruct *VrnMdlrGetGridShadowProps(VrnMdlrFuncInfoStruct *)
{
    VrnDBClass *db = VrnDspGetDB();
    return db != nullptr ? &db->GridShadowSettings : nullptr;
}

VrnDspMouseSensePropsStruct *VrnMdlrGetMouseSenseProps(VrnMdlrFuncInfoStruct *)
{
    VrnDBClass *db = VrnDspGetDB();
    return db != nullptr ? &db->MouseSense : nullptr;
}

void VrnMdlrGetSceneGeometryObjects(VrnMdlrFuncInfoStruct *, VrnDspBsList<VPObjectStruct *> *List,
                                    bool Raw, bool RootOnly, bool LeavesOnly)
{
    if (List == nullptr)
        return;
    // Emptied before the scene is tested, so without a scene the caller finds an empty list and
    // not its old content.
    List->DeleteAll(false);
    VrnDspDbObjectSceneClass *scene = ActiveScene();
    if (scene == nullptr)
        return;
    VrnDspDbObjectClass *root = scene->GeomRoot.get();
    VrnDspDbObjectList gathered;
    // Wins over LeavesOnly when both are set.
    if (RootOnly) {
        gathered.push_back(root);
    } else if (LeavesOnly) {
        // A list object is not a leaf even when it has no children in the scene. Objects without a
        // kernel object can pass here but are dropped by the last loop.
        auto isLeaf = [](const VrnDspDbObjectClass *Object) {
            return Object->Children.empty() &&
                   (Object->KernelObj == nullptr || Object->KernelObj->ObjType != VP_OBJ_LIST_OBJ);
        };
        if (isLeaf(root))
            gathered.push_back(root);
        for (VrnDspDbObjectClass *child : root->Children) {
            VrnDspDbObjectList subtree;
            VrnDspDbCollectSubtree(child, subtree);
            for (VrnDspDbObjectClass *object : subtree)
                if (isLeaf(object))
                    gathered.push_back(object);
        }
    } else {
        // Root first, then the subtrees in child order. This relies on VrnDspDbCollectSubtree
        // adding to the list and not clearing it.
        gathered.push_back(root);
        for (VrnDspDbObjectClass *child : root->Children)
            VrnDspDbCollectSubtree(child, gathered);
    }
    for (VrnDspDbObjectClass *object : gathered)
        if (object->KernelObj != nullptr)
            List->Append(Raw ? object->KernelObj : VrnMdlrTransformedParamObject(object->KernelObj));
}

GMBBBboxStruct *VrnMdlrGetSceneBBox(VrnMdlrFuncInfoStruct *, int Flag)
{
    // One box for all callers, overwritten by the next call, so a caller that keeps it must copy
    // it.
    static GMBBBboxStruct box;
    VrnDspDbObjectSceneClass *scene = ActiveScene();
    if (scene == nullptr)
        return nullptr;
    scene->ComputeBBox(&box, Flag != 0);
    return &box;
}

bool VrnMdlrSaveFile(VrnMdlrFuncInfoStruct *, const char *ObjectName, const char *FileName,
                     int Mode, bool ActiveSceneOnly, bool ByPrefix)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr || ObjectName == nullptr || FileName == nullptr)
        return false;
    // A script saves a result by the name it gave it, without the scene's id.
    VrnDspDbObjectClass *object = db->FindResult(ObjectName, ActiveSceneOnly, ByPrefix);
    // Nothing is written when the name finds no object; false covers that as well as a failed
    // save.
    return object != nullptr && VrnDspDbSaveFile(db, FileName, object, Mode, nullptr);
}

bool VrnMdlrLoadFile(VrnMdlrFuncInfoStruct *, const char *FileName)
{
    VrnDBClass *db = VrnDspGetDB();
    return db != nullptr && VrnDspDbLoadFile(db, FileName, kVrnDspDbKindGeometry,
                                             kVrnDspLoadToActiveScene, nullptr, nullptr);
}

void VrnMdlrSetTestingSaveFilePath(VrnMdlrFuncInfoStruct *, const char *Path)
{
    std::snprintf(TestingSavePath, sizeof(TestingSavePath), "%s", Path != nullptr ? Path : "");
}

// The pointer leads into the shared buffer, whose text the next VrnMdlrSetTestingSaveFilePath
// replaces.
const char *VrnMdlrGetTestingSaveFilePath(VrnMdlrFuncInfoStruct *)
{
    return TestingSavePath[0] != '\0' ? TestingSavePath : nullptr;
}

char *VrnMdlrGetTempFileName(VrnMdlrFuncInfoStruct *, const char *Name)
{
    // The file is made with its final name in one step (mkstemps opens it
    // exclusively), so no other process can take or plant that name.
    namespace fs = std::filesystem;
    std::error_code error;
    const std::string name = Name != nullptr ? Name : "";
    const size_t slash = name.find_last_of('/');
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    const size_t dot = base.rfind('.');
    // A dot starts an extension only when text follows it, so "part." is all stem. For
    // "out/part.vrn" the base is "part.vrn", the stem "part" and the extension ".vrn", which gives
    // the pattern "out/partXXXXXX.vrn".
    const bool hasExtension = dot != std::string::npos && dot + 1 < base.size();
    const std::string stem = hasExtension ? base.substr(0, dot) : base;
    const std::string extension = hasExtension ? base.substr(dot) : "";
    // A folder written in Name is used as it stands and is not created here, so it must exist.
    fs::path folder = slash != std::string::npos ? fs::path(name.substr(0, slash))
                                                 : fs::temp_directory_path(error);
    // Empty when the temporary folder could not be determined, and also for a name such as
    // "/part.vrn", whose folder text is empty.
    if (folder.empty())
        folder = "/tmp";
    // The six X must stand directly before the suffix. The extension is added as text because the
    // path operator would put a separator in front of it.
    std::string pattern = (folder / (stem + "XXXXXX")).string() + extension;
    // mkstemps overwrites the X in place, so it needs a writable, null-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // The suffix length includes the dot, so it is 4 for ".vrn".
    const int file = mkstemps(buffer.data(), static_cast<int>(extension.size()));
    if (file < 0)
        return nullptr;
    // Just the descriptor is given up. The empty file stays and holds the name, so removing it is
    // left to the caller, who also owns the returned string.
    close(file);
    return VornStrdup(buffer.data());
}

// A query must be entered here to be reachable through the table. VrnMdlrSetSystemProps has no
// entry, so the table gives plug-ins the getter alone.
void VrnMdlrFillSceneQuerySlots(VrnMdlrServiceFn *Slots)
{
    VRN_MDLR_PUT_SERVICE(Slots, GetSceneObjectNames, &VrnMdlrGetSceneObjectNames);
    VRN_MDLR_PUT_SERVICE(Slots, FetchCurveList, &VrnMdlrFetchCurveList);
    VRN_MDLR_PUT_SERVICE(Slots, FetchSurfaceList, &VrnMdlrFetchSurfaceList);
    VRN_MDLR_PUT_SERVICE(Slots, FetchObjectList, &VrnMdlrFetchObjectList);
    VRN_MDLR_PUT_SERVICE(Slots, GetAllFilesNamesInDirectory, &VrnMdlrGetAllFilesNamesInDirectory);
    VRN_MDLR_PUT_SERVICE(Slots, GetKelmoSystemProps, &VrnMdlrGetKelmoSystemProps);
    VRN_MDLR_PUT_SERVICE(Slots, GetWindowOGLProps, &VrnMdlrGetWindowOGLProps);
    VRN_MDLR_PUT_SERVICE(Slots, GetConfigProps, &VrnMdlrGetConfigProps);
    VRN_MDLR_PUT_SERVICE(Slots, GetGridShadowProps, &VrnMdlrGetGridShadowProps);
    VRN_MDLR_PUT_SERVICE(Slots, GetMouseSenseProps, &VrnMdlrGetMouseSenseProps);
    VRN_MDLR_PUT_SERVICE(Slots, GetSceneGeometryObjects, &VrnMdlrGetSceneGeometryObjects);
    VRN_MDLR_PUT_SERVICE(Slots, GetSceneBBox, &VrnMdlrGetSceneBBox);
    VRN_MDLR_PUT_SERVICE(Slots, SaveFile, &VrnMdlrSaveFile);
    VRN_MDLR_PUT_SERVICE(Slots, LoadFile, &VrnMdlrLoadFile);
    VRN_MDLR_PUT_SERVICE(Slots, SetTestingSaveFilePath, &VrnMdlrSetTestingSaveFilePath);
    VRN_MDLR_PUT_SERVICE(Slots, GetTestingSaveFilePath, &VrnMdlrGetTestingSaveFilePath);
    VRN_MDLR_PUT_SERVICE(Slots, GetTempFileName, &VrnMdlrGetTempFileName);
}
