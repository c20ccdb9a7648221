void main()
{
    v_normal = worldNormal();
    emitVertex(vec4(in_position, 1.0) * World);
}
