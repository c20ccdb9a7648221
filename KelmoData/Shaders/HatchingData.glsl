layout(std140) uniform ShaderData
{
    mat4 HatchingTransform;
};
