in vec3 g_world;

out vec4 out_color;

// The depth of the visible surfaces (pass 0) and the marks around the wires
// in front (pass 1).
uniform sampler2D DepthTexture;
uniform sampler2D StencilTexture;

void main()
{
    vec2 uv = gl_FragCoord.xy / vec2(ScreenWidth, ScreenHeight);
    float surfaceDepth = texture(DepthTexture, uv).r;
    float dist = distance(g_world, CameraPosition);
    float fade = fadeBetween(Near.x, Far.x, dist, 0.0);
    bool behind = gl_FragCoord.z > surfaceDepth;
    if (RenderPass == 1) {
        if (behind)
            discard;
        out_color = vec4(1.0, 0.0, 0.0, 1.0);
        return;
    }
    if (behind && texture(StencilTexture, uv).r > 0.0)
        discard;
    vec3 colour;
    if (FadeColour == 1)
        colour = Col1.rgb * fade + Col2.rgb * (1.0 - fade);
    else
        colour = behind ? Col2.rgb : Col1.rgb;
    out_color = vec4(colour, 1.0);
}
