layout(std140) uniform ColorUniform
{
    vec4 Color;
};

out vec4 out_color;

void main()
{
    out_color = Color;
}
