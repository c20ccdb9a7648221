// Surfaces bounded by curves in model space: 143 bounded surface with its
// 141 boundaries, a bounded 108 plane, and trimmed surfaces (144) whose
// surface is an analytic one, all read as faces.
#include "geom.h"
#include "prsr/formats/iges/iges_reader.h"

namespace vorn::prsr::formats::iges {

namespace {

// Collects boundary curves into edge loops and hands them to FaceOf together with the entity that
// gives the surface. BoundedSurface reads the boundary pointers and has BoundaryOf turn them into
// loops, BoundedPlane makes a loop of one curve, and CurveOnSurfaceLoop makes one from the pieces
// of a curve on a surface. Malformed data fails through the cursor, whereas an unsupported curve
// gives an empty loop or a null face, which callers must check for.
constexpr int kBoundaryType = 141;

// The curve reversed when Forward is false.
OwnedCrv Oriented(OwnedCrv Crv, bool Forward)
{
    if (Crv == nullptr || Forward)
        return Crv;
    OwnedCrv reversed(CagdCrvReverse(Crv.get()));
    if (reversed == nullptr)
        FailAt(0, "cannot reverse a boundary curve");
    return reversed;
}

} // namespace

// An empty result means an unsupported curve. A boundary without curves fails instead, so the
// caller can tell the two apart.
EdgeLoop IgesReader::BoundaryOf(long long Pointer, const ParamCursor &At)
{
    const int index = Resolve(Pointer, At);
    if (Entry(index).Type != kBoundaryType)
        At.Fail("boundary pointer " + std::to_string(Pointer) + " names " + Where(index) +
                ", not a boundary (141)");
    Visit visit(*this, index);
    ParamCursor p = Params(index);
    p.Need(4, "a boundary");
    p.Int("the boundary type");
    p.Int("the preferred representation");
    // The index found here is dropped: the face is built on the surface that the bounded surface
    // entity names.
    Resolve(p.Pointer("the surface pointer"), p);
    const long long count = p.Int("the curve count");
    if (count < 1)
        p.Fail("a boundary of " + std::to_string(count) + " curves");
    // Three fields is the least a curve can take (pointer, sense, parameter curve count). The
    // parameter curve pointers come on top and are checked once their count is known.
    p.Need(3 * count, "the boundary curves");
    struct Item {
        int Model;
        bool Forward;
        std::vector<int> Params;
    };
    // The whole record is parsed before a curve is built, so a malformed field fails ahead of any
    // curve work.
    std::vector<Item> items;
    for (long long k = 0; k < count; ++k) {
        Item item;
        item.Model = Resolve(p.Pointer("a model curve pointer"), p);
        // A sense of 2 means reversed; other values count as forward.
        item.Forward = p.Int("the sense") != 2;
        const long long params = p.Int("the parameter curve count");
        p.Need(params, "the parameter curves");
        for (long long c = 0; c < params; ++c)
            item.Params.push_back(Resolve(p.Pointer("a parameter curve pointer"), p));
        items.push_back(std::move(item));
    }
    EdgeLoop loop;
    for (const Item &item : items) {
        LoopEdge edge;
        edge.Model = Oriented(Curve(item.Model), item.Forward);
        // An edge has room for one parameter curve. When several are listed they are left out and
        // the edge rests on its model curve. The sense applies to both curves, which keeps them
        // running the same way.
        if (item.Params.size() == 1)
            edge.Param = Oriented(Curve(item.Params.front()), item.Forward);
        if (edge.Model == nullptr && edge.Param == nullptr) {
            Note(Where(index) + ": a curve of an unsupported kind, the boundary is skipped");
            // Dropping just this curve would leave a gap in the loop, so the whole boundary is
            // given up.
            return {};
        }
        loop.push_back(std::move(edge));
    }
    return loop;
}

OwnedTrimSrf IgesReader::BoundedSurface(int Index, ParamCursor &P)
{
    P.Need(3, "a bounded surface");
    P.Int("the representation type");
    const int surface = Resolve(P.Pointer("the surface pointer"), P);
    const long long count = P.Int("the boundary count");
    if (count < 0)
        P.Fail("invalid boundary count " + std::to_string(count));
    P.Need(count, "the boundary pointers");
    std::vector<long long> pointers;
    for (long long k = 0; k < count; ++k)
        pointers.push_back(P.Pointer("a boundary pointer"));
    std::vector<EdgeLoop> loops;
    for (long long pointer : pointers) {
        EdgeLoop loop = BoundaryOf(pointer, P);
        // One boundary that cannot be read drops the face; without it the face would cover the
        // wrong region.
        if (loop.empty())
            return nullptr;
        loops.push_back(std::move(loop));
    }
    // The first boundary is the outer one; none: the surface's own edges.
    OwnedTrimSrf face = FaceOf(surface, loops, Index, !loops.empty());
    Place(Index, face.get());
    return face;
}

OwnedTrimSrf IgesReader::BoundedPlane(int Index)
{
    // The pointer outlives the block below, but the Visit and the cursor do not: the visit of this
    // plane has to end before FaceOf is given the same index as its surface.
    long long boundary = 0;
    {
        Visit visit(*this, Index);
        ParamCursor p = Params(Index);
        p.Need(5, "a plane");
        for (int k = 0; k < 4; ++k)
            p.Real("a plane coefficient");
        boundary = p.Pointer("the boundary curve pointer");
        if (boundary != 0)
            Resolve(boundary, p);
    }
    if (boundary == 0) {
        NoteUnsupported(Index, "an unbounded plane outside a face");
        return nullptr;
    }
    // One loop with one edge, which has a model curve and no parameter curve.
    std::vector<EdgeLoop> loops(1);
    loops.front().emplace_back();
    loops.front().front().Model = Curve(EntryIndex(sections_, boundary));
    if (loops.front().front().Model == nullptr) {
        NoteUnsupported(Index, "a plane bounded by an unsupported curve");
        return nullptr;
    }
    // The plane entity's own transformation is part of its frame.
    return FaceOf(Index, loops, Index, true);
}

EdgeLoop IgesReader::CurveOnSurfaceLoop(long long Pointer, const ParamCursor &At)
{
    CurveOnSurfaceFields fields = CurveOnSurface(Pointer, At);
    Visit visit(*this, fields.Index);
    EdgeLoop loop;
    // Model-space curves are the sure way onto an analytic surface; its own
    // parameters serve when they are all there is.
    std::vector<OwnedCrv> pieces;
    // The loop is made of model curves throughout or of parameter curves throughout, with no
    // mixing. If both pointers are zero the loop stays empty.
    const bool model = fields.Model != 0;
    if (model)
        pieces = CurvePieces(Resolve(fields.Model, fields.Cursor));
    else if (fields.Param != 0)
        pieces = CurvePieces(Resolve(fields.Param, fields.Cursor));
    for (OwnedCrv &piece : pieces) {
        LoopEdge edge;
        (model ? edge.Model : edge.Param) = std::move(piece);
        loop.push_back(std::move(edge));
    }
    return loop;
}

} // namespace vorn::prsr::formats::iges
