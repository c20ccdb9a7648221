/*
 * Sizes each shared uniform buffer from its block record; scene and screen versions use the same
 * record, so either fits the same binding point.
 */
#include "GlHeaders.h"

#include "Ogl3SharedUniforms.h"

namespace gr
{

Ogl3SharedUniforms::Ogl3SharedUniforms()
    : Camera(GL_UNIFORM_BUFFER, sizeof(VertexCameraBlock), GL_DYNAMIC_DRAW),
      ScreenCamera(GL_UNIFORM_BUFFER, sizeof(VertexCameraBlock), GL_DYNAMIC_DRAW),
      Fog(GL_UNIFORM_BUFFER, sizeof(FogBlock), GL_DYNAMIC_DRAW),
      Lights(GL_UNIFORM_BUFFER, sizeof(LightingBlock), GL_DYNAMIC_DRAW),
      Eye(GL_UNIFORM_BUFFER, sizeof(FragmentCameraBlock), GL_DYNAMIC_DRAW),
      ScreenEye(GL_UNIFORM_BUFFER, sizeof(FragmentCameraBlock), GL_DYNAMIC_DRAW)
{
}

} // namespace gr
