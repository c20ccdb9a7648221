// The shader programs of the OpenGL 3 renderer as sources: each stage is a
// version line followed by files of KelmoData/Shaders (embedded), and the
// object programs form a table indexed by shading (0 Default, 1 Cartoon,
// 2 Hatching, 3 Line Drawing).
#ifndef KELMO_RENDER_SHADER_SHADING_PROGRAMS_H
#define KELMO_RENDER_SHADER_SHADING_PROGRAMS_H

#include <initializer_list>
#include <string>
#include <string_view>

namespace gr
{

inline constexpr int kShadingCount = 4;

struct ShadingProgramRow {
    const char *Name;
    std::string Vertex;
    std::string Geometry; // empty: the program has no geometry stage
    std::string Fragment;
};

// The version line, then each file's text in order.
std::string ComposeShaderSource(std::string_view VersionLine,
                                std::initializer_list<std::string_view> Files);

// Row Index of the program table (0 to 3).
const ShadingProgramRow &ShadingProgramTable(int Index);

// The programs around the objects.
enum class AuxiliaryProgram { GridLines, GridPlanes, Background, Border, SelectedPolygons };
std::string AuxiliaryVertexSource(AuxiliaryProgram Program);
std::string AuxiliaryFragmentSource(AuxiliaryProgram Program);

} // namespace gr

#endif
