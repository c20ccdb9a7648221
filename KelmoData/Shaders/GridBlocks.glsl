// The colour of the grid programs (their camera, fog and lights are the
// shared blocks).
layout(std140) uniform Coloring
{
    vec4 Color;
};
