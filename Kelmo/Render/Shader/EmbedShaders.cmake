# Writes OUTPUT, a C++ file that holds every GLSL file of SHADER_DIR as a raw
# string, looked up by file name (ShaderFileText in ShaderSources.h).
file(GLOB shader_files RELATIVE ${SHADER_DIR} ${SHADER_DIR}/*.glsl ${SHADER_DIR}/*.vert
  ${SHADER_DIR}/*.frag ${SHADER_DIR}/*.geom)
list(SORT shader_files)
set(entries "")
foreach(name IN LISTS shader_files)
  file(READ ${SHADER_DIR}/${name} text)
  string(FIND "${text}" ")glsl\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${name} contains the raw-string delimiter )glsl\"")
  endif()
  string(APPEND entries "    {\"${name}\", R\"glsl(${text})glsl\"},\n")
endforeach()
set(content "// Generated from KelmoData/Shaders by EmbedShaders.cmake; do not edit.
#include \"ShaderSources.h\"

#include <utility>

namespace gr
{

namespace
{

const std::pair<std::string_view, std::string_view> kShaderFiles[] = {
${entries}};

} // namespace

std::string_view ShaderFileText(std::string_view FileName)
{
    for (const auto &file : kShaderFiles)
        if (file.first == FileName)
            return file.second;
    return {};
}

} // namespace gr
")
# Rewritten only when it changes, so an unchanged shader set rebuilds nothing.
file(WRITE ${OUTPUT}.tmp "${content}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
