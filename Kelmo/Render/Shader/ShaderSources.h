// The GLSL files of KelmoData/Shaders, embedded in the program by the build.
#ifndef KELMO_RENDER_SHADER_SHADER_SOURCES_H
#define KELMO_RENDER_SHADER_SHADER_SOURCES_H

#include <string_view>

namespace gr
{

// The text of the file of that name, empty when there is none.
std::string_view ShaderFileText(std::string_view FileName);

} // namespace gr

#endif
