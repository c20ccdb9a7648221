// The fixed-function drawing state of scene objects: culling, lighting, line
// width, material, colour and texture per element, sent only when they
// change, and the matrices of each draw.
#include "GlHeaders.h"

#include <algorithm>
#include <cstring>

#include "ElementColours.h"
#include "MatrixUtil.h"
#include "Ogl1Renderer.h"
#include "VrnDspDbObject.h"
#include "VrnDspLog.h"
#include "VrnDspOglObjectProps.h"

namespace gr
{

// Sets GL and the remembered copies to the same values. The setters below send nothing when the
// copy already matches, so a copy that disagreed with GL would suppress a needed call.
// WindowProps, the aspect ratio, the highlight switch and the texture are reset as well and must
// be set after this call; Opacity and the highlight style carry over.
void Ogl1ObjectRenderingContext::Begin()
{
    AspectRatio = 1.0f;
    WindowProps = nullptr;
    HighlightOn = 0;
    CullMode = kGlBack;
    glCullFace(GL_BACK);
    CullingOn = false;
    glDisable(GL_CULL_FACE);
    LightingOn = false;
    glDisable(GL_LIGHTING);
    LineWidth = 1.0f;
    glLineWidth(1.0f);
    BoundTexture = 0;
    FrontTexture = 0;
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
    Specular = 0.0f;
    Shininess = 0.0f;
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    DepthOffset = 0.0f;
    IgnoreTransform = false;
    SetIdentity(ModelMatrix);
}

// Goes through the setters so that copies and GL stay in step. Culling of back faces is left on,
// although Begin starts with it off.
void Ogl1ObjectRenderingContext::End()
{
    SetCulling(true, kGlBack);
    SetLighting(false);
    if (Specular != 0.0f || Shininess != 0.0f)
        SetMaterial(GL_FRONT_AND_BACK, 0.0f, 0.0f);
    SetLineWidth(1.0f);
    if (BoundTexture != 0)
        BindTexture(0);
    glDisable(GL_BLEND);
}

void Ogl1ObjectRenderingContext::SetBlending(bool On)
{
    if (On) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
}

// The identity replaces the extra matrix, not the object's own: the result is the object's world
// matrix where it has one.
void Ogl1ObjectRenderingContext::SetIdentityTransform(VrnDspDbObjectClass *Object)
{
    float identity[16];
    SetIdentity(identity);
    SetTransform(Object, identity);
}

// Combines Matrix with the object's world matrix, or takes Matrix alone when there is no object or
// no world matrix. The result waits in ModelMatrix until Draw.
void Ogl1ObjectRenderingContext::SetTransform(VrnDspDbObjectClass *Object, const float Matrix[16])
{
    float model[16];
    VornHmgnMatType world;
    if (Object != nullptr && Object->GetWorldMatrix(world)) {
        float worldRows[16];
        FromKernelMatrix(world, worldRows);
        Multiply(Matrix, worldRows, model);
    } else {
        std::memcpy(model, Matrix, sizeof(model));
    }
    // The product is row-major and GL wants columns: a translation in x moves from index 3 to
    // index 12.
    Transpose(model, ModelMatrix);
}

void Ogl1ObjectRenderingContext::SetCulling(bool On, int Mode)
{
    // The face is sent only while culling is requested. Turning culling off leaves CullMode as the
    // record of what GL last received.
    if (On && Mode != CullMode) {
        glCullFace(static_cast<GLenum>(Mode));
        CullMode = Mode;
    }
    if (On != CullingOn) {
        (On ? glEnable : glDisable)(GL_CULL_FACE);
        CullingOn = On;
    }
}

void Ogl1ObjectRenderingContext::SetLighting(bool On)
{
    if (On != LightingOn) {
        (On ? glEnable : glDisable)(GL_LIGHTING);
        LightingOn = On;
    }
}

void Ogl1ObjectRenderingContext::SetLineWidth(float Width)
{
    if (Width != LineWidth) {
        // GL rejects widths of 0 or less, so at least 1 is sent, but the requested value is
        // remembered. A width of 0.5 is sent as 1, and asking for 0.5 again sends nothing.
        glLineWidth(std::max(Width, 1.0f));
        LineWidth = Width;
    }
}

void Ogl1ObjectRenderingContext::SetMaterial(int Face, float NewSpecular, float NewShininess)
{
    if (NewSpecular != Specular) {
        const float specular[4] = {NewSpecular, NewSpecular, NewSpecular, 1.0f};
        glMaterialfv(static_cast<GLenum>(Face), GL_SPECULAR, specular);
        Specular = NewSpecular;
    }
    if (NewShininess != Shininess) {
        // GL accepts 0 to 128. The unclamped value is remembered, so a repeated 200 is sent once,
        // as 128.
        glMaterialf(static_cast<GLenum>(Face), GL_SHININESS, std::clamp(NewShininess, 0.0f, 128.0f));
        Shininess = NewShininess;
    }
}

void Ogl1ObjectRenderingContext::BindTexture(unsigned Name)
{
    if (Name == BoundTexture)
        return;
    if (Name != 0) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, Name);
    } else {
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
    }
    BoundTexture = Name;
}

// Object must not be null here, unlike in SetTransform. The highlight comes after the element's
// own width because it overrides it. The colour is sent on each call rather than compared with a
// copy, since drawing with a colour array leaves GL's current colour undefined.
void Ogl1ObjectRenderingContext::ApplyElementState(VrnDspDbObjectClass *Object,
                                                   const RenderElementInfo &Info)
{
    SetCulling(Info.Culling != 0, Info.CullMode);
    SetLighting(Info.Lit != 0);
    SetLineWidth(Info.LineWidth);
    const VrnDspOglObjectPropsClass &p = Object->OglProps;
    SetMaterial(Info.Kind == kElementBackFaces ? GL_BACK : GL_FRONT,
                static_cast<float>(p.SpclInt.GetValue()), static_cast<float>(p.SpclPwr.GetValue()));

    const bool highlightedKind = Info.Kind == kElementFrontFaces ||
                                 Info.Kind == kElementBackFaces || Info.Kind == kElementIsolines;
    if (HighlightOn && highlightedKind) {
        glColor4f(HighlightColour[0], HighlightColour[1], HighlightColour[2], Opacity);
        SetLineWidth(HighlightWidth);
        BindTexture(0);
    } else if (Info.VertexColours) {
        // The colours come from the vertex array, so no glColor is sent, and the texture is
        // unbound to keep it from altering them.
        BindTexture(0);
        if (Info.Kind == kElementFrontFaces && FrontTexture != 0)
            KelmoLogWarnPrintf("Warning: texture is enabled for a per-vertex colored object.\n");
    } else {
        float colour[4];
        ElementKindColour(p, Info.Kind, Opacity, colour);
        glColor4fv(colour);
        // Front faces alone carry the texture; other kinds unbind it.
        BindTexture(Info.Kind == kElementFrontFaces ? FrontTexture : 0);
    }
    DepthOffset = Info.DepthOffset;
}

// Flat black without light or texture, with both sides drawn. Passing the current CullMode leaves
// the chosen face alone. A later ApplyElementState replaces the depth offset set here.
void Ogl1ObjectRenderingContext::BeginShadow()
{
    DepthOffset = 0.02f;
    SetCulling(false, CullMode);
    SetLighting(false);
    SetMaterial(GL_FRONT_AND_BACK, 0.0f, 0.0f);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    BindTexture(0);
}

void Ogl1ObjectRenderingContext::SetHighlightStyle(const float Colour[4], float Width)
{
    std::memcpy(HighlightColour, Colour, sizeof(HighlightColour));
    HighlightWidth = Width;
}

void Ogl1ObjectRenderingContext::Draw(IOglRenderingCacheElement &Element)
{
    const bool offset = DepthOffset != 0.0f;
    if (offset) {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        // Applied on the right of the projection, the offset shifts eye-space z before projecting.
        // Keeping it out of the model-view matrix leaves the lighting unchanged.
        glTranslatef(0.0f, 0.0f, DepthOffset);
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (IgnoreTransform) {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        // Evens out the axes in a wide window: with a ratio of 2, a y of 0.5 lands at 1.0, which
        // in a viewport of 800 by 400 is 200 pixels from the centre, as is an x of 0.5.
        if (AspectRatio > 1.0f)
            glScalef(1.0f, AspectRatio, 1.0f);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    glMultMatrixf(ModelMatrix);
    // The cast is unchecked: the element must come from an Ogl1RenderingCache, which CacheFits
    // tests by version.
    static_cast<Ogl1RenderingCacheElement &>(Element).DrawContents();
    if (IgnoreTransform) {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        // glPopMatrix acts on the stack of the current mode, so the mode must be model-view again
        // before the next pop.
        glMatrixMode(GL_MODELVIEW);
    }
    glPopMatrix();
    if (offset) {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
}

} // namespace gr
