layout(std140) uniform ShaderData
{
    float OutlineWidth;
    float QuantLevel;
};
