/*
 * Drives a program from outside through the X server: it finds the windows by process id, asks
 * them to close, reads their pixels from the screen and sends mouse and key events through the
 * XTest extension. The methods share the one connection opened by the constructor and do not check
 * it, so a caller must ask IsOpen first. Input is pushed out with XSync and followed by a short
 * pause, which keeps the program from seeing separate actions as one. Keys carry no target window;
 * they go where the keyboard focus is, so Focus or FocusUnderPointer comes before Key and Type.
 */
#include "ProgramTestSupport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <thread>

namespace
{

Display *Of(void *Handle)
{
    return static_cast<Display *>(Handle);
}

// Xlib's default handler ends the process on an error. The windows here belong to another program
// and may vanish between two requests; with this handler such a request merely fails and the
// return values tell.
int IgnoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

XDisplay::XDisplay() : Handle(XOpenDisplay(nullptr))
{
    // The handler applies to the whole process, not just to this connection, and it stays in place
    // after the destructor.
    XSetErrorHandler(IgnoreErrors);
}

XDisplay::~XDisplay()
{
    if (Handle != nullptr)
        XCloseDisplay(Of(Handle));
}

XDisplay::WindowId XDisplay::FindWindow(pid_t Pid, const std::string &Title)
{
    // The title must match exactly. Among equal titles the lowest in the stacking order wins,
    // because the server lists children from bottom to top.
    for (const TopWindow &window : WindowsOf(Pid))
        if (window.Title == Title)
            return window.Id;
    return 0;
}

std::vector<XDisplay::TopWindow> XDisplay::WindowsOf(pid_t Pid)
{
    Display *display = Of(Handle);
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<TopWindow> found;
    // Lists only direct children of the root. A window is therefore found as long as no window
    // manager has wrapped it in a frame of its own.
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; i++) {
        XWindowAttributes attributes;
        // Tooltips and menus bypass the window manager (override-redirect):
        // they are no windows of their own, and a tooltip left over the
        // button that opened a dialog must not be taken for the dialog.
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable || attributes.override_redirect ||
            PropertyCardinal(children[i], "_NET_WM_PID") != static_cast<long>(Pid))
            continue;
        char *name = nullptr;
        TopWindow window;
        window.Id = children[i];
        // A window without a name is still listed, with an empty title.
        if (XFetchName(display, children[i], &name) && name != nullptr)
            window.Title = name;
        if (name != nullptr)
            XFree(name);
        found.push_back(window);
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

void XDisplay::RequestClose(WindowId Target)
{
    Display *display = Of(Handle);
    XEvent event{};
    // This is the standard window manager message for closing. Format 32 means the data are read
    // as longs, the first naming the request. The program receives it as an event and may still
    // refuse or ask the user first.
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
    // Turns the window's own corner (0, 0) into screen coordinates. Since the pixels are then read
    // from the screen, whatever covers the window is in the picture too.
    XTranslateCoordinates(display, Target, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return GrabScreen(x, y, attributes.width, attributes.height);
}

wxImage XDisplay::GrabScreen(int X, int Y, int Width, int Height)
{
    Display *display = Of(Handle);
    // Fails when the rectangle reaches beyond the screen, for example for a window partly pushed
    // off it; the caller then gets an invalid image.
    XImage *shot =
        XGetImage(display, DefaultRootWindow(display), X, Y, Width, Height, AllPlanes, ZPixmap);
    if (shot == nullptr)
        return wxImage();
    wxImage image(Width, Height);
    for (int row = 0; row < Height; row++)
        for (int column = 0; column < Width; column++) {
            // Assumes pixels laid out as 0xRRGGBB: 0x1E3273 gives red 30, green 50 and blue 115.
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
    // Remains -1 when the property is missing or of another type, which no real process id equals.
    // A type mismatch still counts as Success but brings no items, hence the check of the count
    // below. Xlib hands out 32-bit items as longs, even where a long has 64 bits, so the value is
    // read as one.
    long value = -1;
    if (XGetWindowProperty(display, Target, XInternAtom(display, Property, False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &items, &after, &data) == Success &&
        data != nullptr && items == 1 && format == 32)
        value = *reinterpret_cast<long *>(data);
    if (data != nullptr)
        XFree(data);
    return value;
}

namespace
{

// Pauses between synthesized events, so that the program sees motion and
// button changes as separate events as it would from a person's hand.
void Pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
}

unsigned KeyCodeOf(Display *Connection, KeySym Symbol)
{
    return XKeysymToKeycode(Connection, Symbol);
}

void PressKey(Display *Connection, KeySym Symbol, bool Down)
{
    const unsigned code = KeyCodeOf(Connection, Symbol);
    // Code 0 means that no key of the current layout gives the symbol; nothing is sent then.
    if (code != 0)
        XTestFakeKeyEvent(Connection, code, Down ? True : False, CurrentTime);
}

// Splits at each plus sign and ignores unknown names. For "ctrl+shift" the first part ends at 4
// and the next starts at 5; no further sign is found, so it ends at 10, and start becomes 11,
// which ends the loop.
std::vector<KeySym> ModifierKeys(const std::string &Modifiers)
{
    std::vector<KeySym> keys;
    size_t start = 0;
    while (start < Modifiers.size()) {
        size_t end = Modifiers.find('+', start);
        if (end == std::string::npos)
            end = Modifiers.size();
        const std::string name = Modifiers.substr(start, end - start);
        if (name == "ctrl")
            keys.push_back(XK_Control_L);
        else if (name == "shift")
            keys.push_back(XK_Shift_L);
        else if (name == "alt")
            keys.push_back(XK_Alt_L);
        start = end + 1;
    }
    return keys;
}

} // namespace

bool XDisplay::Focus(WindowId Target)
{
    Display *display = Of(Handle);
    XSetInputFocus(display, Target, RevertToPointerRoot, CurrentTime);
    // Waits until the server has handled the request, so the question below sees its effect. If
    // the window cannot take the focus, for instance because it is not shown, the error is ignored
    // and the comparison returns false.
    XSync(display, False);
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(display, &focused, &revert);
    Pause();
    return focused == Target;
}

void XDisplay::FocusUnderPointer()
{
    Display *display = Of(Handle);
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
}

void XDisplay::MoveTo(int X, int Y)
{
    Display *display = Of(Handle);
    XTestFakeMotionEvent(display, DefaultScreen(display), X, Y, CurrentTime);
    XSync(display, False);
    Pause();
}

void XDisplay::Click(int X, int Y, int Button)
{
    Display *display = Of(Handle);
    MoveTo(X, Y);
    XTestFakeButtonEvent(display, static_cast<unsigned>(Button), True, CurrentTime);
    XSync(display, False);
    Pause();
    XTestFakeButtonEvent(display, static_cast<unsigned>(Button), False, CurrentTime);
    XSync(display, False);
    Pause();
}

void XDisplay::Flick(int ToX, int ToY, int Moves, int StepMilliseconds, int Button)
{
    Display *display = Of(Handle);
    Window root = 0, child = 0;
    int fromX = 0, fromY = 0, windowX = 0, windowY = 0;
    unsigned mask = 0;
    // The start is read from the server, since the flick begins wherever the pointer rests.
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &fromX, &fromY, &windowX,
                  &windowY, &mask);
    XTestFakeButtonEvent(display, static_cast<unsigned>(Button), True, CurrentTime);
    for (int step = 1; step <= Moves; step++) {
        // With 0 the moves stay in Xlib's buffer and leave together with the release at the last
        // XSync, so the program gets them in one burst.
        if (StepMilliseconds > 0) {
            XSync(display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(StepMilliseconds));
        }
        // Multiplying before dividing keeps the steps even and makes the last one land exactly on
        // the target: from 0 to 100 in 3 moves gives 33, 66 and 100.
        XTestFakeMotionEvent(display, DefaultScreen(display), fromX + (ToX - fromX) * step / Moves,
                             fromY + (ToY - fromY) * step / Moves, CurrentTime);
    }
    // The last move gets its full interval too before the button is released.
    if (StepMilliseconds > 0) {
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(StepMilliseconds));
    }
    XTestFakeButtonEvent(display, static_cast<unsigned>(Button), False, CurrentTime);
    XSync(display, False);
    Pause();
}

void XDisplay::Drag(int FromX, int FromY, int ToX, int ToY, int Button, int Steps,
                    const std::string &Modifiers)
{
    Display *display = Of(Handle);
    MoveTo(FromX, FromY);
    const std::vector<KeySym> modifiers = ModifierKeys(Modifiers);
    for (KeySym modifier : modifiers)
        PressKey(display, modifier, true);
    XSync(display, False);
    Pause();
    XTestFakeButtonEvent(display, static_cast<unsigned>(Button), True, CurrentTime);
    XSync(display, False);
    Pause();
    for (int step = 1; step <= Steps; step++)
        MoveTo(FromX + (ToX - FromX) * step / Steps, FromY + (ToY - FromY) * step / Steps);
    // A hand rests a moment at the end before it lets go.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XTestFakeButtonEvent(display, static_cast<unsigned>(Button), False, CurrentTime);
    XSync(display, False);
    Pause();
    // Released in the reverse order of pressing, and only after the button, so the program still
    // sees the modifiers at the release.
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
        PressKey(display, *modifier, false);
    XSync(display, False);
    Pause();
}

void XDisplay::Key(const std::string &Name, const std::string &Modifiers)
{
    Display *display = Of(Handle);
    const std::vector<KeySym> modifiers = ModifierKeys(Modifiers);
    for (KeySym modifier : modifiers)
        PressKey(display, modifier, true);
    const KeySym symbol = XStringToKeysym(Name.c_str());
    PressKey(display, symbol, true);
    // Press and release follow each other without a pause; the whole sequence, modifiers included,
    // is sent by the single XSync at the end.
    PressKey(display, symbol, false);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
        PressKey(display, *modifier, false);
    XSync(display, False);
    Pause();
}

void XDisplay::Type(const std::string &Text)
{
    Display *display = Of(Handle);
    for (const char c : Text) {
        // For printable ASCII the key symbol equals the character code. Line break and tab have
        // symbols of their own. For 'A' the key's unshifted symbol is 'a', so Shift is held; for
        // 'a' it is not.
        KeySym symbol = static_cast<unsigned char>(c);
        if (c == '\n')
            symbol = XK_Return;
        else if (c == '\t')
            symbol = XK_Tab;
        const unsigned code = KeyCodeOf(display, symbol);
        // A character that the layout has no key for is left out, and typing goes on with the next
        // one.
        if (code == 0)
            continue;
        // The character needs Shift when the key's unshifted symbol is another one.
        const bool shift = XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, 0) != symbol;
        if (shift)
            PressKey(display, XK_Shift_L, true);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        if (shift)
            PressKey(display, XK_Shift_L, false);
        XSync(display, False);
        Pause();
    }
}
