// The hierarchy window's items: construction, adding objects, names, the
// active scene, deletion, exchanging siblings, selection and function icons.
#include "VrnDspHierarchyWindow.h"

#include <algorithm>
#include <cstring>

#include <wx/imaglist.h>

#include "VrnDB.h"
#include "VrnDspBindingsHost.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "VrnDspObjectCommands.h"
#include "VrnDspSceneHooks.h"
#include "VrnDspTreeBranches.h"
#include "VrnDspTreeEditRules.h"
#include "VrnDspTreeIcons.h"
#include "VrnDspUtf8Wx.h"
#include "vp.h"

namespace
{

VrnDspHierarchyWindowClass *HierarchyWindow = nullptr;

// Used when there is no database to ask. AddObject compares with "less than", so at 10 a list
// object of 9 children is opened and one of 10 is closed.
constexpr int kDefaultCollapseLimit = 10;

wxString ToWx(const std::string &Text)
{
    return VrnDspUtf8ToWx(Text.c_str());
}

// Whether the kernel object carries the parameter attribute. AddObject and InsertObjectItem must
// both use this answer, since it is part of the key under which a function icon is registered.
bool HasCoding(const VrnDspDbObjectClass *Object)
{
    return Object->KernelObj != nullptr &&
           AttrIDGetObjectStrAttrib(Object->KernelObj, VRN_DSP_ATTR_PARAMS) != nullptr;
}

// Searches from the start again after each erase, so a mark formed by the joined ends goes too.
// SetActiveScene strips before it appends and so never doubles the mark. The mark must not be
// empty, or the loop would not end.
std::string WithoutActiveMark(std::string Text)
{
    const std::string mark = kVrnDspActiveMark;
    for (size_t at = Text.find(mark); at != std::string::npos; at = Text.find(mark))
        Text.erase(at, mark.size());
    return Text;
}

// Every object the database holds (scenes with their folders, axes, grid,
// copy buffer, temporary objects), for fn.
template <typename Fn> void ForEachHeldObject(VrnDBClass *Db, Fn &&Visit)
{
    if (Db == nullptr)
        return;
    // Collects the whole subtree before the first visit, so the walk does not depend on what Visit
    // does to the objects.
    const auto walk = [&](VrnDspDbObjectClass *Top) {
        if (Top == nullptr)
            return;
        VrnDspDbObjectList objects;
        VrnDspDbCollectSubtree(Top, objects);
        for (VrnDspDbObjectClass *object : objects)
            Visit(object);
    };
    // The three folders are members of the scene and are walked one by one; the scene itself is
    // visited on its own.
    for (const auto &scene : Db->Scenes) {
        Visit(scene.get());
        walk(scene->GeomRoot.get());
        walk(scene->Cameras.get());
        walk(scene->Lights.get());
    }
    for (const auto &axes : Db->AxesVariants)
        walk(axes.get());
    walk(Db->Grid.get());
    for (const auto &held : Db->CopyBuffer)
        walk(held.get());
    for (const auto &temporary : Db->TempDisplayObjects)
        walk(temporary.get());
}

// Whether Child is among Parent's children. An item just appended is
// usually at its object's place among its siblings (the tree mirrors them),
// or the last of them: looked at first, so that filling a folder of many
// objects does not search the folder once for each.
bool ListedUnder(const VrnDspDbObjectClass &Parent, const VrnDspDbObjectClass *Child,
                 size_t ItemsUnderParent)
{
    const VrnDspDbObjectList &siblings = Parent.Children;
    // The new item is already counted: with 5 items under the parent its place is index 4. A count
    // of 0 would wrap to a huge index, which the size test below turns away.
    const size_t at = ItemsUnderParent - 1;
    if ((at < siblings.size() && siblings[at] == Child) ||
        (!siblings.empty() && siblings.back() == Child))
        return true;
    // The slow path, a search of the parent's list, taken only when both quick looks fail.
    return Parent.ChildIndex(Child) >= 0;
}

} // namespace

VrnDspHierarchyWindowClass *VrnDspGetHierarchyWindow()
{
    return HierarchyWindow;
}

// Resolved against the current database at each call, so callers have to be ready for null.
VrnDspDbObjectClass *VrnDspHierarchyInfoClass::GetObject() const
{
    return VrnDspResolveTreeItem(Info, VrnDspGetDB());
}

// Sets up the handlers, then the images, then the root and grid items. Scenes and axes are not
// added here but by AddDatabaseScenes or AddObject. Without a database the tree holds only its
// root.
VrnDspHierarchyWindowClass::VrnDspHierarchyWindowClass(wxWindow *Parent)
    : wxTreeCtrl(Parent, kVrnDspHierarchyWindowId, wxDefaultPosition, wxDefaultSize,
                 kVrnDspHierarchyStyle, wxDefaultValidator, "Hierarchy")
{
    HierarchyWindow = this;
    // Keeps LiveItems in step with the tree, so it is bound before the first item exists.
    Bind(wxEVT_TREE_DELETE_ITEM, &VrnDspHierarchyWindowClass::OnItemDeleted, this);
    Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &VrnDspHierarchyWindowClass::OnBeginLabelEdit, this,
         kVrnDspHierarchyWindowId);
    Bind(wxEVT_TREE_END_LABEL_EDIT, &VrnDspHierarchyWindowClass::OnEndLabelEdit, this,
         kVrnDspHierarchyWindowId);
    Bind(wxEVT_TREE_SEL_CHANGED, &VrnDspHierarchyWindowClass::OnSelChanged, this,
         kVrnDspHierarchyWindowId);
    Bind(wxEVT_TREE_SEL_CHANGING, &VrnDspHierarchyWindowClass::OnSelChanging, this,
         kVrnDspHierarchyWindowId);
    Bind(wxEVT_TREE_ITEM_GETTOOLTIP, &VrnDspHierarchyWindowClass::OnItemGetTooltip, this,
         kVrnDspHierarchyWindowId);
    Bind(wxEVT_TREE_BEGIN_DRAG, &VrnDspHierarchyWindowClass::OnBeginDrag, this);
    Bind(wxEVT_TREE_END_DRAG, &VrnDspHierarchyWindowClass::OnEndDrag, this);
    Bind(wxEVT_TREE_ITEM_EXPANDED, &VrnDspHierarchyWindowClass::OnItemExpandedOrCollapsed, this);
    Bind(wxEVT_TREE_ITEM_COLLAPSED, &VrnDspHierarchyWindowClass::OnItemExpandedOrCollapsed, this);
    for (wxEventType type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
          wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MOTION,
          wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW, wxEVT_MOUSEWHEEL})
        Bind(wxEventTypeTag<wxMouseEvent>(type), &VrnDspHierarchyWindowClass::OnMouseEvent, this);
    Bind(wxEVT_KEY_DOWN, &VrnDspHierarchyWindowClass::OnKeyDown, this);

    // The fixed images go in first, so that the kVrnDspImage constants are their indices; function
    // icons are appended behind them by GetFunctionImage. AssignImageList gives the list to the
    // tree, which deletes it.
    auto *images = new wxImageList(kVrnDspTreeIconSize, kVrnDspTreeIconSize, true);
    for (int i = 0; i < kVrnDspFixedImageCount; i++)
        images->Add(wxBitmap(VrnDspFixedTreeIcon(i)));
    AssignImageList(images);

    RootItem = AddRoot("Root");
    TrackItem(RootItem);
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return;
    db->UpdateGridGeometry();
    VrnDspDbObjectClass *grid = db->Grid.get();
    GridItem = AppendItem(RootItem, kVrnDspGridItemName, kVrnDspImageGrid, -1,
                          new VrnDspHierarchyInfoClass(VrnDspTreeItemInfo::For(
                              grid, kVrnDspGridItemName, kVrnDspDbKindGrid, true)));
    TrackItem(GridItem);
    // The image after the grid's own is its expanded form.
    SetItemImage(GridItem, kVrnDspImageGrid + 1, wxTreeItemIcon_Expanded);
    SetHiddenColour(GridItem, !grid->IsVisible());
    grid->TreeItem = GridItem.GetID();
    HoveredItem = GridItem;
}

VrnDspHierarchyWindowClass::~VrnDspHierarchyWindowClass()
{
    if (HierarchyWindow == this)
        HierarchyWindow = nullptr;
    // Objects outlive the window in tests: they must not keep its item ids.
    LiveItems.clear();
    // With no live items left, each id still held by an object in the database counts as dead and
    // is cleared.
    ForgetDeadItems();
}

// Each new item has to pass through here right after it is made; an item left out would be treated
// as dead by the IsLiveItem tests.
void VrnDspHierarchyWindowClass::TrackItem(wxTreeItemId Item)
{
    if (Item.IsOk())
        LiveItems.insert(Item.GetID());
}

// Takes the id out of LiveItems only. Objects may still hold it in TreeItem until ForgetDeadItems
// runs.
void VrnDspHierarchyWindowClass::OnItemDeleted(wxTreeEvent &Event)
{
    LiveItems.erase(Event.GetItem().GetID());
    Event.Skip();
}

// Clears ids that no longer name a live item, first in the objects the database holds, then in the
// window's own members. Clearing AxesItem is what lets AddObject accept an axes object again after
// its item was deleted.
void VrnDspHierarchyWindowClass::ForgetDeadItems()
{
    ForEachHeldObject(VrnDspGetDB(), [this](VrnDspDbObjectClass *Object) {
        if (Object->TreeItem != nullptr && !IsLiveItem(Object->TreeItem))
            Object->TreeItem = nullptr;
    });
    for (wxTreeItemId *item : {&PendingItem, &CurrentItem, &HoveredItem, &AxesItem, &GridItem})
        if (item->IsOk() && !IsLiveItem(item->GetID()))
            item->Unset();
}

// The item of the object or, if it has none, of its nearest ancestor that has one: for an object
// without an item in folder F this is F's item. Invalid when nobody up the chain has a live item.
wxTreeItemId VrnDspHierarchyWindowClass::ItemOf(const VrnDspDbObjectClass *Object) const
{
    for (const VrnDspDbObjectClass *object = Object; object != nullptr; object = object->Parent)
        if (IsLiveItem(object->TreeItem))
            return wxTreeItemId(object->TreeItem);
    return wxTreeItemId();
}

void VrnDspHierarchyWindowClass::SetHiddenColour(wxTreeItemId Item, bool Hidden)
{
    if (Item.IsOk())
        SetItemTextColour(Item, Hidden ? wxColour(kVrnDspHiddenGrey, kVrnDspHiddenGrey,
                                                  kVrnDspHiddenGrey)
                                       : *wxBLACK);
}

int VrnDspHierarchyWindowClass::CollapseLimit() const
{
    const VrnDBClass *db = VrnDspGetDB();
    return db != nullptr ? db->ConfigPanelSettings.CollapseHierarchyChildren
                         : kDefaultCollapseLimit;
}

// Works on the active scene only. A kind other than camera or light gives the geometry folder;
// with no active scene, or a folder not yet in the tree, the id is invalid.
wxTreeItemId VrnDspHierarchyWindowClass::SceneFolderItem(int Kind) const
{
    VrnDBClass *db = VrnDspGetDB();
    VrnDspDbObjectSceneClass *scene = db != nullptr ? db->GetActiveScene() : nullptr;
    if (scene == nullptr)
        return wxTreeItemId();
    const VrnDspDbObjectClass *folder = Kind == kVrnDspDbKindCamera ? scene->Cameras.get()
                                        : Kind == kVrnDspDbKindLight
                                            ? static_cast<VrnDspDbObjectClass *>(scene->Lights.get())
                                            : scene->GeomRoot.get();
    return IsLiveItem(folder->TreeItem) ? wxTreeItemId(folder->TreeItem) : wxTreeItemId();
}

// Finds the image for a function's objects, adding it to the image list on first use when Register
// is set. Icons are kept per function and variant (with or without parameters, container or not).
// An unknown function, a missing registry or an unusable icon gives the plain geometry image.
int VrnDspHierarchyWindowClass::GetFunctionImage(int FunctionId, bool HasParameters,
                                                 bool Container, bool Register)
{
    if (FunctionId == kVrnDspNoFunctionId)
        return kVrnDspImageGeometry;
    if (FunctionId == kVrnDspScriptAssignmentId)
        return kVrnDspImageScriptObject;
    VrnDspMdlrFunctionRegistry *registry = VrnDspGetMdlrFunctionRegistry();
    const VrnDspMdlrFunctionInfo *row = registry != nullptr ? registry->FindById(FunctionId) : nullptr;
    if (row == nullptr)
        return kVrnDspImageGeometry;
    const VrnDspFunctionImageVariant variant = VrnDspFunctionVariantOf(HasParameters, Container);
    const int known = FunctionIcons.FindSlot(FunctionId, variant);
    if (known >= 0)
        return kVrnDspFirstFunctionImage + known;
    // A pure lookup stops here: InsertObjectItem asks this way and relies on AddObject having
    // registered the icon just before.
    if (!Register)
        return kVrnDspImageGeometry;
    const wxImage icon = VrnDspIconFromXpm(row->Icon);
    wxImageList *list = GetImageList();
    if (!icon.IsOk() || list == nullptr)
        return kVrnDspImageGeometry;
    std::vector<wxImage> images;
    // A container needs two images in a row, closed then open, because InsertObjectItem takes
    // image + 1 for the expanded state.
    if (Container) {
        images.push_back(VrnDspIconOverFolder(icon, VrnDspFixedTreeIcon(kVrnDspImageFolder)));
        images.push_back(VrnDspIconOverFolder(icon, VrnDspFixedTreeIcon(kVrnDspImageFolderOpen)));
    } else {
        images.push_back(icon);
    }
    // An object without the parameter attribute shows a paler form of the same icon.
    if (!HasParameters)
        for (wxImage &image : images)
            image = VrnDspPaleIcon(image);
    for (const wxImage &image : images)
        list->Add(wxBitmap(image));
    // The slot returned must be the place of the first image just added, counted from
    // kVrnDspFirstFunctionImage. Adding images without registering them, or the reverse, would
    // shift the icons of later functions.
    return kVrnDspFirstFunctionImage + FunctionIcons.Register(FunctionId, variant);
}

// Only reports: an object missing from its parent's children gives a status message and the item
// stays. The scene's geometry root is exempt. Call it after the item is appended, as ListedUnder
// expects the count to include it.
void VrnDspHierarchyWindowClass::CheckPosition(const VrnDspDbObjectClass *Object,
                                               wxTreeItemId Parent, const std::string &Name)
{
    if (Object == nullptr || Object->Kind != kVrnDspDbKindGeometry || !Parent.IsOk())
        return;
    const VrnDspDbObjectSceneClass *scene = VrnDspSceneOf(const_cast<VrnDspDbObjectClass *>(Object));
    if (scene != nullptr && scene->GeomRoot.get() == Object)
        return;
    if (Object->Parent == nullptr ||
        !ListedUnder(*Object->Parent, Object, GetChildrenCount(Parent, false)))
        VrnDspGetFrameHooks().StatusMessage(
            ("Set Tree Index: object \"" + Name +
             "\" parent was no found. cannot set object index.")
                .c_str());
}

// Picks the image from the kind and, for geometry, from the name and function, then inserts the
// item: at Index when that is not negative, else at the front or the end. It does not write
// Object->TreeItem; AddObject does that with the id returned. An invalid parent gives an invalid
// id.
wxTreeItemId VrnDspHierarchyWindowClass::InsertObjectItem(wxTreeItemId Parent,
                                                          const std::string &Name, bool Fixed,
                                                          VrnDspDbObjectClass *Object, int Kind,
                                                          bool AtFront, int FunctionId, int Index)
{
    if (!Parent.IsOk())
        return wxTreeItemId();
    VrnDspTreeItemInfo info = VrnDspTreeItemInfo::For(Object, Name, Kind, Fixed);
    const bool container = VrnDspIsTreeContainer(Object);
    const std::string objectName = Object != nullptr ? Object->GetName() : std::string();
    int image = kVrnDspImageNone;
    switch (Kind) {
    case kVrnDspDbKindAxes:
        image = kVrnDspImageAxes;
        break;
    case kVrnDspDbKindCamera:
        image = kVrnDspImageCamera;
        break;
    case kVrnDspDbKindLight:
        image = kVrnDspImageLight;
        break;
    case kVrnDspDbKindGrid:
        image = kVrnDspImageGrid;
        break;
    case kVrnDspDbKindScene:
        image = kVrnDspImageScene;
        break;
    case kVrnDspDbKindGeometry:
        // The order decides: a container's name comes before its function, so one named "Folder_3"
        // shows the folder image even with a function id.
        if (container && objectName == "GeomRoot")
            image = kVrnDspImageGeomRoot;
        else if (container && objectName.find("Folder_") != std::string::npos)
            image = kVrnDspImageFolder;
        else if (FunctionId == kVrnDspScriptAssignmentId)
            image = kVrnDspImageScriptObject;
        else if (FunctionId == kVrnDspNoFunctionId || Object == nullptr)
            image = kVrnDspImageGeometry;
        else
            image = GetFunctionImage(FunctionId, HasCoding(Object), container, false);
        // The slot lets the dependency window find the same icon in its own list: image
        // kVrnDspFirstFunctionImage + 4 is stored as slot 4 and is image 5 there.
        if (image >= kVrnDspFirstFunctionImage)
            info.FunctionImageSlot = image - kVrnDspFirstFunctionImage;
        break;
    default:
        break;
    }
    // Takes info over, so the slot has to be set before this line. The tree owns the data once the
    // item is inserted.
    auto *data = new VrnDspHierarchyInfoClass(std::move(info));
    wxTreeItemId item;
    const wxString text = ToWx(Name);
    if (Index >= 0) {
        // Counts direct children only and clamps the index: 7 under a parent with 3 children
        // becomes 3, the end.
        const size_t count = GetChildrenCount(Parent, false);
        item = wxTreeCtrl::InsertItem(Parent, std::min(static_cast<size_t>(Index), count), text,
                                      image, -1, data);
    } else if (AtFront) {
        item = PrependItem(Parent, text, image, -1, data);
    } else {
        item = AppendItem(Parent, text, image, -1, data);
        // Checked for appended items only, as the quick look in ListedUnder assumes the new item
        // is the last one.
        CheckPosition(Object, Parent, Name);
    }
    TrackItem(item);
    // A new item has the tree's own text colour: only a hidden object's
    // needs one of its own (a record per item, for every object of a load).
    if (Object != nullptr && !Object->IsVisible())
        SetHiddenColour(item, true);
    // A container shows the next image when expanded: the open folder, the
    // open grid, a function's icon over the open folder.
    const bool opens = image == kVrnDspImageFolder || image == kVrnDspImageGrid ||
                       image >= kVrnDspFirstFunctionImage;
    // Cameras, lights, scenes and the geometry root keep one image in both states.
    if (Kind != kVrnDspDbKindCamera && Kind != kVrnDspDbKindLight && Kind != kVrnDspDbKindScene &&
        container && objectName != "GeomRoot" && opens)
        SetItemImage(item, image + 1, wxTreeItemIcon_Expanded);
    return item;
}

// Builds a scene's whole branch: its item, the three fixed folders, then the objects in them. A
// negative index puts the scene first under the root, unlike InsertObjectItem, where it means the
// end unless AtFront is set.
wxTreeItemId VrnDspHierarchyWindowClass::AddSceneItem(VrnDspDbObjectClass *Scene, int Index)
{
    auto *scene = dynamic_cast<VrnDspDbObjectSceneClass *>(Scene);
    if (scene == nullptr)
        return wxTreeItemId();
    auto *data = new VrnDspHierarchyInfoClass(
        VrnDspTreeItemInfo::For(scene, scene->GetName(), kVrnDspDbKindScene, false));
    const wxString text = ToWx(scene->GetName());
    wxTreeItemId item;
    if (Index >= 0) {
        const size_t count = GetChildrenCount(RootItem, false);
        item = wxTreeCtrl::InsertItem(RootItem, std::min(static_cast<size_t>(Index), count), text,
                                      kVrnDspImageScene, -1, data);
    } else {
        item = PrependItem(RootItem, text, kVrnDspImageScene, -1, data);
    }
    TrackItem(item);
    SetHiddenColour(item, !scene->IsVisible());
    scene->TreeItem = item.GetID();

    const struct {
        VrnDspDbObjectClass *Folder;
        const char *Name;
        int Kind;
        int Image;
    } folders[] = {
        {scene->GeomRoot.get(), kVrnDspGeometryItemName, kVrnDspDbKindGeometry, kVrnDspImageGeomRoot},
        {scene->Cameras.get(), kVrnDspCamerasItemName, kVrnDspDbKindCamera, kVrnDspImageCamera},
        {scene->Lights.get(), kVrnDspLightsItemName, kVrnDspDbKindLight, kVrnDspImageLight}};
    for (const auto &folder : folders) {
        wxTreeItemId folderItem = AppendItem(
            item, folder.Name, folder.Image, -1,
            new VrnDspHierarchyInfoClass(
                VrnDspTreeItemInfo::For(folder.Folder, folder.Name, folder.Kind, true)));
        TrackItem(folderItem);
        SetHiddenColour(folderItem, !folder.Folder->IsVisible());
        // Has to be set for the folders before the loop below, because MoveItem refuses a parent
        // without a live item.
        folder.Folder->TreeItem = folderItem.GetID();
    }
    for (VrnDspDbObjectClass *folder :
         {scene->GeomRoot.get(), static_cast<VrnDspDbObjectClass *>(scene->Cameras.get()),
          static_cast<VrnDspDbObjectClass *>(scene->Lights.get())}) {
        // Works on a copy, so the loop does not depend on the folder's list staying unchanged
        // while items are added.
        const VrnDspDbObjectList children = folder->Children;
        for (VrnDspDbObjectClass *child : children) {
            if (child == nullptr)
                break;
            MoveItem(child, folder);
        }
    }
    return item;
}

// Opens what lies above the item, not the item itself, and stops short of the root.
void VrnDspHierarchyWindowClass::ExpandAncestors(wxTreeItemId Item)
{
    for (wxTreeItemId parent = GetItemParent(Item); parent.IsOk() && parent != RootItem;
         parent = GetItemParent(parent))
        Expand(parent);
}

// Adds an object and, for geometry, everything below it, and records the new id in TreeItem.
// Without a valid Parent, geometry, cameras and lights go to their folder in the active scene.
// Returns an invalid id when there is no such folder, when an axes item already exists or when the
// kind is not supported.
wxTreeItemId VrnDspHierarchyWindowClass::AddObject(VrnDspDbObjectClass *Object, wxTreeItemId Parent,
                                                   int FunctionId, int Index)
{
    if (Object == nullptr)
        return wxTreeItemId();
    wxTreeItemId item;
    switch (Object->Kind) {
    case kVrnDspDbKindGeometry: {
        if (!Parent.IsOk())
            Parent = SceneFolderItem(kVrnDspDbKindGeometry);
        const bool container = VrnDspIsTreeContainer(Object);
        // Called for its side effect: it registers the icon that InsertObjectItem then only looks
        // up. Without it the first object of a function would show the plain geometry image.
        GetFunctionImage(FunctionId, HasCoding(Object), container, true);
        item = InsertObjectItem(Parent, Object->GetName(), false, Object, kVrnDspDbKindGeometry,
                                false, FunctionId, Index);
        if (!item.IsOk())
            return item;
        Object->TreeItem = item.GetID();
        const VrnDspDbObjectList children = Object->Children;
        for (VrnDspDbObjectClass *child : children) {
            if (child == nullptr)
                break;
            // A function id given for the parent passes down to the whole subtree; without one
            // each child uses the id from its own coding.
            const int childFunction =
                FunctionId != kVrnDspNoFunctionId ? FunctionId : VrnDspCodingFunctionId(child);
            AddObject(child, item, childFunction, -1);
        }
        // Done after the children are in, since an item without children cannot be expanded. The
        // limit counts direct children only.
        if (Object->KernelObj != nullptr && Object->KernelObj->ObjType == VP_OBJ_LIST_OBJ) {
            if (static_cast<int>(children.size()) < CollapseLimit())
                Expand(item);
            else
                Collapse(item);
        }
        break;
    }
    case kVrnDspDbKindCamera:
    case kVrnDspDbKindLight:
        if (!Parent.IsOk())
            Parent = SceneFolderItem(Object->Kind);
        item = InsertObjectItem(Parent, Object->GetName(), false, Object, Object->Kind, false,
                                kVrnDspNoFunctionId, Index);
        break;
    case kVrnDspDbKindAxes:
        // The database may hold several axes variants, but the tree shows one item for them.
        if (AxesItem.IsOk()) {
            KelmoLogPrintMsg("Cannot load more than one axes object.\n", kKelmoLogError);
            return wxTreeItemId();
        }
        item = AxesItem = InsertObjectItem(RootItem, kVrnDspAxesItemName, true, Object,
                                           kVrnDspDbKindAxes, false, kVrnDspNoFunctionId, -1);
        break;
    case kVrnDspDbKindScene:
        item = AddSceneItem(Object, Index);
        break;
    default:
        KelmoLogPrintMsg("Request to add an object of unsupported type ignored.\n", kKelmoLogError);
        return wxTreeItemId();
    }
    if (!item.IsOk())
        return item;
    Object->TreeItem = item.GetID();
    // Only objects directly under the geometry root, and the other kinds, open their ancestors. A
    // nested object must not, or adding the children of a long list would open items meant to stay
    // closed.
    const bool belowTop = Object->Kind == kVrnDspDbKindGeometry && Object->GetName() != "GeomRoot" &&
                          (Object->Parent == nullptr || Object->Parent->GetName() != "GeomRoot");
    if (!belowTop)
        ExpandAncestors(item);
    return item;
}

// Adds a new item for the object and its subtree at the end of NewParent's; it does not remove an
// item the object already has. The parent must be in the tree.
wxTreeItemId VrnDspHierarchyWindowClass::MoveItem(VrnDspDbObjectClass *Object,
                                                  VrnDspDbObjectClass *NewParent)
{
    if (Object == nullptr || NewParent == nullptr || !IsLiveItem(NewParent->TreeItem)) {
        KelmoLogPrintMsg("Cannot find parent.\n", kKelmoLogError);
        return wxTreeItemId();
    }
    return AddObject(Object, wxTreeItemId(NewParent->TreeItem), VrnDspCodingFunctionId(Object), -1);
}

// Moves the mark and the bold face from the old scene's item to the new one's. Calling it again
// for the same scene is harmless and puts the mark back on an item whose text was replaced. Null
// just takes the mark away.
void VrnDspHierarchyWindowClass::SetActiveScene(VrnDspDbObjectClass *Scene)
{
    VrnDBClass *db = VrnDspGetDB();
    // ActiveScene may point to a scene deleted since, so the database is asked before TreeItem is
    // read.
    if (ActiveScene != nullptr && VrnDspDbHoldsObject(db, ActiveScene) &&
        IsLiveItem(ActiveScene->TreeItem)) {
        const wxTreeItemId previous(ActiveScene->TreeItem);
        SetItemText(previous, ToWx(WithoutActiveMark(GetItemText(previous).utf8_string())));
        SetItemBold(previous, false);
    }
    ActiveScene = Scene;
    if (Scene != nullptr && IsLiveItem(Scene->TreeItem)) {
        const wxTreeItemId item(Scene->TreeItem);
        SetItemText(item, ToWx(WithoutActiveMark(GetItemText(item).utf8_string()) + kVrnDspActiveMark));
        SetItemBold(item, true);
        Expand(item);
    }
}

// Changes the tree's side only, the item's stored name and its text; the object is not renamed
// here.
void VrnDspHierarchyWindowClass::SetItemName(VrnDspDbObjectClass *Object, const std::string &Name)
{
    VrnDspHierarchyInfoClass *info =
        Object != nullptr && IsLiveItem(Object->TreeItem) ? GetItemInfo(wxTreeItemId(Object->TreeItem))
                                                          : nullptr;
    if (info == nullptr) {
        VrnDspGetFrameHooks().StatusMessage("Rename: cannot rename object.");
        return;
    }
    info->Info.Name = Name;
    SetItemText(wxTreeItemId(Object->TreeItem), ToWx(Name));
    // The new text has replaced the active mark, so it is put on again.
    if (Object == ActiveScene)
        SetActiveScene(Object);
}

// Deletes an item with its branch. The deletion events take the ids out of LiveItems, and only
// then can ForgetDeadItems tell which objects and members still hold dead ones. The root and ids
// no longer live are left alone.
void VrnDspHierarchyWindowClass::RemoveItem(wxTreeItemId Item)
{
    if (!Item.IsOk() || !IsLiveItem(Item.GetID()) || Item == RootItem)
        return;
    Delete(Item);
    ForgetDeadItems();
}

void VrnDspHierarchyWindowClass::DeleteItem(VrnDspDbObjectClass *Object)
{
    if (Object == nullptr || !IsLiveItem(Object->TreeItem))
        return;
    RemoveItem(wxTreeItemId(Object->TreeItem));
    // Dropped even when another item was hovered.
    HoveredItem.Unset();
}

// Swaps the objects first, then brings the tree in line by removing A's item and building it again
// at the object's new index; B's item is not touched. With neighbours A, B, C and a new index of
// 1, removal leaves B, C and insertion gives B, A, C. Both items need the same parent and the same
// kind.
void VrnDspHierarchyWindowClass::SwapItems(wxTreeItemId A, wxTreeItemId B)
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr || !A.IsOk() || !B.IsOk() || GetItemParent(A) != GetItemParent(B))
        return;
    const VrnDspHierarchyInfoClass *infoA = GetItemInfo(A);
    const VrnDspHierarchyInfoClass *infoB = GetItemInfo(B);
    if (infoA == nullptr || infoB == nullptr || infoA->Info.Kind != infoB->Info.Kind)
        return;
    VrnDspDbObjectClass *a = GetItemObject(A);
    VrnDspDbObjectClass *b = GetItemObject(B);
    if (a == nullptr || b == nullptr)
        return;
    const int function = VrnDspCodingFunctionId(a);
    const wxTreeItemId parent = GetItemParent(A);
    const bool wasActive = a == ActiveScene;
    // The new index of a, or a negative value when the swap was not done; the tree is then left as
    // it was.
    const int f = VrnDspSwapSiblingObjects(*db, a, b);
    if (f < 0)
        return;
    // The ids of the whole branch die here, so the branch is built anew from the objects. The
    // parent's id stays valid.
    RemoveItem(A);
    const wxTreeItemId moved = a->Kind == kVrnDspDbKindScene ? AddSceneItem(a, f)
                                                             : AddObject(a, parent, function, f);
    if (!moved.IsOk())
        return;
    a->TreeItem = moved.GetID();
    // The rebuilt item has neither mark nor bold face.
    if (wasActive)
        SetActiveScene(a);
    // Leaves the moved item as the only one selected, so that a further move can start from it.
    UnselectAll();
    SelectItem(moved);
    CurrentItem = moved;
}

// Recolours the object, all below it and all above it to match IsVisible; it changes no object.
// Objects without a live item are passed over.
void VrnDspHierarchyWindowClass::UpdateVisibility(VrnDspDbObjectClass *Object)
{
    if (Object == nullptr)
        return;
    VrnDspDbObjectList objects;
    VrnDspDbCollectSubtree(Object, objects);
    // A scene's folders are collected separately, as in ForEachHeldObject.
    if (auto *scene = dynamic_cast<VrnDspDbObjectSceneClass *>(Object)) {
        for (VrnDspDbObjectClass *folder :
             {scene->GeomRoot.get(), static_cast<VrnDspDbObjectClass *>(scene->Cameras.get()),
              static_cast<VrnDspDbObjectClass *>(scene->Lights.get())}) {
            VrnDspDbObjectList part;
            VrnDspDbCollectSubtree(folder, part);
            objects.insert(objects.end(), part.begin(), part.end());
        }
    }
    // Includes a parent whose own IsVisible changed along with the object's.
    for (VrnDspDbObjectClass *parent = Object->Parent; parent != nullptr; parent = parent->Parent)
        objects.push_back(parent);
    for (VrnDspDbObjectClass *object : objects)
        if (IsLiveItem(object->TreeItem))
            SetHiddenColour(wxTreeItemId(object->TreeItem), !object->IsVisible());
}

void VrnDspHierarchyWindowClass::ExpandObjectItems(VrnDspDbObjectClass *Object, bool Expand)
{
    // Null means the whole tree. An object without an item acts on its nearest ancestor that has
    // one.
    VrnDspExpandTreeBranch(*this, Object != nullptr ? ItemOf(Object) : RootItem, Expand);
}

void VrnDspHierarchyWindowClass::SetObjectItemBackground(const VrnDspDbObjectClass *Object,
                                                         const wxColour &Colour)
{
    VrnDspSetTreeItemMark(*this, ItemOf(Object), Colour);
}

// Can be called again at any time: scenes and axes already in the tree are skipped.
void VrnDspHierarchyWindowClass::AddDatabaseScenes()
{
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return;
    // Each scene goes to its own index under the root, which keeps the scenes ahead of the grid:
    // from a tree with just the grid, scene 0 goes to 0 and scene 1 to 1, with the grid last.
    for (size_t i = 0; i < db->Scenes.size(); i++)
        if (!IsLiveItem(db->Scenes[i]->TreeItem))
            AddSceneItem(db->Scenes[i].get(), static_cast<int>(i));
    if (db->Axes != nullptr && !AxesItem.IsOk())
        AddObject(db->Axes, RootItem, kVrnDspNoFunctionId);
    // Comes last, since the mark can only go on an item that exists.
    SetActiveScene(db->GetActiveScene());
}

// Null for an invalid item and for one without data, such as the root.
VrnDspHierarchyInfoClass *VrnDspHierarchyWindowClass::GetItemInfo(wxTreeItemId Item) const
{
    if (!Item.IsOk())
        return nullptr;
    return dynamic_cast<VrnDspHierarchyInfoClass *>(GetItemData(Item));
}

VrnDspDbObjectClass *VrnDspHierarchyWindowClass::GetItemObject(wxTreeItemId Item) const
{
    const VrnDspHierarchyInfoClass *info = GetItemInfo(Item);
    return info != nullptr ? info->GetObject() : nullptr;
}

// Returns a member that the next call clears and fills again, so copy it to keep it. An entry is
// null when its item resolves to no object.
const VrnDspDbObjectList &VrnDspHierarchyWindowClass::GetSelectedObjects()
{
    SelectedObjects.clear();
    wxArrayTreeItemIds items;
    GetSelections(items);
    for (const wxTreeItemId item : items)
        SelectedObjects.push_back(GetItemObject(item));
    return SelectedObjects;
}

void VrnDspHierarchyWindowClass::RunCommandOnSelection(int CommandId)
{
    // Copied, because the command may ask for the selection again and so overwrite the member.
    const VrnDspDbObjectList objects = GetSelectedObjects();
    VrnDspDoObjectAction(CommandId, objects);
}

void VrnDspHierarchyWindowClass::SetPendingSelection(wxTreeItemId Item)
{
    PendingItem = Item;
    // An invalid item cancels a pending selection.
    SelectionPending = Item.IsOk();
}
