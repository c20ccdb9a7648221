/*
 * Carries out the steps of a frame with OpenGL 3 calls. The camera, light and fog setters each
 * fill a block on the CPU and write it to the buffers in Shared, which the grid, selected-polygon
 * and object drawing hold by reference. BeginFrame follows the window's shading style and asks for
 * a cache rebuild when it changes, while RenderScene switches to shading 0 for its own drawing and
 * then goes back. Views get the renderer through the maker that RegisterShaderRenderer installs.
 */
#include "GlHeaders.h"

#include "Ogl3Renderer.h"

#include <vector>

#include "Ogl3RenderingCache.h"
#include "RenderColours.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspOglWindowProps.h"

namespace gr
{

OglThreeRendererClass::OglThreeRendererClass()
    : Shared(std::make_unique<Ogl3SharedUniforms>()),
      Border(std::make_unique<Ogl3BorderRenderer>()),
      Background(std::make_unique<Ogl3BackgroundRenderer>())
{
    // These three members belong to the base and so exist before Shared does; they can be filled
    // only here, once Shared has been made.
    Grid = std::make_unique<Ogl3GridRenderer>(*Shared);
    SelectedPolygons = std::make_unique<Ogl3SelectedPolygonsRenderer>(*Shared);
    Context = std::make_unique<Ogl3ObjectRenderingContext>(*Shared);
}

// The companions hold the shared buffers by reference: they go first.
OglThreeRendererClass::~OglThreeRendererClass()
{
    // Base members are destroyed after those of this class, so without these explicit resets
    // Shared would go while the three still refer to it.
    Grid.reset();
    SelectedPolygons.reset();
    Context.reset();
    Shared.reset();
    Border.reset();
    Background.reset();
}

Ogl3ObjectRenderingContext &OglThreeRendererClass::ObjectContext() const
{
    // The cast is unchecked and holds because the constructor stores exactly this type; the two
    // accessors below rely on the same rule.
    return static_cast<Ogl3ObjectRenderingContext &>(*Context);
}

Ogl3GridRenderer &OglThreeRendererClass::GridRenderer() const
{
    return static_cast<Ogl3GridRenderer &>(*Grid);
}

Ogl3SelectedPolygonsRenderer &OglThreeRendererClass::SelectedPolygonsRenderer() const
{
    return static_cast<Ogl3SelectedPolygonsRenderer &>(*SelectedPolygons);
}

Ogl3AntiAliasing *OglThreeRendererClass::AntiAliasingFor(int Samples) const
{
    // NewAntiAliasing makes no other type, which is what the cast relies on; an empty slot gives
    // null.
    return static_cast<Ogl3AntiAliasing *>(AntiAliasings[SelectAntiAliasing(Samples)].get());
}

void OglThreeRendererClass::BeginFrame()
{
    // The index starts at 5, so a first frame with style 0 counts as a change and sets
    // ForceRebuild; a second frame with style 0 clears it again. Without window properties the
    // style is 0.
    const int style = WindowProps != nullptr ? WindowProps->ShadingStyle.GetValue() : 0;
    if (style == CurrentShadingIndex) {
        ForceRebuild = false;
        return;
    }
    // Every cache is rebuilt: the shadings need different elements.
    CurrentShadingIndex = style;
    ObjectContext().SelectShading(style);
    ForceRebuild = true;
}

std::unique_ptr<IOglAntiAliasing> OglThreeRendererClass::NewAntiAliasing(int Samples, int)
{
    return std::make_unique<Ogl3AntiAliasing>(Samples);
}

void OglThreeRendererClass::Clear(const VrnDspRGBColorStruct &Colour)
{
    float linear[4];
    SrgbClearColour(Colour, linear);
    // These calls take their values as arguments and leave GL's stored clear values alone, but the
    // scissor box and write masks still apply. Depth goes to 1, the far end, and stencil to 0.
    glClearBufferfv(GL_COLOR, 0, linear);
    glClearBufferfi(GL_DEPTH_STENCIL, 0, 1.0f, 0);
}

void OglThreeRendererClass::SetCamera(const float ViewMatrix[16], const float ProjectionMatrix[16],
                                      const float EyePoint[3], const float ViewDirection[3],
                                      float Aspect, bool Perspective)
{
    VertexCameraBlock camera;
    BuildCameraBlock(ViewMatrix, ProjectionMatrix, EyePoint, ViewDirection, Perspective, camera);
    // The write has to come before the next line, which reuses the same local block for the screen
    // camera.
    Shared->Camera.Write(camera);
    BuildScreenCameraBlock(Aspect, camera);
    Shared->ScreenCamera.Write(camera);
    FragmentCameraBlock eye{{EyePoint[0], EyePoint[1], EyePoint[2]}};
    Shared->Eye.Write(eye);
    // The screen eye gets a default block instead of EyePoint, so moving the camera does not
    // affect it.
    Shared->ScreenEye.Write(FragmentCameraBlock{});
    PublishViewToKernel(ViewMatrix, ProjectionMatrix);
}

void OglThreeRendererClass::SetLights(const VrnDspDbObjectList &Lights)
{
    std::vector<const VrnDspLightParamsStruct *> params;
    params.reserve(Lights.size());
    for (VrnDspDbObjectClass *object : Lights) {
        auto *light = dynamic_cast<VrnDspDbObjectLightClass *>(object);
        // An object that is not a light leaves a null in its place, so params keeps one entry for
        // each object in Lights and BuildLightingBlock has to accept nulls. The pointers lead into
        // the light objects and are used only during this call.
        params.push_back(light != nullptr ? &light->Params : nullptr);
    }
    const VrnDspRGBColorStruct ambient = WindowProps != nullptr
                                             ? WindowProps->AmbntIntnsty.GetValue()
                                             : VrnDspRGBColorStruct(0, 0, 0, 0, 0);
    LightingBlock block;
    BuildLightingBlock(params.data(), params.size(), ambient, block);
    Shared->Lights.Write(block);
}

void OglThreeRendererClass::SetFog()
{
    // The block is written even without window properties, so fog values from an earlier call do
    // not stay in the buffer.
    FogBlock fog{};
    if (WindowProps != nullptr) {
        ToColour4f(WindowProps->DepthCueClr.GetValue(), fog.FogColor);
        // Fog has no range of its own: it starts at the near clipping plane and ends at the far
        // one.
        fog.FogStartZ = static_cast<float>(WindowProps->ClipPlnNear.GetValue());
        fog.FogEndZ = static_cast<float>(WindowProps->ClipPlnFar.GetValue());
        fog.FogDensity = static_cast<float>(WindowProps->DepthCueDnsty.GetValue());
        fog.FogType = WindowProps->DepthCue.GetValue();
    }
    Shared->Fog.Write(fog);
}

bool OglThreeRendererClass::CacheFits(const OglRenderingCacheBase &Cache) const
{
    return Cache.GetRendererVersion() == 3;
}

std::unique_ptr<OglRenderingCacheBase> OglThreeRendererClass::NewRenderingCache()
{
    return std::make_unique<Ogl3RenderingCache>();
}

void OglThreeRendererClass::DrawBorder(const float Colour[4])
{
    Border->Draw(Colour);
}

void OglThreeRendererClass::DrawBackground(bool Gradient, const VrnDspRGBColorStruct &TopLeft,
                                           const VrnDspRGBColorStruct &TopRight,
                                           const VrnDspRGBColorStruct &BottomLeft,
                                           const VrnDspRGBColorStruct &BottomRight)
{
    // The clear is needed for a gradient too, since it also resets depth and stencil. Without a
    // gradient, TopLeft alone is the whole background.
    Clear(TopLeft);
    if (!Gradient)
        return;
    float corners[4][4];
    ToColour4f(TopLeft, corners[0]);
    ToColour4f(TopRight, corners[1]);
    ToColour4f(BottomLeft, corners[2]);
    ToColour4f(BottomRight, corners[3]);
    Background->Draw(corners[0], corners[1], corners[2], corners[3]);
}

void OglThreeRendererClass::RenderScene(const float ViewMatrix[16], float Aspect,
                                        int *PrimitiveCount)
{
    Ogl3ObjectRenderingContext &context = ObjectContext();
    // The shading number is read before the switch to 0 so that it can be selected again at the
    // end. CurrentShadingIndex is not touched, so the next BeginFrame does not take this detour
    // for a change of style.
    const int previous = context.CurrentShadingNumber();
    context.SelectShading(0);
    if (WindowProps != nullptr) {
        // The caches of lights, cameras and axes are built for the Default
        // shading too. The record is the view's own (the frame holds it
        // const only to keep the frame code from changing it).
        auto &props = const_cast<VrnDspOglWindowPropsClass &>(*WindowProps);
        // The style in the record is set to 0 only while the lists are drawn, so code that reads
        // it there agrees with the selected shading, and is put back right after.
        const int32_t storedStyle = props.ShadingStyle.Value;
        props.ShadingStyle.Value = 0;
        DrawObjectLists(ViewMatrix, Aspect, PrimitiveCount, true);
        props.ShadingStyle.Value = storedStyle;
    }
    // A negative number is not handed back to SelectShading; shading 0 then stays selected.
    if (previous >= 0)
        context.SelectShading(previous);
}

bool ShaderRendererSupported()
{
    // Contexts older than 3.0 do not know these queries and leave the variables as they are, so
    // the zeros make the test fail. The minor number counts only for major 3: 3.1 is refused,
    // while 3.2 and 4.0 pass.
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major > 3 || (major == 3 && minor >= 2);
}

void RegisterShaderRenderer()
{
    // The version is checked when a renderer is asked for, not at registration, because the query
    // needs a current context. Callers have to expect null.
    SetShaderRendererMaker([]() -> std::unique_ptr<OglRendererBaseClass> {
        if (!ShaderRendererSupported())
            return nullptr;
        return std::make_unique<OglThreeRendererClass>();
    });
}

} // namespace gr
