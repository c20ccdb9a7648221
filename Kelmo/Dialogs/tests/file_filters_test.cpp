// Which filter of a file dialog a typed path selects.
#include <gtest/gtest.h>

#include "VrnDspFileFilters.h"

namespace
{

constexpr const char *kScenes = "Kelmo text files (*.ktd)|*.ktd|Vorn text files (*.vtd)|*.vtd";
constexpr const char *kImages = "BMP file (*.bmp)|*.bmp|IGES (*.ig{e}s)|*.igs;*.iges|All files (*.*)|*.*";

TEST(FileFilters, PathSelectsTheFirstFilterOfItsExtension)
{
    const struct {
        const char *Wildcard;
        const char *Path;
        int Index;
    } cases[] = {
        {kScenes, "/tmp/a.ktd", 0},
        {kScenes, "/tmp/a.VTD", 1},             // extensions compare case-insensitively
        {kScenes, "/tmp/a.stl", -1},            // no filter of that type
        {kScenes, "/tmp/dir.vtd/file", -1},     // a dot in a folder is no extension
        {kImages, "x.iges", 1},                 // the second pattern of an entry
        {kImages, "x.png", 2},                  // "*.*" takes anything
        {kImages, "noextension", 2},
        {"broken|", "a.ktd", -1},                // a label without patterns
    };
    for (const auto &row : cases)
        EXPECT_EQ(VrnDspFilterIndexOfPath(row.Wildcard, row.Path), row.Index) << row.Path;
}

} // namespace
