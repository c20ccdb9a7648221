/*
 * Builds the complete GLSL text of each shader stage by joining embedded shader files behind a
 * version line; it hands out strings and makes no GL calls. The object programs are composed
 * together on the first request and kept in one table, while the sources of the auxiliary programs
 * are composed anew on each call. List order is text order, and GLSL needs a declaration before
 * its use, so a shared file has to stand before the stage file that relies on it.
 */
#include "ShadingPrograms.h"

#include <array>

#include "ShaderSources.h"

namespace gr
{

namespace
{

// The line end belongs to the constant: file text is appended directly after it, and GLSL wants
// #version on a line of its own ahead of all other code.
constexpr std::string_view kGlsl150 = "#version 150\n";
// The line fragment stage is the one that needs the newer language.
constexpr std::string_view kGlsl440 = "#version 440\n";

// A stage of an object program: every block it may use, then Files.
std::string ObjectSource(std::string_view VersionLine,
                         std::initializer_list<std::string_view> Files)
{
    std::string source = ComposeShaderSource(VersionLine, {"ObjectBlocks.glsl", "CameraBlocks.glsl",
                                                           "LightingBlock.glsl", "FogBlock.glsl"});
    for (std::string_view file : Files) {
        source += ShaderFileText(file);
        // Keeps the last line of one file from running into the first line of the next, for
        // example when a file ends in a // comment without a line end.
        source += '\n';
    }
    return source;
}

std::array<ShadingProgramRow, kShadingCount> MakeTable()
{
    const std::string objectVertex = ObjectSource(kGlsl150, {"ObjectVertex.glsl", "Default.vert"});
    const std::string defaultFragment =
        ObjectSource(kGlsl150, {"Colour.glsl", "FogApply.glsl", "Default.frag"});
    // A row's position is its shading index, so the order must not change. A list shorter than
    // kShadingCount would still compile and leave the last rows with a null Name and empty
    // sources.
    return {{
        {"Default", objectVertex, "", defaultFragment},
        {"Cartoon",
         ObjectSource(kGlsl150, {"CartoonData.glsl", "ObjectVertex.glsl", "Cartoon.vert"}), "",
         ObjectSource(kGlsl150,
                      {"CartoonData.glsl", "Colour.glsl", "FogApply.glsl", "Cartoon.frag"})},
        {"Hatching", objectVertex, "",
         ObjectSource(kGlsl150, {"HatchingData.glsl", "Colour.glsl", "Hatching.frag"})},
        {"Line Drawing", ObjectSource(kGlsl150, {"Line.vert"}),
         ObjectSource(kGlsl150, {"LineData.glsl", "Line.geom"}),
         ObjectSource(kGlsl440, {"LineData.glsl", "Line.frag"})},
    }};
}

} // namespace

std::string ComposeShaderSource(std::string_view VersionLine,
                                std::initializer_list<std::string_view> Files)
{
    std::string source(VersionLine);
    for (std::string_view file : Files) {
        source += ShaderFileText(file);
        source += '\n';
    }
    return source;
}

const ShadingProgramRow &ShadingProgramTable(int Index)
{
    // Built on the first call only, so the returned references stay valid until the program ends.
    static const std::array<ShadingProgramRow, kShadingCount> table = MakeTable();
    // An index outside the table falls back to Default: -1 and 4 both give row 0.
    return table[static_cast<size_t>(Index < 0 || Index >= kShadingCount ? 0 : Index)];
}

std::string AuxiliaryVertexSource(AuxiliaryProgram Program)
{
    switch (Program) {
    case AuxiliaryProgram::GridLines:
        return ComposeShaderSource(kGlsl150, {"CameraBlocks.glsl", "GridLines.vert"});
    case AuxiliaryProgram::GridPlanes:
        return ComposeShaderSource(kGlsl150, {"CameraBlocks.glsl", "GridPlanes.vert"});
    case AuxiliaryProgram::Background:
        return ComposeShaderSource(kGlsl150, {"Background.vert"});
    case AuxiliaryProgram::Border:
        return ComposeShaderSource(kGlsl150, {"Border.vert"});
    case AuxiliaryProgram::SelectedPolygons:
        return ComposeShaderSource(kGlsl150, {"CameraBlocks.glsl", "SelectedPolygons.vert"});
    }
    // Reached only by a value that is none of the enumerators; the caller then gets an empty
    // source.
    return {};
}

std::string AuxiliaryFragmentSource(AuxiliaryProgram Program)
{
    switch (Program) {
    case AuxiliaryProgram::GridLines:
        return ComposeShaderSource(kGlsl150,
                                   {"CameraBlocks.glsl", "FogBlock.glsl", "GridBlocks.glsl",
                                    "Colour.glsl", "FogApply.glsl", "GridLines.frag"});
    case AuxiliaryProgram::GridPlanes:
        return ComposeShaderSource(kGlsl150, {"CameraBlocks.glsl", "FogBlock.glsl",
                                              "LightingBlock.glsl", "GridBlocks.glsl",
                                              "Colour.glsl", "FogApply.glsl", "GridPlanes.frag"});
    case AuxiliaryProgram::Background:
        return ComposeShaderSource(kGlsl150, {"Background.frag"});
    case AuxiliaryProgram::Border:
        return ComposeShaderSource(kGlsl150, {"Border.frag"});
    case AuxiliaryProgram::SelectedPolygons:
        return ComposeShaderSource(kGlsl150, {"Colour.glsl", "SelectedPolygons.frag"});
    }
    return {};
}

} // namespace gr
