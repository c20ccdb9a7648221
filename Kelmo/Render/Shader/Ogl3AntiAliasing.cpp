// The framebuffer every shader frame is drawn into: sRGB-encoding colour and
// depth-stencil renderbuffers, multisampled when samples are asked for,
// grown (never shrunk) with the window, and blitted into it at the end.
#include "GlHeaders.h"

#include <algorithm>

#include "Ogl3Auxiliaries.h"

namespace gr
{

Ogl3AntiAliasing::Ogl3AntiAliasing(int SampleCount) : Samples(std::max(SampleCount, 0))
{
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    Framebuffer = framebuffer;
    // A multisampled window decides the count; else the count asked for, as
    // far as the renderbuffers can hold it.
    GLint sampleBuffers = 0, windowSamples = 0;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    glGetIntegerv(GL_SAMPLES, &windowSamples);
    if (sampleBuffers > 0 && Samples != 0)
        Samples = windowSamples;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    Samples = std::min(Samples, static_cast<int>(maxSamples));
}

Ogl3AntiAliasing::~Ogl3AntiAliasing()
{
    const GLuint renderbuffers[2] = {ColourBuffer, DepthStencilBuffer};
    glDeleteRenderbuffers(2, renderbuffers);
    const GLuint framebuffer = Framebuffer;
    glDeleteFramebuffers(1, &framebuffer);
}

void Ogl3AntiAliasing::Resize(int Width, int Height)
{
    if (Width > AllocWidth || Height > AllocHeight) {
        AllocWidth = std::max(AllocWidth, Width);
        AllocHeight = std::max(AllocHeight, Height);
        const GLuint old[2] = {ColourBuffer, DepthStencilBuffer};
        glDeleteRenderbuffers(2, old);
        GLuint renderbuffers[2] = {0, 0};
        glGenRenderbuffers(2, renderbuffers);
        ColourBuffer = renderbuffers[0];
        DepthStencilBuffer = renderbuffers[1];
        const GLenum formats[2] = {GL_SRGB8_ALPHA8, GL_DEPTH24_STENCIL8};
        for (int i = 0; i < 2; i++) {
            glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[i]);
            if (Samples != 0)
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, Samples, formats[i], AllocWidth,
                                                 AllocHeight);
            else
                glRenderbufferStorage(GL_RENDERBUFFER, formats[i], AllocWidth, AllocHeight);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    glEnable(GL_FRAMEBUFFER_SRGB);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Framebuffer);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              ColourBuffer);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              DepthStencilBuffer);
    CurrentWidth = Width;
    CurrentHeight = Height;
}

void Ogl3AntiAliasing::Finish()
{
    // Encoding off first: the window takes the encoded bytes as they are,
    // whether or not its own buffer counts as sRGB.
    glDisable(GL_FRAMEBUFFER_SRGB);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, CurrentWidth, CurrentHeight, 0, 0, CurrentWidth, CurrentHeight,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT,
                      GL_NEAREST);
}

} // namespace gr
