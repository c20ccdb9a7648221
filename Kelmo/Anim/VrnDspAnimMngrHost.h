// What the animation manager's windows ask of the program besides what its
// graphs ask: the animation time and the animation panel, the help page,
// closing the manager, the status text of its actions and key bindings.
#ifndef VRN_DSP_ANIM_MNGR_HOST_H
#define VRN_DSP_ANIM_MNGR_HOST_H

#include <string>

#include "VrnDspAnimGraph.h"

class VrnDspAnimMngrHost : public VrnDspAnimGraphHost
{
  public:
    virtual double AnimationTime() const = 0;
    // Moves the animation time to fraction X of the playback range (the
    // animation panel's slider follows).
    virtual void SetAnimationTimeFraction(double X) = 0;
    virtual bool AnimationPanelOpen() const = 0;
    virtual void OpenAnimationPanel() = 0;
    virtual void StopAnimation() = 0;
    virtual void ShowHelp() = 0;
    // Closes the manager's pane (which destroys the manager).
    virtual void CloseManager() = 0;
    // The manager is being hidden: playback stops, a transform panel that
    // edits key frames is restored and closed.
    virtual void ManagerHidden() = 0;
    // Shows the description of a manager action (279-287) on the status bar,
    // when the action has one.
    virtual void ShowActionStatus(int Action) = 0;
    // The action a key of the manager's window runs, or -1.
    virtual int KeyAction(int KeyCode, bool Shift, bool Control, bool Alt) = 0;
};

// The manager's actions, run by its keys and buttons.
enum VrnDspAnimMngrAction : int {
    kVrnDspAnimanAddTransform = 279,
    kVrnDspAnimanAddOglProp = 280,
    kVrnDspAnimanEditAnim = 281,
    kVrnDspAnimanRemoveAnim = 282,
    kVrnDspAnimanSetDomain = 283,
    kVrnDspAnimanFixedDomain = 284,
    kVrnDspAnimanTestAnim = 285,
    kVrnDspAnimanClose = 286,
    kVrnDspAnimanShowAll = 287
};

#endif
