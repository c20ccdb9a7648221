// The owner-update interface of a modelling-function panel: how its
// controls, its list grids and the frame's refresh make the function run
// again. The function panel and the precise-transform panel implement it.
#ifndef VRN_DSP_PANEL_MDLR_UPDATER_H
#define VRN_DSP_PANEL_MDLR_UPDATER_H

#include "VrnMdlrDefs.h"

class wxWindow;
class VrnDspDbObjectClass;

class VrnDspPanelMdlrUpdaterClass
{
  public:
    virtual ~VrnDspPanelMdlrUpdaterClass() = default;
    // Whether intermediate updates run; returns the previous state.
    virtual bool SetUpdatesEnabled(bool On) = 0;
    // Stores the changed control's minor index, value and data in the call record.
    virtual void SetChangedWidget(int Minor, int Value, int Data) = 0;
    // Runs the function again after a change of Changed (null: none) with Event.
    virtual void Update(wxWindow *Changed, bool ClearTemporaries, int Event, int Value) = 0;
    virtual bool IsWXYZOptionOn() = 0;
    // The function-table row of the panel's function; null for a panel of no
    // registered function (the frame's refresh re-runs only rows that ask for it).
    virtual const VrnMdlrFuncTableStruct *UpdaterFuncTable() const { return nullptr; }
    // The scene object a key-frame row stands for (its ghost), or null.
    virtual VrnDspDbObjectClass *KeyFrameObject(int /*Row*/) const { return nullptr; }
};

#endif
