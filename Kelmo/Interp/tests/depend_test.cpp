// Dependency re-evaluation.
#include <fstream>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "BaseTestSupport.h"
#include "InterpTestFixture.h"

namespace
{

namespace fs = std::filesystem;

// Writes small scripts to a temporary folder or runs statements directly, with the Dependency
// state switched on, then checks the recomputed values, status messages and recorded dependency
// data. Folder must stay declared before Script, whose initializer reads its path.
class DependTest : public InterpTest
{
  protected:
    TempFolder Folder;
    fs::path Script = fs::path(Folder.Path) / "depend_test.vrn";
};

TEST_F(DependTest, IncludedScriptRecomputesDependents)
{
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // include reads it.
    std::ofstream(Script) << "a = 1;\nb = a * 2;\na = 5;\n";
    SetState("Dependency", 2);
    Run("include(\"" + Script.string() + "\");");
    EXPECT_EQ(Number("B"), 10.0);
    ASSERT_FALSE(Host.Status.empty());
    EXPECT_EQ(Host.Status.back(), "Vorn Info: Reeval: B=A*2;");
}

TEST_F(DependTest, StatementsTypedOneByOneEndWithTheCycleMessage)
{
    SetState("Dependency", 1);
    Run("a = 1;");
    Run("b = a * 2;");
    Run("a = 5;");
    // B keeps 1 * 2 = 2; a recomputation would have given 10.
    EXPECT_EQ(Number("B"), 2.0);
    ASSERT_FALSE(Host.Status.empty());
    EXPECT_EQ(Host.Status.back(), "Cycles detected in dependencies; aborted");
}

TEST_F(DependTest, AssignmentOfItselfDoesNotDependOnItself)
{
    SetState("Dependency", 1);
    std::ofstream(Script) << "x = 1;\nx = x + 1;\n";
    Run("include(\"" + Script.string() + "\");");
    VPObjectStruct *x = VornDBFindObject("X");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->U.R, 2.0);
    EXPECT_EQ(VPODGetNumParameters(x), 0);
    EXPECT_EQ(VPODGetNumDependents(x), 0);
    // The expression is still recorded, even though no link to itself is.
    EXPECT_STREQ(VPODGetEvalExpr(x), "X=X+1;");
}

} // namespace
