// Shared by the binding, menu, tool-bar, setup and help-page tests: a
// configuration object in force with a recording frame, a small command
// table, a plug-in registry double and configuration lists set by hand.
#ifndef KELMO_BASE_TESTS_BINDINGS_TEST_SUPPORT_H
#define KELMO_BASE_TESTS_BINDINGS_TEST_SUPPORT_H

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseTestSupport.h"
#include "RecordingFrameServices.h"
#include "VrnDspBindingsHost.h"
#include "VrnDspConfig.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspMenuConfig.h"
#include "VrnDspUtf8.h"
#include "misc.h"

// A configured-menu entry made by hand.
inline std::unique_ptr<VrnDspMenuEntryStruct> MenuEntry(const std::string &Name, int Action, int Kind)
{
    auto entry = std::make_unique<VrnDspMenuEntryStruct>();
    VrnDspMenuEntryInit(*entry, Name);
    // Set after the initialisation, so the caller's values stand whatever VrnDspMenuEntryInit
    // wrote.
    entry->Action = Action;
    entry->Kind = Kind;
    return entry;
}

// Replaces a string-list variable; an empty Items gives a present but empty
// list (only the terminator).
inline void SetConfigList(char **&Variable, const std::vector<std::string> &Items)
{
    VornConfigFreeStrList(Variable);
    // One slot more than the items holds the terminator: two items need three pointers. The
    // strings are copies, so Items may go away afterwards; the list itself is released by the next
    // call for the same variable.
    auto **list = static_cast<char **>(VornMalloc((Items.size() + 1) * sizeof(char *)));
    for (size_t i = 0; i < Items.size(); i++)
        list[i] = VornStrdup(Items[i].c_str());
    list[Items.size()] = nullptr;
    Variable = list;
}

// Makes the key absent, which differs from a present but empty list. The pointer must become null,
// or the next SetConfigList would free the old list a second time.
inline void ClearConfigList(char **&Variable)
{
    VornConfigFreeStrList(Variable);
    Variable = nullptr;
}

// Answers look-ups from rows the test fills in. The pointers returned lead into Rows, so adding or
// replacing rows can leave earlier results dangling. With duplicate rows the first one wins, and
// an unknown id or name gives null.
class FakeFunctionRegistry : public VrnDspMdlrFunctionRegistry
{
  public:
    const VrnDspMdlrFunctionInfo *FindById(int Id) override
    {
        for (const VrnDspMdlrFunctionInfo &row : Rows)
            if (row.Id == Id)
                return &row;
        return nullptr;
    }
    const VrnDspMdlrFunctionInfo *FindByStrId(const char *Name) override
    {
        for (const VrnDspMdlrFunctionInfo &row : Rows)
            if (row.StrId == Name)
                return &row;
        return nullptr;
    }
    std::vector<VrnDspMdlrFunctionInfo> Rows;
};

// Stands in for the frame the bindings talk to: each call is appended to a public list or counted,
// and nothing is shown. Tests read the lists afterwards, in call order.
class RecordingBindingsFrame : public VrnDspBindingsFrame
{
  public:
    struct Page {
        std::string Key, Title, Html;
        int Width, Height;
        bool Reuse;
    };
    void SetStatusText(const std::string &Text, int Field) override
    {
        // Text and field go to two lists in step, so index i of both belongs to the same call.
        StatusTexts.push_back(Text);
        StatusFields.push_back(Field);
    }
    void AddRecentlyUsedIcon(int Id) override { RecentIcons.push_back(Id); }
    void RestoreNormalCursor() override { CursorRestores++; }
    void SetMenuComboItems(int ControlId, const std::vector<std::wstring> &Items) override
    {
        ComboUpdates.push_back({ControlId, Items});
    }
    void LoadPerspective(const std::string &Layout, bool Update) override
    {
        // LoadedLayouts and LoadUpdates are also filled in step, one element each per call.
        LoadedLayouts.push_back(Layout);
        LoadUpdates.push_back(Update);
    }
    void ShowHtmlPage(const std::string &Key, const std::string &Title, const std::string &Html,
                      int Width, int Height, bool Reuse) override
    {
        Pages.push_back({Key, Title, Html, Width, Height, Reuse});
    }

    std::vector<std::string> StatusTexts;
    std::vector<int> StatusFields;
    std::vector<int> RecentIcons;
    int CursorRestores = 0;
    std::vector<std::pair<int, std::vector<std::wstring>>> ComboUpdates;
    std::vector<std::string> LoadedLayouts;
    std::vector<bool> LoadUpdates;
    std::vector<Page> Pages;
};

// Ids of the commands the fixture's table holds.
enum FixtureCommand {
    // The ids count up from here, so kCmdDuplicate is 21. The handlers record them as decimal
    // text, which makes the numbers visible in what tests compare.
    kCmdTranslation = 10,
    kCmdRotationXY,
    kCmdRotationZ,
    kCmdRotAroundObj,
    kCmdScaling,
    kCmdPopupMenu,
    kCmdMouseSensMode,
    kCmdNewCamera,
    kCmdOptionPanel,
    kCmdDelete,
    kCmdOglPanel,
    kCmdDuplicate,
    // A second run starts at 40 and ends with kCmdNoHandler at 44; 22 to 39 belong to no command.
    kCmdSave = 40,
    kCmdHelp,
    kCmdCheckBox, // has a value handler only
    kCmdThrows,
    kCmdNoHandler,
};

// Both plug-in ids lie far above the command ids, so no id is found in both the table and the
// registry.
inline constexpr int kPluginBox = 11000;
inline constexpr int kPluginSweep = 11001;

// Puts a complete bindings environment in force for each test and takes it down again.
// ConfigTestState is a base, so its home folder, environment, test mode and echo are in place
// before SetUp builds the configuration and are put back only after the members are gone.
class BindingsFixture : public testing::Test, protected ConfigTestState
{
  protected:
    void SetUp() override
    {
        // The defaults are reset before the configuration object is built, so values set by an
        // earlier test do not carry over into it.
        VrnDspConfigResetDefaults();
        VrnDspSetConfig(std::make_unique<VrnDspConfigClass>(1, Argv, nullptr));
        VrnDspSetCommandTable(MakeCommands());
        Registry.Rows = {
            {kPluginBox, nullptr, "PrimBox", "Box", "Makes a box <from> two corners & a height"},
            {kPluginSweep, nullptr, "SrfSweep", "Sweep", ""},
        };
        VrnDspSetMdlrFunctionRegistry(&Registry);
        VrnDspSetBindingsFrame(&Frame);
        // Comes last, so that messages written during the set-up do not show up in Errors().
        Installed.Frame.Outputs.clear();
    }
    // The frame, the registry and the command handlers all point into this fixture. They are
    // withdrawn here, while its members still exist, so no later call can reach a destroyed
    // object.
    void TearDown() override
    {
        VrnDspSetBindingsFrame(nullptr);
        VrnDspSetMdlrFunctionRegistry(nullptr);
        VrnDspSetCommandTable({});
        VrnDspSetConfig(nullptr);
        VrnDspConfigResetDefaults();
        VrnDspTestMode::ClearAnswers();
    }

    // Builds the table whose handlers write to Calls instead of doing any work. They capture this
    // and are valid only as long as the fixture.
    std::vector<VrnDspActionStruct> MakeCommands()
    {
        // A plain handler records its id alone, so running kCmdTranslation adds "10".
        auto plain = [this](int Id) { return [this, Id] { Calls.push_back(std::to_string(Id)); }; };
        // A valued handler records id and text: kCmdCheckBox called with "1" adds "42:1". The text
        // must not be null, as it is appended to a string.
        auto valued = [this](int Id) {
            return [this, Id](const char *Text) {
                Calls.push_back(std::to_string(Id) + ":" + Text);
            };
        };
        // Besides the ordinary rows the table holds special cases: an empty description
        // (kCmdHelp), a value handler without a plain one (kCmdCheckBox), a handler that throws
        // (kCmdThrows) and a row with no handler at all (kCmdNoHandler).
        std::vector<VrnDspActionStruct> rows = {
            {"VRN_DSP_SCENE_TRANSLATION", kCmdTranslation, 0, plain(kCmdTranslation), {}, "Translate the scene"},
            {"VRN_DSP_SCENE_ROTATION_XY", kCmdRotationXY, 0, plain(kCmdRotationXY), {}, "Rotate the scene"},
            {"VRN_DSP_SCENE_ROTATION_Z", kCmdRotationZ, 0, plain(kCmdRotationZ), {}, "Rotate about Z"},
            {"VRN_DSP_SCENE_ROT_AROUND_OBJ", kCmdRotAroundObj, 0, plain(kCmdRotAroundObj), {}, "Rotate around object"},
            {"VRN_DSP_SCENE_SCALING", kCmdScaling, 0, plain(kCmdScaling), {}, "Scale the scene"},
            {"VRN_DSP_OBJECT_POPUP_MENU", kCmdPopupMenu, 0, plain(kCmdPopupMenu), {}, "Object menu"},
            {"VRN_DSP_MOUSE_SENS_MODE", kCmdMouseSensMode, 0, plain(kCmdMouseSensMode), {}, "Mouse sensitivity mode"},
            {"VRN_DSP_NEW_CAMERA_CRNT_VIEW", kCmdNewCamera, 0, plain(kCmdNewCamera), {}, "New camera"},
            {"VRN_DSP_OBJECT_OPTION_PANEL", kCmdOptionPanel, 0, plain(kCmdOptionPanel), {}, "Object options"},
            {"VRN_DSP_OBJECT_DELETE", kCmdDelete, 0, plain(kCmdDelete), {}, "Delete object"},
            {"VRN_DSP_OBJECT_OGL_PANEL", kCmdOglPanel, 0, plain(kCmdOglPanel), {}, "Render options"},
            {"VRN_DSP_OBJECT_DUPLICATE", kCmdDuplicate, 0, plain(kCmdDuplicate), {}, "Duplicate object"},
            {"VRN_DSP_SAVE", kCmdSave, 0, plain(kCmdSave), {}, "Save the scene"},
            {"VRN_DSP_HELP", kCmdHelp, 0, plain(kCmdHelp), {}, ""},
            {"VRN_DSP_CHECK", kCmdCheckBox, 2, {}, valued(kCmdCheckBox), "A check box"},
            {"VRN_DSP_THROWS", kCmdThrows, 0, [] { throw std::runtime_error("boom"); }, {}, "Throws"},
            {"VRN_DSP_NO_HANDLER", kCmdNoHandler, 0, {}, {}, "Cannot run"},
        };
        return rows;
    }

    // Usable only between SetUp and TearDown, which sets the configuration to null.
    VrnDspConfigClass &Config() { return *VrnDspGetConfig(); }
    std::vector<std::string> Errors() const { return Installed.Frame.TextsAt(kKelmoLogError); }

    // Declared first, so the recording frame is installed before the other members are built and
    // removed after they are destroyed.
    InstalledRecordingFrame Installed;
    FakeFunctionRegistry Registry;
    RecordingBindingsFrame Frame;
    std::vector<std::string> Calls;
};

#endif
