// The Ant Nest canvas: an OpenGL window with its own compatibility context
// that draws the Ant Nest scene and turns mouse and key input into editor
// actions through the Ant Nest column of the binding table. Its scene (the
// components and what happens to them) is the headless VrnDspANSceneClass;
// this class keeps the view (the accumulated model-view matrix), the mouse
// history and the view changes.
#ifndef VRN_DSP_AN_OGL_WINDOW_H
#define VRN_DSP_AN_OGL_WINDOW_H

#include "GlHeaders.h"

#include <memory>
#include <string>

#include <wx/glcanvas.h>

#include "VrnDspANScene.h"

class wxImage;

class VrnDspANOglWindowClass : public wxGLCanvas
{
  public:
    VrnDspANOglWindowClass(wxWindow *Parent, const wxPoint &Position, const wxSize &Size);
    ~VrnDspANOglWindowClass() override;

    // Draws the scene (applying the pending view change) and swaps buffers.
    void Render();
    // Window pixels (x, y from the bottom, w, h) of the last picture as a
    // 32 x 32 image; the width is read in multiples of 4.
    wxImage CaptureThumbnail(int X, int Y, int W, int H);
    // The same pixels drawn afresh, unscaled (first row at the top).
    wxImage Snapshot(int X, int Y, int W, int H);
    // 0 when the id is an Ant Nest action (300 to 311), 1 otherwise.
    int DoAction(int ActionId);
    // A window point (y from the bottom) in scene coordinates.
    VrnDspANPoint2 WindowToScene(double X, double Y);
    // A scene point in window pixels (y from the bottom).
    VrnDspANPoint2 SceneToWindow(double X, double Y);
    // The command or function of a drop at window point (X, Y from the bottom).
    bool AddCommandComponent(int Id, int X, int Y, bool InsertParameters);
    void RenameObject(const char *OldName, const char *NewName);
    void RemoveObjectComponents(const char *Name);
    void OffsetInstanceNumbers(int64_t Delta);
    // Removes every component after asking.
    void ClearScene();
    // The popup menu for the selection at the last mouse point, and what
    // its items run (Checked: a check item's new state).
    void ShowPopupMenu();
    void RunMenu(int Id, bool Checked);
    // A document read into (written from) the canvas; false when it failed.
    bool LoadDocument(const std::string &Path);
    bool SaveDocument(const std::string &Path);
    // The document last saved and last loaded (empty: none yet).
    std::string DocSavePath, DocLoadPath;
    void SetFocusAndContext();
    bool HasContext() const { return GLContext != nullptr; }
    // The accumulated view scale (the model-view matrix's m00).
    double ViewScale();

    VrnDspANSceneClass Scene;
    bool BandActive = false;
    int ViewMode = 0;
    int Height = 0, Width = 0;
    int PressX = 0, PressY = 0, PrevX = 0, PrevY = 0, LastX = 0, LastY = 0;
    bool ButtonHeld = false;
    double DeltaX = 0.0, DeltaY = 0.0;
    double ZoomFactor = 1.0;
    // The last action the mouse or a key ran (-1 none), for tests and logs.
    int LastAction = -1;

  private:
    void OnPaint(wxPaintEvent &Event);
    void OnSize(wxSizeEvent &Event);
    void OnIdle(wxIdleEvent &Event);
    void OnMouse(wxMouseEvent &Event);
    void OnMouseWheel(wxMouseEvent &Event);
    void OnKeyDown(wxKeyEvent &Event);
    bool MakeCurrent();
    void DrawScene();
    void ReadMatrix(double Matrix[16]);
    int LookUp(int KeyCode, bool Shift, bool Control, bool Alt) const;

    std::unique_ptr<wxGLContext> GLContext;
};

// The canvas of the program's Ant Nest pane, or null.
VrnDspANOglWindowClass *VrnDspANGetCanvas();
void VrnDspANSetCanvas(VrnDspANOglWindowClass *Canvas);

#endif
