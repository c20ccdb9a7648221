// GLSL programs of the OpenGL 3 renderer: stage compilation and linking with
// their logs, the plain program the auxiliary renderers use, and the object
// programs built from the shading table with the uniform blocks bound to
// their fixed points. A program that fails to build stays in place and
// draws nothing; the failure goes to the log at level 2.
#ifndef KELMO_RENDER_SHADER_OGL3_PROGRAM_H
#define KELMO_RENDER_SHADER_OGL3_PROGRAM_H

#include <initializer_list>
#include <string>
#include <utility>

namespace gr
{

struct CompiledShader {
    unsigned Name = 0; // 0 after a failure
    unsigned Stage = 0;
    std::string Log; // the info log of a failure (at most 8192 bytes)
};

CompiledShader CompileShader(unsigned Stage, const std::string &Source);
// Links; empty on success, else the info log (at most 4096 bytes).
std::string LinkProgram(unsigned Program);

class Ogl3Program
{
  public:
    Ogl3Program();
    virtual ~Ogl3Program();
    Ogl3Program(const Ogl3Program &) = delete;
    Ogl3Program &operator=(const Ogl3Program &) = delete;

    unsigned Name() const { return ProgramName; }
    const std::string &Title() const { return ProgramTitle; }
    // Whether every stage compiled and the program linked.
    bool IsBuilt() const { return Built; }
    // Makes the program current; one that did not build makes none current,
    // so its draws draw nothing.
    void Use() const;
    // Binds the uniform block of that name to Point; a block the program does
    // not declare is skipped.
    void BindBlock(const char *Block, unsigned Point) const;
    // Sets a sampler to a texture unit (the program is made current).
    void SetSampler(const char *Sampler, int Unit) const;

  protected:
    unsigned ProgramName = 0;
    std::string ProgramTitle = "OpenGL 3 Shader Program";
    bool Built = false;
};

// A shading's program: row Kind of the shading table, with the object
// attributes and uniform blocks bound.
class Ogl3ObjectsProgram : public Ogl3Program
{
  public:
    explicit Ogl3ObjectsProgram(int Kind);
};

// The hatching program: its six stroke samplers read units 1 to 6.
class Ogl3ObjectsHatchingProgram : public Ogl3ObjectsProgram
{
  public:
    Ogl3ObjectsHatchingProgram();
};

// A program of a vertex and a fragment stage with the given attribute
// locations (the auxiliary renderers'); build failures are logged with the
// bare log text.
class Ogl3PlainProgram : public Ogl3Program
{
  public:
    Ogl3PlainProgram(const std::string &VertexSource, const std::string &FragmentSource,
                     std::initializer_list<std::pair<const char *, unsigned>> Attributes);
};

} // namespace gr

#endif
