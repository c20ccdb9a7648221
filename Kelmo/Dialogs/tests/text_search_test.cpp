// The find dialogs' search positions.
#include <gtest/gtest.h>

#include "VrnDspTextSearch.h"

namespace
{

using Outcome = VrnDspTextSearch::Outcome;

TEST(TextSearch, StepsThroughMatchesWithoutWrapping)
{
    struct Step {
        // From has two uses: the start of the match when one is found, and in every step the
        // position the search must report afterwards.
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
    // One search object serves all steps, since the position it keeps is what is tested. After
    // "ab" at 3 there is no further match and the position stays at 3. Changing the wanted text
    // starts again from the beginning, which is why "x" is found at 2, before the old position.
    VrnDspTextSearch search;
    for (const Step &step : steps) {
        const VrnDspTextSearch::Result result = search.FindNext(step.Wanted, L"abxab");
        EXPECT_EQ(result.What, step.What) << step.Wanted;
        if (step.What == Outcome::Found) {
            EXPECT_EQ(result.From, step.From) << step.Wanted;
            // To is the position just after the match: "ab" found at 3 gives 5.
            EXPECT_EQ(result.To, step.From + long(std::wstring(step.Wanted).size()));
        }
        EXPECT_EQ(search.Position(), step.From) << step.Wanted;
    }
}

TEST(TextSearch, AStartBeyondAShortenedTextFindsNothing)
{
    VrnDspTextSearch search;
    ASSERT_EQ(search.FindNext(L"end", L"the end is the end").From, 4);
    // The search now stands at 15, beyond the end of the seven-character text used next. It must
    // compare against the new length before it looks for a match.
    ASSERT_EQ(search.FindNext(L"end", L"the end is the end").From, 15);
    // The text was cut while the dialog stayed open.
    EXPECT_EQ(search.FindNext(L"end", L"the end").What, Outcome::NoMore);
}

TEST(TextSearch, MatchesLandOnTheEditorsPositionsBehindAnyCharacters)
{
    struct Case {
        const wchar_t *Text;
        const wchar_t *Wanted;
        long From;      // in characters
        long ByteFrom;  // in bytes of the UTF-8 text
        long ByteTo;
    };
    // In the third case eleven characters come before the x, two of them two bytes long, so the
    // byte position is 13. In the fifth, 3 + 4 + 1 bytes make 8 for three characters; this counts
    // U+1F600 as one character and so needs a wchar_t that can hold it whole.
    const Case cases[] = {
        {L"abxab", L"x", 2, 2, 3},
        {L"x at the first character", L"x", 0, 0, 1},
        {L"gr\u00f6\u00dfe = 1; x", L"x", 11, 13, 14},     // two-byte letters before
        {L"a = \"gr\u00f6\u00dfe\"", L"\u00f6\u00df", 7, 7, 11}, // inside the match
        {L"\u20ac\U0001F600 x", L"x", 3, 8, 9},            // three and four bytes
        {L"Abc abc", L"abc", 4, 4, 7},                      // case counts
    };
    for (const Case &c : cases) {
        VrnDspTextSearch search;
        const VrnDspTextSearch::Result result = search.FindNext(c.Wanted, c.Text);
        ASSERT_EQ(result.What, Outcome::Found) << c.Text;
        EXPECT_EQ(result.From, c.From) << c.Text;
        // An editor that counts characters needs no conversion, so the position comes back as it
        // was. The byte positions below depend on the text in front of them.
        EXPECT_EQ(VrnDspEditorPosition(c.Text, result.From, VrnDspTextUnits::Characters), c.From);
        EXPECT_EQ(VrnDspEditorPosition(c.Text, result.From, VrnDspTextUnits::Utf8Bytes), c.ByteFrom)
            << c.Text;
        EXPECT_EQ(VrnDspEditorPosition(c.Text, result.To, VrnDspTextUnits::Utf8Bytes), c.ByteTo)
            << c.Text;
    }
    // Positions outside the text are kept inside it.
    EXPECT_EQ(VrnDspEditorPosition(L"\u00e9", 5, VrnDspTextUnits::Utf8Bytes), 2);
    // The text is one character of two bytes: position 5 above is held at the byte length, 2, and
    // -1 is raised to 0.
    EXPECT_EQ(VrnDspEditorPosition(L"\u00e9", -1, VrnDspTextUnits::Utf8Bytes), 0);
}

} // namespace
