// The GUI-side built-ins against a recording host: FREE, VARLIST(1), GETLINE,
// LOGFILE, CHDIR, CLNTWRITE, GUPDATEPARAMS.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "InterpTestFixture.h"
#include "VornBuiltinsGui.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path &Path)
{
    // The file is opened afresh on each call, so the text is what has reached the file by then. A
    // file that cannot be opened gives an empty text, not an error.
    std::ifstream in(Path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(InterpTest, FreeRemovesTheVariableAndItsSceneObject)
{
    Run("a = box(vector(0, 0, 0), 1, 1, 1);");
    ASSERT_NE(VornDBFindObject("A"), nullptr);
    Run("free(a);");
    EXPECT_EQ(VornDBFindObject("A"), nullptr);
    ASSERT_EQ(Host.Deleted.size(), 1u);
    EXPECT_EQ(Host.Deleted[0], "A");
    Run("free(box(vector(0, 0, 0), 1, 1, 1));"); // no variable: only the scene is asked
    EXPECT_EQ(Host.Deleted.size(), 2u);
}

TEST_F(InterpTest, VarlistInFullIndentsAndDescribesEachObject)
{
    Run("a = 5;");
    Host.Clear();
    Run("varlist(1);");
    // The text at level 3 starts with the echoed command. The match runs on into a second indented
    // Object line, so A must come first and not be the last one listed.
    EXPECT_NE(Host.TextAt(3).find("varlist(1);\n    Object \"A\", type \"numeric\".\n    Object"),
              std::string::npos);
    EXPECT_NE(Output().find("[NUMBER 5"), std::string::npos);
}

TEST_F(InterpTest, GetlineReadsTheKindAskedForOrGivesTheText)
{
    // The calls take these answers in order. Kind 3 turns 1,2,3 into a point, but 1 2 is one
    // coordinate short and comes back as text; kind 2 reads a number, kind 5 a plane of four
    // numbers, kind 4 a vector. Commas and blanks both separate. The sixth call further down finds
    // no answer left.
    Host.Answers = {"1,2,3", "1 2", "7.5", "1 2 3 4", "4 5 6"};
    Run("p = getline(3); q = getline(3); n = getline(2); l = getline(5); v = getline(4);");
    const VPObjectStruct *p = VornDBFindObject("P");
    ASSERT_TRUE(p != nullptr && p->ObjType == VP_OBJ_POINT);
    EXPECT_EQ(p->U.Pt[2], 3.0);
    const VPObjectStruct *q = VornDBFindObject("Q");
    ASSERT_TRUE(q != nullptr && q->ObjType == VP_OBJ_STRING);
    EXPECT_STREQ(q->U.Str, "1 2");
    EXPECT_EQ(Number("N"), 7.5);
    EXPECT_EQ(VornDBFindObject("L")->ObjType, VP_OBJ_PLANE);
    EXPECT_EQ(VornDBFindObject("V")->ObjType, VP_OBJ_VECTOR);
    ASSERT_EQ(Host.Dialogs.size(), 5u);
    EXPECT_EQ(Host.Dialogs[0], "Vorn Interpreter get line:");
    Run("c = getline(2);"); // cancelled: an empty string
    const VPObjectStruct *c = VornDBFindObject("C");
    ASSERT_TRUE(c != nullptr && c->ObjType == VP_OBJ_STRING);
    EXPECT_STREQ(c->U.Str, "");
}

TEST_F(InterpTest, LogfileWritesMessagesWhileLogging)
{
    const fs::path log = fs::temp_directory_path() / ("vorn_log_" + std::to_string(::getpid()));
    // Naming the file and starting to log are two separate calls: the name first, then 1 to start.
    Run("logfile(\"" + log.string() + "\"); logfile(1);");
    EXPECT_TRUE(VornLogFileOpen());
    // The C++ literal leaves two backslashes and an n in the script, which PRINTF ends up writing
    // as one newline.
    Run("printf(\"logged\\\\n\", nil());");
    Run("logfile(0);");
    // What was logged is in the file for the next command to read.
    EXPECT_EQ(Contents(log), "logged\n");
    // Flag 0 stops the writing but keeps the log open, so the two prints that follow must leave
    // the file as it is.
    EXPECT_TRUE(VornLogFileOpen());
    Run("printf(\"not logged\\\\n\", nil());");
    Run("logfile(1);"); // a number does not resume a stopped log
    Run("printf(\"still not\\\\n\", nil());");
    Run("logfile(\"\");");
    EXPECT_FALSE(VornLogFileOpen());
    EXPECT_EQ(Contents(log), "logged\n");

    // A log over an old file: the old one stays until the log is closed.
    Run("logfile(\"" + log.string() + "\"); logfile(1);");
    Run("printf(\"second log\\\\n\", nil());");
    EXPECT_EQ(Contents(log), "logged\n");
    Run("logfile(\"\");");
    // The second log replaces the old text and is not appended to it.
    EXPECT_EQ(Contents(log), "second log\n");
    fs::remove(log);

    Run("logfile(\"/nonexistent/dir/log\"); logfile(1);");
    EXPECT_NE(Output().find("Failed to open log file \"/nonexistent/dir/log\""), std::string::npos);
    EXPECT_FALSE(VornLogFileOpen());
    Run("logfile(\"\");");
}

TEST_F(InterpTest, ChdirChangesTheWorkingFolder)
{
    // The working folder belongs to the whole process, so it is saved here and put back at the
    // end; otherwise later tests would resolve relative paths elsewhere.
    const fs::path before = fs::current_path();
    Run("chdir(\"" + fs::temp_directory_path().string() + "\");");
    // The temporary folder may be reached through a symbolic link, while the current path comes
    // back resolved, so the expected side is made canonical too.
    EXPECT_EQ(fs::current_path(), fs::canonical(fs::temp_directory_path()));
    Run("chdir(\"/nonexistent/dir\");"); // not reported, nothing changes
    EXPECT_EQ(fs::current_path(), fs::canonical(fs::temp_directory_path()));
    fs::current_path(before);
}

TEST_F(InterpTest, ClntwriteHandsAPreparedCopyToTheScene)
{
    VPSetPolyListCirc(FALSE); // chains, so that the copy's rings show
    Run("b = box(vector(0, 0, 0), 1, 1, 1); attrib(b, \"color\", 3);");
    VPObjectStruct *b = VornDBFindObject("B");
    // This attribute, set by number, must be gone from the copy, while color, set by the script,
    // must survive.
    AttrIDSetObjectIntAttrib(b, 479, 1);
    Run("clntwrite(0, b);");
    // The flag is global, so it is set back before the first assertion that could leave the test
    // early.
    VPSetPolyListCirc(TRUE);
    ASSERT_EQ(Host.Inserted.size(), 1u);
    const VPObjectStruct *copy = Host.Inserted[0];
    EXPECT_NE(copy, b);
    EXPECT_STREQ(VPGetObjectName(copy), "B");
    EXPECT_EQ(AttrIDGetObjectIntAttrib(copy, 479), VORN_ATTR_MISSING_INT);
    EXPECT_EQ(AttrGetIntAttrib(copy->Attr, "color"), 3);
    const VPVertexStruct *first = copy->U.Pl->PVertex;
    // B was built as an open chain, so a last vertex that leads back to the first shows that
    // CLNTWRITE closed the ring on the copy.
    EXPECT_EQ(VPGetLastVrtx(const_cast<VPVertexStruct *>(first))->Pnext, first);
}

TEST_F(InterpTest, GupdateparamsHandsTheValuesToTheHost)
{
    Run("b = box(vector(0, 0, 0), 1, 1, 1);");
    Run("gupdateparams(b, \"Func12\", list(1, 2, 3));");
    ASSERT_EQ(Host.ParamUpdates.size(), 1u);
    EXPECT_EQ(Host.ParamUpdates[0].Name, "B");
    // The count is the length of the list passed, here 3.
    EXPECT_EQ(Host.ParamUpdates[0].Count, 3);
    EXPECT_EQ(Host.ParamUpdates[0].FuncId, "Func12");
    EXPECT_NE(Host.TextAt(3).find("GUpdateParams invoked on object \"B\", Kelmo ID \"Func12\"\n"),
              std::string::npos);
}

} // namespace
