// How a modal dialog runs in test mode: instead of waiting for a person it
// logs its title and text (VrnDspTestMode::LogPrompt) and takes the answers
// a test queued (VrnDspTestMode::QueueAnswer), one at a time, until one of
// them ends it; with the queue empty it ends with its default answer.
//
// An answer is a button press or a typed text:
//   "OK", "Ok", "Yes"          press 5100
//   "Cancel", "No", "Close"    press 5101
//   a whole number             press the button with that id
//   "text:<any text>"          type the text (which may be empty or a number)
//   anything else              type it
// What typing means belongs to the dialog (its entry field, the chosen path,
// colour ...); a dialog then presses its OK button, as a person would.
#ifndef VRN_DSP_DLG_TEST_ANSWERS_H
#define VRN_DSP_DLG_TEST_ANSWERS_H

#include <functional>
#include <optional>
#include <string>

inline constexpr const char *kVrnDspTestTextPrefix = "text:";

struct VrnDspTestAnswer {
    bool IsButton = false;
    int ButtonId = 0;
    std::string Text;
};

VrnDspTestAnswer VrnDspParseTestAnswer(const std::string &Answer);

// Applies one answer to the dialog; the code with which it ended, or no value
// when the dialog stays open.
using VrnDspTestAnswerApply = std::function<std::optional<int>(const VrnDspTestAnswer &)>;

// The modal run of a dialog in test mode; returns the code it ended with.
int VrnDspAnswerFromQueue(const std::string &Title, const std::string &Text, int DefaultCode,
                          const VrnDspTestAnswerApply &Apply);

#endif
