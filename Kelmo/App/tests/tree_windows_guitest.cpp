// The tree windows in the real main frame: the Explorer's hierarchy page
// shows a fixture scene, follows and drives the selection, renames in place,
// reorders, and moves objects by drag and drop.
#include <algorithm>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/dnd.h>
#include <wx/treectrl.h>

#include "FrameGuiSupport.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbDependencies.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspDependencyWindow.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspObjectCommands.h"
#include "VrnDspSelectionList.h"
#include "VrnDspTreeItemInfo.h"
#include "VrnDspTreePanes.h"
#include "VrnMdlrSceneObjects.h"
#include "vp.h"

namespace
{

// Objects enter through the database, the tree builds their items, and a test then looks the items
// up again by object and compares texts, colours and selection. User input is imitated by events
// handed straight to the tree's handlers, so no real mouse, keyboard or label editor is involved.
// Scene is the active scene that the helpers insert into.
class TreeWindowsGuiTest : public FrameGuiTest
{
  protected:
    void SetUp() override
    {
        FrameGuiTest::SetUp();
        // A skip in the base set-up returns from that function alone, so it must be checked again
        // here before Frame is used.
        if (IsSkipped())
            return;
        ASSERT_NE(Frame->TreePanes(), nullptr);
        Tree = Frame->TreePanes()->Hierarchy();
        ASSERT_NE(Tree, nullptr);
        // Creating the scene and giving it a tree item are separate steps with the same index, 0.
        // The item has to exist before ItemOf(Scene) means anything, and activation is what makes
        // its text "Scene (Active)".
        Scene = Frame->Database().NewScene("Scene", 0);
        VrnDspGetSceneFileHooks().AddSceneItem(Scene, 0);
        Frame->Database().SetActiveScene(Scene);
    }

    // Makes a bare kernel point at the origin. Tests that care about renaming or lookup pass a
    // name with an "_@" and digits ending, which serves as the object's id.
    static VPObjectStruct *Point(const char *Name)
    {
        const double at[3] = {0.0, 0.0, 0.0};
        return VPGenPtObject(Name, at, nullptr);
    }
    VrnDspDbObjectClass *Insert(VPObjectStruct *Kernel, bool Container = false)
    {
        // The wrapper is handed to the database and the fixture never deletes it; the returned
        // pointer is for lookups and checks.
        auto *object = new VrnDspDbObjectClass(Kernel, kVrnDspDbKindGeometry, nullptr, Container,
                                               false);
        // The last argument is the id of the modelling function that made the object; -1 stands
        // for none, which leaves the item with the fixed geometry image.
        Frame->Database().InsertObject(object, kVrnDspDbKindGeometry, Scene, -1);
        return object;
    }
    // A list object of Count points, a folder in the tree.
    VrnDspDbObjectClass *InsertList(const char *Name, int Count)
    {
        // The list is filled before it is wrapped and inserted, so the wrapper is built from a
        // complete list. A Count of 2 gives the children P0 and P1, in that order and without an
        // id ending.
        VPObjectStruct *list = VPGenListObject(Name, nullptr, nullptr);
        for (int i = 0; i < Count; i++)
            VPListObjectAppend(list, Point(("P" + std::to_string(i)).c_str()));
        return Insert(list, true);
    }

    // Reads the item from the object at the moment of the call. Ask again after a move or a
    // reorder instead of keeping the id, and check IsOk() where the object may have no item.
    wxTreeItemId ItemOf(const VrnDspDbObjectClass *Object) const
    {
        return wxTreeItemId(Object->TreeItem);
    }
    // Collects the direct children in display order, not the deeper levels. The cookie carries the
    // position between the two calls, and the loop ends when the tree returns an invalid id, so a
    // leaf gives an empty vector.
    std::vector<std::string> ChildTexts(wxTreeItemId Parent) const
    {
        std::vector<std::string> texts;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = Tree->GetFirstChild(Parent, cookie); child.IsOk();
             child = Tree->GetNextChild(Parent, cookie))
            texts.push_back(Tree->GetItemText(child).utf8_string());
        return texts;
    }
    // Compares with the exact shade used for hidden objects. Any other colour, an unset one
    // included, counts as not grey.
    bool Grey(wxTreeItemId Item) const
    {
        return Tree->GetItemTextColour(Item) == wxColour(180, 180, 180);
    }
    // The handlers run before this returns. The event itself is lost afterwards, so tests that
    // need its answer, such as IsAllowed() or the tool tip, build their own event instead.
    void SendTreeEvent(wxEventType Type, wxTreeItemId Item, const std::string &Label = "")
    {
        wxTreeEvent event(Type, Tree, Item);
        // With no Label the event keeps an empty one and is not marked as cancelled, which is how
        // the rename test submits an empty name.
        if (!Label.empty())
            event.SetLabel(wxString::FromUTF8(Label));
        Tree->ProcessWindowEvent(event);
    }

    // Both pointers are borrowed and stay null when the set-up is skipped.
    VrnDspHierarchyWindowClass *Tree = nullptr;
    VrnDspDbObjectSceneClass *Scene = nullptr;
};

// Checks the tree level by level: the root's children, the scene's fixed groups, then the objects
// in the order they were inserted.
TEST_F(TreeWindowsGuiTest, FixtureSceneShowsInTreeOrder)
{
    VrnDspDbObjectClass *box = Insert(Point("Box_@000012"));
    VrnDspDbObjectClass *ghost = Insert(Point("Ghost_@000013"));
    // Hidden before the checks, so its grey text has to come from the visibility state and not
    // from a user action on the tree.
    ghost->SetVisible(0, false);
    // The two sizes lie on either side of the folding limit: 10 children must fold and 9 must not,
    // so a limit moved by one fails one of the two checks.
    VrnDspDbObjectClass *ten = InsertList("Ten_@000014", 10);
    VrnDspDbObjectClass *nine = InsertList("Nine_@000015", 9);
    Flush();

    EXPECT_EQ(Frame->Panes().ExplorerNotebook->GetPageText(0), kVrnDspHierarchyPageName);
    EXPECT_EQ(ChildTexts(Tree->GetRootItem()),
              (std::vector<std::string>{"Scene (Active)", "Grid/Shadows"}));
    const wxTreeItemId sceneItem = ItemOf(Scene);
    EXPECT_TRUE(Tree->IsBold(sceneItem));
    EXPECT_EQ(ChildTexts(sceneItem),
              (std::vector<std::string>{"Geometry", "Cameras", "Lights"}));
    EXPECT_EQ(ChildTexts(ItemOf(Scene->GeomRoot.get())),
              (std::vector<std::string>{"Box_@000012", "Ghost_@000013", "Ten_@000014",
                                        "Nine_@000015"}));
    EXPECT_FALSE(Grey(ItemOf(box)));
    EXPECT_TRUE(Grey(ItemOf(ghost)));
    // Ten children or more are shown collapsed, fewer expanded.
    EXPECT_EQ(Tree->GetChildrenCount(ItemOf(ten), false), 10u);
    EXPECT_FALSE(Tree->IsExpanded(ItemOf(ten)));
    EXPECT_TRUE(Tree->IsExpanded(ItemOf(nine)));

    // The item's tool tip is the object's info text.
    wxTreeEvent tip(wxEVT_TREE_ITEM_GETTOOLTIP, Tree, ItemOf(box));
    // The handler writes its text into the event, which is why the same event object is read
    // afterwards.
    Tree->ProcessWindowEvent(tip);
    EXPECT_EQ(tip.GetToolTip().utf8_string(), box->GetInfoText());
    // Point places its kernel at the origin, hence three zero coordinates with six decimals in the
    // info text.
    EXPECT_NE(box->GetInfoText().find("Point (0.000000 0.000000 0.000000)"), std::string::npos);

    // Showing the object again turns its text black.
    ghost->SetVisible(1, false);
    EXPECT_FALSE(Grey(ItemOf(ghost)));
}

// These objects go straight to the tree and bypass the database, so the test owns them. Their
// kernels are plain points; the kind passed to the wrapper decides how the tree treats them.
TEST_F(TreeWindowsGuiTest, OneAxesItemAndNoItemOfAnUnsupportedKind)
{
    auto axes = std::make_unique<VrnDspDbObjectClass>(Point("Axes1"), kVrnDspDbKindAxes, nullptr,
                                                      false, true);
    auto other = std::make_unique<VrnDspDbObjectClass>(Point("Axes2"), kVrnDspDbKindAxes, nullptr,
                                                       false, true);
    auto odd = std::make_unique<VrnDspDbObjectClass>(Point("Odd"), kVrnDspDbKindTransformSet,
                                                     nullptr, false, true);
    // No parent is given, and the tree places the axes item below the root itself. Refused objects
    // get an invalid item id back and a message in the general output.
    EXPECT_TRUE(Tree->AddObject(axes.get(), wxTreeItemId(), -1).IsOk());
    EXPECT_FALSE(Tree->AddObject(other.get(), wxTreeItemId(), -1).IsOk());
    EXPECT_FALSE(Tree->AddObject(odd.get(), wxTreeItemId(), -1).IsOk());
    Flush();
    EXPECT_NE(General().find("Cannot load more than one axes object."), std::string::npos);
    EXPECT_NE(General().find("Request to add an object of unsupported type ignored."),
              std::string::npos);
    const std::vector<std::string> top = ChildTexts(Tree->GetRootItem());
    // The item reads "Axes" and not the object's name "Axes1", so counting that text shows that
    // the second object left no item behind.
    EXPECT_EQ(std::count(top.begin(), top.end(), "Axes"), 1);
    // The items go before the unique pointers free the objects, so that no item is left referring
    // to a freed one. The second object never got an item, so its call also covers removing
    // something the tree does not hold.
    Tree->DeleteItem(axes.get());
    Tree->DeleteItem(other.get());
}

// A 16 x 16 icon: a red square on a transparent ground.
const char *const kRedSquare[] = {
    "16 16 2 1",        ". c None",         "r c #FF0000",      "................",
    "................", "..rrrrrrrrrrrr..", "..rrrrrrrrrrrr..", "..rrrrrrrrrrrr..",
    "..rrrrrrrrrrrr..", "..rrrrrrrrrrrr..", "..rrrrrrrrrrrr..", "..rrrrrrrrrrrr..",
    "..rrrrrrrrrrrr..", "..rrrrrrrrrrrr..", "..rrrrrrrrrrrr..", "..rrrrrrrrrrrr..",
    "..rrrrrrrrrrrr..", "................", "................"};

// Three objects of one function must add two images: one shared by the two with parameters, and a
// pale one for the object without.
TEST_F(TreeWindowsGuiTest, FunctionIconsAreRegisteredOncePerVariant)
{
    FixtureRows rows;
    VrnMdlrFuncTableStruct *table = rows.Group({"VRN_MDLR_SQUARE"});
    // The icon is put into the row before registration, and the function's id is looked up
    // afterwards because InsertObject needs it to connect an object with its icon.
    table[0].Icon = kRedSquare;
    ASSERT_TRUE(VrnMdlrRegistry().Register(table, 1, "Shapes", nullptr, 1082));
    const int function = VrnMdlrRegistry().GetFuncTableByStrId("VRN_MDLR_SQUARE")->Id;
    // Builds an object of the registered function. The parameters are attached to the kernel
    // before it is wrapped and inserted, since their presence chooses the icon variant. For
    // "Sq_@000051" the string is FVRN_MDLR_SQUARE;O"Sq_@000051"; with the function first and the
    // object's own name after it.
    auto made = [this, function](const char *Name, bool WithParameters) {
        VPObjectStruct *kernel = Point(Name);
        if (WithParameters)
            AttrIDSetObjectStrAttrib(kernel, VRN_DSP_ATTR_PARAMS,
                                     (std::string("FVRN_MDLR_SQUARE;O\"") + Name + "\";").c_str());
        auto *object = new VrnDspDbObjectClass(kernel, kVrnDspDbKindGeometry, nullptr, false, false);
        Frame->Database().InsertObject(object, kVrnDspDbKindGeometry, Scene, function);
        return object;
    };
    // Taken before the first object is made, so the later comparison counts just the images these
    // three objects add.
    const int images = Tree->GetImageList()->GetImageCount();
    VrnDspDbObjectClass *first = made("Sq_@000051", true);
    VrnDspDbObjectClass *second = made("Sq_@000052", true);
    VrnDspDbObjectClass *plain = made("Sq_@000053", false);
    Flush();
    EXPECT_EQ(Tree->GetItemImage(ItemOf(first)), kVrnDspFirstFunctionImage + 0);
    EXPECT_EQ(Tree->GetItemImage(ItemOf(second)), kVrnDspFirstFunctionImage + 0);
    // Made without parameters: the pale icon, a variant of its own.
    EXPECT_EQ(Tree->GetItemImage(ItemOf(plain)), kVrnDspFirstFunctionImage + 1);
    EXPECT_EQ(Tree->GetImageList()->GetImageCount(), images + 2);
    // Pixel (8, 8) lies well inside the red square, which covers rows and columns 2 to 13, so the
    // transparent border cannot affect the result.
    const wxImage icon = Tree->GetImageList()->GetBitmap(kVrnDspFirstFunctionImage).ConvertToImage();
    const wxImage pale =
        Tree->GetImageList()->GetBitmap(kVrnDspFirstFunctionImage + 1).ConvertToImage();
    EXPECT_EQ(wxColour(icon.GetRed(8, 8), icon.GetGreen(8, 8), icon.GetBlue(8, 8)), *wxRED);
    // The pale colour lies halfway to white in whole numbers: red stays (255 + 255) / 2 = 255,
    // while green and blue become (0 + 255) / 2 = 127.
    EXPECT_EQ(wxColour(pale.GetRed(8, 8), pale.GetGreen(8, 8), pale.GetBlue(8, 8)),
              wxColour(255, 127, 127));
    // A script assignment and an object of no function keep the fixed images.
    VrnDspDbObjectClass *typed = Insert(Point("Typed_@000054"));
    EXPECT_EQ(Tree->GetItemImage(ItemOf(typed)), kVrnDspImageGeometry);
}

// Plug-ins style an object's line, and with the flag its whole subtree.
TEST_F(TreeWindowsGuiTest, PluginsStyleHierarchyLines)
{
    VrnDspDbObjectClass *list = InsertList("L", 2);
    VPObjectStruct *kernel = list->KernelObj;
    // The item is there as soon as the insert returns; no Flush is needed before styling it.
    const wxTreeItemId item = ItemOf(list);
    ASSERT_TRUE(item.IsOk());
    wxTreeItemIdValue cookie;
    const wxTreeItemId child = Tree->GetFirstChild(item, cookie);
    ASSERT_TRUE(child.IsOk());

    const unsigned char colour[3] = {10, 20, 30};
    // The number selects the property and also how the data pointer is read: three colour bytes
    // for 2, one on/off byte for 1, 3, 4 and 6, an int for 5. A mismatched pointer type would not
    // be caught by the compiler. The last argument asks for the subtree.
    VrnMdlrSetObjHierarchyProp(nullptr, kernel, 2, colour, true);
    EXPECT_EQ(Tree->GetItemTextColour(item), wxColour(10, 20, 30));
    EXPECT_EQ(Tree->GetItemTextColour(child), wxColour(10, 20, 30));

    const unsigned char on = 1, off = 0;
    VrnMdlrSetObjHierarchyProp(nullptr, kernel, 4, &on, true);
    EXPECT_EQ(Tree->GetItemFont(item).GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(Tree->GetItemFont(child).GetStyle(), wxFONTSTYLE_ITALIC);
    // Property 3 makes the font heavy, weight 700, and with the flag off it must leave the child
    // alone.
    VrnMdlrSetObjHierarchyProp(nullptr, kernel, 3, &on, false);
    EXPECT_EQ(Tree->GetItemFont(item).GetNumericWeight(), 700);
    EXPECT_NE(Tree->GetItemFont(child).GetNumericWeight(), 700) << "only the line itself";
    // Derived from the tree's own font so that it differs from the default size on every platform;
    // a 9 point font gives 14.
    const int size = Tree->GetFont().GetPointSize() + 5;
    VrnMdlrSetObjHierarchyProp(nullptr, kernel, 5, &size, false);
    // Each font property must change its own part of the item's font: after the size is set, the
    // italic style from the earlier call is still there.
    EXPECT_EQ(Tree->GetItemFont(item).GetPointSize(), size);
    EXPECT_EQ(Tree->GetItemFont(item).GetStyle(), wxFONTSTYLE_ITALIC) << "the rest kept";
    EXPECT_NE(Tree->GetItemFont(child).GetPointSize(), size);

    // The value of property 1 means folded, so off expands the line and on collapses it.
    VrnMdlrSetObjHierarchyProp(nullptr, kernel, 1, &off, false);
    EXPECT_TRUE(Tree->IsExpanded(item));
    VrnMdlrSetObjHierarchyProp(nullptr, kernel, 1, &on, false);
    EXPECT_FALSE(Tree->IsExpanded(item));

    // Bold only for lines with children; taking it off collapses them.
    VrnMdlrSetObjHierarchyProp(nullptr, kernel, 1, &off, false);
    // Unlike property 3, property 6 reaches the child even with the subtree flag off.
    VrnMdlrSetObjHierarchyProp(nullptr, kernel, 6, &on, false);
    EXPECT_TRUE(Tree->IsBold(item));
    EXPECT_TRUE(Tree->IsBold(child));
    VrnMdlrSetObjHierarchyProp(nullptr, kernel, 6, &off, false);
    EXPECT_FALSE(Tree->IsBold(item));
    EXPECT_FALSE(Tree->IsExpanded(item));
    // The counterpart without children: the same request must leave a lone point as it was.
    VrnDspDbObjectClass *point = Insert(Point("Q"));
    VrnMdlrSetObjHierarchyProp(nullptr, point->KernelObj, 6, &on, false);
    EXPECT_FALSE(Tree->IsBold(ItemOf(point)));
}

// Covers three directions in turn: tree to database, database to tree, and the frame's calls that
// style or clear the tree.
TEST_F(TreeWindowsGuiTest, SelectionFollowsBothWays)
{
    VrnDspDbObjectClass *box = Insert(Point("Box_@000012"));
    VrnDspDbObjectClass *other = Insert(Point("Other_@000016"));
    Flush();
    Tree->SelectItem(ItemOf(box));
    Flush();
    EXPECT_TRUE(Frame->Database().ObjectSelection->ContainsObject(box));
    EXPECT_FALSE(Frame->Database().ObjectSelection->ContainsObject(other));

    // Selecting another item alone takes the first out of the database's selection.
    Tree->UnselectAll();
    // The old selection is cleared first so that this item is selected alone and not added to the
    // earlier one.
    Tree->SelectItem(ItemOf(other));
    Flush();
    EXPECT_TRUE(Frame->Database().ObjectSelection->ContainsObject(other));
    EXPECT_FALSE(Frame->Database().ObjectSelection->ContainsObject(box));

    // From the database: the next mouse event over an empty tree selection
    // selects what the database holds.
    Tree->UnselectAll();
    // The database's selection is changed behind the tree's back, from the second object to the
    // box; the tree shows nothing selected until the mouse event below.
    Frame->Database().ObjectSelection->RemoveObjectTree(other);
    Frame->Database().ObjectSelection->AddObject(box, true);
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    Tree->ProcessWindowEvent(enter);
    EXPECT_TRUE(Tree->IsSelected(ItemOf(box)));
    EXPECT_FALSE(Tree->IsSelected(ItemOf(other)));

    // What the views ask of the tree through the frame: the colour of a
    // highlighted object's item, and an empty tree selection.
    VrnDspViewFrame *frame = Frame;
    // Called through the base class pointer, the way the views reach the frame.
    frame->SetHierarchyItemColour(other, 10, 20, 30);
    EXPECT_EQ(Tree->GetItemBackgroundColour(ItemOf(other)), wxColour(10, 20, 30));
    // White is the request to unmark. An item that was marked ends up with an explicit white,
    // while one never marked keeps an invalid colour, as checked further down.
    frame->SetHierarchyItemColour(other, 255, 255, 255);
    EXPECT_EQ(Tree->GetItemBackgroundColour(ItemOf(other)), *wxWHITE) << "unmarked";
    // An item never marked is left as the tree draws it, without a colour
    // of its own (the views send every drawn object's "unmarked").
    VrnDspDbObjectClass *plain = Insert(Point("Plain_@000017"));
    Flush();
    frame->SetHierarchyItemColour(plain, 255, 255, 255);
    EXPECT_FALSE(Tree->GetItemBackgroundColour(ItemOf(plain)).IsOk());
    // The box is still selected from the mouse event above, so there is something to clear.
    frame->ClearTreeSelection();
    EXPECT_FALSE(Tree->IsSelected(ItemOf(box)));
}

TEST_F(TreeWindowsGuiTest, ClickOnAnotherScenesLabelMakesItActive)
{
    VrnDspDbObjectSceneClass *second = Frame->Database().NewScene("Second", 1);
    VrnDspGetSceneFileHooks().AddSceneItem(second, 1);
    Flush();
    EXPECT_EQ(ChildTexts(Tree->GetRootItem()),
              (std::vector<std::string>{"Scene (Active)", "Second", "Grid/Shadows"}));
    Tree->UnselectAll();
    // The first scene is selected beforehand, so the press has to move the focus of work to a
    // different scene.
    Tree->SelectItem(ItemOf(Scene));
    wxRect label;
    // Asks for the label's rectangle alone, without icon or indent. The call fails for an item
    // that is not visible, and the position would then be meaningless.
    ASSERT_TRUE(Tree->GetBoundingRect(ItemOf(second), label, true));
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetLeftDown(true);
    // Aims at the middle of the label: one 40 wide and 20 high is hit 20 right of and 10 below its
    // corner.
    press.SetPosition(label.GetPosition() + wxPoint(label.GetWidth() / 2, label.GetHeight() / 2));
    Tree->ProcessWindowEvent(press);
    EXPECT_EQ(Frame->Database().GetActiveScene(), second);
    // The mark is part of the item text and must leave the old scene as it reaches the new one;
    // bold type follows it.
    EXPECT_EQ(ChildTexts(Tree->GetRootItem()),
              (std::vector<std::string>{"Scene", "Second (Active)", "Grid/Shadows"}));
    EXPECT_TRUE(Tree->IsBold(ItemOf(second)));
    EXPECT_FALSE(Tree->IsBold(ItemOf(Scene)));

    // The scene's popup entry does the same.
    VrnDspRunPopupObjectCommand(kVrnDspCmdSetActiveScene, {Scene});
    EXPECT_EQ(Frame->Database().GetActiveScene(), Scene);
}

TEST_F(TreeWindowsGuiTest, LabelEditKeepsTheId)
{
    VrnDspDbObjectClass *box = Insert(Point("Box_@000012"));
    Flush();
    // Beginning an edit replaces the item's text by the name without its id, so "Box_@000012" is
    // edited as "Box". Ending it puts the id back behind the typed name, giving "Cube_@000012" in
    // both the object and the tree.
    SendTreeEvent(wxEVT_TREE_BEGIN_LABEL_EDIT, ItemOf(box));
    EXPECT_EQ(Tree->GetItemText(ItemOf(box)), "Box");
    SendTreeEvent(wxEVT_TREE_END_LABEL_EDIT, ItemOf(box), "Cube");
    EXPECT_EQ(box->GetName(), "Cube_@000012");
    EXPECT_EQ(Tree->GetItemText(ItemOf(box)), "Cube_@000012");

    // An empty label renames nothing and brings the name back.
    SendTreeEvent(wxEVT_TREE_BEGIN_LABEL_EDIT, ItemOf(box));
    SendTreeEvent(wxEVT_TREE_END_LABEL_EDIT, ItemOf(box));
    // Both the object and the item are checked, because beginning the edit had already shortened
    // the item's text and a refusal must restore it.
    EXPECT_EQ(box->GetName(), "Cube_@000012");
    EXPECT_EQ(Tree->GetItemText(ItemOf(box)), "Cube_@000012");
    EXPECT_NE(Status().find("Rename: cannot rename object to an empty name."), std::string::npos);

    // A scene is renamed as typed; its active mark stays on the item.
    SendTreeEvent(wxEVT_TREE_BEGIN_LABEL_EDIT, ItemOf(Scene));
    // The active mark is decoration and is taken off for the edit; otherwise it would become part
    // of the scene's name.
    EXPECT_EQ(Tree->GetItemText(ItemOf(Scene)), "Scene");
    SendTreeEvent(wxEVT_TREE_END_LABEL_EDIT, ItemOf(Scene), "Main");
    EXPECT_EQ(Scene->GetSceneName(), "Main");
    EXPECT_EQ(Tree->GetItemText(ItemOf(Scene)), "Main (Active)");

    // Fixed items are not renamed.
    wxTreeEvent fixed(wxEVT_TREE_BEGIN_LABEL_EDIT, Tree, ItemOf(Scene->GeomRoot.get()));
    // Sent as a local event because the refusal is a veto that has to be read from the event
    // itself.
    Tree->ProcessWindowEvent(fixed);
    EXPECT_FALSE(fixed.IsAllowed());
}

TEST_F(TreeWindowsGuiTest, DoubleClickOnALabelHidesWithoutEditingIt)
{
    VrnDspDbObjectClass *box = Insert(Point("Box_@000012"));
    VrnDspDbObjectClass *locked = Insert(Point("Locked_@000017"));
    // Used at the end of the test, where a right click meets an object that may not be selected.
    locked->Selectable = false;
    Flush();
    Tree->UnselectAll();
    Tree->SelectItem(ItemOf(box));
    wxRect label;
    ASSERT_TRUE(Tree->GetBoundingRect(ItemOf(box), label, true));
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetPosition(label.GetPosition() + wxPoint(label.GetWidth() / 2, label.GetHeight() / 2));
    Tree->ProcessWindowEvent(click);
    // A double click on the label toggles visibility, here from shown to hidden, and the item's
    // colour follows.
    EXPECT_FALSE(box->IsVisible());
    EXPECT_TRUE(Grey(ItemOf(box)));
    // The label edit the tree starts after the double click is refused.
    wxTreeEvent edit(wxEVT_TREE_BEGIN_LABEL_EDIT, Tree, ItemOf(box));
    Tree->ProcessWindowEvent(edit);
    EXPECT_FALSE(edit.IsAllowed());
    EXPECT_EQ(Tree->GetItemText(ItemOf(box)), "Box_@000012");

    // A right click on an unselectable object selects nothing.
    ASSERT_TRUE(Tree->GetBoundingRect(ItemOf(locked), label, true));
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    right.SetPosition(label.GetPosition() + wxPoint(label.GetWidth() / 2, label.GetHeight() / 2));
    // Besides the missing selection, a message naming the object tells the user why nothing
    // happened.
    Tree->ProcessWindowEvent(right);
    EXPECT_FALSE(Tree->IsSelected(ItemOf(locked)));
    EXPECT_NE(General().find("Object \"Locked_@000017\" is unselectable."), std::string::npos);
}

TEST_F(TreeWindowsGuiTest, RightClickWithoutABindingOpensTheObjectPopup)
{
    VrnDspDbObjectClass *box = Insert(Point("Box_@000012"));
    Flush();
    Tree->UnselectAll();
    wxRect label;
    ASSERT_TRUE(Tree->GetBoundingRect(ItemOf(box), label, true));
    // The popup's answer: its "Hide" entry.
    VrnDspTestMode::QueueAnswer(std::to_string(kVrnDspCmdHide));
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    right.SetRightDown(true);
    right.SetPosition(label.GetPosition() + wxPoint(label.GetWidth() / 2, label.GetHeight() / 2));
    Tree->ProcessWindowEvent(right);
    // An answer still in the queue means nothing asked for it. Taking it here also removes it, so
    // it cannot answer a later question.
    EXPECT_FALSE(VrnDspTestMode::TakeAnswer().has_value()) << "no popup was shown";
    // The click first selects the item under the pointer, and the popup's command then acts on
    // that object.
    EXPECT_TRUE(Tree->IsSelected(ItemOf(box)));
    EXPECT_FALSE(box->IsVisible());
}

TEST_F(TreeWindowsGuiTest, EscapeWhileRenamingBringsTheNameBackQuietly)
{
    VrnDspDbObjectClass *box = Insert(Point("Box_@000012"));
    Flush();
    // Copies of both outputs, compared at the end to show that cancelling adds no message.
    const std::string statusBefore = Status(), generalBefore = General();
    SendTreeEvent(wxEVT_TREE_BEGIN_LABEL_EDIT, ItemOf(box));
    EXPECT_EQ(Tree->GetItemText(ItemOf(box)), "Box");
    // What the tree sends when Escape ends the edit.
    wxTreeEvent cancelled(wxEVT_TREE_END_LABEL_EDIT, Tree, ItemOf(box));
    // This flag is what separates Escape from submitting an empty name: both arrive with an empty
    // label, but the empty name is reported to the user and the cancelled edit is not.
    cancelled.SetEditCanceled(true);
    Tree->ProcessWindowEvent(cancelled);
    EXPECT_EQ(box->GetName(), "Box_@000012");
    EXPECT_EQ(Tree->GetItemText(ItemOf(box)), "Box_@000012");
    EXPECT_EQ(Status(), statusBefore);
    EXPECT_EQ(General(), generalBefore);
}

TEST_F(TreeWindowsGuiTest, ShiftDownSwapsItemsAndListElements)
{
    VrnDspDbObjectClass *list = InsertList("Pair_@000020", 2);
    Flush();
    ASSERT_EQ(list->Children.size(), 2u);
    VrnDspDbObjectClass *first = list->Children[0];
    VrnDspDbObjectClass *second = list->Children[1];
    // Copied before the move, so the expected order does not depend on anything the swap may
    // change.
    const std::string firstName = first->GetName(), secondName = second->GetName();
    Tree->UnselectAll();
    Tree->SelectItem(ItemOf(first));
    wxKeyEvent key(wxEVT_KEY_DOWN);
    // The key code is a public member of the event and is set directly.
    key.m_keyCode = WXK_DOWN;
    key.SetShiftDown(true);
    Tree->ProcessWindowEvent(key);
    Flush();

    // The order is held in three places: the tree items, the wrapper's Children and the kernel
    // list. A swap must change all of them alike, here from P0, P1 to P1, P0.
    EXPECT_EQ(ChildTexts(ItemOf(list)), (std::vector<std::string>{secondName, firstName}));
    ASSERT_EQ(list->Children.size(), 2u);
    EXPECT_EQ(list->Children[0], second);
    EXPECT_EQ(VPListObjectGet(list->KernelObj, 0), second->KernelObj);
    EXPECT_EQ(VPListObjectGet(list->KernelObj, 1), first->KernelObj);
}

TEST_F(TreeWindowsGuiTest, DragMovesIntoAFolderButNotIntoItself)
{
    // Makes a drop move the object, which is why the box must be missing from the geometry group
    // afterwards.
    Frame->Database().ConfigPanelSettings.MoveObjectOnDrag = 1;
    VrnDspDbObjectClass *box = Insert(Point("Box_@000012"));
    VrnDspDbObjectClass *folder = InsertList("Folder_@000030", 1);
    Flush();
    Tree->UnselectAll();
    Tree->SelectItem(ItemOf(box));
    SendTreeEvent(wxEVT_TREE_BEGIN_DRAG, ItemOf(box));
    // The item of the end event is the drop target, while the item of the begin event is what gets
    // dragged.
    SendTreeEvent(wxEVT_TREE_END_DRAG, ItemOf(folder));
    Flush();
    ASSERT_EQ(folder->Children.size(), 2u);
    // Searching backwards from position 0 is a test for a prefix, so a changed id ending does not
    // matter. The object is looked up in the folder and not through the old pointer; index 1 is
    // right because the folder already held one point.
    EXPECT_EQ(folder->Children[1]->GetName(true).rfind("Box", 0), 0u);
    EXPECT_EQ(ChildTexts(ItemOf(folder)).back(), folder->Children[1]->GetName());
    EXPECT_EQ(ChildTexts(ItemOf(Scene->GeomRoot.get())),
              (std::vector<std::string>{"Folder_@000030"}));

    // Onto its own child: refused, the folder stays where it is.
    VrnDspDbObjectClass *child = folder->Children[0];
    Tree->UnselectAll();
    Tree->SelectItem(ItemOf(folder));
    SendTreeEvent(wxEVT_TREE_BEGIN_DRAG, ItemOf(folder));
    SendTreeEvent(wxEVT_TREE_END_DRAG, ItemOf(child));
    Flush();
    EXPECT_NE(General().find("Drop: Cannot move an object into itself or into its own objects."),
              std::string::npos);
    // The refusal must leave both levels untouched: the folder is still the group's single object
    // and keeps its two children.
    ASSERT_EQ(Scene->GeomRoot->Children.size(), 1u);
    EXPECT_EQ(Scene->GeomRoot->Children[0], folder);
    EXPECT_EQ(folder->Children.size(), 2u);
}

TEST_F(TreeWindowsGuiTest, FilesDroppedOnTheFrameLoadIntoTheActiveScene)
{
    const std::string file = Folder.Path + "/dropped.vtd";
    VPObjectStruct *kernel = Point("Dropped");
    ASSERT_TRUE(VPPutObjectToFile3(file.c_str(), kernel, 0));
    // The kernel is freed once written, so the object that appears later can come from nowhere but
    // the file.
    VPFreeObject(kernel);
    // The frame returns its drop target as the general type; the cast gives null when there is
    // none or when it does not accept files, and the assert stops the test there.
    auto *target = dynamic_cast<wxFileDropTarget *>(Frame->GetDropTarget());
    ASSERT_NE(target, nullptr);

    wxArrayString files;
    files.Add(wxString::FromUTF8(file));
    files.Add(wxString::FromUTF8(Folder.Path + "/missing.vtd"));
    // Calls the target directly, without a real drag. One file that does not exist must neither
    // fail the whole drop nor stop the other from loading.
    EXPECT_TRUE(target->OnDropFiles(0, 0, files));
    Flush();
    ASSERT_EQ(Scene->GeomRoot->Children.size(), 1u);
    // Only the start of the name is compared, since an id may be added to it on loading.
    EXPECT_EQ(Scene->GeomRoot->Children[0]->GetName().rfind("Dropped", 0), 0u);
    EXPECT_EQ(ChildTexts(ItemOf(Scene->GeomRoot.get())).size(), 1u);
    // The file that loaded heads the recent files; the missing one is not there.
    const std::vector<std::wstring> &recent = VrnDspGetConfig()->RecentFiles();
    ASSERT_FALSE(recent.empty());
    // The recent files are wide strings, so the UTF-8 path is converted before comparing.
    EXPECT_EQ(recent.front(), wxString::FromUTF8(file).ToStdWstring());
    EXPECT_EQ(std::count(recent.begin(), recent.end(),
                         wxString::FromUTF8(Folder.Path + "/missing.vtd").ToStdWstring()),
              0);
}

// The modelling host's side: which objects were opened for editing.
class RecordingCreatorHost : public VrnDspSceneModelerHooks
{
  public:
    // Notes the object and returns true to report the request as handled, so the test can check
    // what was asked for without opening a creator.
    bool OpenCreatorForEditing(VrnDspDbObjectClass *Object) override
    {
        Opened.push_back(Object);
        return true;
    }
    std::vector<VrnDspDbObjectClass *> Opened;
};

TEST_F(TreeWindowsGuiTest, DependencyPageShowsParametersAndOpensTheCreator)
{
    VrnDspDbObjectClass *c1 = Insert(Point("C1_@000041"));
    VrnDspDbObjectClass *c2 = Insert(Point("C2_@000042"));
    VPObjectStruct *kernel = Point("Ruled_@000043");
    // The string names the function, then the object itself, then the two objects it is built
    // from. It is attached before the insert, and linking follows once all three objects are in
    // the database and can be found by name.
    AttrIDSetObjectStrAttrib(kernel, VRN_DSP_ATTR_PARAMS,
                             "FVRN_MDLR_RULED;O\"Ruled_@000043\";O\"C1_@000041\";O\"C2_@000042\";");
    VrnDspDbObjectClass *ruled = Insert(kernel);
    VrnDspDbLinkToParameters(ruled);
    // The command opens the dependency page, built from the active scene.
    Frame->ExecuteAction(176, nullptr, nullptr);
    Flush();
    ASSERT_EQ(Frame->Panes().ExplorerNotebook->GetPageCount(), 2u);
    EXPECT_EQ(Frame->Panes().ExplorerNotebook->GetPageText(1), kVrnDspDependencyPageName);
    VrnDspDependencyWindowClass *dependencies = VrnDspGetDependencyWindow();
    ASSERT_NE(dependencies, nullptr);

    const wxTreeItemId top = dependencies->FindObjectItem(ruled);
    ASSERT_TRUE(top.IsOk());
    EXPECT_EQ(dependencies->GetItemParent(top), dependencies->GetRootItem());
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = dependencies->GetFirstChild(top, cookie);
    const wxTreeItemId second = dependencies->GetNextChild(top, cookie);
    ASSERT_TRUE(first.IsOk() && second.IsOk());
    // The children appear in parameter order, and the object's own name at the head of the string
    // does not appear as the first child.
    EXPECT_EQ(dependencies->GetObjectAt(first), c1);
    EXPECT_EQ(dependencies->GetObjectAt(second), c2);
    // The two source objects show up beneath the entry that uses them and get no entries of their
    // own at the top.
    EXPECT_EQ(dependencies->GetChildrenCount(dependencies->GetRootItem(), false), 1u);

    // A double click on the entry's icon opens its creator through the host.
    RecordingCreatorHost host;
    // Installs a pointer to a local object, which therefore has to be taken out again before the
    // test ends.
    VrnDspSetModelerHooks(&host);
    dependencies->SelectItem(top);
    wxRect label;
    ASSERT_TRUE(dependencies->GetBoundingRect(top, label, true));
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    // Eight pixels left of the label at half its height falls on the icon: with the label starting
    // at 60, the click lands at 52. A click on the label itself would be a different action.
    click.SetPosition(wxPoint(label.GetLeft() - 8, label.GetTop() + label.GetHeight() / 2));
    dependencies->ProcessWindowEvent(click);
    VrnDspSetModelerHooks(nullptr);
    ASSERT_EQ(host.Opened.size(), 1u);
    EXPECT_EQ(host.Opened[0], ruled);

    // Its popup's "Close" closes the page.
    VrnDspRunPopupObjectCommand(kVrnDspCmdDependencyClose, {ruled});
    Flush();
    EXPECT_EQ(Frame->Panes().ExplorerNotebook->GetPageCount(), 1u);
    EXPECT_EQ(VrnDspGetDependencyWindow(), nullptr);
    // Closing a page that is already closed returns false, which shows that the popup command had
    // done the closing.
    EXPECT_FALSE(Frame->TreePanes()->CloseDependencies());
}

} // namespace
