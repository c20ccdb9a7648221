// Commands and popup entries that act on scene objects through the real
// frame's windows: the hierarchy expanded down to an object or around it,
// animation played for the target, the object panels opened, the testing
// clear, and a modelling function of a loaded plug-in chosen in a popup.
#include <filesystem>

#include <wx/aui/auibook.h>

#include "SceneFrameGuiSupport.h"
#include "VrnDspAnimControl.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspFrameTreeStyling.h"
#include "VrnDspHierarchyWindow.h"
#include "VrnDspObjectCommands.h"
#include "VrnDspPanelLightSource.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspPanelOpenGlObj.h"
#include "VrnDspPluginLoader.h"
#include "VrnDspSelectionList.h"
#include "VrnDspTreePanes.h"
#include "attr.h"

namespace
{

enum CommandId : int {
    kClearActiveScene = 186,
    kExpandDownToObject = 239,
};

class ObjectCommandsTest : public SceneFrameGuiTest
{
  protected:
    VrnDspHierarchyWindowClass &Tree() { return *Frame->TreePanes()->Hierarchy(); }
    VrnDspDbObjectSceneClass *Scene() { return Frame->Database().GetActiveScene(); }
    wxTreeItemId ItemOf(const VrnDspDbObjectClass *Object) { return wxTreeItemId(Object->TreeItem); }

    // A geometry object under Parent with its own tree item; a folder when
    // it has no kernel object of its own kind (a list).
    VrnDspDbObjectClass *AddUnder(VrnDspDbObjectClass *Parent, VPObjectStruct *Kernel, bool Folder)
    {
        auto *object = new VrnDspDbObjectClass(Kernel, kVrnDspDbKindGeometry, Parent, Folder, false);
        EXPECT_TRUE(Parent->AddChild(object, true));
        return object;
    }
    VrnDspDbObjectClass *AddFolder(VrnDspDbObjectClass *Parent, const char *Name)
    {
        return AddUnder(Parent, VPGenListObject(Name, nullptr, nullptr), true);
    }
    VrnDspDbObjectClass *AddPoint(VrnDspDbObjectClass *Parent, const char *Name)
    {
        const double at[3] = {0.0, 0.0, 0.0};
        return AddUnder(Parent, VPGenPtObject(Name, at, nullptr), false);
    }
    void Select(std::initializer_list<VrnDspDbObjectClass *> Objects)
    {
        Frame->Database().HighlightedObject = nullptr;
        Frame->Database().ObjectSelection->Clear();
        // Toggling adds to the selection; a plain pick would replace it.
        for (VrnDspDbObjectClass *object : Objects)
            Frame->Database().ObjectSelection->AddObject(object, true);
    }
    void CollapseAll() { VrnDspExpandTreeItem(Frame, kVrnDspHierarchyWindowId, Tree().GetRootItem(), false); }
    // Every item from Object's up to the root (hidden root excluded) expanded.
    bool PathExpanded(const VrnDspDbObjectClass *Object)
    {
        for (wxTreeItemId item = Tree().GetItemParent(ItemOf(Object));
             item.IsOk() && item != Tree().GetRootItem(); item = Tree().GetItemParent(item))
            if (!Tree().IsExpanded(item))
                return false;
        return true;
    }
};

TEST_F(ObjectCommandsTest, TheHierarchyExpandsDownToTheTargetOrAroundIt)
{
    VrnDspDbObjectClass *holder = AddFolder(Scene()->GeomRoot.get(), "Holder");
    VrnDspDbObjectClass *inner = AddFolder(holder, "Inner");
    VrnDspDbObjectClass *deep = AddPoint(inner, "Deep");
    AddPoint(holder, "Beside");
    CollapseAll();
    ASSERT_FALSE(PathExpanded(deep));

    Select({deep});
    Run(kExpandDownToObject);
    EXPECT_TRUE(PathExpanded(deep));
    EXPECT_FALSE(Tree().IsExpanded(ItemOf(Scene()->Cameras.get()))) << "only the path opens";

    // Without a single target the command says so and changes nothing.
    CollapseAll();
    Select({});
    Run(kExpandDownToObject);
    EXPECT_NE(General().find("Please select single object to expand its hierarchy."),
              std::string::npos);
    EXPECT_FALSE(Tree().IsExpanded(ItemOf(holder)));

    // Expand and collapse act on the target's whole subtree.
    Select({holder});
    Run(kVrnDspCmdExpandAll);
    EXPECT_TRUE(Tree().IsExpanded(ItemOf(holder)));
    EXPECT_TRUE(Tree().IsExpanded(ItemOf(inner)));
    Tree().Expand(ItemOf(Scene()->GeomRoot.get()));
    Run(kVrnDspCmdCollapseAll);
    EXPECT_FALSE(Tree().IsExpanded(ItemOf(holder)));
    EXPECT_FALSE(Tree().IsExpanded(ItemOf(inner)));
    EXPECT_TRUE(Tree().IsExpanded(ItemOf(Scene()->GeomRoot.get()))) << "the parent stays open";
}

TEST_F(ObjectCommandsTest, AnimatePlaysTheTargetsAnimationAndNothingWithoutOne)
{
    VrnDspDbObjectClass *clock = InsertPoint("Clock");
    AttrIDSetObjectStrAttrib(clock->KernelObj, kVrnDspAnimAttribute, "0, 10, 0.5, 0, 0, 0, 1, 1, 0, 3");
    Select({});
    // Only what the command logs: start-up may say the GL 3 renderer is not available.
    const size_t logged = General().size();
    Run(kVrnDspCmdAnimate);
    EXPECT_FALSE(Frame->ViewFrame().AnimationPlaying(nullptr, nullptr));
    EXPECT_EQ(General().find("not available", logged), std::string::npos) << General();

    Select({clock});
    Run(kVrnDspCmdAnimate);
    double start = -1.0, end = -1.0;
    ASSERT_TRUE(Frame->ViewFrame().AnimationPlaying(&start, &end));
    EXPECT_EQ(start, 0.0);
    EXPECT_EQ(end, 10.0);
    Frame->Animation().EndAnimation();
}

TEST_F(ObjectCommandsTest, PopupsAndCommandsOpenTheLightAndRenderOptionsPanels)
{
    VrnDspDbObjectClass *dot = InsertPoint("Dot");
    VrnDspDbObjectClass *other = InsertPoint("Other");
    ASSERT_FALSE(Scene()->Lights->Children.empty());
    VrnDspDbObjectClass *light = Scene()->Lights->Children.front();
    wxAuiNotebook *panels = Frame->PanelNotebook();
    ASSERT_NE(panels, nullptr);
    const auto panelOfPage = [&](const std::string &Title) -> wxWindow * {
        for (size_t i = 0; i < panels->GetPageCount(); i++)
            if (panels->GetPageText(i).utf8_string() == Title)
                return panels->GetPage(i);
        return nullptr;
    };

    const size_t logged = General().size();
    // "Light Options" and "Render Options" of the object popups.
    VrnDspRunPopupObjectCommand(kVrnDspCmdOptionPanel, {light});
    auto *lightPanel = dynamic_cast<VrnDspPanelLightSourceClass *>(panelOfPage(light->GetName()));
    ASSERT_NE(lightPanel, nullptr);
    EXPECT_EQ(lightPanel->EditedObject(), light);
    VrnDspRunPopupObjectCommand(kVrnDspCmdRenderOptions, {dot});
    auto *dotPanel = dynamic_cast<VrnDspPanelOpenGlObjClass *>(panelOfPage(dot->GetName()));
    ASSERT_NE(dotPanel, nullptr);
    EXPECT_EQ(dotPanel->Objects(), (VrnDspDbObjectList{dot}));

    // The render-options command on two selected objects edits the
    // selection folder that stands for them.
    Select({dot, other});
    Run(kVrnDspCmdRenderOptions);
    VrnDspPanelOpenGlObjClass *both = nullptr;
    for (size_t i = 0; i < panels->GetPageCount(); i++)
        if (auto *panel = dynamic_cast<VrnDspPanelOpenGlObjClass *>(panels->GetPage(i));
            panel != nullptr && panel != dotPanel)
            both = panel;
    ASSERT_NE(both, nullptr);
    ASSERT_EQ(both->Objects().size(), 1u);
    VrnDspDbObjectClass *folder = both->Objects().front();
    EXPECT_EQ(folder->Children, (VrnDspDbObjectList{dot, other}));
    EXPECT_EQ(General().find("not available", logged), std::string::npos) << General();
}

TEST_F(ObjectCommandsTest, TheTestingClearEmptiesTheActiveScene)
{
    InsertPoint("One");
    VrnDspDbObjectClass *folder = AddFolder(Scene()->GeomRoot.get(), "Two");
    AddPoint(folder, "Inside");
    InsertPoint("Three");
    ASSERT_EQ(Scene()->GeomRoot->Children.size(), 3u);
    Run(kClearActiveScene);
    EXPECT_TRUE(Scene()->GeomRoot->Children.empty());
    EXPECT_EQ(Tree().GetChildrenCount(ItemOf(Scene()->GeomRoot.get()), true), 0u);
    Run(kClearActiveScene); // an empty scene stays empty
    EXPECT_TRUE(Scene()->GeomRoot->Children.empty());
}

// The fixture plug-in, loaded as the program loads it: its function without
// parameters runs when chosen in an object's popup, and one with
// parameters opens its panel.
TEST_F(ObjectCommandsTest, AModellingFunctionChosenInAnObjectPopupRuns)
{
    const std::string extensions = Folder.Path + "/Extensions";
    std::filesystem::create_directories(extensions);
    std::filesystem::copy_file(KELMO_FIXTURE_PLUGIN, extensions + "/KelmoDllShellFixture_64.so");
    ASSERT_EQ(VrnDspLoadPluginDllsFrom(extensions), 1);
    const auto idOf = [](const char *StrId) {
        for (int id = VrnMdlrRegistry().NextFuncId() - 1; id >= VRN_MDLR_FIRST_FUNC_ID; id--)
            if (const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(id);
                row != nullptr && std::string(row->StrId) == StrId)
                return id;
        return -1;
    };
    const int count = idOf("VRN_MDLR_FIXTURE_COUNT");
    const int box = idOf("VRN_MDLR_FIXTURE_BOX");
    ASSERT_GE(count, VRN_MDLR_FIRST_FUNC_ID);
    ASSERT_GE(box, VRN_MDLR_FIRST_FUNC_ID);

    VrnDspDbObjectClass *dot = InsertPoint("Dot");
    VrnDspRunPopupObjectCommand(count, {dot});
    Flush();
    EXPECT_NE(General().find("[Fixture Count]: called with event 0"), std::string::npos) << General();

    VrnDspRunPopupObjectCommand(box, {dot});
    Flush();
    const VrnDspPanelMdlrFuncClass *panel = Frame->GetCurrentPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(panel->FuncTable()->StrId, "VRN_MDLR_FIXTURE_BOX");
}

} // namespace
