// The file-backed registry: keys and values as the registry they stand in
// for keeps them, the file read back as written, malformed files refused,
// and files replaced whole.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Registry.h"
#include "ReplaceFile.h"

namespace
{

using registry::Registry;
using registry::Status;

// Checks the registry through its public calls, and the file writer directly, on real files. Tests
// that touch the disk work inside a TempDir, whose destructor removes the folder even when an
// ASSERT leaves the test early, so no file passes from one test to the next. FileText and
// FolderEntries look at the disk without going through Registry, to show what was really written
// or left over. The last test changes the environment of the whole process instead and puts it
// back itself.
class TempDir
{
  public:
    TempDir()
    {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string. Path stays empty when no folder could be made.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kelmo-registry-XXXXXX").string();
        Path = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TempDir()
    {
        std::error_code ignored;
        // The error_code overload is needed here: an exception leaving a destructor would end the
        // whole test program.
        std::filesystem::remove_all(Path, ignored);
    }
    std::filesystem::path Path;
};

std::string FileText(const std::filesystem::path &Path)
{
    // A file that cannot be opened gives an empty string, just as an empty file does, so compare
    // the result with text that is not empty.
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> FolderEntries(const std::filesystem::path &Folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(Folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order; without the sort, comparing against a list of several
    // names could fail at random.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Registry, KeysAndValuesIgnoreCaseAndKeepTheirFirstSpelling)
{
    Registry keys;
    ASSERT_EQ(keys.SetString("Software\\Classes\\.KTD\\ShellEx", "", "handler"), Status::Success);
    ASSERT_EQ(keys.SetString("software\\classes\\.ktd\\shellex", "Mode", "a"), Status::Success);
    ASSERT_EQ(keys.SetString("SOFTWARE\\Classes\\.ktd\\ShellEx", "MODE", "b"), Status::Success);
    EXPECT_EQ(keys.GetString("Software\\Classes\\.ktd\\SHELLEX", ""), "handler");
    EXPECT_EQ(keys.GetString("Software\\Classes\\.ktd\\ShellEx", "mode"), "b");
    // A value that was never set is nullopt, which differs from a value set to an empty string.
    EXPECT_EQ(keys.GetString("Software\\Classes\\.ktd\\ShellEx", "other"), std::nullopt);
    // The keys above were made on the way, as the registry makes them.
    EXPECT_TRUE(keys.HasKey("software\\CLASSES"));
    // One SetString on a path of four parts makes four keys. The two later spellings add none and
    // leave .KTD and ShellEx as first written.
    EXPECT_EQ(keys.Keys(), (std::vector<std::string>{"Software", "Software\\Classes",
                                                     "Software\\Classes\\.KTD",
                                                     "Software\\Classes\\.KTD\\ShellEx"}));
    // In turn: no path, an empty first, last and middle part, then the control characters newline
    // and DEL.
    for (const char *bad : {"", "\\a", "a\\", "a\\\\b", "a\nb", "a\x7f"})
        EXPECT_EQ(keys.SetString(bad, "", "x"), Status::InvalidData) << bad;
    // The explicit length keeps the zero byte; built from the bare literal, the name would end at
    // "n" and be valid.
    EXPECT_EQ(keys.SetString("a", std::string("n\0m", 3), "x"), Status::InvalidData);
}

TEST(Registry, DeletingATreeTakesTheKeyAndWhatIsBelowItOnly)
{
    Registry keys;
    // A\Keyboard and A\Key2 share their first letters with A\Key, so a delete that matched by bare
    // prefix, without the separator, would take them too.
    for (const char *key : {"A\\Key", "A\\Key\\Sub", "A\\Key\\Sub\\Deeper", "A\\Keyboard", "A\\Key2",
                            "B\\Key"})
        ASSERT_EQ(keys.SetString(key, "", key), Status::Success);
    EXPECT_EQ(keys.DeleteTree("a\\KEY"), Status::Success);
    // '2' sorts before 'b', so Key2 precedes Keyboard although it was set later. A stays, since
    // only the key named and those below it go.
    EXPECT_EQ(keys.Keys(),
              (std::vector<std::string>{"A", "A\\Key2", "A\\Keyboard", "B", "B\\Key"}));
    EXPECT_EQ(keys.DeleteTree("A\\Key"), Status::NotFound);
}

TEST(Registry, FileReadsBackEveryCharacterAsWritten)
{
    TempDir folder;
    const std::filesystem::path file = folder.Path / "nested" / "Kelmo" / "registry";
    const std::vector<std::pair<std::string, std::string>> values = {
        {"", "Zizezo Thumbnail Handler"},
        {"quote\"d", "say \"hi\""},
        {"back\\slash", "C:\\path\\"},
        {"lines", "one\ntwo\r\nthree\tfour"},
        {"=[]@;", "]=\"@"},
        {"empty", ""},
        {"utf8", "Gr\xc3\xbc\xc3\x9f"}};
    Registry written;
    // The key holds a ']' of its own, so a reader that ended the header at the first one would cut
    // the path short.
    for (const auto &[name, data] : values)
        ASSERT_EQ(written.SetString("Software\\Odd [key] \"name\"", name, data), Status::Success);
    ASSERT_EQ(written.SetString("Software\\Other", "x", "y"), Status::Success);
    ASSERT_EQ(written.Save(file), Status::Success);
    // Only the file itself is left in its folder (no temporary file).
    EXPECT_EQ(FolderEntries(file.parent_path()), std::vector<std::string>{"registry"});

    Registry read;
    // This key is not in the file; its absence after Load shows that loading replaces the table
    // and does not merge into it.
    ASSERT_EQ(read.SetString("Stale\\Key", "", "gone after loading"), Status::Success);
    ASSERT_EQ(read.Load(file), Status::Success);
    EXPECT_EQ(read.Keys(), written.Keys());
    for (const auto &[name, data] : values)
        EXPECT_EQ(read.GetString("Software\\Odd [key] \"name\"", name), data) << name;
    EXPECT_FALSE(read.HasKey("Stale\\Key"));

    Registry missing;
    EXPECT_EQ(missing.Load(folder.Path / "none"), Status::Success);
    EXPECT_TRUE(missing.Keys().empty());
}

TEST(Registry, MalformedFilesAreRefusedWhole)
{
    TempDir folder;
    const std::filesystem::path file = folder.Path / "registry";
    // In the second case the quote after '=' closes the name, so x stands where '=' belongs. Key
    // paths are not escaped in the file: the ninth case reads [A\\B] there and has an empty middle
    // part.
    const char *cases[] = {
        "@=\"value before any key\"\n",
        "[Key]\n\"unterminated=\"x\"\n",
        "[Key]\n\"name\"=\"bad escape \\q\"\n",
        "[Key]\n\"name\"=\"x\" trailing\n",
        "[Key]\n\"name\" \"no equals\"\n",
        "[Key]\nname=\"unquoted name\"\n",
        "[]\n",
        "[\\Key]\n",
        "[A\\\\B]\n",
        "[Key\n",
    };
    for (const char *text : cases) {
        // A good key first, except for the value that comes before any key.
        const bool first = text == cases[0];
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before Load opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << (first ? "" : "[Good]\n@=\"x\"\n") << text;
        Registry keys;
        EXPECT_EQ(keys.Load(file), Status::InvalidData) << text;
        EXPECT_TRUE(keys.Keys().empty()) << text;
    }
}

TEST(Registry, ReplacingAFileThatCannotBeWrittenLeavesNoTrace)
{
    TempDir folder;
    // A folder where the file should be: the rename fails, the folder stays.
    std::filesystem::create_directories(folder.Path / "taken" / "inside");
    EXPECT_EQ(registry::ReplaceFile(folder.Path / "taken", "text"), Status::WriteFault);
    EXPECT_EQ(FolderEntries(folder.Path), std::vector<std::string>{"taken"});
    // A file where the folder should be.
    std::ofstream(folder.Path / "plain") << "old";
    // This fails while making the folder, before any temporary file exists, hence AccessDenied and
    // not the WriteFault of a failed rename.
    EXPECT_EQ(registry::ReplaceFile(folder.Path / "plain" / "registry", "text"),
              Status::AccessDenied);
    EXPECT_EQ(FileText(folder.Path / "plain"), "old");
    // And an existing file is replaced whole.
    ASSERT_EQ(registry::ReplaceFile(folder.Path / "plain", "new"), Status::Success);
    EXPECT_EQ(FileText(folder.Path / "plain"), "new");
}

TEST(Registry, DefaultFileFollowsTheXdgConfigFolder)
{
    const char *savedHome = getenv("HOME");
    const char *savedConfig = getenv("XDG_CONFIG_HOME");
    // setenv may invalidate what getenv returned, so the text is copied first. The old pointers
    // are later only tested for null, to tell an unset variable from an empty one.
    const std::string home = savedHome ? savedHome : "", config = savedConfig ? savedConfig : "";
    setenv("HOME", "/home/someone", 1);
    setenv("XDG_CONFIG_HOME", "/elsewhere/config", 1);
    // Use EXPECT, not ASSERT, from here on: an ASSERT would return before the variables are
    // restored.
    EXPECT_EQ(registry::DefaultRegistryFile(), "/elsewhere/config/Kelmo/registry");
    // A relative folder is not one the XDG rules accept.
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    EXPECT_EQ(registry::DefaultRegistryFile(), "/home/someone/.config/Kelmo/registry");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(registry::DefaultRegistryFile(), "/home/someone/.config/Kelmo/registry");
    unsetenv("HOME");
    EXPECT_EQ(registry::DefaultRegistryFile(), std::filesystem::path());
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
    savedConfig ? setenv("XDG_CONFIG_HOME", config.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}

} // namespace
