/*
 * Checks the way from configuration texts to running commands. A key text is parsed into a key
 * code and modifiers, lines of key, window and action fill a table, a lookup by window, modifiers
 * and key yields an action number, and running that number calls a handler. Gestures take a
 * similar path through a table of their own. The configuration, the recorded messages and the
 * recorded handler calls are shared state of the fixture, so a list must be set before its parse
 * call, and tests that parse repeatedly clear the messages in between.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BindingsTestSupport.h"
#include "VrnDspBindings.h"
#include "VrnDspKeyText.h"

namespace
{

constexpr int C = kVrnDspModControl;
constexpr int S = kVrnDspModShift;
constexpr int A = kVrnDspModAlt;
constexpr int T = kVrnDspModTab;
// A table column combines a window part with the modifier bits. OpenGL bindings use part 0, so
// plain "d" in the hierarchy is column 0x40 and Tab in an OpenGL view is just the Tab bit.
constexpr int kHier = 0x40;
constexpr int kTxt = 0x20;

using KeyBindings = BindingsFixture;

TEST_F(KeyBindings, KeyTextsNameTheirKeyAndModifiers)
{
    // The text after the last "-" is the key and the letters before it are flags, in either case:
    // "cs-A" gives 'a' with Control and Shift. Function keys count up from 138, so "F-12" is 138 +
    // 11 = 149.
    const struct {
        const char *Text;
        int KeyCode;
        int Modifiers;
        const char *Message; // the level-2 message, or null
    } rows[] = {
        {"CS-a", 'a', C | S, nullptr},
        {"cs-A", 'a', C | S, nullptr},
        {"AT-x", 'x', A | T, nullptr},
        {"F-1", 138, 0, nullptr},
        {"F-12", 149, 0, nullptr},
        {"F-13", 138, 0, "Configuration: invalid function key \"F-13\"; Using F1 instead.\n"},
        {"F-x", 138, 0, "Configuration: invalid function key \"F-x\"; Using F1 instead.\n"},
        {"F-", 138, 0, "Configuration: invalid function key \"F-\"; Using F1 instead.\n"},
        {"F-BkSp", 158, 0, nullptr},
        {"SF-pgdn", 170, S, nullptr},
        {"F-CpLk", 171, 0, nullptr},
        {"F-Prnt", 172, 0, nullptr},
        {"A-Esc", 'e', A, nullptr}, // a named key needs F
        {"CpLk", 'c', 0, nullptr},  // no "-": the first character
        {"Q", 'q', 0, nullptr},
        {"C--", 0, C, nullptr}, // the key is the empty text after the last "-"
        {"M-L", 135, 0, nullptr},
        {"M-r", 129, 0, nullptr},
        {"M-M", 132, 0, nullptr},
        {"M-CL", 136, 0, nullptr},
        {"M-cm", 133, 0, nullptr},
        {"M-DR", 131, 0, nullptr},
        {"TM-L", 135, T, nullptr},
        {"M-cx", 136, 0,
         "Configuration: invalid mouse click event in \"M-cx\"; Using DLeft instead.\n"},
        {"M-dq", 137, 0,
         "Configuration: invalid mouse double click event in \"M-dq\"; Using DLeft instead.\n"},
        {"M-x", 135, 0, "Configuration: invalid mouse click in event \"M-x\"; Using Left instead.\n"},
        {"M-", 135, 0, "Configuration: invalid mouse click in event \"M-\"; Using Left instead.\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Text);
        // Drops the messages of the previous row, since the comparison below expects this row's
        // message and no other.
        Installed.Frame.Outputs.clear();
        std::optional<VrnDspKeyTextCode> code = VrnDspParseKeyText(row.Text);
        // Even a malformed text yields a usable code: "F-13" falls back to 138 with a message.
        // Only an empty or null text gives no result, as the next test shows.
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(code->KeyCode, row.KeyCode);
        EXPECT_EQ(code->Modifiers, row.Modifiers);
        if (row.Message != nullptr)
            EXPECT_EQ(Errors(), std::vector<std::string>{row.Message});
        else
            EXPECT_TRUE(Errors().empty());
    }
}

TEST_F(KeyBindings, EmptyKeyTextBindsNothing)
{
    EXPECT_FALSE(VrnDspParseKeyText("").has_value());
    EXPECT_FALSE(VrnDspParseKeyText(nullptr).has_value());
    // One message for each of the two calls, the null text being treated like the empty one.
    EXPECT_EQ(Errors(), std::vector<std::string>(2, "Config's empty binding information detected.\n"));
}

TEST_F(KeyBindings, WithoutTheKeyTheFourteenBuiltInBindingsApply)
{
    // Removes the key altogether, which is different from setting an empty list: only a missing
    // key brings in the built-in bindings.
    ClearConfigList(VrnDspConfigMain().KeyMouseBinding);
    VrnDspConfigParseKeyMouseBinding();

    // The built-in bindings as table cells. The same key may appear in several windows or with
    // several modifiers, such as 135 alone for rotation in XY and 135 with Tab for rotation in Z.
    const struct {
        int KeyCode;
        int Column;
        int Action;
    } expected[] = {
        {129, 0, kCmdTranslation},     {135, 0, kCmdRotationXY},     {135, T, kCmdRotationZ},
        {129, T, kCmdRotAroundObj},    {132, 0, kCmdScaling},        {137, 0, kCmdPopupMenu},
        {171, 0, kCmdMouseSensMode},   {'v', C, kCmdNewCamera},      {131, kHier, kCmdOptionPanel},
        {'d', kHier, kCmdDelete},      {'r', kHier, kCmdOglPanel},   {'m', kHier, kCmdPopupMenu},
        {'o', kHier, kCmdOptionPanel}, {'c', kHier, kCmdDuplicate},
    };
    const VrnDspKeyBindingTable &table = Config().KeyTable();
    // Counting the bound cells of the whole table catches surplus bindings that the comparison
    // with the expected list alone would miss. An unbound cell holds a negative number.
    int bound = 0;
    for (int key = 0; key < VrnDspKeyBindingTable::kRows; key++)
        for (int column = 0; column < VrnDspKeyBindingTable::kColumns; column++)
            bound += table.Get(key, column) >= 0;
    EXPECT_EQ(bound, 14);
    for (const auto &cell : expected)
        EXPECT_EQ(table.Get(cell.KeyCode, cell.Column), cell.Action)
            << "key " << cell.KeyCode << " column " << cell.Column;
    // Caps Lock toggles the sensitivity mode; the letter c in a view does nothing.
    EXPECT_EQ(Config().GetKeyAction(kVrnDspWindowOpenGL, false, false, false, false, 'c'), -1);
    EXPECT_EQ(Config().GetKeyAction(kVrnDspWindowOpenGL, false, false, false, false, 171),
              kCmdMouseSensMode);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(KeyBindings, PresentButEmptyKeyLeavesEveryKeyUnbound)
{
    // The key exists but has no entries, so the built-in bindings stay out: 'd' in the hierarchy
    // and 135 in an OpenGL view, both bound by default, find nothing.
    SetConfigList(VrnDspConfigMain().KeyMouseBinding, {});
    VrnDspConfigParseKeyMouseBinding();
    EXPECT_EQ(Config().GetKeyAction(kVrnDspWindowHierarchy, false, false, false, false, 'd'), -1);
    EXPECT_EQ(Config().GetKeyAction(kVrnDspWindowOpenGL, false, false, false, false, 135), -1);
}

TEST_F(KeyBindings, ConfiguredTripletsBindSkipOrEndTheList)
{
    // Read in groups of three: key, window, action. A bad window or action costs only its own
    // group, because the reader still moves on by three.
    SetConfigList(VrnDspConfigMain().KeyMouseBinding,
                  {"C-s", "opengl", "VRN_DSP_SAVE",        // window names ignore case
                   "S-a", "OPENGL", "VRN_DSP_HELP",        //
                   "F-5", "TXT", "PrimBox",                // a plug-in function
                   "x", "WINDOWS", "VRN_DSP_SAVE",         // unknown window: skipped
                   "y", "TXT", "VRN_DSP_NOTHING",          // unknown action: skipped
                   "C-s", "OPENGL", "VRN_DSP_DELETE_NOT",  // unknown: the earlier binding stays
                   "z", "ANIMAN", "VRN_DSP_SAVE",          //
                   "z", "ANIMAN", "VRN_DSP_HELP",          // the later binding wins
                   "q", "ANTNEST"});                       // incomplete: ends the list
    VrnDspConfigParseKeyMouseBinding();

    VrnDspConfigClass &config = Config();
    // The arguments after the window start with Shift and Control. The modifiers must match
    // exactly, so the same letter without Control is unbound in the next line.
    EXPECT_EQ(config.GetKeyAction(kVrnDspWindowOpenGL, false, true, false, false, 's'), kCmdSave);
    EXPECT_EQ(config.GetKeyAction(kVrnDspWindowOpenGL, false, false, false, false, 's'), -1);
    EXPECT_EQ(config.GetKeyAction(kVrnDspWindowText, false, true, false, false, 's'), -1);
    // Shift+A arrives as 'A' and finds the binding made for "S-a".
    EXPECT_EQ(config.GetKeyAction(kVrnDspWindowOpenGL, true, false, false, false, 'A'), kCmdHelp);
    EXPECT_EQ(config.GetKeyAction(kVrnDspWindowOpenGL, false, false, false, false, 'A'), -1);
    // "F-5" was parsed to 138 + 4 = 142, the code looked up here.
    EXPECT_EQ(config.GetKeyAction(kVrnDspWindowText, false, false, false, false, 142), kPluginBox);
    EXPECT_EQ(config.GetKeyAction(kVrnDspWindowAnimation, false, false, false, false, 'z'), kCmdHelp);
    EXPECT_EQ(config.GetKeyAction(kVrnDspWindowAntNest, false, false, false, false, 'q'), -1);
    EXPECT_EQ(config.GetKeyAction(kVrnDspWindowText, false, false, false, false, 'y'), -1);
    // Lookups outside the table are unbound, never out of bounds.
    EXPECT_EQ(config.GetKeyAction(4, false, false, false, false, 's'), -1);
    // One above 172, the code of "F-Prnt", which is the highest that the key texts above produce.
    EXPECT_EQ(config.GetKeyAction(kVrnDspWindowOpenGL, false, false, false, false, 173), -1);
    EXPECT_EQ(config.GetKeyAction(kVrnDspWindowOpenGL, false, false, false, false, -5), -1);

    // Messages follow the order of the list. An unknown action gives two: the name lookup
    // complains first, with empty parentheses because it was given no context, and then the
    // binding does.
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Configuration: invalid window type: \"WINDOWS\".\n",
                            "Configuration: illegal command \"VRN_DSP_NOTHING\" ().\n",
                            "Configuration: undefined action \"VRN_DSP_NOTHING\" to bind.\n",
                            "Configuration: illegal command \"VRN_DSP_DELETE_NOT\" ().\n",
                            "Configuration: undefined action \"VRN_DSP_DELETE_NOT\" to bind.\n",
                            "Configuration: incomplete key binding line: \"q\".\n",
                        }));
}

TEST_F(KeyBindings, FindKeyBindingMatchesActionAndWindowIgnoringCase)
{
    // The list is not parsed into the key table in this test, so the search has to work from the
    // configured texts.
    SetConfigList(VrnDspConfigMain().KeyMouseBinding,
                  {"C-s", "OPENGL", "VRN_DSP_SAVE", "F-2", "txt", "vrn_dsp_save"});
    // When any window will do, the first matching line wins: "C-s" comes before "F-2", although
    // both name the same action.
    std::optional<VrnDspKeyBindingLine> any =
        VrnDspConfigFindKeyBinding("Vrn_Dsp_Save", kVrnDspAnyWindow);
    ASSERT_TRUE(any.has_value());
    EXPECT_EQ(any->KeyText, "C-s");
    std::optional<VrnDspKeyBindingLine> text =
        VrnDspConfigFindKeyBinding("VRN_DSP_SAVE", kVrnDspWindowText);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->KeyText, "F-2");
    // The action is bound, but not in this window, so there is no result.
    EXPECT_FALSE(VrnDspConfigFindKeyBinding("VRN_DSP_SAVE", kVrnDspWindowHierarchy).has_value());
    EXPECT_FALSE(VrnDspConfigFindKeyBinding("VRN_DSP_HELP", kVrnDspAnyWindow).has_value());
}

TEST_F(KeyBindings, GesturesAreStoredInOrderUpToTheirLimit)
{
    // Read in pairs of gesture and action. The middle pair names an unknown action and must not
    // stop the pair after it.
    std::vector<std::string> pairs = {"RD", "VRN_DSP_SAVE", "LU", "VRN_DSP_NOTHING", "UD", "SrfSweep"};
    SetConfigList(VrnDspConfigMain().GestureBinding, pairs);
    VrnDspConfigParseGestureBinding();
    // The configuration holds narrow strings while lookups take wide ones, so the names are
    // converted on the way into the table.
    EXPECT_EQ(Config().GetGestureAction(L"RD"), kCmdSave);
    EXPECT_EQ(Config().GetGestureAction(L"UD"), kPluginSweep);
    EXPECT_EQ(Config().GetGestureAction(L"LU"), -1);
    EXPECT_EQ(Config().GetGestureAction(L"rd"), -1) << "gesture names are compared exactly";
    // The refused "LU" takes up no place in the table.
    EXPECT_EQ(Config().GestureTable().Used().size(), 2u);
    // Only the last message is compared, as the name lookup reports the unknown action before this
    // one.
    EXPECT_EQ(Errors().back(), "Configuration: undefined action \"VRN_DSP_NOTHING\" to bind to "
                               "gesture \"LU\".\n");

    Installed.Frame.Outputs.clear();
    pairs.clear();
    // Makes one gesture more than fits: with a capacity of 1000 the names run from G0 to G1000,
    // and G1000 is the one left out.
    for (int i = 0; i < VrnDspGestureTable::kCapacity + 1; i++) {
        pairs.push_back("G" + std::to_string(i));
        pairs.push_back("VRN_DSP_HELP");
    }
    // A name without an action would normally be reported as incomplete. Exceeding the limit ends
    // the reading first, so the single message expected below is the one about the limit.
    pairs.push_back("After");
    SetConfigList(VrnDspConfigMain().GestureBinding, pairs);
    VrnDspConfigParseGestureBinding();
    EXPECT_EQ(Config().GetGestureAction(L"G999"), kCmdHelp);
    EXPECT_EQ(Config().GetGestureAction(L"G1000"), -1);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Configuration: maximum number of supported "
                                                 "gestures (1000) exceeded.\n"});

    Installed.Frame.Outputs.clear();
    // A much shorter list than before: if the thousand earlier gestures were still in the table,
    // the count below would not be 1.
    SetConfigList(VrnDspConfigMain().GestureBinding, {"RD", "VRN_DSP_SAVE", "LL"});
    VrnDspConfigParseGestureBinding();
    EXPECT_EQ(Config().GetGestureAction(L"RD"), kCmdSave);
    EXPECT_EQ(Config().GestureTable().Used().size(), 1u) << "the table was cleared first";
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "Configuration: incomplete mouse gesture binding line: \"LL\".\n"});
}

TEST_F(KeyBindings, ActionNamesAndIdsTranslateBothWays)
{
    EXPECT_EQ(VrnDspConfigGetActionId("VRN_DSP_SAVE", "ctx"), kCmdSave);
    EXPECT_EQ(VrnDspConfigGetActionId("PrimBox", "ctx"), kPluginBox);
    // Unlike the search for a key binding, this lookup compares names exactly.
    EXPECT_EQ(VrnDspConfigGetActionId("vrn_dsp_save", "Menu.File"), -1) << "case matters";
    EXPECT_EQ(VrnDspConfigGetActionId("", "the key"), -1);
    EXPECT_EQ(VrnDspConfigGetActionId(nullptr, nullptr), -1);
    // The context is printed in parentheses; a null one prints as empty.
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "Configuration: illegal command \"vrn_dsp_save\" (Menu.File).\n",
                  "Configuration: invalid/zero length action detected in config file (the key).\n",
                  "Configuration: invalid/zero length action detected in config file ().\n"}));

    std::optional<VrnDspActionStruct> command = VrnDspConfigGetActionName(kCmdSave);
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->Name, "VRN_DSP_SAVE");
    // Plug-in functions share the number space of the commands, so their names can be found, but
    // they carry no handler to run.
    std::optional<VrnDspActionStruct> plugin = VrnDspConfigGetActionName(kPluginBox);
    ASSERT_TRUE(plugin.has_value());
    EXPECT_EQ(plugin->Name, "PrimBox");
    EXPECT_FALSE(plugin->IsRunnable());
    EXPECT_EQ(VrnDspConfigGetActionDescription(kPluginBox),
              "Makes a box <from> two corners & a height");
    EXPECT_FALSE(VrnDspConfigGetActionName(9999).has_value());
    EXPECT_FALSE(VrnDspConfigGetActionDescription(-1).has_value());

    EXPECT_TRUE(VrnDspConfigIsBuiltinAction(kCmdSave));
    // A check box counts as built in although it has only a value handler. The row with no handler
    // at all does not.
    EXPECT_TRUE(VrnDspConfigIsBuiltinAction(kCmdCheckBox));
    EXPECT_FALSE(VrnDspConfigIsBuiltinAction(kCmdNoHandler));
    EXPECT_FALSE(VrnDspConfigIsBuiltinAction(kPluginBox));
}

TEST_F(KeyBindings, RunActionCallsTheHandlerThatFitsAndNeverANullOne)
{
    VrnDspConfigClass &config = Config();
    // No action has run yet, which is told apart from action numbers by -1.
    EXPECT_EQ(config.LastAction(), -1);

    // A successful run does more than call the handler: it shows the description in status field
    // 0, notes the icon as recently used and remembers the action.
    EXPECT_TRUE(config.RunAction(kCmdSave));
    EXPECT_EQ(Calls, std::vector<std::string>{std::to_string(kCmdSave)});
    EXPECT_EQ(Frame.StatusTexts, std::vector<std::string>{"Save the scene"});
    EXPECT_EQ(Frame.StatusFields, std::vector<int>{0});
    EXPECT_EQ(Frame.RecentIcons, std::vector<int>{kCmdSave});
    EXPECT_EQ(config.LastAction(), kCmdSave);

    // A text for a row without argument kind: handled, nothing called.
    Calls.clear();
    // Starts as 7 so that the 0 written by the call can be seen.
    int kind = 7;
    EXPECT_TRUE(config.RunAction(kCmdSave, kind, "abc"));
    EXPECT_EQ(kind, 0);
    EXPECT_TRUE(Calls.empty());

    // A check box: the value handler gets the text, the kind is handed back.
    kind = 0;
    // The recorded call joins the action number and the text with a colon, which tells a value
    // handler's call from a plain one.
    EXPECT_TRUE(config.RunAction(kCmdCheckBox, kind, "1"));
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(Calls, std::vector<std::string>{std::to_string(kCmdCheckBox) + ":1"});

    // Rows that lack the handler a call would need.
    Calls.clear();
    EXPECT_FALSE(config.RunAction(kCmdCheckBox)) << "no plain handler to call";
    kind = 5;
    // With a null text and no value handler, the action falls back to its plain handler and still
    // counts as handled.
    EXPECT_TRUE(config.RunAction(kCmdHelp, kind, nullptr)) << "no value handler: run plainly";
    EXPECT_EQ(Calls, std::vector<std::string>{std::to_string(kCmdHelp)});

    EXPECT_FALSE(config.RunAction(kCmdNoHandler));
    EXPECT_FALSE(config.RunAction(kPluginBox)) << "plug-in functions are not command rows";
    EXPECT_FALSE(config.RunAction(-1));
    // The three refused calls above leave the remembered action alone, so it is still the last one
    // that ran.
    EXPECT_EQ(config.LastAction(), kCmdHelp);
}

TEST_F(KeyBindings, RunActionReportsAHandlerThatThrows)
{
    // The exception must not leave RunAction: it is turned into a false result and a message
    // naming the command.
    EXPECT_FALSE(Config().RunAction(kCmdThrows));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Unexpected fatal error occurred in  built in "
                                                 "function \"VRN_DSP_THROWS\". Please report it.\n"});
    // The cursor is restored exactly once even though the handler did not return normally.
    EXPECT_EQ(Frame.CursorRestores, 1);
}

TEST_F(KeyBindings, RunActionNeedsAFrame)
{
    // Commands belong to the frame, so without one the same action that ran before is neither
    // found nor called.
    VrnDspSetFrameServices(nullptr);
    EXPECT_FALSE(Config().RunAction(kCmdSave));
    EXPECT_FALSE(VrnDspConfigIsBuiltinAction(kCmdSave));
    EXPECT_TRUE(Calls.empty());
    // Puts the fixture's frame back, since the change made above is global and would outlast the
    // test body.
    VrnDspSetFrameServices(&Installed.Frame);
}

} // namespace
