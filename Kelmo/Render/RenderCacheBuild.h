// Building a scene object's rendering cache: the kernel tessellates the
// object as its display properties ask, a polygon callback catches every
// polygon, polyline and point list the kernel draws, and turns them into
// batches of the build buffer, one per element (faces, edges, isolines,
// normals, derived curves ...).
#ifndef KELMO_RENDER_RENDER_CACHE_BUILD_H
#define KELMO_RENDER_RENDER_CACHE_BUILD_H

#include "GridPlanes.h"
#include "RenderTypes.h"

class VrnDspDbObjectClass;
class VrnDspOglWindowPropsClass;

// Fills Buffer (emptied by the caller) with the batches of SceneObject.
// Every display property is read at the current animation time. The
// kernel's graphics state and draw callback are back as they were on return.
// GUI thread only: the callback and its arguments are process-wide while a
// build runs.
void VrnDspBuildRenderCache(VrnDspDbObjectClass *SceneObject, const gr::GridPlanesRecord &GridPlanes,
                            const VrnDspOglWindowPropsClass &WindowProps,
                            gr::RenderBuildBuffer &Buffer);

#endif
