in vec3 v_world;

out vec4 out_color;

void main()
{
    out_color = vec4(applyFog(fromSrgb(Color.rgb), v_world), 1.0);
}
