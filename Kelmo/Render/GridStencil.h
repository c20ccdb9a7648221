// The stencil mask of the grid planes, shared by both renderers: reflections
// and shadows are drawn only where a plane is.
#ifndef KELMO_RENDER_GRID_STENCIL_H
#define KELMO_RENDER_GRID_STENCIL_H

#include "GlHeaders.h"

namespace gr
{

// Writes 1 into the stencil buffer wherever DrawPlanes draws (nothing else
// is written), and leaves the test disabled but set to pass on 1, ready for
// whoever enables it next.
template <typename DrawPlanesFn> void MarkGridPlanesInStencil(DrawPlanesFn DrawPlanes)
{
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glStencilFunc(GL_ALWAYS, 1, 255);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    DrawPlanes();
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(GL_EQUAL, 1, 255);
}

} // namespace gr

#endif
