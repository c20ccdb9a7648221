// The line-drawing shading: wires drawn as ribbons, coloured by whether the
// surfaces hide them, in three passes through a framebuffer of its own whose
// textures follow the viewport's size.
#include "GlHeaders.h"

#include "Ogl3ObjectContext.h"
#include "VrnDspLog.h"

namespace gr
{

namespace
{

constexpr int kLineDrawingPasses = 3;

} // namespace

// Sampler units are stored in the program, so setting them once is enough; Begin only has to bind
// the textures to the same units.
Ogl3ShadingLineDrawing::Ogl3ShadingLineDrawing(Ogl3ObjectRenderingContext &Owner)
    : Ogl3Shading(Owner, std::make_unique<Ogl3ObjectsProgram>(3)),
      HiddenSurfaceProgram(std::make_unique<Ogl3ObjectsProgram>(0)),
      ShaderData(GL_UNIFORM_BUFFER, sizeof(LineDrawingDataBlock), GL_DYNAMIC_DRAW)
{
    ShadingProgram->SetSampler("DepthTexture", kDepthUnit);
    ShadingProgram->SetSampler("StencilTexture", kMarkUnit);
}

Ogl3ShadingLineDrawing::~Ogl3ShadingLineDrawing()
{
    DeleteTargets();
}

// Works with nothing allocated as well, so Rebuild can call it on first use and the destructor
// after any history.
void Ogl3ShadingLineDrawing::DeleteTargets()
{
    DepthTexture.reset();
    ColourTexture.reset();
    if (Framebuffer != 0) {
        const GLuint framebuffer = Framebuffer;
        glDeleteFramebuffers(1, &framebuffer);
        Framebuffer = 0;
    }
}

// Leaves the new framebuffer bound for both reading and drawing. Prepare, its caller, has saved
// the previous bindings and restores them.
void Ogl3ShadingLineDrawing::Rebuild(int NewWidth, int NewHeight)
{
    DeleteTargets();
    Width = NewWidth;
    Height = NewHeight;
    RebuildCount++;
    // Depth textures take no mipmaps; the lookups read level 0 only anyway.
    DepthTexture = std::make_unique<OglTexture2D>(Width, Height, GL_DEPTH_COMPONENT,
                                                  GL_DEPTH_COMPONENT, GL_FLOAT, nullptr, false);
    glBindTexture(GL_TEXTURE_2D, DepthTexture->GetTextureId());
    // GL's default minifying filter expects mipmaps, and a texture without them would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    ColourTexture = std::make_unique<OglTexture2D>(Width, Height, GL_RGBA, GL_RGBA,
                                                   GL_UNSIGNED_BYTE, nullptr, true);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    Framebuffer = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           ColourTexture->GetTextureId(), 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                           DepthTexture->GetTextureId(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        KelmoLogPrintMsg("Failed to create the line drawing FBO.", kKelmoLogWarning);
}

// Has to run before Begin and End, which use the framebuffer bindings saved here. They are read
// first, since both the rebuild and the clear change them. The textures are rebuilt only when the
// viewport size changed or no framebuffer exists yet.
void Ogl3ShadingLineDrawing::Prepare()
{
    Context.SetPassCount(kLineDrawingPasses);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &PreviousReadFramebuffer);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &PreviousDrawFramebuffer);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] != Width || viewport[3] != Height || Framebuffer == 0)
        Rebuild(viewport[2], viewport[3]);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    static constexpr GLfloat kNoMark[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // These calls take their clear values directly, so the frame's own clear colour and depth
    // settings stay as they were.
    glClearBufferfv(GL_COLOR, 0, kNoMark);
    glClearBufferfi(GL_DEPTH_STENCIL, 0, 1.0f, 0);
    // The read and draw bindings can differ, so each is restored from its own saved value.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(PreviousReadFramebuffer));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(PreviousDrawFramebuffer));
}

// Routes the passes. Passes 0 and 1 draw into the shading's own framebuffer, pass 1 with the depth
// texture bound for lookups. Pass 2 also binds the colour texture that pass 1 filled, and draws
// into the framebuffer that was current at Prepare.
void Ogl3ShadingLineDrawing::Begin()
{
    Ogl3Shading::Begin();
    ShaderData.BindBase(kBindShaderData);
    const int pass = Context.GetPass();
    if (pass >= 1) {
        glActiveTexture(GL_TEXTURE0 + kDepthUnit);
        glBindTexture(GL_TEXTURE_2D, DepthTexture != nullptr ? DepthTexture->GetTextureId() : 0);
    }
    if (pass >= 2) {
        glActiveTexture(GL_TEXTURE0 + kMarkUnit);
        glBindTexture(GL_TEXTURE_2D, ColourTexture != nullptr ? ColourTexture->GetTextureId() : 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(PreviousDrawFramebuffer));
    } else {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Framebuffer);
    }
    glActiveTexture(GL_TEXTURE0);
}

// Undoes the colour mask and depth test that ApplyItem sets per item. A mask left off would also
// block later colour clears.
void Ogl3ShadingLineDrawing::End()
{
    Ogl3Shading::End();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(PreviousReadFramebuffer));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(PreviousDrawFramebuffer));
}

// Decides what each item may write. In pass 0 surfaces write depth only and wires write nothing;
// in passes 1 and 2 wires write colour and surfaces write nothing. The base call comes first
// because the program and masks chosen here must be the last word.
void Ogl3ShadingLineDrawing::ApplyItem(VrnDspDbObjectClass *Object, const RenderElementInfo &Item)
{
    Ogl3Shading::ApplyItem(Object, Item);
    const int pass = Context.GetPass();
    LineDrawingDataBlock data;
    BuildLineDrawingBlock(Item, static_cast<float>(Width), static_cast<float>(Height), pass, data);
    ShaderData.Write(data);
    ShadingProgram->Use();
    // With the depth test off GL writes no depth either, so the depths laid down in pass 0 stay
    // unchanged through passes 1 and 2.
    glDisable(GL_DEPTH_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    const bool wire = Item.WireType == 1;
    if (pass == 0) {
        HiddenSurfaceProgram->Use();
        if (!wire)
            glEnable(GL_DEPTH_TEST);
    } else if (wire) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    // False in pass 0, where surfaces are needed for their depth, and true in passes 1 and 2,
    // where they would write nothing.
    Context.LinesOnly = pass >= 1;
}

} // namespace gr
