in vec4 v_color;

out vec4 out_color;

// The corner colours are the bytes the user picked; the renderer draws this
// program with the framebuffer's sRGB encoding off, so they land unchanged.
void main()
{
    out_color = vec4(v_color.rgb, 1.0);
}
