in vec3 in_position;

out vec3 v_world;

void main()
{
    vec4 world = vec4(in_position, 1.0) * World;
    v_world = world.xyz / world.w;
    gl_Position = world * View * Projection;
}
