// The shader renderer's uniform-block records and the functions that fill
// them, without GL: byte layouts, sRGB decoding, lights, cameras, transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "MatrixUtil.h"
#include "Ogl3UniformBlocks.h"
#include "RenderTypes.h"
#include "VrnDspDbLightParams.h"

namespace
{

using namespace gr;

// One row of a layout table. Offset holds what the compiler produced and Expected the number it
// must equal; the second table reuses the record with a sizeof in Offset.
struct Member {
    const char *Name;
    size_t Offset, Expected;
};

// Every member where std140 puts it: vec4 and mat4 on 16-byte boundaries,
// scalars packed after them, a vec3 taking 12 bytes.
TEST(UniformBlocks, MembersSitAtTheirStd140Offsets)
{
    // The offsets are written out as numbers, so that a member added, moved or retyped in a record
    // fails here. The lights come first in the lighting block: a light's Position starts at 48 and
    // takes 16 bytes, which makes 64 per light, and 8 x 64 = 512 is where AmbientIntensity begins.
    // Its own 16 bytes put NumLights at 528.
    const Member members[] = {
        {"Transform.WorldInverseTranspose", offsetof(TransformBlock, WorldInverseTranspose), 64},
        {"AdditionalTransform.NormalCoeff", offsetof(AdditionalTransformBlock, NormalCoeff), 4},
        {"VertexCamera.Projection", offsetof(VertexCameraBlock, Projection), 64},
        {"VertexCamera.ZOffsetTarget", offsetof(VertexCameraBlock, ZOffsetTarget), 128},
        {"Light.Diffuse", offsetof(LightBlock, Diffuse), 16},
        {"Light.Specular", offsetof(LightBlock, Specular), 32},
        {"Light.Position", offsetof(LightBlock, Position), 48},
        {"Lighting.AmbientIntensity", offsetof(LightingBlock, AmbientIntensity), 512},
        {"Lighting.NumLights", offsetof(LightingBlock, NumLights), 528},
        {"Material.MaterialFactor", offsetof(MaterialBlock, MaterialFactor), 16},
        {"Material.SpecularPower", offsetof(MaterialBlock, SpecularPower), 20},
        {"Material.SpecularIntensity", offsetof(MaterialBlock, SpecularIntensity), 24},
        {"Material.UseTexture", offsetof(MaterialBlock, UseTexture), 28},
        {"Fog.FogStartZ", offsetof(FogBlock, FogStartZ), 16},
        {"Fog.FogEndZ", offsetof(FogBlock, FogEndZ), 20},
        {"Fog.FogDensity", offsetof(FogBlock, FogDensity), 24},
        {"Fog.FogType", offsetof(FogBlock, FogType), 28},
        {"Cartoon.QuantLevel", offsetof(CartoonDataBlock, QuantLevel), 4},
        {"LineDrawing.LineWidth", offsetof(LineDrawingDataBlock, LineWidth), 4},
        {"LineDrawing.Col1", offsetof(LineDrawingDataBlock, Col1), 16},
        {"LineDrawing.Col2", offsetof(LineDrawingDataBlock, Col2), 32},
        {"LineDrawing.Near", offsetof(LineDrawingDataBlock, Near), 48},
        {"LineDrawing.Far", offsetof(LineDrawingDataBlock, Far), 64},
        {"LineDrawing.IntersectionRad", offsetof(LineDrawingDataBlock, IntersectionRad), 80},
        {"LineDrawing.ScreenWidth", offsetof(LineDrawingDataBlock, ScreenWidth), 84},
        {"LineDrawing.ScreenHeight", offsetof(LineDrawingDataBlock, ScreenHeight), 88},
        {"LineDrawing.FadeColour", offsetof(LineDrawingDataBlock, FadeColour), 92},
        {"LineDrawing.RenderPass", offsetof(LineDrawingDataBlock, RenderPass), 96},
    };
    // EXPECT rather than ASSERT, so one run reports every row that is off, each with its name.
    for (const Member &m : members)
        EXPECT_EQ(m.Offset, m.Expected) << m.Name;
    // Sizes end with the last member and are not rounded up to 16: the vertex camera is 128 + 12
    // for its closing vec3 = 140, the lighting block 528 + 4 for the count = 532, and line drawing
    // 96 + 4 = 100. Forcing 16-byte alignment on these records would change the numbers.
    const Member sizes[] = {
        {"Transform", sizeof(TransformBlock), 128},
        {"AdditionalTransform", sizeof(AdditionalTransformBlock), 8},
        {"VertexCamera", sizeof(VertexCameraBlock), 140},
        {"Lighting", sizeof(LightingBlock), 532},
        {"FragmentCamera", sizeof(FragmentCameraBlock), 12},
        {"Material", sizeof(MaterialBlock), 32},
        {"Fog", sizeof(FogBlock), 32},
        {"Cartoon ShaderData", sizeof(CartoonDataBlock), 8},
        {"Hatching ShaderData", sizeof(HatchingDataBlock), 64},
        {"Line Drawing ShaderData", sizeof(LineDrawingDataBlock), 100},
    };
    for (const Member &m : sizes)
        EXPECT_EQ(m.Offset, m.Expected) << m.Name << " size";
}

// The two bytes tested first lie on either side of the curve's threshold of 0.04045: 10 / 255 is
// about 0.0392 and 11 / 255 about 0.0431. A wrong comparison or a plain 2.2 power would show up in
// one of them.
TEST(UniformBlocks, ClearColourBytesDecodeWithTheExactSrgbCurve)
{
    // 10 lies on the linear segment, 11 on the power curve.
    EXPECT_FLOAT_EQ(SrgbByteToLinear(10), static_cast<float>(10.0 / 255.0 / 12.92));
    EXPECT_FLOAT_EQ(SrgbByteToLinear(11),
                    static_cast<float>(std::pow((11.0 / 255.0 + 0.055) / 1.055, 2.4)));
    // Compared exactly, since the linear segment maps zero to zero without rounding.
    EXPECT_EQ(SrgbByteToLinear(0), 0.0f);
    EXPECT_FLOAT_EQ(SrgbByteToLinear(255), 1.0f);
    float clear[4];
    // The channels differ, so a swapped pair would show. The fourth one is only scaled: 51 / 255 =
    // 0.2, where the curve would have given about 0.033.
    SrgbClearColour({128, 0, 255, 51, 1}, clear);
    EXPECT_NEAR(clear[0], 0.2158605, 1e-6);
    EXPECT_FLOAT_EQ(clear[3], 0.2f) << "alpha is not decoded";
}

VrnDspLightParamsStruct Light(double X, double Y, double Z, double W)
{
    // An active light with ambient and diffuse switched on. Its specular colour is white although
    // the switch is off, so a zero in the filled entry can only come from honouring the switch.
    // The caller's W picks the kind of light: 0 for one at infinity, otherwise the divisor of the
    // position.
    VrnDspLightParamsStruct light{};
    light.Active = 1;
    light.AmbientOn = light.DiffuseOn = 1;
    light.SpecularOn = 0;
    light.Ambient = {51, 0, 0, 255, 1};
    light.Diffuse = {255, 255, 255, 255, 1};
    light.Specular = {255, 255, 255, 255, 1};
    light.Position[0] = X, light.Position[1] = Y, light.Position[2] = Z, light.Position[3] = W;
    return light;
}

TEST(UniformBlocks, LightsBecomeEntriesOfTheLightingBlock)
{
    // A light at infinity becomes a point light a million times farther out;
    // a point light is divided by its w; colours whose switch is off are zero.
    LightBlock entry;
    BuildLightEntry(Light(0, 0, 1, 0), entry);
    EXPECT_FLOAT_EQ(entry.Position[2], 1000000.0f);
    EXPECT_FLOAT_EQ(entry.Position[3], 0.0f) << "w itself is kept as given";
    // Light colours are scaled without the sRGB curve, unlike the clear colour: 51 / 255 = 0.2.
    EXPECT_FLOAT_EQ(entry.Ambient[0], 0.2f);
    EXPECT_FLOAT_EQ(entry.Diffuse[1], 1.0f);
    EXPECT_EQ(entry.Specular[0], 0.0f);
    // (2, 4, 6) over w = 2 gives (1, 2, 3), and the stored w becomes 2 / 2 = 1.
    BuildLightEntry(Light(2, 4, 6, 2), entry);
    EXPECT_FLOAT_EQ(entry.Position[0], 1.0f);
    EXPECT_FLOAT_EQ(entry.Position[2], 3.0f);
    EXPECT_FLOAT_EQ(entry.Position[3], 1.0f);
    VrnDspLightParamsStruct off = Light(1, 1, 1, 1);
    off.Active = 0;
    // The entry still holds the point light from the call before, so the zeros below prove that
    // the function overwrites it instead of returning early.
    BuildLightEntry(off, entry);
    for (float v : entry.Position)
        EXPECT_EQ(v, 0.0f) << "an inactive light is all zero";

    // Ten lights: only the first eight reach the shaders.
    std::vector<VrnDspLightParamsStruct> lights;
    // Each light's x is its index, which lets the check on Lights[7] tell that the first eight
    // were kept, in order.
    for (int i = 0; i < 10; i++)
        lights.push_back(Light(i, 0, 0, 1));
    // The pointers are taken in a second loop, once the vector has its final size; a push_back
    // that reallocates would leave earlier ones dangling.
    std::vector<const VrnDspLightParamsStruct *> list;
    for (const auto &l : lights)
        list.push_back(&l);
    LightingBlock block;
    BuildLightingBlock(list.data(), list.size(), {255, 128, 0, 255, 1}, block);
    EXPECT_EQ(block.NumLights, 8);
    EXPECT_FLOAT_EQ(block.Lights[7].Position[0], 7.0f);
    EXPECT_FLOAT_EQ(block.AmbientIntensity[1], 128.0f / 255.0f);
    // The same block is filled again with fewer lights. Entry 2 held a white diffuse colour from
    // the first call, so the unused entries must be cleared each time and not merely left out of
    // the count.
    BuildLightingBlock(list.data(), 2, {0, 0, 0, 0, 0}, block);
    EXPECT_EQ(block.NumLights, 2);
    EXPECT_EQ(block.Lights[2].Diffuse[0], 0.0f) << "entries without a light are zero";
}

TEST(UniformBlocks, DepthOffsetTargetIsTheEyeOrFarBehindIt)
{
    float view[16], projection[16];
    SetIdentity(view);
    SetIdentity(projection);
    const float eye[3] = {1, 2, 3}, direction[3] = {0, 0, -1};
    VertexCameraBlock camera;
    // Only the flag differs between the two calls. With true the target is the eye itself, hence z
    // = 3.
    BuildCameraBlock(view, projection, eye, direction, true, camera);
    EXPECT_EQ(camera.ZOffsetTarget[2], 3.0f);
    BuildCameraBlock(view, projection, eye, direction, false, camera);
    EXPECT_EQ(camera.ZOffsetTarget[0], 1.0f);
    // The target moves from the eye against the viewing direction by a million units: 3 - (-1 x
    // 1000000) = 1000003. A float holds this whole number exactly, so EXPECT_EQ is enough; x and y
    // do not change because the direction has no part in them.
    EXPECT_EQ(camera.ZOffsetTarget[2], 1000003.0f);

    // The screen camera keeps squares square: y stretched in wide views, x
    // in tall ones.
    BuildScreenCameraBlock(2.0f, camera);
    // The argument acts as width over height: at 2 the y scale is 2 and x stays 1, while at 0.5
    // the x scale is 1 / 0.5 = 2 and y stays 1. Neither scale falls below 1.
    EXPECT_EQ(camera.Projection[5], 2.0f);
    EXPECT_EQ(camera.Projection[0], 1.0f);
    BuildScreenCameraBlock(0.5f, camera);
    EXPECT_EQ(camera.Projection[0], 2.0f);
    EXPECT_EQ(camera.Projection[5], 1.0f);
    EXPECT_EQ(camera.ZOffsetTarget[2], 1000000.0f);
}

// M applied to the direction (x, y, z, 0).
void TransformDirection(const float M[16], const float In[3], float Out[3])
{
    // Element r * 4 + 3 is the translation of a row-major matrix and is left out, as a direction
    // does not move. In and Out must be different arrays, because Out[0] is written before In[0]
    // is read for the next row.
    for (int r = 0; r < 3; r++)
        Out[r] = M[r * 4] * In[0] + M[r * 4 + 1] * In[1] + M[r * 4 + 2] * In[2];
}

TEST(UniformBlocks, NormalsFollowTheObjectMatrixButNotAReflection)
{
    // The object stretched by 2 along x and moved; a face whose normal is
    // (1, 1, 0) keeps a normal perpendicular to the stretched face.
    const float world[16] = {2, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float mirror[16];
    SetIdentity(mirror);
    mirror[10] = -1.0f; // the reflection in the XY plane
    TransformBlock block;
    BuildTransformBlock(mirror, world, block);
    const double p[3] = {1, 1, 1};
    double mapped[3];
    // The object matrix takes (1, 1, 1) to (2 x 1 + 5, 1, 1) = (7, 1, 1), and the mirror then
    // turns z into -1.
    TransformPoint(block.World, p, mapped);
    EXPECT_DOUBLE_EQ(mapped[0], 7.0);
    EXPECT_DOUBLE_EQ(mapped[2], -1.0) << "positions are mirrored";
    // The shaders multiply the row vector n by the stored matrix read as its
    // transpose, i.e. they compute WorldInverseTranspose x n.
    const float normal[3] = {1, 1, 0};
    float n[3];
    TransformDirection(block.WorldInverseTranspose, normal, n);
    // The inverse transpose of a stretch by 2 along x halves x, so (1, 1, 0) becomes (0.5, 1, 0).
    // Its length is not 1, so whoever uses the result has to normalise it.
    EXPECT_FLOAT_EQ(n[0], 0.5f);
    EXPECT_FLOAT_EQ(n[1], 1.0f);
    EXPECT_FLOAT_EQ(n[2], 0.0f) << "the reflection does not enter the normals";
    // The face's edge (1, -1, 0) becomes (2, -1, 0): still perpendicular.
    EXPECT_FLOAT_EQ(n[0] * 2.0f + n[1] * -1.0f, 0.0f);

    // A null object matrix stands for the identity: World is then the mirror alone, with -1 at
    // element 10, while the normal matrix keeps 1 there.
    BuildTransformBlock(mirror, nullptr, block);
    EXPECT_EQ(block.World[10], -1.0f);
    EXPECT_EQ(block.WorldInverseTranspose[10], 1.0f) << "without a matrix the normals stay";

    // The zero third row flattens z, so the determinant is 0 and the inversion must report
    // failure. What it leaves in the output is not checked.
    const float singular[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    float inverse[16];
    EXPECT_FALSE(InvertMatrix(singular, inverse));
}

TEST(UniformBlocks, LineDrawingDataComesFromTheElementRecord)
{
    RenderElementInfo info = RenderElementInfo::Fresh();
    // Arrays get a single component each, at different indices, so a copy from the wrong array or
    // a shifted index shows in the checks.
    info.WireType = 1;
    info.LineDrawWidth = 2.5f;
    info.LineDrawColour2[2] = 0.75f;
    info.LineDrawFar[1] = 9.0f;
    info.LineDrawRadius = 3.0f;
    info.LineDrawFade = 1;
    LineDrawingDataBlock block;
    // The screen size and the pass number are arguments and not part of the element record; the
    // checks expect them to arrive unchanged.
    BuildLineDrawingBlock(info, 640.0f, 480.0f, 2, block);
    EXPECT_EQ(block.WireType, 1);
    EXPECT_EQ(block.LineWidth, 2.5f);
    EXPECT_EQ(block.Col2[2], 0.75f);
    EXPECT_EQ(block.Far[1], 9.0f);
    EXPECT_EQ(block.IntersectionRad, 3.0f);
    EXPECT_EQ(block.FadeColour, 1);
    EXPECT_EQ(block.ScreenWidth, 640.0f);
    EXPECT_EQ(block.ScreenHeight, 480.0f);
    EXPECT_EQ(block.RenderPass, 2);
}

} // namespace
