// The std140 uniform blocks every shader program of the OpenGL 3 renderer
// shares, as plain records whose bytes go to the GPU unchanged, and the pure
// functions that fill them (no GL needed; tested headless). Matrices are the
// renderers' row-major floats for column vectors, copied verbatim: GLSL reads
// them as the transpose, so the shaders multiply row vectors from the left.
#ifndef KELMO_RENDER_SHADER_OGL3_UNIFORM_BLOCKS_H
#define KELMO_RENDER_SHADER_OGL3_UNIFORM_BLOCKS_H

#include <cstddef>
#include <cstdint>

#include "VrnDspSettingsRecords.h"

struct VrnDspLightParamsStruct;

namespace gr
{

// Fixed binding points of the object programs' blocks.
enum Ogl3BindingPoint : unsigned {
    kBindTransform = 0,
    kBindAdditionalTransform = 1,
    kBindVertexCamera = 2,
    kBindLighting = 3,
    kBindFragmentCamera = 4,
    kBindMaterial = 5,
    kBindFog = 6,
    kBindShaderData = 7
};

inline constexpr int kMaxShaderLights = 8;

struct TransformBlock {
    float World[16];
    float WorldInverseTranspose[16];
};
static_assert(sizeof(TransformBlock) == 128 &&
              offsetof(TransformBlock, WorldInverseTranspose) == 64);

struct AdditionalTransformBlock {
    float ZOffset;
    float NormalCoeff;
};
static_assert(sizeof(AdditionalTransformBlock) == 8 &&
              offsetof(AdditionalTransformBlock, NormalCoeff) == 4);

struct VertexCameraBlock {
    float View[16];
    float Projection[16];
    float ZOffsetTarget[3];
};
static_assert(sizeof(VertexCameraBlock) == 140 && offsetof(VertexCameraBlock, Projection) == 64 &&
              offsetof(VertexCameraBlock, ZOffsetTarget) == 128);

struct LightBlock {
    float Ambient[4];
    float Diffuse[4];
    float Specular[4];
    float Position[4];
};
static_assert(sizeof(LightBlock) == 64 && offsetof(LightBlock, Position) == 48);

struct LightingBlock {
    LightBlock Lights[kMaxShaderLights];
    float AmbientIntensity[4];
    int32_t NumLights;
};
static_assert(sizeof(LightingBlock) == 532 && offsetof(LightingBlock, AmbientIntensity) == 512 &&
              offsetof(LightingBlock, NumLights) == 528);

struct FragmentCameraBlock {
    float CameraPosition[3];
};
static_assert(sizeof(FragmentCameraBlock) == 12);

struct MaterialBlock {
    float MaterialColor[4];
    float MaterialFactor;
    float SpecularPower;
    float SpecularIntensity;
    uint32_t UseTexture; // a GLSL bool is four bytes in std140
};
static_assert(sizeof(MaterialBlock) == 32 && offsetof(MaterialBlock, MaterialFactor) == 16 &&
              offsetof(MaterialBlock, SpecularPower) == 20 &&
              offsetof(MaterialBlock, SpecularIntensity) == 24 &&
              offsetof(MaterialBlock, UseTexture) == 28);

struct FogBlock {
    float FogColor[4];
    float FogStartZ;
    float FogEndZ;
    float FogDensity;
    int32_t FogType; // 0 none, 1 exponential, 2 squared exponential, 3 linear
};
static_assert(sizeof(FogBlock) == 32 && offsetof(FogBlock, FogStartZ) == 16 &&
              offsetof(FogBlock, FogEndZ) == 20 && offsetof(FogBlock, FogDensity) == 24 &&
              offsetof(FogBlock, FogType) == 28);

// ShaderData of the cartoon shading.
struct CartoonDataBlock {
    float OutlineWidth;
    float QuantLevel;
};
static_assert(sizeof(CartoonDataBlock) == 8 && offsetof(CartoonDataBlock, QuantLevel) == 4);

// ShaderData of the hatching shading.
struct HatchingDataBlock {
    float HatchingTransform[16];
};
static_assert(sizeof(HatchingDataBlock) == 64);

// ShaderData of the line-drawing shading.
struct LineDrawingDataBlock {
    int32_t WireType; // 0 surfaces, 1 wires
    float LineWidth;
    uint8_t Padding8[8];
    float Col1[4];
    float Col2[4];
    float Near[4]; // colour fade and width fade distances in x and y
    float Far[4];
    float IntersectionRad;
    float ScreenWidth;
    float ScreenHeight;
    int32_t FadeColour;
    int32_t RenderPass;
};
static_assert(sizeof(LineDrawingDataBlock) == 100 &&
              offsetof(LineDrawingDataBlock, LineWidth) == 4 &&
              offsetof(LineDrawingDataBlock, Col1) == 16 &&
              offsetof(LineDrawingDataBlock, Col2) == 32 &&
              offsetof(LineDrawingDataBlock, Near) == 48 &&
              offsetof(LineDrawingDataBlock, Far) == 64 &&
              offsetof(LineDrawingDataBlock, IntersectionRad) == 80 &&
              offsetof(LineDrawingDataBlock, ScreenWidth) == 84 &&
              offsetof(LineDrawingDataBlock, ScreenHeight) == 88 &&
              offsetof(LineDrawingDataBlock, FadeColour) == 92 &&
              offsetof(LineDrawingDataBlock, RenderPass) == 96);

struct RenderElementInfo;

// The exact sRGB decoding of a colour byte (the clear colour of the sRGB
// framebuffer).
float SrgbByteToLinear(unsigned char Byte);
// Red, green and blue decoded, alpha divided by 255.
void SrgbClearColour(const VrnDspRGBColorStruct &Colour, float Out[4]);

// Both camera blocks of a frame: the scene camera (depth offsets move
// towards the eye, or, orthographic, towards a point a million units behind
// it along the view direction) and the screen camera of objects that ignore
// the view (identity, corrected for the aspect).
void BuildCameraBlock(const float View[16], const float Projection[16], const float Eye[3],
                      const float ViewDirection[3], bool Perspective, VertexCameraBlock &Out);
void BuildScreenCameraBlock(float Aspect, VertexCameraBlock &Out);

// One light's entry; an inactive light is all zero. The position is divided
// by its w, raised to at least 0.000001 (a light at infinity becomes a point
// light a million times farther out).
void BuildLightEntry(const VrnDspLightParamsStruct &Light, LightBlock &Out);
// The whole block: the first eight lights of the list (null entries count as
// inactive lights), the others zero; NumLights the number written.
void BuildLightingBlock(const VrnDspLightParamsStruct *const *Lights, size_t Count,
                        const VrnDspRGBColorStruct &AmbientIntensity, LightingBlock &Out);

// The general inverse of a 4 x 4 matrix by cofactors; false (Out untouched)
// when it is singular.
bool InvertMatrix(const float M[16], float Out[16]);
// The Transform block of a draw: World = Matrix x ObjectWorld and the normal
// transform from ObjectWorld alone, or World = Matrix and an identity normal
// transform when the object has no matrix (ObjectWorld null).
void BuildTransformBlock(const float Matrix[16], const float *ObjectWorld, TransformBlock &Out);

// The line-drawing block from an element record, with the screen size and
// the pass filled in.
void BuildLineDrawingBlock(const RenderElementInfo &Info, float ScreenWidth, float ScreenHeight,
                           int Pass, LineDrawingDataBlock &Out);

} // namespace gr

#endif
