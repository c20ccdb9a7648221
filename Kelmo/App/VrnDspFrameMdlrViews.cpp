/*
 * Serves a plug-in's view requests from whichever view window is active at the moment of the call.
 * FrameViews keeps only a reference to the frame and looks the view up afresh through Active(), so
 * a view may close between two calls. Without a view the matrix, camera and conversion calls
 * return false, WindowProps returns null and Pick gives back an empty result. Transform, highlight
 * and cursor-shape requests go to the frame itself.
 */
#include "GlHeaders.h"

#include "VrnDspFrameMdlrViews.h"

#include <algorithm>
#include <cstring>

#include <wx/cursor.h>
#include <wx/utils.h>

#include "OglOffscreenWindow.h"
#include "OglWindow.h"
#include "VrnDspFrame.h"
#include "VrnDspPickRecord.h"
#include "VrnMdlrViewHost.h"

namespace
{

// Parameter values at or above this mean the pick found none.
constexpr double kAbsentParameter = 1e6;

// Callers name a cursor by number: 1 to 7 have a shape of their own, so 3 gives the hand, while 0,
// 8 or a negative number falls to the arrow.
wxStockCursor StockCursorOf(int Shape)
{
    switch (Shape) {
    case 1:
        return wxCURSOR_BULLSEYE;
    case 2:
        return wxCURSOR_CROSS;
    case 3:
        return wxCURSOR_HAND;
    case 4:
        return wxCURSOR_PENCIL;
    case 5:
        return wxCURSOR_RIGHT_ARROW;
    case 6:
        return wxCURSOR_WATCH;
    case 7:
        return wxCURSOR_WAIT;
    default:
        return wxCURSOR_ARROW;
    }
}

class FrameViews : public VrnMdlrViewHost
{
  public:
    explicit FrameViews(VrnDspFrameClass &Owner) : Frame(Owner) {}

    bool HasViewWindow() override { return !Frame.Views().empty(); }

    bool GetViewMatrix(double Matrix[16]) override
    {
        gr::OglWindow *view = Active();
        if (view == nullptr)
            return false;
        view->GetViewMatrixD(Matrix);
        return true;
    }
    bool SetViewMatrix(const double Matrix[16]) override
    {
        gr::OglWindow *view = Active();
        if (view == nullptr)
            return false;
        view->SetViewMatrix(Matrix);
        view->Refresh(false);
        return true;
    }
    bool GetProjectionMatrix(double Matrix[16]) override
    {
        gr::OglWindow *view = Active();
        if (view == nullptr)
            return false;
        view->GetProjectionMatrixD(Matrix);
        return true;
    }
    bool WorldToScreen(const double Point[3], double Screen[3], bool Normalised) override
    {
        gr::OglWindow *view = Active();
        return view != nullptr && view->WorldToScreen(Point, Screen, Normalised);
    }
    // The screen position is cut to whole pixels, so 120.9 becomes 120, and Screen[2] is not used.
    // With no view, Point is left untouched.
    bool ScreenToWorld(const double Screen[3], double Point[3]) override
    {
        gr::OglWindow *view = Active();
        return view != nullptr &&
               view->ScreenToWorld(
                   wxPoint(static_cast<int>(Screen[0]), static_cast<int>(Screen[1])), Point);
    }
    bool GetCamera(VrnDspCameraParamsStruct *Camera) override
    {
        gr::OglWindow *view = Active();
        if (view == nullptr)
            return false;
        view->GetCamera(Camera);
        return true;
    }
    bool SetCameraAndClipping(const VrnDspCameraParamsStruct *Camera) override
    {
        gr::OglWindow *view = Active();
        if (view == nullptr)
            return false;
        view->SetCameraAndClipping(*Camera);
        view->Refresh(false);
        return true;
    }
    std::string LastCameraName() override { return Frame.GetLastCameraName(); }
    void SetLastCameraName(const std::string &Name) override { Frame.SetLastCameraName(Name); }
    bool SuppressesDepthBox() override
    {
        gr::OglWindow *view = Active();
        return view != nullptr && view->SuppressDepthBox;
    }
    // The result points at the view's own properties, so it must not be kept beyond the view's
    // life. Width and Height may each be null when not needed, and neither is written when there
    // is no view.
    VrnDspOglWindowPropsClass *WindowProps(int *Width, int *Height) override
    {
        gr::OglWindow *view = Active();
        if (view == nullptr)
            return nullptr;
        if (Width != nullptr)
            *Width = view->ViewWidth();
        if (Height != nullptr)
            *Height = view->ViewHeight();
        return &view->Props();
    }

    // A plain query of the scene under the point: unlike a mouse pick it
    // changes no selection and reaches no mouse handler, so a plug-in that
    // asks from its own handler is not called back.
    VrnMdlrPickResultStruct Pick(double X, double Y, int Flag) override
    {
        (void)Flag;
        VrnMdlrPickResultStruct result{};
        gr::OglWindow *view = Active();
        if (view == nullptr)
            return result;
        double viewMatrix[16], projection[16];
        view->GetViewMatrixD(viewMatrix);
        view->GetProjectionMatrixD(projection);
        // Both column after column: the product projection x view, read
        // row by row, is the kernel's row-vector form.
        VornHmgnMatType combined;
        // Entry [c][r] sums row r of the projection with column c of the view matrix. For c = 3
        // and r = 0 that is projection[0], [4], [8] and [12] times viewMatrix[12] to [15];
        // changing either index pattern would transpose a factor and misplace the pick.
        for (int c = 0; c < 4; c++)
            for (int r = 0; r < 4; r++) {
                double sum = 0.0;
                for (int k = 0; k < 4; k++)
                    sum += projection[4 * k + r] * viewMatrix[4 * c + k];
                combined[c][r] = sum;
            }
        // Init comes before Construct, and every path from here reaches Free, so a return added in
        // between would have to free the record as well.
        VrnDspPickRecordStruct record{};
        record.Init();
        record.Construct(
            X, Y, combined, view->Props().Persp.GetValue() != 0,
            static_cast<int>(Frame.Database().ConfigPanelSettings.SelectableObjectKinds),
            static_cast<int>(Frame.Database().ConfigPanelSettings.SelectableGeometryKinds));
        Frame.Database().PickObject(&record);
        if (record.SceneObject != nullptr && record.SceneObject->KernelObj != nullptr) {
            result.Object = record.SceneObject->KernelObj;
            result.Polygon = record.Polygon;
            // The parameters are copied either way, so HasParameters tells whether they mean
            // anything: a first parameter of 0.25 gives 1, while 1e6 itself already gives 0.
            result.HasParameters = record.Uvw[0] < kAbsentParameter ? 1 : 0;
            std::memcpy(result.Point, record.Point, sizeof(result.Point));
            std::memcpy(result.Parameters, record.Uvw, sizeof(result.Parameters));
        }
        record.Free();
        return result;
    }
    void SetTransformObject(VrnDspDbObjectClass *Object, bool On) override
    {
        Frame.SetTransformObject(On, true, Object);
    }
    void SetTransformObjectNotified(VrnDspDbObjectClass *Object, bool On,
                                    void (*Done)(void *Data, bool Closing), void *Data,
                                    bool Select) override
    {
        Frame.SetTransformObject(On, true, Object, Done, Data, Select);
    }
    void ForgetTransformNotification(void *Data) override
    {
        if (VrnDspPanelPreciseTransformClass *panel = Frame.TransformPanel())
            panel->ForgetNotification(Data);
    }
    void HighlightObject(VrnDspDbObjectClass *Object, bool On) override
    {
        // Switching off passes null, so Object plays no part then.
        Frame.HighlightInActiveWindow(On ? Object : nullptr, 1);
    }

    bool SetCursorPosition(int X, int Y) override
    {
        gr::OglWindow *view = Active();
        // X and Y are screen coordinates, as GetCursorPosition reports them, but WarpPointer wants
        // them relative to the window it is called on. The frame stands in when there is no view.
        wxWindow *target = view != nullptr ? static_cast<wxWindow *>(view) : &Frame;
        const wxPoint local = target->ScreenToClient(wxPoint(X, Y));
        target->WarpPointer(local.x, local.y);
        return true;
    }
    void GetCursorPosition(int *X, int *Y) override
    {
        const wxPoint position = wxGetMousePosition();
        if (X != nullptr)
            *X = position.x;
        if (Y != nullptr)
            *Y = position.y;
    }
    void SetCursorShape(int Shape) override { Frame.SetCursor(wxCursor(StockCursorOf(Shape))); }
    void CaptureMouse(VrnMdlrMouseEventStruct *Event, bool Capture) override
    {
        // Only a window the frame still has: the record may outlive its view.
        auto *window = static_cast<gr::OglWindow *>(Event->Window);
        // The search compares addresses without touching the window, so a pointer to a closed view
        // is turned away before HasCapture could use it.
        if (window == nullptr || std::find(Frame.Views().begin(), Frame.Views().end(), window) ==
                                     Frame.Views().end())
            return;
        // wxWidgets expects captures and releases to pair up, so each call is made only when it
        // changes the window's state.
        if (Capture && !window->HasCapture())
            window->CaptureMouse();
        else if (!Capture && window->HasCapture())
            window->ReleaseMouse();
    }

    void *CreateOffscreenWindow() override { return Frame.CreateOffscreenWindow(); }
    bool ReleaseOffscreenWindow(void *Window) override
    {
        return Frame.ReleaseOffscreenWindow(static_cast<gr::OglOffscreenWindow *>(Window));
    }

  private:
    gr::OglWindow *Active() const { return Frame.FindOglWindow(true); }
    VrnDspFrameClass &Frame;
};

} // namespace

// The caller owns the host and must drop it before the frame goes, since the host holds the frame
// by reference.
std::unique_ptr<VrnMdlrViewHost> VrnDspMakeFrameMdlrViews(VrnDspFrameClass &Frame)
{
    return std::make_unique<FrameViews>(Frame);
}
