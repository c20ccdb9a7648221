// The view window: its GL context, rendering through the frame's renderer,
// matrices, display properties, settings, picking and frame images.
#include "OglWindow.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <unistd.h>

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "MatrixUtil.h"
#include "OglRendererBase.h"
#include "VrnDB.h"
#include "VrnDspAviRecorder.h"
#include "VrnDspDisplayState.h"
#include "VrnDspGenericEvent.h"
#include "VrnDspLog.h"
#include "VrnDspViewFrame.h"
#include "misc_file_replace.h"

namespace gr
{

namespace
{

constexpr double kPi = 3.14159265358979323846;
// Class-specific style bits the views are made with.
constexpr long kViewStyleBits = 1 | 4;

ProjectionSettings ProjectionOf(const VrnDspOglWindowPropsClass &Props)
{
    ProjectionSettings settings;
    settings.Perspective = Props.Persp.GetValue();
    settings.FieldOfView = Props.PerspAngle.GetValue();
    settings.Near = Props.ClipPlnNear.GetValue();
    settings.Far = Props.ClipPlnFar.GetValue();
    return settings;
}

// Copies the evaluated colour channel by channel instead of assigning the object, so only plain
// values and the IsSet flag reach To.
void TakeColour(VrnDspAnimatableRGBAClass &To, const VrnDspAnimatableRGBAClass &From)
{
    const VrnDspRGBColorStruct colour = From.GetValue();
    To.Red = colour.Red;
    To.Green = colour.Green;
    To.Blue = colour.Blue;
    To.Alpha = colour.Alpha;
    To.IsSet = colour.IsSet;
}

// Transposes: the element at row r, column c moves from 4 r + c to 4 c + r. The x translation, row
// 0 and column 3, goes from index 3 to index 12.
void ToKernelLayout(const float M[16], double Out[16])
{
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            Out[4 * c + r] = M[4 * r + c];
}

} // namespace

OglWindow::OglWindow(wxWindow *Parent, const wxPoint &Position, const wxSize &Size)
    : wxGLCanvas(Parent, wxID_ANY, VrnDspOglAttribList(), Position, Size,
                 wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE | kViewStyleBits,
                 "Open GL Window")
{
    // The record has to be initialised before its first Free, which either Pick or the destructor
    // performs.
    LastPickRecord.Init();
    if (VrnDBClass *db = VrnDspGetDB())
        WindowProps = db->DefaultWindowProps;
    if (VrnDspViewFrame *frame = VrnDspGetViewFrame())
        frame->AddView(this);
    CreateContext();
    Bind(wxEVT_KELMO_GENERIC, &OglWindow::OnGenericEvent, this);
    Refresh(false);
}

OglWindow::~OglWindow()
{
    // The toolkit must not be left with a mouse capture held by a destroyed window.
    if (HasCapture())
        ReleaseMouse();
    LastPickRecord.Free();
    if (VrnDspViewFrame *frame = VrnDspGetViewFrame())
        frame->RemoveView(this);
}

// Makes the one context that the views share. Ownership passes to the frame, so a view that finds
// a shared context there returns at once.
void OglWindow::CreateContext()
{
    VrnDspViewFrame *frame = VrnDspGetViewFrame();
    if (frame != nullptr && frame->SharedContext() != nullptr)
        return;
    std::unique_ptr<wxGLContext> context;
    // The shader renderer draws in a core-profile context; without one (or
    // without the shader renderer) the compatibility context serves both.
    if (VrnDspGraphicsState().UseOpenGL32 != 0 && HasShaderRendererMaker()) {
        // The platform defaults set the direct-rendering flag, which the
        // toolkit leaves uninitialised otherwise.
        wxGLContextAttrs core;
        core.PlatformDefaults().CoreProfile().OGLVersion(3, 2).EndList();
        context = std::make_unique<wxGLContext>(this, nullptr, &core);
        // A failed core context is dropped, so the null test below also covers this case and tries
        // the compatibility context.
        if (!context->IsOK())
            context.reset();
    }
    if (context == nullptr)
        context = std::make_unique<wxGLContext>(this);
    // With neither context available the program ends if there is no frame; otherwise the frame is
    // closed. No shared context is stored then, so MakeCurrent goes on returning false.
    if (!context->IsOK()) {
        std::fputs("Failed to create Open GL context.\n", stderr);
        if (frame == nullptr)
            std::exit(1);
        frame->CloseFrame();
        return;
    }
    if (frame == nullptr)
        return; // nothing would keep the context
    frame->SetSharedContext(std::move(context));
    if (!IsShownOnScreen())
        return; // GLEW starts once the view can make the context current
    MakeCurrent();
}

// Fails while there is no frame, no shared context or the window is not on screen; callers must
// not issue GL calls after a false. The first success also starts GLEW, which can load its
// function pointers only with a current context.
bool OglWindow::MakeCurrent()
{
    VrnDspViewFrame *frame = VrnDspGetViewFrame();
    if (frame == nullptr || frame->SharedContext() == nullptr || !IsShownOnScreen())
        return false;
    if (!SetCurrent(*frame->SharedContext()))
        return false;
    static bool glewStarted = false;
    if (!glewStarted) {
        // Set before the attempt, so a failed start is logged once and not tried again by later
        // calls.
        glewStarted = true;
        KelmoLogPrintMsg("Initializing GLEW.\n", kKelmoLogInfo);
        // Asks GLEW to load entry points even where the driver does not list the extension; in a
        // core-profile context some pointers could otherwise stay null.
        glewExperimental = GL_TRUE;
        if (glewInit() != GLEW_OK)
            KelmoLogPrintMsg("Failed to initialize GLEW.\n", kKelmoLogError);
    }
    return true;
}

// Draws under the scene mutex, hands the finished back buffer to a waiting image save and movie
// recorder, then shows it. The lock is held until the function returns, so the scene stays fixed
// through all of these steps.
void OglWindow::Render(int *PrimitiveCount)
{
    VrnDspViewFrame *frame = VrnDspGetViewFrame();
    if (frame == nullptr)
        return;
    // A render never runs while an animation step changes the properties.
    std::unique_lock<std::mutex> lock(frame->SceneMutex(), std::try_to_lock);
    // The frame is dropped rather than waited for, so a busy scene does not block the caller. A
    // pending image or recorder stays set for the next successful render.
    if (!lock.owns_lock())
        return;
    if (!DrawFrame(PrimitiveCount))
        return;
    Frames++;
    frame->Input().NoteFrameDrawn();
    if (!PendingImageName.empty()) {
        int w = 0, h = 0;
        std::vector<unsigned char> pixels = ReadBackBuffer(&w, &h);
        SaveImage(pixels, w, h, PendingImageName.c_str());
        // Cleared whether or not the save succeeded: each request gets one attempt.
        PendingImageName.clear();
    }
    if (MovieRecorder != nullptr) {
        int w = 0, h = 0;
        const std::vector<unsigned char> pixels = ReadBackBuffer(&w, &h);
        MovieRecorder->AddFramePixels(pixels.empty() ? nullptr : pixels.data(), w, h);
        if (MovieRecorder->StopAfterFrame)
            MovieRecorder->Stop();
        // A recorder serves for one frame only; SetMovieRecorder has to be called again before the
        // next one.
        MovieRecorder = nullptr;
    }
    // The swap comes last because the back buffer's content is undefined afterwards, and both
    // readers above need it.
    SwapBuffers();
}

bool OglWindow::DrawFrame(int *PrimitiveCount)
{
    VrnDspViewFrame *frame = VrnDspGetViewFrame();
    const wxSize size = GetClientSize();
    // The size is stored before the context is checked, so the projection and picking follow the
    // window even when this draw then fails.
    Width = size.GetWidth();
    Height = size.GetHeight();
    if (frame == nullptr || !MakeCurrent())
        return false;
    // The renderer belongs to the frame and is made by the first view that draws, at a point where
    // a context is known to be current. Later draws by any view reuse it.
    if (frame->Renderer() == nullptr) {
        const bool wantShaders = VrnDspGraphicsState().UseOpenGL32 != 0;
        std::unique_ptr<OglRendererBaseClass> renderer = NewRenderer(wantShaders);
        if (wantShaders && renderer->GetRendererVersion() == 1)
            KelmoLogPrintMsg("The OpenGL 3 renderer is not available: the views use the "
                             "fixed-function renderer.\n",
                             kKelmoLogWarning);
        frame->SetRenderer(std::move(renderer));
    }
    float view[16], projection[16], eye[3], direction[3];
    GetViewMatrix(view);
    GetProjectionMatrix(projection);
    const float distance = EyeDistance(CameraState);
    for (int i = 0; i < 3; i++) {
        eye[i] = CameraState.Target[i] + CameraState.EyeOffset[i];
        // The eye looks back along its offset from the target: an offset of (0, 0, 5) at distance
        // 5 gives the direction (0, 0, -1). A zero distance gives a zero vector instead of a
        // division by zero.
        direction[i] = distance > 0.0f ? -CameraState.EyeOffset[i] / distance : 0.0f;
    }
    int primitives = 0;
    frame->Renderer()->RenderFrame(WindowProps, Width, Height, view, projection, eye, direction,
                                 Active, Dragging, false, &primitives);
    glFlush();
    if (PrimitiveCount != nullptr)
        *PrimitiveCount += primitives;
    return true;
}

void OglWindow::GetProjectionMatrix(float Out[16]) const
{
    ProjectionMatrix(CameraState, ProjectionOf(WindowProps), Width, Height, Out);
}

void OglWindow::GetViewMatrix(float Out[16]) const
{
    ViewMatrix(CameraState, Out);
}

void OglWindow::GetProjectionMatrixD(double Out[16]) const
{
    float m[16];
    GetProjectionMatrix(m);
    ToKernelLayout(m, Out);
}

void OglWindow::GetViewMatrixD(double Out[16]) const
{
    float m[16];
    GetViewMatrix(m);
    ToKernelLayout(m, Out);
}

// Freezes the given properties at their present values. Animations are detached at the end because
// a curve this view already held would otherwise stay on its member after the plain value was
// written.
void OglWindow::SetWindowProps(const VrnDspOglWindowPropsClass &Props)
{
    WindowProps.ObjSpc.Value = Props.ObjSpc.GetValue();
    WindowProps.Persp.Value = Props.Persp.GetValue();
    WindowProps.PerspAngle.Value = Props.PerspAngle.GetValue();
    TakeColour(WindowProps.BgClr, Props.BgClr);
    TakeColour(WindowProps.TopRightBgClr, Props.TopRightBgClr);
    TakeColour(WindowProps.BotLeftBgClr, Props.BotLeftBgClr);
    TakeColour(WindowProps.BotRightBgClr, Props.BotRightBgClr);
    TakeColour(WindowProps.AmbntIntnsty, Props.AmbntIntnsty);
    WindowProps.GradientBgClr.Value = Props.GradientBgClr.GetValue();
    WindowProps.DepthCue.Value = Props.DepthCue.GetValue();
    WindowProps.DepthCueDnsty.Value = Props.DepthCueDnsty.GetValue();
    TakeColour(WindowProps.DepthCueClr, Props.DepthCueClr);
    WindowProps.ClipPlnNear.Value = Props.ClipPlnNear.GetValue();
    WindowProps.ClipPlnFar.Value = Props.ClipPlnFar.GetValue();
    WindowProps.AntiAlias.Value = Props.AntiAlias.GetValue();
    WindowProps.TwoLights.Value = Props.TwoLights.GetValue();
    WindowProps.ShadingStyle.Value = Props.ShadingStyle.GetValue();
    // The values only: no member keeps a curve.
    for (VrnDspAnimatableObjectClass *member : WindowProps.Members())
        member->SetAnimation(nullptr);
}

// With Evaluate the view gets fixed values; without it the whole record is assigned as it stands.
// Either way a repaint is requested.
void OglWindow::SetViewProps(const VrnDspOglWindowPropsClass &Props, bool Evaluate)
{
    if (Evaluate)
        SetWindowProps(Props);
    else
        WindowProps = Props;
    Refresh(false);
}

// Returns the earlier state, so a caller can restore it. Focus and context are taken even if the
// view is already active, but the frame's views are refreshed only when the state really changes.
bool OglWindow::SetActive(bool On)
{
    const bool previous = Active;
    VrnDspViewFrame *frame = VrnDspGetViewFrame();
    if (On) {
        SetFocus();
        MakeCurrent();
        if (!Active) {
            Active = true;
            if (frame != nullptr)
                frame->RefreshAll();
        }
    } else if (Active) {
        Active = false;
        if (frame != nullptr)
            frame->RefreshAll();
    }
    return previous;
}

namespace
{

bool PositiveOrRefused(double Value, const char *Message)
{
    // The comparison is false for zero, negative numbers and NaN alike, so the setters refuse them
    // all and keep their earlier value.
    if (Value > 0.0)
        return true;
    KelmoLogPrintMsg(Message, kKelmoLogError);
    return false;
}

} // namespace

bool OglWindow::SetSensitivity(double Value)
{
    if (!PositiveOrRefused(Value, "Error! mouse sensitivity factor is zero.\n"))
        return false;
    Sensitivity = Value;
    return true;
}

bool OglWindow::SetWheelSensitivity(double Value)
{
    if (!PositiveOrRefused(Value, "Error! mouse wheel sensitivity factor is zero.\n"))
        return false;
    WheelSensitivity = Value;
    return true;
}

bool OglWindow::SetAlternativeFactor(double Value)
{
    if (!PositiveOrRefused(Value, "Error! mouse high sensitivity factor is zero.\n"))
        return false;
    AlternativeFactor = Value;
    return true;
}

double OglWindow::EffectiveSensitivity() const
{
    const VrnDspViewFrame *frame = VrnDspGetViewFrame();
    // The factor applies only while the frame reports alternative sensitivity: a sensitivity of
    // 2.0 with the initial factor 0.1 then gives 0.2.
    return Sensitivity * (frame != nullptr && frame->AlternativeSensitivity() ? AlternativeFactor : 1.0);
}

double OglWindow::EffectiveWheelSensitivity() const
{
    const VrnDspViewFrame *frame = VrnDspGetViewFrame();
    return WheelSensitivity *
           (frame != nullptr && frame->AlternativeSensitivity() ? AlternativeFactor : 1.0);
}

// The scale falls as the eye moves away: at distance 10 it is 1 / (10 * 1.5 * 0.4142), about
// 0.161. The lower bound on the distance keeps the division finite when eye and target coincide.
double OglWindow::ZoomScale() const
{
    const double distance = std::max<double>(EyeDistance(CameraState), 1e-12);
    return 1.0 / (distance * 1.5 * std::tan(kPi / 8.0));
}

int OglWindow::HalfSize() const
{
    // Half of the longer side, in whole pixels: 407 for a view of 814 x 568.
    return std::max(Width, Height) / 2;
}

wxPoint OglWindow::PositionInFrame() const
{
    wxPoint position(0, 0);
    // Adds up the offsets of the view and its parents but stops before the top-level window, so
    // the sum is relative to that window's client area. WorldToScreen adds it and ScreenToWorld
    // subtracts it.
    for (const wxWindow *w = this; w != nullptr && !w->IsTopLevel(); w = w->GetParent())
        position += w->GetPosition();
    return position;
}

VrnDspPickRecordStruct OglWindow::Pick(int X, int Y, int Modifiers, bool SelectObject,
                                       bool SelectPolygon, bool Toggle, int ButtonCode,
                                       bool *Handled)
{
    VrnDspPickRequest request;
    // Pixels become coordinates from -1 to 1 with y pointing up. In a view of 800 x 600, pixel
    // (400, 150) gives x = 400 * 2 / 800 - 1 = 0 and y = 1 - 150 * 2 / 600 = 0.5. The lower bound
    // of 1 avoids dividing by an empty size.
    request.X = X * 2.0 / std::max(Width, 1) - 1.0;
    request.Y = 1.0 - Y * 2.0 / std::max(Height, 1);
    float view[16], projection[16], combined[16];
    GetViewMatrix(view);
    GetProjectionMatrix(projection);
    Multiply(projection, view, combined);
    ToKernelLayout(combined, request.Matrix);
    request.Perspective = WindowProps.Persp.GetValue();
    request.Modifiers = Modifiers;
    request.SelectObject = SelectObject;
    request.SelectPolygon = SelectPolygon;
    request.Toggle = Toggle;
    request.ButtonCode = ButtonCode;
    bool handled = false;
    VrnDspPickRecordStruct record{};
    record.Init();
    if (VrnDspViewFrame *frame = VrnDspGetViewFrame()) {
        frame->Input().ProcessPick(&record, request, &handled, this);
        // A handler may have set its own cursor for the event it consumed.
        SetCursor(wxCursor(wxCURSOR_ARROW));
    }
    if (Handled != nullptr)
        *Handled = handled;
    // The old pick is freed before the new one moves in. The caller gets a copy, so the kept and
    // the returned record are released separately. Without a frame the freshly initialised record
    // still replaces the last pick.
    LastPickRecord.Free();
    LastPickRecord.MoveFrom(record);
    VrnDspPickRecordStruct out{};
    out.CopyFrom(LastPickRecord);
    return out;
}

bool OglWindow::WorldToScreen(const double Point[3], double Out[3], bool Normalised)
{
    double view[16], projection[16];
    GetViewMatrixD(view);
    GetProjectionMatrixD(projection);
    // GLU takes column-major matrices: the kernel layout is exactly that.
    const GLint viewport[4] = {0, 0, std::max(Width, 1), std::max(Height, 1)};
    double wx, wy, wz;
    if (gluProject(Point[0], Point[1], Point[2], view, projection, viewport, &wx, &wy, &wz) !=
        GL_TRUE)
        return false;
    // Fractions are cut off before either conversion, so normalised results also move in steps of
    // whole pixels.
    const int ix = static_cast<int>(wx), iy = static_cast<int>(wy);
    const int h = std::max(Height, 1);
    if (Normalised) {
        Out[0] = 2.0 * ix / std::max(Width, 1) - 1.0;
        // GLU counts y from the bottom, and h - iy turns it into a row from the top. With a height
        // of 600 and iy = 450 the row is 150, which gives 1 - 300 / 600 = 0.5, the same convention
        // as in Pick.
        Out[1] = 1.0 - 2.0 * (h - iy) / std::max(Height, 1);
    } else {
        const wxPoint inFrame = PositionInFrame();
        wxPoint onScreen(ix + inFrame.x, h - iy + inFrame.y);
        // The point is relative to the top-level window's client area by now, so that window, not
        // this view, does the conversion to the screen.
        if (wxWindow *top = wxGetTopLevelParent(const_cast<OglWindow *>(this)))
            onScreen = top->ClientToScreen(onScreen);
        Out[0] = onScreen.x;
        Out[1] = onScreen.y;
    }
    // The depth is GL window depth, not a distance. When the projection fails, Out is left
    // untouched.
    Out[2] = wz;
    return true;
}

// The screen position is taken to the view's pixels (y flipped for GL) and
// unprojected at the depth of the target, the middle of the view's depth.
bool OglWindow::ScreenToWorld(const wxPoint &ScreenPosition, double Out[3])
{
    wxPoint local = ScreenPosition;
    if (wxWindow *top = wxGetTopLevelParent(this))
        local = top->ScreenToClient(local);
    local -= PositionInFrame();
    double view[16], projection[16];
    GetViewMatrixD(view);
    GetProjectionMatrixD(projection);
    const GLint viewport[4] = {0, 0, std::max(Width, 1), std::max(Height, 1)};
    double tx, ty, tz;
    const double *t = nullptr;
    const double target[3] = {CameraState.Target[0], CameraState.Target[1], CameraState.Target[2]};
    t = target;
    // Only the depth tz is used further; tx and ty are dropped. The result therefore lies in the
    // plane through the camera target parallel to the screen.
    if (gluProject(t[0], t[1], t[2], view, projection, viewport, &tx, &ty, &tz) != GL_TRUE)
        return false;
    return gluUnProject(local.x, std::max(Height, 1) - local.y, tz, view, projection, viewport,
                        &Out[0], &Out[1], &Out[2]) == GL_TRUE;
}

// The frame is drawn again and read from the back buffer: under X the front
// buffer of a window that is covered, or not yet exposed, reads black.
std::vector<unsigned char> OglWindow::GrabPixels(int *OutWidth, int *OutHeight)
{
    *OutWidth = *OutHeight = 0;
    VrnDspViewFrame *frame = VrnDspGetViewFrame();
    if (frame == nullptr)
        return {};
    // The caller must not already hold the scene mutex, since a thread may not try to lock a
    // std::mutex it owns. Render, which holds it, calls ReadBackBuffer directly for this reason.
    std::unique_lock<std::mutex> lock(frame->SceneMutex(), std::try_to_lock);
    // DrawFrame runs only once the lock is held. The buffers are not swapped and the frame is not
    // counted, so a grab leaves the visible picture alone.
    if (!lock.owns_lock() || !DrawFrame(nullptr))
        return {};
    return ReadBackBuffer(OutWidth, OutHeight);
}

std::vector<unsigned char> OglWindow::ReadBackBuffer(int *OutWidth, int *OutHeight)
{
    std::vector<unsigned char> pixels;
    // Rounding the width down keeps the rows free of padding under the pack alignment of 4: a
    // width of 814 becomes 812, and 812 * 3 = 2436 bytes divides by 4. The buffer of w * h * 3
    // bytes then fits exactly.
    const int w = Width - Width % 4, h = Height;
    *OutWidth = *OutHeight = 0;
    if (w <= 0 || h <= 0)
        return pixels;
    if (VrnDspGraphicsState().UseOpenGL32 != 0 && glBindFramebuffer != nullptr) {
        // With a pack buffer bound, glReadPixels would take the pointer as an offset into it, and
        // with another read framebuffer bound it would not read the window. Both are therefore
        // reset to 0.
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    // The cast comes first so that the product is computed in size_t and not in int.
    pixels.resize(static_cast<size_t>(w) * h * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    *OutWidth = w;
    *OutHeight = h;
    return pixels;
}

bool OglWindow::SaveImage(const std::vector<unsigned char> &Pixels, int W, int H,
                          const char *FileName)
{
    if (Pixels.empty() || FileName == nullptr)
        return false;
    // The last argument marks the data as borrowed: the image does not free the vector's memory,
    // so Pixels must outlive it.
    wxImage image(W, H, const_cast<unsigned char *>(Pixels.data()), true);
    // The format follows the name's extension, as the toolkit's own save does.
    const std::string name = FileName;
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    // A dot counts only after the last slash: in "out.d/frame" the dot belongs to the directory,
    // so the name has no extension.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    wxImageHandler *handler =
        hasExtension ? wxImage::FindHandler(wxString::FromUTF8(name.substr(dot + 1)).Lower(),
                                            wxBITMAP_TYPE_ANY)
                     : nullptr;
    // Encoded in memory first: the toolkit's file streams do not report
    // every failed write. The bytes then go beside the target and are
    // renamed over it only when complete, so a failed save (a full disk)
    // keeps an earlier image whole.
    wxMemoryOutputStream encoded;
    bool ok = false;
    {
        // Silences the toolkit's own messages within this block; the failure is reported through
        // the program's log below.
        wxLogNull quiet;
        // GL delivers the bottom row first while wxImage starts at the top, so the picture is
        // flipped vertically. Mirror returns a new image and leaves the borrowed pixels unchanged.
        ok = handler != nullptr && image.Mirror(false).SaveFile(encoded, handler->GetType());
    }
    if (!ok) {
        KelmoLogErrPrintf("Saving the image \"%s\" failed: no image format for its name.\n",
                          FileName);
        return false;
    }
    std::vector<char> bytes(encoded.GetSize());
    encoded.CopyTo(bytes.data(), bytes.size());
    VornFileReplaceStruct *replace = VornFileReplaceOpen(FileName);
    if (replace == nullptr) {
        KelmoLogErrPrintf("Saving the image \"%s\" failed: %s.\n", FileName,
                          std::strerror(errno));
        return false;
    }
    const int descriptor = VornFileReplaceFd(replace);
    // One write may take fewer bytes than offered, so the loop continues from the count already
    // written.
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) {
            // A write that accepts nothing without an error is recorded as a full disk. Leaving
            // the loop still leads to the commit below, whose nonzero reason is what gets
            // reported.
            VornFileReplaceFail(replace, wrote < 0 ? errno : ENOSPC);
            break;
        }
        done += static_cast<size_t>(wrote);
    }
    const int reason = VornFileReplaceCommit(replace);
    if (reason != 0) {
        KelmoLogErrPrintf("Saving the image \"%s\" failed: %s.\n", FileName,
                          VornFileReplaceDescribe(reason));
        return false;
    }
    return true;
}

bool OglWindow::SaveFrameImage(const char *FileName)
{
    int w = 0, h = 0;
    const std::vector<unsigned char> pixels = GrabPixels(&w, &h);
    // When the grab was refused the vector is empty and SaveImage returns false before touching
    // the file.
    return SaveImage(pixels, w, h, FileName);
}

bool OglWindow::SaveFrameIndexed(const char *BaseName, int Index)
{
    if (BaseName == nullptr)
        return false;
    const std::string base = BaseName;
    char number[32];
    std::snprintf(number, sizeof(number), "%04d", Index);
    const size_t slash = base.find_last_of('/');
    const size_t dot = base.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    // The number goes before the extension: "shot.png" with 7 becomes "shot0007.png", and plain
    // "shot" becomes "shot0007.ppm". Four digits are a minimum, so 12345 is written in full.
    const std::string name = hasExtension ? base.substr(0, dot) + number + base.substr(dot)
                                          : base + number + ".ppm";
    return SaveFrameImage(name.c_str());
}

} // namespace gr
