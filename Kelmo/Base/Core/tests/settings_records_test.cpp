/*
 * Checks the byte layout, the defaults and the hex text form of four settings records: grid and
 * shadow, configuration panel, axes, and mouse. The layout tests fill a record with 0xAB, run its
 * Init function and read the result by raw offset, so a moved field or a write into a gap shows
 * up. The hex tests pass records through ToHex and FromHex and mostly compare them with memcmp,
 * gap bytes included. Refused texts must leave the defaults behind, and a recording frame that
 * collects output messages shows whether a message was given and with which counts.
 */
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VrnDspHexCodec.h"
#include "VrnDspSettingsRecords.h"
#include "RecordingFrameServices.h"

namespace
{

// Reads the record's bytes as the files hold them (little-endian).
double RealAt(const void *Record, size_t Offset)
{
    // Copying the bytes works at any offset, while reading through a cast double pointer would
    // need an aligned address and break the aliasing rules.
    double value;
    std::memcpy(&value, static_cast<const unsigned char *>(Record) + Offset, sizeof(value));
    return value;
}

// Puts the value together from single bytes, so the host's byte order and alignment do not matter:
// the bytes 2B 1A 00 00 give 0x1A2B.
int32_t IntAt(const void *Record, size_t Offset)
{
    const unsigned char *bytes = static_cast<const unsigned char *>(Record) + Offset;
    // The top byte is made unsigned before its shift, because a byte of 0x80 or more moved up 24
    // places does not fit a signed int.
    return static_cast<int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                static_cast<uint32_t>(bytes[3]) << 24);
}

unsigned ByteAt(const void *Record, size_t Offset)
{
    return static_cast<const unsigned char *>(Record)[Offset];
}

// Selects how many bytes a row reads: one unsigned byte, a four-byte signed integer or an
// eight-byte double.
enum class Width { Byte, Int, Real };
// One expected field. Value is a double for all three widths, which loses nothing, since a double
// holds every 32-bit integer exactly.
struct ScalarDefault {
    size_t Offset;
    Width Kind;
    double Value;
};
struct ColourDefault {
    size_t Offset;
    unsigned Red, Green, Blue;
};

// Reals are compared exactly, without a tolerance, so a default must be the very double that the
// literal in the row gives. The trace adds the offset to a failure, which would otherwise point
// only at this shared loop.
void ExpectScalars(const void *Record, const std::vector<ScalarDefault> &Rows)
{
    for (const ScalarDefault &row : Rows) {
        SCOPED_TRACE("offset " + std::to_string(row.Offset));
        switch (row.Kind) {
        case Width::Byte:
            EXPECT_EQ(ByteAt(Record, row.Offset), row.Value);
            break;
        case Width::Int:
            EXPECT_EQ(IntAt(Record, row.Offset), row.Value);
            break;
        case Width::Real:
            EXPECT_EQ(RealAt(Record, row.Offset), row.Value);
            break;
        }
    }
}

// A colour of the records: red, green, blue, alpha 0 and the defined flag 1.
void ExpectColours(const void *Record, const std::vector<ColourDefault> &Rows)
{
    // A colour takes five bytes, so neighbours lie five apart: the one at 200 ends at 204 and the
    // next starts at 205.
    for (const ColourDefault &row : Rows) {
        SCOPED_TRACE("colour at offset " + std::to_string(row.Offset));
        EXPECT_EQ(ByteAt(Record, row.Offset), row.Red);
        EXPECT_EQ(ByteAt(Record, row.Offset + 1), row.Green);
        EXPECT_EQ(ByteAt(Record, row.Offset + 2), row.Blue);
        EXPECT_EQ(ByteAt(Record, row.Offset + 3), 0u);
        EXPECT_EQ(ByteAt(Record, row.Offset + 4), 1u);
    }
}

// Gap bytes keep whatever the record held before the defaults were set.
void ExpectUntouched(const void *Record, const std::vector<size_t> &Offsets)
{
    for (size_t offset : Offsets)
        EXPECT_EQ(ByteAt(Record, offset), 0xABu) << "offset " << offset;
}

// Gives a record whose untouched bytes can be told from written ones. The tests use 0xAB (171),
// which no one-byte or colour default in the tables equals, so a skipped field cannot pass by
// chance.
template <typename Record> Record FilledWith(unsigned char Byte)
{
    Record record;
    // Every byte, gaps included (the records are trivially copyable).
    std::memset(static_cast<void *>(&record), Byte, sizeof(record));
    return record;
}

// Fills the gaps as well as the fields. The generator's sequence is fixed by the C++ standard, so
// a given seed yields the same record on each run and a failure can be repeated.
template <typename Record> Record RandomBytes(unsigned Seed)
{
    std::mt19937 random(Seed);
    Record record;
    unsigned char *bytes = reinterpret_cast<unsigned char *>(&record);
    for (size_t i = 0; i < sizeof(record); i++)
        bytes[i] = static_cast<unsigned char>(random());
    return record;
}

// An empty text passes too, so the length has to be checked separately.
bool IsUpperHex(const std::string &Text)
{
    return Text.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

// Both counts are hex digits, two for each byte of the record: a 4-byte record given 10 characters
// yields "8 expected, found 10". The text must match to the character, final line break included.
std::string InconsistencyMessage(const char *Name, size_t Expected, size_t Found)
{
    return "Inconsistent decoded configuration data (" + std::string(Name) + ") ignored. " +
           std::to_string(Expected) + " expected, found " + std::to_string(Found) + "\n";
}

} // namespace

// The scalar rows, the colours and the gap list together account for all 288 bytes of the record.
// A field that is added or moved therefore needs its row changed here and its old or new gap bytes
// adjusted.
TEST(SettingsRecords, GridShadowDefaultsSitAtTheirOffsetsAndLeaveGaps)
{
    auto record = FilledWith<VrnDspGridShadowPropsStruct>(0xAB);
    // Init must hand back the pointer it was given.
    EXPECT_EQ(VrnDspGridShadowPropsInit(&record), &record);
    std::vector<ScalarDefault> scalars = {{0, Width::Byte, 0},
                                          {1, Width::Byte, 1},
                                          {8, Width::Real, 5.0},
                                          {16, Width::Real, 0.5},
                                          {24, Width::Byte, 1},
                                          {25, Width::Byte, 0},
                                          {26, Width::Byte, 0},
                                          {176, Width::Real, 0.0},
                                          {184, Width::Real, 0.0},
                                          {192, Width::Real, 0.0},
                                          {232, Width::Real, 0.2},
                                          {240, Width::Real, 10.0},
                                          {248, Width::Real, 1.0717734625362931},
                                          {256, Width::Real, 2.0},
                                          {264, Width::Int, 10},
                                          {273, Width::Byte, 1},
                                          {276, Width::Int, 5},
                                          {280, Width::Byte, 0}};
    // Eighteen doubles fill offsets 32 to 175: the last one starts at 32 + 8 * 17 = 168 and ends
    // just before the row at 176.
    for (size_t corner = 0; corner < 18; corner++)
        scalars.push_back({32 + 8 * corner, Width::Real, 0.0});
    ExpectScalars(&record, scalars);
    // Six colours of five bytes run from 200 to 229. Bytes 230 and 231 then pad up to 232, where
    // the next double can start on a multiple of eight.
    ExpectColours(&record, {{200, 116, 95, 54},
                            {205, 116, 95, 54},
                            {210, 116, 95, 54},
                            {215, 20, 20, 20},
                            {220, 20, 20, 20},
                            {225, 20, 20, 20},
                            {268, 128, 128, 64}});
    // 281, the perspective-shadow flag, is not set by the defaults either.
    ExpectUntouched(&record, {2,   3,   4,   5,   6,   7,   27,  28,  29,  30,  31,
                              230, 231, 274, 275, 281, 282, 283, 284, 285, 286, 287});
}

TEST(SettingsRecords, ConfigPanelDefaultsSitAtTheirOffsetsAndLeaveGaps)
{
    auto record = FilledWith<VrnDspConfigPanelPropsStruct>(0xAB);
    EXPECT_EQ(VrnDspConfigPanelPropsInit(&record), &record);
    // The row at 192 checks only the first byte of the image file name, where a zero makes the
    // name empty. The rest of that 256-byte field, 193 to 447, is in neither list.
    ExpectScalars(&record,
                  {{16, Width::Real, 2.0},    {24, Width::Real, 2.0},   {32, Width::Real, 2.0},
                   {56, Width::Real, 2.0},    {64, Width::Real, 2.0},   {72, Width::Real, 2.0},
                   {80, Width::Int, 0x3DFFF}, {84, Width::Int, 0xC7FF}, {88, Width::Byte, 1},
                   {89, Width::Byte, 1},      {90, Width::Byte, 0},     {91, Width::Byte, 0},
                   {92, Width::Byte, 1},      {93, Width::Byte, 1},     {94, Width::Byte, 1},
                   {96, Width::Int, 10},      {104, Width::Real, 0.1},  {112, Width::Real, 0.1},
                   {120, Width::Real, 0.0},   {128, Width::Real, 1.0},  {136, Width::Real, 0.02},
                   {144, Width::Byte, 0},     {145, Width::Byte, 0},    {148, Width::Int, 1},
                   {152, Width::Byte, 1},     {153, Width::Byte, 0},    {154, Width::Byte, 1},
                   {160, Width::Real, 0.01},  {168, Width::Real, 1e-8}, {176, Width::Real, 0.01},
                   {184, Width::Real, 30.0},  {192, Width::Byte, 0},    {448, Width::Int, 1},
                   {452, Width::Byte, 1},     {453, Width::Byte, 0},    {455, Width::Byte, 0},
                   {456, Width::Int, 1},      {460, Width::Int, 0}});
    ExpectColours(&record, {{0, 150, 240, 255},
                            {5, 50, 200, 255},
                            {10, 25, 100, 255},
                            {40, 200, 150, 215},
                            {45, 170, 90, 190},
                            {50, 140, 65, 160}});
    // 454, saving visual attributes, is not set by the defaults.
    ExpectUntouched(&record,
                    {15, 55, 95, 100, 101, 102, 103, 146, 147, 155, 156, 157, 158, 159, 454});
}

TEST(SettingsRecords, AxesAndMouseDefaultsAndCopy)
{
    auto axes = FilledWith<VrnDspAxesPropsStruct>(0xAB);
    VrnDspAxesPropsInit(&axes);
    ExpectScalars(&axes, {{0, Width::Int, 0}, {4, Width::Byte, 1}, {8, Width::Real, 1.0}});
    ExpectUntouched(&axes, {5, 6, 7});

    auto mouse = FilledWith<VrnDspMouseSensePropsStruct>(0xAB);
    VrnDspMouseSensePropsInit(&mouse);
    ExpectScalars(&mouse, {{0, Width::Real, 1.0},
                           {8, Width::Real, 1.0},
                           {16, Width::Real, 0.1},
                           {24, Width::Int, 0}});
    ExpectUntouched(&mouse, {28, 29, 30, 31});

    // The copy starts with zeros while the gaps of the source still hold 0xAB, so memcmp passes
    // only if the gap bytes are copied along with the fields.
    auto copy = FilledWith<VrnDspMouseSensePropsStruct>(0);
    VrnDspMouseSensePropsCopy(&copy, &mouse);
    EXPECT_EQ(std::memcmp(&copy, &mouse, sizeof(copy)), 0);
}

// Every byte, gaps included, goes through the text and comes back.
TEST(SettingsRecordsHex, EveryRecordRoundTripsByteForByte)
{
    InstalledRecordingFrame log;

    auto grid = RandomBytes<VrnDspGridShadowPropsStruct>(1);
    const std::string gridText = VrnDspGridShadowPropsToHex(grid);
    // Two digits for each of the 288 bytes. The sizes checked below follow the same rule: 464
    // bytes give 928 digits, 16 give 32 and 32 give 64.
    EXPECT_EQ(gridText.size(), 576u);
    EXPECT_TRUE(IsUpperHex(gridText));
    VrnDspGridShadowPropsStruct gridBack{};
    EXPECT_TRUE(VrnDspGridShadowPropsFromHex(&gridBack, gridText.c_str()));
    EXPECT_EQ(std::memcmp(&gridBack, &grid, sizeof(grid)), 0);

    auto config = RandomBytes<VrnDspConfigPanelPropsStruct>(2);
    // Decoding ends the name within its field, so a random last byte other than zero would not
    // come back and the comparison would fail.
    config.ImageFileName[255] = '\0';
    const std::string configText = VrnDspConfigPanelPropsToHex(config);
    EXPECT_EQ(configText.size(), 928u);
    VrnDspConfigPanelPropsStruct configBack{};
    EXPECT_TRUE(VrnDspConfigPanelPropsFromHex(&configBack, configText.c_str()));
    EXPECT_EQ(std::memcmp(&configBack, &config, sizeof(config)), 0);

    auto axes = RandomBytes<VrnDspAxesPropsStruct>(3);
    const std::string axesText = VrnDspAxesPropsToHex(axes);
    EXPECT_EQ(axesText.size(), 32u);
    VrnDspAxesPropsStruct axesBack{};
    EXPECT_TRUE(VrnDspAxesPropsFromHex(&axesBack, axesText.c_str()));
    EXPECT_EQ(std::memcmp(&axesBack, &axes, sizeof(axes)), 0);

    auto mouse = RandomBytes<VrnDspMouseSensePropsStruct>(4);
    const std::string mouseText = VrnDspMouseSensePropsToHex(mouse);
    EXPECT_EQ(mouseText.size(), 64u);
    VrnDspMouseSensePropsStruct mouseBack{};
    EXPECT_TRUE(VrnDspMouseSensePropsFromHex(&mouseBack, mouseText.c_str()));
    EXPECT_EQ(std::memcmp(&mouseBack, &mouse, sizeof(mouse)), 0);

    // Successful decoding must not output any message.
    EXPECT_TRUE(log.Frame.Outputs.empty());
}

TEST(SettingsRecordsHex, KnownBytesEncodeHighNibbleFirstInUpperCase)
{
    VrnDspAxesPropsStruct axes{};
    VrnDspAxesPropsInit(&axes);
    // The low byte comes first, so 0x1A2B becomes 2B1A0000. Next come 01 for the flag at offset 4,
    // three gap bytes that stay zero because the record started as {}, and the double 1.0, whose
    // top bytes 3F F0 stand last as F03F.
    axes.VariantIndex = 0x1A2B;
    EXPECT_EQ(VrnDspAxesPropsToHex(axes), "2B1A000001000000000000000000F03F");
}

// The record keeps its defaults; the message gives the expected count first.
TEST(SettingsRecordsHex, RefusedTextsKeepDefaultsAndSayWhy)
{
    VrnDspConfigPanelPropsStruct defaults{};
    VrnDspConfigPanelPropsInit(&defaults);
    auto changed = defaults;
    // Makes the good text differ from the defaults, so a record filled from a refused text would
    // fail the comparison below.
    changed.SelectionDistance = 7.5;
    const std::string good = VrnDspConfigPanelPropsToHex(changed);

    struct Case {
        const char *What;
        std::string Text;
        size_t Found;
    };
    std::string nonHex = good;
    nonHex[100] = 'G';
    std::string blank = good;
    blank[0] = ' ';
    // Found is the length of the whole text, not the place of the bad character. The last two
    // cases therefore expect a message saying 928 expected, found 928.
    const std::vector<Case> cases = {{"one digit short", good.substr(0, 927), 927},
                                     {"one digit long", good + "0", 929},
                                     {"a non-hex letter", nonHex, 928},
                                     {"a blank", blank, 928}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        // A fresh recorder for each case lets the count of exactly one message hold every time.
        InstalledRecordingFrame log;
        VrnDspConfigPanelPropsStruct record{};
        EXPECT_FALSE(VrnDspConfigPanelPropsFromHex(&record, c.Text.c_str()));
        // Both records start as {}, so their gap bytes agree and a comparison of whole records is
        // possible.
        EXPECT_EQ(std::memcmp(&record, &defaults, sizeof(record)), 0);
        ASSERT_EQ(log.Frame.Outputs.size(), 1u);
        EXPECT_EQ(log.Frame.Outputs[0].Text, InconsistencyMessage("Configuration", 928, c.Found));
        EXPECT_EQ(log.Frame.Outputs[0].Level, 2);
    }

    InstalledRecordingFrame log;
    VrnDspGridShadowPropsStruct grid{};
    VrnDspGridShadowPropsStruct gridDefaults{};
    VrnDspGridShadowPropsInit(&gridDefaults);
    // One digit fewer than the 576 that the 288 bytes need.
    EXPECT_FALSE(VrnDspGridShadowPropsFromHex(&grid, std::string(575, 'A').c_str()));
    EXPECT_EQ(std::memcmp(&grid, &gridDefaults, sizeof(grid)), 0);
    ASSERT_EQ(log.Frame.Outputs.size(), 1u);
    EXPECT_EQ(log.Frame.Outputs[0].Text, InconsistencyMessage("Grid & Shadow", 576, 575));

    // The count is the text's length: two foreign characters in a 10-character
    // text for a 4-byte record.
    InstalledRecordingFrame axesLog;
    VrnDspAxesPropsStruct axes{};
    // Without the two z characters exactly the 8 needed digits would remain. The refusal shows
    // that foreign characters are not skipped, and the count of 10 that they are included.
    EXPECT_FALSE(VrnDspHexDecode("0011zz2233", kVrnDspHexNameAxes, &axes, 4));
    ASSERT_EQ(axesLog.Frame.Outputs.size(), 1u);
    EXPECT_EQ(axesLog.Frame.Outputs[0].Text, InconsistencyMessage("Axes", 8, 10));
}

// A key that was never saved (no GUI-state file yet) is not an inconsistency.
TEST(SettingsRecordsHex, NothingStoredGivesDefaultsQuietly)
{
    InstalledRecordingFrame log;
    VrnDspMouseSensePropsStruct mouse{};
    EXPECT_FALSE(VrnDspMouseSensePropsFromHex(&mouse, ""));
    EXPECT_FALSE(VrnDspMouseSensePropsFromHex(&mouse, nullptr));
    // The record started at zero, so 0.1 shows that the defaults were written although the calls
    // returned false.
    EXPECT_EQ(mouse.AlternativeFactor, 0.1);
    EXPECT_TRUE(log.Frame.Outputs.empty());
}

TEST(SettingsRecordsHex, GuiStateLoadKeepsOnlyKnownObjectKindsAndNoImageName)
{
    VrnDspConfigPanelPropsStruct saved{};
    VrnDspConfigPanelPropsInit(&saved);
    saved.SelectableObjectKinds = 0xFFFF;
    saved.SelectionDistance = 0.5;
    std::strcpy(saved.ImageFileName, "shot.png");
    VrnDspConfigPanelPropsStruct loaded{};
    ASSERT_TRUE(
        VrnDspConfigPanelPropsFromGuiState(&loaded, VrnDspConfigPanelPropsToHex(saved).c_str()));
    // Of the sixteen bits set in 0xFFFF, only the six in 0x4BA survive loading. Plain FromHex
    // keeps such bits, as the byte-for-byte round trip shows, so this filter belongs to the
    // GUI-state path.
    EXPECT_EQ(loaded.SelectableObjectKinds, 0x4BAu);
    EXPECT_STREQ(loaded.ImageFileName, "");
    EXPECT_EQ(loaded.SelectionDistance, 0.5);
}

TEST(SettingsRecordsHex, AnImageNameWithoutEndIsCutToTheField)
{
    VrnDspConfigPanelPropsStruct saved{};
    VrnDspConfigPanelPropsInit(&saved);
    // Fills all 256 bytes and leaves no terminator inside the field.
    std::memset(saved.ImageFileName, 'A', sizeof(saved.ImageFileName));
    VrnDspConfigPanelPropsStruct loaded{};
    ASSERT_TRUE(VrnDspConfigPanelPropsFromHex(&loaded, VrnDspConfigPanelPropsToHex(saved).c_str()));
    // Decoding must put a zero in the last byte. Without it strlen would run on into the integer
    // at offset 448, whose default of 1 starts with a non-zero byte, and count 257.
    EXPECT_EQ(std::strlen(loaded.ImageFileName), 255u);
}
