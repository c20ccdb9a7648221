// What a person sees of a window in a GUI test: the screen's pixels over a
// rectangle, and the image kept as a test artefact in the screenshot folder.
#ifndef KELMO_APP_TESTS_SCREEN_SHOT_SUPPORT_H
#define KELMO_APP_TESTS_SCREEN_SHOT_SUPPORT_H

#include <filesystem>
#include <string>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/image.h>
#include <wx/time.h>
#include <wx/utils.h>

#include "PaintWait.h"

// The screen over Area (which must not be empty), as the X server holds it.
wxImage ScreenImage(const wxRect &Area);

// The screen over Area once Drawn(image) holds. The toolkit paints a window
// some time after it is shown or changed (later still on a loaded machine),
// and until then the screen keeps what was there before, often an earlier
// test's window at the same place. After Seconds the last grab is returned
// for the caller's checks to fail on.
template <class Check>
wxImage ScreenImageWhen(const wxRect &Area, Check Drawn, int Seconds = 10)
{
    const wxLongLong end = wxGetLocalTimeMillis() + 1000 * Seconds;
    wxImage image = ScreenImage(Area);
    while (!Drawn(image) && wxGetLocalTimeMillis() < end) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(20);
        image = ScreenImage(Area);
    }
    return image;
}

// The screen over Around (by default Window) after the toolkit has repainted
// Window; an empty image when no paint came within Seconds (see PaintWait.h).
inline wxImage ScreenImageOncePainted(wxWindow *Window, wxWindow *Around = nullptr,
                                      int Seconds = 10)
{
    if (!RepaintAndWait(Window, Seconds))
        return wxImage();
    const wxRect area = (Around != nullptr ? Around : Window)->GetScreenRect();
    return area.IsEmpty() ? wxImage() : ScreenImage(area);
}

// Image written as FileName (a PNG) into the tests' screenshot folder.
inline bool SaveScreenshot(const wxImage &Image, const std::string &FileName)
{
    std::filesystem::create_directories(KELMO_SCREENSHOT_DIR);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    return Image.SaveFile(std::string(KELMO_SCREENSHOT_DIR) + "/" + FileName, wxBITMAP_TYPE_PNG);
}

#endif
