void main()
{
    v_normal = worldNormal();
    vec4 world = vec4(in_position, 1.0) * World;
    // The outline copy is the object blown up along its normals.
    if (OutlineWidth > 0.001)
        world = vec4(world.xyz / world.w + OutlineWidth * normalize(v_normal), 1.0);
    emitVertex(world);
}
