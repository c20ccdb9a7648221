/*
 * Sets up the frame-wide OpenGL state through fixed-function calls: clearing, camera, lights, fog,
 * background and border. The camera must be loaded before the lights, because GL transforms a
 * light's position by the model-view matrix current at that moment. SetCamera leaves the view
 * alone in that matrix, and the object context multiplies the model matrices onto it for the time
 * of a draw. Background and border bypass the camera by pushing identity matrices and restoring
 * the old ones. A factory at the end chooses between a registered shader renderer and this one.
 */
#include "GlHeaders.h"

#include "Ogl1Renderer.h"

#include <algorithm>

#include "MatrixUtil.h"
#include "RenderColours.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspOglWindowProps.h"

namespace gr
{

namespace
{

// OpenGL guarantees at least eight fixed-function lights, so GL_LIGHT0 to GL_LIGHT7 exist without
// a query.
constexpr int kMaxLights = 8;

// Leaves the matrix mode at Mode; SetCamera relies on this by loading the model-view matrix last.
void LoadRowMajor(GLenum Mode, const float M[16])
{
    float gl[16];
    Transpose(M, gl);
    glMatrixMode(Mode);
    glLoadMatrixf(gl);
}

// A component that is switched off is sent as zeros, since the light would otherwise keep the
// value of an earlier call.
void LightColour(bool On, const VrnDspRGBColorStruct &Colour, float Out[4])
{
    if (On)
        ToColour4f(Colour, Out);
    else
        Out[0] = Out[1] = Out[2] = Out[3] = 0.0f;
}

// Identity projection and model-view for drawing in device coordinates.
struct DeviceCoordinates {
    DeviceCoordinates()
    {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
    }
    ~DeviceCoordinates()
    {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
};

} // namespace

OglOneRendererClass::OglOneRendererClass()
{
    Grid = std::make_unique<Ogl1GridRenderer>();
    Context = std::make_unique<Ogl1ObjectRenderingContext>();
    SelectedPolygons = std::make_unique<Ogl1SelectedPolygonsRenderer>();
}

void OglOneRendererClass::BeginFrame()
{
    // Model matrices may scale; GL then rescales the normals to unit length, without which the
    // lighting would change with an object's size.
    glEnable(GL_NORMALIZE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE,
                  WindowProps != nullptr && WindowProps->TwoLights.GetValue() != 0);
}

std::unique_ptr<IOglAntiAliasing> OglOneRendererClass::NewAntiAliasing(int Samples, int)
{
    return std::make_unique<Ogl1AntiAliasing>(Samples);
}

void OglOneRendererClass::Clear(const VrnDspRGBColorStruct &Colour)
{
    float clear[4];
    ToColour4f(Colour, clear);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void OglOneRendererClass::SetCamera(const float ViewMatrix[16], const float ProjectionMatrix[16],
                                    const float *, const float *, float, bool)
{
    LoadRowMajor(GL_PROJECTION, ProjectionMatrix);
    LoadRowMajor(GL_MODELVIEW, ViewMatrix);
    PublishViewToKernel(ViewMatrix, ProjectionMatrix);
}

// Each list entry takes one GL light, even if it is inactive or not a light, in which case that
// slot is disabled. Entries after the eighth are ignored.
void OglOneRendererClass::SetLights(const VrnDspDbObjectList &Lights)
{
    if (WindowProps != nullptr) {
        const VrnDspRGBColorStruct ambient = WindowProps->AmbntIntnsty.GetValue();
        float global[4];
        ToColour4f(ambient, global);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, global);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, WindowProps->TwoLights.GetValue() != 0);
    }
    // Makes glColor drive the ambient and diffuse material, which is why the object context sends
    // just specular and shininess as material.
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    int used = 0;
    for (VrnDspDbObjectClass *object : Lights) {
        if (used == kMaxLights)
            break;
        const GLenum light = GL_LIGHT0 + used++;
        auto *source = dynamic_cast<VrnDspDbObjectLightClass *>(object);
        if (source == nullptr || !source->Params.Active) {
            glDisable(light);
            continue;
        }
        const VrnDspLightParamsStruct &params = source->Params;
        float position[4], colour[4];
        for (int i = 0; i < 4; i++)
            position[i] = static_cast<float>(params.Position[i]);
        // The fourth component decides the kind of light in GL: 0 is a direction, other values a
        // point.
        glLightfv(light, GL_POSITION, position);
        LightColour(params.AmbientOn, params.Ambient, colour);
        glLightfv(light, GL_AMBIENT, colour);
        LightColour(params.DiffuseOn, params.Diffuse, colour);
        glLightfv(light, GL_DIFFUSE, colour);
        LightColour(params.SpecularOn, params.Specular, colour);
        glLightfv(light, GL_SPECULAR, colour);
        glEnable(light);
    }
    // Turns off lights left over from a longer list: with 3 entries, lights 3 to 7 are disabled.
    for (int i = used; i < kMaxLights; i++)
        glDisable(GL_LIGHT0 + i);
}

void OglOneRendererClass::SetFog()
{
    // Missing window properties count as mode 0, so past the range check WindowProps is not null
    // and mode is a valid index of 1 to 3 into kModes.
    const int mode = WindowProps != nullptr ? WindowProps->DepthCue.GetValue() : 0;
    if (mode < 1 || mode > 3) {
        glDisable(GL_FOG);
        return;
    }
    static constexpr GLint kModes[4] = {0, GL_EXP, GL_EXP2, GL_LINEAR};
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, kModes[mode]);
    // Fog in the background colour lets distant objects fade into the background.
    const VrnDspRGBColorStruct background = WindowProps->BgClr.GetValue();
    float colour[4];
    ToColour4f(background, colour);
    glFogfv(GL_FOG_COLOR, colour);
    // GL uses the density for the two exponential modes and start and end for the linear one;
    // sending all three saves a case distinction.
    glFogf(GL_FOG_DENSITY, static_cast<float>(WindowProps->DepthCueDnsty.GetValue()));
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glFogf(GL_FOG_START, static_cast<float>(WindowProps->ClipPlnNear.GetValue()));
    glFogf(GL_FOG_END, static_cast<float>(WindowProps->ClipPlnFar.GetValue()));
}

bool OglOneRendererClass::CacheFits(const OglRenderingCacheBase &Cache) const
{
    return Cache.GetRendererVersion() == 1;
}

std::unique_ptr<OglRenderingCacheBase> OglOneRendererClass::NewRenderingCache()
{
    return std::make_unique<Ogl1RenderingCache>();
}

void OglOneRendererClass::DrawBorder(const float Colour[4])
{
    DeviceCoordinates device;
    // The line runs along the viewport's edge, so about half of its 6 pixels are clipped and 3
    // remain visible.
    glLineWidth(6.0f);
    glDisable(GL_DEPTH_TEST);
    glColor3f(Colour[0], Colour[1], Colour[2]);
    glBegin(GL_LINE_LOOP);
    glVertex2f(-1.0f, -1.0f);
    glVertex2f(1.0f, -1.0f);
    glVertex2f(1.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
    glEnable(GL_DEPTH_TEST);
    glLineWidth(1.0f);
}

void OglOneRendererClass::DrawBackground(bool Gradient, const VrnDspRGBColorStruct &TopLeft,
                                         const VrnDspRGBColorStruct &TopRight,
                                         const VrnDspRGBColorStruct &BottomLeft,
                                         const VrnDspRGBColorStruct &BottomRight)
{
    // Also clears depth and stencil, so it is needed even when the gradient then covers the
    // colour.
    Clear(TopLeft);
    if (!Gradient)
        return;
    DeviceCoordinates device;
    // Disabling the depth test stops depth writes too, so the gradient leaves the cleared depth of
    // 1.0 for the scene.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    auto corner = [](const VrnDspRGBColorStruct &C, float X, float Y) {
        float colour[4];
        ToColour4f(C, colour);
        // The colour goes before the vertex, because glVertex takes the current colour with it; GL
        // blends the four corners across the polygon.
        glColor3fv(colour);
        glVertex2f(X, Y);
    };
    glBegin(GL_POLYGON);
    corner(BottomLeft, -1.0f, -1.0f);
    corner(BottomRight, 1.0f, -1.0f);
    corner(TopRight, 1.0f, 1.0f);
    corner(TopLeft, -1.0f, 1.0f);
    glEnd();
    glEnable(GL_DEPTH_TEST);
}

namespace
{

// Null until a maker is registered, which has to happen before NewRenderer is to return a shader
// renderer.
RendererMaker ShaderRendererMaker = nullptr;

} // namespace

void SetShaderRendererMaker(RendererMaker Maker)
{
    ShaderRendererMaker = Maker;
}

bool HasShaderRendererMaker()
{
    return ShaderRendererMaker != nullptr;
}

// Falls back to the fixed-function renderer if no maker is registered or the maker returns null,
// so the result is not null.
std::unique_ptr<OglRendererBaseClass> NewRenderer(bool UseOpenGL32)
{
    if (UseOpenGL32 && ShaderRendererMaker != nullptr)
        if (std::unique_ptr<OglRendererBaseClass> shader = ShaderRendererMaker())
            return shader;
    return std::make_unique<OglOneRendererClass>();
}

} // namespace gr
