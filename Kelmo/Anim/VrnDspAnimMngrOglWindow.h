// The animation manager's graph window: one strip per item of the graph on a
// time axis, the current animation time as a red line; strips are selected,
// moved and stretched with the mouse or the arrow keys, the axis zooms, and
// while an animation plays a press or drag moves the animation time.
#ifndef VRN_DSP_ANIM_MNGR_OGL_WINDOW_H
#define VRN_DSP_ANIM_MNGR_OGL_WINDOW_H

#include <memory>
#include <vector>

#include "GlHeaders.h"

#include <wx/glcanvas.h>

#include "VrnDspAnimGraph.h"

class VrnDspAnimMngrMainPanelClass;

class VrnDspAnimMngrOglWindowClass : public wxGLCanvas
{
  public:
    explicit VrnDspAnimMngrOglWindowClass(VrnDspAnimMngrMainPanelClass *Owner);
    ~VrnDspAnimMngrOglWindowClass() override;

    void FitTimeRange();
    void Render(bool FromPaint);
    void DoAction(int Action);
    VrnDspAnimGraphClass *GetGraph() const;

    // Mouse positions in normalized coordinates (y down), as the events give.
    void MouseAt(int X, int Y, bool LeftDown, bool LeftPressed, bool LeftDragging, bool Control);
    void OnKey(int KeyCode, bool Shift, bool Control, bool Alt);

    // With KeepPixels set, each render keeps the frame it drew (RGB rows
    // bottom-up) for tests to look at.
    bool KeepPixels = false;
    std::vector<unsigned char> Pixels;
    int PixelsWidth = 0, PixelsHeight = 0;

    double TMin = 0.0, TMax = 1.0;
    double Zoom = 1.0;
    std::vector<int> Selection;
    int Hovered = -1;
    int FirstVisible = 0;
    int VisibleRows = 0;
    int ItemCount = 0;

  private:
    void OnPaint(wxPaintEvent &Event);
    void OnMouse(wxMouseEvent &Event);
    void OnKeyDown(wxKeyEvent &Event);
    void DragItem(int Item);
    void ClickSelect(bool Control);

    std::unique_ptr<wxGLContext> Context;
    VrnDspAnimMngrMainPanelClass *MainPanel;
    double MouseX = 0.0, MouseY = 0.0, PressX = 0.0, PressY = 0.0;
    // Each selected strip's interval at the last press, for body drags.
    std::vector<std::pair<int, VrnDspAnimTimeRange>> PressIntervals;
    int DragMode = 0;
    bool InUpArrow = false, InDownArrow = false;
};

#endif
