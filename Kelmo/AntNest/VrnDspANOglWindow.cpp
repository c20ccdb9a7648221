/*
 * Shows the component graph on an OpenGL canvas and turns mouse, key and menu input into view
 * changes and scene edits. Handlers look up an action in the key bindings and pass it to DoAction,
 * which calls the scene or sets a pending view step and draws. DrawScene applies that step to the
 * modelview matrix, where pan and zoom are kept, so a step must be cleared once drawn. The same
 * matrix turns window positions into scene positions for picking. The scene draws back through
 * callbacks, which the destructor removes.
 */
#include "GlHeaders.h"

#include "VrnDspANOglWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/image.h>

#include "GlHeaders.h"
#include "OglWindow.h"
#include "VrnDspANDocument.h"
#include "VrnDspANDrawing.h"
#include "VrnDspANServices.h"
#include "VrnDspANXpm.h"
#include "VrnDspBindings.h"
#include "VrnDspBindingsPrompts.h"
#include "VrnDspConfig.h"
#include "VrnDspKeyCodes.h"
#include "VrnDspKeyText.h"
#include "VrnDspLog.h"
#include "VrnDspTestMode.h"

namespace
{

constexpr float kBackground[3] = {0.9f, 0.87f, 0.84f};
// Lower limit for one zoom step. A drag of -1200 pixels would give a factor of 1 - 1.2 = -0.2; a
// zero or negative factor would flatten or mirror the view, so it is raised to this.
constexpr double kMinZoom = 1e-5;
constexpr int kShiftKey = 306, kAltKey = 307, kControlKey = 308;
constexpr int kThumbnailSide = 32;

VrnDspANOglWindowClass *Installed = nullptr;

// The inverse of the view's affine part (scale, rotation, translation in x and y).
VrnDspANPoint2 InverseMap(const double M[16], double X, double Y)
{
    // GL stores matrices by column, so M[4] is the y part of x and M[12] the x translation. With
    // scale 2 and translation (10, 20), window (30, 60) becomes (20, 40) and then (10, 20). A
    // matrix that cannot be inverted returns the point as given.
    const double a = M[0], b = M[4], c = M[1], d = M[5], tx = M[12], ty = M[13];
    const double det = a * d - b * c;
    if (det == 0.0)
        return {X, Y};
    const double x = X - tx, y = Y - ty;
    return {(d * x - b * y) / det, (-c * x + a * y) / det};
}

} // namespace

VrnDspANOglWindowClass *VrnDspANGetCanvas()
{
    return Installed;
}

void VrnDspANSetCanvas(VrnDspANOglWindowClass *Canvas)
{
    Installed = Canvas;
}

VrnDspANOglWindowClass::VrnDspANOglWindowClass(wxWindow *Parent, const wxPoint &Position,
                                               const wxSize &Size)
    : wxGLCanvas(Parent, wxID_ANY, VrnDspOglAttribList(), Position, Size,
                 wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS | wxBORDER_THEME, "Ant Nest Window")
{
    // A compatibility context of its own: the canvas draws with fixed functions.
    auto context = std::make_unique<wxGLContext>(this);
    // Without a working context GLContext stays null: MakeCurrent then fails, nothing is drawn,
    // and the conversions return their input.
    if (context->IsOK())
        GLContext = std::move(context);
    else
        std::fputs("Failed to create Open GL context.\n", stderr);
    Scene.Render = [this] { Render(); };
    // An Ant Nest function's picture: the graph's box as drawn now.
    Scene.CaptureIcon = [this](double X0, double Y0, double X1, double Y1) {
        // The corners may come back in either order, so the smaller one is the origin and the size
        // is a distance. The box is cut to the canvas; one wholly beyond the right or top edge
        // gets a size of zero or less, which Snapshot answers with an invalid image.
        const VrnDspANPoint2 low = SceneToWindow(X0, Y0), high = SceneToWindow(X1, Y1);
        const int x = std::max(0, static_cast<int>(std::floor(std::min(low[0], high[0]))));
        const int y = std::max(0, static_cast<int>(std::floor(std::min(low[1], high[1]))));
        const int w = std::min(Width - x, static_cast<int>(std::fabs(high[0] - low[0]) + 1));
        const int h = std::min(Height - y, static_cast<int>(std::fabs(high[1] - low[1]) + 1));
        return VrnDspANImageToXpm(CaptureThumbnail(x, y, w, h));
    };
    Bind(wxEVT_PAINT, &VrnDspANOglWindowClass::OnPaint, this);
    Bind(wxEVT_SIZE, &VrnDspANOglWindowClass::OnSize, this);
    Bind(wxEVT_IDLE, &VrnDspANOglWindowClass::OnIdle, this);
    for (const auto &type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
          wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MOTION,
          wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW})
        Bind(type, &VrnDspANOglWindowClass::OnMouse, this);
    Bind(wxEVT_MOUSEWHEEL, &VrnDspANOglWindowClass::OnMouseWheel, this);
    Bind(wxEVT_KEY_DOWN, &VrnDspANOglWindowClass::OnKeyDown, this);
    // The drawing code needs a size even before the first size event.
    const wxSize client = GetClientSize();
    Width = client.GetWidth();
    Height = client.GetHeight();
}

VrnDspANOglWindowClass::~VrnDspANOglWindowClass()
{
    // Another canvas may have been installed since; that one must stay.
    if (Installed == this)
        Installed = nullptr;
    // wxWidgets requires a window to give up the mouse before it is destroyed.
    if (HasCapture())
        ReleaseMouse();
    // Both callbacks hold this canvas, so they go first: nothing the scene does from here on may
    // draw on a window being destroyed.
    Scene.Render = nullptr;
    Scene.CaptureIcon = nullptr;
    // Closing the editor leaves the results in the scene.
    for (VrnDspANComponentClass *component : Scene.Components)
        if (auto *function = dynamic_cast<VrnDspANComponentBaseFuncClass *>(component))
            function->DetachResult();
    Scene.Clear();
}

bool VrnDspANOglWindowClass::MakeCurrent()
{
    // The null test must come before the dereference, and SetCurrent needs a window that is shown.
    // While the canvas is hidden this is false, and callers must not touch GL.
    return GLContext != nullptr && IsShownOnScreen() && SetCurrent(*GLContext);
}

void VrnDspANOglWindowClass::SetFocusAndContext()
{
    SetFocus();
    MakeCurrent();
}

void VrnDspANOglWindowClass::ReadMatrix(double Matrix[16])
{
    GLfloat m[16];
    // Reads from the current context, so callers need MakeCurrent to have succeeded.
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int i = 0; i < 16; i++)
        Matrix[i] = m[i];
}

double VrnDspANOglWindowClass::ViewScale()
{
    if (!MakeCurrent())
        return 1.0;
    double m[16];
    glMatrixMode(GL_MODELVIEW);
    ReadMatrix(m);
    // Zoom steps scale x and y by the same factor, so the mean of the two diagonal entries is the
    // number of pixels per scene unit.
    return (m[0] + m[5]) / 2.0;
}

VrnDspANPoint2 VrnDspANOglWindowClass::SceneToWindow(double X, double Y)
{
    if (!MakeCurrent())
        return {X, Y};
    double m[16];
    glMatrixMode(GL_MODELVIEW);
    ReadMatrix(m);
    // The modelview matrix alone is enough: the projection maps one unit to one pixel from the
    // bottom left corner. The result therefore has y going up, unlike wxWidgets' mouse positions.
    return {m[0] * X + m[4] * Y + m[12], m[1] * X + m[5] * Y + m[13]};
}

VrnDspANPoint2 VrnDspANOglWindowClass::WindowToScene(double X, double Y)
{
    if (!MakeCurrent())
        return {X, Y};
    double m[16];
    glMatrixMode(GL_MODELVIEW);
    ReadMatrix(m);
    return InverseMap(m, X, Y);
}

void VrnDspANOglWindowClass::DrawScene()
{
    glClearColor(kBackground[0], kBackground[1], kBackground[2], 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, Width, Height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, Width, 0, Height, 1, -1);
    glMatrixMode(GL_MODELVIEW);
    double m[16];
    // The projection is rebuilt for each drawing, but the modelview matrix is not reset: it
    // carries the view over from the drawing before.
    ReadMatrix(m);
    // The scene point under the press, taken before the matrix changes; a zoom keeps it in place.
    const VrnDspANPoint2 centre = InverseMap(m, PressX, PressY);
    const double scale = (m[0] + m[5]) / 2.0;
    // Pixels to scene units: a drag of 30 pixels at scale 2 moves things by 15, so they stay under
    // the pointer at any zoom.
    const double dx = DeltaX / scale, dy = DeltaY / scale;
    switch (ViewMode) {
    case 1:
        glTranslated(dx, dy, 0.0);
        break;
    case 2:
        // Moves the components themselves and leaves the view alone. Each drawing in this mode
        // moves them again by the same amount.
        for (VrnDspANComponentClass *component : Scene.Selection)
            component->Move(dx, dy);
        break;
    case 3:
    case 4:
        if (ZoomFactor < kMinZoom)
            ZoomFactor = kMinZoom;
        // GL applies these from last to first: the centre goes to the origin, is scaled there and
        // goes back, so it does not move on screen.
        glTranslated(centre[0], centre[1], 0.0);
        glScaled(ZoomFactor, ZoomFactor, 1.0);
        glTranslated(-centre[0], -centre[1], 0.0);
        break;
    default:
        break;
    }
    if (BandActive) {
        // The step above may have changed the matrix, so it is read again before the band's
        // corners are converted.
        ReadMatrix(m);
        const VrnDspANPoint2 start = InverseMap(m, PressX, PressY);
        const VrnDspANPoint2 end = InverseMap(m, LastX, LastY);
        const VrnDspANColour &band = VrnDspANColourOf(AN_COMP_HIGHLIGHT4_COLOR);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4d(band.Red, band.Green, band.Blue, 0.5);
        glBegin(GL_POLYGON);
        glVertex2d(start[0], start[1]);
        glVertex2d(start[0], end[1]);
        glVertex2d(end[0], end[1]);
        glVertex2d(end[0], start[1]);
        glEnd();
        glDisable(GL_BLEND);
    }
    VrnDspANGLPainter painter(Scene.GroupMode);
    for (size_t i = 0; i < Scene.Components.size(); i++)
        if (Scene.Components[i]->Visible)
            Scene.Components[i]->Draw(painter);
    // Wires over the boxes, in the colour of the component feeding them.
    for (VrnDspANComponentClass *component : Scene.Components)
        if (component->Visible && component->NumInputs > 0)
            component->DrawInputWires(painter);
    glFlush();
}

void VrnDspANOglWindowClass::Render()
{
    if (!MakeCurrent())
        return;
    DrawScene();
    SwapBuffers();
}

wxImage VrnDspANOglWindowClass::CaptureThumbnail(int X, int Y, int W, int H)
{
    // The width is cut to a multiple of 4, so 103 becomes 100. Under 4 pixels it becomes 0, and
    // the invalid image from Snapshot is returned unscaled.
    wxImage image = Snapshot(X, Y, W - W % 4, H);
    return image.IsOk() ? image.Scale(kThumbnailSide, kThumbnailSide, wxIMAGE_QUALITY_HIGH)
                        : image;
}

wxImage VrnDspANOglWindowClass::Snapshot(int X, int Y, int W, int H)
{
    if (W <= 0 || H <= 0 || !MakeCurrent())
        return wxImage();
    // The picture is drawn again and read from the back buffer before any
    // swap: what the front buffer holds is not reliable everywhere.
    const int mode = ViewMode;
    // A pending step would be applied again by this extra drawing, so the view or the selection
    // would move twice. The mode is put back afterwards.
    ViewMode = 0;
    DrawScene();
    ViewMode = mode;
    std::vector<unsigned char> pixels(static_cast<size_t>(W + 1) * (H + 1) * 4);
    // Entry points exist only once GLEW has started (the views start it).
    if (glBindBuffer != nullptr)
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    if (glBindFramebuffer != nullptr)
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows must come back packed at W * 3 bytes, since the copy below steps by exactly that.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(X, Y, W, H, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    wxImage image(W, H);
    unsigned char *data = image.GetData();
    // GL returns the bottom row first and wxImage wants the top row first. With H = 3, row 0 goes
    // to image row 2.
    for (int row = 0; row < H; row++)
        std::copy(pixels.begin() + static_cast<ptrdiff_t>(row) * W * 3,
                  pixels.begin() + static_cast<ptrdiff_t>(row + 1) * W * 3,
                  data + static_cast<ptrdiff_t>(H - 1 - row) * W * 3);
    return image;
}

void VrnDspANOglWindowClass::OnPaint(wxPaintEvent &)
{
    // A paint handler must create this even if it goes unused; on Windows the area otherwise stays
    // invalid and paint events keep coming.
    wxPaintDC dc(this);
    Render();
}

void VrnDspANOglWindowClass::OnSize(wxSizeEvent &Event)
{
    const wxSize client = GetClientSize();
    Width = client.GetWidth();
    Height = client.GetHeight();
    // The size above is stored even when the context cannot be used; DrawScene sets the viewport
    // and projection from it later.
    if (MakeCurrent()) {
        glViewport(0, 0, Width, Height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, Width, 0, Height, 1, -1);
        glMatrixMode(GL_MODELVIEW);
    }
    Event.Skip();
}

void VrnDspANOglWindowClass::OnIdle(wxIdleEvent &Event)
{
    // Hover picking would replace a group selection with the one component under the pointer, so
    // it stops in group mode.
    if (Scene.GroupMode)
        return;
    if (!IsShownOnScreen()) {
        Event.Skip();
        return;
    }
    const VrnDspANPoint2 point = WindowToScene(LastX, LastY);
    VrnDspANComponentClass *hovered = Scene.PickComponent(point[0], point[1]);
    // Drawn only when SelectComponent returns true, so a resting pointer does not redraw the
    // canvas at every idle event.
    if (Scene.SelectComponent(hovered))
        Render();
    Event.Skip();
}

int VrnDspANOglWindowClass::LookUp(int KeyCode, bool Shift, bool Control, bool Alt) const
{
    const VrnDspConfigClass *config = VrnDspGetConfig();
    // Without a configuration every key and button counts as unbound.
    return config != nullptr
               ? config->GetKeyAction(kVrnDspWindowAntNest, Shift, Control, Alt, false, KeyCode)
               : kVrnDspUnboundAction;
}

void VrnDspANOglWindowClass::OnMouse(wxMouseEvent &Event)
{
    // wxWidgets counts y from the top, the scene view from the bottom: with Height 600, a y of 10
    // becomes 590.
    const int x = Event.GetX(), y = Height - Event.GetY();
    // Compared with the position two events back, because PrevX and PrevY move on just below.
    // After a motion to (40, 50), a press and a release there, the release still finds the
    // motion's position and counts as a click.
    const bool click = x == PrevX && y == PrevY;
    PrevX = LastX;
    PrevY = LastY;
    LastX = x;
    LastY = y;
    const bool press = Event.LeftDown() || Event.MiddleDown() || Event.RightDown();
    const bool release = Event.LeftUp() || Event.MiddleUp() || Event.RightUp();
    ButtonHeld = (press || ButtonHeld) && !release;
    // A right press keeps the current selection and group mode. A second button pressed during a
    // drag finds the mouse captured and selects nothing new. The capture keeps motion and release
    // events coming when the pointer leaves the canvas.
    if ((Event.LeftDown() || Event.MiddleDown()) && !HasCapture()) {
        Scene.GroupMode = false;
        Scene.DeselectAll();
        // The component under the press is taken now, not at the next idle
        // pick: a press and release (or the first motion of a drag) that
        // arrive together on a busy program would find nothing selected.
        const VrnDspANPoint2 point = WindowToScene(LastX, LastY);
        Scene.SelectComponent(Scene.PickComponent(point[0], point[1]));
        CaptureMouse();
        Render();
    }
    if (release && HasCapture()) {
        ReleaseMouse();
        // The band's two corners are converted with the view as it is now. GroupMode stays on, so
        // the idle pick leaves the group selected until the next left or middle press or menu
        // command.
        if (BandActive) {
            BandActive = false;
            const VrnDspANPoint2 from = WindowToScene(PressX, PressY);
            const VrnDspANPoint2 to = WindowToScene(LastX, LastY);
            Scene.GroupSelect(from[0], from[1], to[0], to[1]);
            Render();
        }
    }
    const bool shift = Event.ShiftDown(), control = Event.ControlDown(), alt = Event.AltDown();
    int action = kVrnDspUnboundAction;
    if (Event.LeftDClick()) {
        action = LookUp(kVrnDspKeyMouseLeftDouble, shift, control, alt);
    } else if (Event.MiddleDClick()) {
        action = LookUp(kVrnDspKeyMouseMiddleDouble, shift, control, alt);
    } else if (Event.RightDClick()) {
        action = LookUp(kVrnDspKeyMouseRightDouble, shift, control, alt);
    } else if ((Event.LeftIsDown() && Event.RightIsDown()) || Event.MiddleIsDown()) {
        action = LookUp(kVrnDspKeyMouseMiddle, shift, control, alt);
    } else if (Event.RightIsDown() && !Event.RightDown()) {
        // The press event itself is left out here and for the left button, so these drag actions
        // start with the motion after it. Left and right held together were already taken as the
        // middle button.
        action = LookUp(kVrnDspKeyMouseRight, shift, control, alt);
    } else if (Event.LeftIsDown() && !Event.LeftDown()) {
        VrnDspANComponentClass *first = Scene.FirstSelected();
        if (first != nullptr) {
            UnsetToolTip();
            DeltaX = LastX - PrevX;
            if (first->Kind == kVrnDspANKindRealVector || first->Kind == kVrnDspANKindIntVector) {
                // A slider drag: finer with Alt, coarser with Shift on a real vector.
                if (first->Kind == kVrnDspANKindRealVector) {
                    if (shift)
                        DeltaX *= 10.0;
                    if (alt)
                        DeltaX *= 0.1;
                }
                // Pixels become scene units. At scale 2, a motion of 8 pixels gives 4, on a real
                // vector 40 with Shift or 0.4 with Alt. The early return skips the key bindings,
                // so a vector component is changed by a left drag and not moved.
                first->DragBy(DeltaX / ViewScale());
                Scene.RunSelectedTargets();
                Event.Skip();
                return;
            }
        }
        action = LookUp(kVrnDspKeyMouseLeft, shift, control, alt);
    }
    if (press) {
        // Set before DoAction, since a zoom or band uses this point as its centre or first corner.
        PressX = LastX;
        PressY = LastY;
    } else if (Event.RightUp() && click) {
        action = LookUp(kVrnDspKeyMouseRightClick, shift, control, alt);
    } else if (Event.LeftUp() && click) {
        action = LookUp(kVrnDspKeyMouseLeftClick, shift, control, alt);
    }
    if (action != kVrnDspUnboundAction)
        LastAction = action;
    DoAction(action);
    // DoAction has already drawn the step. Left set, it would be applied again by the next
    // drawing, whatever caused that.
    if (ViewMode != 0) {
        ViewMode = 0;
        SetCursor(wxNullCursor);
    }
    // Key events reach the canvas only while it has the focus.
    if (Event.ButtonDown() || Event.ButtonUp() || Event.ButtonDClick())
        SetFocus();
    Event.Skip();
}

void VrnDspANOglWindowClass::OnMouseWheel(wxMouseEvent &Event)
{
    SetCursor(wxCursor(wxCURSOR_MAGNIFIER));
    // The wheel zooms about the middle of the canvas, not about the pointer, so the press point is
    // replaced.
    PressX = static_cast<int>(Width * 0.5);
    PressY = static_cast<int>(Height * 0.5);
    ViewMode = 4;
    // The fallback avoids a division by zero. A rotation of 240 with a delta of 120 is two notches
    // and gives a factor of 1.2; -120 gives 0.9.
    const int delta = Event.GetWheelDelta() != 0 ? Event.GetWheelDelta() : 120;
    ZoomFactor = 1.0 + 0.1 * static_cast<float>(Event.GetWheelRotation() / delta);
    Render();
    Event.Skip();
}

void VrnDspANOglWindowClass::OnKeyDown(wxKeyEvent &Event)
{
    const int code = Event.GetKeyCode();
    // A modifier pressed alone is no command; its state comes with the next key.
    if (code == kShiftKey || code == kAltKey || code == kControlKey) {
        Event.Skip();
        return;
    }
    const int key = VrnDspNormalizeKeyCode(code);
    if (key < 0)
        return;
    int action = LookUp(key, Event.ShiftDown(), Event.ControlDown(), Event.AltDown());
    // Letter keys arrive as capitals. If Shift with 'D' (68) has no binding, 'd' (100) is tried,
    // still with Shift, so a binding stored under either form is found.
    if (action < 0 && Event.ShiftDown() && key >= 'A' && key <= 'Z')
        action = LookUp(key - 'A' + 'a', true, Event.ControlDown(), Event.AltDown());
    if (action >= 0)
        LastAction = action;
    // A key that DoAction did not handle goes on to other handlers.
    if (DoAction(action) != 0)
        Event.Skip();
}

// Returns 0 when the action was handled, even if it had nothing to do, and 1 when the id is not
// one of its own.
int VrnDspANOglWindowClass::DoAction(int ActionId)
{
    const VrnDspANPoint2 at = WindowToScene(LastX, LastY);
    switch (ActionId) {
    case kVrnDspANScaleAction: {
        DeltaX = LastX - PrevX;
        if (LastX == PrevX && LastY == PrevY)
            return 0;
        ViewMode = 3;
        SetCursor(wxCursor(wxCURSOR_MAGNIFIER));
        const int dx = LastX - PrevX, dy = LastY - PrevY;
        // The longer of the two movements decides, with its sign: 30 pixels right or up gives
        // 1.03, 30 left or down gives 0.97. Equal lengths use the vertical one.
        ZoomFactor = 1.0 + 0.001 * (std::abs(dx) > std::abs(dy) ? dx : dy);
        Render();
        return 0;
    }
    case kVrnDspANTranslateAction:
        DeltaX = LastX - PrevX;
        // The same action moves the selected components or, with none selected, the whole view.
        if (!Scene.Selection.empty()) {
            ViewMode = 2;
            UnsetToolTip();
        } else {
            ViewMode = 1;
        }
        SetCursor(wxCursor(wxCURSOR_SIZING));
        DeltaY = LastY - PrevY;
        Render();
        return 0;
    case kVrnDspANClickAction:
        Scene.Click();
        return 0;
    case kVrnDspANDeleteAction:
        Scene.DeleteSelected();
        return 0;
    case kVrnDspANDisconnectAllAction:
        Scene.DisconnectAllInputs();
        return 0;
    case kVrnDspANConnectAction:
        Scene.Connect(at[0], at[1]);
        return 0;
    case kVrnDspANDisconnectAction:
        Scene.DisconnectAt(at[0], at[1]);
        return 0;
    case kVrnDspANGroupSelectAction:
        Scene.GroupMode = true;
        BandActive = true;
        Render();
        return 0;
    case kVrnDspANPopupAction:
        ShowPopupMenu();
        return 0;
    case kVrnDspANDuplicateAction:
    case kVrnDspANFullDuplicateAction:
        // Goes straight to the scene, so group mode and the selection are not ended here as they
        // are at the end of RunMenu.
        Scene.RunMenuItem(ActionId, at[0], at[1], false);
        return 0;
    case kVrnDspANInsertParamsAction: {
        VrnDspANComponentClass *first = Scene.FirstSelected();
        // Does nothing when there is no selection or the first selected component is not a
        // function.
        if (auto *function = dynamic_cast<VrnDspANComponentBaseFuncClass *>(first)) {
            Scene.InsertAllParameters(function);
            Render();
        }
        return 0;
    }
    default:
        return 1;
    }
}

void VrnDspANOglWindowClass::ShowPopupMenu()
{
    const VrnDspANPoint2 at = WindowToScene(LastX, LastY);
    const std::vector<VrnDspANMenuItem> items = Scene.PopupItems(at[0], at[1]);
    if (items.empty())
        return;
    // A popup menu waits for a person; a test run lists it instead.
    if (VrnDspTestMode::IsOn()) {
        std::string text;
        for (const VrnDspANMenuItem &item : items)
            text += (item.Submenu.empty() ? "" : item.Submenu + " > ") + item.Label + "\n";
        VrnDspTestMode::LogPrompt("Ant Nest menu", text);
        return;
    }
    wxMenu menu;
    std::map<std::string, wxMenu *> submenus;
    for (const VrnDspANMenuItem &item : items) {
        wxMenu *into = &menu;
        if (!item.Submenu.empty()) {
            // A reference into the map: the new submenu is stored through it, so later items with
            // the same name join it. A submenu appears where its first item stands.
            wxMenu *&submenu = submenus[item.Submenu];
            if (submenu == nullptr) {
                submenu = new wxMenu; // owned by the menu from here on
                menu.AppendSubMenu(submenu, wxString::FromUTF8(item.Submenu));
            }
            into = submenu;
        }
        if (item.Checkable)
            into->AppendCheckItem(item.Id, wxString::FromUTF8(item.Label))->Check(item.Checked);
        else
            into->Append(item.Id, wxString::FromUTF8(item.Label));
    }
    const int chosen = GetPopupMenuSelectionFromUser(menu);
    if (chosen != wxID_NONE) {
        // FindItem also looks inside submenus. An entry that is not checkable is passed on as
        // unchecked.
        const wxMenuItem *entry = menu.FindItem(chosen);
        RunMenu(chosen, entry != nullptr && entry->IsCheckable() && entry->IsChecked());
    }
}

void VrnDspANOglWindowClass::RunMenu(int Id, bool Checked)
{
    // Taken before a dialog opens, from the last mouse position on the canvas.
    const VrnDspANPoint2 at = WindowToScene(LastX, LastY);
    VrnDspANServices &ask = VrnDspANGetServices();
    constexpr const char *kWildcard = "AntNest files (*.anxml)|*.anxml";
    std::string path;
    if (Id == kVrnDspANMenuLoad) {
        if (ask.AskFile("Please choose an ant nest scene file name to load from", kWildcard,
                        false, true, path))
            LoadDocument(path);
    } else if (Id == kVrnDspANMenuSaveAs) {
        if (ask.AskFile("Please choose a file name to save ant nest scene at", kWildcard, true,
                        false, path))
            SaveDocument(path);
    } else if (Id == kVrnDspANMenuSave) {
        // The last saved path comes before the loaded one: after loading A and saving as B, Save
        // writes B.
        path = !DocSavePath.empty() ? DocSavePath : DocLoadPath;
        if (path.empty())
            KelmoLogPrintMsg("No scene was saved/loaded yet.\n", kKelmoLogWarning);
        else if (ask.Confirm("Attention!",
                             "Are you sure you want to overwrite the existing file:\n" + path))
            SaveDocument(path);
    } else if (!Scene.RunMenuItem(Id, at[0], at[1], Checked)) {
        // Ids the scene does not take may be actions of the canvas itself; DoAction ignores those
        // it does not know.
        DoAction(Id);
    }
    // A menu command ends a band selection.
    if (Scene.GroupMode) {
        Scene.GroupMode = false;
        BandActive = false;
        Scene.DeselectAll();
    }
    Render();
}

bool VrnDspANOglWindowClass::LoadDocument(const std::string &Path)
{
    SetCursor(wxCursor(wxCURSOR_WAIT));
    const bool loaded = VrnDspANLoadDocument(Scene, Path);
    SetCursor(wxCursor(wxCURSOR_ARROW));
    // A failed load leaves the scene unchanged, so the remembered path stays too.
    if (loaded)
        DocLoadPath = Path;
    Render();
    return loaded;
}

bool VrnDspANOglWindowClass::SaveDocument(const std::string &Path)
{
    SetCursor(wxCursor(wxCURSOR_WAIT));
    const bool saved = VrnDspANSaveDocument(Scene, Path);
    SetCursor(wxCursor(wxCURSOR_ARROW));
    // A path that could not be written is not offered by the next Save.
    if (saved)
        DocSavePath = Path;
    return saved;
}

bool VrnDspANOglWindowClass::AddCommandComponent(int Id, int X, int Y, bool InsertParameters)
{
    // X and Y are window pixels with y counted from the bottom, as LastX and LastY are; a caller
    // with wxWidgets positions must flip y first.
    const VrnDspANPoint2 at = WindowToScene(X, Y);
    return Scene.AddCommandComponent(Id, at[0], at[1], InsertParameters);
}

void VrnDspANOglWindowClass::RenameObject(const char *OldName, const char *NewName)
{
    Scene.RenameObject(OldName, NewName);
}

void VrnDspANOglWindowClass::RemoveObjectComponents(const char *Name)
{
    Scene.RemoveObjectComponents(Name);
}

void VrnDspANOglWindowClass::OffsetInstanceNumbers(int64_t Delta)
{
    Scene.OffsetInstanceNumbers(Delta);
}

void VrnDspANOglWindowClass::ClearScene()
{
    // An empty scene needs no question but is still cleared and redrawn.
    if (!Scene.Components.empty() &&
        !VrnDspAskConfirm("Are you sure you want to remove all components from the\n Ant Nest "
                          "scene?",
                          false))
        return;
    Scene.Clear();
    Render();
}
