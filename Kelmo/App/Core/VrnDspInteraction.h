// The interaction object: what a view's mouse and key input reach, below the
// frame and without a window. It picks in the scene once per event (the
// scene's pick core), applies the click's selection, and dispatches the pick
// to the modeller's handler stacks, which it owns, then to the views' own
// handlers. The frame builds it, installs it for the views and wires the
// few things only the frame knows (status bar, hierarchy, current panel).
#ifndef KELMO_APP_CORE_VRN_DSP_INTERACTION_H
#define KELMO_APP_CORE_VRN_DSP_INTERACTION_H

#include <functional>
#include <string>

#include "VrnDspViewInput.h"
#include "VrnMdlrInputStacks.h"

class VrnDspInteractionClass : public VrnDspViewInput
{
  public:
    explicit VrnDspInteractionClass(VrnDBClass &Db) : VrnDspViewInput(&Db), Db(Db) {}

    void ProcessPick(VrnDspPickRecordStruct *Record, const VrnDspPickRequest &Request,
                     bool *Handled, gr::OglWindow *View) override;
    void SelectPicked(const VrnDspPickRecordStruct &Record, bool Toggle) override;
    bool HasMouseHandlers() const override;
    bool CallKeyboardHandlers(int Key, int UniChar, int Modifiers) override;
    bool HasKeyboardHandlers() const override { return !InputStacks.KeyboardStack().Empty(); }
    void DispatchGenericEvent(void *Record, gr::OglWindow *View) override;

    VrnMdlrInputStacksClass &Stacks() { return InputStacks; }
    const VrnMdlrInputStacksClass &Stacks() const { return InputStacks; }
    // True while input is offered to the handlers: a function they run then
    // must not yield to the event loop, or the next events of the same drag
    // would run inside this one with every window disabled (the button
    // release of the drag is lost).
    bool Dispatching() const { return DispatchDepth != 0; }

    // The panel whose function's handlers come first (null: none).
    void SetCurrentPanel(std::function<const void *()> Panel) { CurrentPanel = std::move(Panel); }
    // Called with the name of an object a click selected.
    void SetOnSelected(std::function<void(const std::string &)> Selected)
    {
        OnSelected = std::move(Selected);
    }

  private:
    VrnDBClass &Db;
    VrnMdlrInputStacksClass InputStacks;
    int DispatchDepth = 0;
    std::function<const void *()> CurrentPanel;
    std::function<void(const std::string &)> OnSelected;
};

// The modeller's mouse record of a pick: its point (on z = 0 under the
// pointer when nothing was hit), parameter values, matrices and the view.
VrnMdlrMouseEventStruct VrnDspMouseRecordOf(const VrnDspPickRecordStruct &Record,
                                            const VrnDspPickRequest &Request, double Sensitivity,
                                            void *View);

#endif
