// Waiting for a window's paint in a GUI test. The toolkit paints a window
// some time after it is shown or changed (later still on a loaded machine),
// and until then the screen keeps what was there before, often an earlier
// test's window at the same place: a fixed pause before a screenshot is
// either too short or wasted.
#ifndef KELMO_BASE_TESTS_PAINT_WAIT_H
#define KELMO_BASE_TESTS_PAINT_WAIT_H

#include <wx/app.h>
#include <wx/event.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/window.h>

// Asks Window to repaint and returns once its paint handler has run and the
// drawing has been flushed to the X server; false when no paint came within
// Seconds. Window must show some of its own area: a container covered by
// its children gets no paint.
inline bool RepaintAndWait(wxWindow *Window, int Seconds = 10)
{
    struct PaintWatch {
        bool Painted = false;
        void OnPaint(wxPaintEvent &Event)
        {
            Painted = true;
            Event.Skip();
        }
    } watch;
    Window->Bind(wxEVT_PAINT, &PaintWatch::OnPaint, &watch);
    Window->Refresh();
    const wxLongLong end = wxGetLocalTimeMillis() + 1000 * Seconds;
    while (!watch.Painted && wxGetLocalTimeMillis() < end) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        if (!watch.Painted)
            wxMilliSleep(10);
    }
    Window->Unbind(wxEVT_PAINT, &PaintWatch::OnPaint, &watch);
    if (!watch.Painted)
        return false;
    // What the paint drew reaches the screen with the toolkit's next flush.
    wxTheApp->ProcessPendingEvents();
    wxYield();
    return true;
}

#endif
