// The object picker's menus as plain data: choices texts, objects of a scene
// with long lists split into ranges of 50, hidden objects, lists, constructors.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseTestSupport.h"
#include "FakePickerScene.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspObjPickerMenu.h"
#include "VrnDspWidgets.h"

namespace
{

constexpr uint64_t kCurves = 0x40;
// The two other masks combined: 0x40 for curves and 0x200 for lists.
constexpr uint64_t kCurvesOrLists = 0x240;
constexpr uint64_t kListsOnly = 0x200;
const std::string kBlank = kVrnDspBlankPlaceholder;

// Every id of leaf entries (entries without submenu), in menu order.
void CollectLeafIds(const VrnDspPickerMenu &Menu, std::vector<int> &Ids)
{
    for (const VrnDspPickerMenuItem &item : Menu.Items) {
        // Entries with a submenu are left out because their ids are not unique: one may be -1 or
        // repeat the id of the list offered beside it. Counting them would look like a clash.
        if (item.Submenu)
            CollectLeafIds(*item.Submenu, Ids);
        else
            Ids.push_back(item.Id);
    }
}

// Takes one level of the menu and does not go into submenus, so a test states the labels of each
// level separately.
std::vector<std::string> Labels(const VrnDspPickerMenu &Menu)
{
    std::vector<std::string> labels;
    for (const VrnDspPickerMenuItem &item : Menu.Items)
        labels.push_back(item.Label);
    return labels;
}

// Sets the configured curve constructors for one scope.
class ScopedCurveConstructors
{
  public:
    // Pairs holds a flat sequence of constructor name and label, one after the other. The
    // configuration keeps the pointers, so the texts must outlive the scope; the tests pass
    // literals.
    explicit ScopedCurveConstructors(std::vector<const char *> Pairs) : Pairs(std::move(Pairs))
    {
        // The parameter has the same name as the member and has been moved from, so the member
        // needs "this->". The null marks the end of the sequence for the reader.
        this->Pairs.push_back(nullptr);
        Was = VrnDspConfigMain().CurveConstructors;
        // The address is taken after the null has been added, since adding an element may move the
        // array.
        VrnDspConfigMain().CurveConstructors = const_cast<char **>(this->Pairs.data());
    }
    ~ScopedCurveConstructors() { VrnDspConfigMain().CurveConstructors = Was; }

  private:
    // Owns the array that the configuration points to until the destructor body has restored the
    // earlier pointer.
    std::vector<const char *> Pairs;
    char **Was = nullptr;
};

} // namespace

TEST(PickerChoices, NumbersPiecesAndMarksTabbedOnes)
{
    const VrnDspPickerMenu menu = VrnDspBuildChoicesMenu("Linear;Quadratic;\tCubic", "");
    ASSERT_EQ(menu.Items.size(), 3u);
    EXPECT_EQ(Labels(menu), (std::vector<std::string>{"Linear", "Quadratic", "Cubic"}));
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(menu.Items[size_t(i)].Id, i);
    EXPECT_EQ(menu.Items[0].Help, "0");
    // The tab is removed from the label and survives as the help text "1"; unmarked choices have
    // "0".
    EXPECT_EQ(menu.Items[2].Help, "1");
}

TEST(PickerChoices, BackslashPathsShareOneGroup)
{
    // The first piece with "A" creates the group and the second one joins it. Ids count the pieces
    // and not the entries of a level, so "x" is 0, "y" is 1 and "B" is 2, although "B" is the
    // second entry at the top.
    const VrnDspPickerMenu menu = VrnDspBuildChoicesMenu("A\\x;A\\y;B", "");
    ASSERT_EQ(menu.Items.size(), 2u);
    const VrnDspPickerMenuItem &group = menu.Items[0];
    EXPECT_EQ(group.Label, "A");
    // A group cannot be chosen, so it has neither of the marks "0" and "1".
    EXPECT_EQ(group.Help, "");
    ASSERT_TRUE(group.Submenu);
    EXPECT_EQ(Labels(*group.Submenu), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(group.Submenu->Items[0].Id, 0);
    EXPECT_EQ(group.Submenu->Items[1].Id, 1);
    EXPECT_EQ(menu.Items[1].Label, "B");
    EXPECT_EQ(menu.Items[1].Id, 2);
}

TEST(PickerChoices, EmptyPiecesAreBlankButATrailingSemicolonAddsNothing)
{
    // The empty piece in the middle keeps its place, so the choices after it do not move up.
    EXPECT_EQ(Labels(VrnDspBuildChoicesMenu("a;;b", "")),
              (std::vector<std::string>{"a", kBlank, "b"}));
    EXPECT_EQ(Labels(VrnDspBuildChoicesMenu("a;b;", "")), (std::vector<std::string>{"a", "b"}));
    // A lone tab is a one-character label, not a marked choice.
    const VrnDspPickerMenu tab = VrnDspBuildChoicesMenu("\t", "");
    ASSERT_EQ(tab.Items.size(), 1u);
    EXPECT_EQ(tab.Items[0].Label, "\t");
    EXPECT_EQ(tab.Items[0].Help, "0");
}

TEST(PickerChoices, IconsComeOnlyFromPlainNamesInTheFolder)
{
    TempFolder folder;
    ASSERT_FALSE(folder.Path.empty());
    std::filesystem::create_directory(folder.Path + "/icons");
    // The second file lies outside the icon folder, exactly where "../evil" would lead. The empty
    // path expected for that choice thus comes from its name and not from a file that does not
    // exist.
    for (const char *name : {"/icons/Cubic.xpm", "/evil.xpm"})
        std::ofstream(folder.Path + name) << "x";
    const std::string icons = folder.Path + "/icons";
    const VrnDspPickerMenu menu = VrnDspBuildChoicesMenu("Cubic;Linear;../evil", icons);
    ASSERT_EQ(menu.Items.size(), 3u);
    EXPECT_EQ(menu.Items[0].IconPath, icons + "/Cubic.xpm");
    // A plain name without a file gives an empty path as well, and the choice stays in the menu.
    EXPECT_EQ(menu.Items[1].IconPath, "");
    EXPECT_EQ(menu.Items[2].IconPath, "");
}

TEST(PickerObjects, NoGeometryFolderGivesNoMenu)
{
    FakePickerScene scene;
    scene.HasFolder = false;
    // No folder gives a null pointer rather than an empty menu, so a caller has to test the result
    // before using it.
    EXPECT_EQ(VrnDspBuildObjectsMenu(kCurves, scene, ""), nullptr);
    EXPECT_FALSE(VrnDspIsObjectsPicker(0));
    EXPECT_TRUE(VrnDspIsObjectsPicker(kCurves));
    // A mask that is not zero is not enough: these bits do not ask for objects.
    EXPECT_FALSE(VrnDspIsObjectsPicker(kVrnDspPickerBlankFirst | 0x2));
}

TEST(PickerObjects, AcceptedTopLevelObjectsGetConsecutiveIds)
{
    FakePickerScene scene;
    scene.Folder.Add("crv1", VP_OBJ_CURVE);
    scene.Folder.Add("srf1", VP_OBJ_SURFACE);
    scene.Folder.Add("crv2", VP_OBJ_CURVE);
    const auto menu = VrnDspBuildObjectsMenu(kCurves, scene, "");
    ASSERT_TRUE(menu);
    EXPECT_EQ(Labels(*menu), (std::vector<std::string>{"crv1", "crv2"}));
    EXPECT_EQ(menu->Items[0].Id, 0);
    // The surface between the two curves is skipped and uses up no id, so "crv2" gets 1 and not 2.
    EXPECT_EQ(menu->Items[1].Id, 1);
    EXPECT_EQ(menu->Items[0].Help, "0");
}

TEST(PickerObjects, LongListSplitsIntoRangesOf50WithDistinctIds)
{
    FakePickerScene scene;
    scene.Folder.AddCurveList("c", 120);
    const auto menu = VrnDspBuildObjectsMenu(kCurves, scene, "");
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->Items.size(), 1u);
    const VrnDspPickerMenuItem &list = menu->Items[0];
    EXPECT_EQ(list.Label, "c");
    // The mask takes curves and not lists, so the list merely groups its curves and has no id to
    // choose.
    EXPECT_EQ(list.Id, -1);
    ASSERT_TRUE(list.Submenu);
    // 120 curves give two full ranges and a rest of 20. The label of a range names its first and
    // last member, counted from 1.
    EXPECT_EQ(Labels(*list.Submenu), (std::vector<std::string>{"c_1-50", "c_51-100", "c_101-120"}));
    const size_t sizes[] = {50, 50, 20};
    for (size_t i = 0; i < 3; i++) {
        ASSERT_TRUE(list.Submenu->Items[i].Submenu);
        EXPECT_EQ(list.Submenu->Items[i].Submenu->Items.size(), sizes[i]);
    }
    EXPECT_EQ(list.Submenu->Items[2].Submenu->Items.back().Label, "c_120");
    std::vector<int> ids;
    CollectLeafIds(*menu, ids);
    EXPECT_EQ(ids.size(), 120u);
    // A set drops duplicates, so 120 elements mean that no id is repeated from one range to the
    // next.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 120u);
}

TEST(PickerObjects, ListAcceptingTypeOffersTheListItselfBesideItsRanges)
{
    FakePickerScene scene;
    scene.Folder.AddCurveList("c", 60);
    const auto menu = VrnDspBuildObjectsMenu(kCurvesOrLists, scene, "");
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->Items.size(), 2u);
    // The list itself first, then its ranges under the same id and label.
    EXPECT_EQ(menu->Items[0].Label, "c");
    EXPECT_FALSE(menu->Items[0].Submenu);
    // Both entries stand for the same list: the first is there to be chosen, the second to be
    // opened. The 60 curves need two ranges, 1 to 50 and 51 to 60.
    EXPECT_EQ(menu->Items[1].Id, menu->Items[0].Id);
    ASSERT_TRUE(menu->Items[1].Submenu);
    EXPECT_EQ(menu->Items[1].Submenu->Items.size(), 2u);
}

TEST(PickerObjects, ListsOnlyTypeSkipsFlatMembersButKeepsNesting)
{
    FakePickerScene scene;
    scene.Folder.Add("crv", VP_OBJ_CURVE);
    scene.Folder.AddCurveList("flat", 3);
    // Kept as a reference so that the next two calls fill this list and not the folder.
    FakePickerObject &nested = scene.Folder.Add("nested", VP_OBJ_LIST_OBJ);
    nested.AddCurveList("inner", 2);
    nested.Add("loose", VP_OBJ_CURVE);
    const auto menu = VrnDspBuildObjectsMenu(kListsOnly, scene, "");
    ASSERT_TRUE(menu);
    // "flat" as a list, but none of its curves; "nested" as a list and, through
    // its nested member, "inner" in a submenu; no plain curve anywhere.
    ASSERT_EQ(Labels(*menu), (std::vector<std::string>{"flat", "nested", "nested"}));
    // The submenu exists because of "inner", the one member that is itself a list. "flat" has only
    // curves and so gets no submenu under this mask.
    ASSERT_TRUE(menu->Items[2].Submenu);
    EXPECT_EQ(Labels(*menu->Items[2].Submenu), (std::vector<std::string>{"inner"}));
    EXPECT_EQ(menu->FindByLabel("crv"), nullptr);
    EXPECT_EQ(menu->FindByLabel("flat_1"), nullptr);
    EXPECT_EQ(menu->FindByLabel("loose"), nullptr);
}

TEST(PickerObjects, HiddenObjectsFollowTheSelectionOnHiddenSetting)
{
    FakePickerScene scene;
    scene.Folder.Add("shown", VP_OBJ_CURVE);
    scene.Folder.Add("hidden", VP_OBJ_CURVE).Hidden = true;

    scene.ShowHidden = false;
    const auto without = VrnDspBuildObjectsMenu(kCurves, scene, "");
    // With the setting off a hidden object is left out altogether; with it on, it is offered in
    // grey.
    EXPECT_EQ(Labels(*without), (std::vector<std::string>{"shown"}));

    scene.ShowHidden = true;
    const auto with = VrnDspBuildObjectsMenu(kCurves, scene, "");
    ASSERT_EQ(Labels(*with), (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_FALSE(with->Items[0].Grey);
    EXPECT_TRUE(with->Items[1].Grey);
}

TEST(PickerObjects, RegisteredConstructorsComeFirstSortedAndTheBlankEntryGetsItsOwnId)
{
    FakePickerScene scene;
    scene.Folder.Add("crv", VP_OBJ_CURVE);
    scene.Registered = {"VRN_MDLR_ARC", "VRN_MDLR_LINE"};
    // The configured order is Line before Arc, and the constructor in the middle is missing from
    // the registered ones. The menu is expected to sort the first two and drop that one.
    ScopedCurveConstructors constructors(
        {"VRN_MDLR_LINE", "Line", "VRN_MDLR_NONE", "Unregistered", "VRN_MDLR_ARC", "Arc"});

    const auto menu = VrnDspBuildObjectsMenu(kCurves | kVrnDspPickerBlankFirst, scene, "");
    ASSERT_TRUE(menu);
    // The first blank is the one asked for by the mask; the second separates the constructors from
    // the objects.
    EXPECT_EQ(Labels(*menu), (std::vector<std::string>{kBlank, "Arc", "Line", kBlank, "crv"}));
    // The blank entry stands above "Arc" and yet does not take id 0, so position and id differ in
    // this menu.
    EXPECT_EQ(menu->Items[1].Id, 0);
    EXPECT_EQ(menu->Items[2].Id, 1);
    // The help text "1" marks a constructor; the blank separator below has "0".
    EXPECT_EQ(menu->Items[1].Help, "1");
    EXPECT_EQ(menu->Items[3].Help, "0");
    std::vector<int> ids;
    CollectLeafIds(*menu, ids);
    // The blanks are leaves too, so this also covers their ids against those of the constructors
    // and objects.
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size()) << "ids clash";

    const auto plain = VrnDspBuildObjectsMenu(kCurves | kVrnDspPickerNoConstructors, scene, "");
    EXPECT_EQ(Labels(*plain), (std::vector<std::string>{"crv"}));
    // Without constructors and blanks the numbering starts at the first object.
    EXPECT_EQ(plain->Items[0].Id, 0);
}

TEST(PickerObjects, AChosenNameThatNoLongerMatchesStaysOffered)
{
    FakePickerScene scene;
    scene.Folder.Add("crv", VP_OBJ_CURVE);
    const auto menu = VrnDspBuildObjectsMenu(kCurves, scene, "gone");
    EXPECT_EQ(Labels(*menu), (std::vector<std::string>{"crv", "gone"}));
    // The kept name goes to the end and takes the next id, so the ids of the existing objects do
    // not change.
    EXPECT_EQ(menu->Items[1].Id, 1);
    // Nothing chosen, or a chosen name still present, adds nothing.
    for (const char *keep : {"", "\n", "crv"})
        EXPECT_EQ(VrnDspBuildObjectsMenu(kCurves, scene, keep)->Items.size(), 1u) << keep;
}
