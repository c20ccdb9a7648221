// Polygon objects: one form per polygon, vertices with their attributes,
// normals and internal-edge flags.
#include "prsr/format_keywords.h"
#include "prsr/object_reader.h"
#include "prsr/vp_settings.h"

namespace vorn::prsr {

// The caller leaves the first polygon form unread, since its keyword fixes the one kind every
// later form has to share. The loop peeks without consuming and stops at the first token that
// opens no polygon form, leaving it for the caller.
VPObjectStruct *ObjectReader::ReadPolyBody(const char *Name, int Depth)
{
    const int kind = PolyKindFromKeyword(src_.Peek().Text);
    OwnedChain<VPPolygonStruct, VPFreePolygonList> polygons;
    for (;;) {
        const Token &t = src_.Peek();
        const int formKind = t.Kind == TokenKind::Open ? PolyKindFromKeyword(t.Text) : -1;
        if (formKind < 0)
            break;
        if (formKind != kind)
            Fail(std::string("a ") + PolyKindKeyword(formKind) + " form in an object of " +
                 PolyKindKeyword(kind) + " forms");
        // A bare form comes back as null, and appending null leaves the chain as it was.
        polygons.Append(ReadPolygon(Depth));
    }
    // The holder keeps the polygons until the object exists; if allocation fails, Made throws and
    // the chain is still freed once. Releasing earlier would leak it.
    VPObjectStruct *obj = Made(VPGenPolyObject(Name, polygons.Head(), nullptr));
    polygons.Release();
    obj->Tags = (obj->Tags & ~VP_POLY_TAG_MASK) | kind;
    return obj;
}

VPPolygonStruct *ObjectReader::ReadPolygon(int Depth)
{
    src_.Next(); // the keyword
    if (src_.Peek().Kind == TokenKind::Close) {
        src_.Next();
        return nullptr; // the bare form: an object without polygons
    }
    OwnedAttrs attrs = ReadAttributes(Depth);
    const int count = ReadCount("vertex count", 0);
    // The count comes from the input, so it is checked against the bytes left before a loop of
    // that length begins; a vertex needs at least one form and three numbers.
    CheckFits(static_cast<uint64_t>(count), PointBytes(3), "vertex count");
    double plane[4];
    const bool hasPlane = PeekOpen(kw::Plane);
    if (hasPlane) {
        src_.Next();
        ReadReals(plane, 4, "polygon plane");
        ExpectClose("the polygon's plane");
    }
    OwnedChain<VPVertexStruct, VPFreeVertexList> vertices;
    for (int i = 0; i < count; ++i) {
        if (src_.Peek().Kind == TokenKind::Close)
            Fail("the polygon has " + std::to_string(i) + " vertices, " + std::to_string(count) +
                 " expected");
        vertices.Append(ReadVertex(Depth));
    }
    if (src_.Peek().Kind == TokenKind::Open)
        Fail("the polygon has more than its " + std::to_string(count) + " vertices");
    ExpectClose("the polygon");

    VPPolygonStruct *polygon = Made(VPAllocPolygon(0, vertices.Head(), nullptr));
    VPVertexStruct *first = vertices.Release();
    // The ring is closed only after Release, because the holder's Append walks to a null Pnext. A
    // count of 0 leaves first null and there is nothing to close.
    if (first != nullptr && PolyListCirc())
        VPGetLastVrtx(first)->Pnext = first;
    attrs.MoveTo(polygon->Attr);
    if (hasPlane) {
        for (int i = 0; i < 4; ++i)
            polygon->Plane[i] = plane[i];
        polygon->Tags |= VP_POLY_PLANE_TAG;
    }
    return polygon;
}

// The parts come in a fixed order: attributes, three coordinates, an optional normal, an optional
// internal flag. The vertex stays in its holder until the closing bracket is read, so an error at
// any part frees it.
VPVertexStruct *ObjectReader::ReadVertex(int Depth)
{
    ExpectBareOpen("a vertex");
    OwnedAttrs attrs = ReadAttributes(Depth);
    Owned<VPVertexStruct, VPFreeVertex> vertex(Made(VPAllocVertex2(nullptr)));
    ReadReals(vertex->Coord, 3, "vertex coordinate");
    if (PeekOpen(kw::Normal)) {
        src_.Next();
        ReadReals(vertex->Normal, 3, "vertex normal");
        ExpectClose("the vertex normal");
        vertex->Tags |= VP_VRTX_NORMAL_TAG;
    }
    if (TakeWord(kw::Internal))
        vertex->Tags |= VP_VRTX_INTERNAL_TAG;
    ExpectClose("the vertex");
    attrs.MoveTo(vertex->Attr);
    return vertex.release();
}

} // namespace vorn::prsr
