in vec4 in_position;
in vec4 in_color;

out vec4 v_color;

void main()
{
    v_color = in_color;
    gl_Position = in_position;
}
