// Faces: a surface entity bounded by loops of edges, read as a trimmed
// surface. Analytic surfaces get a B-spline over the extent of their loops,
// with the loops in its parameters (exactly for planes; as polylines through
// samples of the edges for the curved ones, whose usual edges — circles of
// latitude, lines along the axis — are straight in those parameters).
// Other surfaces take their parameter-space curves, or their model-space
// curves mapped onto them.
#include <algorithm>
#include <cmath>
#include <map>

#include "geom.h"
#include "prsr/formats/iges/iges_curved_face.h"
#include "prsr/formats/iges/iges_reader.h"
#include "prsr/formats/iges/iges_trim_projection.h"

namespace vorn::prsr::formats::iges {

namespace {

// Builds trimmed surfaces from a surface entity and its edge loops. FaceOf sends analytic surfaces
// to AnalyticFace and the rest to SplineFace. Analytic gives the frame and sizes of an analytic
// surface in model space; a plane's edges are then carried over by matrices, while on the curved
// kinds they are sampled and made continuous in their angles by Unwrap before CurvedFace gets
// them. SplineFace gathers each loop as one polyline in the parameters of the B-spline. On an
// analytic surface, loops without area give a note and no face; an edge that cannot be mapped onto
// a B-spline leaves its face untrimmed.
constexpr double kTwoPi = 2.0 * M_PI;
constexpr int kPointType = 116;
constexpr int kDirectionType = 123;

double Norm(const Vec3 &V)
{
    return std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
}

Vec3 Cross(const Vec3 &A, const Vec3 &B)
{
    return {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
}

Vec3 Scaled(const Vec3 &V, double S)
{
    return {V[0] * S, V[1] * S, V[2] * S};
}

// X and Y completing Z (unit) to a right-handed frame; X along the part of
// Reference orthogonal to Z when there is one.
void CompleteFrame(AnalyticSurface &S, const Vec3 *Reference)
{
    // Stays zero without a Reference, which leads to the fallback below.
    Vec3 x{0, 0, 0};
    if (Reference != nullptr) {
        // Taking away the part of Reference along Z leaves the part orthogonal to it. This needs Z
        // to be of unit length.
        const double along = (*Reference)[0] * S.Z[0] + (*Reference)[1] * S.Z[1] +
                             (*Reference)[2] * S.Z[2];
        x = {(*Reference)[0] - along * S.Z[0], (*Reference)[1] - along * S.Z[1],
             (*Reference)[2] - along * S.Z[2]};
    }
    // Reached without a Reference, with one parallel to Z, and for NaN, which fails the
    // comparison.
    if (!(Norm(x) > 1e-12)) {
        // The coordinate axis least aligned with Z.
        size_t least = 0;
        // The smallest component of a unit vector is at most 0.58 in size, so what remains of the
        // chosen axis after the projection is at least 0.81 long and can be normalised. Equal
        // components keep the first: Z = (0, 0, 1) gives X = (1, 0, 0) and Y = (0, 1, 0).
        for (size_t c = 1; c < 3; ++c)
            if (std::fabs(S.Z[c]) < std::fabs(S.Z[least]))
                least = c;
        Vec3 e{0, 0, 0};
        e[least] = 1;
        const double along = e[0] * S.Z[0] + e[1] * S.Z[1] + e[2] * S.Z[2];
        x = {e[0] - along * S.Z[0], e[1] - along * S.Z[1], e[2] - along * S.Z[2]};
    }
    S.X = Scaled(x, 1.0 / Norm(x));
    // Z cross X, in this order, makes the frame right-handed; both are orthogonal unit vectors, so
    // Y needs no scaling.
    S.Y = Cross(S.Z, S.X);
}

// The samples of a curve for its polyline in the surface's parameters: the
// control points of a polyline, else enough to follow its bends.
int SampleCount(const CagdCrvStruct *Crv)
{
    // The result counts intervals, not points: a polyline of 5 vertices gives 4. Equal steps in
    // the parameter meet the vertices when the knots are evenly spaced, as CopiousAsCurve makes
    // them.
    if (Crv->Order == 2)
        return Crv->Length - 1;
    // A cubic with 4 control points gets 4 * 4 * 4 = 64 intervals. The limits keep short curves
    // round enough and bound the work for long ones.
    return std::clamp(4 * Crv->Length * Crv->Order, 16, 4000);
}

// Adds a failure to UvPolyline's null result, so callers can use the curve without a check.
OwnedCrv Polyline(const std::vector<Vec2> &Points)
{
    OwnedCrv crv(UvPolyline(Points));
    if (crv == nullptr)
        FailAt(0, "not enough memory for a trimming curve");
    return crv;
}

// Ownership passes from the smart pointers to OneSegmentLoops, which frees a curve that it cannot
// make a loop of. Curves is left empty, and the result may hold fewer loops than there were
// curves.
TrimCrvStruct *LoopsOf(std::vector<OwnedCrv> &Curves)
{
    std::vector<CagdCrvStruct *> raw;
    for (OwnedCrv &crv : Curves)
        raw.push_back(crv.release());
    Curves.clear();
    return OneSegmentLoops(raw);
}

// One sample of a loop in model space and in the surface's own parameters.
struct LoopSample {
    Vec3 Point;
    size_t Edge;  // index of its edge in the loop
    // The two surface parameters; Unwrap fills them in.
    Vec2 Native{0, 0};
    // False where the surface has no angle at the point. Unwrap then borrows the angle from
    // another sample.
    bool Defined = true;
};

// The image of Angle nearest to Near, a whole number of turns away.
double NearestTurn(double Angle, double Near)
{
    // For Angle 0.1 and Near 6.2 the difference is 0.97 turns, rounded to 1, which gives about
    // 6.38 and not 0.1.
    return Angle + kTwoPi * std::round((Near - Angle) / kTwoPi);
}

// Samples in the surface's own parameters with the angles unwrapped: along
// the loop each angle takes the turn nearest the one before, except that an
// edge met a second time (a seam) lies one turn away from its first pass in
// the direction it does not vary in. Points with no angle (a pole, an apex)
// take their neighbour's.
void Unwrap(const AnalyticSurface &S, const EdgeLoop &Loop, std::vector<LoopSample> &Samples)
{
    // A parameter that does not repeat, such as the height on a cylinder, is never shifted by
    // whole turns.
    const bool periodic[2] = {S.PeriodicU(), S.PeriodicV()};
    // The extent of an edge on its first pass. Low above High means that no defined sample has
    // been recorded yet.
    struct Pass {
        size_t Edge;
        Vec2 Low{1e300, 1e300}, High{-1e300, -1e300};
    };
    // Edges with a negative key take no part in the seam search. Pointers into the map stay valid
    // while other edges are added, which seam relies on.
    std::map<long long, Pass> firstPass; // by edge key
    bool havePrevious = false;
    Vec2 previous{0, 0}, start{0, 0};
    bool seamPending = false;
    // The first pass of the current edge when the loop meets it a second time, else null.
    const Pass *seam = nullptr;
    for (size_t i = 0; i < Samples.size(); ++i) {
        LoopSample &sample = Samples[i];
        const long long key = Loop[sample.Edge].EdgeKey;
        // Runs at the first sample of each edge. A key already recorded for another position in
        // the loop marks a second pass; the record itself is not replaced.
        if (i == 0 || Samples[i - 1].Edge != sample.Edge) {
            const auto found = key >= 0 ? firstPass.find(key) : firstPass.end();
            seamPending = found != firstPass.end() && found->second.Edge != sample.Edge;
            seam = seamPending ? &found->second : nullptr;
            if (key >= 0 && found == firstPass.end())
                firstPass.emplace(key, Pass{sample.Edge});
        }
        bool defined = true;
        sample.Native = S.Native(sample.Point, defined);
        sample.Defined = defined;
        // The second parameter is real even where the first angle is missing, so it is unwrapped
        // as usual.
        if (!defined && havePrevious && periodic[1])
            sample.Native[1] = NearestTurn(sample.Native[1], previous[1]);
        // Only the second component of previous moves on, so the last real angle still guides the
        // next defined sample. The early continue also keeps seamPending set, so an edge that
        // starts at a pole is placed by its first sample that has an angle.
        if (!defined) {
            if (havePrevious)
                previous[1] = sample.Native[1];
            continue;
        }
        for (size_t d = 0; d < 2; ++d) {
            if (!periodic[d])
                continue;
            double &value = sample.Native[d];
            // Only the parameter that is constant along the seam jumps by a turn; the other one is
            // unwrapped in the normal way.
            if (seamPending && seam->High[d] >= seam->Low[d] &&
                seam->High[d] - seam->Low[d] < 1e-6) {
                // Constant along this seam: its other side, one turn from the
                // first pass; the turn nearer to where the loop is, or else
                // nearer to where it started (it closes there).
                const double first = 0.5 * (seam->Low[d] + seam->High[d]);
                // On a cylinder with its seam at 0, a loop that comes back round the circle stands
                // near 6.1. Up is 6.28 and down is -6.28, so the second pass goes to 6.28.
                const double up = first + kTwoPi, down = first - kTwoPi;
                double toUp = std::fabs(up - previous[d]), toDown = std::fabs(down - previous[d]);
                // The distances are equal when the loop still stands at the angle of the first
                // pass. Where the loop began then decides, and if that is equal too, the turn
                // upwards is taken.
                if (std::fabs(toUp - toDown) < 1e-9) {
                    toUp = std::fabs(up - start[d]);
                    toDown = std::fabs(down - start[d]);
                }
                // The sample's own angle is shifted, not replaced by the middle of the first pass,
                // so small deviations along the edge survive.
                value = NearestTurn(value, toUp <= toDown + 1e-9 ? up : down);
            } else if (havePrevious) {
                value = NearestTurn(value, previous[d]);
            }
        }
        // Only the first defined sample of the second pass is placed by the seam; the following
        // ones keep near their predecessor.
        seamPending = false;
        previous = sample.Native;
        // The first sample with defined parameters, not necessarily the first of the loop.
        if (!havePrevious)
            start = sample.Native;
        havePrevious = true;
        if (key >= 0) {
            Pass &pass = firstPass[key];
            // The second pass must not widen the record, or the edge would no longer look constant
            // in its angle.
            if (pass.Edge == sample.Edge)
                for (size_t d = 0; d < 2; ++d) {
                    pass.Low[d] = std::min(pass.Low[d], sample.Native[d]);
                    pass.High[d] = std::max(pass.High[d], sample.Native[d]);
                }
        }
    }
    // Points without an angle: the angle of the nearest defined sample of
    // their edge, else of the one before them in the loop.
    const size_t count = Samples.size();
    // A second walk is needed because a loop may begin at a pole, before any angle is known.
    // Defined is left as it is, so a borrowed angle is never passed on as a source.
    for (size_t i = 0; i < count; ++i) {
        if (Samples[i].Defined)
            continue;
        const LoopSample *source = nullptr;
        // Looks outwards in both directions, round the end of the loop, and prefers the earlier
        // sample at equal distance.
        for (size_t k = 1; k < count && source == nullptr; ++k) {
            const LoopSample &after = Samples[(i + k) % count];
            const LoopSample &before = Samples[(i + count - k) % count];
            if (before.Edge == Samples[i].Edge && before.Defined)
                source = &before;
            else if (after.Edge == Samples[i].Edge && after.Defined)
                source = &after;
        }
        // A vertex without a curve is an edge with a single sample and finds nothing above, so it
        // takes the angle at which the loop arrived. If no sample of the loop is defined, the
        // value stays as it was.
        for (size_t k = 1; k < count && source == nullptr; ++k)
            if (Samples[(i + count - k) % count].Defined)
                source = &Samples[(i + count - k) % count];
        if (source != nullptr)
            Samples[i].Native[0] = source->Native[0];
    }
}

} // namespace

// The result is a polyline through the images of the samples, ends included. SplineFace can
// therefore use its control points as points of the curve.
OwnedCrv MapParamCurve(const CagdCrvStruct *Crv, const NativeMap &Map)
{
    double t0, t1;
    CagdCrvDomain(Crv, &t0, &t1);
    const int n = SampleCount(Crv);
    std::vector<Vec2> points;
    for (int k = 0; k <= n; ++k) {
        double p[3];
        CagdCrvEvalToE3(Crv, t0 + (t1 - t0) * k / n, p);
        points.push_back(Map(p[0], p[1]));
    }
    return Polyline(points);
}

// The types must match the cases in Analytic, which fails for any other.
bool IgesReader::IsAnalyticSurface(int Index) const
{
    const int type = Entry(Index).Type;
    return type == 108 || type == 190 || type == 192 || type == 194 || type == 196 || type == 198;
}

// Reads a point or a direction together with the transformation of its own entity. A pointer to
// the wrong type is reported at the entity that holds the pointer, a zero direction at the
// direction itself.
Vec3 IgesReader::VectorOf(long long Pointer, const ParamCursor &At, bool Direction)
{
    const int index = Resolve(Pointer, At);
    const int type = Direction ? kDirectionType : kPointType;
    if (Entry(index).Type != type)
        At.Fail("pointer " + std::to_string(Pointer) + " names " + Where(index) + ", not a " +
                (Direction ? "direction (123)" : "point (116)"));
    Visit visit(*this, index);
    ParamCursor p = Params(index);
    p.Need(3, Direction ? "a direction" : "a point");
    Vec3 xyz;
    for (double &c : xyz)
        c = p.Real("a coordinate");
    Mat4 m;
    if (Transform(index, m)) {
        VornHmgnMatType mat;
        ToKernelMatrix(m, mat);
        // A direction turns with the transformation but does not move.
        if (Direction)
            MatMultVecby4by4(xyz.data(), xyz.data(), mat);
        else
            MatMultPtby4by4(xyz.data(), xyz.data(), mat);
    }
    if (!Direction)
        return xyz;
    // Normalised after the transformation, so a scaling in it does not show: directions come back
    // with unit length.
    const double length = Norm(xyz);
    if (!(length > 0))
        p.Fail("a direction of zero length");
    return Scaled(xyz, 1.0 / length);
}

// Reads the definition in the entity's own space, completes the frame there and only then applies
// the entity's transformation to frame and sizes.
AnalyticSurface IgesReader::Analytic(int Index)
{
    Visit visit(*this, Index);
    const DirectoryEntry &entry = Entry(Index);
    ParamCursor p = Params(Index);
    // Only form 1 carries a reference direction, and for a sphere an axis.
    const bool parametrised = entry.Form == 1;
    AnalyticSurface s;
    Vec3 reference{0, 0, 0};
    bool hasReference = false;
    // Moves the cursor, so each case calls it after all its other parameters, where the pointer
    // stands.
    auto readReference = [&] {
        if (parametrised) {
            reference = VectorOf(p.Pointer("the reference direction pointer"), p, true);
            hasReference = true;
        }
    };
    auto positive = [&](double Value, const char *What) {
        if (!(Value > 0))
            p.Fail(std::string(What) + " is not positive");
        return Value;
    };
    switch (entry.Type) {
    case 108: {
        p.Need(4, "a plane");
        Vec3 n;
        for (double &c : n)
            c = p.Real("a plane coefficient");
        const double d = p.Real("the plane's distance D");
        const double length = Norm(n);
        if (!(length > 0))
            p.Fail("a plane without a normal");
        s.Z = Scaled(n, 1.0 / length);
        // The coefficients need not be normalised. For 2z = 6 the normal is (0, 0, 2) and D is 6,
        // so Z becomes (0, 0, 1) and the origin, the point of the plane nearest to zero, (0, 0,
        // 3).
        s.Origin = Scaled(s.Z, d / length);
        break;
    }
    case 190:
        p.Need(2, "a plane surface");
        s.Origin = VectorOf(p.Pointer("the location pointer"), p, false);
        s.Z = VectorOf(p.Pointer("the normal pointer"), p, true);
        readReference();
        break;
    case 192:
        p.Need(3, "a cylindrical surface");
        s.Kind = AnalyticKind::Cylinder;
        s.Origin = VectorOf(p.Pointer("the location pointer"), p, false);
        s.Z = VectorOf(p.Pointer("the axis pointer"), p, true);
        s.Radius = positive(p.Real("the radius"), "the radius");
        readReference();
        break;
    case 194: {
        p.Need(4, "a conical surface");
        s.Kind = AnalyticKind::Cone;
        s.Origin = VectorOf(p.Pointer("the location pointer"), p, false);
        s.Z = VectorOf(p.Pointer("the axis pointer"), p, true);
        s.Radius = p.Real("the radius");
        const double degrees = p.Real("the semi-angle");
        // A radius of 0 is valid and puts the apex at the origin. The angle must lie strictly
        // between 0 and 90 degrees, since the apex is found by a division by its tangent.
        if (s.Radius < 0 || !(degrees > 0 && degrees < 90))
            p.Fail("a cone of radius " + std::to_string(s.Radius) + " and semi-angle " +
                   std::to_string(degrees));
        s.SemiAngle = degrees * M_PI / 180.0;
        readReference();
        break;
    }
    case 196:
        p.Need(2, "a spherical surface");
        s.Kind = AnalyticKind::Sphere;
        s.Origin = VectorOf(p.Pointer("the centre pointer"), p, false);
        s.Radius = positive(p.Real("the radius"), "the radius");
        // Without the parametrised form s.Z keeps its default, and CompleteFrame builds the other
        // axes on it.
        if (parametrised) {
            s.Z = VectorOf(p.Pointer("the axis pointer"), p, true);
            readReference();
        }
        break;
    case 198:
        p.Need(4, "a toroidal surface");
        s.Kind = AnalyticKind::Torus;
        s.Origin = VectorOf(p.Pointer("the centre pointer"), p, false);
        s.Z = VectorOf(p.Pointer("the axis pointer"), p, true);
        s.Radius = positive(p.Real("the major radius"), "the major radius");
        s.MinorRadius = positive(p.Real("the minor radius"), "the minor radius");
        readReference();
        break;
    default:
        p.Fail("not an analytic surface");
    }
    // Comes before the transformation, because the reference direction is given in the same space
    // as the axis.
    CompleteFrame(s, hasReference ? &reference : nullptr);
    Mat4 m;
    if (Transform(Index, m)) {
        VornHmgnMatType mat;
        ToKernelMatrix(m, mat);
        MatMultPtby4by4(s.Origin.data(), s.Origin.data(), mat);
        // All three axes are transformed, and Y is not rebuilt from the others, so a mirroring
        // transformation keeps its mirrored frame.
        for (Vec3 *axis : {&s.X, &s.Y, &s.Z})
            MatMultVecby4by4(axis->data(), axis->data(), mat);
        // A scaling transformation scales the sizes with the frame.
        const double scale = Norm(s.X);
        if (!(scale > 0))
            FailAt(entry.Line, Where(Index) + ": its transformation collapses it");
        for (Vec3 *axis : {&s.X, &s.Y, &s.Z})
            *axis = Scaled(*axis, 1.0 / Norm(*axis));
        s.Radius *= scale;
        s.MinorRadius *= scale;
    }
    return s;
}

// An analytic surface has no extent of its own and gets one from its loops, so without an outer
// loop there is nothing to build. Other surfaces bring their own domain and go to SplineFace in
// either case.
OwnedTrimSrf IgesReader::FaceOf(int SurfaceIndex, std::vector<EdgeLoop> &Loops, int Face,
                                bool OuterFirst)
{
    if (!IsAnalyticSurface(SurfaceIndex))
        return SplineFace(SurfaceIndex, Loops, Face, OuterFirst);
    if (!OuterFirst || Loops.empty()) {
        Note(Where(Face) + ": an unbounded surface without an outer boundary, skipped");
        return nullptr;
    }
    return AnalyticFace(SurfaceIndex, Loops, Face);
}

// Works out the loops in the surface's own parameters first, since their extent decides which
// patch of the surface is built.
OwnedTrimSrf IgesReader::AnalyticFace(int SurfaceIndex, std::vector<EdgeLoop> &Loops, int Face)
{
    const AnalyticSurface surface = Analytic(SurfaceIndex);
    // Starts inverted, so the first point sets all four limits, and a box that no point reached
    // fails the area test.
    ParamBox box{1e300, -1e300, 1e300, -1e300};
    auto grow = [&box](double U, double V) {
        box.U0 = std::min(box.U0, U);
        box.U1 = std::max(box.U1, U);
        box.V0 = std::min(box.V0, V);
        box.V1 = std::max(box.V1, V);
    };
    std::vector<OwnedCrv> curves;
    if (surface.Kind == AnalyticKind::Plane) {
        // Model space to the plane's (x, y) is affine: the edges go over exactly.
        VornHmgnMatType frame, toPlane;
        // The frame matrix leads from the plane's coordinates to model space, so its inverse is
        // the one the edges need.
        FrameMatrix(surface, frame);
        MatInverseMatrix(frame, toPlane);
        for (EdgeLoop &loop : Loops) {
            std::vector<OwnedCrv> pieces;
            for (LoopEdge &edge : loop) {
                // A bare vertex adds nothing here, as the neighbouring edges already end at it.
                if (edge.Model == nullptr && edge.Param == nullptr)
                    continue;
                OwnedCrv local;
                // The model curve is preferred; a parameter curve is taken as already lying in the
                // plane's (x, y). Both are copied, which leaves the loops of the caller unchanged.
                if (edge.Model != nullptr) {
                    local.reset(CagdCrvCopy(edge.Model.get()));
                    CagdCrvMatTransform(local.get(), toPlane);
                } else {
                    local.reset(CagdCrvCopy(edge.Param.get()));
                }
                // Drops the third coordinate but keeps the weights, so an arc stays exact.
                const CagdPointType planar = CAGD_IS_RATIONAL_PT(local->PType) ? CAGD_PT_P2_TYPE
                                                                               : CAGD_PT_E2_TYPE;
                OwnedCrv flat(CagdCoerceCrvTo(local.get(), planar, FALSE));
                if (flat == nullptr)
                    FailAt(0, "not enough memory for a trimming curve");
                // The box grows over the control points. With positive weights the curve stays
                // within their hull, so the box holds it without sampling, though it may be larger
                // than the loop.
                for (int i = 0; i < flat->Length; ++i) {
                    double e3[3];
                    CagdCoerceToE3(e3, flat->Points, i, flat->PType);
                    grow(e3[0], e3[1]);
                }
                flat->Pnext = nullptr;
                pieces.push_back(std::move(flat));
            }
            if (pieces.empty())
                continue;
            OwnedCrvList chain;
            for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
                (*it)->Pnext = chain.release();
                chain.reset(it->release());
            }
            // A single edge is taken out of the chain as it is; several are merged while the chain
            // still owns them.
            OwnedCrv merged(chain->Pnext == nullptr ? chain.release()
                                                    : CagdMergeCrvList(chain.get(), FALSE));
            if (merged == nullptr)
                FailAt(0, Where(Face) + ": cannot join the edges of a loop");
            curves.push_back(std::move(merged));
        }
    } else {
        std::vector<std::vector<Vec2>> all;
        for (EdgeLoop &loop : Loops) {
            std::vector<LoopSample> samples;
            for (size_t e = 0; e < loop.size(); ++e) {
                const LoopEdge &edge = loop[e];
                const CagdCrvStruct *crv =
                    edge.Model != nullptr ? edge.Model.get() : edge.Param.get();
                // An edge without a curve, such as a pole, stands in the loop with its vertex as
                // the only sample.
                if (crv == nullptr) {
                    samples.push_back({edge.Vertex, e});
                    continue;
                }
                double t0, t1;
                CagdCrvDomain(crv, &t0, &t1);
                // A polyline edge of 5 vertices adds 4 samples here; its fifth vertex comes as the
                // first sample of the next edge, or of the first one at the end of the loop.
                const int n = SampleCount(crv);
                // The last point starts the next edge.
                for (int k = 0; k < n; ++k) {
                    Vec3 p;
                    CagdCrvEvalToE3(crv, t0 + (t1 - t0) * k / n, p.data());
                    // A parameter curve is taken to model space first, so that both kinds of edge
                    // pass through the same conversion and unwrapping.
                    if (edge.Model == nullptr)
                        p = surface.Eval(p[0], p[1]);
                    samples.push_back({p, e});
                }
            }
            if (samples.size() < 2)
                continue;
            // Needs the samples of the complete loop in order, because each angle depends on the
            // one before and a seam on its earlier pass.
            Unwrap(surface, loop, samples);
            std::vector<Vec2> native;
            for (const LoopSample &sample : samples)
                native.push_back(sample.Native);
            all.push_back(std::move(native));
        }
        std::string why;
        // CurvedFace sets the reason whenever it gives null, and the note below passes it on.
        OwnedTrimSrf result(CurvedFace(surface, std::move(all), why));
        if (result == nullptr)
            Note(Where(Face) + ": " + why + ", skipped");
        return result;
    }
    // Also keeps the divisions by the box's width and height below from dividing by zero.
    if (curves.empty() || !(box.U1 > box.U0) || !(box.V1 > box.V0)) {
        Note(Where(Face) + ": its loops enclose no area, skipped");
        return nullptr;
    }
    OwnedSrf plane(surface.Spline(box));
    if (plane == nullptr)
        FailAt(0, Where(Face) + ": cannot build its surface");
    // The plane's (x, y) onto the patch's parameters: an affine map.
    double s0, s1, t0, t1;
    CagdSrfDomain(plane.get(), &s0, &s1, &t0, &t1);
    VornHmgnMatType toPatch;
    MatGenUnitMat(toPatch);
    // Points are multiplied as rows, so the shift stands in row 3. For a box from 2 to 6 and a
    // patch from 0 to 1 the factor is 0.25 and the shift -0.5, which takes 4 to 0.5.
    toPatch[0][0] = (s1 - s0) / (box.U1 - box.U0);
    toPatch[1][1] = (t1 - t0) / (box.V1 - box.V0);
    toPatch[3][0] = s0 - box.U0 * toPatch[0][0];
    toPatch[3][1] = t0 - box.V0 * toPatch[1][1];
    for (OwnedCrv &crv : curves)
        CagdCrvMatTransform(crv.get(), toPatch);
    OwnedTrimSrf result(TrimSrfNew(plane.get(), LoopsOf(curves), TRUE));
    if (result == nullptr)
        FailAt(0, "not enough memory for a trimmed surface");
    // Given up only once the trimmed surface exists and holds the plane; on a failure before that
    // the plane is still freed here.
    plane.release();
    return result;
}

// Takes each edge's parameter curve where it agrees with the model curve, and otherwise the model
// curve projected onto the surface. All edges of a loop end up in one closed polyline.
OwnedTrimSrf IgesReader::SplineFace(int SurfaceIndex, std::vector<EdgeLoop> &Loops, int Face,
                                    bool OuterFirst)
{
    // Leads from the parameters used in the file to those of the B-spline. Left empty it means
    // that both are the same, and the identity is used below.
    NativeMap map;
    OwnedSrf srf = Surface(SurfaceIndex, nullptr, &map);
    if (srf == nullptr)
        return nullptr;
    std::vector<OwnedCrv> curves;
    for (EdgeLoop &loop : Loops) {
        std::vector<Vec2> uv;
        bool usable = true;
        for (LoopEdge &edge : loop) {
            if (edge.Model == nullptr && edge.Param == nullptr)
                continue;
            std::vector<Vec2> points;
            if (edge.Param != nullptr) {
                const NativeMap same = [](double U, double V) { return Vec2{U, V}; };
                OwnedCrv mapped = MapParamCurve(edge.Param.get(), map ? map : same);
                for (int i = 0; i < mapped->Length; ++i)
                    points.push_back({mapped->Points[1][i], mapped->Points[2][i]});
                // A parameter curve runs with its model curve: turned round
                // when it starts where that one ends, left for the model
                // curve when it meets neither end (a writer that parametrises
                // the surface otherwise).
                bool reversed = false;
                // The check needs a model curve to compare with; a parameter curve that comes
                // alone is used as it stands. Emptying the points sends the edge on to the
                // projection.
                if (edge.Model != nullptr &&
                    !UvMeetsModel(srf.get(), mapped.get(), mapped.get(), edge.Model.get(),
                                  edge.Model.get(), reversed))
                    points.clear();
                else if (reversed)
                    std::reverse(points.begin(), points.end());
            }
            if (points.empty() && edge.Model != nullptr) {
                OwnedCrv projected = ProjectOntoSurface(edge.Model.get(), srf.get());
                if (projected == nullptr) {
                    usable = false;
                    break;
                }
                for (int i = 0; i < projected->Length; ++i)
                    points.push_back({projected->Points[1][i], projected->Points[2][i]});
            }
            // Adjoining edges repeat their common point, which would give the polyline a segment
            // of no length.
            for (const Vec2 &point : points)
                if (uv.empty() || std::hypot(point[0] - uv.back()[0], point[1] - uv.back()[1]) > 1e-13)
                    uv.push_back(point);
        }
        // One edge that cannot be mapped drops the loops already gathered as well, since trimming
        // by only some of them would keep the wrong region.
        if (!usable) {
            Note(Where(Face) + ": an edge cannot be mapped onto its surface, the face is left "
                               "untrimmed");
            curves.clear();
            break;
        }
        // Fewer than three distinct points enclose no area.
        if (uv.size() < 3)
            continue;
        if (std::hypot(uv.front()[0] - uv.back()[0], uv.front()[1] - uv.back()[1]) > 1e-13)
            uv.push_back(uv.front());
        curves.push_back(Polyline(uv));
    }
    // Owns the loops until the trimmed surface exists, so a failure in between frees them.
    Owned<TrimCrvStruct, TrimCrvFreeList> loops(curves.empty() ? nullptr : LoopsOf(curves));
    OwnedTrimSrf result(TrimSrfNew(srf.get(), OuterFirst ? loops.get() : nullptr, TRUE));
    if (result == nullptr)
        FailAt(0, "not enough memory for a trimmed surface");
    srf.release();
    if (OuterFirst)
        loops.release();
    else
        CagdListAppend(result->TrimCrvList, loops.release());
    return result;
}

} // namespace vorn::prsr::formats::iges
