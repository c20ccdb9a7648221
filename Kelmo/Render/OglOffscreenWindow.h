// A tiny GL canvas with a context of its own, on which plug-ins render
// offscreen. The frame makes each one as a 4 x 4 child of its main panel and
// keeps the list of them; the window stays shown (a hidden canvas has no
// drawable to make its context current on).
#ifndef KELMO_RENDER_OGL_OFFSCREEN_WINDOW_H
#define KELMO_RENDER_OGL_OFFSCREEN_WINDOW_H

#include "GlHeaders.h"

#include <memory>

#include <wx/glcanvas.h>

// The offscreen windows' attribute list: the views' initial list, never
// adjusted to the display.
const int *VrnDspOglOffscreenAttribList();

namespace gr
{

class OglOffscreenWindow : public wxGLCanvas
{
  public:
    // Its context is made (with ContextAttributes when given) and made
    // current here. A context that cannot be made is reported on the standard
    // error stream and the window is left without one (Context() is null):
    // the caller decides what that means, nothing is closed here.
    OglOffscreenWindow(wxWindow *Parent, const wxPoint &Position, const wxSize &Size,
                       const wxGLContextAttrs *ContextAttributes = nullptr);
    ~OglOffscreenWindow() override;

    // Makes the window's own context current; false when it cannot.
    bool MakeCurrent();
    wxGLContext *Context() const { return OwnContext.get(); }

  private:
    std::unique_ptr<wxGLContext> OwnContext;
};

} // namespace gr

#endif
