#include "OglOffscreenWindow.h"

#include <cstdio>

namespace gr
{

namespace
{

// The class-specific style bit the offscreen windows are made with.
constexpr long kOffscreenStyleBit = 1;

} // namespace

OglOffscreenWindow::OglOffscreenWindow(wxWindow *Parent, const wxPoint &Position,
                                       const wxSize &Size,
                                       const wxGLContextAttrs *ContextAttributes)
    : wxGLCanvas(Parent, wxID_ANY, VrnDspOglOffscreenAttribList(), Position, Size,
                 wxBORDER_NONE | wxWANTS_CHARS | kOffscreenStyleBit,
                 "OpenGL offscreen rendering window")
{
    OwnContext = std::make_unique<wxGLContext>(this, nullptr, ContextAttributes);
    if (!OwnContext->IsOK()) {
        OwnContext.reset();
        std::fputs("Failed to create Open GL context.\n", stderr);
        return;
    }
    if (!MakeCurrent())
        std::fputs("Failed to set Open GL context.\n", stderr);
}

// The window's GL objects belong to its context, which goes with it.
OglOffscreenWindow::~OglOffscreenWindow() = default;

bool OglOffscreenWindow::MakeCurrent()
{
    return OwnContext != nullptr && IsShownOnScreen() && SetCurrent(*OwnContext);
}

} // namespace gr
