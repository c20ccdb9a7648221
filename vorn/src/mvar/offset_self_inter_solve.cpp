// Where offsets cross themselves, found by the zero-set solver on the offset
// itself: a curve's offset is cut at its crossings and the pieces that come
// closer to the curve than the distance are dropped (the loops where the
// distance exceeds the radius of curvature as well as the parts past a
// global crossing); a surface's offset gives the curves along which it
// crosses itself.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "common/polyline_split.h"
#include "mvar.h"
#include "symb.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace
{

constexpr double kOffsetAccuracy = 1e-6; // of the geometry's size

// The length of the diagonal of the box of the control points (Euclidean).
template <typename Freeform> double SizeOf(const Freeform *F, int NumPts)
{
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    const bool rational = CAGD_IS_RATIONAL_PT(F->PType);
    const int coords = std::min(CAGD_NUM_OF_PT_COORD(F->PType), 3);
    for (int i = 0; i < NumPts; ++i)
        for (int c = 0; c < coords; ++c) {
            const double w = rational ? F->Points[0][i] : 1.0;
            const double x = F->Points[c + 1][i] / w;
            lo[c] = std::min(lo[c], x), hi[c] = std::max(hi[c], x);
        }
    double d2 = 0.0;
    for (int c = 0; c < coords; ++c)
        d2 += (hi[c] - lo[c]) * (hi[c] - lo[c]);
    return std::sqrt(d2);
}

double CrvDistanceTo(const CagdCrvStruct *Crv, const double P[3], double Epsilon)
{
    const double t = SymbDistCrvPoint(Crv, nullptr, P, TRUE, Epsilon, 0);
    double q[3];
    CagdCrvEvalToE3(Crv, t, q);
    return std::sqrt((P[0] - q[0]) * (P[0] - q[0]) + (P[1] - q[1]) * (P[1] - q[1]) + (P[2] - q[2]) * (P[2] - q[2]));
}

double SrfDistanceTo(const CagdSrfStruct *Srf, const double P[3], double SubdivTol, double NumericTol)
{
    double uv[2];
    if (MvarDistSrfPoint(Srf, nullptr, P, 0, TRUE, SubdivTol, NumericTol, nullptr, uv, 0) == nullptr)
        return HUGE_VAL;
    double q[3];
    CagdSrfEvalToE3(Srf, uv[0], uv[1], q);
    return std::sqrt((P[0] - q[0]) * (P[0] - q[0]) + (P[1] - q[1]) * (P[1] - q[1]) + (P[2] - q[2]) * (P[2] - q[2]));
}

bool ValidTolerances(double SubdivTol, double NumericTol)
{
    if (!(SubdivTol > 0.0) || !(NumericTol > 0.0) || !std::isfinite(SubdivTol) || !std::isfinite(NumericTol)) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    return true;
}

bool ValidCurveInput(const CagdCrvStruct *Crv, double OffsetDist)
{
    if (Crv == nullptr || !std::isfinite(OffsetDist)) {
        VornMvarFatalError(Crv == nullptr ? CAGD_ERR_UNDEF_CRV : CAGD_ERR_OUT_OF_RANGE);
        return false;
    }
    return true;
}

// The offset of Crv by OffsetDist (within Accuracy) cut at its crossings with
// itself, keeping the pieces whose middle keeps the distance from Crv; on a
// closed offset the last and first pieces join when both are kept.
CagdCrvStruct *OffsetCutAtCrossings(const CagdCrvStruct *Crv, double OffsetDist, double Accuracy,
                                    double SubdivTol, double NumericTol, int Method)
{
    CagdCrvStruct *offset = SymbCrvAdapOffset(Crv, OffsetDist, Accuracy, nullptr, FALSE);
    if (offset == nullptr)
        return nullptr;
    MvarPtStruct *crossings = Method == 0 ? MvarCrvSelfInterDiagFactor(offset, SubdivTol, NumericTol, 0.0)
                                          : MvarCrvSelfInterNrmlDev(offset, SubdivTol, NumericTol, 0.0);
    std::vector<double> cuts;
    for (const MvarPtStruct *p = crossings; p != nullptr; p = p->Pnext)
        cuts.insert(cuts.end(), {p->Pt[0], p->Pt[1]});
    MvarPtFreeList(crossings);
    std::sort(cuts.begin(), cuts.end());
    CagdPtStruct *params = nullptr;
    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
        CagdPtStruct *pt = CagdPtNew();
        if (pt == nullptr)
            break;
        pt->Pt[0] = *it;
        pt->Pnext = params;
        params = pt;
    }
    double t0, t1, first[3], last[3];
    CagdCrvDomain(offset, &t0, &t1);
    CagdCrvEvalToE3(offset, t0, first);
    CagdCrvEvalToE3(offset, t1, last);
    const bool closed = std::sqrt((first[0] - last[0]) * (first[0] - last[0]) + (first[1] - last[1]) * (first[1] - last[1]) +
                                  (first[2] - last[2]) * (first[2] - last[2])) <= 10.0 * Accuracy;
    CagdCrvStruct *pieces =
        params != nullptr ? CagdCrvSubdivAtParams(offset, params, NumericTol * (t1 - t0), TRUE, nullptr)
                          : CagdCrvCopy(offset);
    CagdPtFreeList(params);
    CagdCrvFree(offset);
    // A piece between two crossings that lies past one comes closer to the
    // curve than the distance: its middle tells.
    const double minDist = std::fabs(OffsetDist) - std::max(100.0 * Accuracy, NumericTol);
    std::vector<CagdCrvStruct *> kept;
    bool keptFirst = false, keptLast = false;
    while (pieces != nullptr) {
        CagdCrvStruct *piece = pieces;
        pieces = pieces->Pnext;
        piece->Pnext = nullptr;
        double p0, p1, mid[3];
        CagdCrvDomain(piece, &p0, &p1);
        CagdCrvEvalToE3(piece, 0.5 * (p0 + p1), mid);
        if (CrvDistanceTo(Crv, mid, SubdivTol) >= minDist) {
            keptFirst = keptFirst || p0 <= t0;
            keptLast = p1 >= t1;
            kept.push_back(piece);
        } else {
            keptLast = false;
            CagdCrvFree(piece);
        }
    }
    if (closed && keptFirst && keptLast && kept.size() > 1) {
        CagdCrvStruct *joined = CagdMergeCrvCrv(kept.back(), kept.front(), FALSE, FALSE);
        if (joined != nullptr) {
            CagdCrvFree(kept.back());
            CagdCrvFree(kept.front());
            kept.pop_back();
            kept.front() = joined;
        }
    }
    CagdCrvStruct *chain = nullptr;
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        (*it)->Pnext = chain;
        chain = *it;
    }
    return chain;
}

// The self-intersection curves of OffSrf as polylines of (u1, v1, u2, v2);
// with KeepOnlyValid, points where the offset comes closer to Srf than
// MinDist are dropped (the polylines split there).
MvarPolylineStruct *OffsetSelfInterCurves(const CagdSrfStruct *Srf, const CagdSrfStruct *OffSrf,
                                          double SubdivTol, double NumericTol, bool KeepOnlyValid,
                                          double MinDist)
{
    MvarPolylineStruct *curves = MvarSrfSelfInterNrmlDev(OffSrf, SubdivTol, NumericTol, 0.0);
    if (!KeepOnlyValid)
        return curves;
    return vorn::SplitPolylinesWhere(curves, [&](const MvarPtStruct *P) {
        double e[3];
        CagdSrfEvalToE3(OffSrf, P->Pt[0], P->Pt[1], e);
        return SrfDistanceTo(Srf, e, SubdivTol, NumericTol) >= MinDist;
    });
}

// The polylines as a polyline object: Euclidean points on OffSrf when
// Euclidean, else the (u, v) of the first sheet with z = 0.
VPObjectStruct *AsPolylines(const CagdSrfStruct *OffSrf, const MvarPolylineStruct *Curves, bool Euclidean)
{
    MvarPolylineStruct *placed = MvarPolylineCopyList(Curves);
    for (MvarPolylineStruct *pl = placed; pl != nullptr; pl = pl->Pnext)
        for (MvarPtStruct *p = pl->Pl; p != nullptr; p = p->Pnext) {
            double e[3] = {p->Pt[0], p->Pt[1], 0.0};
            if (Euclidean)
                CagdSrfEvalToE3(OffSrf, p->Pt[0], p->Pt[1], e);
            for (int c = 0; c < std::min(p->Dim, 3); ++c)
                p->Pt[c] = e[c];
            for (int c = 3; c < p->Dim; ++c)
                p->Pt[c] = 0.0;
        }
    VPObjectStruct *obj = MvarCnvrtMVPolysToVornPolys(placed);
    MvarPolylineFreeList(placed);
    return obj;
}

} // namespace

extern "C" {

CagdCrvStruct *MvarCrvTrimSelfInterLocations(const CagdCrvStruct *Crv, double OffsetDist, double SubdivTol,
                                             double NumericTol, int Method)
try {
    if (!ValidCurveInput(Crv, OffsetDist) || !ValidTolerances(SubdivTol, NumericTol))
        return nullptr;
    const double accuracy = kOffsetAccuracy * std::max(SizeOf(Crv, Crv->Length), 1e-300);
    return OffsetCutAtCrossings(Crv, OffsetDist, accuracy, SubdivTol, NumericTol, Method);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *MvarCrvTrimGlblOffsetSelfInter2(const CagdCrvStruct *Crv, double OffsetDist, int Refinement,
                                               double Tolerance, double NumericTol)
try {
    if (!ValidCurveInput(Crv, OffsetDist) || !ValidTolerances(Tolerance, NumericTol))
        return nullptr;
    // Loops where the distance exceeds the radius of curvature and parts past
    // a global crossing both end at crossings of the offset with itself.
    const double subdivTol = 1e-2 / std::ldexp(1.0, std::clamp(Refinement, 0, 8));
    return OffsetCutAtCrossings(Crv, OffsetDist, Tolerance, subdivTol, NumericTol, 0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *MvarSrfFindOffsetSelfInter(const CagdSrfStruct *Srf, double OffsetDist, double SubdivTol,
                                           double NumericTol, int OutputType)
try {
    if (Srf == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    if (!std::isfinite(OffsetDist) || !ValidTolerances(SubdivTol, NumericTol)) {
        if (!std::isfinite(OffsetDist))
            VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    // The solver's cost grows fast with the offset's spans: the offset is
    // made only as accurate as the crossings are asked to be.
    const double accuracy =
        std::max(1e-2 * SubdivTol, 1e-8) * std::max(SizeOf(Srf, Srf->ULength * Srf->VLength), 1e-300);
    CagdSrfStruct *offset = SymbSrfSubdivOffset(Srf, OffsetDist, accuracy);
    if (offset == nullptr)
        return nullptr;
    MvarPolylineStruct *curves = OffsetSelfInterCurves(Srf, offset, SubdivTol, NumericTol, false, 0.0);
    VPObjectStruct *result = AsPolylines(offset, curves, OutputType != 0);
    MvarPolylineFreeList(curves);
    CagdSrfFree(offset);
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *MvarSrfTrimGlblOffsetSelfInter(const CagdSrfStruct *Srf, const CagdSrfStruct *OffSrf,
                                               double TrimAmount, int Validate, int Euclidean, double SubdivTol,
                                               double NumericTol, VornBType /*SameSide*/)
try {
    if (Srf == nullptr || OffSrf == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    if (!ValidTolerances(SubdivTol, NumericTol))
        return nullptr;
    // The offset's distance: the largest its corners and middle keep.
    double u0, u1, v0, v1, reach = 0.0;
    CagdSrfDomain(OffSrf, &u0, &u1, &v0, &v1);
    for (const double fu : {0.0, 0.5, 1.0})
        for (const double fv : {0.0, 0.5, 1.0}) {
            double e[3];
            CagdSrfEvalToE3(OffSrf, u0 + fu * (u1 - u0), v0 + fv * (v1 - v0), e);
            const double d = SrfDistanceTo(Srf, e, SubdivTol, NumericTol);
            if (std::isfinite(d))
                reach = std::max(reach, d);
        }
    MvarPolylineStruct *curves =
        OffsetSelfInterCurves(Srf, OffSrf, SubdivTol, NumericTol, Validate != 0, reach - std::fabs(TrimAmount));
    VPObjectStruct *result = AsPolylines(OffSrf, curves, Euclidean != 0);
    MvarPolylineFreeList(curves);
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
