// How the file commands read their dialogs' answers.
#include <gtest/gtest.h>

#include "VrnDspFileCommands.h"

namespace
{

// Checks the file commands' choices without opening a dialog: the save mode for a filter index,
// the filter text and the print scale. The index counts the text's entries from 0, so their order
// must match the modes.
TEST(FileCommands, ChosenFilterSelectsTheSaveMode)
{
    EXPECT_EQ(VrnDspSaveModeForFilter(0), 2) << "Kelmo text: the scene file";
    EXPECT_EQ(VrnDspSaveModeForFilter(1), 1) << "Vorn text: the kernel's data file";
    for (int exportFilter : {2, 4, 12})
        EXPECT_EQ(VrnDspSaveModeForFilter(exportFilter), 3) << "export by extension";
}

TEST(FileCommands, ObjectWithGeometryIsOfferedTheExportList)
{
    EXPECT_STREQ(VrnDspSaveFilterFor(false),
                 "Kelmo text files (*.ktd)|*.ktd|Vorn text files (*.vtd)|*.vtd");
    EXPECT_NE(std::string(VrnDspSaveFilterFor(true)).find("|STL files (*.stl)|*.stl|"),
              std::string::npos);
}

TEST(FileCommands, PrintScaleFitsTheWindowOnThePage)
{
    // The smaller ratio wins: 4000 / 1000 = 4 against 6000 / 500 = 12.
    EXPECT_DOUBLE_EQ(VrnDspPrintScale(1000, 500, 4000, 6000), 4.0);
    EXPECT_DOUBLE_EQ(VrnDspPrintScale(500, 1000, 4000, 6000), 6.0);
    EXPECT_DOUBLE_EQ(VrnDspPrintScale(0, 500, 4000, 6000), 0.0) << "an empty window prints nothing";
}

} // namespace
