// The process-wide test-mode switch. In test mode nothing waits for a person:
// every message box and modal dialog logs its text to standard error and
// returns its default answer, or the next answer a test queued.
#ifndef VRN_DSP_TEST_MODE_H
#define VRN_DSP_TEST_MODE_H

#include <optional>
#include <string>

namespace VrnDspTestMode {

// On when set by the program's test flag or by KELMO_TEST_MODE=1 in the environment.
bool IsOn();
void Set(bool On);

// Answers for the next prompts, consumed in order (a button id, a typed text ...).
void QueueAnswer(const std::string &Answer);
std::optional<std::string> TakeAnswer();
void ClearAnswers();

// Writes what a prompt would have shown, so tests and logs can see it.
void LogPrompt(const std::string &Title, const std::string &Text);

} // namespace VrnDspTestMode

#endif
