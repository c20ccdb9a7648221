// What the services for plug-ins need of the view windows: the active view
// (the first one marked active, else the first), its matrices, projections,
// camera and picking, the mouse cursor, and offscreen windows. The program
// installs an implementation over its view windows; the default has no view
// window, so every active-view service fails. GUI thread only.
#ifndef VRN_MDLR_VIEW_HOST_H
#define VRN_MDLR_VIEW_HOST_H

#include <string>

#include "VrnMdlrRecords.h"

struct VrnDspCameraParamsStruct;
class VrnDspDbObjectClass;
class VrnDspOglWindowPropsClass;

class VrnMdlrViewHost
{
  public:
    virtual ~VrnMdlrViewHost() = default;

    virtual bool HasViewWindow() { return false; }
    // The active view's view and projection matrices as 16 doubles in the
    // toolkit's order (OpenGL, column after column).
    virtual bool GetViewMatrix(double Matrix[16]) { return (void)Matrix, false; }
    virtual bool SetViewMatrix(const double Matrix[16]) { return (void)Matrix, false; }
    virtual bool GetProjectionMatrix(double Matrix[16]) { return (void)Matrix, false; }
    // Object point to window pixels (or -1..1 when Normalised), and back.
    virtual bool WorldToScreen(const double Point[3], double Screen[3], bool Normalised)
    {
        return (void)Point, (void)Screen, (void)Normalised, false;
    }
    virtual bool ScreenToWorld(const double Screen[3], double Point[3])
    {
        return (void)Screen, (void)Point, false;
    }
    // The active view's camera record (false without a view window), and
    // the camera, projection kind and clipping distances given to it.
    virtual bool GetCamera(VrnDspCameraParamsStruct *Camera) { return (void)Camera, false; }
    virtual bool SetCameraAndClipping(const VrnDspCameraParamsStruct *Camera)
    {
        return (void)Camera, false;
    }
    // The name of the camera shown before the last switch (the frame's
    // "last camera" commands go back to it), and its update at a switch.
    virtual std::string LastCameraName() { return std::string(); }
    virtual void SetLastCameraName(const std::string &Name) { (void)Name; }
    // The active view's display properties and its client size.
    virtual VrnDspOglWindowPropsClass *WindowProps(int *Width, int *Height)
    {
        return (void)Width, (void)Height, nullptr;
    }
    // A pick at normalised device coordinates with the database's tolerance.
    virtual VrnMdlrPickResultStruct Pick(double X, double Y, int Flag)
    {
        (void)X, (void)Y, (void)Flag;
        return VrnMdlrPickResultStruct{};
    }
    // The scene object joins the views' interactive transformation (with
    // the transform panel), or the whole transformation ends.
    virtual void SetTransformObject(VrnDspDbObjectClass *Object, bool On)
    {
        (void)Object, (void)On;
    }
    // The same, and Done (Data, closing) is called after every refresh of the
    // transform panel that opens, and with closing set when it closes; the
    // panel's page is brought to the front when Select.
    virtual void SetTransformObjectNotified(VrnDspDbObjectClass *Object, bool On,
                                            void (*Done)(void *Data, bool Closing), void *Data,
                                            bool Select)
    {
        (void)Done, (void)Data, (void)Select;
        SetTransformObject(Object, On);
    }
    // Data goes away: no callback given with it is called any more.
    virtual void ForgetTransformNotification(void *Data) { (void)Data; }
    // Whether the active view leaves the depth box out of spatial-input cursors.
    virtual bool SuppressesDepthBox() { return false; }
    // The scene object is highlighted (or not) in the active view.
    virtual void HighlightObject(VrnDspDbObjectClass *Object, bool On) { (void)Object, (void)On; }

    // The mouse cursor (screen coordinates) and its shape on the frame: 1
    // bull's eye, 2 cross, 3 hand, 4 pencil, 5 right arrow, 6 watch, 7 wait,
    // anything else the arrow.
    virtual bool SetCursorPosition(int X, int Y) { return (void)X, (void)Y, false; }
    virtual void GetCursorPosition(int *X, int *Y)
    {
        if (X != nullptr)
            *X = 0;
        if (Y != nullptr)
            *Y = 0;
    }
    virtual void SetCursorShape(int Shape) { (void)Shape; }
    // The view window that sent a mouse event captures or releases the mouse.
    virtual void CaptureMouse(VrnMdlrMouseEventStruct *Event, bool Capture)
    {
        (void)Event, (void)Capture;
    }

    // Offscreen rendering windows of the frame.
    virtual void *CreateOffscreenWindow() { return nullptr; }
    virtual bool ReleaseOffscreenWindow(void *Window) { return (void)Window, false; }
};

VrnMdlrViewHost &VrnMdlrGetViewHost();
// The caller keeps the host alive; null puts the default back.
void VrnMdlrSetViewHost(VrnMdlrViewHost *Host);

// The active view's unit viewing direction (towards the viewer), with
// components within 1e-5 of 0 or +-1 snapped; false without a view window or
// with a singular view matrix.
bool VrnMdlrActiveViewDir(double Direction[3]);

#endif
