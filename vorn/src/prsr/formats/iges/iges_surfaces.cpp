// Surface entities: 128 rational B-spline surface, 144 trimmed surface with
// its 142 boundaries (curves on the surface).
#include <algorithm>
#include <cmath>

#include "geom.h"
#include "prsr/formats/iges/iges_reader.h"
#include "prsr/formats/iges/iges_trim_projection.h"

namespace vorn::prsr::formats::iges {

namespace {

// Reads the parameter data of B-spline and trimmed surfaces and builds the geometry library's
// structures from it. TrimmedSurface drives the work: it sends analytic surfaces to FaceOf as edge
// loops, and for the others builds a B-spline and asks BoundaryLoop for one trimming loop per
// boundary. BoundaryLoop gets its fields from CurveOnSurface and works with parameter curves or
// with model curves projected onto the surface; UvMeetsModel settles whether remapped parameter
// curves can be used. Owning pointers hold each new object and let go only after the next
// structure has accepted it. One unusable loop leaves the whole surface untrimmed.
constexpr int kCurveOnSurfaceType = 142;

// The uv box of every trimming curve's control points.
bool LoopsBox(const TrimCrvStruct *Loops, double Box[4])
{
    // Ordered u min, u max, v min, v max. The box starts inverted so that the first point sets all
    // four limits.
    Box[0] = Box[2] = 1e300;
    Box[1] = Box[3] = -1e300;
    bool any = false;
    for (const TrimCrvStruct *loop = Loops; loop != nullptr; loop = loop->Pnext)
        for (const TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext)
            for (int i = 0; seg->UVCrv != nullptr && i < seg->UVCrv->Length; ++i) {
                double e3[3];
                // Coercion divides out the weight of a rational curve, so the box holds real uv
                // positions.
                CagdCoerceToE3(e3, seg->UVCrv->Points, i, seg->UVCrv->PType);
                Box[0] = std::min(Box[0], e3[0]);
                Box[1] = std::max(Box[1], e3[0]);
                Box[2] = std::min(Box[2], e3[1]);
                Box[3] = std::max(Box[3], e3[1]);
                any = true;
            }
    return any;
}

// Clips Srf to the box of its loops, where the box lies inside its domain.
CagdSrfStruct *ClippedToLoops(CagdSrfStruct *Srf, const TrimCrvStruct *Loops)
{
    double box[4], u0, u1, v0, v1;
    // Null means that the caller keeps Srf: there are no control points, the common box is empty
    // or too thin, or the loops already span the domain.
    if (!LoopsBox(Loops, box) || !CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return nullptr;
    box[0] = std::max(box[0], u0);
    box[1] = std::min(box[1], u1);
    box[2] = std::max(box[2], v0);
    box[3] = std::min(box[3], v1);
    const double tolU = 1e-9 * (u1 - u0), tolV = 1e-9 * (v1 - v0);
    // Written as a negated comparison so that a NaN limit also ends here.
    if (!(box[1] - box[0] > tolU && box[3] - box[2] > tolV))
        return nullptr;
    // The loops reach all four sides, so a cut would gain nothing. On a 0..10 by 0..10 domain, a
    // box of 0..10 by 0..10 stops here, while 2..5 by 0..10 is cut in u.
    if (box[0] <= u0 + tolU && box[1] >= u1 - tolU && box[2] <= v0 + tolV && box[3] >= v1 - tolV)
        return nullptr;
    return CagdSrfRegionFromSrf2(Srf, box[0], box[1], box[2], box[3]);
}

} // namespace

OwnedSrf IgesReader::SplineSurface(ParamCursor &P)
{
    const long long upperU = P.Int("the upper index K1");
    const long long upperV = P.Int("the upper index K2");
    const long long degreeU = P.Int("the degree M1");
    const long long degreeV = P.Int("the degree M2");
    // Each direction needs at least degree + 1 control points: degree 3 needs an upper index of 3
    // or more. This also makes both lengths at least 2, so the division by lenV below cannot be by
    // zero.
    if (degreeU < 1 || degreeV < 1 || degreeU + 1 > CAGD_MAX_ORDER ||
        degreeV + 1 > CAGD_MAX_ORDER || upperU < degreeU || upperV < degreeV)
        P.Fail("invalid degrees " + std::to_string(degreeU) + ", " + std::to_string(degreeV) +
               " for " + std::to_string(upperU + 1) + " x " + std::to_string(upperV + 1) +
               " control points");
    // Read only to move the cursor on, like PROP4 and PROP5; of the five flags, PROP3 alone
    // affects the result.
    for (const char *prop : {"PROP1 (closed in u)", "PROP2 (closed in v)"})
        P.Int(prop);
    const bool polynomial = P.Int("PROP3 (polynomial)") != 0;
    P.Int("PROP4 (periodic in u)");
    P.Int("PROP5 (periodic in v)");
    const long long lenU = upperU + 1, lenV = upperV + 1, ordU = degreeU + 1, ordV = degreeV + 1;
    P.Need(lenU + ordU + lenV + ordV, "the knot vectors");
    // Dividing the remaining field count avoids overflow in lenU * lenV, which is computed only
    // after this test.
    if (lenU > static_cast<long long>(P.Left()) / lenV)
        P.Fail("a control mesh of " + std::to_string(lenU) + " x " + std::to_string(lenV) +
               " points does not fit in the parameter data");
    const long long count = lenU * lenV;
    // Everything still to be read must be present before the surface is allocated. A bicubic 4 x 4
    // surface needs 8 + 8 knots, 16 weights, 48 coordinates and 4 limits, 84 fields in all.
    P.Need(lenU + ordU + lenV + ordV + 4 * count + 4,
           "a B-spline surface of " + std::to_string(count) + " points");
    OwnedSrf srf(BspSrfNew(static_cast<int>(lenU), static_cast<int>(lenV), static_cast<int>(ordU),
                           static_cast<int>(ordV),
                           polynomial ? CAGD_PT_E3_TYPE : CAGD_PT_P3_TYPE));
    if (srf == nullptr)
        FailAt(0, "not enough memory for a surface of " + std::to_string(count) + " points");
    struct Direction {
        double *Knots;
        long long Length, Order;
    };
    for (const Direction &dir : {Direction{srf->UKnotVector, lenU, ordU},
                                 Direction{srf->VKnotVector, lenV, ordV}}) {
        for (long long i = 0; i < dir.Length + dir.Order; ++i) {
            dir.Knots[i] = P.Real("a knot");
            if (i > 0 && dir.Knots[i] < dir.Knots[i - 1])
                P.Fail("the knot vector decreases");
        }
        // The domain runs from knot Order - 1 to knot Length. With order 4 and 4 points these are
        // knots 3 and 4 of 0..7, and they must differ although equal neighbours are allowed
        // elsewhere.
        if (!(dir.Knots[dir.Order - 1] < dir.Knots[dir.Length]))
            P.Fail("the knot vector's domain is empty");
        if (BspKnotVerifyKVValidity(dir.Knots, static_cast<int>(dir.Order),
                                    static_cast<int>(dir.Length), 0.0) == 0)
            P.Fail("a knot repeats more often than the order");
    }
    // All weights come before the first point, so they are buffered. They are read and checked for
    // a polynomial surface too, to keep the cursor in step.
    std::vector<double> weights(static_cast<size_t>(count));
    for (double &w : weights) {
        w = P.Real("a weight");
        if (!(w > 0))
            P.Fail("a weight that is not positive");
    }
    for (long long i = 0; i < count; ++i) {
        const double w = polynomial ? 1.0 : weights[static_cast<size_t>(i)];
        if (!polynomial)
            srf->Points[0][i] = w;
        // Rational points are stored multiplied by their weight: weight 2 and x = 3 become 2 and
        // 6. One running index serves both the file and the mesh, so nothing is reordered.
        for (int c = 1; c <= 3; ++c)
            srf->Points[c][i] = w * P.Real("a control point coordinate");
    }
    double range[4];
    for (double &r : range)
        r = P.Real("a parameter range limit");
    double u0, u1, v0, v1;
    CagdSrfDomain(srf.get(), &u0, &u1, &v0, &v1);
    const double tolU = 1e-10 * (u1 - u0), tolV = 1e-10 * (v1 - v0);
    // A range that is empty, inverted or outside the domain is ignored and the full surface is
    // returned. The tolerance absorbs rounding: on a 0..1 domain a lower limit of 1e-12 causes no
    // cut, one of 0.25 does.
    const bool inside = range[0] < range[1] && range[2] < range[3] && range[0] >= u0 - tolU &&
                        range[1] <= u1 + tolU && range[2] >= v0 - tolV && range[3] <= v1 + tolV;
    if (inside && (range[0] > u0 + tolU || range[1] < u1 - tolU || range[2] > v0 + tolV ||
                   range[3] < v1 - tolV)) {
        // Limits may overshoot the domain by the tolerance, hence the clamping. The full surface
        // is freed on return and only the part survives.
        OwnedSrf part(CagdSrfRegionFromSrf2(srf.get(), std::max(range[0], u0),
                                            std::min(range[1], u1), std::max(range[2], v0),
                                            std::min(range[3], v1)));
        if (part == nullptr)
            P.Fail("cannot restrict the surface to its parameter range");
        return part;
    }
    return srf;
}

// Checks the entity type and reads the leading fields of the boundary. The cursor is returned with
// them because the caller resolves the two curve pointers against it; either pointer may be 0 when
// that form is absent.
IgesReader::CurveOnSurfaceFields IgesReader::CurveOnSurface(long long Pointer,
                                                            const ParamCursor &At)
{
    const int index = Resolve(Pointer, At);
    if (Entry(index).Type != kCurveOnSurfaceType)
        At.Fail("boundary pointer " + std::to_string(Pointer) + " names " + Where(index) +
                ", not a curve on a surface (142)");
    ParamCursor p = Params(index);
    p.Need(5, "a curve on a surface");
    p.Int("the creation type");
    // The resolved index is dropped: BoundaryLoop works on the surface that its caller passes in.
    Resolve(p.Pointer("the surface pointer"), p);
    const long long param = p.Pointer("the parameter curve pointer");
    const long long model = p.Pointer("the model curve pointer");
    const long long preferred = p.Int("the preferred representation");
    return {index, p, param, model, preferred};
}

// Compares only the outer ends of the two chains, so both must list their pieces in order along
// the loop. Reversed is written on every call and is true only when the ends match crosswise. In a
// closed loop whose four ends coincide the direct match wins and Reversed is false.
bool UvMeetsModel(const CagdSrfStruct *Srf, const CagdCrvStruct *UvFirst,
                  const CagdCrvStruct *UvLast, const CagdCrvStruct *ModelFirst,
                  const CagdCrvStruct *ModelLast, bool &Reversed)
{
    double box[6] = {1e300, -1e300, 1e300, -1e300, 1e300, -1e300};
    for (int i = 0; i < Srf->ULength * Srf->VLength; ++i) {
        double e3[3];
        CagdCoerceToE3(e3, Srf->Points, i, Srf->PType);
        for (int c = 0; c < 3; ++c) {
            box[2 * c] = std::min(box[2 * c], e3[c]);
            box[2 * c + 1] = std::max(box[2 * c + 1], e3[c]);
        }
    }
    // The tolerance scales with the diagonal of the control-point box: a flat 30 by 40 surface has
    // a diagonal of 50 and allows 0.005.
    const double tolerance =
        1e-4 * std::hypot(box[1] - box[0], box[3] - box[2], box[5] - box[4]);
    // The start (At 0) or end (At 1) of a curve, through Srf when given.
    auto end = [](const CagdCrvStruct *Crv, const CagdSrfStruct *On, int At, double P[3]) {
        double t[2];
        CagdCrvDomain(Crv, &t[0], &t[1]);
        CagdCrvEvalToE3(Crv, t[At], P);
        if (On != nullptr) {
            const double uv[2] = {P[0], P[1]};
            CagdSrfEvalToE3(On, uv[0], uv[1], P);
        }
    };
    auto distance = [](const double A[3], const double B[3]) {
        return std::hypot(A[0] - B[0], A[1] - B[1], A[2] - B[2]);
    };
    double uvStart[3], uvEnd[3], modelStart[3], modelEnd[3];
    end(UvFirst, Srf, 0, uvStart);
    end(UvLast, Srf, 1, uvEnd);
    end(ModelFirst, nullptr, 0, modelStart);
    end(ModelLast, nullptr, 1, modelEnd);
    const bool same =
        distance(uvStart, modelStart) <= tolerance && distance(uvEnd, modelEnd) <= tolerance;
    Reversed = !same && distance(uvStart, modelEnd) <= tolerance &&
               distance(uvEnd, modelStart) <= tolerance;
    return same || Reversed;
}

// Returns a loop that the caller must take over, or null when no curve can be used, which
// TrimmedSurface takes as a reason to drop all trimming.
TrimCrvStruct *IgesReader::BoundaryLoop(long long Pointer, const ParamCursor &At,
                                        const CagdSrfStruct *Srf, const NativeMap &Map)
{
    CurveOnSurfaceFields fields = CurveOnSurface(Pointer, At);
    const int index = fields.Index;
    ParamCursor &p = fields.Cursor;
    const long long paramPointer = fields.Param, modelPointer = fields.Model;
    const long long preferred = fields.Preferred;
    Visit visit(*this, index);
    std::vector<OwnedCrv> uvPieces, modelPieces;
    if (modelPointer != 0)
        modelPieces = CurvePieces(Resolve(modelPointer, p));
    // A preference of 2 skips the parameter curves and projects the model curves, unless
    // ParamTrimCrvs is set or there are no model pieces.
    const bool modelPreferred = !options_.ParamTrimCrvs && preferred == 2 && !modelPieces.empty();
    if (paramPointer != 0 && !modelPreferred) {
        uvPieces = CurvePieces(Resolve(paramPointer, p));
        // A set map converts the entity's own parameters to those of the B-spline. For a surface
        // of revolution, (curve parameter, angle) becomes (arc parameter, curve parameter). With
        // no map the curves are used as read.
        if (Map)
            for (OwnedCrv &piece : uvPieces)
                piece = MapParamCurve(piece.get(), Map);
        // Writers differ in how they parametrise surfaces other than B-splines:
        // parameter curves that miss their model curve give way to it.
        bool reversed = false;
        // The test needs model curves to compare with; without them the mapped curves are kept as
        // they are. Clearing uvPieces leads into the projection below.
        if (Map && !modelPieces.empty() && !uvPieces.empty() &&
            !UvMeetsModel(Srf, uvPieces.front().get(), uvPieces.back().get(),
                          modelPieces.front().get(), modelPieces.back().get(), reversed)) {
            Note(Where(index) + ": its parameter curves miss its model curves, which are used");
            uvPieces.clear();
        }
    }
    if (uvPieces.empty() && !modelPieces.empty()) {
        for (const OwnedCrv &piece : modelPieces) {
            // Each model piece yields one uv piece, so the counts match and the model curves stay
            // paired. A single failure gives up the loop, since a gap would leave it open.
            OwnedCrv uv = ProjectOntoSurface(piece.get(), Srf);
            if (uv == nullptr) {
                Note(Where(index) + ": its model-space curve cannot be mapped onto the surface");
                return nullptr;
            }
            uvPieces.push_back(std::move(uv));
        }
    }
    if (uvPieces.empty())
        return nullptr;
    // Model-space curves go along only when they pair with the uv pieces.
    const bool withModel = modelPieces.size() == uvPieces.size();
    // Owns the head of the chain, so a failure midway frees the segments linked so far. The tail
    // pointer addresses the last Pnext and keeps the pieces in order.
    Owned<TrimCrvSegStruct, TrimCrvSegFreeList> segments;
    TrimCrvSegStruct **tail = nullptr;
    for (size_t k = 0; k < uvPieces.size(); ++k) {
        CagdCrvStruct *uv = uvPieces[k].get();
        const CagdPointType planar = CAGD_IS_RATIONAL_PT(uv->PType) ? CAGD_PT_P2_TYPE
                                                                    : CAGD_PT_E2_TYPE;
        // A curve that already has the planar type is moved; any other is converted into a new
        // curve and uvPieces still frees the source.
        OwnedCrv flat(uv->PType == planar ? uvPieces[k].release()
                                          : CagdCoerceCrvTo(uv, planar, FALSE));
        if (flat == nullptr)
            p.Fail("cannot make the parameter-space curve planar");
        OwnedCrv model(withModel ? modelPieces[k].release() : nullptr);
        // The new segment takes both curves by raw pointer. Their owners release them only once it
        // exists, so they are freed exactly once whichever way this goes.
        TrimCrvSegStruct *seg = TrimCrvSegNew(flat.get(), model.get());
        if (seg == nullptr)
            FailAt(0, "not enough memory for a trimming curve");
        flat.release();
        model.release();
        if (segments == nullptr)
            segments.reset(seg);
        else
            *tail = seg;
        tail = &seg->Pnext;
    }
    TrimCrvStruct *loop = TrimCrvNew(segments.get());
    if (loop == nullptr)
        FailAt(0, "not enough memory for a trimming loop");
    segments.release();
    return loop;
}

OwnedTrimSrf IgesReader::TrimmedSurface(int Index, ParamCursor &P)
{
    P.Need(4, "a trimmed surface");
    const int surfaceIndex = Resolve(P.Pointer("the surface pointer"), P);
    const long long outerGiven = P.Int("N1 (outer boundary given)");
    const long long innerCount = P.Int("N2 (inner boundary count)");
    if (innerCount < 0)
        P.Fail("invalid inner boundary count " + std::to_string(innerCount));
    // Checked before the count sizes the vector, so a corrupt count fails here instead of asking
    // for huge memory. The extra 1 is the outer pointer, which is read even when N1 is 0.
    P.Need(1 + innerCount, "the boundary pointers");
    const long long outerPointer = P.Pointer("the outer boundary pointer");
    std::vector<long long> innerPointers(static_cast<size_t>(innerCount));
    for (long long &pointer : innerPointers)
        pointer = P.Pointer("an inner boundary pointer");
    // The outer loop, if there is one, is pushed first, and the last argument of FaceOf tells
    // whether that happened.
    if (IsAnalyticSurface(surfaceIndex)) {
        std::vector<EdgeLoop> edgeLoops;
        if (outerGiven != 0 && outerPointer != 0)
            edgeLoops.push_back(CurveOnSurfaceLoop(outerPointer, P));
        for (long long pointer : innerPointers)
            edgeLoops.push_back(CurveOnSurfaceLoop(pointer, P));
        OwnedTrimSrf face =
            FaceOf(surfaceIndex, edgeLoops, Index, outerGiven != 0 && outerPointer != 0);
        Place(Index, face.get());
        return face;
    }
    NativeMap map;
    // Must come before the BoundaryLoop calls, which need both the surface and the map filled in
    // here.
    OwnedSrf srf = Surface(surfaceIndex, nullptr, &map);
    if (srf == nullptr) {
        NoteUnsupported(Index, "a trimmed surface of an unsupported surface");
        return nullptr;
    }
    Owned<TrimCrvStruct, TrimCrvFreeList> loops;
    bool complete = true;
    // Prepends each loop, so outer, hole 1, hole 2 are held as hole 2, hole 1, outer until
    // CagdListReverse restores the order. A null loop only clears the flag, and the remaining
    // boundaries are still read.
    auto append = [&](TrimCrvStruct *Loop) {
        if (Loop == nullptr) {
            complete = false;
            return;
        }
        Loop->Pnext = loops.release();
        loops.reset(Loop); // reversed below
    };
    if (outerGiven != 0 && outerPointer != 0)
        append(BoundaryLoop(outerPointer, P, srf.get(), map));
    for (long long pointer : innerPointers)
        append(BoundaryLoop(pointer, P, srf.get(), map));
    // Trimming is all or nothing, because dropping one loop would bound a different region.
    if (!complete) {
        Note(Where(Index) + ": a boundary has no usable curves, the surface is left untrimmed");
        loops.reset();
    }
    loops.reset(static_cast<TrimCrvStruct *>(CagdListReverse(loops.release())));
    if (options_.ClipTrimmedSrfs && loops != nullptr && outerGiven != 0) {
        // Null keeps the present surface. Any replacement has to happen before TrimSrfNew is given
        // the raw pointer.
        CagdSrfStruct *clipped = ClippedToLoops(srf.get(), loops.get());
        if (clipped != nullptr)
            srf.reset(clipped);
    }
    OwnedTrimSrf result;
    if (loops != nullptr && (outerGiven != 0 && outerPointer != 0)) {
        // On success the result holds the surface and the loops, so their owners release them; on
        // failure they still own them and free them when FailAt throws.
        result.reset(TrimSrfNew(srf.get(), loops.get(), TRUE));
        if (result != nullptr)
            loops.release();
    } else {
        // The domain's boundary is the outer loop; the holes follow it.
        result.reset(TrimSrfNew(srf.get(), nullptr, TRUE));
        // Appending keeps the loop made from the domain at the head of the list. A surface left
        // untrimmed also takes this branch, with no loops to add.
        if (result != nullptr)
            CagdListAppend(result->TrimCrvList, loops.release());
    }
    if (result == nullptr)
        FailAt(0, "not enough memory for a trimmed surface");
    srf.release();
    Place(Index, result.get());
    return result;
}

} // namespace vorn::prsr::formats::iges
