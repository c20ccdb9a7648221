// Freeform records as forms: curves, surfaces, trivariates, triangular
// surfaces and multivariates.
#include "prsr/format_keywords.h"
#include "prsr/object_writer.h"
#include "prsr/token_source.h"

namespace vorn::prsr {

namespace {

// Bezier is tested first and anything that is neither Bezier nor B-spline is written as the power
// basis, so a type unknown to the caller's two tests also ends up as Power.
const char *GeomKeyword(bool Bezier, bool BSpline)
{
    return Bezier ? kw::Bezier : BSpline ? kw::BSpline : kw::Power;
}

// Turns the point type into its keyword, or fails when there is none. Each record writer calls
// this before it opens its form, so a record with an invalid type is refused before any of its
// tokens reach the sink.
const char *CheckedPointType(CagdPointType PType)
{
    const char *name = PointTypeName(PType);
    if (name == nullptr)
        Fail("freeform record of invalid point type " + std::to_string(PType));
    return name;
}

} // namespace

// Writes one control point as a bracketed form without a keyword. Points holds one array per
// coordinate, not one per point, so the point is gathered from the same Index of each array.
void ObjectWriter::WritePoint(double * const *Points, int Index, CagdPointType PType)
{
    sink_.Open("");
    // Slot 0 is the weight and exists in rational types only; the plain coordinates start at slot
    // 1 and last is inclusive. With three coordinates a rational point writes slots 0 to 3, four
    // numbers, and a non-rational one slots 1 to 3.
    const int first = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
    const int last = CAGD_NUM_OF_PT_COORD(PType);
    for (int c = first; c <= last; ++c) {
        if (Points[c] == nullptr)
            Fail("freeform record without its coordinate " + std::to_string(c));
        sink_.Real(Points[c][Index]);
    }
    sink_.Close();
}

// Count has to include the extra knots of a periodic direction; the callers work it out, since the
// array carries no length.
void ObjectWriter::WriteKnots(const double *KV, int Count)
{
    if (KV == nullptr)
        Fail("B-spline record without its knot vector");
    sink_.Open(kw::Knots);
    WriteReals(KV, Count);
    sink_.Close();
}

// The header goes out in a fixed order: attributes, basis, order, length, point type, then
// Periodic if it applies. Knots and points follow, one form to a line and indented one level
// deeper than the record.
void ObjectWriter::WriteCurve(const CagdCrvStruct *Crv, int Depth)
{
    const char *ptName = CheckedPointType(Crv->PType);
    const bool bspline = CAGD_IS_BSPLINE_CRV(Crv);
    sink_.Open(kw::Curve);
    WriteAttributes(Crv->Attr, Depth, false);
    sink_.Word(GeomKeyword(CAGD_IS_BEZIER_CRV(Crv), bspline));
    sink_.Integer(Crv->Order);
    sink_.Integer(Crv->Length);
    sink_.Word(ptName);
    // Periodicity is written for B-splines only; a flag set on a curve of another basis is
    // ignored.
    if (bspline && Crv->Periodic)
        sink_.Word(kw::Periodic);
    if (bspline) {
        sink_.NewLine(Depth + 1);
        WriteKnots(Crv->KnotVector, CAGD_CRV_KV_LEN(Crv));
    }
    // Length counts the stored points, so a periodic curve is written without repeating its first
    // points at the end.
    for (int i = 0; i < Crv->Length; ++i) {
        sink_.NewLine(Depth + 1);
        WritePoint(Crv->Points, i, Crv->PType);
    }
    sink_.NewLine(Depth);
    sink_.Close();
}

// Works as WriteCurve does, with both orders ahead of both lengths and a knot form per direction,
// U before V.
void ObjectWriter::WriteSurface(const CagdSrfStruct *Srf, int Depth)
{
    const char *ptName = CheckedPointType(Srf->PType);
    const bool bspline = CAGD_IS_BSPLINE_SRF(Srf);
    sink_.Open(kw::Surface);
    WriteAttributes(Srf->Attr, Depth, false);
    sink_.Word(GeomKeyword(CAGD_IS_BEZIER_SRF(Srf), bspline));
    sink_.Integer(Srf->UOrder);
    sink_.Integer(Srf->VOrder);
    sink_.Integer(Srf->ULength);
    sink_.Integer(Srf->VLength);
    sink_.Word(ptName);
    if (bspline && Srf->UPeriodic)
        sink_.Word(kw::UPeriodic);
    if (bspline && Srf->VPeriodic)
        sink_.Word(kw::VPeriodic);
    if (bspline) {
        sink_.NewLine(Depth + 1);
        WriteKnots(Srf->UKnotVector, CAGD_SRF_UKV_LEN(Srf));
        sink_.NewLine(Depth + 1);
        WriteKnots(Srf->VKnotVector, CAGD_SRF_VKV_LEN(Srf));
    }
    // The mesh is written flat, in the order the point arrays store it: a 4 by 3 mesh gives 12
    // point lines with no mark between rows.
    const int count = Srf->ULength * Srf->VLength;
    for (int i = 0; i < count; ++i) {
        sink_.NewLine(Depth + 1);
        WritePoint(Srf->Points, i, Srf->PType);
    }
    sink_.NewLine(Depth);
    sink_.Close();
}

void ObjectWriter::WriteTrivar(const TrivTVStruct *TV, int Depth)
{
    const char *ptName = CheckedPointType(TV->PType);
    const bool bspline = TV->GType == TRIV_TVBSPLINE_TYPE;
    sink_.Open(kw::Trivar);
    WriteAttributes(TV->Attr, Depth, false);
    sink_.Word(GeomKeyword(TV->GType == TRIV_TVBEZIER_TYPE, bspline));
    // The three directions are put into parallel arrays, so that one index d picks the order,
    // length, flag, keyword and knots of the same direction. Keep all five in U, V, W order.
    const int orders[3] = {TV->UOrder, TV->VOrder, TV->WOrder};
    const int lengths[3] = {TV->ULength, TV->VLength, TV->WLength};
    const VornBType periodic[3] = {TV->UPeriodic, TV->VPeriodic, TV->WPeriodic};
    const char *periodicWords[3] = {kw::UPeriodic, kw::VPeriodic, kw::WPeriodic};
    double *const knots[3] = {TV->UKnotVector, TV->VKnotVector, TV->WKnotVector};
    for (int order : orders)
        sink_.Integer(order);
    for (int length : lengths)
        sink_.Integer(length);
    sink_.Word(ptName);
    for (int d = 0; d < 3; ++d)
        if (bspline && periodic[d])
            sink_.Word(periodicWords[d]);
    for (int d = 0; bspline && d < 3; ++d) {
        sink_.NewLine(Depth + 1);
        // A direction has length + order knots, and order - 1 more when periodic. Length 5 and
        // order 4 give 9 knots, or 9 + 3 = 12 if periodic.
        WriteKnots(knots[d], lengths[d] + orders[d] + (periodic[d] ? orders[d] - 1 : 0));
    }
    const int count = TV->ULength * TV->VLength * TV->WLength;
    for (int i = 0; i < count; ++i) {
        sink_.NewLine(Depth + 1);
        WritePoint(TV->Points, i, TV->PType);
    }
    sink_.NewLine(Depth);
    sink_.Close();
}

void ObjectWriter::WriteTriSrf(const TrngTriangSrfStruct *TriSrf, int Depth)
{
    const char *ptName = CheckedPointType(TriSrf->PType);
    const bool bspline = TriSrf->GType == TRNG_TRISRF_BSPLINE_TYPE;
    sink_.Open(kw::TriSrf);
    WriteAttributes(TriSrf->Attr, Depth, false);
    // There is no power basis here: whatever is neither B-spline nor Gregory is written as Bezier.
    sink_.Word(bspline                                       ? kw::BSpline
               : TriSrf->GType == TRNG_TRISRF_GREGORY_TYPE ? kw::Gregory
                                                             : kw::Bezier);
    sink_.Integer(TriSrf->Order);
    sink_.Integer(TriSrf->Length);
    sink_.Word(ptName);
    if (bspline) {
        sink_.NewLine(Depth + 1);
        // One knot vector serves the whole surface, and there is no periodic case to add knots
        // for.
        WriteKnots(TriSrf->KnotVector, TriSrf->Length + TriSrf->Order);
    }
    // A triangular mesh is not a product of lengths, so the number of points is asked from the
    // library.
    const int count = TrngTriSrfMeshSize(TriSrf);
    for (int i = 0; i < count; ++i) {
        sink_.NewLine(Depth + 1);
        WritePoint(TriSrf->Points, i, TriSrf->PType);
    }
    sink_.NewLine(Depth);
    sink_.Close();
}

// The number of directions varies, so orders, lengths and periodic flags each get a form of their
// own with Dim entries.
void ObjectWriter::WriteMultiVar(const MvarMVStruct *MV, int Depth)
{
    const char *ptName = CheckedPointType(MV->PType);
    const bool bspline = MV->GType == MVAR_BSPLINE_TYPE;
    // Tested before the form is opened, because the loops below index these arrays up to Dim.
    if (MV->Dim < 1 || MV->Lengths == nullptr || MV->Orders == nullptr || MV->SubSpaces == nullptr)
        Fail("multivariate record without its dimensions");
    sink_.Open(kw::MultiVar);
    WriteAttributes(MV->Attr, Depth, false);
    sink_.Word(GeomKeyword(MV->GType == MVAR_BEZIER_TYPE, bspline));
    sink_.Integer(MV->Dim);
    sink_.Word(ptName);
    // A missing Periodic array means that no direction is periodic.
    auto periodic = [MV](int D) { return MV->Periodic != nullptr && MV->Periodic[D]; };
    sink_.NewLine(Depth + 1);
    sink_.Open(kw::Orders);
    for (int d = 0; d < MV->Dim; ++d)
        sink_.Integer(MV->Orders[d]);
    sink_.Close();
    sink_.NewLine(Depth + 1);
    sink_.Open(kw::Lengths);
    for (int d = 0; d < MV->Dim; ++d)
        sink_.Integer(MV->Lengths[d]);
    sink_.Close();
    sink_.NewLine(Depth + 1);
    sink_.Open(kw::Periodic);
    // Unlike the other records, the flags are written for every basis, as 0 when it is not
    // B-spline, so the form has Dim entries in all cases.
    for (int d = 0; d < MV->Dim; ++d)
        sink_.Integer(bspline && periodic(d) ? 1 : 0);
    sink_.Close();
    for (int d = 0; bspline && d < MV->Dim; ++d) {
        sink_.NewLine(Depth + 1);
        const int order = MV->Orders[d];
        // A missing KnotVectors array is passed on as a null vector, which makes WriteKnots fail
        // with its own message. The count follows the trivariate rule: length 4 and order 3,
        // periodic, give 4 + 3 + 2 = 9.
        WriteKnots(MV->KnotVectors != nullptr ? MV->KnotVectors[d] : nullptr,
                   MV->Lengths[d] + order + (periodic(d) ? order - 1 : 0));
    }
    const int count = MVAR_CTL_MESH_LENGTH(MV);
    for (int i = 0; i < count; ++i) {
        sink_.NewLine(Depth + 1);
        WritePoint(MV->Points, i, MV->PType);
    }
    sink_.NewLine(Depth);
    sink_.Close();
}

} // namespace vorn::prsr
