layout(std140) uniform ShaderData
{
    int WireType; // 0 surfaces, 1 wires
    float LineWidth;
    vec4 Col1;    // in front of the surfaces (or near, when fading)
    vec4 Col2;    // behind them (or far)
    vec4 Near;    // x: colour fade, y: width fade
    vec4 Far;
    float IntersectionRad;
    float ScreenWidth;
    float ScreenHeight;
    int FadeColour;
    int RenderPass;
};

// 1 at Near, falling to Floor at Far; a constant 0.5 when the range is empty.
float fadeBetween(float nearDistance, float farDistance, float dist, float floorValue)
{
    if (farDistance <= nearDistance)
        return 0.5;
    return clamp((farDistance - dist) / (farDistance - nearDistance), floorValue, 1.0);
}
