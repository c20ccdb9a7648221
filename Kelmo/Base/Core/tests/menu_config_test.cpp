/*
 * Checks how the flat list of menu bindings becomes a tree. Three strings make one entry: a dotted
 * path, an action name and an attribute text. The path selects a parent that must already exist,
 * the action becomes a command number, and the attributes fill the fields of the entry. Child
 * leads to the first entry below and Next to the following sibling, both as owning pointers.
 * Config().ParseMenuBinding() keeps its tree in the configuration object, while
 * VrnDspConfigBuildMenuTree() hands a tree to the caller. Rejected triplets and unreadable
 * attributes are reported through the log, where Errors() picks the messages up.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "VrnDspMenuConfig.h"

namespace
{

using MenuConfig = BindingsFixture;

// "Name(children),Sibling" for a whole tree.
std::string Shape(const VrnDspMenuEntryStruct *Entry)
{
    std::string text;
    // Siblings are walked in a loop and only children recurse, so the recursion is as deep as the
    // menu, however many entries a level has.
    for (const VrnDspMenuEntryStruct *e = Entry; e != nullptr; e = e->Next.get()) {
        if (!text.empty())
            text += ",";
        text += e->Name;
        if (e->Child)
            text += "(" + Shape(e->Child.get()) + ")";
    }
    return text;
}

// Searches depth first: an entry, then everything below it, then its next sibling. With equal
// names the first in that order is returned, and null when there is none.
const VrnDspMenuEntryStruct *FindByName(const VrnDspMenuEntryStruct *Entry, const std::string &Name)
{
    for (const VrnDspMenuEntryStruct *e = Entry; e != nullptr; e = e->Next.get()) {
        if (e->Name == Name)
            return e;
        if (const VrnDspMenuEntryStruct *below = FindByName(e->Child.get(), Name))
            return below;
    }
    return nullptr;
}

TEST_F(MenuConfig, TripletsBuildTheTreeAndBadOnesAreSkippedWithTheirMessage)
{
    // The key is bound to the action, not to a menu path. Every entry with VRN_DSP_SAVE can pick
    // it up from there, while "Help" finds no key for its own action. It is set before the menu is
    // parsed.
    SetConfigList(VrnDspConfigMain().KeyMouseBinding, {"C-s", "OPENGL", "VRN_DSP_SAVE"});
    // A parent has to be listed before its children. The backslash in "a\\.b" escapes the dot, so
    // this is one name at the top level, and it keeps the backslash. "Main.File.Deeper.X" fails
    // although a "Deeper" exists, because that one lies below "Sep" and not directly below "File".
    SetConfigList(VrnDspConfigMain().MenuBinding,
                  {"Main", "", "Type:TAB",
                   "Main.File", "", "Type:MENU",
                   "Main.File.Save", "VRN_DSP_SAVE", "Type:REGULAR, Caption:Save it",
                   "Main.File.Help", "VRN_DSP_HELP", "Type:REGULAR",
                   "Main.File.Sep", "", "Type:SEPARATOR",
                   "View", "", "Type:TAB",
                   "View.Zoom", "VRN_DSP_CHECK", "Type:WIDGET, WindowType:ANTNEST",
                   "View.Zoom.Deep", "VRN_DSP_SAVE", "Type:REGULAR",
                   "a\\.b", "", "Type:TAB",
                   "Main.File.Box", "PrimBox", "Type: WIDGET",
                   "Nope.X", "VRN_DSP_SAVE", "Type:REGULAR",
                   "Main.Missing.X", "VRN_DSP_SAVE", "Type:REGULAR",
                   "Main.File.Sep.Deeper", "VRN_DSP_SAVE", "Type:REGULAR",
                   "Main.File.Deeper.X", "VRN_DSP_SAVE", "Type:REGULAR",
                   "Main.File.Chk", "VRN_DSP_CHECK", "Type:CHECKBOX",
                   "Main.File.NoType", "VRN_DSP_SAVE", "Caption:x",
                   "Main.File.Bad", "VRN_DSP_UNKNOWN", "Type:REGULAR",
                   "Main.File.Empty", "", "Type:,Caption:x"});
    Config().ParseMenuBinding();

    const VrnDspMenuEntryStruct *root = Config().MenuTree();
    ASSERT_NE(root, nullptr);
    // Of the 18 triplets, 11 become entries and 7 leave one message each, so none vanishes
    // silently. "Deeper" shows that even a separator may hold children.
    EXPECT_EQ(Shape(root), "Main(File(Save,Help,Sep(Deeper),Box)),View(Zoom(Deep)),a\\.b");

    const VrnDspMenuEntryStruct *save = FindByName(root, "Save");
    EXPECT_EQ(save->Kind, kVrnDspMenuRegular);
    EXPECT_EQ(save->Action, kCmdSave);
    EXPECT_EQ(save->Caption, "Save it");
    ASSERT_TRUE(save->KeyBinding.has_value());
    EXPECT_EQ(save->KeyBinding->KeyText, "C-s");
    EXPECT_FALSE(FindByName(root, "Help")->KeyBinding.has_value());
    const VrnDspMenuEntryStruct *separator = FindByName(root, "Sep");
    EXPECT_EQ(separator->Kind, kVrnDspMenuSeparator);
    // An entry with an empty action name carries -1 as its command number.
    EXPECT_EQ(separator->Action, -1);
    const VrnDspMenuEntryStruct *zoom = FindByName(root, "Zoom");
    EXPECT_EQ(zoom->Kind, kVrnDspMenuWidget);
    EXPECT_EQ(zoom->WindowType, kVrnDspMenuWindowMain) << "a WIDGET belongs to the main window";
    const VrnDspMenuEntryStruct *box = FindByName(root, "Box");
    EXPECT_EQ(box->Kind, kVrnDspMenuUnknownKind) << "\" WIDGET\" with its blank is no kind word";
    EXPECT_EQ(box->Action, kPluginBox);

    // This lookup goes by command number. Help and Box are used because each number occurs once in
    // the tree, whereas VRN_DSP_SAVE belongs to several entries.
    EXPECT_EQ(VrnDspConfigFindMenuEntry(root, kCmdHelp), FindByName(root, "Help"));
    EXPECT_EQ(VrnDspConfigFindMenuEntry(root, kPluginBox), box);
    EXPECT_EQ(VrnDspConfigFindMenuEntry(root, 4242), nullptr);

    // The messages come in the order of the triplets. The last one quotes the action name, which
    // is empty for that entry, and not the menu path.
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "Configuration: Parent menu entry: \"Nope\" was not created.\n",
                  "Configuration: Parent menu entry: \"Missing\" was not created.\n",
                  "Configuration: Parent menu entry: \"Deeper\" was not created.\n",
                  "Menu entry type has to be \"WIDGET\", action \"Main.File.Chk\" ignored.\n",
                  "Menu entry type is missing, action \"Main.File.NoType\" ignored.\n",
                  "Configuration: illegal command \"VRN_DSP_UNKNOWN\" (Main.File.Bad).\n",
                  "Configuration: Type failed to parse in \"Type:,Caption:x\" (action: \"\").\n",
              }));
}

TEST_F(MenuConfig, TheFirstPathMayNotBeDottedAndAnUnnamedRootLeavesNoTree)
{
    // The first path has nothing that could be its parent, so a dotted one is reported and
    // skipped. The next plain name, "Top", then becomes the root and takes children as usual.
    SetConfigList(VrnDspConfigMain().MenuBinding,
                  {"Menu.Sub", "", "Type:TAB", "Top", "", "Type:TAB", "Top.Item", "VRN_DSP_SAVE",
                   "Type:REGULAR"});
    Config().ParseMenuBinding();
    ASSERT_NE(Config().MenuTree(), nullptr);
    EXPECT_EQ(Shape(Config().MenuTree()), "Top(Item)");
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "Configuration: Parent menu entry: \"Menu.Sub\" can not be dotted "
                            "string.\n"});

    // The same dotted path with no plain name after it leaves nothing to return, so the result is
    // null.
    SetConfigList(VrnDspConfigMain().MenuBinding, {"Menu.Sub", "", "Type:TAB"});
    EXPECT_EQ(VrnDspConfigBuildMenuTree(), nullptr);
}

TEST_F(MenuConfig, AnIncompleteLastTripletIsReported)
{
    // Five strings make one complete triplet and two left over. The two ways of building treat
    // this differently, as the checks below show.
    SetConfigList(VrnDspConfigMain().MenuBinding, {"Top", "", "Type:TAB", "Top.Save", "VRN_DSP_SAVE"});
    Config().ParseMenuBinding();
    EXPECT_EQ(Config().MenuTree(), nullptr) << "the configuration object builds nothing";

    std::unique_ptr<VrnDspMenuEntryStruct> tree = VrnDspConfigBuildMenuTree();
    ASSERT_NE(tree, nullptr) << "the stand-alone build keeps the complete triplets";
    EXPECT_EQ(Shape(tree.get()), "Top");
    // Both builds report the incomplete list, hence two equal messages.
    EXPECT_EQ(Errors(), std::vector<std::string>(
                            2, "Config's menu binding lines are incomplete - expecting triplets.\n"));

    // A list without bindings gives null as well, not a tree with an empty root.
    ClearConfigList(VrnDspConfigMain().MenuBinding);
    EXPECT_EQ(VrnDspConfigBuildMenuTree(), nullptr);
}

TEST_F(MenuConfig, AttributesAreReadOrResetWithTheirMessage)
{
    using Check = std::function<void(const VrnDspMenuEntryStruct &)>;
    // A default-constructed colour, which is what an entry is left with when its colour text
    // cannot be read.
    const VrnDspMenuColour white{};
    // Each row describes one entry. An attribute that cannot be read is reported and the entry is
    // still built with a fallback value: "Columns:-3" leaves 0 and "ShowText:" leaves 1.
    // "PopupWidth:100" also sets Width, as the shorter word is found inside the longer one.
    // WindowType ignores case; an unknown word gives 3, but an absent attribute gives 2.
    const struct {
        const char *Attributes;
        Check Expect;
        // The single message expected, or null when the row must produce none.
        const char *Message;
    } rows[] = {
        {"PopupWidth:100",
         [](auto &e) { EXPECT_EQ(e.PopupWidth, 100u); EXPECT_EQ(e.Width, 100u); }, nullptr},
        {"Width:80, Height:20, PopupHeight:7",
         [](auto &e) { EXPECT_EQ(e.Width, 80u); EXPECT_EQ(e.Height, 20u); EXPECT_EQ(e.PopupHeight, 7u); },
         nullptr},
        {"Dimension:3, Columns:2, VerticalGap:4, HorizontalGap:5",
         [](auto &e) {
             EXPECT_EQ(e.Dimension, 3u); EXPECT_EQ(e.Columns, 2u);
             EXPECT_EQ(e.VerticalGap, 4u); EXPECT_EQ(e.HorizontalGap, 5u);
         },
         nullptr},
        {"Columns:-3", [](auto &e) { EXPECT_EQ(e.Columns, 0u); },
         "Configuration: Columns failed to parse in \"Columns:-3\" (action: \"VRN_DSP_SAVE\").\n"},
        {"BGRGB:10 20 30, FGRGB:1 2 3",
         [](auto &e) {
             // The three numbers fill the first three fields, and 255 and 1 complete the colour.
             // Two numbers, or one above 255 such as 300, are refused in the rows below.
             EXPECT_EQ(e.Background, (VrnDspMenuColour{10, 20, 30, 255, 1}));
             EXPECT_EQ(e.Foreground, (VrnDspMenuColour{1, 2, 3, 255, 1}));
         },
         nullptr},
        {"FGRGB:1 2", [white](auto &e) { EXPECT_EQ(e.Foreground, white); },
         "Configuration: FGRGB failed to parse in \"FGRGB:1 2\" (action: \"VRN_DSP_SAVE\").\n"},
        {"BGRGB:300 0 0", [white](auto &e) { EXPECT_EQ(e.Background, white); },
         "Configuration: BGRGB failed to parse in \"BGRGB:300 0 0\" (action: \"VRN_DSP_SAVE\").\n"},
        {"Size:12", [](auto &e) { EXPECT_EQ(e.Size, 12); }, nullptr},
        {"Size:x", [](auto &e) { EXPECT_EQ(e.Size, 0); },
         "Configuration: Size failed to parse in \"Size:x\" (action: \"VRN_DSP_SAVE\").\n"},
        {"MinValue:-5, MaxValue:7",
         [](auto &e) { EXPECT_EQ(e.MinValue, -5); EXPECT_EQ(e.MaxValue, 7); }, nullptr},
        {"MaxValue:99999999999", [](auto &e) { EXPECT_EQ(e.MaxValue, 2147483647); },
         "Configuration: MaxValue failed to parse in \"MaxValue:99999999999\" (action: "
         "\"VRN_DSP_SAVE\").\n"},
        {"Caption:Open file, Size:3", [](auto &e) { EXPECT_EQ(e.Caption, "Open file"); }, nullptr},
        {"Caption: Open", [](auto &e) { EXPECT_EQ(e.Caption, "Open"); }, nullptr},
        {"Caption:Open", [](auto &e) { EXPECT_EQ(e.Caption, "Open"); }, nullptr},
        {"Caption:", [](auto &e) { EXPECT_EQ(e.Caption, ""); },
         "Configuration: Caption failed to parse in \"Caption:\" (action: \"VRN_DSP_SAVE\").\n"},
        {"ShowText:false", [](auto &e) { EXPECT_EQ(e.ShowText, 0); }, nullptr},
        {"ShowText:TRUE", [](auto &e) { EXPECT_EQ(e.ShowText, 1); }, nullptr},
        {"ShowText:", [](auto &e) { EXPECT_EQ(e.ShowText, 1); },
         "Configuration: ShowText failed to parse in \"ShowText:\" (action: \"VRN_DSP_SAVE\").\n"},
        {"WindowType:KELMO", [](auto &e) { EXPECT_EQ(e.WindowType, 0); }, nullptr},
        {"WindowType:antnest", [](auto &e) { EXPECT_EQ(e.WindowType, 1); }, nullptr},
        {"WindowType:Both", [](auto &e) { EXPECT_EQ(e.WindowType, 2); }, nullptr},
        {"WindowType:Other", [](auto &e) { EXPECT_EQ(e.WindowType, 3); }, nullptr},
        {"", [](auto &e) { EXPECT_EQ(e.WindowType, 2); EXPECT_EQ(e.RadioMajorDim, 'I'); }, nullptr},
        {"RadioMajorDim:C", [](auto &e) { EXPECT_EQ(e.RadioMajorDim, 'C'); }, nullptr},
        {"RadioMajorDim", [](auto &e) { EXPECT_EQ(e.RadioMajorDim, 'I'); },
         "Configuration: RadioMajorDim failed to parse in \"RadioMajorDim\" (action: "
         "\"VRN_DSP_SAVE\").\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Attributes);
        // The frame lasts for the whole test, so its record is emptied for each row; otherwise
        // Errors() would also return the messages of earlier rows.
        Installed.Frame.Outputs.clear();
        SetConfigList(VrnDspConfigMain().MenuBinding,
                      {"Root", "VRN_DSP_SAVE", std::string("Type:REGULAR, ") + row.Attributes});
        std::unique_ptr<VrnDspMenuEntryStruct> tree = VrnDspConfigBuildMenuTree();
        // The check functions take the entry by reference, so a null tree has to end the test
        // before it is dereferenced.
        ASSERT_NE(tree, nullptr);
        row.Expect(*tree);
        if (row.Message != nullptr)
            EXPECT_EQ(Errors(), std::vector<std::string>{row.Message});
        else
            EXPECT_TRUE(Errors().empty()) << Errors().front();
    }
}

TEST_F(MenuConfig, TheKindIsNotTakenFromInsideWindowType)
{
    // "WindowType:" ends in "Type:", so a plain search for that word would stop there and read
    // KELMO as the kind. WindowType is placed first to bring this case about.
    SetConfigList(VrnDspConfigMain().MenuBinding, {"Root", "", "WindowType:KELMO, Type:TAB"});
    std::unique_ptr<VrnDspMenuEntryStruct> tree = VrnDspConfigBuildMenuTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Kind, kVrnDspMenuTab);
    EXPECT_EQ(tree->WindowType, kVrnDspMenuWindowMain);
}

TEST(MenuEntryKinds, WordsAndDisplayNames)
{
    // Case does not matter, but otherwise the word must match exactly: " TAB" with its leading
    // blank gives 2000, just like the unknown BUTTON. WIDGET has a kind of its own, 1, yet shares
    // the display name "Unknown" with 2000.
    const struct {
        const char *Word;
        int Kind;
        const char *DisplayName;
    } rows[] = {
        {"regular", 0, "Regular"},     {"WIDGET", 1, "Unknown"},    {"CheckBox", 2, "Checkbox"},
        {"RADIOBOX", 3, "Radiobox"},   {"SELECTION", 4, "Selection"}, {"TEXT", 5, "Text"},
        {"INTEGER", 6, "Integer"},     {"REAL", 7, "Real"},         {"VECTOR", 8, "Vector"},
        {"SEPARATOR", 1000, "Separator"}, {"TAB", 1001, "Tab"},     {"MENU", 1002, "Menu"},
        {"GRID", 1003, "Grid"},        {" TAB", 2000, "Unknown"},   {"BUTTON", 2000, "Unknown"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(VrnDspMenuKindOfWord(row.Word), row.Kind) << row.Word;
        EXPECT_STREQ(VrnDspMenuEntryTypeName(row.Kind), row.DisplayName) << row.Word;
    }
}

TEST(MenuEntryTree, InitResetsAndFreeingALongSiblingChainIsSafe)
{
    auto root = std::make_unique<VrnDspMenuEntryStruct>();
    VrnDspMenuEntryStruct *last = root.get();
    // If each entry destroyed its successor from within its own destructor, 200000 links would
    // need as many nested calls and could exhaust the stack. The chain therefore has to be
    // released step by step.
    for (int i = 0; i < 200000; i++) {
        last->Next = std::make_unique<VrnDspMenuEntryStruct>();
        last = last->Next.get();
    }
    root->Child = std::make_unique<VrnDspMenuEntryStruct>();
    root->Caption = "x";
    root->Size = 4;
    // Resetting drops the old Next and Child, so this call has to dispose of the long chain too,
    // not merely overwrite the plain fields.
    VrnDspMenuEntryInit(*root, "Fresh");
    EXPECT_EQ(root->Name, "Fresh");
    EXPECT_EQ(root->Next, nullptr);
    EXPECT_EQ(root->Child, nullptr);
    EXPECT_EQ(root->Caption, "");
    EXPECT_EQ(root->Kind, kVrnDspMenuUnknownKind);
    // This is one above the smallest 32-bit integer, which makes it the exact negative of the
    // largest, 2147483647.
    EXPECT_EQ(root->MinValue, -2147483647);

    for (int i = 0; i < 200000; i++) {
        auto entry = std::make_unique<VrnDspMenuEntryStruct>();
        // The old root moves into the new entry before root takes that entry over. In the other
        // order the chain built so far would be destroyed.
        entry->Next = std::move(root);
        root = std::move(entry);
    }
    // The owning pointer is passed by reference and is null afterwards, so the caller is not left
    // holding a freed tree.
    VrnDspMenuEntryTreeFree(root);
    EXPECT_EQ(root, nullptr);
}

} // namespace
