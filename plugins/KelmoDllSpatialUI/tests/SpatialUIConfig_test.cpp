// The menus' words and the icons' layout on the screen.
#include <gtest/gtest.h>

#include <sstream>

#include "SpatialUIConfig.h"

namespace
{

// Checks the menu parser and the icon layout against fixed inputs. Words splits a text at white
// space into the word list the parser takes, and the parsing test varies the text kFour to make
// input it must accept or refuse. The layout test needs no menus: it gives placements and a window
// size and compares the positions with values worked out by hand.
std::vector<std::string> Words(const std::string &Text)
{
    std::istringstream in(Text);
    std::vector<std::string> words;
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// Holds 2, 1, 1 and 3 icons; the cases below rely on the text ending in END, which one of them
// cuts off.
const std::string kFour = "BEGIN Default box VRN_MDLR_PRIM_BOX Top delete SPATIAL_UI_DELETE Bottom END "
                          "BEGIN Surfaces dup VRN_MDLR_DUP Top END "
                          "BEGIN Curves revolve VRN_MDLR_SRF_REV Right END "
                          "BEGIN Constraints const_axis A Left const_grid G Left const_2D D Left END";

} // namespace

TEST(SpatialUIConfig, MenusParseOrFail)
{
    struct Case {
        const char *Name;
        std::string Text;
        bool Ok;
    };
    const Case cases[] = {
        {"four menus", kFour, true},
        {"five menus", kFour + " BEGIN Extra END", true},
        {"three menus", "BEGIN A END BEGIN B END BEGIN C END", false},
        {"empty", "", false},
        {"no END", kFour.substr(0, kFour.rfind(" END")), false},
        {"not BEGIN", "START " + kFour, false},
        {"name missing", kFour + " BEGIN", false},
        {"icon of two words", "BEGIN A x VRN_X END BEGIN B END BEGIN C END BEGIN D END", false},
        {"icon name of 35", "BEGIN A " + std::string(35, 'n') + " F T END BEGIN B END BEGIN C END BEGIN D END",
         false},
    };
    for (const Case &c : cases) {
        std::vector<SpatialUIMenuSpec> menus;
        std::string why;
        EXPECT_EQ(SpatialUIParseMenus(Words(c.Text), menus, why), c.Ok) << c.Name << ": " << why;
        if (!c.Ok) {
            EXPECT_FALSE(why.empty()) << c.Name;
        }
    }
    std::vector<SpatialUIMenuSpec> menus;
    std::string why;
    // ASSERT stops the test here on failure, because the checks after it index into menus.
    ASSERT_TRUE(SpatialUIParseMenus(Words(kFour), menus, why));
    ASSERT_EQ(menus.size(), 4u);
    EXPECT_EQ(menus[0].Name, "Default");
    ASSERT_EQ(menus[0].Icons.size(), 2u);
    EXPECT_EQ(menus[0].Icons[1].Name, "delete");
    EXPECT_EQ(menus[0].Icons[1].FuncStrId, "SPATIAL_UI_DELETE");
    EXPECT_EQ(menus[0].Icons[1].Placement, "Bottom");
    EXPECT_EQ(menus[3].Icons.size(), 3u);
}

TEST(SpatialUIConfig, IconsSpreadAlongTheirEdges)
{
    std::vector<std::array<double, 3>> at;
    // Three top icons in an 800 x 600 window: a = 1, b = 0.75.
    ASSERT_TRUE(SpatialUILayout({"Top", "T", "Tx"}, 800, 600, at));
    // Each icon takes the middle of its third of the edge: t = 1/6, 1/2, 5/6 and x = 0.9 (2t - 1).
    // The height is b - 0.1 = 0.65.
    const double x[3] = {-0.6, 0.0, 0.6};
    for (int k = 0; k < 3; k++) {
        EXPECT_NEAR(at[static_cast<size_t>(k)][0], x[k], 1e-12);
        EXPECT_NEAR(at[static_cast<size_t>(k)][1], 0.65, 1e-12);
    }
    // Mixed edges, each spread on its own; a tall window (a = 0.5, b = 1).
    ASSERT_TRUE(SpatialUILayout({"Left", "Bottom", "Right", "Left", "Top"}, 300, 600, at));
    EXPECT_NEAR(at[0][0], -0.4, 1e-12); // left: x = -(a - 0.1)
    EXPECT_NEAR(at[0][1], -0.45, 1e-12); // first of two: t = 1/4, y = 0.9 (2t - 1)
    // Second of the two left icons, t = 3/4, though it stands fourth in the list: results keep the
    // order of the placements.
    EXPECT_NEAR(at[3][1], 0.45, 1e-12);
    EXPECT_NEAR(at[1][0], 0.0, 1e-12);
    EXPECT_NEAR(at[1][1], -0.9, 1e-12);
    EXPECT_NEAR(at[2][0], 0.4, 1e-12);
    EXPECT_NEAR(at[4][1], 0.9, 1e-12);
    // A placement of another letter: nothing of the menu is placed.
    EXPECT_FALSE(SpatialUILayout({"Top", "X", "Left"}, 800, 600, at));
}
