// The settings records of the GUI state: saved from the database into the
// keys, read back at start-up, refused images and what a load keeps.
#include <cstring>

#include <gtest/gtest.h>

#include "RecordingFrameServices.h"
#include "VrnDB.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspDbDisplayProps.h"
#include "VrnDspGuiStateRecords.h"
#include "VrnDspSettingsRecords.h"
#include "records_curves.h"

namespace
{

// Writes a database's settings records into the GUI keys with VrnDspStoreGuiStateRecords and reads
// them into another database with VrnDspApplyGuiStateRecords. The keys belong to the one
// configuration that VrnDspGuiConfig returns, so the fixture resets it before and after each test.
// Applying empties the keys, so anything a test needs from them must be taken before that. Change
// sets values unlike the defaults, which lets a test tell a loaded record from an untouched one.
class GuiStateRecords : public ::testing::Test
{
  protected:
    void SetUp() override { VrnDspConfigResetDefaults(); }
    void TearDown() override { VrnDspConfigResetDefaults(); }

    // A database whose records all differ from their defaults.
    static void Change(VrnDBClass &Db)
    {
        Db.GridShadowSettings.FixedPlaneSize = 42.5;
        Db.GridShadowSettings.XZPlaneColor.Green = 7;
        Db.AxesSettings.Scale = 3.25;
        Db.AxesSettings.Visible = 0;
        Db.ConfigPanelProps()->SelectionDistance = 0.125;
        Db.ConfigPanelProps()->SelectableObjectKinds = kVrnDspObjKindCamera | kVrnDspObjKindGrid;
        Db.MouseSense.WheelFactor = 2.5;
        Db.MouseSense.AlternativeMode = 1;
        Db.DefaultObjectProps.Visible.Value = 0;
        Db.DefaultObjectProps.Shading.Value = 2;
    }
};

// Compares every byte, gaps between fields included, so it suits only plain records. The object
// properties go through VrnDspDbPropsEqual instead.
template <typename Record> bool SameBytes(const Record &A, const Record &B)
{
    return std::memcmp(&A, &B, sizeof(Record)) == 0;
}

TEST_F(GuiStateRecords, SavedRecordsComeBackByteForByteAndTheKeysEmpty)
{
    VrnDBClass saved;
    Change(saved);
    // With null in place of scene properties, the object key is written from the database's own
    // DefaultObjectProps, as the comparison after loading shows.
    VrnDspStoreGuiStateRecords(saved, nullptr);
    VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();
    EXPECT_EQ(std::strlen(gui.ConfigPanel), 928u);
    EXPECT_EQ(std::strlen(gui.GridShadowPanel), 576u);
    EXPECT_EQ(std::strlen(gui.AxesPanel), 32u);
    EXPECT_EQ(std::strlen(gui.MouseSensePanel), 64u);
    // Copied into a string because applying the records sets the key to null.
    const std::string objectImage = gui.OpenGLObjDefValPanel;

    InstalledRecordingFrame log;
    VrnDBClass loaded;
    VrnDspApplyGuiStateRecords(loaded);
    EXPECT_TRUE(log.Frame.Outputs.empty());
    EXPECT_TRUE(SameBytes(loaded.GridShadowSettings, saved.GridShadowSettings));
    EXPECT_TRUE(SameBytes(loaded.AxesSettings, saved.AxesSettings));
    EXPECT_TRUE(SameBytes(loaded.MouseSense, saved.MouseSense));
    EXPECT_TRUE(SameBytes(*loaded.ConfigPanelProps(), *saved.ConfigPanelProps()));
    EXPECT_TRUE(VrnDspDbPropsEqual(loaded.DefaultObjectProps, saved.DefaultObjectProps));
    for (char *key : {gui.ConfigPanel, gui.GridShadowPanel, gui.AxesPanel, gui.MouseSensePanel,
                      gui.OpenGLObjDefValPanel})
        EXPECT_EQ(key, nullptr) << "consumed keys are emptied";

    // Encoding what was read gives the same texts again.
    VrnDspStoreGuiStateRecords(loaded, nullptr);
    EXPECT_EQ(objectImage, gui.OpenGLObjDefValPanel);
}

TEST_F(GuiStateRecords, AShortConfigurationImageGivesTheDefaultsAndTheMessage)
{
    VrnDBClass saved;
    Change(saved);
    VrnDspStoreGuiStateRecords(saved, nullptr);
    VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();
    // Moves the end of the text forward by one, leaving 927 characters where the reader expects
    // 928.
    gui.ConfigPanel[927] = '\0';

    InstalledRecordingFrame log;
    VrnDBClass loaded;
    loaded.ConfigPanelProps()->SelectionDistance = 99.0; // not a default: must be replaced
    VrnDspApplyGuiStateRecords(loaded);
    // Exactly one message: only the shortened key is refused, and the other records load quietly.
    ASSERT_EQ(log.Frame.Outputs.size(), 1u);
    EXPECT_EQ(log.Frame.Outputs[0].Text,
              "Inconsistent decoded configuration data (Configuration) ignored. 928 expected, "
              "found 927\n");
    EXPECT_EQ(log.Frame.Outputs[0].Level, 2);
    VrnDspConfigPanelPropsStruct defaults{};
    VrnDspConfigPanelPropsInit(&defaults);
    // The loaded record holds only kinds within kVrnDspObjKindsAll, so the expected defaults need
    // the same mask before bytes are compared.
    defaults.SelectableObjectKinds &= kVrnDspObjKindsAll;
    EXPECT_TRUE(SameBytes(*loaded.ConfigPanelProps(), defaults));
    // A refused key is emptied just like one that was read.
    EXPECT_EQ(gui.ConfigPanel, nullptr);
    EXPECT_TRUE(SameBytes(loaded.AxesSettings, saved.AxesSettings)) << "the others still load";
}

TEST_F(GuiStateRecords, EmptyKeysLeaveTheDatabaseAlone)
{
    VrnDBClass loaded;
    Change(loaded);
    VrnDBClass expected;
    Change(expected);
    InstalledRecordingFrame log;
    // Nothing was stored, so the keys are still empty from SetUp. An empty key keeps the record as
    // it is, whereas a refused image replaces it with the defaults.
    VrnDspApplyGuiStateRecords(loaded);
    EXPECT_TRUE(log.Frame.Outputs.empty());
    EXPECT_TRUE(SameBytes(*loaded.ConfigPanelProps(), *expected.ConfigPanelProps()));
    EXPECT_TRUE(SameBytes(loaded.MouseSense, expected.MouseSense));
}

TEST_F(GuiStateRecords, AnimationsAreReportedAndLeftOutOfTheImages)
{
    VrnDBClass db;
    VrnDspOglObjectPropsClass sceneProps(0, nullptr);
    VrnDspAnimatableObjectClass *animated = &sceneProps.Visible;
    VPObjectStruct *curve = ConstantCurveObject(1.0);
    ASSERT_TRUE(animated->SetAnimation(curve));
    // The caller still owns the curve after SetAnimation and frees it, and the property stays
    // animated without it.
    VPFreeObject(curve);
    InstalledRecordingFrame log;
    // Here the object key comes from the scene's properties, so the message names the animated one
    // among them; the database has no animation of its own.
    VrnDspStoreGuiStateRecords(db, &sceneProps);
    ASSERT_EQ(log.Frame.Outputs.size(), 1u);
    EXPECT_EQ(log.Frame.Outputs[0].Text,
              "Animation defined for " + std::string(animated->Name()) + " will be ignored.\n");
    EXPECT_EQ(log.Frame.Outputs[0].Level, 1);
    EXPECT_TRUE(animated->IsAnimated()) << "the scene keeps its animation";

    VrnDBClass loaded;
    VrnDspApplyGuiStateRecords(loaded);
    // The image carries the plain value only, so the loaded property is not animated.
    EXPECT_FALSE(loaded.DefaultObjectProps.Visible.IsAnimated());

    VrnDspOglWindowPropsClass window;
    // The first curve is already freed, so the window gets a new one, which is freed in turn after
    // the call.
    ASSERT_TRUE(window.Persp.SetAnimation(curve = ConstantCurveObject(1.0)));
    VPFreeObject(curve);
    // Drops the earlier message, so the count below covers the window image alone.
    log.Frame.Outputs.clear();
    // An animated property does not stop the encoding; the image is still made and the animation
    // only reported.
    EXPECT_FALSE(VrnDspWindowPropsImage(window).empty());
    ASSERT_EQ(log.Frame.Outputs.size(), 1u);
    EXPECT_EQ(log.Frame.Outputs[0].Text, "Animation defined for Persp will be ignored.\n");
}

TEST_F(GuiStateRecords, KeyTextsAndListsAreReplacedAndEmptied)
{
    VrnDspGuiConfigSettings &gui = VrnDspGuiConfig();
    VrnDspSetGuiKeyList(gui.CameraPropertiesOgl, {"a", "b"});
    EXPECT_EQ(VrnDspGetGuiKeyList(gui.CameraPropertiesOgl), (std::vector<std::string>{"a", "b"}));
    // An empty list, like an empty text, sets the key to null rather than storing something empty,
    // and null is what the load takes as nothing to read.
    VrnDspSetGuiKeyList(gui.CameraPropertiesOgl, {});
    EXPECT_EQ(gui.CameraPropertiesOgl, nullptr);
    VrnDspSetGuiKeyText(gui.ToolBarsPositions, "Files 0 0 ");
    EXPECT_STREQ(gui.ToolBarsPositions, "Files 0 0 ");
    VrnDspSetGuiKeyText(gui.ToolBarsPositions, "");
    EXPECT_EQ(gui.ToolBarsPositions, nullptr);
}

} // namespace
