in vec3 v_world;
in vec3 v_normal;
in vec2 v_tex_coord;

out vec4 out_color;

// From the lightest strokes (0) to the darkest (5).
uniform sampler2D Hatching0;
uniform sampler2D Hatching1;
uniform sampler2D Hatching2;
uniform sampler2D Hatching3;
uniform sampler2D Hatching4;
uniform sampler2D Hatching5;

void main()
{
    vec3 n = normalize(v_normal);
    vec3 e = normalize(CameraPosition - v_world);
    float diffuse = 0.0;
    float specular = 0.0;
    for (int i = 0; i < NumLights && i < 8; i++) {
        vec3 l = normalize(Lights[i].Position.xyz - v_world);
        vec3 h = normalize(l + e);
        diffuse += saturate(dot(l, n));
        specular += safePow(saturate(dot(n, h)), SpecularPower) * SpecularIntensity;
    }
    float k = 1.0 - (diffuse + specular);
    // The first two stored rows are a 2-D affine map of the texture coordinates.
    vec3 uv1 = vec3(v_tex_coord, 1.0);
    vec2 t = vec2(dot(uv1, HatchingTransform[0].xyz), dot(uv1, HatchingTransform[1].xyz));
    vec3 colour;
    if (k < 1.0 / 7.0)
        colour = mix(vec3(1.0), fromSrgb(texture(Hatching0, t).rgb), 7.0 * k);
    else if (k < 2.0 / 7.0)
        colour = mix(fromSrgb(texture(Hatching0, t).rgb), fromSrgb(texture(Hatching1, t).rgb), 7.0 * k - 1.0);
    else if (k < 3.0 / 7.0)
        colour = mix(fromSrgb(texture(Hatching1, t).rgb), fromSrgb(texture(Hatching2, t).rgb), 7.0 * k - 2.0);
    else if (k < 4.0 / 7.0)
        colour = mix(fromSrgb(texture(Hatching2, t).rgb), fromSrgb(texture(Hatching3, t).rgb), 7.0 * k - 3.0);
    else if (k < 5.0 / 7.0)
        colour = mix(fromSrgb(texture(Hatching3, t).rgb), fromSrgb(texture(Hatching4, t).rgb), 7.0 * k - 4.0);
    else if (k < 6.0 / 7.0)
        colour = mix(fromSrgb(texture(Hatching4, t).rgb), fromSrgb(texture(Hatching5, t).rgb), 7.0 * k - 5.0);
    else
        colour = fromSrgb(texture(Hatching5, t).rgb);
    out_color = vec4(colour, 1.0);
}
