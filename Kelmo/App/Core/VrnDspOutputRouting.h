// Which output window a log text goes to, and whether it brings its page to
// the front while a view is shown full screen ("Update win" of the
// configuration panel decides: for the General Output it leaves full screen
// at once, for the Interpreter Output it waits until full screen ends).
#ifndef VRN_DSP_OUTPUT_ROUTING_H
#define VRN_DSP_OUTPUT_ROUTING_H

enum class VrnDspOutputWindow { None, General, Status, Interpreter };

// Output pages of the "Output" pane.
inline constexpr int kVrnDspGeneralOutputPage = 0;
inline constexpr int kVrnDspStatusOutputPage = 1;
inline constexpr int kVrnDspInterpreterOutputPage = 2;

struct VrnDspOutputRoute {
    VrnDspOutputWindow Window = VrnDspOutputWindow::None;
    bool LeaveFullView = false; // leave full screen and select SelectPage
    int SelectPage = -1;
    int DeferPage = -1;         // the page to bring to the front when full screen ends
};

VrnDspOutputRoute VrnDspRouteOutput(int Level, bool FullView, bool UpdateWin);

#endif
