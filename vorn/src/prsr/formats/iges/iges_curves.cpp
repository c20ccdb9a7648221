// Curve entities: 100 circular arc, 102 composite curve, 106 copious data,
// 110 line and 126 rational B-spline curve.
#include <algorithm>
#include <array>
#include <cmath>

#include "geom.h"
#include "prsr/formats/iges/iges_reader.h"

namespace vorn::prsr::formats::iges {

namespace {

// Turns curve entities into B-spline curves, and copious data also into polygon, polyline or
// point-list objects. Each reader takes its values from a ParamCursor that moves on with every
// read, so the reads must follow the order of the fields, and values without a use are still read
// to reach the next one. Invalid counts, degrees or knots end in a failure, whereas a form that is
// not handled leaves a note and gives null. Composite and CurvePieces walk the same kind of
// component list: the first joins the pieces and passes over null ones, the second hands them out
// separately and gives up at a null one.
constexpr double kRadToDeg = 57.29577951308232;

// The raw curve is wrapped in an OwnedCrv by its callers at once and used without a null check,
// which relies on FailAt not returning.
CagdCrvStruct *NewSpline(int Length, int Order, CagdPointType PType)
{
    CagdCrvStruct *crv = BspCrvNew(Length, Order, PType);
    if (crv == nullptr)
        FailAt(0, "not enough memory for a curve of " + std::to_string(Length) + " points");
    return crv;
}

// The points of a copious data entity (106), in order.
std::vector<std::array<double, 3>> CopiousPoints(ParamCursor &P)
{
    // Layout 1 holds X, Y pairs after one common Z, layout 2 holds X, Y, Z, and layout 3 adds a
    // vector of three numbers to each point. The result is never empty, since a count below 1
    // fails; CopiousAsCurve relies on that when it takes the first point.
    const long long layout = P.Int("the data type IP");
    const long long count = P.Int("the point count");
    if (layout < 1 || layout > 3)
        P.Fail("unknown copious data type " + std::to_string(layout));
    if (count < 1)
        P.Fail("invalid point count " + std::to_string(count));
    const long long perPoint = layout == 1 ? 2 : layout == 2 ? 3 : 6;
    // Three points of layout 1 need 3 * 2 + 1 = 7 values. The demand comes before the vector is
    // sized from the file's count.
    P.Need(count * perPoint + (layout == 1 ? 1 : 0), "the copious data");
    const double z = layout == 1 ? P.Real("the common Z") : 0.0;
    std::vector<std::array<double, 3>> points(static_cast<size_t>(count));
    // The vector of layout 3 is read and dropped: left unread, its numbers would be taken for the
    // next point.
    for (auto &point : points) {
        point[0] = P.Real("an X coordinate");
        point[1] = P.Real("a Y coordinate");
        point[2] = layout == 1 ? z : P.Real("a Z coordinate");
        if (layout == 3)
            for (int k = 0; k < 3; ++k)
                P.Real("a vector coordinate");
    }
    return points;
}

// CopiousObject turns these forms into a point list; CopiousAsCurve refuses them, as loose points
// give no curve.
bool IsPointForm(int Form)
{
    return Form >= 1 && Form <= 3;
}

// Polylines: 11 to 13, the closed 63, the centre lines 20 and 21 and the
// witness line 40 (drawn as the polyline through its points).
bool IsPolylineForm(int Form)
{
    return (Form >= 11 && Form <= 13) || Form == 63 || Form == 20 || Form == 21 || Form == 40;
}

// Sections (cross-hatching, 31 to 38): every two points one line segment.
bool IsSectionForm(int Form)
{
    return Form >= 31 && Form <= 38;
}

} // namespace

// The ends follow each other as X, Y, Z triples, so the loop over the points has to be the outer
// one. Coordinates go to Points[1] to Points[3]; index 0 is the place of a weight, which this
// point type does not have.
OwnedCrv IgesReader::Line(ParamCursor &P)
{
    P.Need(6, "a line");
    OwnedCrv crv(NewSpline(2, 2, CAGD_PT_E3_TYPE));
    for (int i = 0; i < 2; ++i)
        for (int c = 1; c <= 3; ++c)
            crv->Points[c][i] = P.Real("a line end coordinate");
    return crv;
}

// The radius comes from the centre and the start point alone. The end point gives only its angle,
// so an end slightly off the circle still yields an arc that lies on it.
OwnedCrv IgesReader::CircularArc(ParamCursor &P)
{
    P.Need(7, "a circular arc");
    const double z = P.Real("ZT");
    // A braced list is evaluated from left to right, so X is read before Y; the same two calls as
    // function arguments would have no fixed order.
    double center[3] = {P.Real("the centre X"), P.Real("the centre Y"), z};
    const double startX = P.Real("the start X"), startY = P.Real("the start Y");
    const double endX = P.Real("the end X"), endY = P.Real("the end Y");
    const double radius = std::hypot(startX - center[0], startY - center[1]);
    // Written as a negation so that a NaN radius fails as well.
    if (!(radius > 0))
        P.Fail("a circular arc of zero radius");
    // atan2 gives angles between -180 and 180 degrees. A start at (-1, 0) from the centre and an
    // end a rounding error below it would give 180 and -180, so coinciding ends are found below by
    // their distance and not by their angles.
    const double startAngle = std::atan2(startY - center[1], startX - center[0]) * kRadToDeg;
    double endAngle = std::atan2(endY - center[1], endX - center[0]) * kRadToDeg;
    // Start and end at the same place: the full circle.
    if (std::hypot(endX - startX, endY - startY) <= 1e-12 * radius)
        endAngle = startAngle;
    OwnedCrv crv(CagdCrvCreateArc(center, radius, startAngle, endAngle));
    if (crv == nullptr)
        P.Fail("cannot build the circular arc");
    return crv;
}

// Merges the components, in file order, into one curve. The result is null when no component gave
// a curve, and a single piece is returned as it is, without a merge.
OwnedCrv IgesReader::Composite(ParamCursor &P)
{
    const long long count = P.Int("the component count");
    if (count < 1)
        P.Fail("a composite curve of " + std::to_string(count) + " components");
    P.Need(count, "the component list");
    std::vector<OwnedCrv> pieces;
    for (long long k = 0; k < count; ++k) {
        const int index = Resolve(P.Pointer("a component pointer"), P);
        if (Entry(index).Type == 116)
            continue; // a point between curves adds no geometry
        // A component of a kind not read here is left out; the others stay.
        OwnedCrv piece = Curve(index);
        if (piece != nullptr)
            pieces.push_back(std::move(piece));
    }
    if (pieces.empty())
        return nullptr;
    if (pieces.size() == 1)
        return std::move(pieces.front());
    // Components that meet share their joint; where one was left out the
    // pieces keep their own ends.
    bool meet = true;
    // The end of each piece is compared with the start of the next in model space, because the
    // parameter ranges of two pieces are unrelated. With a resolution of 0.001 a gap of up to 0.1
    // counts as meeting. One wider gap anywhere decides for the whole chain.
    for (size_t k = 0; k + 1 < pieces.size(); ++k) {
        double end[3], start[3], t0, t1;
        CagdCrvDomain(pieces[k].get(), &t0, &t1);
        CagdCrvEvalToE3(pieces[k].get(), t1, end);
        CagdCrvDomain(pieces[k + 1].get(), &t0, &t1);
        CagdCrvEvalToE3(pieces[k + 1].get(), t0, start);
        const double gap = std::hypot(end[0] - start[0], end[1] - start[1], end[2] - start[2]);
        meet = meet && gap <= 100 * global_.Resolution;
    }
    OwnedCrvList chain;
    // Linked from the back, as each piece takes the chain built so far as its successor: A, B, C
    // come out as A, B, C again.
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        (*it)->Pnext = chain.release();
        chain.reset(it->release());
    }
    // The chain goes on owning the pieces during the merge; the merged curve has its own owner.
    OwnedCrv merged(CagdMergeCrvList(chain.get(), meet ? FALSE : TRUE));
    if (merged == nullptr)
        P.Fail("cannot join the components of the composite curve");
    return merged;
}

// Gives the components of a composite curve without joining them, and any other curve as a single
// piece. One unreadable component empties the whole result, so the caller does not get a list with
// a curve left out, as Composite would allow. A component that is itself a composite stays one
// piece, because it goes through Curve.
std::vector<OwnedCrv> IgesReader::CurvePieces(int Index)
{
    std::vector<OwnedCrv> pieces;
    if (Entry(Index).Type != 102) {
        OwnedCrv crv = Curve(Index);
        if (crv != nullptr)
            pieces.push_back(std::move(crv));
        return pieces;
    }
    Visit visit(*this, Index);
    ParamCursor p = Params(Index);
    const long long count = p.Int("the component count");
    p.Need(count, "the component list");
    Mat4 m;
    // Curve is called for the components and not for the composite itself, so the composite's own
    // transformation has to be applied here, to each piece.
    const bool transformed = Transform(Index, m);
    for (long long k = 0; k < count; ++k) {
        const int index = Resolve(p.Pointer("a component pointer"), p);
        if (Entry(index).Type == 116)
            continue;
        OwnedCrv piece = Curve(index);
        if (piece == nullptr)
            return {};
        if (transformed)
            TransformCurve(piece.get(), m);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// Makes a linear spline with one control point per vertex. Point lists, sections and unknown forms
// are noted and give null, so that a caller such as Composite can go on without them.
OwnedCrv IgesReader::CopiousAsCurve(int Index, ParamCursor &P)
{
    const int form = Entry(Index).Form;
    if (!IsPolylineForm(form)) {
        NoteUnsupported(Index, IsPointForm(form) ? "points where a curve is expected"
                                                 : "an unsupported copious data form");
        return nullptr;
    }
    std::vector<std::array<double, 3>> points = CopiousPoints(P);
    // The curve ends at its last control point, so closing it takes a repeated vertex: three
    // corners become four points.
    if (form == 63)
        points.push_back(points.front());
    if (points.size() < 2)
        P.Fail("a polyline of one point");
    // Four points get the knots 0, 0, 1, 2, 3, 3 below, which puts vertex i at parameter i. Evenly
    // spaced samples, one interval per segment, then hit the vertices exactly.
    OwnedCrv crv(NewSpline(static_cast<int>(points.size()), 2, CAGD_PT_E3_TYPE));
    for (size_t i = 0; i < points.size(); ++i)
        for (int c = 0; c < 3; ++c)
            crv->Points[c + 1][i] = points[i][static_cast<size_t>(c)];
    // Knots at the vertices' indices keep every segment's parametrisation equal.
    for (int i = 0; i < crv->Length + 2; ++i)
        crv->KnotVector[i] = std::clamp(i - 1, 0, crv->Length - 1);
    return crv;
}

// The form chooses the object: a section gives separate two-point polylines, a point form a list
// of single points, 63 a closed polygon and the other polyline forms one open chain. The entity's
// own transformation is applied while the points are copied into vertices.
OwnedObject IgesReader::CopiousObject(int Index, ParamCursor &P)
{
    const int form = Entry(Index).Form;
    if (!IsPointForm(form) && !IsPolylineForm(form) && !IsSectionForm(form)) {
        NoteUnsupported(Index, "an unsupported copious data form");
        return nullptr;
    }
    const std::vector<std::array<double, 3>> points = CopiousPoints(P);
    // Zeroed because ToKernelMatrix converts it even when Transform returns false; the converted
    // matrix is then not used.
    Mat4 m{};
    const bool transformed = Transform(Index, m);
    VornHmgnMatType mat;
    ToKernelMatrix(m, mat);
    if (IsSectionForm(form)) {
        // An odd count leaves the last point without a partner. It costs only this entity, with a
        // note, and does not end the reading.
        if (points.size() % 2 != 0) {
            NoteUnsupported(Index, "a section of an odd point count");
            return nullptr;
        }
        OwnedObject lines(VPGenPOLYObject(nullptr));
        if (lines == nullptr)
            FailAt(0, "not enough memory for a polygon object");
        // Built from the last segment back, so the chain keeps the file's order.
        for (size_t i = points.size(); i >= 2; i -= 2) {
            VPVertexStruct *ends[2] = {VPAllocVertex2(nullptr), VPAllocVertex2(nullptr)};
            if (ends[0] == nullptr || ends[1] == nullptr) {
                VPFreeVertex(ends[0]);
                VPFreeVertex(ends[1]);
                FailAt(0, "not enough memory for a vertex");
            }
            for (int e = 0; e < 2; ++e) {
                // With four points the first pass takes points 2 and 3 and the second 0 and 1,
                // whose segment is then put in front.
                const std::array<double, 3> &point = points[i - 2 + static_cast<size_t>(e)];
                if (transformed)
                    MatMultPtby4by4(ends[e]->Coord, point.data(), mat);
                else
                    for (size_t c = 0; c < 3; ++c)
                        ends[e]->Coord[c] = point[c];
            }
            // Linked before the polygon is made, so that one call frees both ends if that fails.
            ends[0]->Pnext = ends[1];
            VPPolygonStruct *segment = VPAllocPolygon(0, ends[0], lines->U.Pl);
            if (segment == nullptr) {
                VPFreeVertexList(ends[0]);
                FailAt(0, "not enough memory for a polyline");
            }
            lines->U.Pl = segment;
        }
        VP_SET_POLYLINE_OBJ(lines.get());
        return lines;
    }
    // A closed curve (63) becomes a polygon; everything else keeps its order in a chain.
    const bool polygon = form == 63;
    if (!IsPointForm(form) && points.size() < 2)
        P.Fail("a polyline of one point");
    VPVertexStruct *first = nullptr, *last = nullptr;
    // Owns the chain through its first vertex while later allocations may still fail; each further
    // vertex hangs on that one. It stays empty for point forms, whose vertices go straight into
    // the object.
    Owned<VPVertexStruct, VPFreeVertexList> guard;
    std::vector<VPPolygonStruct *> singles;
    OwnedObject obj(VPGenPOLYObject(nullptr));
    if (obj == nullptr)
        FailAt(0, "not enough memory for a polygon object");
    for (const auto &point : points) {
        VPVertexStruct *v = VPAllocVertex2(nullptr);
        if (v == nullptr)
            FailAt(0, "not enough memory for a vertex");
        if (transformed)
            MatMultPtby4by4(v->Coord, point.data(), mat);
        else
            for (size_t c = 0; c < 3; ++c)
                v->Coord[c] = point[c];
        if (IsPointForm(form)) {
            // Every point of a point list is a one-vertex "polygon".
            VPPolygonStruct *pl = VPAllocPolygon(0, v, obj->U.Pl);
            if (pl == nullptr) {
                VPFreeVertex(v);
                FailAt(0, "not enough memory for a point");
            }
            obj->U.Pl = pl;
            continue;
        }
        if (first == nullptr) {
            first = v;
            guard.reset(v);
        } else {
            last->Pnext = v;
        }
        last = v;
    }
    if (IsPointForm(form)) {
        // Each point was put in front of the ones before it, so points 0, 1, 2 stand as 2, 1, 0
        // until here.
        obj->U.Pl = static_cast<VPPolygonStruct *>(CagdListReverse(obj->U.Pl));
        VP_SET_POINTLIST_OBJ(obj.get());
        return obj;
    }
    // The ring closes by a link back to the first vertex, not by a repeated vertex as in
    // CopiousAsCurve. This waits until the loop is over, since until then the guard may have to
    // free the vertices as a plain list.
    if (polygon)
        last->Pnext = first;
    guard.release();
    obj->U.Pl = VPAllocPolygon(0, first, nullptr);
    if (obj->U.Pl == nullptr) {
        VPFreeVertexList(first);
        FailAt(0, "not enough memory for a polyline");
    }
    if (polygon)
        VP_SET_POLYGON_OBJ(obj.get());
    else
        VP_SET_POLYLINE_OBJ(obj.get());
    return obj;
}

// The file gives the highest index and the degree, one less than the point count and the order
// that the spline needs. Knots, weights, control points and the parameter range follow in that
// order.
OwnedCrv IgesReader::SplineCurve(ParamCursor &P)
{
    const long long upper = P.Int("the upper index K");
    const long long degree = P.Int("the degree M");
    if (degree < 1 || degree + 1 > CAGD_MAX_ORDER || upper < degree)
        P.Fail("invalid degree " + std::to_string(degree) + " for " + std::to_string(upper + 1) +
               " control points");
    // Of the four flags only PROP3 has an effect; the others are read to move the cursor on.
    P.Int("PROP1 (planar)");
    P.Int("PROP2 (closed)");
    const bool polynomial = P.Int("PROP3 (polynomial)") != 0;
    P.Int("PROP4 (periodic)");
    const long long length = upper + 1, order = degree + 1;
    // Each point takes four values, a weight and three coordinates, and the range takes two. For K
    // = 3 and M = 3 that is 8 knots + 16 + 2 = 26 values.
    P.Need((length + order) + 4 * length + 2, "a B-spline curve of " + std::to_string(length) +
                                                  " points");
    OwnedCrv crv(NewSpline(static_cast<int>(length), static_cast<int>(order),
                           polynomial ? CAGD_PT_E3_TYPE : CAGD_PT_P3_TYPE));
    double *knots = crv->KnotVector;
    for (long long i = 0; i < length + order; ++i) {
        knots[i] = P.Real("a knot");
        if (i > 0 && knots[i] < knots[i - 1])
            P.Fail("the knot vector decreases");
    }
    // The curve is defined between these two knots only, for four points of order 4 the knots 3
    // and 4. Were they equal, there would be no range to evaluate the curve over.
    if (!(knots[order - 1] < knots[length]))
        P.Fail("the knot vector's domain is empty");
    if (BspKnotVerifyKVValidity(knots, static_cast<int>(order), static_cast<int>(length), 0.0) == 0)
        P.Fail("a knot repeats more often than the order");
    // The weights stand before all control points, so they need a place of their own until the
    // points are read. They are read and checked for a polynomial curve too, which then ignores
    // them.
    std::vector<double> weights(static_cast<size_t>(length));
    for (double &w : weights) {
        w = P.Real("a weight");
        if (!(w > 0))
            P.Fail("a weight that is not positive");
    }
    for (long long i = 0; i < length; ++i) {
        // Rational points are stored multiplied by their weight: X = 3 with weight 2 is kept as 6,
        // beside the 2 in Points[0].
        const double w = polynomial ? 1.0 : weights[static_cast<size_t>(i)];
        if (!polynomial)
            crv->Points[0][i] = w;
        for (int c = 1; c <= 3; ++c)
            crv->Points[c][i] = w * P.Real("a control point coordinate");
    }
    const double v0 = P.Real("the start parameter V0"), v1 = P.Real("the end parameter V1");
    // The normal has no use here, and a curve that ends without one is accepted.
    if (P.Left() >= 3)
        for (int c = 0; c < 3; ++c)
            P.Real("a normal coordinate");
    // A parameter range inside the knots' domain keeps that part only.
    const double t0 = knots[order - 1], t1 = knots[length];
    // Relative to the length of the domain, so it works at any scale of the knots. On a domain of
    // 0 to 1, a range of 0.25 to 0.75 cuts the curve, 0 to 1 returns it whole, and 0 to 2 or a
    // reversed range is ignored. The range is clamped to the domain before the cut, because it may
    // stick out by up to this tolerance.
    const double tol = 1e-10 * (t1 - t0);
    if (v0 < v1 && v0 >= t0 - tol && v1 <= t1 + tol && (v0 > t0 + tol || v1 < t1 - tol)) {
        OwnedCrv part(CagdCrvRegionFromCrv(crv.get(), std::max(v0, t0), std::min(v1, t1)));
        if (part == nullptr)
            P.Fail("cannot restrict the curve to its parameter range");
        return part;
    }
    return crv;
}

} // namespace vorn::prsr::formats::iges
