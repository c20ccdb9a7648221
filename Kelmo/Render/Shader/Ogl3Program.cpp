/*
 * Compiles GLSL stages, links them into programs and ties each program's uniform blocks and
 * samplers to fixed points and units. The work happens in the constructors: the base creates the
 * program object, then the program class passes its sources to BuildProgram and keeps the outcome
 * in Built. Use, BindBlock and SetSampler check that flag, so a failed program can still be
 * called. Compile and link logs travel as strings and reach the log through a callback the program
 * class supplies. A GL context has to be current from construction to destruction.
 */
#include "GlHeaders.h"

#include "Ogl3Program.h"

#include <vector>

#include "ShadingPrograms.h"
#include "Ogl3UniformBlocks.h"
#include "VrnDspLog.h"

namespace gr
{

namespace
{

constexpr GLsizei kCompileLogSize = 8192;
constexpr GLsizei kLinkLogSize = 4096;

const char *StageWord(unsigned Stage)
{
    switch (Stage) {
    case GL_VERTEX_SHADER:
        return "Vert";
    case GL_GEOMETRY_SHADER:
        return "Geom";
    case GL_FRAGMENT_SHADER:
        return "Frag";
    default:
        return "Unsupported shader";
    }
}

// Compiles the stages, attaches them (fragment, geometry, vertex), binds the
// attribute locations and links; the stage objects are deleted afterwards.
// Failures go to Report; false when any stage or the link failed.
template <typename ReportFn>
bool BuildProgram(unsigned Program,
                  std::initializer_list<std::pair<unsigned, const std::string *>> Stages,
                  std::initializer_list<std::pair<const char *, unsigned>> Attributes,
                  ReportFn Report)
{
    // A failed stage does not end the build: the remaining stages still compile and the link still
    // runs, so one bad source can bring more than one report.
    bool ok = true;
    std::vector<unsigned> compiled;
    for (const auto &[stage, source] : Stages) {
        // An empty source means the stage is left out, not that it failed; a shading without a
        // geometry stage gets through this way.
        if (source == nullptr || source->empty())
            continue;
        CompiledShader shader = CompileShader(stage, *source);
        if (shader.Name == 0) {
            Report(StageWord(stage), shader.Log);
            ok = false;
            continue;
        }
        compiled.push_back(shader.Name);
    }
    for (auto it = compiled.rbegin(); it != compiled.rend(); ++it)
        glAttachShader(Program, *it);
    // Locations bound here take effect only at the next link, so this has to come before
    // LinkProgram.
    for (const auto &[attribute, location] : Attributes)
        glBindAttribLocation(Program, location, attribute);
    const std::string linkLog = LinkProgram(Program);
    // LinkProgram puts a fallback text in place of an empty log, so an empty string here can only
    // mean success.
    if (!linkLog.empty()) {
        Report(nullptr, linkLog);
        ok = false;
    }
    // The linked program keeps its own executable and no longer needs the stage objects. They are
    // detached first because GL puts off deleting a shader while it is attached.
    for (unsigned shader : compiled) {
        glDetachShader(Program, shader);
        glDeleteShader(shader);
    }
    return ok;
}

} // namespace

// On success the caller owns the shader in Name and has to delete it, as BuildProgram does. On
// failure Name stays 0, nothing is left to free and Log holds the reason.
CompiledShader CompileShader(unsigned Stage, const std::string &Source)
{
    CompiledShader result;
    result.Stage = Stage;
    const GLuint shader = glCreateShader(Stage);
    if (shader == 0) {
        result.Log = "the shader object could not be created";
        return result;
    }
    const GLchar *text = Source.c_str();
    const GLint length = static_cast<GLint>(Source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE) {
        result.Name = shader;
        return result;
    }
    std::vector<GLchar> log(kCompileLogSize, '\0');
    GLsizei written = 0;
    glGetShaderInfoLog(shader, kCompileLogSize, &written, log.data());
    // GL leaves the terminating zero out of written, so the string gets the text alone. A longer
    // log is cut to 8191 characters, as the zero takes the last place in the buffer.
    result.Log.assign(log.data(), static_cast<size_t>(written));
    glDeleteShader(shader);
    return result;
}

std::string LinkProgram(unsigned Program)
{
    glLinkProgram(Program);
    GLint status = GL_FALSE;
    glGetProgramiv(Program, GL_LINK_STATUS, &status);
    if (status == GL_TRUE)
        return {};
    std::vector<GLchar> log(kLinkLogSize, '\0');
    GLsizei written = 0;
    glGetProgramInfoLog(Program, kLinkLogSize, &written, log.data());
    std::string text(log.data(), static_cast<size_t>(written));
    // An empty log still has to tell the caller that the link failed.
    return text.empty() ? std::string("link failed") : text;
}

Ogl3Program::Ogl3Program() : ProgramName(glCreateProgram()) {}

Ogl3Program::~Ogl3Program()
{
    // GL puts off the deletion while the program is still current, until another one is made
    // current.
    if (ProgramName != 0)
        glDeleteProgram(ProgramName);
}

void Ogl3Program::Use() const
{
    glUseProgram(Built ? ProgramName : 0);
}

void Ogl3Program::BindBlock(const char *Block, unsigned Point) const
{
    if (!Built)
        return;
    // The linker may drop a block that the stages declare but do not use, so an invalid index is
    // normal here. The binding is stored in the program, which need not be current.
    const GLuint index = glGetUniformBlockIndex(ProgramName, Block);
    if (index != GL_INVALID_INDEX)
        glUniformBlockBinding(ProgramName, index, Point);
}

void Ogl3Program::SetSampler(const char *Sampler, int Unit) const
{
    if (!Built)
        return;
    // glUniform1i writes to the current program, hence this call. The program stays current
    // afterwards, so a caller that was using another one has to select it again.
    glUseProgram(ProgramName);
    const GLint location = glGetUniformLocation(ProgramName, Sampler);
    if (location >= 0)
        glUniform1i(location, Unit);
}

Ogl3PlainProgram::Ogl3PlainProgram(
    const std::string &VertexSource, const std::string &FragmentSource,
    std::initializer_list<std::pair<const char *, unsigned>> Attributes)
{
    Built = BuildProgram(ProgramName,
                         {{GL_VERTEX_SHADER, &VertexSource}, {GL_FRAGMENT_SHADER, &FragmentSource}},
                         Attributes, [](const char *, const std::string &Log) {
                             KelmoLogPrintMsg(Log.c_str(), kKelmoLogError);
                         });
}

Ogl3ObjectsProgram::Ogl3ObjectsProgram(int Kind)
{
    // A number outside the table falls back to row 0 with a warning, so the object always has a
    // row to build from.
    if (Kind < 0 || Kind >= kShadingCount) {
        KelmoLogPrintMsg("Invalid shader program", kKelmoLogWarning);
        Kind = 0;
    }
    const ShadingProgramRow &row = ShadingProgramTable(Kind);
    // The title has to be set before BuildProgram runs, because the report callback reads it for
    // its messages.
    ProgramTitle = row.Name;
    // The attribute locations 0 to 3 are the contract with the vertex arrays drawn with these
    // programs: position, normal, texture coordinate and colour have to be fed in that order.
    Built = BuildProgram(
        ProgramName,
        {{GL_VERTEX_SHADER, &row.Vertex},
         {GL_GEOMETRY_SHADER, &row.Geometry},
         {GL_FRAGMENT_SHADER, &row.Fragment}},
        {{"in_position", 0}, {"in_normal", 1}, {"in_tex_coord", 2}, {"in_color", 3}},
        [this](const char *Stage, const std::string &Log) {
            if (Stage != nullptr)
                KelmoLogErrPrintf("Error at %s %s: %s", ProgramTitle.c_str(), Stage, Log.c_str());
            else
                KelmoLogErrPrintf("%s: %s", ProgramTitle.c_str(), Log.c_str());
        });
    Use();
    static constexpr std::pair<const char *, unsigned> kBlocks[] = {
        {"Transform", kBindTransform},
        {"AdditionalTransform", kBindAdditionalTransform},
        {"VertexCamera", kBindVertexCamera},
        {"Lighting", kBindLighting},
        {"FragmentCamera", kBindFragmentCamera},
        {"Material", kBindMaterial},
        {"Fog", kBindFog},
        {"ShaderData", kBindShaderData}};
    for (const auto &[block, point] : kBlocks)
        BindBlock(block, point);
    SetSampler("DiffuseMap", 0);
}

// Row 2 of the shading table supplies the sources; the base constructor has built the program and
// set DiffuseMap to unit 0 before this body runs.
Ogl3ObjectsHatchingProgram::Ogl3ObjectsHatchingProgram() : Ogl3ObjectsProgram(2)
{
    Use();
    // The units are shifted by one to leave unit 0 to DiffuseMap: Hatching0 reads unit 1 and
    // Hatching5 reads unit 6.
    for (int level = 0; level < 6; level++)
        SetSampler(("Hatching" + std::to_string(level)).c_str(), level + 1);
}

} // namespace gr
