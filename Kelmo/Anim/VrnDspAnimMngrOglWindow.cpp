/*
 * Draws the graph's items as strips over a time axis and turns mouse and key input into selection,
 * re-timing, scrolling and manager actions. Render reads the ranges and names anew from the graph
 * and stores the item count and visible rows, which MouseAt then uses, so hit tests match what was
 * last drawn. A press records its position and the intervals of the strips involved, and later
 * drag events are measured against these. Items are known by index throughout, so indices are
 * checked against the current ranges before use. While the animation plays, the mouse sets the
 * time and keys are ignored.
 */
#include "VrnDspAnimMngrOglWindow.h"

#include <algorithm>
#include <cstdio>

#include <wx/dcclient.h>

#include "OglWindow.h"
#include "VrnDspAnimGraphGeometry.h"
#include "VrnDspAnimGraphText.h"
#include "VrnDspAnimMngrHost.h"
#include "VrnDspAnimMngrMainPanel.h"
#include "VrnDspAnimMngrPanel.h"
#include "VrnDspKeyCodes.h"

namespace
{

// wxWANTS_CHARS lets Tab, Enter and the arrow keys reach OnKeyDown instead of moving the focus.
// The full repaint is needed because the layout depends on the window size.
constexpr long kWindowStyle = wxBORDER_THEME | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE;
constexpr double kAxisY = -0.85;
// In units of time, not of the window, so an arrow key moves a strip by the same time at any zoom.
constexpr double kKeyShift = 0.01;
// The scroll arrows' boxes (drawing y; the mouse's y is the negative).
constexpr double kArrowLeft = -0.99, kArrowRight = -0.95;
constexpr double kUpLow = -0.55, kUpHigh = -0.4, kDownLow = -0.8, kDownHigh = -0.65;

// The bounds are inclusive. DrawY grows upward, so a caller with a mouse position passes its y
// negated.
bool InBox(double X, double DrawY, double Low, double High)
{
    return X >= kArrowLeft && X <= kArrowRight && DrawY >= Low && DrawY <= High;
}

void Line(double X0, double Y0, double X1, double Y1)
{
    glBegin(GL_LINES);
    glVertex2d(X0, Y0);
    glVertex2d(X1, Y1);
    glEnd();
}

} // namespace

VrnDspAnimMngrOglWindowClass::VrnDspAnimMngrOglWindowClass(VrnDspAnimMngrMainPanelClass *Owner)
    : wxGLCanvas(Owner, wxID_ANY, VrnDspOglAttribList(), wxPoint(100, 100), wxSize(400, 160),
                 kWindowStyle, "Animations Graph Window"),
      MainPanel(Owner)
{
    Context = std::make_unique<wxGLContext>(this);
    if (!Context->IsOK())
        std::fputs("Failed to create Open GL context.\n", stderr);
    Bind(wxEVT_PAINT, &VrnDspAnimMngrOglWindowClass::OnPaint, this);
    Bind(wxEVT_KEY_DOWN, &VrnDspAnimMngrOglWindowClass::OnKeyDown, this);
    for (const wxEventTypeTag<wxMouseEvent> &type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
          wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW,
          wxEVT_MOUSEWHEEL})
        Bind(type, &VrnDspAnimMngrOglWindowClass::OnMouse, this);
    // Sets the range without drawing; the first paint event does that.
    FitTimeRange();
}

VrnDspAnimMngrOglWindowClass::~VrnDspAnimMngrOglWindowClass() = default;

VrnDspAnimGraphClass *VrnDspAnimMngrOglWindowClass::GetGraph() const
{
    return MainPanel->GetGraph();
}

// Starts again from the items, the animation time and Zoom, so whatever range was visible before
// is lost. Without a graph the fit gets an empty list.
void VrnDspAnimMngrOglWindowClass::FitTimeRange()
{
    VrnDspAnimGraphClass *graph = GetGraph();
    const VrnDspAnimTimeRange fitted = VrnDspAnimFitTimeRange(
        graph != nullptr ? graph->GetItemTimeRanges() : std::vector<VrnDspAnimTimeRange>{},
        MainPanel->GetHost().AnimationTime(), Zoom);
    TMin = fitted.Start;
    TMax = fitted.End;
}

void VrnDspAnimMngrOglWindowClass::Render(bool FromPaint)
{
    std::unique_ptr<wxPaintDC> paint;
    // A paint handler must create its paint DC even when nothing gets drawn. It therefore precedes
    // the early return below; otherwise some platforms would keep sending paint events for the
    // same area.
    if (FromPaint)
        paint = std::make_unique<wxPaintDC>(this);
    if (!Context->IsOK() || !IsShownOnScreen())
        return;
    SetCurrent(*Context);
    const wxSize size = GetClientSize();
    // At least one pixel each way, so a collapsed window does not lead to zero sizes in the
    // layout.
    const int width = std::max(1, size.x), height = std::max(1, size.y);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    // With both matrices set to identity, drawing coordinates run from -1 to 1 across the window,
    // with y upward.
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glClearColor(0.0f, 0.0f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    // The time axis with its arrow, ticks and the marks of the time area.
    glColor3d(1, 1, 1);
    glLineWidth(3);
    Line(-1.0, kAxisY, 0.95, kAxisY);
    glBegin(GL_TRIANGLES);
    glVertex2d(0.95, -0.82);
    glVertex2d(0.99, kAxisY);
    glVertex2d(0.95, -0.88);
    glEnd();
    VrnDspAnimGraphDrawText("t", 0.93, -0.78);
    glLineWidth(1);
    for (double tick : VrnDspAnimGraphTicks(TMin, TMax, width)) {
        const double x = VrnDspAnimGraphX(tick, TMin, TMax);
        glColor3d(1, 1, 1);
        Line(x, -0.925, x, -0.875);
        char label[32];
        std::snprintf(label, sizeof(label), "%.3lf", tick);
        VrnDspAnimGraphDrawText(label, x - 0.01, -0.98);
    }
    glLineWidth(2);
    glColor3d(1, 1, 0);
    Line(kVrnDspAnimGraphLeft, -0.9, kVrnDspAnimGraphLeft, -0.8);
    Line(kVrnDspAnimGraphLeft + kVrnDspAnimGraphSpan, -0.9, kVrnDspAnimGraphLeft + kVrnDspAnimGraphSpan,
         -0.8);

    // The strips: even items yellow to black, odd ones purple to white.
    VrnDspAnimGraphClass *graph = GetGraph();
    const std::vector<VrnDspAnimTimeRange> ranges =
        graph != nullptr ? graph->GetItemTimeRanges() : std::vector<VrnDspAnimTimeRange>{};
    const std::vector<std::string> names =
        graph != nullptr ? graph->GetItemNames() : std::vector<std::string>{};
    // Kept for MouseAt, which lays out the rows and limits scrolling between two draws.
    ItemCount = static_cast<int>(ranges.size());
    const VrnDspAnimGraphRows rows = VrnDspAnimGraphLayout(ItemCount, height, FirstVisible);
    VisibleRows = rows.Visible;
    // The layout's first row is stored back, so the next scroll step starts from the row that is
    // really on screen.
    FirstVisible = rows.First;
    // Tops step down by one row height: with a height of 0.2, row 2 starts 0.4 below row 0.
    auto rowTop = [&rows](int Row) { return kVrnDspAnimGraphBandBottom - Row * rows.Height; };
    for (int row = 0; row < rows.Visible; row++) {
        const int item = rows.First + row;
        const double x0 = VrnDspAnimGraphX(ranges[item].Start, TMin, TMax);
        const double x1 = VrnDspAnimGraphX(ranges[item].End, TMin, TMax);
        // Parity is taken from the item, not the row, so a strip keeps its colours while the list
        // scrolls.
        const bool even = item % 2 == 0;
        glBegin(GL_QUADS);
        // One colour for the two corners at the start and another for the two at the end; GL
        // blends between them along the strip.
        glColor3d(even ? 1.0 : 0.5, even ? 1.0 : 0.0, even ? 0.0 : 1.0);
        glVertex2d(x0, rowTop(row) - rows.Height);
        glVertex2d(x0, rowTop(row));
        glColor3d(even ? 0.0 : 1.0, even ? 0.0 : 1.0, even ? 0.0 : 1.0);
        glVertex2d(x1, rowTop(row));
        glVertex2d(x1, rowTop(row) - rows.Height);
        glEnd();
        glColor3d(1, 1, 0);
        // Names and ranges come from separate calls, so a shorter name list leaves a strip
        // unlabelled instead of reading past its end.
        if (static_cast<size_t>(item) < names.size())
            VrnDspAnimGraphDrawText(names[item], -0.95, rowTop(row) - 0.5 * rows.Height);
    }
    glLineWidth(3);
    glColor3d(0, 1, 0);
    for (int item : Selection) {
        // An index from before the item count shrank would read past the end of ranges.
        if (item < 0 || item >= ItemCount)
            continue;
        const int row = item - rows.First;
        const double x0 = VrnDspAnimGraphX(ranges[item].Start, TMin, TMax);
        const double x1 = VrnDspAnimGraphX(ranges[item].End, TMin, TMax);
        glBegin(GL_LINE_LOOP);
        glVertex2d(x0, rowTop(row) - rows.Height);
        glVertex2d(x0, rowTop(row));
        glVertex2d(x1, rowTop(row));
        glVertex2d(x1, rowTop(row) - rows.Height);
        glEnd();
    }

    // The current time.
    const double now = VrnDspAnimGraphX(MainPanel->GetHost().AnimationTime(), TMin, TMax);
    glLineWidth(12);
    // Blending is on for this line alone, so the strips show through the half-transparent red.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4d(1, 0, 0, 0.5);
    Line(now, -0.9, now, 1.0);
    glDisable(GL_BLEND);

    // The integer division counts whole rows: if a row took 20 pixels, a height of 170 would hold
    // 8, and the arrows would appear from 9 items on.
    if (height / kVrnDspAnimGraphRowPixels < ItemCount) {
        glBegin(GL_TRIANGLES);
        InUpArrow ? glColor3d(1, 1, 0) : glColor3d(0, 1, 0);
        glVertex2d(-0.99, kUpLow);
        glVertex2d(-0.97, kUpHigh);
        glVertex2d(-0.95, kUpLow);
        InDownArrow ? glColor3d(1, 1, 0) : glColor3d(0, 1, 0);
        glVertex2d(-0.99, kDownHigh);
        glVertex2d(-0.97, kDownLow);
        glVertex2d(-0.95, kDownHigh);
        glEnd();
    }
    glFlush();
    if (KeepPixels) {
        // Read before the swap, since the back buffer's content is undefined afterwards. Rows
        // arrive bottom first, and alignment 1 keeps them packed: a width of 401 gives 1203 bytes
        // per row, which the default alignment would pad to 1204, past the end of Pixels.
        Pixels.assign(static_cast<size_t>(width) * height * 3, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, Pixels.data());
        PixelsWidth = width;
        PixelsHeight = height;
    }
    SwapBuffers();
}

void VrnDspAnimMngrOglWindowClass::OnPaint(wxPaintEvent &)
{
    Render(true);
}

// Re-times one item from the press position to the current mouse position. The graph must exist,
// which MouseAt has checked. An item without a recorded interval uses its current one, and if
// VrnDspAnimDragInterval returns nothing the item stays as it is.
void VrnDspAnimMngrOglWindowClass::DragItem(int Item)
{
    VrnDspAnimGraphClass *graph = GetGraph();
    const std::vector<VrnDspAnimTimeRange> ranges = graph->GetItemTimeRanges();
    if (Item < 0 || static_cast<size_t>(Item) >= ranges.size())
        return;
    VrnDspAnimTimeRange atPress = ranges[Item];
    for (const auto &[item, interval] : PressIntervals)
        if (item == Item)
            atPress = interval;
    const std::optional<VrnDspAnimTimeRange> moved = VrnDspAnimDragInterval(
        DragMode, ranges[Item], atPress, VrnDspAnimGraphTime(PressX, TMin, TMax),
        VrnDspAnimGraphTime(MouseX, TMin, TMax));
    if (moved)
        graph->SetItemDomain(Item, moved->Start, moved->End);
}

// Works on Hovered, which MouseAt has just updated. A click on empty space clears the selection,
// with or without Control. With items 1 and 2 selected, a plain click on 1 leaves {1}, a second
// one leaves nothing, and a Control click on 1 leaves {2}.
void VrnDspAnimMngrOglWindowClass::ClickSelect(bool Control)
{
    if (Hovered < 0) {
        Selection.clear();
        return;
    }
    const auto found = std::find(Selection.begin(), Selection.end(), Hovered);
    if (Control) {
        if (found != Selection.end())
            Selection.erase(found);
        else
            Selection.push_back(Hovered);
    } else if (Selection.size() == 1 && found != Selection.end()) {
        Selection.clear();
    } else {
        Selection = {Hovered};
    }
}

void VrnDspAnimMngrOglWindowClass::MouseAt(int X, int Y, bool LeftDown, bool LeftPressed,
                                           bool LeftDragging, bool Control)
{
    const wxSize size = GetClientSize();
    // Maps pixels to -1 to 1: in a window 400 wide, x 0 gives -1, 200 gives 0 and 400 gives 1.
    // MouseY is -1 at the top, the reverse of the drawing's y.
    MouseX = 2.0 * X / std::max(1, size.x) - 1.0;
    MouseY = 2.0 * Y / std::max(1, size.y) - 1.0;
    VrnDspAnimMngrHost &host = MainPanel->GetHost();
    VrnDspAnimGraphClass *graph = GetGraph();
    if (graph == nullptr)
        return;
    // Comes before the hit test so that Hovered and DragMode stay as they were at the press: a
    // strip remains grabbed when the pointer runs ahead of it or leaves its row.
    if (LeftDragging) {
        if (host.AnimationActive()) {
            Selection.clear();
            // The left mark of the time area gives 0 and the right mark gives 1.
            host.SetAnimationTimeFraction((MouseX - kVrnDspAnimGraphLeft) / kVrnDspAnimGraphSpan);
            return;
        }
        if (Hovered >= 0 && graph->CanChangeDomain()) {
            // Several selected strips move together, each from its own interval.
            if (std::find(Selection.begin(), Selection.end(), Hovered) != Selection.end())
                for (int item : std::vector<int>(Selection))
                    DragItem(item);
            else
                DragItem(Hovered);
            Render(false);
            return;
        }
    }
    const VrnDspAnimGraphRows rows = VrnDspAnimGraphLayout(ItemCount, size.y, FirstVisible);
    Hovered = VrnDspAnimGraphHitTest(MouseX, MouseY, graph->GetItemTimeRanges(), rows, TMin, TMax,
                                     &DragMode);
    InUpArrow = InBox(MouseX, -MouseY, kUpLow, kUpHigh);
    InDownArrow = InBox(MouseX, -MouseY, kDownLow, kDownHigh);
    // The pointer is on the end of a strip. A press here records the position but leaves the
    // selection alone, so dragging an end of a selected strip re-times all the selected ones.
    if (DragMode != kVrnDspDragBody && !host.AnimationActive()) {
        SetCursor(wxCursor(wxCURSOR_SIZEWE));
        if (LeftPressed) {
            PressX = MouseX;
            PressY = MouseY;
        }
        return;
    }
    // While the button is held the cursor keeps its shape, even off the strip's end.
    if (!LeftDown)
        SetCursor(wxCursor(wxCURSOR_ARROW));
    // Plain motion redraws so that the scroll arrows can change colour under the pointer; during
    // playback this redraw is left out.
    if (!LeftPressed) {
        if (!host.AnimationActive())
            Render(false);
        return;
    }
    if (InUpArrow && ItemCount > VisibleRows && FirstVisible > 0) {
        FirstVisible--;
        Render(false);
        return;
    }
    // Scrolling stops when the last item is on the bottom row: with 10 items and 4 visible rows,
    // FirstVisible goes no higher than 6.
    if (InDownArrow && ItemCount > VisibleRows && FirstVisible < ItemCount - VisibleRows) {
        FirstVisible++;
        Render(false);
        return;
    }
    PressX = MouseX;
    PressY = MouseY;
    if (host.AnimationActive()) {
        Selection.clear();
        host.SetAnimationTimeFraction((PressX - kVrnDspAnimGraphLeft) / kVrnDspAnimGraphSpan);
        return;
    }
    // The selection must be settled first, because the intervals below are collected from it.
    ClickSelect(Control);
    // Every selected strip remembers where it was, so a body drag shifts
    // each by the same amount.
    PressIntervals.clear();
    const std::vector<VrnDspAnimTimeRange> ranges = graph->GetItemTimeRanges();
    for (int item : Selection)
        if (item >= 0 && static_cast<size_t>(item) < ranges.size())
            PressIntervals.emplace_back(item, ranges[item]);
    // The click may just have deselected the strip under the pointer, yet a drag can still move
    // it, so it is recorded too. If it is also selected it appears twice with the same interval,
    // which does no harm.
    if (Hovered >= 0 && static_cast<size_t>(Hovered) < ranges.size())
        PressIntervals.emplace_back(Hovered, ranges[Hovered]);
    Render(false);
}

void VrnDspAnimMngrOglWindowClass::OnMouse(wxMouseEvent &Event)
{
    // A click takes the keyboard focus, so the manager's keys work afterwards.
    if (Event.IsButton())
        SetFocus();
    // LeftDown is true for the press event itself, LeftIsDown for as long as the button is held.
    // Dragging reports motion with any button, hence the second test.
    MouseAt(Event.GetX(), Event.GetY(), Event.LeftIsDown(), Event.LeftDown(),
            Event.Dragging() && Event.LeftIsDown(), Event.ControlDown());
    Event.Skip();
}

void VrnDspAnimMngrOglWindowClass::OnKey(int KeyCode, bool Shift, bool Control, bool Alt)
{
    VrnDspAnimMngrHost &host = MainPanel->GetHost();
    VrnDspAnimGraphClass *graph = GetGraph();
    if (host.AnimationActive() || graph == nullptr)
        return;
    // Handled before the host's key bindings, so these cannot reassign Ctrl+H.
    if (Control && (KeyCode == 'H' || KeyCode == 'h')) {
        host.ShowHelp();
        return;
    }
    switch (KeyCode) {
    case '+':
    case '=':
    case WXK_ADD:
    case WXK_NUMPAD_ADD:
        // Each press halves the factor and '-' doubles it, so one undoes the other. The range is
        // fitted anew and not scaled from the visible one.
        Zoom *= 0.5;
        FitTimeRange();
        Render(false);
        return;
    case '-':
    case WXK_SUBTRACT:
    case WXK_NUMPAD_SUBTRACT:
        Zoom *= 2.0;
        FitTimeRange();
        Render(false);
        return;
    case WXK_LEFT:
    case WXK_RIGHT: {
        const std::vector<VrnDspAnimTimeRange> ranges = graph->GetItemTimeRanges();
        // The arrows move the strip under the pointer, not the selection. Both ends shift alike,
        // so its length stays: [1, 3] becomes [1.01, 3.01].
        if (Hovered >= 0 && static_cast<size_t>(Hovered) < ranges.size() &&
            graph->CanChangeDomain()) {
            const double shift = KeyCode == WXK_LEFT ? -kKeyShift : kKeyShift;
            graph->SetItemDomain(Hovered, ranges[Hovered].Start + shift,
                                 ranges[Hovered].End + shift);
        }
        Render(false);
        return;
    }
    // Modifier keys arrive as key events of their own, ahead of the combination they belong to;
    // they and Tab must not be looked up as actions.
    case WXK_TAB:
    case WXK_SHIFT:
    case WXK_ALT:
    case WXK_CONTROL:
        return;
    default:
        break;
    }
    const int code = VrnDspNormalizeKeyCode(KeyCode);
    if (code < 0)
        return;
    const int action = host.KeyAction(code, Shift, Control, Alt);
    if (action >= 0)
        DoAction(action);
}

void VrnDspAnimMngrOglWindowClass::OnKeyDown(wxKeyEvent &Event)
{
    OnKey(Event.GetKeyCode(), Event.ShiftDown(), Event.ControlDown(), Event.AltDown());
}

// Runs an action from a key or a button. The status text is shown even without a graph. Editing or
// removing may end with the manager being reopened on another graph, so the graph pointer is not
// used after those calls.
void VrnDspAnimMngrOglWindowClass::DoAction(int Action)
{
    MainPanel->GetHost().ShowActionStatus(Action);
    VrnDspAnimGraphClass *graph = GetGraph();
    if (graph == nullptr)
        return;
    switch (Action) {
    case kVrnDspAnimanAddTransform:
        graph->AddTransformAnimation();
        break;
    case kVrnDspAnimanAddOglProp:
        graph->AddDisplayPropAnimation();
        break;
    case kVrnDspAnimanEditAnim:
        // With nothing selected the action ends quietly here, so the graph's request to select a
        // curve first does not appear by this route.
        if (!Selection.empty())
            graph->EditAnimation(Selection);
        break;
    case kVrnDspAnimanRemoveAnim:
        if (!Selection.empty())
            graph->RemoveAnimation(Selection);
        break;
    case kVrnDspAnimanSetDomain:
        MainPanel->SetDomain();
        break;
    case kVrnDspAnimanFixedDomain:
        MainPanel->ButtonPanel->UpdateControls();
        break;
    case kVrnDspAnimanTestAnim:
        MainPanel->ButtonPanel->ToggleTestAnimation();
        break;
    case kVrnDspAnimanClose:
        // Closing destroys the manager and this window with it, so nothing here may touch a member
        // afterwards.
        MainPanel->Close();
        break;
    case kVrnDspAnimanShowAll:
        // Does nothing from the other kinds of graph.
        if (graph->GetKind() == kVrnDspAnimGraphSingleObject)
            MainPanel->GetHost().ReopenManager(kVrnDspAnimGraphAllObjects, nullptr);
        break;
    default:
        break;
    }
}
