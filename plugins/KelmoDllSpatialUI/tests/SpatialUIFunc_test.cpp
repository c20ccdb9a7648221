// The function on the headless host: a missing disk or configuration
// cancels it with its messages; with its data the menu object goes into the
// scene, and a spatial event carrying no constraint record makes it
// announce its record again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KelmoPluginHarness.h"
#include "VrnMdlrSpatialMMouseSlots.h"
#include "prim.h"
#include "vp.h"

namespace
{

// Runs the plugin on a test host with a folder of its own for the auxiliary data. The fixture
// points the system's AuxiliaryDir at that folder; the tests put an icon disk and a configuration
// there, or leave them out, and open the function's panel. Results are read from the host's
// messages, the names in the scene and the events that Capture stores in Seen. Two tests use the
// shipped files instead.
constexpr const char *kSpatialUI = "VRN_MDLR_SPATIAL_UI";

// Global because Capture is handed over as a plain function pointer and gets nothing but the
// event; SetUp empties it for each test.
std::vector<std::pair<int, std::vector<unsigned char>>> Seen;

int Capture(VrnMdlrGenericEventStruct *Event)
{
    // Copies the bytes, so the tests can look at them after the event is gone; 16 are enough for
    // the pointer read back later.
    Seen.emplace_back(Event->Type, std::vector<unsigned char>(Event->Data, Event->Data + 16));
    return 0;
}

bool Said(const KelmoPluginHarness &Host, const std::string &Text)
{
    for (const std::string &m : Host.Messages(2))
        if (m.find(Text) != std::string::npos)
            return true;
    return false;
}

class SpatialUIFunction : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Seen.clear();
        ASSERT_TRUE(Host.Load(KELMO_PLUGIN_FILE));
        Host.UseFixedView(true);
        Aux = std::filesystem::temp_directory_path() /
              ("kelmo_spatial_ui_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(Aux / "SpatialUI");
        Props = KelmoMdlrDllGetKelmoSystemProps(nullptr);
        ASSERT_NE(Props, nullptr);
        SavedAux = Props->AuxiliaryDir;
        // AuxiliaryDir holds just a char pointer, so the text must live in a member that outlasts
        // the test body.
        AuxText = Aux.string();
        Props->AuxiliaryDir = AuxText.c_str();
    }
    void TearDown() override
    {
        // The host closes first, while the folder and the setting are still in place.
        Host.Close();
        // SetUp can end early at one of its assertions, and TearDown runs even then.
        if (Props != nullptr)
            Props->AuxiliaryDir = SavedAux;
        std::filesystem::remove_all(Aux);
    }
    void WriteDisk()
    {
        const double normal[3] = {0, 0, 1}, centre[3] = {0, 0, 0};
        VPObjectStruct *disk = PrimGenPOLYDISKObject(normal, centre, 1.0);
        ASSERT_NE(disk, nullptr);
        ASSERT_TRUE(VPPutObjectToFile3((Aux / "SpatialUI/IconDisk.vtd").c_str(), disk, 0));
        VPFreeObject(disk);
    }
    void WriteConfig(const std::string &Words)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the panel opens.
        std::ofstream(Aux / "SpatialUI/SpatialUIConfig.cfg") << "Icons " << Words << "\n";
    }

    KelmoPluginHarness Host;
    std::filesystem::path Aux;
    std::string AuxText;
    VrnMdlrSystemPropsStruct *Props = nullptr;
    const char *SavedAux = nullptr;
};

} // namespace

TEST_F(SpatialUIFunction, MissingDataCancelsWithItsMessages)
{
    struct Case {
        bool Disk;
        const char *Config; // null: no file
        const char *First;
    };
    const Case cases[] = {
        {false, nullptr, "Icons file not found.\n"},
        {true, nullptr, "Configuration file not found.\n"},
        // Three menus only; a menu without END.
        {true, "\"BEGIN\" \"A\" \"END\" \"BEGIN\" \"B\" \"END\" \"BEGIN\" \"C\" \"END\"", nullptr},
        {true, "\"BEGIN\" \"A\" \"x\" \"VRN_MDLR_X\" \"T\"", nullptr},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty folder; otherwise the disk of one case would still be
        // there in the next.
        std::filesystem::remove_all(Aux / "SpatialUI");
        std::filesystem::create_directories(Aux / "SpatialUI");
        if (c.Disk)
            WriteDisk();
        if (c.Config != nullptr)
            WriteConfig(c.Config);
        // The host's messages can include those of earlier cases, so only what comes after this
        // count belongs to the present one.
        const size_t before = Host.Messages(2).size();
        KelmoHarnessPanel *panel = Host.OpenPanel(kSpatialUI);
        ASSERT_NE(panel, nullptr);
        const std::vector<std::string> said = Host.Messages(2);
        std::vector<std::string> now(said.begin() + static_cast<long>(before), said.end());
        std::string all;
        for (const std::string &m : now)
            all += m;
        // A null First marks the two broken configurations, where just the general message is
        // checked.
        if (c.First != nullptr) {
            EXPECT_NE(all.find(c.First), std::string::npos) << all;
        }
        EXPECT_NE(all.find("Menu not configured.\n"), std::string::npos) << all;
        // Nothing of a menu was left in the scene.
        for (const std::string &name : Host.SceneNames())
            EXPECT_EQ(name.find("SpatialUIMenu"), std::string::npos) << name;
        Host.Close();
    }
}

TEST_F(SpatialUIFunction, AnEventWithoutTheRecordBringsItsAnnouncement)
{
    WriteDisk();
    // Four menus are enough even when two of them have no icons.
    WriteConfig("\"BEGIN\" \"Default\" \"box\" \"VRN_MDLR_PRIM_BOX\" \"T\" \"END\" "
                "\"BEGIN\" \"Surfaces\" \"END\" \"BEGIN\" \"Curves\" \"END\" "
                "\"BEGIN\" \"Constraints\" \"const_axis\" \"A\" \"L\" \"END\"");
    KelmoHarnessPanel *panel = Host.OpenPanel(kSpatialUI);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Said(Host, "Menu not configured.")) << ::testing::PrintToString(Host.Messages(2));
    // Pushed after the panel is open, so that Capture sits above the interface's own handler.
    KelmoMdlrDllPushGenericEventFunc(panel->Record(), Capture, false, panel->Record(), 0, 1.0);
    Host.Pump(); // the first call's announcement
    ASSERT_EQ(Seen.size(), 1u);
    ASSERT_EQ(Seen[0].first, 8);
    const void *state = nullptr;
    // The data begins with the record's address; memcpy reads it whatever the alignment of the
    // bytes.
    std::memcpy(&state, Seen[0].second.data(), sizeof(state));
    ASSERT_NE(state, nullptr);

    VrnMdlrSpatialMMouseEventStruct e;
    std::memset(&e, 0, sizeof(e));
    e.NumOfEvents = 10;
    for (int32_t &c : e.EventCode)
        c = VRN_MDLR_SPATIAL_CODE_EMPTY;
    Seen.clear();
    Host.SendGeneric(new VrnMdlrGenericEventStruct(3, &e, sizeof(e))); // no record in it
    Host.SendGeneric(new VrnMdlrGenericEventStruct(4, &e, sizeof(e)));
    VrnMdlrSpatialSetUIState(e, state);
    Host.SendGeneric(new VrnMdlrGenericEventStruct(3, &e, sizeof(e))); // with it: nothing
    // The spatial events stop at the interface (handled), so ours above it
    // saw them first; the announcements come through the queue.
    EXPECT_EQ(Seen.size(), 3u);
    // Emptied between sending and pumping, to count the announcements apart from the three events.
    // The two without the record bring one each, the third none.
    Seen.clear();
    Host.Pump();
    ASSERT_EQ(Seen.size(), 2u);
    for (const auto &s : Seen) {
        EXPECT_EQ(s.first, 8);
        const void *again = nullptr;
        std::memcpy(&again, s.second.data(), sizeof(again));
        EXPECT_EQ(again, state);
    }
}

// The shipped data makes a menu: the menu object is in the scene while the
// panel is open and gone after.
TEST_F(SpatialUIFunction, TheShippedDataMakesItsMenus)
{
    const std::string shipped = std::string(KELMO_PLUGIN_TEST_DATA) + "/../../../KelmoData/Auxiliary";
    Props->AuxiliaryDir = shipped.c_str();
    KelmoHarnessPanel *panel = Host.OpenPanel(kSpatialUI);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Host.Messages(2).empty()) << ::testing::PrintToString(Host.Messages(2));
    auto menus = [](const std::vector<std::string> &Names) {
        return std::count_if(Names.begin(), Names.end(),
                             [](const std::string &N) { return N.rfind("SpatialUIMenu", 0) == 0; });
    };
    EXPECT_EQ(menus(Host.SceneNames()), 1) << ::testing::PrintToString(Host.SceneNames());
    Host.Close();
    EXPECT_EQ(menus(Host.SceneNames()), 0) << ::testing::PrintToString(Host.SceneNames());
    // TearDown closes the host before it restores the setting, so the pointer must not be left on
    // the local text.
    Props->AuxiliaryDir = AuxText.c_str();
}

// Every picture the function's help shows (IMG SRC="SpatialUI/Help/...")
// is shipped in the auxiliary folder; the help names the seven gestures.
TEST_F(SpatialUIFunction, TheHelpsPicturesAreShipped)
{
    const VrnMdlrFuncTableStruct *row = Host.Row(kSpatialUI);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->Help, nullptr);
    const std::string help = row->Help;
    const std::string shipped = std::string(KELMO_PLUGIN_TEST_DATA) + "/../../../KelmoData/Auxiliary/";
    const std::string key = "SRC=\"";
    std::vector<std::string> pictures;
    for (size_t at = help.find(key); at != std::string::npos; at = help.find(key, at + 1)) {
        // Skips the 5 characters of the key; the picture's path runs from there to the next quote.
        const size_t from = at + key.size();
        pictures.push_back(help.substr(from, help.find('"', from) - from));
    }
    // Without this count a help text with no pictures would pass the loop below unchecked.
    EXPECT_EQ(pictures.size(), 7u);
    for (const std::string &p : pictures) {
        EXPECT_EQ(p.rfind("SpatialUI/Help/", 0), 0u) << p;
        EXPECT_TRUE(std::filesystem::is_regular_file(shipped + p)) << p;
    }
}
