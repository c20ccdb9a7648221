layout(std140) uniform Transform
{
    mat4 World;
    mat4 WorldInverseTranspose;
};

in vec4 in_position;

out vec3 v_world;
out vec3 v_normal;

void main()
{
    vec4 world = vec4(in_position.xyz, 1.0) * World;
    v_world = world.xyz;
    v_normal = normalize((vec4(0.0, 0.0, 1.0, 0.0) * WorldInverseTranspose).xyz);
    gl_Position = world * View * Projection;
}
