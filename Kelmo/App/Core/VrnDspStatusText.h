// What the status bar shows, as plain text: the status messages that threads
// of a parallel region queue for the GUI thread, the mouse-state field, the
// bar's tool tip and the repeated-line rule of the Status Output.
#ifndef VRN_DSP_STATUS_TEXT_H
#define VRN_DSP_STATUS_TEXT_H

#include <array>
#include <mutex>
#include <optional>
#include <string>

// Status texts reported where the GUI cannot be touched (a thread of an
// OpenMP parallel region of two or more threads, or any thread but the GUI
// thread), joined as "Thread [n]: text" lines in arrival order until the GUI
// thread takes them. Safe from any thread.
class VrnDspPendingStatusClass
{
  public:
    // Whether the calling thread must queue its status text.
    static bool CallerMustQueue();
    // The caller's thread number within its parallel region (0 outside one).
    static int CallerThreadNumber();

    void Append(int ThreadNumber, const std::string &Text);
    // The joined text, emptied; no value when nothing is pending.
    std::optional<std::string> Take();

  private:
    std::mutex Lock;
    std::string Text;
};

// The Status Output drops a status line whose text the previous line begins
// with (the same message again, or the start of it).
bool VrnDspStatusLineRepeats(const std::string &PreviousLine, const std::string &Text);

// The mouse-state field: "A", "C", "S", "T" for the keys held, a blank, the
// button part ("LD", "LU", "MD", "MU", "RD", "RU", or "<c>M" while moving
// with the remembered button letter c), ",  Sns" in sensitivity mode, ", Snp"
// while snapping to the grid, then "[MS<n>,KS<m>]" with the depths of the
// mouse and keyboard handler stacks, each after ", " when something stands
// before it. Remembered keeps the button letter between calls (' ' at first).
std::string VrnDspInputStateText(bool Shift, bool Control, bool Alt, bool Tab, int EventKind,
                                 char &Remembered, bool SensitivityMode, bool Snapping,
                                 int MouseStackDepth, int KeyStackDepth);

// The tool tip of the status bar with the four fields' current texts.
std::wstring VrnDspStatusBarToolTip(const std::array<std::wstring, 4> &Fields);

#endif
