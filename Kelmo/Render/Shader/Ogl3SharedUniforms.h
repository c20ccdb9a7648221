// The uniform buffers the shader renderer fills once per frame and shares
// with its object context, grid and selected-polygon renderers: the scene and
// screen cameras, fog, lights, and the scene and screen eyes.
#ifndef KELMO_RENDER_SHADER_OGL3_SHARED_UNIFORMS_H
#define KELMO_RENDER_SHADER_OGL3_SHARED_UNIFORMS_H

#include "Ogl3Buffer.h"
#include "Ogl3UniformBlocks.h"

namespace gr
{

struct Ogl3SharedUniforms {
    Ogl3SharedUniforms();

    Ogl3Buffer Camera;       // VertexCamera
    Ogl3Buffer ScreenCamera; // VertexCamera of objects that ignore the view
    Ogl3Buffer Fog;          // Fog
    Ogl3Buffer Lights;       // Lighting
    Ogl3Buffer Eye;          // FragmentCamera
    Ogl3Buffer ScreenEye;    // FragmentCamera of objects that ignore the view
};

} // namespace gr

#endif
