/*
 * Builds the texts of the status bar and holds back messages that arrive on threads which may not
 * touch the GUI. A reporting thread asks CallerMustQueue, and if so hands its line to Append; the
 * GUI thread later collects the joined text with Take. The mutex guards that text alone, while the
 * formatting functions work on their arguments and keep nothing between calls.
 */
#include "VrnDspStatusText.h"

#include <omp.h>

#include <cwchar>

#include "VrnDspFormat.h"
#include "VrnDspProcess.h"

namespace
{

// The four %ls take the wrapped fields in order. Each wrapped field ends in a line break, so the
// description after it starts on a new line.
constexpr const wchar_t *kToolTipFormat =
    L"This bar provides some status information in several section:\n"
    L"1. %ls   Immediate report/status on the current/last operation conducted\n"
    L"2. %ls   Cursor location and mouse selected object information\n"
    L"3. %ls   Rendering infromation (Polygons and Frames Per Second)\n"
    L"4. %ls   Mouse state: {L,M,R}{D,M,U} - Left/Middle/Right mouse button\n"
    L"   Down/Move/Up, following by [stack level of mouse/keyboard]\n"
    L"   handlers in DLL extensions'\n"
    L"   Sns - if in mouse sensitivity mode,\n"
    L"   Snp - if Snap to grid active,\n"
    L"   {A,C,S,T} for Alt, Ctrl, Shft, Tab pressed down.";

} // namespace

bool VrnDspPendingStatusClass::CallerMustQueue()
{
    // The team size is 1 outside a parallel region. Inside one of two or more threads even the GUI
    // thread queues, since it is then working as a member of the team.
    return omp_get_num_threads() >= 2 || !VrnDspOnGuiThread();
}

int VrnDspPendingStatusClass::CallerThreadNumber()
{
    return omp_get_thread_num();
}

void VrnDspPendingStatusClass::Append(int ThreadNumber, const std::string &Line)
{
    // The entry is formatted before the lock is taken, so other threads wait only for the joining.
    const std::string entry = VrnDspFormatText("Thread [%d]: %s", ThreadNumber, Line.c_str());
    std::lock_guard<std::mutex> hold(Lock);
    if (!Text.empty())
        Text += "\n";
    Text += entry;
}

std::optional<std::string> VrnDspPendingStatusClass::Take()
{
    std::lock_guard<std::mutex> hold(Lock);
    if (Text.empty())
        return std::nullopt;
    std::string taken;
    // Reading and emptying happen under one lock, so a line appended at the same moment lands
    // either in this text or in the next one, and is not lost.
    taken.swap(Text);
    return taken;
}

bool VrnDspStatusLineRepeats(const std::string &PreviousLine, const std::string &Text)
{
    // With a previous line "Loading part 3", the text "Loading" is a repeat, but "Loading part 31"
    // is not. An empty text repeats any line.
    return PreviousLine.compare(0, Text.size(), Text) == 0 && PreviousLine.size() >= Text.size();
}

std::string VrnDspInputStateText(bool Shift, bool Control, bool Alt, bool Tab, int EventKind,
                                 char &Remembered, bool SensitivityMode, bool Snapping,
                                 int MouseStackDepth, int KeyStackDepth)
{
    std::string button;
    switch (EventKind) {
    case 1: button = "LD", Remembered = 'L'; break;
    case 2: button = "LU", Remembered = ' '; break;
    case 4: button = "MD", Remembered = 'M'; break;
    case 8: button = "MU", Remembered = ' '; break;
    case 16: button = "RD", Remembered = 'R'; break;
    case 32: button = "RU", Remembered = ' '; break;
    // A move shows the letter of the last press: 1 and then 64 give "LD" and "LM". After a release
    // the letter is a blank, giving " M". Events not listed leave the letter alone.
    case 64: button = std::string(1, Remembered) + "M"; break;
    default: break;
    }
    bool separate = !button.empty();
    std::string sensitivity, snap;
    if (SensitivityMode) {
        sensitivity = separate ? ",  Sns" : "Sns";
        separate = true;
    }
    if (Snapping) {
        snap = separate ? ", Snp" : "Snp";
        separate = true;
    }
    // Shift and Tab held, event 1, snapping on and depths 1 and 0 give "ST LD, Snp, [MS1,KS0]".
    // With nothing to show, the result is " [MS0,KS0]".
    const std::string stacks =
        VrnDspFormatText("%s[MS%d,KS%d]", separate ? ", " : "", MouseStackDepth, KeyStackDepth);
    return VrnDspFormatText("%s%s%s%s ", Alt ? "A" : "", Control ? "C" : "", Shift ? "S" : "",
                            Tab ? "T" : "") +
           button + sensitivity + snap + stacks;
}

std::wstring VrnDspStatusBarToolTip(const std::array<std::wstring, 4> &Fields)
{
    std::array<std::wstring, 4> wrapped;
    for (size_t i = 0; i < Fields.size(); i++)
        wrapped[i] = L"\"" + Fields[i] + L"\" -\n";
    std::wstring text(4096, L'\0');
    for (;;) {
        const int written = std::swprintf(text.data(), text.size(), kToolTipFormat,
                                          wrapped[0].c_str(), wrapped[1].c_str(),
                                          wrapped[2].c_str(), wrapped[3].c_str());
        if (written >= 0) {
            text.resize(static_cast<size_t>(written));
            return text;
        }
        // swprintf returns a negative value when the text does not fit and, unlike snprintf, does
        // not tell the length needed, so the buffer is doubled and the text is formatted again.
        text.resize(text.size() * 2);
    }
}
