// The find dialogs' search positions.
#include <gtest/gtest.h>

#include "VrnDspTextSearch.h"

namespace
{

using Outcome = VrnDspTextSearch::Outcome;

TEST(TextSearch, StepsThroughMatchesWithoutWrapping)
{
    struct Step {
        const wchar_t *Wanted;
        Outcome What;
        long From;
    };
    // "abxab": "ab" at 0 and 3.
    const Step steps[] = {
        {L"ab", Outcome::Found, 0}, {L"ab", Outcome::Found, 3}, {L"ab", Outcome::NoMore, 3},
        {L"ab", Outcome::NoMore, 3}, {L"x", Outcome::Found, 2},  {L"ab", Outcome::Found, 0},
        {L"", Outcome::NoText, 0},   {L"AB", Outcome::NoMore, 0}, {L"abxab", Outcome::Found, 0},
    };
    VrnDspTextSearch search;
    for (const Step &step : steps) {
        const VrnDspTextSearch::Result result = search.FindNext(step.Wanted, L"abxab");
        EXPECT_EQ(result.What, step.What) << step.Wanted;
        if (step.What == Outcome::Found) {
            EXPECT_EQ(result.From, step.From) << step.Wanted;
            EXPECT_EQ(result.To, step.From + long(std::wstring(step.Wanted).size()));
        }
        EXPECT_EQ(search.Position(), step.From) << step.Wanted;
    }
}

TEST(TextSearch, AStartBeyondAShortenedTextFindsNothing)
{
    VrnDspTextSearch search;
    ASSERT_EQ(search.FindNext(L"end", L"the end is the end").From, 4);
    ASSERT_EQ(search.FindNext(L"end", L"the end is the end").From, 15);
    // The text was cut while the dialog stayed open.
    EXPECT_EQ(search.FindNext(L"end", L"the end").What, Outcome::NoMore);
}

} // namespace
