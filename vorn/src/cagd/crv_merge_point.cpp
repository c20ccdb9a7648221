// Merging single points with curves: the point is joined to the curve's end
// (or start) by a straight segment, which then merges C0 with the curve.
#include <memory>

#include "cagd.h"
#include "common/exception_guard.h"

namespace {

struct CrvFree {
    void operator()(CagdCrvStruct *Crv) const { CagdCrvFree(Crv); }
};
using CrvPtr = std::unique_ptr<CagdCrvStruct, CrvFree>;

// A straight segment (order 2 B-spline) between two points in the slot layout
// of their own types; the segment takes the type that holds both.
CagdCrvStruct *Segment(const double *From, CagdPointType FromType, const double *To,
                       CagdPointType ToType)
{
    CagdPointType ptype = CagdMergePointType(FromType, ToType);
    CagdCrvStruct *line = BspCrvNew(2, 2, ptype);
    if (line == nullptr)
        return nullptr;
    double from[CAGD_MAX_PT_SIZE] = {1}, to[CAGD_MAX_PT_SIZE] = {1};
    CagdCoercePointsTo(from, ptype, From, FromType);
    CagdCoercePointsTo(to, ptype, To, ToType);
    int first = CAGD_IS_RATIONAL_PT(ptype) ? 0 : 1;
    for (int c = first; c <= CAGD_NUM_OF_PT_COORD(ptype); ++c) {
        line->Points[c][0] = from[c];
        line->Points[c][1] = to[c];
    }
    return line;
}

// The curve's end (AtEnd) or start point in the slot layout of control points
// (slot 0 the weight); evaluation packs Euclidean points without it.
bool CurveEnd(const CagdCrvStruct *Crv, bool AtEnd, double Pt[CAGD_MAX_PT_SIZE])
{
    double tMin, tMax;
    double packed[CAGD_MAX_PT_SIZE];
    if (Crv == nullptr || !CagdCrvDomain(Crv, &tMin, &tMax) ||
        !CagdCrvEvalToData(Crv, AtEnd ? tMax : tMin, packed))
        return false;
    int first = CAGD_IS_RATIONAL_PT(Crv->PType) ? 0 : 1;
    Pt[0] = 1;
    for (int i = 0; i < CAGD_PT_SIZE(Crv->PType); ++i)
        Pt[first + i] = packed[i];
    return true;
}

// Crv followed by a segment to Pt (AtEnd), or a segment from Pt followed by Crv.
CagdCrvStruct *MergeWithPoint(const CagdCrvStruct *Crv, const double *Pt, CagdPointType PtType,
                              bool AtEnd)
{
    double end[CAGD_MAX_PT_SIZE] = {1};
    if (!CurveEnd(Crv, AtEnd, end))
        return nullptr;
    CrvPtr line(AtEnd ? Segment(end, Crv->PType, Pt, PtType)
                      : Segment(Pt, PtType, end, Crv->PType));
    if (!line)
        return nullptr;
    return AtEnd ? CagdMergeCrvCrv(Crv, line.get(), FALSE, FALSE)
                 : CagdMergeCrvCrv(line.get(), Crv, FALSE, FALSE);
}

// A Euclidean point as coordinates weight first.
void E3Coords(const CagdPtStruct *Pt, double Coords[4])
{
    Coords[0] = 1;
    for (int i = 0; i < 3; ++i)
        Coords[i + 1] = Pt->Pt[i];
}

} // namespace

extern "C" {

CagdCrvStruct *CagdMergeCrvPt(const CagdCrvStruct *Crv, const CagdPtStruct *Pt)
try {
    if (Pt == nullptr)
        return nullptr;
    double coords[4];
    E3Coords(Pt, coords);
    return MergeWithPoint(Crv, coords, CAGD_PT_E3_TYPE, true);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *CagdMergePtCrv(const CagdPtStruct *Pt, const CagdCrvStruct *Crv)
try {
    if (Pt == nullptr)
        return nullptr;
    double coords[4];
    E3Coords(Pt, coords);
    return MergeWithPoint(Crv, coords, CAGD_PT_E3_TYPE, false);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *CagdMergeCrvCtlPt(const CagdCrvStruct *Crv, const CagdCtlPtStruct *CtlPt)
try {
    if (CtlPt == nullptr)
        return nullptr;
    return MergeWithPoint(Crv, CtlPt->Coords, CtlPt->PtType, true);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *CagdMergeCtlPtCrv(const CagdCtlPtStruct *CtlPt, const CagdCrvStruct *Crv)
try {
    if (CtlPt == nullptr)
        return nullptr;
    return MergeWithPoint(Crv, CtlPt->Coords, CtlPt->PtType, false);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *CagdMergeCtlPtCtlPt(const CagdCtlPtStruct *CtlPt1, const CagdCtlPtStruct *CtlPt2)
try {
    if (CtlPt1 == nullptr || CtlPt2 == nullptr)
        return nullptr;
    return Segment(CtlPt1->Coords, CtlPt1->PtType, CtlPt2->Coords, CtlPt2->PtType);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
