// Orthogonal projection of a curve onto a (trimmed) surface: the nearest
// surface point of every sample of the curve, found by the distance solver
// and split where the nearest point jumps.
#include <algorithm>
#include <cmath>
#include <vector>

#include "attr.h"
#include "mvar_crv_proj.h"
#include "trim_uv_extra.h"
#include "common/exception_guard.h"

namespace
{

void EvalE3(const CagdCrvStruct *Crv, double t, double P[3])
{
    double buf[CAGD_MAX_PT_SIZE];
    CagdCrvEvalToData(Crv, t, buf);
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int n = CAGD_NUM_OF_PT_COORD(Crv->PType);
    const double w = rational ? buf[0] : 1.0;
    for (int c = 0; c < 3; c++)
        P[c] = c < n ? buf[c + (rational ? 1 : 0)] / w : 0.0;
}

MvarPolylineStruct *Prepend(MvarPolylineStruct *List, std::vector<MvarPtStruct *> &Pts)
{
    if (Pts.size() < 2) {
        for (MvarPtStruct *p : Pts)
            MvarPtFree(p);
        Pts.clear();
        return List;
    }
    for (size_t i = 0; i + 1 < Pts.size(); i++)
        Pts[i]->Pnext = Pts[i + 1];
    MvarPolylineStruct *poly = MvarPolylineNew(Pts.front());
    poly->Pnext = List;
    Pts.clear();
    return poly;
}

// The attributes with their reference pointers: the general copy leaves
// pointers out, but a reference (a model face a piece lies on) must survive
// the change of carrier.
VornAttribStruct *CopyAttrsWithRefs(const VornAttribStruct *Src)
{
    VornAttribStruct *out = AttrCopyAttributes(Src);
    for (const VornAttribStruct *a = Src; a != nullptr; a = a->Pnext) {
        if (a->Type != VORN_ATTR_REFPTR)
            continue;
        if (a->Name != nullptr)
            AttrSetRefPtrAttrib(&out, a->Name, a->U.RefPtr);
        else
            AttrIDSetRefPtrAttrib(&out, a->ID, a->U.RefPtr);
    }
    return out;
}

// The point of the segment from Inside (a sample inside the trimmed domain)
// to Outside where the segment leaves the domain, found by halving to the
// last representable step; every coordinate is interpolated along the
// segment, so the point keeps the meaning of the samples' other values.
MvarPtStruct *BoundaryCrossing(const TrimSrfStruct *TrimSrf, const MvarPtStruct *Inside,
                               const MvarPtStruct *Outside)
{
    const int dim = std::min(Inside->Dim, Outside->Dim);
    MvarPtStruct *at = MvarPtNew(dim);
    auto place = [&](double f) {
        for (int c = 0; c < dim; c++)
            at->Pt[c] = Inside->Pt[c] + f * (Outside->Pt[c] - Inside->Pt[c]);
    };
    double in = 0.0, out = 1.0;
    for (int i = 0; i < 60 && out - in > 1e-15; i++) {
        const double mid = 0.5 * (in + out);
        place(mid);
        (TrimIsPointInsideTrimSrfUV(TrimSrf, at->Pt) ? in : out) = mid;
    }
    place(in);
    at->Attr = AttrCopyAttributes(Inside->Attr);
    return at;
}

MvarPolylineStruct *Reversed(MvarPolylineStruct *List)
{
    MvarPolylineStruct *out = nullptr;
    while (List != nullptr) {
        MvarPolylineStruct *next = List->Pnext;
        List->Pnext = out;
        out = List;
        List = next;
    }
    return out;
}

} // namespace

extern "C" {

MvarPolylineStruct *MvarMVOrthoCrvProjOnSrf(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf,
                                            double Tol)
try {
    if (Crv == nullptr || Srf == nullptr || !(Tol > 0)) {
        VornWarningMsg("MvarMVOrthoCrvProjOnSrf: undefined curve, surface or tolerance");
        return nullptr;
    }
    double t0, t1, u0, u1, v0, v1;
    if (!CagdCrvDomain(Crv, &t0, &t1) || !CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return nullptr;
    const double len = CagdCrvArcLenPoly(Crv);
    const int n = static_cast<int>(std::clamp(std::ceil(2.0 * len / Tol), 64.0, 512.0));
    MvarDistSrfPointPrepStruct *prep = MvarDistSrfPointPrep(Srf);
    // A jump of the nearest point by more than a quarter of the domain
    // between neighbouring samples is a seam or another branch.
    const double jumpU = 0.25 * (u1 - u0), jumpV = 0.25 * (v1 - v0);
    MvarPolylineStruct *result = nullptr;
    std::vector<MvarPtStruct *> run;
    for (int i = 0; i <= n; i++) {
        const double t = t0 + (t1 - t0) * i / n;
        double p[3], uv[2];
        EvalE3(Crv, t, p);
        if (MvarDistSrfPoint(Srf, prep, p, 0, TRUE, 1e-3, 1e-10, nullptr, uv, 0) == nullptr) {
            result = Prepend(result, run);
            continue;
        }
        if (!run.empty() && (std::fabs(run.back()->Pt[0] - uv[0]) > jumpU ||
                             std::fabs(run.back()->Pt[1] - uv[1]) > jumpV))
            result = Prepend(result, run);
        MvarPtStruct *pt = MvarPtNew(3);
        pt->Pt[0] = uv[0];
        pt->Pt[1] = uv[1];
        pt->Pt[2] = t;
        run.push_back(pt);
    }
    result = Prepend(result, run);
    MvarDistSrfPointFree(prep);
    return Reversed(result);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPolylineStruct *MvarClipPolysToTrimSrf(const MvarPolylineStruct *Polys,
                                           const TrimSrfStruct *TrimSrf)
try {
    if (TrimSrf == nullptr)
        return nullptr;
    MvarPolylineStruct *result = nullptr;
    std::vector<MvarPtStruct *> run;
    for (const MvarPolylineStruct *poly = Polys; poly != nullptr; poly = poly->Pnext) {
        const MvarPtStruct *prev = nullptr;
        bool prevInside = false;
        for (const MvarPtStruct *pt = poly->Pl; pt != nullptr; pt = pt->Pnext) {
            const bool inside = TrimIsPointInsideTrimSrfUV(TrimSrf, pt->Pt) != FALSE;
            // A piece ends where its polyline crosses the trimming, not at
            // its last sample inside: a curve that ends on the boundary (a
            // sheet's edge, a face's edge) reaches it.
            if (prev != nullptr && inside != prevInside)
                run.push_back(inside ? BoundaryCrossing(TrimSrf, pt, prev)
                                     : BoundaryCrossing(TrimSrf, prev, pt));
            if (inside) {
                MvarPtStruct *copy = MvarPtCopy(pt);
                copy->Pnext = nullptr;
                run.push_back(copy);
            } else {
                result = Prepend(result, run);
            }
            prev = pt;
            prevInside = inside;
        }
        result = Prepend(result, run);
    }
    return Reversed(result);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPolylineStruct *MvarMVOrthoCrvProjOnTrimSrf(const CagdCrvStruct *Crv,
                                                const TrimSrfStruct *TrimSrf, double Tol)
try {
    if (TrimSrf == nullptr)
        return nullptr;
    MvarPolylineStruct *all = MvarMVOrthoCrvProjOnSrf(Crv, TrimSrf->Srf, Tol);
    MvarPolylineStruct *inside = MvarClipPolysToTrimSrf(all, TrimSrf);
    MvarPolylineFreeList(all);
    return inside;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *MvarCnvrtMVPolysToVornCrvs(const MvarPolylineStruct *Polys, int Dim)
try {
    if (Dim < 1 || Dim > 9)
        return nullptr;
    CagdCrvStruct *head = nullptr, *tail = nullptr;
    for (const MvarPolylineStruct *poly = Polys; poly != nullptr; poly = poly->Pnext) {
        int n = 0;
        for (const MvarPtStruct *pt = poly->Pl; pt != nullptr; pt = pt->Pnext)
            n++;
        if (n < 2)
            continue;
        CagdCrvStruct *crv = BspCrvNew(n, 2, CAGD_MAKE_PT_TYPE(FALSE, Dim));
        BspKnotUniformOpen(n, 2, crv->KnotVector);
        int i = 0;
        for (const MvarPtStruct *pt = poly->Pl; pt != nullptr; pt = pt->Pnext, i++)
            for (int c = 0; c < Dim; c++)
                crv->Points[c + 1][i] = c < pt->Dim ? pt->Pt[c] : 0.0;
        crv->Attr = CopyAttrsWithRefs(poly->Attr);
        (tail != nullptr ? tail->Pnext : head) = crv;
        tail = crv;
    }
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPolylineStruct *MvarCnvrtVornLinCrvsToMVPolys(const CagdCrvStruct *Crvs)
try {
    MvarPolylineStruct *result = nullptr;
    for (const CagdCrvStruct *crv = Crvs; crv != nullptr; crv = crv->Pnext) {
        if (crv->Order != 2) {
            VornWarningMsg("MvarCnvrtVornLinCrvsToMVPolys: a curve is not linear");
            MvarPolylineFreeList(result);
            return nullptr;
        }
        const bool rational = CAGD_IS_RATIONAL_PT(crv->PType);
        const int dim = CAGD_NUM_OF_PT_COORD(crv->PType);
        std::vector<MvarPtStruct *> pts;
        for (int i = 0; i < crv->Length; i++) {
            MvarPtStruct *pt = MvarPtNew(dim);
            const double w = rational ? crv->Points[0][i] : 1.0;
            for (int c = 0; c < dim; c++)
                pt->Pt[c] = crv->Points[c + 1][i] / w;
            pts.push_back(pt);
        }
        const bool kept = pts.size() >= 2;
        result = Prepend(result, pts);
        if (kept)
            result->Attr = CopyAttrsWithRefs(crv->Attr);
    }
    return Reversed(result);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
