// What a view hands its mouse and key input to: the pick in the scene (one
// pick core for every view, tested headless), the selection rule of a click
// and the handlers pushed on the views. The views reach it through the frame
// that hosts them, which only installs it; a richer one (the modeller's
// handler stacks) derives from this and keeps the same pick.
#ifndef KELMO_SCENE_VRN_DSP_VIEW_INPUT_H
#define KELMO_SCENE_VRN_DSP_VIEW_INPUT_H

#include <functional>
#include <string>
#include <vector>

#include "VrnDspPickRecord.h"
#include "VrnDspPickSelection.h"

class VrnDBClass;

namespace gr
{
class OglWindow;
} // namespace gr

// Where and how a view event picks.
struct VrnDspPickRequest {
    double X = 0.0, Y = 0.0; // normalised device coordinates
    double Matrix[16] = {};  // projection x view, transposed (row vectors)
    bool Perspective = false;
    int Modifiers = 15;
    bool SelectObject = false;
    bool SelectPolygon = false;
    bool Toggle = false;
    int ButtonCode = 0;
};

// A mouse handler pushed on the views: it sees every pick with the button
// code and returns true when it consumed the event.
using VrnDspMouseHandler = std::function<bool(const VrnDspPickRecordStruct &Pick, int ButtonCode)>;

// The pick core: Record (its earlier reference released) gets the nearest
// object of Db under the request's point, among the kinds the configuration
// lets be picked, and the polygon selection follows when asked.
void VrnDspPickInScene(VrnDBClass &Db, VrnDspPickRecordStruct *Record,
                       const VrnDspPickRequest &Request);

class VrnDspViewInput
{
  public:
    // Db null: the installed database, looked up at each event.
    explicit VrnDspViewInput(VrnDBClass *Db = nullptr) : BoundDb(Db) {}
    virtual ~VrnDspViewInput() = default;
    VrnDspViewInput(const VrnDspViewInput &) = delete;
    VrnDspViewInput &operator=(const VrnDspViewInput &) = delete;

    // Picks (VrnDspPickInScene), applies the selection rules the request
    // asks for, then offers the pick to the handlers; *Handled tells whether
    // one consumed it.
    virtual void ProcessPick(VrnDspPickRecordStruct *Record, const VrnDspPickRequest &Request,
                             bool *Handled, gr::OglWindow *View);
    // A click's selection of what Record picked, with its status line.
    virtual void SelectPicked(const VrnDspPickRecordStruct &Record, bool Toggle);
    // True when a handler is pushed: the views then offer every mouse event
    // to ProcessPick before their own work.
    virtual bool HasMouseHandlers() const { return !Handlers.empty(); }
    // Offers a key (binding key code, Unicode character, modifier bits) to
    // the keyboard handlers; true when one consumed it. None here.
    virtual bool CallKeyboardHandlers(int Key, int UniChar, int Modifiers);
    // True when a keyboard handler is pushed: the views then let a key go on
    // to its character, which the handlers see first. None here.
    virtual bool HasKeyboardHandlers() const { return false; }
    // A generic event record that reached a view; nothing here.
    virtual void DispatchGenericEvent(void *Record, gr::OglWindow *View);

    // The views' own handlers, offered from the last pushed down.
    void PushMouseHandler(VrnDspMouseHandler Handler) { Handlers.push_back(std::move(Handler)); }
    void PopMouseHandler()
    {
        if (!Handlers.empty())
            Handlers.pop_back();
    }
    std::size_t MouseHandlerCount() const { return Handlers.size(); }

    // Hover: a hover pick runs down to the kernel's distances, so it is made
    // only when the pointer moved in the view (or another view hovers) or a
    // frame drew something new since the last one, never on every idle pass.
    bool HoverPickDue(const void *View, int X, int Y) const
    {
        return View != HoverView || X != HoverX || Y != HoverY || FramesDrawn != HoverFrame;
    }
    // The hover pick at (X, Y) of View is being made.
    void NoteHoverPick(const void *View, int X, int Y)
    {
        HoverView = View, HoverX = X, HoverY = Y, HoverFrame = FramesDrawn;
    }
    // A view drew a frame: the scene or the camera may have changed.
    void NoteFrameDrawn() { FramesDrawn++; }

    // Where status lines go (nowhere until set).
    void SetStatusSink(std::function<void(const std::string &)> Sink) { Status = std::move(Sink); }

  protected:
    VrnDBClass *Database() const;
    void ShowStatus(const std::string &Text) const;
    // The selection rule and its status line; the outcome.
    VrnDspPickSelection ApplySelection(const VrnDspPickRecordStruct &Record, bool Toggle);
    // From the top of the stack down; true when one consumed the pick.
    bool OfferToHandlers(const VrnDspPickRecordStruct &Record, int ButtonCode) const;

  private:
    VrnDBClass *BoundDb;
    std::vector<VrnDspMouseHandler> Handlers;
    std::function<void(const std::string &)> Status;
    const void *HoverView = nullptr;
    int HoverX = -1, HoverY = -1;
    unsigned long FramesDrawn = 0, HoverFrame = 0;
};

#endif
