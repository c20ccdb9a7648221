// Each line becomes a screen-space ribbon of width 2F with pointed caps.
layout(lines) in;
layout(triangle_strip, max_vertices = 11) out;

in vec3 v_world[];
out vec3 g_world;

vec3 p1;
vec3 p2;

void corner(vec3 end, vec2 offset, vec3 world)
{
    g_world = world;
    gl_Position = vec4(end.xy + offset, end.z, 1.0);
    EmitVertex();
}

void main()
{
    vec4 c1 = gl_in[0].gl_Position;
    vec4 c2 = gl_in[1].gl_Position;
    c1.z -= ZOffset;
    c2.z -= ZOffset;
    p1 = c1.xyz / c1.w;
    p2 = c2.xyz / c2.w;
    vec2 screen = vec2(ScreenWidth, ScreenHeight);
    vec2 along = (p1.xy - p2.xy) * screen;
    vec2 D = length(along) > 0.0 ? normalize(along) : vec2(1.0, 0.0);
    vec2 N = vec2(-D.y, D.x);
    float dist = distance(0.5 * (v_world[0] + v_world[1]), CameraPosition);
    float fade = fadeBetween(Near.y, Far.y, dist, 0.25);
    vec2 F = (RenderPass == 1 ? IntersectionRad : 1.0) * fade * LineWidth / screen;
    vec3 w1 = v_world[0];
    vec3 w2 = v_world[1];
    corner(p1, -N * F, w1);
    corner(p1, D * F, w1);
    corner(p1, vec2(0.0), w1);
    corner(p1, N * F, w1);
    corner(p2, vec2(0.0), w2);
    corner(p2, N * F, w2);
    corner(p2, -D * F, w2);
    corner(p2, vec2(0.0), w2);
    corner(p2, -N * F, w2);
    corner(p1, vec2(0.0), w1);
    corner(p1, -N * F, w1);
    EndPrimitive();
}
