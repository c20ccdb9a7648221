// The file dialog asked for by a file parameter's filter text.
#include <gtest/gtest.h>

#include "VrnDspFileFilter.h"

// The letters before the ':' choose the dialog and the rest becomes the wildcard unchanged; of
// these requests only plain reading demands an existing file.
TEST(FileFilter, ReadWriteAndWildcards)
{
    VrnDspFileDialogRequest read =
        VrnDspParseFileFilter("RE:TEXT file (*.txt)|*.txt|All files (*.*)|*.*");
    EXPECT_EQ(read.Title, "Please choose a file name to read");
    EXPECT_EQ(read.Wildcard, "TEXT file (*.txt)|*.txt|All files (*.*)|*.*");
    EXPECT_FALSE(read.Save);
    EXPECT_TRUE(read.MustExist);

    VrnDspFileDialogRequest write = VrnDspParseFileFilter("W:XML file (*.xml)|*.xml");
    EXPECT_EQ(write.Title, "Please choose a file name to write");
    EXPECT_TRUE(write.Save);
    EXPECT_FALSE(write.MustExist);

    VrnDspFileDialogRequest both = VrnDspParseFileFilter("RIG");
    // With no ':' in the text the wildcard is a built-in one.
    EXPECT_EQ(both.Wildcard, "Vorn text files (*.vtd)|*.vtd|All files (*.*)|*.*");
    EXPECT_FALSE(both.MustExist);
    // A null filter is accepted and leaves the wildcard empty.
    EXPECT_EQ(VrnDspParseFileFilter(nullptr).Wildcard, "");
}
