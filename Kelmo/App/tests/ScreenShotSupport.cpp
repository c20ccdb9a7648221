// The screen read straight from the X server. The toolkit's screen device
// context is no use after the first grab in a process: later grabs return
// the pixels of that first one wherever the area has not changed since, so a
// test after another one that grabbed the same place saw the earlier test's
// window instead of its own.
#include "ScreenShotSupport.h"

#include <bit>

#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

wxImage ScreenImage(const wxRect &Area)
{
    wxImage image(Area.width, Area.height);
    auto *display = static_cast<Display *>(wxGetDisplayInfo().dpy);
    if (display == nullptr)
        return image;
    XSync(display, False);
    XImage *pixels = XGetImage(display, DefaultRootWindow(display), Area.x, Area.y,
                               static_cast<unsigned>(Area.width), static_cast<unsigned>(Area.height),
                               AllPlanes, ZPixmap);
    if (pixels == nullptr)
        return image;
    // One channel of a pixel, by its mask (8 bits per channel on a 24-bit screen).
    const auto channel = [](unsigned long Pixel, unsigned long Mask) {
        return static_cast<unsigned char>((Pixel & Mask) >> std::countr_zero(Mask));
    };
    for (int y = 0; y < Area.height; y++)
        for (int x = 0; x < Area.width; x++) {
            const unsigned long pixel = XGetPixel(pixels, x, y);
            image.SetRGB(x, y, channel(pixel, pixels->red_mask), channel(pixel, pixels->green_mask),
                         channel(pixel, pixels->blue_mask));
        }
    XDestroyImage(pixels);
    return image;
}
