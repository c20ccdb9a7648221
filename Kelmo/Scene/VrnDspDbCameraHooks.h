// What cameras and lights need of the view windows and panels, as an
// interface whose default does nothing: no view window, no panel. The frame
// installs its implementation; tests install recording ones.
#ifndef VRN_DSP_DB_CAMERA_HOOKS_H
#define VRN_DSP_DB_CAMERA_HOOKS_H

#include "VrnDspDbCameraParams.h"

class VrnDspDbObjectClass;

class VrnDspCameraViewHooks
{
  public:
    virtual ~VrnDspCameraViewHooks() = default;

    // The camera and light panels that show Object re-read it.
    virtual void UpdateCameraLightPanels(VrnDspDbObjectClass * /*Object*/) {}
    // The frame opens the camera panel (type 8) for Camera.
    virtual void OpenCameraPanel(VrnDspDbObjectClass * /*Camera*/) {}
    // Object is being destroyed (only its address may be used): panels that
    // show it let it go.
    virtual void ObjectGoing(VrnDspDbObjectClass * /*Object*/) {}

    // View windows, numbered from 0. The one to use is the first marked
    // active, else the first; -1 when there is none.
    virtual int ActiveWindow() { return -1; }
    virtual bool GetWindowCamera(int /*Window*/, VrnDspCameraParamsStruct * /*Params*/)
    {
        return false;
    }
    virtual void SetWindowCamera(int /*Window*/, const VrnDspCameraParamsStruct & /*Params*/) {}
    // The window's perspective state now.
    virtual bool WindowPerspective(int /*Window*/) { return false; }
    // Sets the window's projection display property (on for perspective).
    virtual void SetWindowPerspective(int /*Window*/, bool /*Perspective*/) {}
    // Near and far clipping and field of view become display properties of
    // the window, which applies them; the window panel is refreshed.
    virtual void SetWindowLens(int /*Window*/, double /*Near*/, double /*Far*/,
                               double /*FieldOfView*/)
    {
    }
    // Saves the window's current image numbered Number under Path.
    virtual void SaveWindowImage(int /*Window*/, const char * /*Path*/, int /*Number*/) {}
    virtual void RefreshAllViews() {}
};

// The installed hooks, or a do-nothing default; null restores the default.
// The installer keeps ownership.
VrnDspCameraViewHooks &VrnDspGetCameraViewHooks();
void VrnDspSetCameraViewHooks(VrnDspCameraViewHooks *Hooks);

#endif
