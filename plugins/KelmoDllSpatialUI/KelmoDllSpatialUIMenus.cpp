// The menu system of the spatial user interface: the icon disks read from
// the auxiliary folder and put into the scene as one menu object, their
// layout and visibility, and what the state machine does to the scene and
// the host.
#include <algorithm>
#include <fstream>

#include "KelmoDllSpatialUI.h"
#include "VrnDspBsList.h"
#include "VrnDspColor.h"
#include "VrnMdlrAuxiliaryFiles.h"
#include "attr.h"
#include "geom.h"
#include "misc.h"
#include "vp.h"

namespace
{

constexpr int kAttrTexture = 521;

// The words of the configuration's Icons key; false when the file is not there.
bool ReadIconWords(const std::string &Path, std::vector<std::string> &Words)
{
    // Opening the file first tells a missing file apart before the parser is called; a file that
    // cannot be parsed gives false as well.
    if (!std::ifstream(Path))
        return false;
    // Starts as null, so a configuration that leaves the list unset adds no words.
    char **icons = nullptr;
    VornConfigStruct table[] = {{"Icons", "", &icons, VORN_CFG_STRING_LIST}};
    if (VornConfig(Path.c_str(), table, 1) == nullptr) {
        VornConfigFreeValues(table, 1);
        return false;
    }
    // The words are copied into strings here because the parser's own values are freed right
    // after.
    for (char **w = icons; w != nullptr && *w != nullptr; w++)
        Words.emplace_back(*w);
    VornConfigFreeValues(table, 1);
    return true;
}

// Makes one picture of an icon from a copy of the disk, so each can carry its own texture. Icon
// "Undo" of kind "inactive" is named "Undo_inactive" and gets the texture
// Aux/SpatialUI/Icons/icon_Undo_inactive.ppm. The caller owns the copy, and null means the copying
// failed.
VPObjectStruct *IconPicture(const VPObjectStruct *Disk, const std::string &Aux, const std::string &Icon,
                            const char *Kind)
{
    VPObjectStruct *copy = VPCopyObject(nullptr, Disk, true);
    if (copy == nullptr)
        return nullptr;
    const std::string picture = Aux + "/SpatialUI/Icons/icon_" + Icon + "_" + Kind + ".ppm";
    AttrIDSetObjectStrAttrib(copy, kAttrTexture, picture.c_str());
    VPSetObjectName(copy, (Icon + "_" + Kind).c_str());
    return copy;
}

// Does nothing when the host has no display properties for the object.
void SetBool(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name, bool Value)
{
    if (VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, Obj))
        KelmoMdlrDllSetOGLProp(FI, props, Name, VRN_MDLR_OGL_PROP_BOOL, &Value);
}

// Icons fit a 0.1 square at their place; the highlight picture is 1.2
// times larger.
void PlaceIcon(VrnMdlrFuncInfoStruct *FI, SpatialUIPlacement &P)
{
    GMBBBboxStruct box;
    double s = 1.0;
    // Only the inactive picture is measured, and its scale serves both, so the two stay in
    // proportion.
    if (P.InactiveObj != nullptr && GMBBComputeBboxObject(P.InactiveObj, &box, false) != nullptr) {
        const double dx = box.Max[0] - box.Min[0], dy = box.Max[1] - box.Min[1];
        // The smaller ratio keeps the longer side at 0.1: a box of 2 by 1 gives min(0.05, 0.1) =
        // 0.05, hence an icon of 0.1 by 0.05. A box without width or height keeps the scale of 1.
        if (dx > 0 && dy > 0)
            s = std::min(0.1 / dx, 0.1 / dy);
    }
    VornHmgnMatType scale, move, inactive, grow, highlight;
    MatGenMatUnifScale(s, scale);
    MatGenMatTrans(P.Position[0], P.Position[1], P.Position[2], move);
    // The scale is the left factor and is applied first, so the icon shrinks about its own origin
    // and the position itself is not scaled.
    MatMultTwo4by4(inactive, scale, move);
    MatGenMatUnifScale(1.2, grow);
    // Growing comes before the icon's own scale and move, so the larger picture keeps the same
    // place; its longer side becomes 0.12.
    MatMultTwo4by4(highlight, grow, inactive);
    for (auto [obj, mat] : {std::pair{P.InactiveObj, &inactive}, std::pair{P.HighlightObj, &highlight}}) {
        if (obj == nullptr)
            continue;
        KelmoMdlrDllSetObjectMatrix(FI, obj, &(*mat)[0][0], false);
        SetBool(FI, obj, "LstNeedsUpd", true);
    }
}

} // namespace

KelmoDllSpatialUIMenuClass::KelmoDllSpatialUIMenuClass(VrnMdlrFuncInfoStruct *TheFI, const char *DiskFile,
                                                       const char *ConfigFile)
    : FI(TheFI)
{
    // Build creates Machine as its last step, so after any earlier return Ok() is false. What was
    // loaded by then, such as the disk, is still released by the destructor.
    if (!Build(DiskFile, ConfigFile))
        Machine.reset();
}

bool KelmoDllSpatialUIMenuClass::Build(const char *DiskFile, const char *ConfigFile)
{
    const std::string aux = VrnMdlrAuxiliaryFolder(FI);
    const std::string disk = aux + DiskFile;
    const char *names[] = {disk.c_str()};
    // The file is opened first, so the loader is called only for one that can be read. The disk is
    // assigned within the condition and belongs to this object from then on, even if a later step
    // fails.
    if (!std::ifstream(disk) || (DiskObj = VPGetDataFiles(names, 1, true, true)) == nullptr) {
        KelmoMdlrDllPrintf(FI, 2, "Icons file not found.\n");
        return false;
    }
    std::vector<std::string> words;
    if (!ReadIconWords(aux + ConfigFile, words)) {
        KelmoMdlrDllPrintf(FI, 2, "Configuration file not found.\n");
        return false;
    }
    std::vector<SpatialUIMenuSpec> specs;
    std::string why;
    if (!SpatialUIParseMenus(words, specs, why)) {
        KelmoMdlrDllPrintf(FI, 1, "%s: %s.\n", ConfigFile, why.c_str());
        return false;
    }

    // The menu object: a list per menu, each icon's two pictures in it.
    MenuListObj = VPGenLISTObject(nullptr);
    VPSetObjectName(MenuListObj, kSpatialUIMenuName);
    std::vector<SpatialUIRuler> rulers;
    for (const SpatialUIMenuSpec &spec : specs) {
        VPObjectStruct *menu = VPGenLISTObject(nullptr);
        VPSetObjectName(menu, spec.Name.c_str());
        // The ruler is the state machine's side of the same menu: its placements point at the
        // pictures that the scene's list holds.
        SpatialUIRuler ruler;
        ruler.Name = spec.Name;
        for (const SpatialUIIconSpec &icon : spec.Icons) {
            auto p = std::make_unique<SpatialUIPlacement>();
            p->Icon = icon;
            p->InactiveObj = IconPicture(DiskObj, aux, icon.Name, "inactive");
            p->HighlightObj = IconPicture(DiskObj, aux, icon.Name, "highlight");
            // One of the two may exist when the other failed, and neither is in the menu yet, nor
            // the menu in the menu object, so all are freed one by one. The member is set to null
            // so that the destructor does not ask the host to delete a freed object.
            if (p->InactiveObj == nullptr || p->HighlightObj == nullptr) {
                VPFreeObject(p->InactiveObj);
                VPFreeObject(p->HighlightObj);
                VPFreeObject(menu);
                VPFreeObject(MenuListObj);
                MenuListObj = nullptr;
                return false;
            }
            // From here on the menu list holds both pictures, and freeing it frees them too.
            VPListObjectAppend(menu, p->InactiveObj);
            VPListObjectAppend(menu, p->HighlightObj);
            ruler.Placements.push_back(std::move(p));
        }
        VPListObjectAppend(MenuListObj, menu);
        rulers.push_back(std::move(ruler));
    }

    // After a successful insertion the object is the scene's and must be removed through the host;
    // after a refusal it is still ours to free.
    if (!KelmoMdlrDllInsertModelingNewObj(FI, MenuListObj)) {
        KelmoMdlrDllPrintf(FI, 2, "Failed to load menu & icons.\n");
        VPFreeObject(MenuListObj);
        MenuListObj = nullptr;
        return false;
    }
    const bool yes = true, no = false;
    const int textColour[3] = {100, 50, 50};
    KelmoMdlrDllSetObjHierarchyProp(FI, MenuListObj, 1, &yes, true);
    KelmoMdlrDllSetObjHierarchyProp(FI, MenuListObj, 2, textColour, true);
    KelmoMdlrDllSetObjHierarchyProp(FI, MenuListObj, 3, &yes, true);
    KelmoMdlrDllSetObjHierarchyProp(FI, MenuListObj, 4, &yes, true);
    KelmoMdlrDllSetObjHierarchyProp(FI, MenuListObj, 6, &no, true);
    // The menu is part of the interface and not of the model, so it is neither saved with the
    // scene nor open to selection.
    KelmoMdlrDllSetObjectSaveable(FI, MenuListObj, false, true);
    KelmoMdlrDllSetObjectSelectable(FI, MenuListObj, false, true);

    // Fixed on the screen, laid out once.
    int width = 0, height = 0;
    KelmoMdlrDllGetWindowOGLProps(FI, &width, &height);
    // The layout needs a real window size, so 800 by 600 stands in when the host reports none.
    if (width <= 0 || height <= 0) {
        width = 800;
        height = 600;
    }
    for (SpatialUIRuler &ruler : rulers) {
        std::vector<std::string> placements;
        for (auto &p : ruler.Placements) {
            // Collected in the order of the placements, so that at[k] below belongs to
            // Placements[k].
            placements.push_back(p->Icon.Placement);
            SetBool(FI, p->InactiveObj, "IgnrTrns", true);
            SetBool(FI, p->HighlightObj, "IgnrTrns", true);
        }
        std::vector<std::array<double, 3>> at;
        if (!SpatialUILayout(placements, width, height, at))
            continue; // a placement of another letter: the menu stays where it is
        for (size_t k = 0; k < at.size(); k++) {
            SpatialUIPlacement &p = *ruler.Placements[k];
            // The position must be in place before PlaceIcon, which builds the move matrix from
            // it.
            std::copy(at[k].begin(), at[k].end(), p.Position);
            p.Positioned = true;
            PlaceIcon(FI, p);
        }
    }
    // The machine takes over the rulers and calls back into this object for each effect on the
    // scene, so it must not outlive it.
    Machine = std::make_unique<SpatialUIMachine>(std::move(rulers), *this);
    return true;
}

KelmoDllSpatialUIMenuClass::~KelmoDllSpatialUIMenuClass()
{
    // The order matters: the machine refers to this object and to the pictures, so it goes before
    // the menu object that holds them. The disk was only copied from and is freed separately.
    Machine.reset();
    if (MenuListObj != nullptr)
        KelmoMdlrDllDeleteModelingFuncObj(FI, MenuListObj);
    VPFreeObject(DiskObj);
}

void KelmoDllSpatialUIMenuClass::UpdateVisibility(SpatialUIPlacement &P)
{
    // At most one of the two pictures is visible: a shown icon displays the one that matches its
    // highlight state, a hidden icon neither.
    SetBool(FI, P.InactiveObj, "Visible", P.Shown && !P.Highlighted);
    SetBool(FI, P.HighlightObj, "Visible", P.Shown && P.Highlighted);
}

// Looks the function up by its string id and calls it by number; false means that the host has no
// such function and nothing was started.
bool KelmoDllSpatialUIMenuClass::StartFunction(const std::string &StrId)
{
    const VrnMdlrFuncTableStruct *row = KelmoMdlrDllGetFuncTableByStrId(FI, StrId.c_str());
    if (row == nullptr)
        return false;
    KelmoMdlrDllCallFunctionById(FI, static_cast<int>(row->Id), nullptr, true);
    return true;
}

void KelmoDllSpatialUIMenuClass::PushSelection(const std::vector<VPObjectStruct *> &Objects)
{
    // The items stay ours and valid until the selection changes again.
    Sent = Objects;
    struct {
        VPObjectStruct **Items;
        uint32_t Count, Capacity;
    } header{Sent.data(), static_cast<uint32_t>(Sent.size()), static_cast<uint32_t>(Sent.capacity())};
    // Holds the payload to an 8 byte pointer followed by two 4 byte counts; a platform with
    // another pointer size stops here at compile time.
    static_assert(sizeof(header) == 16);
    KelmoMdlrDllPushGenericEvent(FI, new VrnMdlrGenericEventStruct(6, &header, sizeof(header)));
}

void KelmoDllSpatialUIMenuClass::SelectInScene(const std::vector<VPObjectStruct *> &Objects)
{
    // Selecting adds to the scene's selection: clear it, then select the rest.
    VrnDspBsList<VPObjectStruct *> none(5), objects(5);
    VrnDspBsList<VPPolygonStruct *> polygons(5);
    KelmoMdlrDllSelectObjects(FI, 0, &none, &polygons);
    // With nothing to select, the clearing above was the whole job.
    if (Objects.empty())
        return;
    for (VPObjectStruct *obj : Objects)
        objects.Append(obj);
    KelmoMdlrDllSelectObjects(FI, 0, &objects, &polygons);
}

void KelmoDllSpatialUIMenuClass::CancelOtherFunctions()
{
    KelmoMdlrDllTriggerActiveModelingFunc(FI, VRN_MDLR_EVENT_CANCEL);
}

bool KelmoDllSpatialUIMenuClass::ObjectExists(VPObjectStruct *Obj)
{
    // By address among the scene's objects: a deleted object is never read.
    VrnDspBsList<VPObjectStruct *> all(16);
    KelmoMdlrDllGetSceneGeometryObjects(FI, &all, true, false, false);
    for (uint32_t i = 0; i < all.GetNumItems(); i++)
        if (all[i] == Obj)
            return true;
    return false;
}

// Gives -1 for a null object, so callers need no test of their own.
int KelmoDllSpatialUIMenuClass::ObjectKind(VPObjectStruct *Obj)
{
    return Obj != nullptr ? static_cast<int>(Obj->ObjType) : -1;
}

std::string KelmoDllSpatialUIMenuClass::ObjectName(VPObjectStruct *Obj)
{
    // A nameless object gives an empty string; the name is tested first because a std::string must
    // not be made from a null pointer.
    return Obj != nullptr && Obj->ObjName != nullptr ? Obj->ObjName : "";
}

VPObjectStruct *KelmoDllSpatialUIMenuClass::ObjectByName(const std::string &Name)
{
    return KelmoMdlrDllGetObjByName(FI, Name.c_str(), 2, true);
}

// Sets the colour in the display properties only; Highlight and Restore set the object's colour
// attribute beside it, so that the two agree.
void KelmoDllSpatialUIMenuClass::SetColourProps(VPObjectStruct *Obj, int Red, int Green, int Blue)
{
    VrnDspOglObjectPropsClass *props = KelmoMdlrDllGetObjectOGLProps(FI, Obj);
    if (props == nullptr)
        return;
    const VrnDspRGBColorStruct colour(static_cast<unsigned char>(Red), static_cast<unsigned char>(Green),
                                      static_cast<unsigned char>(Blue), 0, 1);
    // Curves take their colour from another property than the remaining kinds of object.
    KelmoMdlrDllSetOGLProp(FI, props, Obj->ObjType == VP_OBJ_CURVE ? "IsoSClr" : "FFaceClr",
                           VRN_MDLR_OGL_PROP_COLOR, &colour);
    const bool on = true;
    KelmoMdlrDllSetOGLProp(FI, props, "LstNeedsUpd", VRN_MDLR_OGL_PROP_BOOL, &on);
}

void KelmoDllSpatialUIMenuClass::Highlight(VPObjectStruct *Obj, int Red, int Green, int Blue)
{
    if (Obj == nullptr)
        return;
    int r = 0, g = 0, b = 0;
    // Only the first highlight saves the colour. A red object made yellow and then green still has
    // red stored, so Restore brings back red and not yellow.
    if (SavedColours.count(Obj) == 0 && AttrIDGetObjectRGBColor(Obj, &r, &g, &b))
        SavedColours[Obj] = {r, g, b};
    AttrIDSetObjectRGBColor(Obj, Red, Green, Blue);
    SetColourProps(Obj, Red, Green, Blue);
}

void KelmoDllSpatialUIMenuClass::Restore(VPObjectStruct *Obj)
{
    auto saved = SavedColours.find(Obj);
    if (Obj == nullptr || saved == SavedColours.end())
        return; // nothing was saved: nothing to put back
    // Copied out first, because erasing the entry ends the life of what the iterator points to.
    // With the entry gone, the next Highlight saves the colour afresh.
    const std::array<int, 3> c = saved->second;
    SavedColours.erase(saved);
    AttrIDSetObjectRGBColor(Obj, c[0], c[1], c[2]);
    SetColourProps(Obj, c[0], c[1], c[2]);
}

void KelmoDllSpatialUIMenuClass::DeleteObject(VPObjectStruct *Obj)
{
    // The entry is keyed by address, so it goes with the object; a later object at the same
    // address would otherwise inherit its colour.
    SavedColours.erase(Obj);
    KelmoMdlrDllDeleteModelingFuncObj(FI, Obj);
}

void KelmoDllSpatialUIMenuClass::Report(const std::string &Text)
{
    // The text is passed as an argument and not as the format, so a percent sign in an object's
    // name is printed as it is.
    KelmoMdlrDllPrintf(FI, 2, "%s", Text.c_str());
}
