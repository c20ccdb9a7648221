in vec3 in_position;
in vec3 in_normal;
in vec2 in_tex_coord;
in vec4 in_color;

out vec3 v_world;
out vec3 v_normal;
out vec2 v_tex_coord;
out vec4 v_color;

// The world point moved by ZOffset towards ZOffsetTarget (the eye, or far
// behind it in orthographic views), so offset drawings win the depth test.
vec3 offsetTowardsTarget(vec3 p)
{
    vec3 towards = ZOffsetTarget - p;
    float len = length(towards);
    return len > 0.0 ? p + ZOffset * towards / len : p;
}

vec3 worldNormal()
{
    return (vec4(in_normal * NormalCoeff, 0.0) * WorldInverseTranspose).xyz;
}

// Places the vertex whose world position is World (before the depth offset).
void emitVertex(vec4 world)
{
    vec3 p = offsetTowardsTarget(world.xyz / world.w);
    v_world = p;
    v_tex_coord = in_tex_coord;
    v_color = in_color;
    gl_Position = vec4(p, 1.0) * View * Projection;
}
