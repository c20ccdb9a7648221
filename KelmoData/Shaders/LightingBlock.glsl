// Up to eight lights, positions in world space.
struct Light
{
    vec4 Ambient;
    vec4 Diffuse;
    vec4 Specular;
    vec4 Position;
};
layout(std140) uniform Lighting
{
    Light Lights[8];
    vec4 AmbientIntensity;
    int NumLights;
};
