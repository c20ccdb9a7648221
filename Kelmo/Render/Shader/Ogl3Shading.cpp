// What every shading does (the Default shading is exactly this), and the
// cartoon shading.
#include "GlHeaders.h"

#include "ElementColours.h"
#include "Ogl3ObjectContext.h"
#include "VrnDspDbObject.h"
#include "VrnDspLog.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspOglWindowProps.h"

namespace gr
{

namespace
{

// The stencil bit the cartoon shading marks an object's own pixels with.
constexpr GLuint kCartoonStencilBit = 4;

// While an object is highlighted, only these kinds take the highlight colour; other kinds keep
// their usual one.
bool IsHighlightedKind(int Kind)
{
    return Kind == kElementFrontFaces || Kind == kElementBackFaces || Kind == kElementIsolines;
}

} // namespace

// The program may be null here: the hatching shading passes none and picks its program in its own
// constructor body. Begin therefore tests for null.
Ogl3Shading::Ogl3Shading(Ogl3ObjectRenderingContext &Owner,
                         std::unique_ptr<Ogl3ObjectsProgram> Program)
    : ShadingProgram(std::move(Program)), Context(Owner)
{
}

Ogl3Shading::~Ogl3Shading() = default;

void Ogl3Shading::Prepare()
{
    Context.SetPassCount(1);
}

// Hands the context a plain pointer; ownership stays with the shading, so the pointer is good only
// while the shading lives.
void Ogl3Shading::UseProgram()
{
    Context.Program = ShadingProgram.get();
}

// Puts GL and the context's cached copies of its state into the same known start values. ApplyItem
// and End compare against those copies to decide what to change, so a GL call added here without
// its cached twin would make later changes be skipped.
void Ogl3Shading::Begin()
{
    Ogl3ObjectRenderingContext &c = Context;
    if (ShadingProgram != nullptr)
        ShadingProgram->Use();
    c.Transform.BindBase(kBindTransform);
    c.AdditionalTransform.BindBase(kBindAdditionalTransform);
    c.Material.BindBase(kBindMaterial);
    c.Shared.Fog.BindBase(kBindFog);
    glBindVertexArray(c.VertexArray);

    // Until window properties are set again, ApplyItem treats the window as not two-sided and
    // keeps the normal coefficient at 1.
    c.WindowProps = nullptr;
    c.LastKind = 0;
    c.HighlightOn = 0;
    c.LinesOnly = false;
    c.WriteAdditionalTransform(0.0f, 1.0f);
    glCullFace(GL_BACK);
    c.CullFace = kGlBack;
    glDisable(GL_CULL_FACE);
    c.CullingOn = false;
    c.UnlitLighting.BindBase(kBindLighting);
    c.LightingOn = false;
    c.VertexColoursOn = false;
    static constexpr float kBlue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // A starting material only; ApplyItem writes a new one for each item before it is drawn.
    c.WriteMaterial(kBlue, 1.0f, 72.0f, 1.0f, false);
    c.RequestedTexture = 0;
    c.BoundTexture = 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    c.LineWidth = 1.0f;
    glLineWidth(1.0f);
}

// Returns to the frame code's state: back-face culling on, line width 1, no texture on unit 0 and
// no blending. Apart from blending, GL is called only where the cached value shows a difference.
void Ogl3Shading::End()
{
    Ogl3ObjectRenderingContext &c = Context;
    if (c.CullFace != kGlBack) {
        glCullFace(GL_BACK);
        c.CullFace = kGlBack;
    }
    // The frame code draws with culling on between the contexts' passes.
    if (!c.CullingOn)
        glEnable(GL_CULL_FACE);
    if (c.LineWidth != 1.0f) {
        glLineWidth(1.0f);
        c.LineWidth = 1.0f;
    }
    if (c.BoundTexture != 0) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, 0);
        c.BoundTexture = 0;
    }
    glDisable(GL_BLEND);
}

// Sets the GL state for one item, then takes one of three colour routes: highlight, vertex
// colours, or the colour of the element kind. Highlight is tested first, so it also overrides
// vertex colours.
void Ogl3Shading::ApplyItem(VrnDspDbObjectClass *Object, const RenderElementInfo &Item)
{
    Ogl3ObjectRenderingContext &c = Context;
    c.SetCulling(Item.Culling != 0, Item.CullMode);
    const bool twoSided = c.WindowProps != nullptr && c.WindowProps->TwoLights.GetValue() != 0;
    // Back faces in a two-sided window get their normals reversed, so they are lit from the side
    // they face.
    const float coefficient = twoSided && Item.Kind == kElementBackFaces ? -1.0f : 1.0f;
    // Both values share one uniform block, so a change in either rewrites both, and a run of items
    // with equal values uploads nothing.
    if (Item.DepthOffset != c.DepthOffset || coefficient != c.NormalCoeff)
        c.WriteAdditionalTransform(Item.DepthOffset, coefficient);
    c.SetLighting(Item.Lit != 0);
    c.SetLineWidth(Item.LineWidth);

    const VrnDspOglObjectPropsClass &p = Object->OglProps;
    const float power = static_cast<float>(p.SpclPwr.GetValue());
    const float intensity = static_cast<float>(p.SpclInt.GetValue());
    float colour[4];
    if (c.HighlightOn && IsHighlightedKind(Item.Kind)) {
        colour[0] = c.HighlightColour[0];
        colour[1] = c.HighlightColour[1];
        colour[2] = c.HighlightColour[2];
        colour[3] = c.Opacity;
        c.VertexColoursOn = false;
        c.WriteMaterial(colour, 1.0f, power, intensity, false);
        return;
    }
    // The material factor is 0 on this route and 1 on the other two. A requested texture is not
    // bound here, only warned about, and the opacity still travels in the alpha.
    if (Item.VertexColours) {
        colour[0] = 1.0f;
        colour[1] = colour[2] = 0.0f;
        colour[3] = c.Opacity;
        c.VertexColoursOn = true;
        if (Item.Kind == kElementFrontFaces && c.RequestedTexture != 0)
            KelmoLogWarnPrintf("Warning: texture is enabled for a per-vertex colored object.\n");
        c.WriteMaterial(colour, 0.0f, power, intensity, false);
        return;
    }
    ElementKindColour(p, Item.Kind, c.Opacity, colour);
    c.VertexColoursOn = false;
    c.LastKind = Item.Kind;
    // Only front faces are textured. For other kinds 0 is passed on, so a texture from an earlier
    // front-face item does not carry over.
    const unsigned texture = Item.Kind == kElementFrontFaces ? c.RequestedTexture : 0;
    c.BindTextureUnit0(texture);
    c.WriteMaterial(colour, 1.0f, power, intensity, texture != 0);
}

Ogl3ShadingDefault::Ogl3ShadingDefault(Ogl3ObjectRenderingContext &Owner)
    : Ogl3Shading(Owner, std::make_unique<Ogl3ObjectsProgram>(0))
{
}

Ogl3ShadingCrtn::Ogl3ShadingCrtn(Ogl3ObjectRenderingContext &Owner)
    : Ogl3Shading(Owner, std::make_unique<Ogl3ObjectsProgram>(1)),
      ShaderData(GL_UNIFORM_BUFFER, sizeof(CartoonDataBlock), GL_DYNAMIC_DRAW)
{
}

// The mask has to be set before the clear, because glClear obeys it: only the bit of value 4 is
// cleared, so a pixel holding 7 becomes 3 and other users of the stencil keep their bits.
void Ogl3ShadingCrtn::Begin()
{
    Ogl3Shading::Begin();
    ShaderData.BindBase(kBindShaderData);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(kCartoonStencilBit);
    glClear(GL_STENCIL_BUFFER_BIT);
}

void Ogl3ShadingCrtn::End()
{
    Ogl3Shading::End();
    // Left at one bit, the mask would also restrict later stencil writes and clears.
    glStencilMask(0xFF);
    glDisable(GL_STENCIL_TEST);
}

void Ogl3ShadingCrtn::ApplyItem(VrnDspDbObjectClass *Object, const RenderElementInfo &Item)
{
    Ogl3Shading::ApplyItem(Object, Item);
    ShaderData.Write(CartoonDataBlock{Item.OutlineSize, Item.QuantLevel});
    if (Item.Kind == kElementOutline) {
        // Outlines only outside the pixels the object itself covers.
        glStencilMask(0);
        // Compares only the bit of value 4: a pixel holding 4 fails and one holding 0 passes. The
        // object's other items must therefore be drawn before its outline.
        glStencilFunc(GL_NOTEQUAL, kCartoonStencilBit, kCartoonStencilBit);
    } else {
        // An outline item before this one may have left the mask at 0, which would block marking.
        glStencilMask(kCartoonStencilBit);
        // The bit is written only where the depth test passes too, so parts of the object hidden
        // by something nearer are not marked.
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        glStencilFunc(GL_ALWAYS, kCartoonStencilBit, kCartoonStencilBit);
    }
}

} // namespace gr
