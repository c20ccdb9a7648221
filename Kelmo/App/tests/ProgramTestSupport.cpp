#include "ProgramTestSupport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{

Display *Of(void *Handle)
{
    return static_cast<Display *>(Handle);
}

int IgnoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

XDisplay::XDisplay() : Handle(XOpenDisplay(nullptr))
{
    XSetErrorHandler(IgnoreErrors);
}

XDisplay::~XDisplay()
{
    if (Handle != nullptr)
        XCloseDisplay(Of(Handle));
}

XDisplay::WindowId XDisplay::FindWindow(pid_t Pid, const std::string &Title)
{
    Display *display = Of(Handle);
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    WindowId found = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && found == 0; i++) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        char *name = nullptr;
        const bool named =
            XFetchName(display, children[i], &name) && name != nullptr && Title == name;
        if (name != nullptr)
            XFree(name);
        if (named && PropertyCardinal(children[i], "_NET_WM_PID") == static_cast<long>(Pid))
            found = children[i];
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

void XDisplay::RequestClose(WindowId Target)
{
    Display *display = Of(Handle);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Target;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, Target, False, NoEventMask, &event);
    XFlush(display);
}

wxImage XDisplay::Grab(WindowId Target)
{
    Display *display = Of(Handle);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, Target, &attributes))
        return wxImage();
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, Target, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    XImage *shot = XGetImage(display, DefaultRootWindow(display), x, y, attributes.width,
                             attributes.height, AllPlanes, ZPixmap);
    if (shot == nullptr)
        return wxImage();
    wxImage image(attributes.width, attributes.height);
    for (int row = 0; row < attributes.height; row++)
        for (int column = 0; column < attributes.width; column++) {
            const unsigned long pixel = XGetPixel(shot, column, row);
            image.SetRGB(column, row, static_cast<unsigned char>((pixel >> 16) & 0xff),
                         static_cast<unsigned char>((pixel >> 8) & 0xff),
                         static_cast<unsigned char>(pixel & 0xff));
        }
    XDestroyImage(shot);
    return image;
}

long XDisplay::PropertyCardinal(WindowId Target, const char *Property)
{
    Display *display = Of(Handle);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    long value = -1;
    if (XGetWindowProperty(display, Target, XInternAtom(display, Property, False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &items, &after, &data) == Success &&
        data != nullptr && items == 1 && format == 32)
        value = *reinterpret_cast<long *>(data);
    if (data != nullptr)
        XFree(data);
    return value;
}
