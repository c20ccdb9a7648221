// How a test-mode answer is read and how a modal run consumes the queue.
#include <vector>

#include <gtest/gtest.h>

#include "BaseTestSupport.h"
#include "VrnDspDlgTestAnswers.h"

namespace
{

// Button words must match exactly, so "yes" is text while "Yes" is a button. A whole number,
// negative ones included, is a button id, but "2.5" is text. The prefix "text:" forces text:
// "text:5100" gives "5100", and the prefix alone gives an empty entry.
TEST(TestModeAnswers, ReadsButtonsAndTexts)
{
    struct Case {
        const char *Answer;
        bool IsButton;
        int Id;
        const char *Text;
    };
    const Case cases[] = {
        {"OK", true, 5100, ""},       {"Yes", true, 5100, ""},   {"Ok", true, 5100, ""},
        {"Cancel", true, 5101, ""},   {"No", true, 5101, ""},    {"Close", true, 5101, ""},
        {"5122", true, 5122, ""},     {"-1", true, -1, ""},      {"2.5", false, 0, "2.5"},
        {"text:5100", false, 0, "5100"}, {"text:", false, 0, ""}, {"", false, 0, ""},
        {"Sphere 1", false, 0, "Sphere 1"}, {"yes", false, 0, "yes"},
    };
    for (const Case &c : cases) {
        const VrnDspTestAnswer parsed = VrnDspParseTestAnswer(c.Answer);
        EXPECT_EQ(parsed.IsButton, c.IsButton) << c.Answer;
        // Id and Text are alternatives, so the field that does not apply to the answer's kind is
        // not compared.
        if (c.IsButton)
            EXPECT_EQ(parsed.ButtonId, c.Id) << c.Answer;
        else
            EXPECT_EQ(parsed.Text, c.Text) << c.Answer;
    }
}

TEST(TestModeAnswers, ARunTakesAnswersUntilOneEndsItThenTheDefault)
{
    ScopedTestMode testMode(true);
    // The queue is shared state outside this test, so leftovers from earlier tests have to go
    // first.
    VrnDspTestMode::ClearAnswers();
    std::vector<std::string> seen;
    // A returned number ends the run with that result, and nullopt asks for the next answer. Here
    // 5100 alone ends it.
    auto apply = [&](const VrnDspTestAnswer &Answer) -> std::optional<int> {
        seen.push_back(Answer.IsButton ? std::to_string(Answer.ButtonId) : Answer.Text);
        if (Answer.IsButton && Answer.ButtonId == 5100)
            return 5100;
        return std::nullopt;
    };
    for (const char *answer : {"typed", "5122", "OK", "left for the next dialog"})
        VrnDspTestMode::QueueAnswer(answer);
    StderrCapture err;
    EXPECT_EQ(VrnDspAnswerFromQueue("Title", "question", 5101, apply), 5100);
    EXPECT_EQ(seen, (std::vector<std::string>{"typed", "5122", "5100"}));
    // This run takes the fourth answer, which is text and does not end it. The queue is then
    // empty, so the default 5101 is returned.
    EXPECT_EQ(VrnDspAnswerFromQueue("Title", "question", 5101, apply), 5101);
    EXPECT_EQ(VrnDspAnswerFromQueue("Title", "question", 5101, apply), 5101);
    // The third run found the queue empty and never called apply, so the count stays at four.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_NE(err.Text().find("[test mode] Title: question"), std::string::npos);
}

} // namespace
