// The frame's user tool bars (made from the configuration, docked where the
// stored positions say) and among them the recently-used-icons bar: the last
// few actions the user ran, newest last, one click away. The frame owns one
// and hands it out through ToolBars(); it reaches the frame only through the
// frame's public methods.
#ifndef VRN_DSP_FRAME_RECENT_ICONS_H
#define VRN_DSP_FRAME_RECENT_ICONS_H

#include <string>
#include <vector>

class wxToolBar;
class VrnDspFrameClass;

class VrnDspUserToolBarsClass
{
  public:
    explicit VrnDspUserToolBarsClass(VrnDspFrameClass &Owner) : Frame(Owner) {}

    // Makes the configured bars and docks them at the places the positions
    // text gives (hidden when it names none); returns the highest row read,
    // 0 when none. Nothing when made already or the frame has no panes.
    int Build(const std::string &Positions = std::string());
    // Each row up to HighestRow in the order of its positions, renumbered 0,
    // 1, 2, ...; every bar then takes its best size anew.
    void RenumberRows(int HighestRow);
    const std::vector<wxToolBar *> &Bars() const { return UserBars; }

    // The index of the "RecentlyUsedIcons" bar among the bars, or -1.
    int FindRecentIconsBar() const;
    // Appends the action's icon to that bar unless it is there already; the
    // oldest tool goes when the bar is full (capacity below 1 counts as 4).
    void AddRecentlyUsedIcon(int ActionId);
    void ShowRecentIconsBar(bool Show);

  private:
    // Docks one bar as Build does; returns its row, or -1 when it is hidden.
    int Dock(wxToolBar *Bar, const std::string &Positions);

    VrnDspFrameClass &Frame;
    std::vector<wxToolBar *> UserBars;
    int RecentIconsCapacity = 4; // below 1 counts as 4
};

#endif
