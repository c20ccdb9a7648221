layout(std140) uniform Transform
{
    mat4 World;
};

in vec4 in_position;

out vec3 v_world;

void main()
{
    vec4 world = in_position * World;
    v_world = world.xyz / world.w;
    gl_Position = world * View * Projection;
}
