// Colour inputs are sRGB-encoded; the framebuffer encodes the result again.
vec4 fromSrgb(vec4 c)
{
    return vec4(pow(max(c.rgb, vec3(0.0)), vec3(2.2)), c.a);
}
vec3 fromSrgb(vec3 c)
{
    return pow(max(c, vec3(0.0)), vec3(2.2));
}
float saturate(float x)
{
    return clamp(x, 0.0, 1.0);
}
vec3 saturate(vec3 x)
{
    return clamp(x, vec3(0.0), vec3(1.0));
}
// x^p that stays 0 where x is 0 (pow is undefined there for p <= 0).
float safePow(float x, float p)
{
    return x > 0.0 ? pow(x, p) : 0.0;
}
