// The lines of GUI test scripts without a window: reading, line kinds, and
// the values and messages of parameter lines by kind.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VrnDspTestScriptLines.h"

namespace
{

// Runs the reader to its end and pairs each returned line with its number. LineNumber is asked
// after Next, so it belongs to the line just returned.
std::vector<std::pair<int, std::string>> ReadAll(const std::string &Text)
{
    std::istringstream in(Text);
    VrnDspTestScriptReader reader(in);
    std::vector<std::pair<int, std::string>> lines;
    std::string line;
    while (reader.Next(line))
        lines.emplace_back(reader.LineNumber(), line);
    return lines;
}

// Strips messages to their texts for comparison and checks on the way that each has level 2. The
// check is not fatal, so the full list of texts is still returned.
std::vector<std::string> Texts(const VrnDspTestMessages &Messages)
{
    std::vector<std::string> texts;
    for (const VrnDspTestMessage &message : Messages) {
        EXPECT_EQ(message.Level, 2) << message.Text;
        texts.push_back(message.Text);
    }
    return texts;
}

TEST(TestScriptReader, CutsCommentsOutsideQuotesSkipsBlankLinesAndReadsAnUnendedLastLine)
{
    const auto lines = ReadAll("; a comment line\n"
                               "Action=\"A;B!\" ; the action\n"
                               "   \t\n"
                               "IdleEvents 3 ! idle\r\n"
                               "CnstrctState \"OK\"");
    // Fatal on purpose, since the checks below index the three entries.
    ASSERT_EQ(lines.size(), 3u);
    // The ";" and "!" inside the quotes stay and the ";" after them starts the comment. The blank
    // before the comment is kept.
    EXPECT_EQ(lines[0], (std::pair<int, std::string>{2, "Action=\"A;B!\" "}));
    // The cut at "!" also takes the carriage return of the "\r\n" ending with it.
    EXPECT_EQ(lines[1], (std::pair<int, std::string>{4, "IdleEvents 3 "}));
    // A last line without a line break is still played.
    EXPECT_EQ(lines[2], (std::pair<int, std::string>{5, "CnstrctState \"OK\""}));
}

// A long line (a 100,000-digit number) is one line, not pieces taken as
// further lines.
TEST(TestScriptReader, ReadsALongLineWhole)
{
    // The prefix has 23 characters, so the whole line is 100,023 characters long.
    const std::string longLine = "IWidgetMajor=1 Numeric=" + std::string(100000, '1');
    const auto lines = ReadAll(longLine + "\nNegate 1\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::pair<int, std::string>{1, longLine}));
    // Number 2 shows that the long line was counted once; reading it in pieces would have pushed
    // this number up.
    EXPECT_EQ(lines[1], (std::pair<int, std::string>{2, "Negate 1"}));
}

TEST(TestScriptLines, KindsAreRecognisedInTheirOrder)
{
    // Some words appear with "=" and some without, since classification looks for the keyword and
    // leaves the checking of values to the parsers. The blanks before PanelControl show that
    // "leading word" allows for indentation, while the same word inside a String value does not
    // count.
    const std::pair<const char *, VrnDspTestLineKind> cases[] = {
        {"Action=\"VRN_MDLR_BOX\"", VrnDspTestLineKind::Action},
        {"IWidgetMajor=1 Numeric=2", VrnDspTestLineKind::Value},
        // "Action" anywhere wins over the later kinds.
        {"IWidgetMajor=0 String=\"Action\"", VrnDspTestLineKind::Action},
        {"MouseEvent 1 2 3 4 5 6 7", VrnDspTestLineKind::MouseEvent},
        {"IdleEvents=4", VrnDspTestLineKind::IdleEvents},
        {"IdleTime=1500", VrnDspTestLineKind::IdleTime},
        {"CnstrctState=\"OK\"", VrnDspTestLineKind::ConstructState},
        {"Negate=1", VrnDspTestLineKind::Negate},
        {"InteractiveFuncs=1", VrnDspTestLineKind::InteractiveFuncs},
        {"Nonsense", VrnDspTestLineKind::Unknown},
        // Controls and answers are free text: their leading word decides.
        {"  PanelControl=\"Test Animation\"", VrnDspTestLineKind::Control},
        {"DialogAnswer=\"text:IdleEvents/Negate.vtd\"", VrnDspTestLineKind::DialogAnswer},
        {"IWidgetMajor=0 String=\"PanelControl\"", VrnDspTestLineKind::Value},
    };
    for (const auto &[line, kind] : cases)
        EXPECT_EQ(VrnDspClassifyTestLine(line), kind) << line;
}

TEST(TestScriptLines, ActionsAndConstructStates)
{
    // The parsers append to this list and do not clear it, so it grows through the whole test and
    // the second comparison below repeats the first two messages.
    VrnDspTestMessages messages;
    EXPECT_EQ(VrnDspParseTestAction("Action=\"VRN_MDLR_BOX\"", 3, messages), "VRN_MDLR_BOX");
    // A quoted name of 512 characters is too long and fails the line, as does a name without
    // quotes in the next call.
    EXPECT_FALSE(VrnDspParseTestAction("Action=\"" + std::string(512, 'A') + "\"", 7, messages));
    EXPECT_FALSE(VrnDspParseTestAction("Action=VRN_MDLR_BOX", 8, messages));
    EXPECT_EQ(Texts(messages), (std::vector<std::string>{
                                   "Testing: Action failed to parse in line 7.\n",
                                   "Testing: Action failed to parse in line 8.\n"}));
    // The button's name in any case; another word fails the line.
    const std::pair<const char *, std::optional<int>> states[] = {
        {"OK", 5100},   {"CANCEL", 5101}, {"APPLY", 5102},        {"RESET", 20508},
        {"Ok", 5100},   {"Cancel", 5101}, {"apply", 5102},        {"Reset", 20508},
        {"Done", std::nullopt}, {"", std::nullopt}, {"CANCEL ", std::nullopt}};
    // The eight spellings of the four buttons give their ids without a message. "Done", the empty
    // text and "CANCEL " fail with one message each; the last shows that a trailing blank is not
    // trimmed before the comparison.
    for (const auto &[text, button] : states)
        EXPECT_EQ(VrnDspParseTestConstructState(std::string("CnstrctState=\"") + text + "\"", 4,
                                                messages),
                  button)
            << text;
    EXPECT_EQ(Texts(messages),
              (std::vector<std::string>{
                  "Testing: Action failed to parse in line 7.\n",
                  "Testing: Action failed to parse in line 8.\n",
                  "Testing: CnstrctState \"Done\" is none of OK, CANCEL, APPLY, RESET in line 4.\n",
                  "Testing: CnstrctState \"\" is none of OK, CANCEL, APPLY, RESET in line 4.\n",
                  "Testing: CnstrctState \"CANCEL \" is none of OK, CANCEL, APPLY, RESET in line 4.\n"}));
}

TEST(TestScriptLines, ValuesByKind)
{
    VrnDspTestMessages messages;
    // Parses one line that has to succeed. On failure it records the line and returns a default
    // value, so the checks that follow can read the fields of a real object.
    auto value = [&messages](const std::string &Line, VrnMdlrExprType Word) {
        std::optional<VrnDspTestValue> read = VrnDspParseTestValue(Line, Word, 1, messages);
        EXPECT_TRUE(read.has_value()) << Line;
        return read.value_or(VrnDspTestValue{});
    };
    EXPECT_EQ(value("IWidgetMajor=1 Numeric=2.5", VRN_MDLR_NUMERIC_EXPR).Number, 2.5);
    const VrnDspTestValue vector = value("IWidgetMajor=2 Vector=1 -2 3.5", VRN_MDLR_POINT_EXPR);
    EXPECT_EQ((std::vector<double>(vector.Vector, vector.Vector + 3)),
              (std::vector<double>{1, -2, 3.5}));
    EXPECT_EQ(value("IWidgetMajor=0 String=\"Cube\"", VRN_MDLR_STRING_EXPR).Text, "Cube");
    // The text "NONE" stands for no string at all: Text stays without a value and does not hold
    // the word.
    EXPECT_FALSE(value("IWidgetMajor=0 String=\"NONE\"", VRN_MDLR_STRING_EXPR).Text);
    // An apostrophe in the script becomes a double quote in the value, which gives a script a way
    // to write one inside a quoted text. The blank after "=" is skipped.
    EXPECT_EQ(value("IWidgetMajor=3 UniString= \"it's\"", VRN_MDLR_UNICODE_STRING_EXPR).Text, "it\"s");
    EXPECT_EQ(value("IWidgetMajor=3 Selection=2", VRN_MDLR_SELECT_EXPR).Integer, 2);
    EXPECT_EQ(value("IWidgetMajor=3 Bool=1", VRN_MDLR_BOOLEAN_EXPR).Integer, 1);
    // Object names come back in upper case, whatever the script wrote.
    EXPECT_EQ(value("IWidgetMajor=3 ObjectName=\"cube\"", VRN_MDLR_SURFACE_EXPR).Text, "CUBE");
    // Each digit is the state of one entry, so 1011 gives four states and not one number.
    EXPECT_EQ(value("IWidgetMajor=3 MSelection=1011", VRN_MDLR_MULTI_SELECT_EXPR).States,
              (std::vector<unsigned char>{1, 0, 1, 1}));
    // The leading 2 is the count of colours; that many comma-separated triples have to follow.
    const VrnDspTestValue colours =
        value("IWidgetMajor=3 ColorMap= 2, 255 0 0, 0 0 255", VRN_MDLR_COLOR_MAP_EXPR);
    EXPECT_EQ(colours.Colours, (std::vector<std::array<unsigned, 3>>{{255, 0, 0}, {0, 0, 255}}));
    // An E row holds as many numbers as its dimension, a P row one more: E2 reads two, P3 reads
    // four. The extra number comes first, so 0.5 lands in Coords[0] and the 3 in Coords[3].
    const VrnDspTestValue points =
        value("IWidgetMajor=4 IWidgetMinor=1 CtlPtList= Len=2, E2 1 2, P3 0.5 1 2 3",
              VRN_MDLR_CTLPT_TABLE_EXPR);
    ASSERT_EQ(points.Entries.size(), 2u);
    EXPECT_EQ(points.Minor, 1);
    EXPECT_EQ(points.Entries[0].PointType, 1102u);
    EXPECT_EQ(points.Entries[1].PointType, 1105u);
    EXPECT_EQ(points.Entries[1].Coords[0], 0.5);
    EXPECT_EQ(points.Entries[1].Coords[3], 3);
    const VrnDspTestValue names =
        value("IWidgetMajor=4 StringList= Len=2, \"a b\", \"c\"", VRN_MDLR_STRING_TABLE_EXPR);
    ASSERT_EQ(names.Entries.size(), 2u);
    EXPECT_EQ(names.Entries[0].Text, "a b");
    // KeyCode on a table line yields a key press and not table contents, so "What" tells the
    // player which of the two to carry out.
    const VrnDspTestValue key = value("IWidgetMajor=4 KeyCode= d", VRN_MDLR_NUMERIC_TABLE_EXPR);
    EXPECT_EQ(key.What, VrnDspTestValue::Act::TableKey);
    EXPECT_EQ(key.Key, 'd');
    // A button line needs no value after the widget number; the expected type alone makes it a
    // press.
    EXPECT_EQ(value("IWidgetMajor=5", VRN_MDLR_BUTTON_EXPR).What,
              VrnDspTestValue::Act::PressButton);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.empty()) << messages.front().Text;
}

// Control-point rows of every kernel dimension read whole (a dimension arrow
// is an E7 row: its two end points and an offset); rows the kernel has no
// point type for, or with too few coordinates, do not read.
TEST(TestScriptLines, ControlPointRowsOfEveryKernelDimension)
{
    VrnDspTestMessages messages;
    // E7 needs seven numbers and P18 nineteen, so this line covers a row just as long as its type
    // asks for in both families.
    const std::optional<VrnDspTestValue> points = VrnDspParseTestValue(
        "IWidgetMajor=1 CtlPtList= Len=2, E7 0 0 0 3 4 0 0.25, "
        "P18 2 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18",
        VRN_MDLR_CTLPT_TABLE_EXPR, 1, messages);
    ASSERT_TRUE(points.has_value());
    ASSERT_EQ(points->Entries.size(), 2u);
    const VrnDspTestTableEntry &arrow = points->Entries[0];
    // The type numbers checked in these tests fit 1098 + 2n for En and 1099 + 2n for Pn: E2 is
    // 1102, P3 is 1105, E7 is 1112 and P18 is 1135.
    EXPECT_EQ(arrow.PointType, 1112u);
    EXPECT_EQ((std::vector<double>(arrow.Coords, arrow.Coords + 7)),
              (std::vector<double>{0, 0, 0, 3, 4, 0, 0.25}));
    const VrnDspTestTableEntry &wide = points->Entries[1];
    EXPECT_EQ(wide.PointType, 1135u);
    EXPECT_EQ(wide.Coords[0], 2);
    // Index 18 is the last of the nineteen numbers, so the row was read to its end.
    EXPECT_EQ(wide.Coords[18], 18);

    // E19 and E0 have no point type: E19 carries all its 19 numbers, so length cannot be the
    // cause. E7 with three numbers, P2 with two where it needs three, and E12 with none are too
    // short.
    for (const char *row : {"E19 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19", "E0 1", "E7 1 2 3",
                            "P2 1 2", "E12"}) {
        // Adds the row to the failure report, since the check itself shows just the parsing
        // expression.
        SCOPED_TRACE(row);
        EXPECT_FALSE(VrnDspParseTestValue(std::string("IWidgetMajor=1 CtlPtList= Len=1, ") + row,
                                          VRN_MDLR_CTLPT_TABLE_EXPR, 1, messages)
                         .has_value());
    }
}

// Each malformed value line: its exact messages, in order.
TEST(TestScriptLines, MalformedValueLinesGiveTheirMessages)
{
    // Word is the type the widget expects, which may differ from the keyword on the line; several
    // cases fail for just that reason.
    struct Case {
        const char *Line;
        VrnMdlrExprType Word;
        std::vector<std::string> Messages;
    };
    const Case cases[] = {
        {"IWidgetMajor=1 Number=2", VRN_MDLR_NUMERIC_EXPR,
         {"Testing: Numeric expected and was not found in line: 9.\n"}},
        {"IWidgetMajor=1 Numeric=abc", VRN_MDLR_NUMERIC_EXPR,
         {"Testing: Numeric failed to parse in \"Numeric=abc\" (line: 9).\n",
          "Testing: Numeric expected and was not found in line: 9.\n"}},
        {"IWidgetMajor=1 Vector=1 2", VRN_MDLR_POINT_EXPR,
         {"Testing: Vector failed to parse in line 9.\n"}},
        {"IWidgetMajor=1 Vec=1 2 3", VRN_MDLR_POINT_EXPR,
         {"Testing: Vector expected and was not found in line: 9.\n"}},
        {"IWidgetMajor=1 Str=\"a\"", VRN_MDLR_STRING_EXPR,
         {"Testing: String expected and was not found in line: 9.\n"}},
        {"IWidgetMajor=1 UniString=abc", VRN_MDLR_UNICODE_STRING_EXPR,
         {"Testing: unistring failed to parse in line 9.\n"}},
        {"IWidgetMajor=1 Selection=x", VRN_MDLR_SELECT_EXPR,
         {"Testing: Selection failed to parse in line: 9.\n",
          "Testing: Selection expected and was not found in line: 9.\n"}},
        {"IWidgetMajor=1 HSelection=x", VRN_MDLR_HIERARCHY_SELECT_EXPR,
         {"Testing: HSelection failed to parse in line: 9.\n",
          "Testing: Hierarchy Selection failed to parse in line 9.\n"}},
        {"IWidgetMajor=1 Int=3", VRN_MDLR_INTEGER_EXPR,
         {"Testing: Integer expected and was not found in line: 9.\n"}},
        {"IWidgetMajor=1 SrfDir=?", VRN_MDLR_SRF_DIR_EXPR,
         {"Testing: SrfDir failed to parse in line: 9.\n",
          "Testing: SrfDir expected and was not found in line: 9.\n"}},
        {"IWidgetMajor=1 Parametrize", VRN_MDLR_PARAMETERIZE_EXPR,
         {"Testing: Parametrize failed to parse in line: 9.\n",
          "Testing: Parametrize expected and was not found in line: 9.\n"}},
        {"IWidgetMajor=1 MSelection=10x", VRN_MDLR_MULTI_SELECT_EXPR,
         {"Testing: Multi Selection failed to parse in line 9.\n"}},
        {"IWidgetMajor=1 Selection=1", VRN_MDLR_MULTI_SELECT_EXPR,
         {"Testing: MSelection expected and was not found in line: 9.\n"}},
        {"IWidgetMajor=1 AnimPlayer=fast", VRN_MDLR_ANIM_PLAYER_EXPR,
         {"Testing: AnimPlayer failed to parse in \"AnimPlayer=fast\" (line: 9).\n",
          "Testing: AnimPlayer expected and was not found in line: 9.\n"}},
        {"IWidgetMajor=1 ColorMap=n", VRN_MDLR_COLOR_MAP_EXPR,
         {"Testing: ColorMap= failed to parse in line: 9.\n",
          "Length of color map list expected and was not found in line 9.\n"}},
        {"IWidgetMajor=1 FontName=\"Arial\"", VRN_MDLR_FILENAME_EXPR,
         {"Testing: FileName expected and was not found in line: 9.\n"}},
        // A value under a keyword of another kind stops with a message.
        {"IWidgetMajor=1 Name=\"Arial\"", VRN_MDLR_FONTNAME_EXPR,
         {"Testing: the value failed to parse in line: 9.\n"}},
        {"IWidgetMajor=1 Numeric=2", VRN_MDLR_FONTNAME_EXPR,
         {"Testing: the value failed to parse in line: 9.\n"}},
        {"IWidgetMajor=1 StringList= Len=1, \"a\"", VRN_MDLR_NUMERIC_TABLE_EXPR,
         {"Testing: NumericList expected and was not found in line: 9.\n"}},
        {"IWidgetMajor=1 NumericList= 1, 2", VRN_MDLR_STRING_TABLE_EXPR,
         {"Testing: StringList expected and was not found in line 9.\n"}},
        {"IWidgetMajor=1 VectorList= Len=x", VRN_MDLR_PT_VEC_TABLE_EXPR,
         {"Testing: Len failed to parse in line: 9.\n",
          "Testing: Length of an list item expected and was not found in line: 9.\n"}},
        {"IWidgetMajor=1 VectorList= 1 2 3", VRN_MDLR_PT_VEC_TABLE_EXPR,
         {"Testing: Length of an list item expected and was not found in line: 9.\n"}},
        {"IWidgetMajor=1 NumericList= Len=2, 1", VRN_MDLR_NUMERIC_TABLE_EXPR,
         {"Testing: the value failed to parse in line: 9.\n"}},
        {"IWidgetMajor=1 ColorMap= 1, 1 2 4294967297", VRN_MDLR_COLOR_MAP_EXPR,
         {"Testing: a colour of the map failed to parse in line 9.\n"}},
        // Numbers beyond the double range are refused, not read as endless.
        {"IWidgetMajor=1 Numeric=1e999", VRN_MDLR_NUMERIC_EXPR,
         {"Testing: Numeric failed to parse in \"Numeric=1e999\" (line: 9).\n",
          "Testing: Numeric expected and was not found in line: 9.\n"}},
        {"IWidgetMajor=1 Numeric=-inf", VRN_MDLR_NUMERIC_EXPR,
         {"Testing: Numeric failed to parse in \"Numeric=-inf\" (line: 9).\n",
          "Testing: Numeric expected and was not found in line: 9.\n"}},
        {"IWidgetMajor=2 Vector=1 1e999 3", VRN_MDLR_POINT_EXPR,
         {"Testing: Vector failed to parse in line 9.\n"}},
        {"IWidgetMajor=1 NumericList= Len=2, 1, 1e999", VRN_MDLR_NUMERIC_TABLE_EXPR,
         {"Testing: the value failed to parse in line: 9.\n"}},
        {"IWidgetMajor=1 Integer=4294967297", VRN_MDLR_INTEGER_EXPR,
         {"Testing: Integer failed to parse in line: 9.\n",
          "Testing: Integer expected and was not found in line: 9.\n"}},
        {"IWidgetMajor=1 RowSelect=?", VRN_MDLR_NUMERIC_TABLE_EXPR,
         {"Testing: RowSelect failed to parse in line: 9.\n"}},
        {"IWidgetMajor=1 Object=\"a\"", VRN_MDLR_CURVE_EXPR,
         {"Testing: ObjectName expected and was not found in line: 9.\n"}},
        {"IWidgetMajor=1 ObjectName=\"a", VRN_MDLR_CURVE_EXPR,
         {"Testing: Action failed to parse in line 9.\n"}},
    };
    for (const Case &c : cases) {
        // A fresh list for each case, so that one line's messages cannot turn up in the comparison
        // for the next.
        VrnDspTestMessages messages;
        EXPECT_FALSE(VrnDspParseTestValue(c.Line, c.Word, 9, messages)) << c.Line;
        // Compares the whole list, so an extra, missing or reordered message fails the case too.
        EXPECT_EQ(Texts(messages), c.Messages) << c.Line;
    }
}

TEST(TestScriptLines, IntegersAndMouseEvents)
{
    VrnDspTestMessages messages;
    EXPECT_EQ(VrnDspParseTestInt("IdleEvents=12", "IdleEvents", 1, messages), 12);
    EXPECT_FALSE(VrnDspParseTestInt("IdleEvents=many", "IdleEvents", 4, messages));
    // A keyword with nothing after its "=" is an error and is not read as 0.
    EXPECT_FALSE(VrnDspParseTestInt("IWidgetMajor=", "IWidgetMajor", 5, messages));
    // All seven numbers are needed, and they keep their order: index 1 is the 20 and index 6 the
    // final 3. The line with three numbers below is refused as a whole.
    const auto mouse = VrnDspParseTestMouse("MouseEvent=10 20 1 1 0 0 3", 6, messages);
    ASSERT_TRUE(mouse);
    EXPECT_EQ((*mouse)[1], 20);
    EXPECT_EQ((*mouse)[6], 3);
    EXPECT_FALSE(VrnDspParseTestMouse("MouseEvent=10 20 1", 7, messages));
    EXPECT_EQ(Texts(messages), (std::vector<std::string>{
                                   "Testing: IdleEvents failed to parse in line: 4.\n",
                                   "Testing: IWidgetMajor failed to parse in line: 5.\n",
                                   "Testing: MouseEvent failed to parse in line: 7.\n"}));
}

// Numbers outside int's range are refused, not wrapped (4294967297 would
// read as 1), and idle counts above the ceiling are refused, not run.
TEST(TestScriptLines, OutOfRangeNumbersAndIdleCountsAreRefused)
{
    VrnDspTestMessages messages;
    EXPECT_FALSE(VrnDspParseTestInt("IWidgetMajor=4294967297", "IWidgetMajor", 2, messages));
    // This number is too large for 64 bits as well, so reading into a wider integer and then
    // comparing with int's limits would not be enough without an overflow check.
    EXPECT_FALSE(VrnDspParseTestInt("Negate=-9999999999999999999999", "Negate", 3, messages));
    EXPECT_FALSE(VrnDspParseTestMouse("MouseEvent=10 20 4294967297 1 0 0 3", 4, messages));
    // The lowest int is still accepted. The LL suffix gives the constant a type wide enough on
    // every platform, as 2147483648 does not fit a 32-bit int before the minus is applied.
    EXPECT_EQ(VrnDspParseTestInt("Negate=-2147483648", "Negate", 5, messages), -2147483648LL);
    // Both limits belong to the allowed range: 10000 and 0 pass, 10001 and -1 do not.
    EXPECT_EQ(VrnDspParseTestIdleEvents("IdleEvents=10000", 6, messages), 10000);
    EXPECT_EQ(VrnDspParseTestIdleEvents("IdleEvents=0", 6, messages), 0);
    // This count fits an int, so it gets past the number check and is refused by the ceiling, with
    // the message that names the range.
    EXPECT_FALSE(VrnDspParseTestIdleEvents("IdleEvents=2147483647", 7, messages));
    EXPECT_FALSE(VrnDspParseTestIdleEvents("IdleEvents=10001", 8, messages));
    EXPECT_FALSE(VrnDspParseTestIdleEvents("IdleEvents=-1", 9, messages));
    // Idle time has its own ceiling of 60000 ms, also inclusive, so 60001 is the first value
    // refused.
    EXPECT_EQ(VrnDspParseTestIdleTime("IdleTime=60000", 10, messages), 60000);
    EXPECT_FALSE(VrnDspParseTestIdleTime("IdleTime=60001", 11, messages));
    EXPECT_FALSE(VrnDspParseTestIdleTime("IdleTime=-5", 12, messages));
    EXPECT_EQ(Texts(messages),
              (std::vector<std::string>{
                  "Testing: IWidgetMajor failed to parse in line: 2.\n",
                  "Testing: Negate failed to parse in line: 3.\n",
                  "Testing: MouseEvent failed to parse in line: 4.\n",
                  "Testing: IdleEvents count 2147483647 is outside 0 .. 10000 in line: 7.\n",
                  "Testing: IdleEvents count 10001 is outside 0 .. 10000 in line: 8.\n",
                  "Testing: IdleEvents count -1 is outside 0 .. 10000 in line: 9.\n",
                  "Testing: IdleTime 60001 ms is outside 0 .. 60000 in line: 11.\n",
                  "Testing: IdleTime -5 ms is outside 0 .. 60000 in line: 12.\n"}));
}

} // namespace

TEST(TestScriptLines, PanelControlsAndDialogAnswers)
{
    // Item and Text are optional so that a part left out differs from one given: Text="" must come
    // back as an empty string, not as no text.
    struct Case {
        const char *Line;
        const char *Name;
        std::optional<int> Item;
        std::optional<std::string> Text;
    };
    const Case cases[] = {
        {"PanelControl=\"Test Animation\"", "Test Animation", std::nullopt, std::nullopt},
        {"PanelControl=\"SaveTarget\" Item=3", "SaveTarget", 3, std::nullopt},
        {"PanelControl=\"Step\" Text=\"0.25\"", "Step", std::nullopt, "0.25"},
        // The words inside the name or the typed text are not read as keywords.
        {"PanelControl=\"Item Text\"", "Item Text", std::nullopt, std::nullopt},
        {"PanelControl=\"Name\" Text=\"Item=2\"", "Name", std::nullopt, "Item=2"},
        {"PanelControl=\"Name\" Text=\"\"", "Name", std::nullopt, ""},
    };
    for (const Case &c : cases) {
        VrnDspTestMessages messages;
        const std::optional<VrnDspTestControlLine> control =
            VrnDspParseTestControl(c.Line, 4, messages);
        // Fatal, because the checks below dereference the result.
        ASSERT_TRUE(control) << c.Line;
        EXPECT_EQ(control->Name, c.Name) << c.Line;
        EXPECT_EQ(control->Item, c.Item) << c.Line;
        EXPECT_EQ(control->Text, c.Text) << c.Line;
        EXPECT_TRUE(messages.empty()) << c.Line;
    }

    // When Item and Text are both given, the message names Item in either order, so the outcome
    // does not depend on which came first.
    const std::pair<const char *, const char *> refused[] = {
        {"PanelControl=Play", "Testing: PanelControl failed to parse in line: 6.\n"},
        {"PanelControl=\"\"", "Testing: PanelControl failed to parse in line: 6.\n"},
        {"PanelControl=\"Plays\" Item=two", "Testing: Item failed to parse in line: 6.\n"},
        {"PanelControl=\"Step\" Text=0.25", "Testing: Text failed to parse in line: 6.\n"},
        // One way of working a control per line, in either order.
        {"PanelControl=\"Step\" Item=1 Text=\"2\"", "Testing: Item failed to parse in line: 6.\n"},
        {"PanelControl=\"Step\" Text=\"2\" Item=1", "Testing: Item failed to parse in line: 6.\n"},
    };
    for (const auto &[line, text] : refused) {
        VrnDspTestMessages messages;
        EXPECT_FALSE(VrnDspParseTestControl(line, 6, messages)) << line;
        // The braces build a list of one text, so a refused line must give exactly one message.
        EXPECT_EQ(Texts(messages), std::vector<std::string>{text}) << line;
    }

    VrnDspTestMessages messages;
    // The answer comes back whole, with its "text:" prefix still in place; this parser only takes
    // it out of the quotes.
    EXPECT_EQ(VrnDspParseTestDialogAnswer("DialogAnswer=\"text:out/frame.vtd\"", 2, messages),
              "text:out/frame.vtd");
    // An answer without quotes is refused, even a single plain word.
    EXPECT_FALSE(VrnDspParseTestDialogAnswer("DialogAnswer=OK", 2, messages));
    EXPECT_EQ(Texts(messages),
              std::vector<std::string>{"Testing: DialogAnswer failed to parse in line: 2.\n"});
}
