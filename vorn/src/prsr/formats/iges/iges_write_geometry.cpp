// Writing curves, surfaces and trimmed surfaces.
#include "prsr/formats/iges/iges_write_geometry.h"

#include <algorithm>
#include <array>
#include <memory>

namespace vorn::prsr::formats::iges {

namespace {

// Turns curves, surfaces and trimmed surfaces into lists of text fields and adds them to an
// IgesFileWriter. Curves and surfaces first pass through AsBspline, so the field code deals with
// open B-splines only. An entity refers to others by the number that Add returned for them, so the
// parts are written before the whole: a trimmed surface writes its surface, then the curves and
// boundary of each loop, then itself. Input that cannot be expressed raises IgesWriteError,
// possibly after some parts have been added.
constexpr int kCurveType = 126, kSurfaceType = 128, kCompositeType = 102;
constexpr int kCurveOnSurfaceType = 142, kTrimmedSurfaceType = 144, kCopiousType = 106;
// Given only to the uv curves of a loop; their model-space partners are written with 0.
constexpr int kParametricUse = 5;

struct CrvFree {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFree(Crv); }
};
struct SrfFree {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFree(Srf); }
};
using CrvHolder = std::unique_ptr<CagdCrvStruct, CrvFree>;
using SrfHolder = std::unique_ptr<CagdSrfStruct, SrfFree>;

// The curve as an open or floating B-spline that IGES can hold.
CrvHolder AsBspline(const CagdCrvStruct *Crv)
{
    // Works on a copy because the input is const. The order matters: power form becomes Bezier,
    // Bezier becomes B-spline, and only then is a periodic curve opened. A failed conversion
    // leaves null, which skips the remaining steps and ends in the throw.
    CrvHolder crv(CagdCrvCopy(Crv));
    if (crv != nullptr && CAGD_IS_POWER_CRV(crv.get()))
        crv.reset(CagdCnvrtPwr2BzrCrv(crv.get()));
    if (crv != nullptr && CAGD_IS_BEZIER_CRV(crv.get()))
        crv.reset(CagdCnvrtBzr2BspCrv(crv.get()));
    if (crv != nullptr && crv->Periodic)
        crv.reset(CagdCnvrtFloat2OpenCrv(crv.get()));
    if (crv == nullptr)
        throw IgesWriteError{"a curve cannot be converted to a B-spline"};
    return crv;
}

SrfHolder AsBspline(const CagdSrfStruct *Srf)
{
    SrfHolder srf(CagdSrfCopy(Srf));
    if (srf != nullptr && CAGD_IS_POWER_SRF(srf.get()))
        srf.reset(CagdCnvrtPwr2BzrSrf(srf.get()));
    if (srf != nullptr && CAGD_IS_BEZIER_SRF(srf.get()))
        srf.reset(CagdCnvrtBzr2BspSrf(srf.get()));
    // Periodicity in one direction is enough to need the conversion.
    if (srf != nullptr && (srf->UPeriodic || srf->VPeriodic))
        srf.reset(CagdCnvrtFloat2OpenSrf(srf.get()));
    if (srf == nullptr)
        throw IgesWriteError{"a surface cannot be converted to a B-spline"};
    return srf;
}

// Weights and Euclidean points of Count control points, appended to Fields.
void AppendPoints(double * const *Points, int Count, CagdPointType PType,
                  std::vector<std::string> &Fields, bool &Planar)
{
    // All weights go out before the first point, and a polynomial shape gets explicit weights of
    // 1, because the entity has fields for them either way.
    const bool rational = CAGD_IS_RATIONAL_PT(PType);
    for (int i = 0; i < Count; ++i) {
        const double w = rational ? Points[0][i] : 1.0;
        if (!(w > 0))
            throw IgesWriteError{"a control point weight that is not positive"};
        Fields.push_back(IgesReal(w));
    }
    Planar = true;
    for (int i = 0; i < Count; ++i) {
        double e3[3];
        // Coercion divides by the weight, undoing the stored product: weight 2 and stored x 6 are
        // written as 2 and 3.
        CagdCoerceToE3(e3, Points, i, PType);
        // Planar here means z exactly 0 at every point, which fits the fixed normal 0, 0, 1 that
        // WriteCurve writes.
        Planar = Planar && e3[2] == 0.0;
        for (double c : e3)
            Fields.push_back(IgesReal(c));
    }
}

void Append(std::vector<std::string> &Fields, const std::vector<std::string> &More)
{
    Fields.insert(Fields.end(), More.begin(), More.end());
}

// The Euclidean point of control point Index.
std::array<double, 3> PointOf(const CagdCrvStruct *Crv, int Index)
{
    std::array<double, 3> p{};
    CagdCoerceToE3(p.data(), Crv->Points, Index, Crv->PType);
    return p;
}

// The curves of a loop as one entity: a 126, or a 102 of 126s.
int WriteLoopCurves(IgesFileWriter &Writer, const std::vector<const CagdCrvStruct *> &Crvs,
                    int Use)
{
    EntityMeta meta;
    meta.Subordinate = 1;
    meta.Use = Use;
    if (Crvs.size() == 1)
        return WriteCurve(Writer, Crvs.front(), meta);
    // The composite lists its member count and then their pointers, so the members are added
    // first, in loop order. A single curve needs no composite and is returned directly above.
    std::vector<std::string> fields{IgesInt(static_cast<long long>(Crvs.size()))};
    for (const CagdCrvStruct *crv : Crvs)
        fields.push_back(IgesInt(WriteCurve(Writer, crv, meta)));
    return Writer.Add(kCompositeType, 0, fields, meta);
}

int WriteBoundary(IgesFileWriter &Writer, const TrimCrvStruct *Loop, int SurfacePointer)
{
    std::vector<const CagdCrvStruct *> uvCrvs, modelCrvs;
    bool allModel = true;
    for (const TrimCrvSegStruct *seg = Loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext) {
        if (seg->UVCrv == nullptr)
            throw IgesWriteError{"a trimming segment without a parameter-space curve"};
        uvCrvs.push_back(seg->UVCrv);
        modelCrvs.push_back(seg->EucCrv);
        // One segment without a model curve is enough to write a model pointer of 0, as a partial
        // chain would not match the uv chain. It also keeps null entries of modelCrvs from
        // reaching WriteCurve.
        allModel = allModel && seg->EucCrv != nullptr;
    }
    if (uvCrvs.empty())
        throw IgesWriteError{"an empty trimming loop"};
    const int uvPointer = WriteLoopCurves(Writer, uvCrvs, kParametricUse);
    const int modelPointer = allModel ? WriteLoopCurves(Writer, modelCrvs, 0) : 0;
    EntityMeta meta;
    meta.Subordinate = 1;
    // Creation unspecified (0); the parameter curves are the preferred form (1).
    return Writer.Add(kCurveOnSurfaceType, 0,
                      {"0", IgesInt(SurfacePointer), IgesInt(uvPointer), IgesInt(modelPointer),
                       "1"},
                      meta);
}

// The uv area of a loop's control-point box, to find the outer loop.
double LoopBoxArea(const TrimCrvStruct *Loop)
{
    double box[4] = {1e300, -1e300, 1e300, -1e300};
    for (const TrimCrvSegStruct *seg = Loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext)
        for (int i = 0; seg->UVCrv != nullptr && i < seg->UVCrv->Length; ++i) {
            const auto p = PointOf(seg->UVCrv, i);
            box[0] = std::min(box[0], p[0]);
            box[1] = std::max(box[1], p[0]);
            box[2] = std::min(box[2], p[1]);
            box[3] = std::max(box[3], p[1]);
        }
    // A loop without points keeps its inverted box. Both differences would then be -2e300 and
    // their product infinite, which would make the empty loop the largest, so it counts as 0.
    return box[1] < box[0] ? 0.0 : (box[1] - box[0]) * (box[3] - box[2]);
}

} // namespace

int WriteCurve(IgesFileWriter &Writer, const CagdCrvStruct *Crv, const EntityMeta &Meta,
               const std::vector<std::string> &Trailing)
{
    const CrvHolder crv = AsBspline(Crv);
    const int length = crv->Length, order = crv->Order;
    const bool rational = CAGD_IS_RATIONAL_PT(crv->PType);
    const auto first = PointOf(crv.get(), 0), last = PointOf(crv.get(), length - 1);
    std::vector<std::string> fields{IgesInt(length - 1), IgesInt(order - 1)};
    // Collected apart because the planar flag stands before the knots but is known only after the
    // points have been visited.
    std::vector<std::string> body;
    for (int i = 0; i < length + order; ++i)
        body.push_back(IgesReal(crv->KnotVector[i]));
    bool planar = false;
    AppendPoints(crv->Points, length, crv->PType, body, planar);
    double t0 = 0, t1 = 1;
    CagdCrvDomain(crv.get(), &t0, &t1);
    fields.push_back(planar ? "1" : "0");
    // Closed means that the first and last control points are exactly equal after division by
    // their weights; there is no tolerance.
    fields.push_back(first == last ? "1" : "0");
    fields.push_back(rational ? "0" : "1");
    // Not periodic, which holds because AsBspline has opened the curve.
    fields.push_back("0");
    Append(fields, body);
    // The parameter range is the full domain, followed by the unit normal, which is left zero for
    // a curve that is not planar.
    Append(fields, {IgesReal(t0), IgesReal(t1), "0.0", "0.0", planar ? "1.0" : "0.0"});
    Append(fields, Trailing);
    return Writer.Add(kCurveType, 0, fields, Meta);
}

int WriteSurface(IgesFileWriter &Writer, const CagdSrfStruct *Srf, const EntityMeta &Meta,
                 const std::vector<std::string> &Trailing)
{
    const SrfHolder srf = AsBspline(Srf);
    const bool rational = CAGD_IS_RATIONAL_PT(srf->PType);
    // The fields hold upper indices and degrees, not counts and orders: 4 x 4 points of order 4
    // start with 3, 3, 3, 3. The seventh field is the polynomial flag, 1 when there are no real
    // weights.
    std::vector<std::string> fields{IgesInt(srf->ULength - 1), IgesInt(srf->VLength - 1),
                                    IgesInt(srf->UOrder - 1),  IgesInt(srf->VOrder - 1),
                                    "0", "0", rational ? "0" : "1", "0", "0"};
    for (int i = 0; i < srf->ULength + srf->UOrder; ++i)
        fields.push_back(IgesReal(srf->UKnotVector[i]));
    for (int i = 0; i < srf->VLength + srf->VOrder; ++i)
        fields.push_back(IgesReal(srf->VKnotVector[i]));
    // Needed only as an output of AppendPoints; the surface entity has no field for it.
    bool planar = false;
    AppendPoints(srf->Points, srf->ULength * srf->VLength, srf->PType, fields, planar);
    double u0, u1, v0, v1;
    CagdSrfDomain(srf.get(), &u0, &u1, &v0, &v1);
    // These limits span the whole domain, so IgesReader::SplineSurface reads them back without
    // cutting the surface.
    Append(fields, {IgesReal(u0), IgesReal(u1), IgesReal(v0), IgesReal(v1)});
    Append(fields, Trailing);
    return Writer.Add(kSurfaceType, 0, fields, Meta);
}

int WriteTrimmedSurface(IgesFileWriter &Writer, const TrimSrfStruct *TrimSrf,
                        const EntityMeta &Meta, const std::vector<std::string> &Trailing)
{
    EntityMeta dependent;
    dependent.Subordinate = 1;
    // Written first because each boundary carries the surface's pointer.
    const int surface = WriteSurface(Writer, TrimSrf->Srf, dependent);
    std::vector<const TrimCrvStruct *> loops;
    for (const TrimCrvStruct *loop = TrimSrf->TrimCrvList; loop != nullptr; loop = loop->Pnext)
        loops.push_back(loop);
    // IGES names the outer loop apart: the one of the largest extent.
    auto outer = std::max_element(loops.begin(), loops.end(),
                                  [](const TrimCrvStruct *A, const TrimCrvStruct *B) {
                                      return LoopBoxArea(A) < LoopBoxArea(B);
                                  });
    // Moves the outer loop to the front and keeps the others in order: A, B, C with C the largest
    // becomes C, A, B. Only the vector changes, not the surface's own list. Of equally large loops
    // the first is taken, and without loops there is nothing to move.
    if (outer != loops.end())
        std::rotate(loops.begin(), outer, outer + 1);
    std::vector<int> boundaries;
    for (const TrimCrvStruct *loop : loops)
        boundaries.push_back(WriteBoundary(Writer, loop, surface));
    // Three loops give 1, 2, the outer pointer and then two hole pointers. Without loops the
    // fields are 0, 0, 0, and the reader takes the domain's boundary as the outer loop.
    std::vector<std::string> fields{IgesInt(surface), boundaries.empty() ? "0" : "1",
                                    IgesInt(boundaries.empty()
                                                ? 0
                                                : static_cast<long long>(boundaries.size()) - 1),
                                    IgesInt(boundaries.empty() ? 0 : boundaries.front())};
    for (size_t i = 1; i < boundaries.size(); ++i)
        fields.push_back(IgesInt(boundaries[i]));
    Append(fields, Trailing);
    return Writer.Add(kTrimmedSurfaceType, 0, fields, Meta);
}

int WritePolyline(IgesFileWriter &Writer, const std::vector<double> &Points, int Form,
                  const EntityMeta &Meta, const std::vector<std::string> &Trailing)
{
    // The leading 2 marks coordinate triples, so Points must hold x, y, z in turn: 12 values make
    // 4 points. Form is passed on unchanged to the writer.
    std::vector<std::string> fields{"2", IgesInt(static_cast<long long>(Points.size() / 3))};
    for (double c : Points)
        fields.push_back(IgesReal(c));
    Append(fields, Trailing);
    return Writer.Add(kCopiousType, Form, fields, Meta);
}

} // namespace vorn::prsr::formats::iges
