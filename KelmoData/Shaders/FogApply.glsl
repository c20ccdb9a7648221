// Fog by the distance from the fragment to the eye: 1 exponential,
// 2 squared exponential, 3 linear between FogStartZ and FogEndZ.
vec3 applyFog(vec3 colour, vec3 world)
{
    if (FogType < 1 || FogType > 3)
        return colour;
    float dist = distance(world, CameraPosition);
    float f;
    if (FogType == 1)
        f = saturate(exp(-FogDensity * dist));
    else if (FogType == 2)
        f = saturate(exp(-(FogDensity * dist) * (FogDensity * dist)));
    else if (FogEndZ != FogStartZ)
        f = saturate((FogEndZ - dist) / (FogEndZ - FogStartZ));
    else
        f = dist < FogEndZ ? 1.0 : 0.0;
    return mix(FogColor.rgb, colour, f);
}
