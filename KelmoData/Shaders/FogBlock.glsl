// Fog by distance (FogApply.glsl).
layout(std140) uniform Fog
{
    vec4 FogColor;
    float FogStartZ;
    float FogEndZ;
    float FogDensity;
    int FogType;
};
