// The GUI state's own texts: the view cameras' hex images and the tool-bar
// positions.
#include <cctype>
#include <cstring>

#include <gtest/gtest.h>

#include "RecordingFrameServices.h"
#include "VrnDspCameraImage.h"
#include "VrnDspToolBarPositions.h"

namespace
{

// Checks two kinds of text kept in the GUI state: a camera record written as hex digits, and
// tool-bar places written as name, row and position. The camera tests encode the record from
// SomeCamera, decode it and compare bytes, or damage the text and expect the default camera. The
// tool-bar tests cover writing the text, looking up one name in it, and renumbering the bars of
// each row.
VrnDspCameraParamsStruct SomeCamera()
{
    VrnDspCameraParamsStruct camera{};
    camera.Kind = 1;
    const double eye[3] = {8.25, -8.0, 4.0}, target[3] = {0.5, 1e-3, -2.0}, up[3] = {0, 0.6, 0.8};
    for (int i = 0; i < 3; i++) {
        camera.EyePos[i] = eye[i];
        camera.LookAt[i] = target[i];
        camera.UpVec[i] = up[i];
    }
    camera.FieldOfView = 33.3;
    camera.Perspective = 1;
    camera.NearClip = 0.1;
    camera.FarClip = 20.0;
    camera.Factor = 1.0;
    camera.AxialOffset = 0.0;
    camera.Size = 0.5;
    return camera;
}

TEST(CameraImage, RoundTripsByteForByteAndReadsLowerCase)
{
    const VrnDspCameraParamsStruct camera = SomeCamera();
    const std::string text = VrnDspCameraParamsToHex(camera);
    // Two digits make a byte, so 272 digits hold a record of 136 bytes.
    ASSERT_EQ(text.size(), 272u);
    EXPECT_EQ(text.substr(0, 16), "0100000000000000") << "kind 1, then the zero gap";
    EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    std::string lower = text;
    for (char &c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string &image : {text, lower}) {
        InstalledRecordingFrame log;
        VrnDspCameraParamsStruct read{};
        // Filled with a pattern first, so a byte the decoder leaves unwritten, gaps between fields
        // included, fails the comparison.
        std::memset(&read, 0x5A, sizeof(read));
        EXPECT_TRUE(VrnDspCameraParamsFromHex(&read, image.c_str()));
        EXPECT_EQ(std::memcmp(&read, &camera, sizeof(read)), 0);
        EXPECT_TRUE(log.Frame.Outputs.empty());
    }
}

TEST(CameraImage, RefusedImagesGiveTheDefaultsAndSayWhy)
{
    const VrnDspCameraParamsStruct defaults = VrnDspCameraParamsDefault();
    const std::string good = VrnDspCameraParamsToHex(SomeCamera());
    std::string nonHex = good;
    // Replaces one digit and keeps the length, which is why the message for this case reads 272
    // expected, found 272: it reports lengths even when a character is the cause.
    nonHex[41] = 'x';
    struct Case {
        const char *What;
        std::string Text;
        const char *Message; // null: quiet
    };
    const Case cases[] = {
        {"one digit short", good.substr(0, 271),
         "Inconsistent decoded configuration data (Camera Properties) ignored. 272 expected, found 271\n"},
        {"a non-hex character", nonHex,
         "Inconsistent decoded configuration data (Camera Properties) ignored. 272 expected, found 272\n"},
        {"nothing stored", "", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        InstalledRecordingFrame log;
        // Starts from a camera that is not the default, so a refused image that left the record
        // untouched would be noticed.
        VrnDspCameraParamsStruct read = SomeCamera();
        EXPECT_FALSE(VrnDspCameraParamsFromHex(&read, c.Text.c_str()));
        EXPECT_EQ(std::memcmp(&read, &defaults, sizeof(read)), 0);
        if (c.Message == nullptr) {
            EXPECT_TRUE(log.Frame.Outputs.empty());
            continue;
        }
        // Stops the test here if there is no message, because the next lines read the first one.
        ASSERT_EQ(log.Frame.Outputs.size(), 1u);
        EXPECT_EQ(log.Frame.Outputs[0].Text, c.Message);
        EXPECT_EQ(log.Frame.Outputs[0].Level, 2);
    }
}

TEST(ToolBarPositions, EncodesNameRowAndPositionEachFollowedByABlank)
{
    EXPECT_EQ(VrnDspEncodeToolBarPositions({{"Files", 0, 0}, {"Curves", 0, 1}, {"Edit", 2, 5}}),
              "Files 0 0 Curves 0 1 Edit 2 5 ");
    EXPECT_EQ(VrnDspEncodeToolBarPositions({}), "");
}

TEST(ToolBarPositions, NamesAreFoundAsWholeItemsOnly)
{
    // The longer name stands first, so a plain text search for "Curves" would stop inside it and
    // give 4 and 7 instead of 0 and 3.
    const std::string text = "CurvesExtra 4 7 Files 1 2 Curves 0 3 Last 9 8";
    struct Case {
        const char *Name;
        bool Found;
        int Row, Position;
    };
    const Case cases[] = {
        {"Curves", true, 0, 3},      // not read from "CurvesExtra"
        {"CurvesExtra", true, 4, 7},
        {"Files", true, 1, 2},
        {"Last", true, 9, 8},        // the end of the text ends the last item
        {"Extra", false, 0, 0},      // the tail of a longer name
        {"iles", false, 0, 0},
        {"Missing", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const std::optional<VrnDspToolBarSlot> slot = VrnDspFindToolBarPosition(text, c.Name);
        ASSERT_EQ(slot.has_value(), c.Found);
        // For some names no slot is the right answer, and an empty optional must not be read.
        if (!slot)
            continue;
        EXPECT_EQ(slot->Row, c.Row);
        EXPECT_EQ(slot->Position, c.Position);
    }
}

TEST(ToolBarPositions, ANameWithoutTwoNumbersBehindItIsNotPlaced)
{
    // Both numbers must be complete and in range: "2y" does not end at a blank, and 99999999999 is
    // more than a 32-bit int can hold.
    for (const char *text : {"Files", "Files ", "Files 1", "Files 1 ", "Files x 2 ", "Files 1 2y ",
                             "Files 99999999999 0 "}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(VrnDspFindToolBarPosition(text, "Files").has_value());
    }
    // A later well-formed entry of the same name is still found.
    const std::optional<VrnDspToolBarSlot> slot =
        VrnDspFindToolBarPosition("Files x Files 3 4 ", "Files");
    ASSERT_TRUE(slot.has_value());
    EXPECT_EQ(slot->Row, 3);
    EXPECT_EQ(slot->Position, 4);
}

TEST(ToolBarPositions, RowsAreSortedByPositionAndRenumbered)
{
    // A, B and C stored in row 1 at 3, 3 and 0; D alone in row 0 at 6.
    std::vector<VrnDspToolBarDock> bars = {{"A", 1, 3}, {"B", 1, 3}, {"C", 1, 0}, {"D", 0, 6}};
    // The result lists indices into bars, row by row. Row 0 gives D (3); row 1 gives C (2) at
    // position 0, then A (0) and B (1), which share position 3 and keep their order. The positions
    // in bars are rewritten to count from 0 in each row, so A becomes 1 and B becomes 2.
    const std::vector<size_t> order = VrnDspRenumberToolBarRows(bars, 1);
    EXPECT_EQ(order, (std::vector<size_t>{3, 2, 0, 1}));
    EXPECT_EQ(bars[3].Position, 0);
    EXPECT_EQ(bars[2].Position, 0);
    EXPECT_EQ(bars[0].Position, 1);
    EXPECT_EQ(bars[1].Position, 2);
    // Rows above the highest row read are left alone.
    std::vector<VrnDspToolBarDock> high = {{"E", 5, 9}};
    EXPECT_TRUE(VrnDspRenumberToolBarRows(high, 1).empty());
    EXPECT_EQ(high[0].Position, 9);
}

} // namespace
