// The gradient background and the window border: both drawn in device
// coordinates, without depth test.
#include "GlHeaders.h"

#include <cstdint>
#include <cstring>

#include "Ogl3Auxiliaries.h"
#include "ShadingPrograms.h"

namespace gr
{

namespace
{

constexpr uint16_t kBackgroundIndices[4] = {0, 1, 2, 3};
// The border's outer corners, then its inner corners 0.0075 of the half-size in.
constexpr float kInner = 0.9925f;
constexpr float kBorderVertices[32] = {
    -1,      -1,      0, 1, -1,      1,      0, 1, 1,      1,      0, 1, 1,      -1,      0, 1,
    -kInner, -kInner, 0, 1, -kInner, kInner, 0, 1, kInner, kInner, 0, 1, kInner, -kInner, 0, 1};
constexpr uint16_t kBorderIndices[10] = {0, 1, 5, 2, 6, 3, 7, 0, 4, 5};
constexpr int kBackgroundVertexFloats = 8; // position, then colour

// Draws without depth test and face culling (the strips' turning does not
// matter on screen), then enables both again as the frame code expects.
template <typename DrawFn> void DrawOnScreen(DrawFn Draw)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    Draw();
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

} // namespace

Ogl3BackgroundRenderer::Ogl3BackgroundRenderer()
    : Program(AuxiliaryVertexSource(AuxiliaryProgram::Background),
              AuxiliaryFragmentSource(AuxiliaryProgram::Background),
              {{"in_position", 0}, {"in_color", 1}}),
      Vertices(GL_ARRAY_BUFFER, 4 * kBackgroundVertexFloats * sizeof(float), GL_DYNAMIC_DRAW),
      Indices(GL_ELEMENT_ARRAY_BUFFER, sizeof(kBackgroundIndices), GL_STATIC_DRAW,
              kBackgroundIndices)
{
    VertexArray = NewBoundVertexArray();
    Vertices.Bind();
    Vec4Attributes(2);
    Indices.Bind();
    glBindVertexArray(0);
}

Ogl3BackgroundRenderer::~Ogl3BackgroundRenderer()
{
    DeleteVertexArray(VertexArray);
}

void Ogl3BackgroundRenderer::Draw(const float TopLeft[4], const float TopRight[4],
                                  const float BottomLeft[4], const float BottomRight[4])
{
    float vertices[4 * kBackgroundVertexFloats];
    const struct {
        float X, Y;
        const float *Colour;
    } corners[4] = {{-1, -1, BottomLeft}, {-1, 1, TopLeft}, {1, 1, TopRight}, {1, -1, BottomRight}};
    for (int i = 0; i < 4; i++) {
        float *v = vertices + i * kBackgroundVertexFloats;
        v[0] = corners[i].X;
        v[1] = corners[i].Y;
        v[2] = 0.0f;
        v[3] = 1.0f;
        std::memcpy(v + 4, corners[i].Colour, 4 * sizeof(float));
    }
    Vertices.Replace(vertices, sizeof(vertices));
    Program.Use();
    glBindVertexArray(VertexArray);
    // The picked bytes go to the framebuffer as they are, interpolated as
    // the fixed-function renderer does.
    const GLboolean encoding = glIsEnabled(GL_FRAMEBUFFER_SRGB);
    glDisable(GL_FRAMEBUFFER_SRGB);
    DrawOnScreen([] { glDrawElements(GL_TRIANGLE_FAN, 4, GL_UNSIGNED_SHORT, nullptr); });
    if (encoding)
        glEnable(GL_FRAMEBUFFER_SRGB);
}

Ogl3BorderRenderer::Ogl3BorderRenderer()
    : Program(AuxiliaryVertexSource(AuxiliaryProgram::Border),
              AuxiliaryFragmentSource(AuxiliaryProgram::Border), {{"in_position", 0}}),
      Colouring(GL_UNIFORM_BUFFER, 4 * sizeof(float), GL_DYNAMIC_DRAW),
      Vertices(GL_ARRAY_BUFFER, sizeof(kBorderVertices), GL_STATIC_DRAW, kBorderVertices),
      Indices(GL_ELEMENT_ARRAY_BUFFER, sizeof(kBorderIndices), GL_STATIC_DRAW, kBorderIndices)
{
    Program.BindBlock("ColorUniform", 0);
    VertexArray = NewBoundVertexArray();
    Vertices.Bind();
    Vec4Attributes(1);
    Indices.Bind();
    glBindVertexArray(0);
}

Ogl3BorderRenderer::~Ogl3BorderRenderer()
{
    DeleteVertexArray(VertexArray);
}

void Ogl3BorderRenderer::Draw(const float Colour[4])
{
    Program.Use();
    Colouring.BindBase(0);
    glBindVertexArray(VertexArray);
    Colouring.Replace(Colour, 4 * sizeof(float));
    DrawOnScreen([] { glDrawElements(GL_TRIANGLE_STRIP, 10, GL_UNSIGNED_SHORT, nullptr); });
}

} // namespace gr
