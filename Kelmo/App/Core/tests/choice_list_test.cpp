// Choice lists as plug-ins give them: labels separated by ";".
#include <gtest/gtest.h>

#include "VrnDspChoiceList.h"

namespace
{

using Items = std::vector<VrnDspChoiceItem>;

// Checks how VrnDspChoiceListItems turns a label text into items. A separator gets Id -1 and uses
// up no number, so in "Box;-;Sphere" the last label is item 1. An empty label beside a semicolon
// still counts as an item, while a wholly empty text gives none.
TEST(ChoiceList, SemicolonsSplitItemsAndAMinusIsASeparator)
{
    const struct {
        const char *Labels;
        Items Expected;
    } cases[] = {
        {"", {}},
        {"Box;-;Sphere", {{0, "Box", false}, {-1, "-", true}, {1, "Sphere", false}}},
        {"A;", {{0, "A", false}, {1, "", false}}},
        {";", {{0, "", false}, {1, "", false}}},
        {"-", {{-1, "-", true}}},
        {"a-b;--", {{0, "a-b", false}, {1, "--", false}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VrnDspChoiceListItems(c.Labels), c.Expected) << c.Labels;
}

TEST(ChoiceList, ALongListNumbersEveryItem)
{
    std::string labels;
    // Adds ";-" after 49, 99 and 149; the condition i < 199 keeps a separator from ending the
    // list.
    for (int i = 0; i < 200; i++)
        labels += (i == 0 ? "" : ";") + std::to_string(i) + (i % 50 == 49 && i < 199 ? ";-" : "");
    const Items items = VrnDspChoiceListItems(labels);
    ASSERT_EQ(items.size(), 203u); // 200 items and the separators after 49, 99 and 149
    int id = -1;
    for (const VrnDspChoiceItem &item : items) {
        if (!item.Separator) {
            EXPECT_EQ(item.Id, ++id);
        }
    }
    EXPECT_EQ(items.back().Label, "199");
    EXPECT_EQ(items.back().Id, 199);
}

} // namespace
