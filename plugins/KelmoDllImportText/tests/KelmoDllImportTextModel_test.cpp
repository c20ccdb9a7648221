// The edited text without kernel or toolkit: squeeze, text positions by
// line, nearest character, word selection, keys, mouse actions and files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "../KelmoDllImportTextModel.h"

TEST(ImportTextModel, SqueezeKeepsTheFirstOfEachRunOfWhiteSpaceAndClampsTheCursor)
{
    const struct {
        const wchar_t *Text;
        int Cursor;
        const wchar_t *Squeezed;
        int NewCursor;
    } cases[] = {
        {L"AB  CD", 0, L"AB CD", 0},
        {L"AB \nCD", 2, L"AB CD", 2},  // the space stays, the break goes
        {L"AB\n CD", 2, L"AB\nCD", 2}, // the break stays
        {L"  A", 1, L" A", 1},         // a leading run keeps its first
        {L"A   B", 5, L"A B", 3},      // a cursor beyond the end comes back
        {L"", 0, L"", 0},
    };
    for (const auto &c : cases) {
        int cursor = c.Cursor;
        EXPECT_EQ(ImportTextSqueeze(c.Text, &cursor), c.Squeezed);
        EXPECT_EQ(cursor, c.NewCursor);
    }
}

TEST(ImportTextModel, FormatCountsPositionsOfLinesAndWords)
{
    // "ab cde\nf ghij": two lines of six positions, thirteen in all.
    const ImportTextFormat f = ImportTextBuildFormat({{0, 2}, {0, 3}, {1, 1}, {1, 4}});
    EXPECT_EQ(f.NumOfWords, 4);
    EXPECT_EQ(f.NumOfLines, 2);
    EXPECT_EQ(f.NumOfChars, 13);
    ASSERT_EQ(f.Lines.size(), 2u);
    EXPECT_EQ(f.Lines[0].NumOfChars, 6);
    EXPECT_EQ(f.Lines[1].NumOfChars, 6);
    EXPECT_EQ(f.Lines[1].NumOfWords, 2);
    EXPECT_EQ(f.Lines[1].WordLengths, (std::vector<int>{1, 4}));

    const ImportTextFormat empty = ImportTextBuildFormat({});
    EXPECT_EQ(empty.NumOfWords, 0);
    EXPECT_EQ(empty.NumOfLines, 0);
    EXPECT_EQ(empty.NumOfChars, 0);
    EXPECT_TRUE(empty.Lines.empty());

    // A line number beyond the lines (or negative) counts on the last line.
    const ImportTextFormat odd = ImportTextBuildFormat({{0, 2}, {7, 1}, {-3, 2}, {1, 3}});
    ASSERT_EQ(odd.NumOfLines, 2);
    EXPECT_EQ(odd.Lines[0].WordLengths, (std::vector<int>{2}));
    EXPECT_EQ(odd.Lines[1].WordLengths, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(odd.NumOfChars, 2 + (1 + 2 + 3 + 2) + 1);
}

TEST(ImportTextModel, NearestCharacterTiesToTheEarlierAndCountsSeparators)
{
    EXPECT_EQ(ImportTextNearestPosition({{1.0, 0.5}, {0.5}}), 1); // tie: the earlier
    EXPECT_EQ(ImportTextNearestPosition({{3.0, 3.0}, {1.0}}), 3); // after "xx "
    EXPECT_EQ(ImportTextNearestPosition({}), -1);
    EXPECT_EQ(ImportTextNearestPosition({{}}), -1);
}

TEST(ImportTextModel, SelectionWidensToWholeWords)
{
    const std::vector<int> words = {2, 3, 2}; // "ab cde fg"
    const struct {
        int Cursor, Anchor;
        std::vector<int> Selected;
        int NewCursor, NewAnchor;
    } cases[] = {
        {4, 0, {0, 1}, 5, 0}, // the ends move to the words' ends, in their order
        {0, 4, {0, 1}, 0, 5}, {7, 7, {2}, 7, 8},
        {2, 8, {}, 2, 8},     // the lower end on a separator opens nothing
        {0, 6, {0, 1}, 0, 6}, // the upper end on a separator stops before "fg"
    };
    for (const auto &c : cases) {
        int cursor = c.Cursor, anchor = c.Anchor, beyond = -1;
        std::vector<int> selected;
        EXPECT_EQ(ImportTextSelectWords(words, &cursor, &anchor, &selected, &beyond),
                  static_cast<int>(c.Selected.size()));
        EXPECT_EQ(selected, c.Selected) << c.Cursor << " " << c.Anchor;
        EXPECT_EQ(cursor, c.NewCursor);
        EXPECT_EQ(anchor, c.NewAnchor);
        EXPECT_EQ(beyond, 0);
    }
    // A thousand one-letter words: 998 selected, two beyond the limit.
    const std::vector<int> many(1000, 1);
    int cursor = 0, anchor = 1998, beyond = 0;
    std::vector<int> selected;
    EXPECT_EQ(ImportTextSelectWords(many, &cursor, &anchor, &selected, &beyond),
              kImportTextSelectionLimit);
    EXPECT_EQ(selected.back(), 997);
    EXPECT_EQ(beyond, 2);
}

TEST(ImportTextModel, FindWordTakesThePositionAfterAWordAsItsEnd)
{
    const std::vector<int> words = {2, 3};
    const struct {
        int Position;
        bool Found;
        int Word, Index;
    } cases[] = {
        {0, true, 0, 0}, {2, true, 0, 2}, {3, true, 1, 0}, {6, true, 1, 3}, {7, false, 0, 0}};
    for (const auto &c : cases) {
        int word = -1, index = -1;
        EXPECT_EQ(ImportTextFindWord(words, c.Position, &word, &index), c.Found) << c.Position;
        if (c.Found) {
            EXPECT_EQ(word, c.Word);
            EXPECT_EQ(index, c.Index);
        }
    }
}

TEST(ImportTextModel, KeysEditAndMoveTheCursor)
{
    const int ctrl = kImportTextModCtrl, shift = kImportTextModShift;
    const struct {
        const wchar_t *Text;
        int Cursor;
        bool Insert;
        int Key;
        wchar_t Char;
        int Mods;
        const wchar_t *NewText;
        int NewCursor;
        bool Consumed;
    } cases[] = {
        {L"ab", 2, true, 'c', L'c', 0, L"abc", 3, true}, // insert at the end
        {L"ab", 0, true, 'c', L'c', 0, L"cab", 1, true},
        {L"ab", 2, false, 'c', L'c', 0, L"abc", 3, true}, // overwrite at the end appends
        {L"ab", 0, false, 'c', L'c', 0, L"cb", 1, true},
        {L"ab", 0, true, kKeyBackspace, 8, 0, L"ab", 0, true}, // nothing before the cursor
        {L"ab", 1, true, kKeyBackspace, 8, 0, L"b", 0, true},
        {L"ab", 2, true, kKeyDelete, 127, 0, L"ab", 2, true}, // nothing after the cursor
        {L"ab", 0, true, kKeyDelete, 127, 0, L"b", 0, true},
        {L"ab cde", 5, true, kKeyLeft, 0, shift, L"ab cde", 2, true}, // stops on the space
        {L"ab cde", 0, true, kKeyLeft, 0, shift, L"ab cde", 0, true},
        {L"ab cde", 0, true, kKeyRight, 0, shift, L"ab cde", 2, true},
        {L"ab cde", 0, true, kKeyLeft, 0, 0, L"ab cde", 0, true},
        {L"ab cde", 6, true, kKeyRight, 0, 0, L"ab cde", 6, true},
        {L"ab cde", 3, true, kKeyHome, 0, 0, L"ab cde", 0, true},
        {L"ab cde", 3, true, kKeyEnd, 0, 0, L"ab cde", 6, true},
        {L"ab", 1, true, kKeyEnter, L'\r', 0, L"a\rb", 2, true}, // its line-break character
        {L"ab", 1, true, 'x', L'x', ctrl, L"ab", 1, false},      // Ctrl with another key
        {L"ab", 1, true, kKeyEnter, L'\r', ctrl, L"ab", 1, false},
        {L"ab", 1, true, 0, 0, 0, L"ab", 1, true}, // no character: nothing typed
    };
    for (const auto &c : cases) {
        ImportTextEditState s;
        s.Text = c.Text;
        s.Cursor = c.Cursor;
        s.Anchor = 1;
        s.InsertMode = c.Insert;
        const ImportTextKeyOutcome out = ImportTextApplyKey(&s, c.Key, c.Char, c.Mods, nullptr);
        EXPECT_EQ(s.Text, c.NewText) << c.Key;
        EXPECT_EQ(s.Cursor, c.NewCursor) << c.Key;
        EXPECT_EQ(out.Consumed, c.Consumed) << c.Key;
        EXPECT_EQ(s.Anchor, -1); // every key ends the selection
        EXPECT_EQ(s.TextChanged, s.Text != c.Text) << c.Key;
    }

    ImportTextEditState empty;
    for (int key : {int(kKeyBackspace), int(kKeyDelete)})
        EXPECT_STREQ(ImportTextApplyKey(&empty, key, 0, 0, nullptr).Status,
                     "Empty text. Backspace ignored.");

    ImportTextEditState s;
    s.Text = L"ab";
    ImportTextApplyKey(&s, kKeyInsert, 0, 0, nullptr);
    EXPECT_FALSE(s.InsertMode);
    const ImportTextKeyOutcome symbol = ImportTextApplyKey(&s, 's', L's', ctrl, nullptr);
    EXPECT_TRUE(symbol.AskSymbol && symbol.Consumed);
    EXPECT_EQ(symbol.Fallback, L's');
    EXPECT_EQ(s.Text, L"ab"); // the symbol is typed by the caller
}

TEST(ImportTextModel, LineKeysFollowTheFormat)
{
    // "ab\ncdef": line 0 of 2 positions from 0, line 1 of 4 from 3.
    const ImportTextFormat f = ImportTextBuildFormat({{0, 2}, {1, 4}});
    const int ctrl = kImportTextModCtrl;
    const struct {
        int Cursor, Key, Mods, NewCursor;
    } cases[] = {
        {1, kKeyUp, 0, 1},                      // first line: unchanged
        {5, kKeyDown, 0, 5},                    // last line: unchanged
        {1, kKeyDown, 0, 4},                    // same column below
        {4, kKeyUp, 0, 1},   {6, kKeyUp, 0, 2}, // the line above is shorter: its end
        {5, 'a', ctrl, 3},   {5, 1, 0, 3},      // Ctrl+A as its control character
        {4, 'e', ctrl, 7},   {1, 5, 0, 2},
    };
    for (const auto &c : cases) {
        ImportTextEditState s;
        s.Text = L"ab\ncdef";
        s.Cursor = c.Cursor;
        EXPECT_TRUE(ImportTextApplyKey(&s, c.Key, 0, c.Mods, &f).Consumed);
        EXPECT_EQ(s.Cursor, c.NewCursor) << c.Cursor << " key " << c.Key;
    }
    // Before the first placement there is no format: nothing moves.
    ImportTextEditState s;
    s.Text = L"ab\ncdef";
    s.Cursor = 4;
    ImportTextApplyKey(&s, kKeyUp, 0, 0, nullptr);
    ImportTextApplyKey(&s, 'e', 0, ctrl, nullptr);
    EXPECT_EQ(s.Cursor, 4);
}

TEST(ImportTextModel, MouseActionsByModifiers)
{
    using A = ImportTextMouseAction;
    const int alt = kImportTextModAlt, ctrl = kImportTextModCtrl, shift = kImportTextModShift,
              tab = kImportTextModTab;
    const int press = kImportTextMousePress, release = kImportTextMouseRelease,
              motion = kImportTextMouseMotion;
    const struct {
        int Mods, Type;
        bool Dragging, Sketching;
        A Action;
        bool Consumed;
    } cases[] = {
        {ctrl, press, false, false, A::RectStart, true},
        {ctrl, motion, true, false, A::RectMove, true},
        {ctrl, release, true, false, A::RectEnd, true},
        {ctrl, motion, false, false, A::Ignore, true},
        {ctrl | alt, press, false, false, A::RectStart, true},
        {shift, press, false, false, A::SketchStart, true},
        {shift, motion, true, true, A::SketchAdd, true},
        {shift, release, true, true, A::SketchEnd, true},
        {shift, release, false, false, A::Ignore, true}, // no sketch in progress
        {ctrl | shift, press, false, false, A::SelectPress, true},
        {ctrl | shift, motion, true, false, A::SelectMove, true},
        {ctrl | shift, release, true, false, A::SelectRelease,
         false}, // the host's binding runs too
        {ctrl | shift, motion, false, false, A::PassOn, false},
        {0, press, false, false, A::Click, true},
        {alt, press, false, false, A::PassOn, false},
        {tab, press, false, false, A::PassOn, false},
        {0, motion, false, false, A::PassOn, false},
    };
    for (const auto &c : cases) {
        const A action = ImportTextMouseDecide(c.Mods, c.Type, c.Dragging, c.Sketching);
        EXPECT_EQ(action, c.Action) << c.Mods << " " << c.Type;
        EXPECT_EQ(ImportTextMouseConsumes(action), c.Consumed) << c.Mods << " " << c.Type;
    }
}

namespace
{

std::string WriteFixture(const std::string &Name, const std::string &Bytes)
{
    const std::string path =
        testing::TempDir() + "import_text_" + std::to_string(getpid()) + "_" + Name;
    std::ofstream(path, std::ios::binary) << Bytes;
    return path;
}

} // namespace

TEST(ImportTextModel, TextFilesByEncoding)
{
    const struct {
        const char *Name;
        std::string Bytes;
        const wchar_t *Text;
    } read[] = {
        // UTF-16LE "héllo" after its mark, the mark not taken.
        {"utf16.txt", std::string("\xFF\xFEh\0\xE9\0l\0l\0o\0", 12), L"h\u00E9llo"},
        // A pair joins into one code point; an odd last byte is dropped.
        {"pair.txt",
         std::string("\xFF\xFE\x3D\xD8\x00\xDE"
                     "A\0"
                     "B",
                     9),
         L"\U0001F600A"},
        {"utf8.txt", "caf\xC3\xA9", L"caf\u00E9"},
        // Not UTF-8: each byte widened, line breaks kept as read.
        {"latin.txt", "caf\xE9\r\nx", L"caf\u00E9\r\nx"},
        {"empty.txt", "", L""},
    };
    for (const auto &c : read) {
        const std::string path = WriteFixture(c.Name, c.Bytes);
        std::wstring text;
        std::string message;
        EXPECT_TRUE(ImportTextReadFileText(path.c_str(), &text, &message)) << c.Name << message;
        EXPECT_EQ(text, c.Text) << c.Name;
        std::remove(path.c_str());
    }
    const struct {
        const char *Name;
        std::string Bytes;
        const char *Message;
    } refused[] = {
        {"bom8.txt", "\xEF\xBB\xBFhello",
         "Undefined encoding detected in text file \"%s\".  File ignored."},
        {"utf32.txt", std::string("\xFF\xFE\0\0h\0\0\0", 8),
         "Undefined encoding detected in text file \"%s\".  File ignored."},
        {"large.txt", std::string(static_cast<size_t>(kImportTextMaxFileBytes) + 1, 'a'),
         "Text file \"%s\" is too large.  File ignored."},
    };
    for (const auto &c : refused) {
        const std::string path = WriteFixture(c.Name, c.Bytes);
        std::wstring text;
        std::string message;
        EXPECT_FALSE(ImportTextReadFileText(path.c_str(), &text, &message)) << c.Name;
        char expected[2048];
        std::snprintf(expected, sizeof(expected), c.Message, path.c_str());
        EXPECT_EQ(message, expected);
        EXPECT_TRUE(text.empty());
        std::remove(path.c_str());
    }
    std::wstring text;
    std::string message;
    EXPECT_FALSE(ImportTextReadFileText("/nonexistent/dir/t.txt", &text, &message));
    EXPECT_EQ(message, "Failed to fetch text content of file \"/nonexistent/dir/t.txt\".");
}
