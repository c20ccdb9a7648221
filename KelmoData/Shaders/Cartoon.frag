in vec3 v_world;
in vec3 v_normal;
in vec2 v_tex_coord;
in vec4 v_color;

out vec4 out_color;

uniform sampler2D DiffuseMap;

// The diffuse factor in QuantLevel steps: 0, 1/q, 2/q ... (and 1 at 1).
float quantised(float d)
{
    return QuantLevel > 0.0 ? d - mod(d, 1.0 / QuantLevel) : d;
}

void main()
{
    if (OutlineWidth > 0.0) {
        out_color = vec4(fromSrgb(MaterialColor.rgb), 1.0);
        return;
    }
    vec3 n = normalize(v_normal);
    vec3 e = normalize(CameraPosition - v_world);
    vec3 ambient = fromSrgb(AmbientIntensity).rgb;
    vec3 diffuse = vec3(0.0);
    vec3 specular = vec3(0.0);
    for (int i = 0; i < NumLights && i < 8; i++) {
        ambient += fromSrgb(Lights[i].Ambient).rgb;
        vec3 l = normalize(Lights[i].Position.xyz - v_world);
        diffuse += fromSrgb(Lights[i].Diffuse).rgb * quantised(saturate(dot(l, n)));
        vec3 h = normalize(l + e);
        float s = safePow(saturate(dot(n, h)), SpecularPower) * SpecularIntensity;
        specular += (s > 0.25 ? 1.0 : 0.0) * fromSrgb(Lights[i].Specular).rgb;
    }
    vec4 t = UseTexture ? texture(DiffuseMap, v_tex_coord) : vec4(1.0);
    vec4 c = fromSrgb(mix(v_color, MaterialColor, MaterialFactor) * t);
    vec3 colour = saturate(ambient + diffuse) * c.rgb * fromSrgb(t.rgb) + specular;
    out_color = vec4(applyFog(saturate(colour), v_world), c.a);
}
