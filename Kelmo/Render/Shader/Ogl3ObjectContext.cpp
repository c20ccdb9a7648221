// The context's own operations; the shadings' are in Ogl3Shading*.cpp.
#include "GlHeaders.h"

#include "Ogl3ObjectContext.h"

#include <cstddef>
#include <cstring>

#include "MatrixUtil.h"
#include "Ogl3RenderingCache.h"
#include "VrnDspDbObject.h"
#include "VrnDspLog.h"

namespace gr
{

namespace
{

constexpr float kShadowDepthOffset = 0.02f;

bool IsLineMode(unsigned Mode)
{
    return Mode == GL_LINES || Mode == GL_LINE_STRIP || Mode == GL_LINE_LOOP;
}

} // namespace

// Uniforms is kept by reference and has to outlive the context. The uniform buffers are members,
// so they exist before the body hands this context to the shadings.
Ogl3ObjectRenderingContext::Ogl3ObjectRenderingContext(Ogl3SharedUniforms &Uniforms)
    : Shared(Uniforms), Transform(GL_UNIFORM_BUFFER, sizeof(TransformBlock), GL_DYNAMIC_DRAW),
      AdditionalTransform(GL_UNIFORM_BUFFER, sizeof(AdditionalTransformBlock), GL_DYNAMIC_DRAW),
      UnlitLighting(GL_UNIFORM_BUFFER, sizeof(LightingBlock), GL_DYNAMIC_DRAW),
      Material(GL_UNIFORM_BUFFER, sizeof(MaterialBlock), GL_DYNAMIC_DRAW)
{
    Shadings[0] = std::make_unique<Ogl3ShadingDefault>(*this);
    Shadings[1] = std::make_unique<Ogl3ShadingCrtn>(*this);
    Shadings[2] = std::make_unique<Ogl3ShadingHatching>(*this);
    Shadings[3] = std::make_unique<Ogl3ShadingLineDrawing>(*this);
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    VertexArray = vertexArray;
    glBindVertexArray(vertexArray);
    // Unlit draws show their material colour: full ambient light, no lights.
    LightingBlock unlit{};
    for (float &c : unlit.AmbientIntensity)
        c = 1.0f;
    UnlitLighting.Write(unlit);
    // Puts the scene camera and eye at their binding points, so that drawing starts out in scene
    // space.
    SetIgnoreTransform(false);
}

Ogl3ObjectRenderingContext::~Ogl3ObjectRenderingContext()
{
    if (VertexArray != 0) {
        const GLuint vertexArray = VertexArray;
        glDeleteVertexArrays(1, &vertexArray);
    }
}

// Gives null for an index outside the array, which SelectShading relies on to detect a bad choice.
Ogl3Shading *Ogl3ObjectRenderingContext::Shading(int Index) const
{
    return Index >= 0 && Index < static_cast<int>(Shadings.size()) ? Shadings[Index].get()
                                                                   : nullptr;
}

int Ogl3ObjectRenderingContext::CurrentShadingNumber() const
{
    for (size_t i = 0; i < Shadings.size(); i++)
        if (Shadings[i].get() == Current && Current != nullptr)
            return static_cast<int>(i);
    return -1;
}

Ogl3Shading &Ogl3ObjectRenderingContext::ShadingOrDefault()
{
    if (Current == nullptr) {
        KelmoLogPrintMsg("The shading style is not set, falling back to default.",
                         kKelmoLogWarning);
        // The fallback is stored, so later calls find a current shading and do not log the warning
        // again.
        Current = Shadings[0].get();
    }
    return *Current;
}

void Ogl3ObjectRenderingContext::SelectShading(int Index)
{
    // Only indices above 3 stop here. A negative one goes on, finds no shading and ends as
    // Default: 4 keeps the current shading, -1 selects shading 0.
    if (Index > 3) {
        KelmoLogPrintMsg("Invalid shader choice.", kKelmoLogError);
        return;
    }
    Ogl3Shading *chosen = Shading(Index);
    if (chosen == nullptr) {
        KelmoLogPrintMsg("Picked an invalid shader.", kKelmoLogWarning);
        chosen = Shadings[0].get();
    }
    Current = chosen;
    Current->UseProgram();
}

void Ogl3ObjectRenderingContext::Begin()
{
    ShadingOrDefault().Begin();
}

void Ogl3ObjectRenderingContext::End()
{
    ShadingOrDefault().End();
}

// Camera and eye are switched together, so that the vertex and fragment stages work from the same
// view.
void Ogl3ObjectRenderingContext::SetIgnoreTransform(bool On)
{
    (On ? Shared.ScreenCamera : Shared.Camera).BindBase(kBindVertexCamera);
    (On ? Shared.ScreenEye : Shared.Eye).BindBase(kBindFragmentCamera);
}

void Ogl3ObjectRenderingContext::SetBlending(bool On)
{
    if (On) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
}

void Ogl3ObjectRenderingContext::SetPass(int Index)
{
    // A negative index stands for the preparation ahead of the passes. Prepare runs while Pass
    // still holds its old value, and Pass then stays negative until a real pass is set.
    if (Index < 0)
        ShadingOrDefault().Prepare();
    Pass = Index;
}

void Ogl3ObjectRenderingContext::SetIdentityTransform(VrnDspDbObjectClass *Object)
{
    float identity[16];
    SetIdentity(identity);
    SetTransform(Object, identity);
}

void Ogl3ObjectRenderingContext::SetTransform(VrnDspDbObjectClass *Object, const float Matrix[16])
{
    TransformBlock block;
    VornHmgnMatType world;
    // The object's world matrix is used only when there is an object and it supplies one;
    // otherwise the block is built from Matrix with a null world part.
    if (Object != nullptr && Object->GetWorldMatrix(world)) {
        float worldRows[16];
        FromKernelMatrix(world, worldRows);
        BuildTransformBlock(Matrix, worldRows, block);
    } else {
        BuildTransformBlock(Matrix, nullptr, block);
    }
    Transform.Write(block);
}

void Ogl3ObjectRenderingContext::BindElement(IOglRenderingCacheElement &Element)
{
    // The cast is unchecked, so the element must come from the shader renderer's own cache.
    auto &element = static_cast<Ogl3RenderingCacheElement &>(Element);
    glBindVertexArray(VertexArray);
    const Ogl3Buffer *vertices = element.VertexBuffer();
    // Has to come before the attribute pointers, which take their buffer from this binding. One
    // vertex array serves all elements, so the pointers are set again for each.
    glBindBuffer(GL_ARRAY_BUFFER, vertices != nullptr ? vertices->Name() : 0);
    struct Attribute {
        GLuint Location;
        GLint Components;
        size_t Offset;
    };
    static constexpr Attribute kAttributes[] = {{0, 3, offsetof(Vertex, Position)},
                                                {1, 3, offsetof(Vertex, Normal)},
                                                {2, 2, offsetof(Vertex, TexCoord)},
                                                {3, 4, offsetof(Vertex, Colour)}};
    for (const Attribute &a : kAttributes) {
        glEnableVertexAttribArray(a.Location);
        glVertexAttribPointer(a.Location, a.Components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void *>(a.Offset));
    }
    const Ogl3Buffer *indices = element.IndexBuffer();
    // The index binding belongs to the vertex array, so binding 0 also clears the indices of the
    // element before.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices != nullptr ? indices->Name() : 0);
}

void Ogl3ObjectRenderingContext::ApplyElementState(VrnDspDbObjectClass *Object,
                                                   const RenderElementInfo &Info)
{
    // Without an object the state stays as the last item left it.
    if (Object != nullptr)
        ShadingOrDefault().ApplyItem(Object, Info);
}

void Ogl3ObjectRenderingContext::WriteAdditionalTransform(float Offset, float Coefficient)
{
    AdditionalTransform.Write(AdditionalTransformBlock{Offset, Coefficient});
    // Both values are remembered so that a caller can change one and pass the other back, as
    // BeginShadow does with the coefficient.
    DepthOffset = Offset;
    NormalCoeff = Coefficient;
}

// CullingOn and CullFace mirror the GL state, and a GL call is made only on a difference. Turning
// culling off leaves CullFace alone, so turning it on again with the same face needs just the
// enable.
void Ogl3ObjectRenderingContext::SetCulling(bool On, int Face)
{
    if (On) {
        if (!CullingOn)
            glEnable(GL_CULL_FACE);
        if (Face != CullFace)
            glCullFace(static_cast<GLenum>(Face));
        CullFace = Face;
    } else if (CullingOn) {
        glDisable(GL_CULL_FACE);
    }
    CullingOn = On;
}

void Ogl3ObjectRenderingContext::SetLighting(bool Lit)
{
    // LightingOn has to match the buffer at the lighting point; binding another one there without
    // updating it would make this test skip a needed change.
    if (Lit == LightingOn)
        return;
    (Lit ? Shared.Lights : UnlitLighting).BindBase(kBindLighting);
    LightingOn = Lit;
}

void Ogl3ObjectRenderingContext::SetLineWidth(float Width)
{
    // The width asked for is compared and stored, not the clamped one: 0.5 sets GL to 1 but is
    // kept as 0.5, so asking for 0.5 again does nothing.
    if (Width == LineWidth)
        return;
    glLineWidth(Width >= 1.0f ? Width : 1.0f);
    LineWidth = Width;
}

void Ogl3ObjectRenderingContext::BindTextureUnit0(unsigned Name)
{
    // On this early return the active texture unit is left alone, so callers cannot count on unit
    // 0 being active afterwards.
    if (Name == BoundTexture)
        return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Name);
    BoundTexture = Name;
}

void Ogl3ObjectRenderingContext::WriteMaterial(const float Colour[4], float Factor,
                                               float SpecularPower, float SpecularIntensity,
                                               bool UseTexture)
{
    // The whole block is replaced on each call, so nothing of the previous item's material carries
    // over.
    MaterialBlock block{};
    std::memcpy(block.MaterialColor, Colour, sizeof(block.MaterialColor));
    block.MaterialFactor = Factor;
    block.SpecularPower = SpecularPower;
    block.SpecularIntensity = SpecularIntensity;
    block.UseTexture = UseTexture ? 1u : 0u;
    Material.Write(block);
}

// Sets culling and lighting directly, whatever the remembered state says, then updates the fields
// so that SetCulling and SetLighting compare correctly for the next item. The normal coefficient
// is passed back unchanged.
void Ogl3ObjectRenderingContext::BeginShadow()
{
    WriteAdditionalTransform(kShadowDepthOffset, NormalCoeff);
    glDisable(GL_CULL_FACE);
    CullingOn = false;
    UnlitLighting.BindBase(kBindLighting);
    LightingOn = false;
    static constexpr float kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    WriteMaterial(kBlack, 1.0f, 0.0f, 0.0f, false);
    VertexColoursOn = false;
}

void Ogl3ObjectRenderingContext::SetHighlightStyle(const float Colour[4], float Width)
{
    // Copied, so the caller's array need not outlive the call.
    std::memcpy(HighlightColour, Colour, sizeof(HighlightColour));
    HighlightWidth = Width;
}

// Relies on BindElement having been called for the same element, since it takes the vertices and
// indices from what is bound. An element with nothing to draw or no vertex buffer is skipped.
void Ogl3ObjectRenderingContext::Draw(IOglRenderingCacheElement &Element)
{
    auto &element = static_cast<Ogl3RenderingCacheElement &>(Element);
    if (element.DrawCount() <= 0 || element.VertexBuffer() == nullptr)
        return;
    if (LinesOnly && !IsLineMode(element.Mode()))
        return;
    // With an index buffer bound, the null pointer is a byte offset of 0 into it.
    if (element.IndexBuffer() != nullptr)
        glDrawElements(element.Mode(), element.DrawCount(), GL_UNSIGNED_INT, nullptr);
    else
        glDrawArrays(element.Mode(), 0, element.DrawCount());
}

} // namespace gr
