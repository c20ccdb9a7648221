// The OpenGL view of the scene: a wxGLCanvas that owns a camera, a window
// display-property record, its mouse state and its last pick, and draws the
// active scene through the frame's one renderer. Rendering, matrices, camera
// and settings are in OglWindow.cpp and OglWindowCamera.cpp; input, the
// action runner and highlighting in OglWindowInput.cpp and OglWindowActions.cpp.
#ifndef KELMO_RENDER_OGL_WINDOW_H
#define KELMO_RENDER_OGL_WINDOW_H

#include "GlHeaders.h"

#include <string>
#include <vector>

#include <wx/glcanvas.h>

#include "ViewCamera.h"
#include "VrnDspOglWindowProps.h"
#include "VrnDspPickRecord.h"

struct VrnDspAviRecorderStruct;
class wxKelmoGenericEventClass;
struct VrnDspCameraParamsStruct;
class VrnDspDbObjectClass;

// View-window button codes (OnMouse).
enum VrnDspMouseButtonCode : int {
    kVrnDspButtonNone = 0,
    kVrnDspLeftDown = 1,
    kVrnDspLeftUp = 2,
    kVrnDspMiddleDown = 4,
    kVrnDspMiddleUp = 8,
    kVrnDspRightDown = 16,
    kVrnDspRightUp = 32,
    kVrnDspOtherMouse = 64
};

// Action ids the view runs itself.
enum VrnDspViewActionId : int {
    kVrnDspActionTraverseWindowFocus = 138,
    kVrnDspActionObjectOptionPanel = 175,
    kVrnDspActionSceneTranslation = 190,
    kVrnDspActionSceneRotationXY = 191,
    kVrnDspActionSceneRotationXZ = 192,
    kVrnDspActionSceneRotationYZ = 193,
    kVrnDspActionSceneRotationX = 194,
    kVrnDspActionSceneRotationY = 195,
    kVrnDspActionSceneRotationZ = 196,
    kVrnDspActionSceneRotAroundObj = 197,
    kVrnDspActionSceneHorRotAroundObj = 198,
    kVrnDspActionSceneScaling = 199,
    kVrnDspActionSinglePolygonSelection = 200,
    kVrnDspActionGroupPolygonSelection = 201,
    kVrnDspActionObjectDrag = 203,
    kVrnDspActionObjectPopupMenu = 238,
    kVrnDspActionNothing = 253,
    kVrnDspActionGroupObjectSelection = 254,
    kVrnDspActionObjectSelectionUnsupported = 255
};

// The process-wide GL attribute list of the views: pairs of a toolkit key and
// its value, ended by 0.
void VrnDspOglInitAttribList();
void VrnDspOglPrintGLInfo();
int VrnDspOglGetAttrib(int Key);
bool VrnDspOglSetAttrib(int Key, int Value);
const int *VrnDspOglAttribList();

namespace gr
{

class OglWindow : public wxGLCanvas
{
  public:
    // The frame passes the position (150, 0) and the size 814 x 568.
    OglWindow(wxWindow *Parent, const wxPoint &Position, const wxSize &Size);
    ~OglWindow() override;
    virtual void OnViewChanged() {}

    // ---- rendering
    // One frame through the frame's renderer; the count of drawn primitives is
    // added to *PrimitiveCount (may be null). Skipped while another holder
    // keeps the frame's scene mutex.
    void Render(int *PrimitiveCount = nullptr);
    // The frames drawn so far (skipped ones not counted).
    int FramesDrawn() const { return Frames; }
    bool MakeCurrent();
    void GetProjectionMatrix(float Out[16]) const;
    void GetViewMatrix(float Out[16]) const;
    // As doubles in the kernel's layout (element (r, c) at 4 c + r).
    void GetProjectionMatrixD(double Out[16]) const;
    void GetViewMatrixD(double Out[16]) const;

    // ---- camera
    CameraRecord &Camera() { return CameraState; }
    const CameraRecord &Camera() const { return CameraState; }
    void GetCamera(VrnDspCameraParamsStruct *Params) const;
    void SetCamera(const VrnDspCameraParamsStruct &Params);
    void SetCameraAndClipping(const VrnDspCameraParamsStruct &Params);
    void SetViewMatrix(const double View[16]);

    // ---- display properties
    VrnDspOglWindowPropsClass &Props() { return WindowProps; }
    void SetWindowProps(const VrnDspOglWindowPropsClass &Props);
    void SetViewProps(const VrnDspOglWindowPropsClass &Props, bool Evaluate);

    // ---- state and settings
    bool SetActive(bool On);
    bool IsActive() const { return Active; }
    bool IsDragging() const { return Dragging; }
    bool SetSensitivity(double Value);
    bool SetWheelSensitivity(double Value);
    bool SetAlternativeFactor(double Value);
    double EffectiveSensitivity() const;
    double EffectiveWheelSensitivity() const;
    double ZoomScale() const;
    int HalfSize() const;
    wxPoint PositionInFrame() const;
    int ViewWidth() const { return Width; }
    int ViewHeight() const { return Height; }

    // ---- picking and projection
    // Picks at window pixel (X, Y); the result is also kept as the last pick.
    // The caller frees the returned record's reference.
    VrnDspPickRecordStruct Pick(int X, int Y, int Modifiers, bool SelectObject,
                                bool SelectPolygon, bool Toggle, int ButtonCode, bool *Handled);
    const VrnDspPickRecordStruct &LastPick() const { return LastPickRecord; }
    bool WorldToScreen(const double Point[3], double Out[3], bool Normalised);
    bool ScreenToWorld(const wxPoint &ScreenPosition, double Out[3]);

    // ---- frame images
    // The view's picture, RGB rows bottom-up, the width rounded down to a
    // multiple of 4 (empty while another holder keeps the scene mutex).
    std::vector<unsigned char> GrabPixels(int *OutWidth, int *OutHeight);
    bool SaveFrameImage(const char *FileName);
    bool SaveFrameIndexed(const char *BaseName, int Index);
    // Saved after the next render.
    void SetPendingImage(const std::string &FileName) { PendingImageName = FileName; }
    // Receives the next rendered frame (stopped after it when its stop flag
    // is set); null for none.
    void SetMovieRecorder(VrnDspAviRecorderStruct *Recorder) { MovieRecorder = Recorder; }
    // The cursors of spatial multi-mouse input come without their depth box.
    bool SuppressDepthBox = false;

    // ---- input and actions (OglWindowInput.cpp, OglWindowActions.cpp)
    void ExecuteViewAction(int ActionId);
    void HighlightObject(bool On, VrnDspDbObjectClass *Object, int Kind);
    void SetHighlightAllowed(bool Allowed) { HighlightAllowed = Allowed; }
    void TransformControllerPress(int ButtonCode, VrnDspDbObjectClass *Picked, int Modifiers);
    // The Tab key held: a fourth modifier shared by every view.
    static bool TabHeld();

    void OnMouse(wxMouseEvent &Event);
    void OnMouseWheel(wxMouseEvent &Event);
    void OnPaint(wxPaintEvent &Event);
    void OnSize(wxSizeEvent &Event);
    void OnKeyDown(wxKeyEvent &Event);
    void OnChar(wxKeyEvent &Event);
    void OnKeyUp(wxKeyEvent &Event);
    void OnIdle(wxIdleEvent &Event);
    void OnOpenPropsPanel(wxCommandEvent &Event);
    // A plug-in's generic event posted to this view: handed to the frame's
    // processors and handlers.
    void OnGenericEvent(wxKelmoGenericEventClass &Event);

  private:
    void CreateContext();
    // Draws one frame into the back buffer (the caller holds the scene mutex).
    bool DrawFrame(int *PrimitiveCount);
    std::vector<unsigned char> ReadBackBuffer(int *OutWidth, int *OutHeight);
    static bool SaveImage(const std::vector<unsigned char> &Pixels, int Width, int Height,
                          const char *FileName);
    void ApplyTransformDrag(int ButtonCode);
    void EndTransformDrag();
    void NavigationAction(int ActionId);
    void Zoom();
    void RotateAboutPick(int ActionId, float C);
    bool HandleKey(wxKeyEvent &Event, bool FromChar);
    int ModifierMask(const wxMouseEvent &Event) const;

    CameraRecord CameraState;
    int Height = 1, Width = 1;
    VrnDspPickRecordStruct LastPickRecord{};
    int PrevX = 0, PrevY = 0, CurX = 0, CurY = 0;
    bool ButtonHeld = false;
    bool Active = false;
    bool Dragging = false;
    double Sensitivity = 1.0;
    double WheelSensitivity = 1.0;
    double AlternativeFactor = 0.1;
    VrnDspOglWindowPropsClass WindowProps;
    int Frames = 0;
    bool HighlightAllowed = true;
    // Where the last hover pick was made, and whether a frame drawn since
    // may show something else there.
    std::string PendingImageName;
    VrnDspAviRecorderStruct *MovieRecorder = nullptr;
    bool TransformDragApplied = false;

    wxDECLARE_EVENT_TABLE();
};

} // namespace gr

#endif
