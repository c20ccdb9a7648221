// The shader renderer in a core-profile context: its programs, the layout
// the GLSL compiler gives the uniform blocks, and the box-and-sphere scene
// compared with the fixed-function picture.
#include "ShaderGuiSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "ObjectBatches.h"
#include "Ogl3UniformBlocks.h"
#include "cagd.h"

namespace
{

const Rgb kBackground = {30, 50, 115};

// A red box to the left of a blue sphere, with a gap between them: the box spans x from -1.1 to
// -0.6, and the sphere starts at -0.3.
class ShaderRenderer : public ShaderViewTest
{
  protected:
    void SetUp() override
    {
        ShaderViewTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked again
        // before the scene is filled.
        if (IsSkipped())
            return;
        AddBox(-1.1, -0.25, -0.25, 0.5, 255, 0, 0);
        Sphere = AddSphere(0.0, 0.0, 0.0, 0.3, 0, 0, 255);
    }
    VrnDspDbObjectClass *Sphere = nullptr;
};

// The byte offset GL gives a uniform of a program, -1 when it has none.
GLint UniformOffset(GLuint Program, const char *Name)
{
    GLuint index = GL_INVALID_INDEX;
    glGetUniformIndices(Program, 1, &Name, &index);
    // GL stores this index for a name that is not an active uniform; asking for the offset of such
    // an index would be a GL error.
    if (index == GL_INVALID_INDEX)
        return -1;
    GLint offset = -1;
    glGetActiveUniformsiv(Program, 1, &index, GL_UNIFORM_OFFSET, &offset);
    return offset;
}

TEST_F(ShaderRenderer, RunsInACoreProfileContextWithEveryProgramBuilt)
{
    RenderAndGrab();
    gr::OglThreeRendererClass *renderer = Renderer();
    ASSERT_NE(renderer, nullptr) << "the view made the fixed-function renderer";
    EXPECT_EQ(renderer->GetRendererVersion(), 3);
    GLint profile = 0, major = 0, minor = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT) << "profile mask " << profile;
    // The version as a two-digit number, 3.2 giving 32; profiles exist in OpenGL from 3.2 on.
    EXPECT_GE(major * 10 + minor, 32);
    gr::Ogl3ObjectRenderingContext &context = renderer->ObjectContext();
    const char *names[] = {"Default", "Cartoon", "Hatching", "Line Drawing"};
    for (int i = 0; i < 4; i++) {
        ASSERT_NE(context.Shading(i), nullptr);
        EXPECT_TRUE(context.Shading(i)->Program()->IsBuilt()) << names[i];
        EXPECT_EQ(context.Shading(i)->Program()->Title(), names[i]);
    }
    EXPECT_EQ(renderer->ShadingIndex(), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderRenderer, AProgramThatDoesNotBuildIsReportedAndDrawsNothing)
{
    RenderAndGrab();
    const gr::CompiledShader broken =
        gr::CompileShader(GL_FRAGMENT_SHADER, "#version 150\nvoid main() { undeclared = 1; }\n");
    EXPECT_EQ(broken.Name, 0u);
    EXPECT_NE(broken.Log.find("undeclared"), std::string::npos) << broken.Log;
    // The index of the first line the failing program will add to the log, used below to read
    // exactly that message.
    const size_t before = Log.Lines.size();
    // The vertex stage is valid, so the failure can only come from the fragment stage.
    gr::Ogl3PlainProgram program("#version 150\nvoid main() { gl_Position = vec4(0.0); }\n",
                                 "#version 150\nvoid main() { undeclared = 1; }\n", {});
    EXPECT_FALSE(program.IsBuilt());
    ASSERT_GT(Log.Lines.size(), before);
    EXPECT_EQ(Log.Lines.back().second, 2);
    EXPECT_NE(Log.Lines[before].first.find("undeclared"), std::string::npos);
    program.Use();
    // -1 is no possible answer of GL, so a 0 afterwards was really written by the query.
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0) << "a program that did not build is never made current";
}

// Pairs a uniform, as the linked program knows it, with the byte offset of the matching member in
// the C++ struct.
struct GlslMember {
    int Program; // shading index
    const char *Name;
    size_t Offset;
};

// The C++ structs and the GLSL blocks have to agree on every offset checked here. A member deep in
// a block also covers what stands before it, since a wrong size or padding earlier on would shift
// it.
TEST_F(ShaderRenderer, TheCompilerLaysTheBlocksOutAsTheRecords)
{
    RenderAndGrab();
    ASSERT_NE(Renderer(), nullptr);
    gr::Ogl3ObjectRenderingContext &context = Renderer()->ObjectContext();
    using namespace gr;
    // The row for Lights[1] checks the array stride: the second light must start exactly
    // sizeof(LightBlock) bytes after the first.
    const GlslMember members[] = {
        {0, "WorldInverseTranspose", offsetof(TransformBlock, WorldInverseTranspose)},
        {0, "NormalCoeff", offsetof(AdditionalTransformBlock, NormalCoeff)},
        {0, "Projection", offsetof(VertexCameraBlock, Projection)},
        {0, "ZOffsetTarget", offsetof(VertexCameraBlock, ZOffsetTarget)},
        {0, "Lights[1].Position", sizeof(LightBlock) + offsetof(LightBlock, Position)},
        {0, "AmbientIntensity", offsetof(LightingBlock, AmbientIntensity)},
        {0, "NumLights", offsetof(LightingBlock, NumLights)},
        {0, "MaterialFactor", offsetof(MaterialBlock, MaterialFactor)},
        {0, "SpecularIntensity", offsetof(MaterialBlock, SpecularIntensity)},
        {0, "UseTexture", offsetof(MaterialBlock, UseTexture)},
        {0, "FogDensity", offsetof(FogBlock, FogDensity)},
        {0, "FogType", offsetof(FogBlock, FogType)},
        {1, "QuantLevel", offsetof(CartoonDataBlock, QuantLevel)},
        {2, "HatchingTransform", offsetof(HatchingDataBlock, HatchingTransform)},
        {3, "LineWidth", offsetof(LineDrawingDataBlock, LineWidth)},
        {3, "Col1", offsetof(LineDrawingDataBlock, Col1)},
        {3, "Far", offsetof(LineDrawingDataBlock, Far)},
        {3, "IntersectionRad", offsetof(LineDrawingDataBlock, IntersectionRad)},
        {3, "ScreenHeight", offsetof(LineDrawingDataBlock, ScreenHeight)},
        {3, "FadeColour", offsetof(LineDrawingDataBlock, FadeColour)},
        {3, "RenderPass", offsetof(LineDrawingDataBlock, RenderPass)},
    };
    for (const GlslMember &m : members) {
        const GLuint program = context.Shading(m.Program)->Program()->Name();
        // A name the program lacks yields -1, which equals no offset in the table, so a renamed
        // uniform fails here too.
        EXPECT_EQ(UniformOffset(program, m.Name), static_cast<GLint>(m.Offset)) << m.Name;
    }
    // Each block at its fixed binding point.
    const GLuint program = context.Shading(0)->Program()->Name();
    const std::pair<const char *, GLint> points[] = {
        {"Transform", kBindTransform},
        {"AdditionalTransform", kBindAdditionalTransform},
        {"VertexCamera", kBindVertexCamera},
        {"Lighting", kBindLighting},
        {"FragmentCamera", kBindFragmentCamera},
        {"Material", kBindMaterial},
        {"Fog", kBindFog}};
    for (const auto &[block, point] : points) {
        const GLuint index = glGetUniformBlockIndex(program, block);
        // Without the block there is no binding to ask for, so the first missing one ends the
        // test.
        ASSERT_NE(index, GL_INVALID_INDEX) << block;
        GLint binding = -1;
        glGetActiveUniformBlockiv(program, index, GL_UNIFORM_BLOCK_BINDING, &binding);
        EXPECT_EQ(binding, point) << block;
    }
}

TEST_F(ShaderRenderer, BoxAndSphereMatchTheFixedFunctionPicture)
{
    ReopenView(false);
    RenderAndGrab();
    ASSERT_EQ(dynamic_cast<gr::OglRendererBaseClass &>(*Frame->Renderer()).GetRendererVersion(), 1);
    Screenshot("box_and_sphere_fixed_function");
    // A copy, because the next grab replaces Pixels; the two probe colours below are likewise read
    // before the view is reopened.
    const std::vector<unsigned char> fixed = Pixels;
    // The middle of the box's front face, x = -1.1 + 0.5 / 2 = -0.85 and z = -0.25 + 0.5 = 0.25,
    // and the point of the sphere nearest the viewer.
    const wxPoint box = Project(-0.85, 0.0, 0.25), sphere = Project(0.0, 0.0, 0.3);
    const Rgb fixedBox = At(box.x, box.y), fixedSphere = At(sphere.x, sphere.y);

    ReopenView(true);
    RenderAndGrab();
    Screenshot("box_and_sphere");
    ASSERT_NE(Renderer(), nullptr);
    // PixelOf indexes the saved picture with the present Width and Height, so both pictures must
    // have the same size.
    ASSERT_EQ(Pixels.size(), fixed.size());
    EXPECT_TRUE(Near(At(box.x, box.y), fixedBox, 8)) << At(box.x, box.y) << " vs " << fixedBox;
    EXPECT_TRUE(Near(At(sphere.x, sphere.y), fixedSphere, 8))
        << At(sphere.x, sphere.y) << " vs " << fixedSphere;
    for (const wxPoint &corner : {wxPoint(10, 10), wxPoint(395, 290), wxPoint(10, 290)})
        EXPECT_TRUE(Near(At(corner.x, corner.y), kBackground, 1)) << At(corner.x, corner.y);
    EXPECT_TRUE(Near(At(0, 150), {0, 255, 255}, 1)) << "inactive border " << At(0, 150);
    // The same shapes in the same places: only shading differs, and only
    // where the surfaces turn away from the light (the shader renderer
    // lights in linear colour). The borders differ in width: they are left out.
    int covered = 0, coveredDifferently = 0;
    for (int y = 4; y < Height - 4; y++)
        for (int x = 4; x < Width - 4; x++) {
            const Rgb s = At(x, y), f = PixelOf(fixed, Width, Height, x, y);
            // A pixel counts as covered when it differs from the background by more than the
            // tolerance of 3, whatever its shade.
            const bool inFixed = !Near(f, kBackground, 3), inShader = !Near(s, kBackground, 3);
            covered += inFixed ? 1 : 0;
            coveredDifferently += inFixed != inShader ? 1 : 0;
        }
    EXPECT_GT(covered, 5000);
    // Under two percent of the covered pixels may differ: with 5001 covered the limit is 100, so
    // 99 still pass.
    EXPECT_LT(coveredDifferently, covered / 50) << "of " << covered << " covered pixels";
}

// Small curves of three colours and two widths over the box and sphere,
// drawn from shared batches and one by one: the same pixels.
TEST_F(ShaderRenderer, ABatchedFrameHasThePixelsOfAFrameDrawnObjectByObject)
{
    const unsigned char colours[3][3] = {{255, 60, 60}, {60, 255, 60}, {250, 250, 80}};
    std::vector<VrnDspDbObjectClass *> curves;
    for (int row = 0; row < 20; row++)
        for (int column = 0; column < 30; column++) {
            // Order 2 with two control points is a straight segment.
            CagdCrvStruct *crv = BspCrvNew(2, 2, CAGD_PT_E3_TYPE);
            BspKnotUniformOpen(2, 2, crv->KnotVector);
            const double x = -1.4 + 0.095 * column, y = -0.9 + 0.09 * row;
            // Index 0 of Points is for weights in this library, so x, y and z are at 1 to 3. At z
            // 0.4 the segments lie in front of the box (0.25) and the sphere (0.3). Each spans
            // 0.06 by 0.03 in a cell of 0.095 by 0.09, which keeps neighbours apart.
            crv->Points[1][0] = x, crv->Points[2][0] = y, crv->Points[3][0] = 0.4;
            crv->Points[1][1] = x + 0.06, crv->Points[2][1] = y + 0.03, crv->Points[3][1] = 0.4;
            VrnDspDbObjectClass *curve = AddGeometry(Geometry(), VPGenCRVObject(crv));
            VrnDspOglObjectPropsClass &p = curve->OglProps.Edit();
            p.WireClr.Red = colours[row % 3][0], p.WireClr.Green = colours[row % 3][1];
            p.WireClr.Blue = colours[row % 3][2];
            // Colour goes by row and width by column, so all six combinations occur.
            p.LineWidth.Value = column % 2 == 0 ? 1 : 3;
            curves.push_back(curve);
        }
    const size_t saved = gr::ObjectBatchingThreshold();
    // The largest threshold gives the picture drawn one by one; the 0 further down lets even the
    // smallest group be batched.
    gr::SetObjectBatchingThreshold(SIZE_MAX);
    RenderAndGrab();
    ASSERT_NE(Renderer(), nullptr);
    const std::vector<unsigned char> single = Pixels;
    gr::SetObjectBatchingThreshold(0);
    const gr::ObjectBatchCounts before = gr::GetObjectBatchCounts();
    // One render on its own between the two counter readings, so that the difference is the count
    // of a single frame; RenderAndGrab draws again afterwards.
    View->Render();
    const uint64_t batched = gr::GetObjectBatchCounts().ObjectsDrawnBatched - before.ObjectsDrawnBatched;
    RenderAndGrab();
    Screenshot("batched_curves");
    // Put back ahead of the size check below, whose failure would leave the test at once.
    gr::SetObjectBatchingThreshold(saved);
    // 20 rows of 30 curves and the two objects of the fixture: 602.
    EXPECT_EQ(batched, curves.size() + 2) << "the curves, the box and the sphere's mesh";
    ASSERT_EQ(Pixels.size(), single.size());
    size_t differing = 0;
    // Steps by whole pixels of three bytes, so a pixel that differs in several channels counts
    // once.
    for (size_t i = 0; i < Pixels.size(); i += 3)
        differing += std::memcmp(&single[i], &Pixels[i], 3) != 0 ? 1 : 0;
    EXPECT_EQ(differing, 0u);
    // The middle of the curve in row 0, column 1: half of 0.06 and of 0.03 past its start. Row 0
    // is red and an odd column has width 3.
    const wxPoint red = Project(-1.4 + 0.095 + 0.03, -0.9 + 0.015, 0.4);
    bool shown = false;
    // The 3 by 3 search allows for the rounding of the projected point. It also shows that the
    // equal pictures do contain the curves, which two empty ones would not.
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            shown = shown || Near(At(red.x + dx, red.y + dy), {255, 60, 60}, 40);
    EXPECT_TRUE(shown) << "a red curve of width 3";
}

TEST_F(ShaderRenderer, TheClearColourComesBackThroughTheSrgbFramebuffer)
{
    // Bytes on both sides of the curve's linear segment, and a bright one.
    VrnDspOglWindowPropsClass &props = View->Props();
    // The sRGB curve changes from its linear to its power part at 0.04045, or 10.3 of 255, so 10
    // and 11 take different branches.
    props.BgClr.Red = 10, props.BgClr.Green = 11, props.BgClr.Blue = 200;
    // 16 samples may be more than the renderbuffers can hold: as many as they can.
    for (int samples : {1, 4, 16}) {
        props.AntiAlias.Value = samples;
        RenderAndGrab();
        EXPECT_TRUE(Near(At(20, 20), {10, 11, 200}, 1)) << samples << " samples: " << At(20, 20);
        // The view's middle, where the blue sphere is. The background's blue is exactly 200, so a
        // frame showing only the background fails.
        EXPECT_GT(At(200, 150).B, 200) << "the sphere is drawn with " << samples << " samples";
    }
    ASSERT_NE(Renderer(), nullptr);
    gr::Ogl3AntiAliasing *multisampled = Renderer()->AntiAliasingFor(4);
    ASSERT_NE(multisampled, nullptr);
    // OpenGL 3 guarantees at least 4 samples, so this count can be demanded exactly.
    EXPECT_EQ(multisampled->SampleCount(), 4);
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    ASSERT_NE(Renderer()->AntiAliasingFor(16), nullptr);
    // With a limit of 8 the request for 16 must give 8; with 16 or more it must give 16.
    EXPECT_EQ(Renderer()->AntiAliasingFor(16)->SampleCount(), std::min(16, static_cast<int>(most)));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
