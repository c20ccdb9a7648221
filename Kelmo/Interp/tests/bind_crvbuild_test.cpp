// CRVBUILD writes the kernel's complaints about an operation to the error
// stream and still answers with the construction's size.
#include <gtest/gtest.h>

#include "InterpTestFixture.h"

namespace {

class CrvBuild : public InterpTest
{
};

TEST_F(CrvBuild, KernelComplaintGoesToTheErrorStreamAndTheSizeIsKept)
{
    // The setup runs before the capture starts, so that the text compared below comes from the
    // refused call alone.
    Run("n = crvbuild(0, list(0));\nn = crvbuild(1, list(2, 3));\n");
    testing::internal::CaptureStderr();
    Run("n = crvbuild(17, list(4));\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "CrvIncCnstrct: point index 4 out of range\n");
    // The refused operation answers 1, the size the setup left, not an error code.
    EXPECT_EQ(Number("N"), 1.0);

    // Only one stderr capture can be active at a time, so the previous one has to be read before
    // this starts.
    testing::internal::CaptureStderr();
    Run("n = crvbuild(5, list(1));\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "CrvIncCnstrct: order must be 2 to 64\n");
    EXPECT_EQ(Number("N"), 1.0);
}

TEST_F(CrvBuild, ConstructingFromOnePointFailsWithMinusOne)
{
    Run("n = crvbuild(0, list(0));\nn = crvbuild(1, list(2, 3));\n");
    testing::internal::CaptureStderr();
    Run("n = crvbuild(19, list(0, 0));\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "CrvIncCnstrct: a curve needs at least two points\n");
    // Unlike the refusals above, a failed construction answers -1, and it is reported twice: on
    // stderr and as level 1 output.
    EXPECT_EQ(Number("N"), -1.0);
    EXPECT_NE(Host.TextAt(1).find("CrvCreateInc: Failed to close and construct a curve."),
              std::string::npos)
        << Host.TextAt(1);
}

} // namespace
