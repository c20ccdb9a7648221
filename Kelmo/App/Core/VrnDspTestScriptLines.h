// The lines of a GUI test script (".tst"), without the toolkit: reading the
// lines (comments cut, blank lines skipped), telling the line kinds apart
// and reading the value of a parameter line by the parameter's kind. Every
// failure comes back with the exact messages the player logs; the player
// then stops. The driving of the panels is the frame's business.
#ifndef VRN_DSP_TEST_SCRIPT_LINES_H
#define VRN_DSP_TEST_SCRIPT_LINES_H

#include <array>
#include <istream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VrnMdlrDefs.h"
#include "VrnMdlrParamKinds.h"

// An "IdleEvents" line may ask for at most this many idle passes; a larger
// (or negative) count is refused, not clamped.
inline constexpr int kVrnDspTestIdleEventsMax = 10000;
// An "IdleTime" line (milliseconds of idle passes, for events that other
// threads push while the script waits) may ask for at most a minute.
inline constexpr int kVrnDspTestIdleTimeMaxMs = 60000;
// Quoted texts (action names, values) longer than this are refused.
inline constexpr std::size_t kVrnDspTestQuotedMax = 511;

// The script's lines one after the other. Comments (";" or "!" outside
// double quotes, to the line's end) are cut; lines of blanks only are
// skipped but counted. A last line without a line break is read too.
class VrnDspTestScriptReader
{
  public:
    explicit VrnDspTestScriptReader(std::istream &In) : Stream(In) {}
    // The next line that is not skipped; false at the end of the script.
    bool Next(std::string &Line);
    // The number of the line Next gave, counting every line read from 1.
    int LineNumber() const { return Number; }

  private:
    std::istream &Stream;
    int Number = 0;
};

// The line kinds, in the order they are recognised.
enum class VrnDspTestLineKind {
    Control,
    DialogAnswer,
    Action,
    Value,
    MouseEvent,
    IdleEvents,
    IdleTime,
    ConstructState,
    Negate,
    InteractiveFuncs,
    Unknown
};
// A line that starts with "PanelControl" or "DialogAnswer" is of that kind
// whatever its text holds; any other line is classified by the first
// keyword it holds anywhere, "Action" first.
VrnDspTestLineKind VrnDspClassifyTestLine(const std::string &Line);

// A message to log at a level.
struct VrnDspTestMessage {
    int Level;
    std::string Text;
};
using VrnDspTestMessages = std::vector<VrnDspTestMessage>;

// The quoted text after Keyword (one separator character, then the opening
// double quote, up to the next double quote); no value when the keyword is
// missing, the quotes are missing or the text is longer than
// kVrnDspTestQuotedMax (TooLong set then).
std::optional<std::string> VrnDspTestQuotedValue(const std::string &Line, const char *Keyword,
                                                 bool *TooLong = nullptr);

// An "Action" line's name; on failure Messages holds the message.
std::optional<std::string> VrnDspParseTestAction(const std::string &Line, int LineNumber,
                                                 VrnDspTestMessages &Messages);

// An integer after Keyword ("IdleEvents", "Negate", "IWidgetMajor" ...);
// no value (and "Testing: <Keyword> failed to parse ..." in Messages) when
// the keyword or its number is missing; a number outside int's range is
// refused, not wrapped.
std::optional<int> VrnDspParseTestInt(const std::string &Line, const char *Keyword,
                                      int LineNumber, VrnDspTestMessages &Messages);

// An "IdleEvents" line's count, 0 .. kVrnDspTestIdleEventsMax; any other
// count is refused with its message.
std::optional<int> VrnDspParseTestIdleEvents(const std::string &Line, int LineNumber,
                                             VrnDspTestMessages &Messages);

// An "IdleTime" line's milliseconds, 0 .. kVrnDspTestIdleTimeMaxMs; any
// other number is refused with its message.
std::optional<int> VrnDspParseTestIdleTime(const std::string &Line, int LineNumber,
                                           VrnDspTestMessages &Messages);

// A "MouseEvent" line: x, y, event class, select objects, select polygons,
// toggle, event code.
std::optional<std::array<int, 7>> VrnDspParseTestMouse(const std::string &Line, int LineNumber,
                                                       VrnDspTestMessages &Messages);

// The button a "CnstrctState" text presses: "OK" 5100, "CANCEL" 5101,
// "APPLY" 5102, "RESET" 20508; any other text 5100. No value when the text
// does not read.
std::optional<int> VrnDspParseTestConstructState(const std::string &Line, int LineNumber,
                                                 VrnDspTestMessages &Messages);

// One entry of a table line.
// Control-point rows read E1 to E18 and P1 to P18, as the kernel's points.
inline constexpr int kVrnDspTestMaxPointDim = 18;
struct VrnDspTestTableEntry {
    // Numbers, vectors, control points (weight first when rational).
    double Coords[kVrnDspTestMaxPointDim + 1] = {};
    VrnMdlrExprType PointType = 0;   // control points only
    std::string Text;                // strings and object names
};

// What a parameter line asks for.
struct VrnDspTestValue {
    enum class Act { Nothing, SetValue, PressButton, TableKey, TableRow };
    Act What = Act::SetValue;
    double Number = 0.0;
    double Vector[3] = {0, 0, 0};
    std::optional<std::string> Text; // no value: the "NONE" null text
    int Integer = 0;
    std::vector<unsigned char> States;                  // check group
    std::vector<std::array<unsigned, 3>> Colours;       // colour map
    int Minor = -1;                                     // animation player, tables
    char Key = 0;                                       // table key
    std::vector<VrnDspTestTableEntry> Entries;          // table values
};

// The value of a parameter line for the parameter of type word Word (its
// kind says which keyword holds the value). No value when the line does not
// read; Messages then holds what to log (never nothing).
std::optional<VrnDspTestValue> VrnDspParseTestValue(const std::string &Line, VrnMdlrExprType Word,
                                                    int LineNumber, VrnDspTestMessages &Messages);

// The keyword of a table holder ("NumericList=", "VectorList=",
// "StringList=", "CtlPtList=", else "ObjectList=").
const char *VrnDspTestTableKeyword(VrnMdlrExprType Word);

// A "PanelControl" line: a shown control of the program's windows, named by
// its window name or its label, worked as a person would work it:
//   PanelControl="Test Animation"            pressed (a button or check box)
//   PanelControl="SaveTarget" Item=3         its choice (radio box, choice),
//                                            check state or whole number
//   PanelControl="Step" Text="0.25"          the text typed, then Enter
struct VrnDspTestControlLine {
    std::string Name;
    std::optional<int> Item;
    std::optional<std::string> Text;
};
// No value when the name does not read, Item is no whole number, Text has
// no quotes, or both Item and Text are given; Messages holds why.
std::optional<VrnDspTestControlLine> VrnDspParseTestControl(const std::string &Line,
                                                           int LineNumber,
                                                           VrnDspTestMessages &Messages);

// A "DialogAnswer" line's quoted answer, queued for the next modal dialog
// (the test-mode answers: "OK", "Cancel", a button id, "text:<typed>").
std::optional<std::string> VrnDspParseTestDialogAnswer(const std::string &Line, int LineNumber,
                                                       VrnDspTestMessages &Messages);

#endif
