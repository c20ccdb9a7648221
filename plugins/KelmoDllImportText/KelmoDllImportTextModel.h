// The text being edited, without kernel or toolkit: the squeeze of white
// space, text positions by lines and words, the nearest character, the
// widening of a selection to words, the keys and mouse actions, and the
// reading of text files.
#ifndef KELMO_DLL_IMPORT_TEXT_MODEL_H
#define KELMO_DLL_IMPORT_TEXT_MODEL_H

#include <string>
#include <vector>

// Runs of white space shrink to their first character (the first character
// of the text is kept whatever it is); a cursor beyond the new end moves to it.
std::wstring ImportTextSqueeze(const std::wstring &Text, int *Cursor);

// Text positions by line: a line's NumOfChars counts its characters and one
// separator between consecutive words; the text's counts one separator more
// between consecutive lines.
struct ImportTextLineFormat {
    int NumOfChars = 0;
    int NumOfWords = 0;
    std::vector<int> WordLengths;
};
struct ImportTextFormat {
    int NumOfChars = 0;
    int NumOfWords = 0;
    int NumOfLines = 0;
    std::vector<ImportTextLineFormat> Lines;
};
// A placed word: its line number and its character count.
struct ImportTextPlacedWord {
    int Line = 0;
    int Length = 0;
};
// The format of placed words in text order: as many lines as the last
// word's line + 1; a word whose line is outside them counts on the last.
ImportTextFormat ImportTextBuildFormat(const std::vector<ImportTextPlacedWord> &Words);

// The text position of the nearest character: Distances holds, word by word
// in text order, each character's distance from the click. Ties keep the
// earlier character; -1 without characters.
int ImportTextNearestPosition(const std::vector<std::vector<double>> &Distances);

// At most this many words are selected; beyond them the message
// "Limited to the selection of %d words." names kImportTextSelectionCap.
constexpr int kImportTextSelectionLimit = 998;
constexpr int kImportTextSelectionCap = 1000;

// Widens the selection between *Cursor and *Anchor to whole words, given the
// words' lengths: the word holding the lower end opens it (an end on a
// separator opens nothing), words are added up to the one holding the upper
// end (none starting beyond it). The lower end moves to its word's start and
// the upper to its word's last character, written back in the order the
// two came. Selected receives the words' indices (at most the limit);
// *Beyond counts the words left out by it. Returns the selected count.
int ImportTextSelectWords(const std::vector<int> &WordLengths, int *Cursor, int *Anchor,
                          std::vector<int> *Selected, int *Beyond);

// The word holding a text position and the index in it (the length of the
// word for the position just after it); false past the last word.
bool ImportTextFindWord(const std::vector<int> &WordLengths, int Position, int *Word, int *Index);

// The editing state the keys work on.
struct ImportTextEditState {
    std::wstring Text;
    int Cursor = 0;
    int Anchor = -1;
    bool InsertMode = true;
    bool TextChanged = false;
};

// Key codes of the host's keyboard events, and the modifier bits.
enum ImportTextKey {
    kKeyBackspace = 158,
    kKeyEscape = 159,
    kKeyEnter = 160,
    kKeyDelete = 161,
    kKeyInsert = 162,
    kKeyHome = 163,
    kKeyEnd = 164,
    kKeyLeft = 165,
    kKeyRight = 166,
    kKeyUp = 167,
    kKeyDown = 168,
};
constexpr int kImportTextModAlt = 1, kImportTextModCtrl = 2, kImportTextModShift = 4,
              kImportTextModTab = 8;

struct ImportTextKeyOutcome {
    bool Consumed = false;
    bool Update = false;    // ask the host for an intermediate update
    bool AskSymbol = false; // Ctrl+S: insert a chosen symbol, else Fallback
    wchar_t Fallback = 0;
    const char *Status = nullptr; // a status message to show
};

// One key (code, its character, modifier bits) on the state; Format, when
// there is one, gives the lines for Up, Down, Ctrl+A and Ctrl+E.
ImportTextKeyOutcome ImportTextApplyKey(ImportTextEditState *State, int KeyCode, wchar_t Char,
                                        int Modifiers, const ImportTextFormat *Format);
// Types C at the cursor (inserting or overwriting); a 0 types nothing.
void ImportTextInsertChar(ImportTextEditState *State, wchar_t C);

// What a mouse event does, by its modifier bits and type.
enum class ImportTextMouseAction {
    PassOn,        // not consumed
    Ignore,        // consumed, nothing done
    RectStart,     // Ctrl press
    RectMove,      // Ctrl motion while dragging
    RectEnd,       // Ctrl release while dragging
    SketchStart,   // Shift press
    SketchAdd,     // Shift motion while sketching
    SketchEnd,     // Shift release of a sketch in progress
    SelectPress,   // Ctrl+Shift press
    SelectMove,    // Ctrl+Shift motion while dragging
    SelectRelease, // Ctrl+Shift release: dragging ends, not consumed
    Click,         // a press without modifiers
};
constexpr int kImportTextMousePress = 1, kImportTextMouseRelease = 2, kImportTextMouseMotion = 64;
ImportTextMouseAction ImportTextMouseDecide(int Modifiers, int Type, bool Dragging, bool Sketching);
bool ImportTextMouseConsumes(ImportTextMouseAction Action);

// Text files: larger ones are refused.
constexpr long kImportTextMaxFileBytes = 4L * 1024 * 1024;
// The text of a file's bytes: UTF-16LE after its mark (pairs joined, an odd
// last byte dropped); UTF-8 when the bytes are valid UTF-8, else each byte
// widened. False for UTF-8 with a mark and for UTF-32LE.
bool ImportTextDecode(const std::string &Bytes, std::wstring *Text);
// Reads and decodes the file; false with *Message (the status line, the
// name in it) when it cannot be opened, is too large or has an encoding
// refused.
bool ImportTextReadFileText(const char *FileName, std::wstring *Text, std::string *Message);

#endif
