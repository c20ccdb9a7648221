/*
 * Converts cameras, lights, colours, matrices and element records into the block records that go
 * to the GPU. The functions keep no state between calls: each reads its parameters and fills a
 * record or array owned by the caller, so they can run in any order. BuildLightingBlock fills its
 * slots through BuildLightEntry, and BuildTransformBlock gets its normal transform by way of
 * InvertMatrix. The member order of the records matters, above all for the line-drawing block,
 * which is filled by one raw copy.
 */
#include "Ogl3UniformBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "MatrixUtil.h"
#include "RenderColours.h"
#include "RenderTypes.h"
#include "VrnDspDbLightParams.h"

namespace gr
{

namespace
{

// How far behind the eye the depth-offset target of an orthographic view lies.
constexpr float kFarTarget = 1000000.0f;
constexpr double kMinimumLightW = 0.000001;

// A component that is switched off becomes zero in all four channels, alpha included, and so adds
// nothing to the light.
void LightColour(bool On, const VrnDspRGBColorStruct &Colour, float Out[4])
{
    if (On)
        ToColour4f(Colour, Out);
    else
        std::fill(Out, Out + 4, 0.0f);
}

} // namespace

// The curve is a straight line near black, which covers bytes 0 to 10 (10 / 255 is about 0.039),
// and a power above that. Byte 128 gives about 0.216, and 255 gives 1.
float SrgbByteToLinear(unsigned char Byte)
{
    const double c = Byte / 255.0;
    return static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
}

void SrgbClearColour(const VrnDspRGBColorStruct &Colour, float Out[4])
{
    Out[0] = SrgbByteToLinear(Colour.Red);
    Out[1] = SrgbByteToLinear(Colour.Green);
    Out[2] = SrgbByteToLinear(Colour.Blue);
    // Alpha is stored linearly in sRGB formats, so it is only scaled.
    Out[3] = Colour.Alpha / 255.0f;
}

void BuildCameraBlock(const float View[16], const float Projection[16], const float Eye[3],
                      const float ViewDirection[3], bool Perspective, VertexCameraBlock &Out)
{
    std::memcpy(Out.View, View, sizeof(Out.View));
    std::memcpy(Out.Projection, Projection, sizeof(Out.Projection));
    // Orthographic view rays are parallel, so the target is put so far away that the direction to
    // it is nearly the same from every vertex. An eye at z = 10 looking along -z gives a target at
    // z = 1000010.
    for (int i = 0; i < 3; i++)
        Out.ZOffsetTarget[i] = Perspective ? Eye[i] : Eye[i] - kFarTarget * ViewDirection[i];
}

// Enlarges the axis with fewer pixels, so shapes keep their proportions. An aspect of 2 scales y
// by 2, and 0.5 scales x by 2. Zero or a negative aspect leaves the projection as identity.
void BuildScreenCameraBlock(float Aspect, VertexCameraBlock &Out)
{
    SetIdentity(Out.View);
    SetIdentity(Out.Projection);
    if (Aspect > 1.0f)
        Out.Projection[5] = Aspect;
    else if (Aspect < 1.0f && Aspect > 0.0f)
        Out.Projection[0] = 1.0f / Aspect;
    Out.ZOffsetTarget[0] = Out.ZOffsetTarget[1] = 0.0f;
    Out.ZOffsetTarget[2] = kFarTarget;
}

void BuildLightEntry(const VrnDspLightParamsStruct &Light, LightBlock &Out)
{
    // Cleared before the test, so an inactive light leaves no values of an earlier one in its
    // slot.
    Out = LightBlock{};
    if (!Light.Active)
        return;
    LightColour(Light.AmbientOn, Light.Ambient, Out.Ambient);
    LightColour(Light.DiffuseOn, Light.Diffuse, Out.Diffuse);
    LightColour(Light.SpecularOn, Light.Specular, Out.Specular);
    // The floor avoids a division by zero. Position (1, 2, 3, 0) becomes (1000000, 2000000,
    // 3000000, 0), while (2, 4, 6, 2) becomes (1, 2, 3, 1).
    const double w = std::max(Light.Position[3], kMinimumLightW);
    for (int i = 0; i < 4; i++)
        Out.Position[i] = static_cast<float>(Light.Position[i] / w);
}

void BuildLightingBlock(const VrnDspLightParamsStruct *const *Lights, size_t Count,
                        const VrnDspRGBColorStruct &AmbientIntensity, LightingBlock &Out)
{
    Out = LightingBlock{};
    // The limit keeps the loop inside the fixed array. Slots match list positions: with a null
    // second entry out of three, slot 1 stays zero and NumLights is still 3.
    const size_t used = std::min<size_t>(Count, kMaxShaderLights);
    for (size_t i = 0; i < used; i++)
        if (Lights[i] != nullptr)
            BuildLightEntry(*Lights[i], Out.Lights[i]);
    ToColour4f(AmbientIntensity, Out.AmbientIntensity);
    Out.NumLights = static_cast<int32_t>(used);
}

// The input is first copied to doubles, which limits cancellation error in the cofactor sums and
// lets Out be the same array as M.
bool InvertMatrix(const float M[16], float Out[16])
{
    double m[16], inv[16];
    for (int i = 0; i < 16; i++)
        m[i] = M[i];
    // The adjugate, cofactor by cofactor (the classic expansion).
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
             m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
             m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
             m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
              m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
             m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
             m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
             m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
              m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
             m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
              m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
              m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
             m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // The first row of the matrix times the first column of the adjugate gives the determinant, so
    // no extra cofactors are needed.
    const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // Only a determinant of exactly zero or a non-finite one is refused; a nearly singular matrix
    // is still inverted and gives large values.
    if (det == 0.0 || !std::isfinite(det))
        return false;
    for (int i = 0; i < 16; i++)
        Out[i] = static_cast<float>(inv[i] / det);
    return true;
}

// Normals need the inverse transpose to stay perpendicular to a surface that is scaled unevenly:
// if the object is stretched by 2 in x, its normals are multiplied by 0.5 in x.
void BuildTransformBlock(const float Matrix[16], const float *ObjectWorld, TransformBlock &Out)
{
    if (ObjectWorld == nullptr) {
        std::memcpy(Out.World, Matrix, sizeof(Out.World));
        SetIdentity(Out.WorldInverseTranspose);
        return;
    }
    Multiply(Matrix, ObjectWorld, Out.World);
    float inverse[16];
    // A singular object matrix flattens the object: its normals keep the
    // object's own frame rather than turning into infinities.
    if (!InvertMatrix(ObjectWorld, inverse))
        SetIdentity(inverse);
    Transpose(inverse, Out.WorldInverseTranspose);
}

void BuildLineDrawingBlock(const RenderElementInfo &Info, float ScreenWidth, float ScreenHeight,
                           int Pass, LineDrawingDataBlock &Out)
{
    // These checks guard the raw copy below. The element record's members from WireType to
    // LineDrawFade must span the same 96 bytes as the block up to RenderPass, with LineDrawFade
    // landing on FadeColour. Moving a member in either record stops the build here.
    static_assert(offsetof(RenderElementInfo, LineDrawFade) + sizeof(int32_t) -
                      offsetof(RenderElementInfo, WireType) ==
                  offsetof(LineDrawingDataBlock, RenderPass));
    static_assert(
        offsetof(RenderElementInfo, LineDrawColour1) - offsetof(RenderElementInfo, WireType) ==
            offsetof(LineDrawingDataBlock, Col1) &&
        offsetof(RenderElementInfo, LineDrawRadius) - offsetof(RenderElementInfo, WireType) ==
            offsetof(LineDrawingDataBlock, IntersectionRad));
    // Copies a run of members starting at WireType, not just that one. The run also covers bytes
    // 84 to 91, the screen size, so the real size has to be stored after the copy.
    std::memcpy(&Out, &Info.WireType, offsetof(LineDrawingDataBlock, RenderPass));
    Out.ScreenWidth = ScreenWidth;
    Out.ScreenHeight = ScreenHeight;
    Out.RenderPass = Pass;
}

} // namespace gr
