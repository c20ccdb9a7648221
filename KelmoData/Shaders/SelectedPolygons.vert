layout(std140) uniform Transform
{
    mat4 World;
};

in vec4 in_position;
in vec4 in_color;

out vec4 v_color;

void main()
{
    // A little towards the viewer, so the outline wins over its own polygon.
    vec4 viewPosition = in_position * World * View;
    viewPosition.z += 0.01;
    v_color = in_color;
    gl_Position = viewPosition * Projection;
}
