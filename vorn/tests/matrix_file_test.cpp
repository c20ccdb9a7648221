// Matrix files: a view matrix, and a projection only when one is given, read
// back bit for bit; anything that is not a matrix file is refused by name.
#include <cstring>

#include <gtest/gtest.h>

#include "files_samples.h"
#include "misc_test_support.h"
#include "vp_test_support.h"

namespace {

// Gives entry [i][j] the value Awkward(Seed + 4i + j) times j + 1. With Seed 5, entry [2][3] is
// Awkward(16) * 4.
void FillAwkward(VornHmgnMatType Mat, int Seed)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            Mat[i][j] = files_test::Awkward(Seed + 4 * i + j) * (j + 1);
}

TEST(MatrixFile, ViewAndProjectionComeBackBitForBit)
{
    vorn_test::ScratchDir dir;
    VornHmgnMatType view, projection, readView, readProjection;
    FillAwkward(view, 0);
    FillAwkward(projection, 5);
    const std::string path = dir.Path("views.vmd");
    ASSERT_TRUE(VPPutMatrixFile(path.c_str(), view, projection, TRUE));
    VornBType hasProjection = FALSE;
    ASSERT_TRUE(VPGetMatrixFile(path.c_str(), readView, readProjection, &hasProjection));
    EXPECT_TRUE(hasProjection);
    // Compares bytes without a tolerance, so a single digit lost in the text form fails the test.
    EXPECT_EQ(std::memcmp(view, readView, sizeof view), 0);
    EXPECT_EQ(std::memcmp(projection, readProjection, sizeof projection), 0);

    // Writes over the same path, so the projection of the first file must be gone.
    ASSERT_TRUE(VPPutMatrixFile(path.c_str(), view, nullptr, FALSE));
    ASSERT_TRUE(VPGetMatrixFile(path.c_str(), readView, nullptr, &hasProjection));
    // The flag is still TRUE from the first read, so the reader has to clear it and not merely
    // leave it alone.
    EXPECT_FALSE(hasProjection);
    EXPECT_EQ(std::memcmp(view, readView, sizeof view), 0);
}

TEST(MatrixFile, OtherFilesAreRefusedWithTheirName)
{
    vp_test::ReportRecorder reports;
    vorn_test::ScratchDir dir;
    VornHmgnMatType view;
    // In order: wrong kind of object, wrong name, one matrix too many, text cut short, nothing at
    // all.
    const std::pair<const char *, const char *> cases[] = {
        {"number.vmd", "[OBJECT VIEW_MAT [NUMBER 1.0]]\n"},
        {"named.vmd", "[OBJECT OTHER [MATRIX 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1]]\n"},
        {"three.vmd", "[OBJECT VIEW_MAT [MATRIX 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1]]\n"
                      "[OBJECT PRSP_MAT [MATRIX 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1]]\n"
                      "[OBJECT PRSP_MAT [MATRIX 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1]]\n"},
        {"cut.vmd", "[OBJECT VIEW_MAT [MATRIX 1 0 0"},
        {"empty.vmd", ""},
    };
    for (const auto &[name, text] : cases) {
        SCOPED_TRACE(name);
        // Otherwise a message from the previous case could satisfy the check below.
        reports.Clear();
        const std::string path = dir.Write(name, text);
        EXPECT_FALSE(VPGetMatrixFile(path.c_str(), view, nullptr, nullptr));
        ASSERT_FALSE(reports.Fatals.empty());
        // Only the last message has to name the file; others may come before it.
        EXPECT_NE(reports.Fatals.back().find(path), std::string::npos);
    }
    reports.Clear();
    EXPECT_FALSE(VPGetMatrixFile(dir.Path("missing.vmd").c_str(), view, nullptr, nullptr));
    EXPECT_FALSE(reports.Fatals.empty());
    // On Linux this device opens normally but fails writes for lack of space, so the failure has
    // to be noticed while writing or closing.
    EXPECT_FALSE(VPPutMatrixFile("/dev/full", view, nullptr, FALSE));
}

} // namespace
