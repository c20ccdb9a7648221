// Configuration key files: what VornConfigSave writes, VornConfig reads back
// unchanged; hand-written files are read line by line, and bad lines are
// reported with their file and line and skipped.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "misc.h"
#include "misc_test_support.h"

namespace {

using vorn_test::CapturedMessages;
using vorn_test::ScratchDir;

// Builds a list value the way the tables hold it: an allocated array whose strings are VornStrdup
// copies. The tests later hand such lists to VornConfigFreeValues, so neither the array nor its
// items may be literals or stack data.
char **MakeList(const std::vector<std::string> &Items)
{
    // One slot more than there are items, for the closing null; no items still gives a valid array
    // that holds just that null.
    auto **list = static_cast<char **>(VornMalloc((Items.size() + 1) * sizeof(char *)));
    for (size_t i = 0; i < Items.size(); i++)
        list[i] = VornStrdup(Items[i].c_str());
    list[Items.size()] = nullptr;
    return list;
}

// Copies a list into a vector so that two lists compare by content instead of by address. A null
// list and a list without items both give an empty vector, so a test that cares about null must
// check the pointer itself. The list stays owned by the caller.
std::vector<std::string> ListItems(char **List)
{
    std::vector<std::string> items;
    for (; List != nullptr && *List != nullptr; List++)
        items.emplace_back(*List);
    return items;
}

// Compares representations because == takes -0.0 and 0.0 as equal, and a lost sign would go
// unnoticed.
bool SameBits(double A, double B)
{
    return std::memcmp(&A, &B, sizeof(double)) == 0;
}

// A file that can't be opened gives an empty string, so a search in the text then fails instead of
// the read.
std::string ReadFile(const std::string &Path)
{
    std::ifstream in(Path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A table with every key type, as the program declares its settings.
struct Settings {
    VornBType On = TRUE, Off = FALSE;
    // Both ends of the int range, where a parser that negates or accumulates carelessly would
    // overflow.
    int Small = INT_MIN, Large = INT_MAX, Negative = -7;
    // Values that lose bits easily in text: 0.1 and 1/3 have no exact binary form and need up to
    // 17 significant digits, -0.0 has just its sign to lose, 5e-324 is the smallest denormal and
    // DBL_MAX the largest finite double.
    double Reals[7] = {0.1, 1.0 / 3.0, -0.0, 5e-324, DBL_MAX, -1.2345678901234567e-300, 1e22};
    char *Plain = VornStrdup("Kelmo");
    // Holds characters that mean something in the file (quote, backslash, #, semicolon, line
    // break) and blanks at both ends, which would be lost if the value were written bare.
    char *Tricky = VornStrdup("  say \"hi\" \\ # not a comment\n\tnext line; end  ");
    char *Utf8 = VornStrdup("mod\xC3\xA8le \xE6\x97\xA5");
    char *Empty = VornStrdup("");
    char *Null = nullptr;
    // The empty item in the middle must survive as an item and not end the list or vanish.
    char **Files = MakeList({"scene one.vrn", "", "a \"quoted\" # name;x"});
    char **Single = MakeList({"only"});
    char **NoList = nullptr;

    // The entries hold addresses of this object's fields, so a table is usable only while its
    // Settings lives, and reading through it changes the fields directly. Each call builds a new
    // vector over the same fields.
    std::vector<VornConfigStruct> Table()
    {
        std::vector<VornConfigStruct> table = {
            {"On", "A boolean that is set", &On, VORN_CFG_BOOLEAN},
            {"Off", "", &Off, VORN_CFG_BOOLEAN},
            {"Small", "Smallest int\nsecond line of help", &Small, VORN_CFG_INTEGER},
            {"Large", nullptr, &Large, VORN_CFG_INTEGER},
            {"Negative", "", &Negative, VORN_CFG_INTEGER},
            {"Plain", "", &Plain, VORN_CFG_STRING},
            {"Tricky", "", &Tricky, VORN_CFG_STRING},
            {"Utf8", "", &Utf8, VORN_CFG_STRING},
            {"Empty", "", &Empty, VORN_CFG_STRING},
            {"Null", "", &Null, VORN_CFG_STRING},
            {"Files", "Recent files", &Files, VORN_CFG_STRING_LIST},
            {"Single", "", &Single, VORN_CFG_STRING_LIST},
            {"NoList", "", &NoList, VORN_CFG_STRING_LIST},
        };
        static const char *const realNames[7] = {"R0", "R1", "R2", "R3", "R4", "R5", "R6"};
        for (int i = 0; i < 7; i++)
            table.push_back({realNames[i], "", &Reals[i], VORN_CFG_REAL});
        return table;
    }

    // Other values, so that a key that is not read back shows.
    void Scramble()
    {
        On = FALSE;
        Off = TRUE;
        Small = Large = Negative = 42;
        for (double &r : Reals)
            r = 42.0;
        // The old strings and lists must be freed before the pointers are overwritten, or they
        // leak. Freeing also sets them to null, so Utf8, Empty and Single, which get no new value
        // below, still differ from what was saved.
        std::vector<VornConfigStruct> table = Table();
        VornConfigFreeValues(table.data(), static_cast<int>(table.size()));
        Plain = VornStrdup("x");
        Tricky = VornStrdup("x");
        // Null and NoList start out filled here, so that "" and null after the read can only come
        // from the file.
        Null = VornStrdup("x");
        Files = MakeList({"x"});
        NoList = MakeList({"x", "y"});
    }

    // The object owns its strings and lists and frees them through the table. It must not be
    // copied, since both copies would then free the same pointers.
    ~Settings()
    {
        std::vector<VornConfigStruct> table = Table();
        VornConfigFreeValues(table.data(), static_cast<int>(table.size()));
    }
};

} // namespace

// Saves one Settings with its defaults, scrambles a second one and reads the file into it, so each
// value that matches afterwards has gone through the file.
TEST(VornConfig, SavedFileReadsBackEveryTypeExactly)
{
    ScratchDir dir;
    std::string path = dir.Path("all.cfg");
    Settings saved, loaded;
    std::vector<VornConfigStruct> out = saved.Table();
    ASSERT_NE(VornConfigSave(path.c_str(), out.data(), static_cast<int>(out.size())), 0);

    loaded.Scramble();
    std::vector<VornConfigStruct> in = loaded.Table();
    CapturedMessages messages;
    const char *read = VornConfig(path.c_str(), in.data(), static_cast<int>(in.size()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::string(read), path);
    // No message means that the reader accepted what the writer produced. The streamed front() is
    // evaluated just when the check fails, so it is not called on an empty vector.
    EXPECT_TRUE(messages.Messages.empty()) << messages.Messages.front();

    EXPECT_EQ(loaded.On, TRUE);
    EXPECT_EQ(loaded.Off, FALSE);
    EXPECT_EQ(loaded.Small, INT_MIN);
    EXPECT_EQ(loaded.Large, INT_MAX);
    EXPECT_EQ(loaded.Negative, -7);
    for (int i = 0; i < 7; i++)
        EXPECT_TRUE(SameBits(loaded.Reals[i], saved.Reals[i]))
            << "R" << i << ": " << loaded.Reals[i] << " vs " << saved.Reals[i];
    EXPECT_STREQ(loaded.Plain, saved.Plain);
    EXPECT_STREQ(loaded.Tricky, saved.Tricky);
    EXPECT_STREQ(loaded.Utf8, saved.Utf8);
    EXPECT_STREQ(loaded.Empty, "");
    EXPECT_STREQ(loaded.Null, ""); // a null string is saved as ""
    EXPECT_EQ(ListItems(loaded.Files), ListItems(saved.Files));
    EXPECT_EQ(ListItems(loaded.Single), ListItems(saved.Single));
    EXPECT_EQ(loaded.NoList, nullptr); // a list with no items reads back as null

    // Each key's description is a comment right above it.
    std::string text = ReadFile(path);
    // The searched text spans the line breaks, so it also proves that nothing stands between the
    // comment and its key. A description of two lines must get a # on each, or its second line
    // would be read as a key.
    EXPECT_NE(text.find("# A boolean that is set\nOn TRUE\n"), std::string::npos) << text;
    EXPECT_NE(text.find("# Smallest int\n# second line of help\nSmall -2147483648\n"),
              std::string::npos) << text;
}

TEST(VornConfig, HandWrittenFileWithCommentsUnknownKeysAndBadValues)
{
    ScratchDir dir;
    std::string path = dir.Write("hand.cfg",
                                 "\xEF\xBB\xBF# Kelmo settings\n"         // 1
                                 "appname   \"Kel#mo\"   # comment\n"     // 2
                                 "UnknownKey 5\n"                         // 3
                                 "LineWidth 3x\n"                         // 4
                                 "LineWidth\n"                            // 5
                                 "Solid yes\r\n"                          // 6
                                 "DEPTHCUE Off\n"                         // 7
                                 "NormalLength +2.5e-1\n"                 // 8
                                 "Fineness 0,5\n"                         // 9
                                 "Bindings \"a b\" ; \"c\" bare\n"        // 10
                                 "   \"d\";\"e#f\"  # more items\n"       // 11
                                 "\n"                                     // 12
                                 "   \"g\"\n"                             // 13
                                 "Font Times New Roman\n"                 // 14
                                 "Solid maybe\n"                          // 15
                                 "Title \"never closed\n"                 // 16
                                 "\"orphan\"\n"                           // 17
                                 "Size 99999999999\n");                   // 18
    // The starting values differ from what the good lines set, and serve as the values that must
    // remain where a line is bad.
    VornBType solid = FALSE, depthCue = TRUE;
    int lineWidth = 1, size = 5;
    double normalLength = 0.1, fineness = 0.005;
    char *appName = VornStrdup("Kelmo");
    char *font = nullptr;
    char *title = VornStrdup("old title");
    char **bindings = MakeList({"old"});
    VornConfigStruct table[] = {
        {"AppName", "", &appName, VORN_CFG_STRING},
        {"LineWidth", "", &lineWidth, VORN_CFG_INTEGER},
        {"Solid", "", &solid, VORN_CFG_BOOLEAN},
        {"DepthCue", "", &depthCue, VORN_CFG_BOOLEAN},
        {"NormalLength", "", &normalLength, VORN_CFG_REAL},
        {"Fineness", "", &fineness, VORN_CFG_REAL},
        {"Bindings", "", &bindings, VORN_CFG_STRING_LIST},
        {"Font", "", &font, VORN_CFG_STRING},
        {"Title", "", &title, VORN_CFG_STRING},
        {"Size", "", &size, VORN_CFG_INTEGER},
    };
    const int count = sizeof(table) / sizeof(table[0]);

    CapturedMessages messages;
    ASSERT_NE(VornConfig(path.c_str(), table, count), nullptr);

    // The # inside the quotes belongs to the value, while the one after them starts a comment. The
    // key is found although the file spells it "appname".
    EXPECT_STREQ(appName, "Kel#mo");
    EXPECT_EQ(lineWidth, 1);
    EXPECT_EQ(solid, TRUE); // line 15 is bad and keeps the value of line 6
    EXPECT_EQ(depthCue, FALSE);
    // 0.25 is exact in binary, so plain equality is enough here.
    EXPECT_EQ(normalLength, 0.25);
    EXPECT_EQ(fineness, 0.005);
    EXPECT_EQ(ListItems(bindings), (std::vector<std::string>{"a b", "c", "bare", "d", "e#f", "g"}));
    // An unquoted string value runs over its blanks to the end of the line.
    EXPECT_STREQ(font, "Times New Roman");
    EXPECT_STREQ(title, "old title");
    // 99999999999 is beyond INT_MAX (2147483647) and is refused, not clipped or wrapped.
    EXPECT_EQ(size, 5);

    const std::vector<std::string> expected = {
        path + ":3: unknown key \"UnknownKey\" ignored\n",
        path + ":4: malformed integer value of \"LineWidth\" ignored\n",
        path + ":5: malformed integer value of \"LineWidth\" ignored\n",
        path + ":9: malformed real value of \"Fineness\" ignored\n",
        path + ":15: malformed boolean value of \"Solid\" ignored\n",
        path + ":16: malformed string value of \"Title\" ignored\n",
        path + ":17: value without a key ignored\n",
        path + ":18: malformed integer value of \"Size\" ignored\n",
    };
    // Compares the whole list, so order and wording count and an extra message for a good line
    // fails too.
    EXPECT_EQ(messages.Messages, expected);
    VornConfigFreeValues(table, count);
    // Freeing also resets the pointers to null, which Settings::Scramble relies on.
    EXPECT_EQ(appName, nullptr);
    EXPECT_EQ(bindings, nullptr);
}

// Menu paths escape a dot that belongs to a label as "\." (the path splits
// at the others): the two characters are kept, written with one backslash
// or two, at the end of the label or inside it; other unknown escapes stay
// errors.
TEST(VornConfig, AnEscapedDotIsKeptForMenuPaths)
{
    ScratchDir dir;
    std::string path = dir.Write("menu.cfg",
                                 "Menu \"Curves.Crv Interp\\.\" \"Srf\\. Mid\"\n"  // 1
                                 "   \"Doubled\\\\.\"\n"                          // 2
                                 "   \"bad\\q\"\n");                              // 3
    char **menu = MakeList({"old"});
    VornConfigStruct table[] = {{"Menu", "", &menu, VORN_CFG_STRING_LIST}};
    CapturedMessages messages;
    ASSERT_NE(VornConfig(path.c_str(), table, 1), nullptr);
    EXPECT_EQ(ListItems(menu),
              (std::vector<std::string>{"Curves.Crv Interp\\.", "Srf\\. Mid", "Doubled\\."}));
    EXPECT_EQ(messages.Messages,
              (std::vector<std::string>{path + ":3: malformed string list value of \"Menu\" ignored\n"}));
    VornConfigFreeValues(table, 1);
}

TEST(VornConfig, BooleanWordsInAnyCase)
{
    ScratchDir dir;
    const char *trueWords[] = {"TRUE", "true", "1", "on", "YES", "True"};
    const char *falseWords[] = {"FALSE", "false", "0", "off", "no", "OFF"};
    VornBType value = -1;
    VornConfigStruct table[] = {{"Flag", "", &value, VORN_CFG_BOOLEAN}};
    for (const char *word : trueWords) {
        // Set to the opposite first, so a word that is ignored can't pass on the value left by the
        // previous one.
        value = FALSE;
        std::string path = dir.Write("b.cfg", std::string("Flag ") + word + "\n");
        ASSERT_NE(VornConfig(path.c_str(), table, 1), nullptr);
        EXPECT_EQ(value, TRUE) << word;
    }
    for (const char *word : falseWords) {
        value = TRUE;
        std::string path = dir.Write("b.cfg", std::string("Flag ") + word + "\n");
        ASSERT_NE(VornConfig(path.c_str(), table, 1), nullptr);
        EXPECT_EQ(value, FALSE) << word;
    }
}

TEST(VornConfig, MissingFileGivesNullAndKeepsDefaults)
{
    ScratchDir dir;
    int value = 17;
    VornConfigStruct table[] = {{"Value", "", &value, VORN_CFG_INTEGER}};
    CapturedMessages messages;
    // Three ways to find nothing: a full path to an absent file, a bare name that has to be
    // searched for, and an empty name.
    EXPECT_EQ(VornConfig(dir.Path("absent.cfg").c_str(), table, 1), nullptr);
    EXPECT_EQ(VornConfig("vorn-no-such-config-file", table, 1), nullptr);
    EXPECT_EQ(VornConfig("", table, 1), nullptr);
    EXPECT_EQ(value, 17);
    EXPECT_TRUE(messages.Messages.empty()); // the caller says what it missed

    // Checked after the messages, so this test leaves open whether a folder is reported. On some
    // platforms a folder can be opened like a file, so a successful open alone would not do.
    EXPECT_EQ(VornConfig(dir.Dir().c_str(), table, 1), nullptr) << "a folder is not a file";
}

TEST(VornConfig, RelativeNameIsSearchedAndMayOmitTheExtension)
{
    ScratchDir dir;
    std::string path = dir.Write("KelmoVornTest.cfg", "Value 3\n");
    std::string nested = dir.Write("sub/other.cfg.bak", "Value 4\n");
    // The search path outlives this test's objects, so it is cleared at the end; otherwise later
    // tests would still search this scratch folder.
    VornSearchPathAddDir(dir.Dir().c_str());
    int value = 0;
    VornConfigStruct table[] = {{"Value", "", &value, VORN_CFG_INTEGER}};

    const char *read = VornConfig("KelmoVornTest", table, 1); // the program passes its own name
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::string(read), path);
    EXPECT_EQ(value, 3);

    // A name that already has its full extension is found as it stands, below the searched folder.
    read = VornConfig("sub/other.cfg.bak", table, 1);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::string(read), nested);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(VornConfig("sub/other", table, 1), nullptr); // ".cfg" is the only extension tried
    VornSearchPathClear();
}

TEST(VornConfig, SaveToAFolderThatDoesNotExistReportsAndFails)
{
    ScratchDir dir;
    int value = 1;
    VornConfigStruct table[] = {{"Value", "", &value, VORN_CFG_INTEGER}};
    CapturedMessages messages;
    std::string path = dir.Path("no-such-folder/KelmoGui64.cfg");
    // Zero means failure; the missing parent folder is not created.
    EXPECT_EQ(VornConfigSave(path.c_str(), table, 1), 0);
    // Stops the test here if there is no message, since the next line indexes the first one.
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_NE(messages.Messages[0].find(path), std::string::npos);
}
