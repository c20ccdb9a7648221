// The camera of the vertex stages and the eye of the fragment stages.
layout(std140) uniform VertexCamera
{
    mat4 View;
    mat4 Projection;
    vec3 ZOffsetTarget;
};
layout(std140) uniform FragmentCamera
{
    vec3 CameraPosition;
};
