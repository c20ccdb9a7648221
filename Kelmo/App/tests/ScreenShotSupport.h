// What a person sees of a window in a GUI test: the screen's pixels over a
// rectangle, and the image kept as a test artefact in the screenshot folder.
#ifndef KELMO_APP_TESTS_SCREEN_SHOT_SUPPORT_H
#define KELMO_APP_TESTS_SCREEN_SHOT_SUPPORT_H

#include <filesystem>
#include <string>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>

// The screen over Area (which must not be empty).
inline wxImage ScreenImage(const wxRect &Area)
{
    wxBitmap shot(Area.width, Area.height);
    {
        wxMemoryDC memory(shot);
        wxScreenDC screen;
        memory.Blit(0, 0, Area.width, Area.height, &screen, Area.x, Area.y);
    }
    return shot.ConvertToImage();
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
