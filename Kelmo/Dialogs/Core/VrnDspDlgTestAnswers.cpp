/*
 * Runs a dialog from queued answers instead of user input. Each queued string is parsed into a
 * button press or a text and handed to the dialog's callback, which decides whether the dialog
 * ends. Answers left after that stay in the queue.
 */
#include "VrnDspDlgTestAnswers.h"

#include <charconv>

#include "VrnDspTestMode.h"

namespace
{

constexpr int kOk = 5100;
constexpr int kCancel = 5101;

std::optional<int> WholeNumber(const std::string &Text)
{
    int value = 0;
    const char *end = Text.data() + Text.size();
    const auto [stop, error] = std::from_chars(Text.data(), end, value);
    // The whole text must be consumed: "-3" is a number, while "12a", "+5" and " 5" are not and
    // count as typed text.
    if (Text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

VrnDspTestAnswer VrnDspParseTestAnswer(const std::string &Answer)
{
    VrnDspTestAnswer parsed;
    const std::string prefix = kVrnDspTestTextPrefix;
    // Tested first, so "text:OK" types OK instead of pressing the button.
    if (Answer.compare(0, prefix.size(), prefix) == 0) {
        parsed.Text = Answer.substr(prefix.size());
        return parsed;
    }
    std::optional<int> id;
    if (Answer == "OK" || Answer == "Ok" || Answer == "Yes")
        id = kOk;
    else if (Answer == "Cancel" || Answer == "No" || Answer == "Close")
        id = kCancel;
    else
        id = WholeNumber(Answer);
    if (id) {
        parsed.IsButton = true;
        parsed.ButtonId = *id;
    } else {
        parsed.Text = Answer;
    }
    return parsed;
}

int VrnDspAnswerFromQueue(const std::string &Title, const std::string &Text, int DefaultCode,
                          const VrnDspTestAnswerApply &Apply)
{
    VrnDspTestMode::LogPrompt(Title, Text);
    while (std::optional<std::string> answer = VrnDspTestMode::TakeAnswer()) {
        if (std::optional<int> code = Apply(VrnDspParseTestAnswer(*answer)))
            return *code;
    }
    return DefaultCode;
}
