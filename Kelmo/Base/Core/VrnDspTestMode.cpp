/*
 * Keeps the test-mode flag and the queue of prepared answers in function-local statics, which are
 * created on first use and so work even during static initialisation elsewhere.
 */
#include "VrnDspTestMode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace {

bool ReadEnvironment()
{
    const char *value = std::getenv("KELMO_TEST_MODE");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

bool &Flag()
{
    // The environment is read once, at the first call; later changes to the variable have no
    // effect, while Set still overrides the flag.
    static bool on = ReadEnvironment();
    return on;
}

std::deque<std::string> &Answers()
{
    static std::deque<std::string> answers;
    return answers;
}

} // namespace

namespace VrnDspTestMode {

bool IsOn()
{
    return Flag();
}

void Set(bool On)
{
    Flag() = On;
}

void QueueAnswer(const std::string &Answer)
{
    Answers().push_back(Answer);
}

std::optional<std::string> TakeAnswer()
{
    // An empty queue gives no value at all, which differs from a queued empty string.
    if (Answers().empty())
        return std::nullopt;
    std::string answer = Answers().front();
    Answers().pop_front();
    return answer;
}

void ClearAnswers()
{
    Answers().clear();
}

void LogPrompt(const std::string &Title, const std::string &Text)
{
    std::fprintf(stderr, "[test mode] %s: %s\n", Title.c_str(), Text.c_str());
}

} // namespace VrnDspTestMode
