// The uniform blocks of the object programs besides the shared ones
// (CameraBlocks, LightingBlock, FogBlock). All blocks are std140; the
// renderer binds them by name to fixed points and fills them from records of
// the same layout. Matrices arrive as the renderer's row-major floats, so
// positions are row vectors multiplied from the left.
layout(std140) uniform Transform
{
    mat4 World;
    mat4 WorldInverseTranspose;
};
layout(std140) uniform AdditionalTransform
{
    float ZOffset;
    float NormalCoeff;
};
layout(std140) uniform Material
{
    vec4 MaterialColor;
    float MaterialFactor;
    float SpecularPower;
    float SpecularIntensity;
    bool UseTexture;
};
