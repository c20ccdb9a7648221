in vec3 v_world;
in vec3 v_normal;

out vec4 out_color;

void main()
{
    vec3 n = normalize(v_normal);
    vec3 e = normalize(CameraPosition - v_world);
    vec3 ambient = fromSrgb(AmbientIntensity).rgb;
    vec3 diffuse = vec3(0.0);
    vec3 specular = vec3(0.0);
    for (int i = 0; i < NumLights && i < 8; i++) {
        ambient += fromSrgb(Lights[i].Ambient).rgb;
        vec3 l = normalize(Lights[i].Position.xyz - v_world);
        diffuse += saturate(dot(l, n)) * fromSrgb(Lights[i].Diffuse).rgb;
        specular += 0.5 * safePow(saturate(dot(e, reflect(-l, n))), 36.0) * fromSrgb(Lights[i].Specular).rgb;
    }
    vec3 colour = saturate(ambient + diffuse) * fromSrgb(Color.rgb) + specular;
    out_color = vec4(applyFog(saturate(colour), v_world), Color.a);
}
