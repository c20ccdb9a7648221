/*
 * Rejects a null display or zero id, then gets the size from the X server in one XGetGeometry
 * call.
 */
#include "XWindowSize.h"

#include <X11/Xlib.h>

bool VrnDspXWindowSize(void *DisplayHandle, unsigned long WindowId, int *Width, int *Height)
{
    auto *display = static_cast<Display *>(DisplayHandle);
    if (display == nullptr || WindowId == 0)
        return false;
    Window root = 0;
    int x = 0, y = 0;
    // XGetGeometry writes through every pointer, so the unwanted values need somewhere to land.
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    if (XGetGeometry(display, static_cast<Window>(WindowId), &root, &x, &y, &width, &height,
                     &border, &depth) == 0)
        return false;
    *Width = static_cast<int>(width);
    *Height = static_cast<int>(height);
    return true;
}
