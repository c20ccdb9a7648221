// Script files: written with their include line and property section, read
// back without them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BaseTestSupport.h"
#include "VrnDspScriptFile.h"

namespace
{

// Binary mode keeps line breaks untranslated, so the tests compare the bytes really on disk.
std::string FileText(const std::string &Path)
{
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The section starts with a line break of its own, which must vanish again on reading.
const std::string kProps = "\n#Def_Scene_OGL_OBJ_PROPS = \"0A\";##\n#box_OGL_OBJ_PROPS = \"0B\";##\n";

} // namespace

TEST(ScriptFile, HeaderNamesTheStartupScriptBehindItsFolder)
{
    // Just the part behind the last "/" goes into the line; a quote in it is escaped so that the
    // string stays closed.
    EXPECT_EQ(VrnDspScriptHeaderLine("Kelmo/Kelmoinit.vrn"), "include(\"Kelmoinit.vrn\");\n");
    EXPECT_EQ(VrnDspScriptHeaderLine("init.vrn"), "include(\"init.vrn\");\n");
    EXPECT_EQ(VrnDspScriptHeaderLine("a/b\"c"), "include(\"b\\\"c\");\n");
}

TEST(ScriptFile, WriteThenReadGivesTheSameTextByteForByte)
{
    TempFolder folder;
    const std::string path = folder.Path + "/s.vrn";
    const std::string header = VrnDspScriptHeaderLine("Kelmo/Kelmoinit.vrn");
    const std::string bodies[] = {
        "a = 1;\n# note\nb = a * 2;\n",
        "include(\"mine.vrn\");\nc = 3;",     // a user's own include line
        "s = \"#box_OGL_OBJ_PROPS = \";\n\n", // looks like a property line
        "",
    };
    for (const std::string &body : bodies) {
        // Each body is written with and without a property section. Reading has to take off the
        // header and the section at the end, but nothing in the body that merely resembles them.
        for (const std::string &props : {std::string(), kProps}) {
            ASSERT_TRUE(VrnDspScriptWriteFile(path, header, body, props));
            EXPECT_EQ(FileText(path), header + body + props);
            std::string read;
            ASSERT_TRUE(VrnDspScriptReadFile(path, header, &read));
            EXPECT_EQ(read, body);
        }
    }
}

TEST(ScriptFile, FailuresReportAndLeaveNoFileBehind)
{
    TempFolder folder;
    // A marker text: a failed read must leave the caller's string alone.
    std::string read = "kept";
    EXPECT_FALSE(VrnDspScriptReadFile(folder.Path + "/missing.vrn", "", &read));
    EXPECT_EQ(read, "kept");
    // The folder does not exist, and writing does not create it.
    EXPECT_FALSE(VrnDspScriptWriteFile(folder.Path + "/no/such/dir/s.vrn", "", "a = 1;", ""));
    EXPECT_FALSE(VrnDspScriptWriteFile("", "", "a = 1;", ""));

    // Replacing an existing script keeps no temporary file beside it.
    const std::string path = folder.Path + "/s.vrn";
    ASSERT_TRUE(VrnDspScriptWriteFile(path, "", "old", ""));
    // The second write goes over an existing file, the case where a leftover could remain.
    ASSERT_TRUE(VrnDspScriptWriteFile(path, "", "new", ""));
    EXPECT_EQ(FileText(path), "new");
    int files = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(folder.Path))
        ++files;
    // One entry means that the script itself is all the folder holds.
    EXPECT_EQ(files, 1);
}
