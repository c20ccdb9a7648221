// Volumetric models from trimmed surfaces: the untrimmed surface is revolved,
// ruled, extruded or swept into a trivariate, and the trimmed solid is bounded by the
// trimmed surface at both ends of the trivariate's w and by the surfaces its
// trimming curves sweep out on the way.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "geom.h"
#include "vmdl.h"
#include "common/exception_guard.h"

namespace
{

// Appends Srf (untrimmed) or Trimmed to the chain ending at *Tail.
void Append(TrimSrfStruct ***Tail, TrimSrfStruct *Trimmed)
{
    **Tail = Trimmed;
    *Tail = &Trimmed->Pnext;
}

// The iso-surface of TV at w carrying copies of Loops (uv curves only: the
// Euclidean images belonged to another surface).
TrimSrfStruct *CapAt(const TrivTVStruct *TV, double W, const TrimCrvStruct *Loops)
{
    CagdSrfStruct *srf = TrivSrfFromTV(TV, W, CAGD_CONST_W_DIR, FALSE);
    if (srf == nullptr)
        return nullptr;
    TrimCrvStruct *loops = TrimCrvCopyList(Loops);
    for (TrimCrvStruct *loop = loops; loop != nullptr; loop = loop->Pnext)
        for (TrimCrvSegStruct *seg = loop->TrimCrvSegList; seg != nullptr; seg = seg->Pnext) {
            CagdCrvFree(seg->EucCrv);
            seg->EucCrv = nullptr;
        }
    TrimSrfStruct *cap = TrimSrfNew(srf, loops, TRUE);
    if (cap == nullptr) {
        CagdSrfFree(srf);
        TrimCrvFreeList(loops);
    }
    return cap;
}

// The volume element of TV bounded by the caps at its w ends and the side
// surfaces (each wrapped as an untrimmed surface, in the order of the
// trimming segments). Takes ownership of TV and Sides (a chain).
VMdlVModelStruct *ElementModel(TrivTVStruct *TV, const TrimSrfStruct *TSrf, CagdSrfStruct *Sides)
{
    double uMin, uMax, vMin, vMax, wMin, wMax;
    TrivTVDomain(TV, &uMin, &uMax, &vMin, &vMax, &wMin, &wMax);
    TrimSrfStruct *bndry = nullptr, **tail = &bndry;
    bool ok = true;
    for (const double w : {wMin, wMax}) {
        TrimSrfStruct *cap = CapAt(TV, w, TSrf->TrimCrvList);
        ok = ok && cap != nullptr;
        if (cap != nullptr)
            Append(&tail, cap);
    }
    while (Sides != nullptr) {
        CagdSrfStruct *side = Sides;
        Sides = Sides->Pnext;
        side->Pnext = nullptr;
        TrimSrfStruct *wrapped = ok ? TrimSrfNew(side, nullptr, TRUE) : nullptr;
        if (wrapped == nullptr) {
            CagdSrfFree(side);
            ok = false;
            continue;
        }
        Append(&tail, wrapped);
    }
    VMdlVolumeElementStruct *element = ok ? VMdlVolumeElementNew(TV, bndry) : nullptr;
    if (element == nullptr) {
        TrivTVFree(TV);
        TrimSrfFreeList(bndry);
        return nullptr;
    }
    VMdlVModelStruct *model = VMdlVModelNew(element);
    if (model == nullptr)
        VMdlVolumeElementFree(element);
    return model;
}

// Applies Make to every curve of the chain Crvs, collecting the surfaces; the
// curves are freed. Null when any fails.
template <typename MakeSide> CagdSrfStruct *SidesOf(CagdCrvStruct *Crvs, MakeSide Make)
{
    CagdSrfStruct *sides = nullptr, **tail = &sides;
    bool ok = true;
    for (const CagdCrvStruct *crv = Crvs; crv != nullptr && ok; crv = crv->Pnext) {
        CagdSrfStruct *side = Make(crv);
        ok = side != nullptr;
        if (ok) {
            *tail = side;
            tail = &side->Pnext;
        }
    }
    CagdCrvFreeList(Crvs);
    if (!ok) {
        CagdSrfFreeList(sides);
        return nullptr;
    }
    return sides;
}

// The curves of the chain Crvs (consumed) cut where they are only C0 (an
// interior knot of multiplicity Order - 1 or more): a wall swept from a
// polygon is then a flat face per edge, not one surface folded at the
// corners.
// Whether the curve turns at its control point K (one the curve passes
// through): the legs of the control polygon into and out of it differ in
// direction. A circle's quarter points, where the knots repeat too, are
// smooth.
bool IsCorner(const CagdCrvStruct *Crv, int K)
{
    if (K <= 0 || K + 1 >= Crv->Length)
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int dim = std::min(3, CAGD_NUM_OF_PT_COORD(Crv->PType));
    auto at = [&](int I, int C) {
        const double w = rational ? Crv->Points[0][I] : 1.0;
        return C < dim ? Crv->Points[C + 1][I] / w : 0.0;
    };
    double a[3], b[3];
    for (int c = 0; c < 3; ++c) {
        a[c] = at(K, c) - at(K - 1, c);
        b[c] = at(K + 1, c) - at(K, c);
    }
    const double cr[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]),
                 lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    if (la == 0.0 || lb == 0.0)
        return true;
    const double sine = std::sqrt(cr[0] * cr[0] + cr[1] * cr[1] + cr[2] * cr[2]) / (la * lb);
    const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    // Fitted curves bend a little at their knots: a corner turns visibly.
    return sine > 1e-3 || dot < 0.0;
}

CagdCrvStruct *SplitAtCorners(CagdCrvStruct *Crvs)
{
    CagdCrvStruct *out = nullptr, **tail = &out;
    while (Crvs != nullptr) {
        CagdCrvStruct *crv = Crvs;
        Crvs = Crvs->Pnext;
        crv->Pnext = nullptr;
        std::vector<double> corners;
        if (CAGD_IS_BSPLINE_CRV(crv) && !crv->Periodic) {
            const double *kv = crv->KnotVector;
            for (int i = crv->Order; i < crv->Length;) {
                int j = i;
                while (j < crv->Length && kv[j] == kv[i])
                    ++j;
                if (j - i >= crv->Order - 1 && IsCorner(crv, i - 1))
                    corners.push_back(kv[i]);
                i = j;
            }
        }
        CagdPtStruct *params = nullptr;
        for (auto it = corners.rbegin(); it != corners.rend(); ++it) {
            CagdPtStruct *pt = CagdPtNew();
            pt->Pt[0] = *it;
            pt->Pnext = params;
            params = pt;
        }
        CagdCrvStruct *pieces = params != nullptr ? CagdCrvSubdivAtParams(crv, params, 0.0, TRUE, nullptr)
                                                  : nullptr;
        CagdPtFreeList(params);
        if (pieces != nullptr)
            CagdCrvFree(crv);
        else
            pieces = crv;
        *tail = pieces;
        while (*tail != nullptr)
            tail = &(*tail)->Pnext;
    }
    return out;
}

bool CheckTrimSrf(const TrimSrfStruct *TSrf)
{
    if (TSrf == nullptr || TSrf->Srf == nullptr) {
        VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    return true;
}

// A rigid motion taking the line through Pt along Dir to the Z axis.
bool AxisToZ(const double Pt[3], const double Dir[3], VornHmgnMatType ToZ)
{
    const double len = std::sqrt(Dir[0] * Dir[0] + Dir[1] * Dir[1] + Dir[2] * Dir[2]);
    if (!(len > 0.0) || !std::isfinite(len))
        return false;
    const double z[3] = {Dir[0] / len, Dir[1] / len, Dir[2] / len};
    // Any unit x orthogonal to z, and y = z x x completes a right-handed frame.
    double x[3];
    if (std::fabs(z[0]) < 0.9) {
        x[0] = 0.0, x[1] = z[2], x[2] = -z[1];
    } else {
        x[0] = -z[2], x[1] = 0.0, x[2] = z[0];
    }
    const double xl = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    for (double &c : x)
        c /= xl;
    const double y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    // Row-vector convention: p' = p M; the columns of the rotation hold x, y, z.
    VornHmgnMatType rot, shift;
    MatGenUnitMat(rot);
    for (int r = 0; r < 3; ++r) {
        rot[r][0] = x[r];
        rot[r][1] = y[r];
        rot[r][2] = z[r];
    }
    MatGenMatTrans(-Pt[0], -Pt[1], -Pt[2], shift);
    MatMultTwo4by4(ToZ, shift, rot);
    return true;
}

} // namespace

extern "C" {

VMdlVModelStruct *VMdlOfRevAxisTrimSrf(const TrimSrfStruct *TSrf, const double AxisPt[3], const double AxisDir[3],
                                       double StartAngle, double EndAngle, VornBType Rational)
try {
    if (!CheckTrimSrf(TSrf))
        return nullptr;
    VornHmgnMatType toZ, fromZ;
    if (AxisPt == nullptr || AxisDir == nullptr || !AxisToZ(AxisPt, AxisDir, toZ) ||
        !MatInverseMatrix(toZ, fromZ)) {
        VornGeomFatalError(GEOM_ERR_ZERO_LENGTH_VEC);
        return nullptr;
    }
    TrimSrfStruct *placed = TrimSrfCopy(TSrf);
    if (placed == nullptr)
        return nullptr;
    TrimSrfMatTransform(placed, toZ);
    const VornBType polynomial = Rational ? FALSE : TRUE;
    TrivTVStruct *tv = TrivTVOfRev2(placed->Srf, polynomial, StartAngle, EndAngle);
    CagdSrfStruct *sides =
        tv != nullptr ? SidesOf(TrimGetTrimmingCurves(placed, FALSE, TRUE), [&](const CagdCrvStruct *Crv) {
            return CagdSurfaceRev2(Crv, polynomial, StartAngle, EndAngle);
        })
                      : nullptr;
    VMdlVModelStruct *model = sides != nullptr ? ElementModel(tv, placed, sides) : nullptr;
    if (model == nullptr && sides == nullptr)
        TrivTVFree(tv);
    TrimSrfFree(placed);
    if (model != nullptr)
        VMdlVModelMatTransform(model, fromZ);
    return model;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VMdlVModelStruct *VMdlRuledTrimSrf(const TrimSrfStruct *TSrf, const CagdSrfStruct *Srf, int OtherOrder,
                                   int OtherLength)
try {
    if (!CheckTrimSrf(TSrf) || Srf == nullptr) {
        if (TSrf != nullptr)
            VornMdlFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    TrivTVStruct *tv = TrivRuledTV(TSrf->Srf, Srf, OtherOrder, OtherLength);
    if (tv == nullptr)
        return nullptr;
    // The trimming curves on both end surfaces, ruled pairwise: the ruled
    // trivariate is linear in w, so its side walls are exactly these.
    double uMin, uMax, vMin, vMax, wMin, wMax;
    TrivTVDomain(tv, &uMin, &uMax, &vMin, &vMax, &wMin, &wMax);
    TrimSrfStruct *first = CapAt(tv, wMin, TSrf->TrimCrvList), *last = CapAt(tv, wMax, TSrf->TrimCrvList);
    CagdCrvStruct *lastCrvs = last != nullptr ? TrimGetTrimmingCurves(last, FALSE, TRUE) : nullptr;
    const CagdCrvStruct *partner = lastCrvs;
    CagdSrfStruct *sides = nullptr;
    if (first != nullptr && lastCrvs != nullptr)
        sides = SidesOf(TrimGetTrimmingCurves(first, FALSE, TRUE), [&](const CagdCrvStruct *Crv) {
            const CagdCrvStruct *other = partner;
            if (other == nullptr)
                return static_cast<CagdSrfStruct *>(nullptr);
            partner = partner->Pnext;
            return CagdRuledSrf(Crv, other, 2, 2);
        });
    CagdCrvFreeList(lastCrvs);
    TrimSrfFree(first);
    TrimSrfFree(last);
    if (sides == nullptr) {
        TrivTVFree(tv);
        return nullptr;
    }
    return ElementModel(tv, TSrf, sides);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VMdlVModelStruct *VMdlExtrudeTrimSrf(const TrimSrfStruct *TrimSrf, const VornVecType Vec, double /*Number*/)
try {
    if (!CheckTrimSrf(TrimSrf))
        return nullptr;
    if (Vec == nullptr || !(Vec[0] * Vec[0] + Vec[1] * Vec[1] + Vec[2] * Vec[2] > 0.0)) {
        VornGeomFatalError(GEOM_ERR_ZERO_LENGTH_VEC);
        return nullptr;
    }
    TrivTVStruct *tv = TrivExtrudeTV(TrimSrf->Srf, Vec, 2);
    if (tv == nullptr)
        return nullptr;
    CagdVecStruct along{};
    std::copy(Vec, Vec + 3, along.Vec);
    CagdSrfStruct *sides = SidesOf(SplitAtCorners(TrimGetTrimmingCurves(TrimSrf, FALSE, TRUE)),
                                   [&](const CagdCrvStruct *Crv) { return CagdExtrudeSrf(Crv, &along); });
    if (sides == nullptr) {
        TrivTVFree(tv);
        return nullptr;
    }
    return ElementModel(tv, TrimSrf, sides);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VMdlVModelStruct *VMdlSweepTrimSrf(const TrimSrfStruct *TSrf, const CagdCrvStruct *Axis,
                                   const CagdCrvStruct *ScaleCrv, double Scale, const void *Frame, int FrameKind)
try {
    if (!CheckTrimSrf(TSrf))
        return nullptr;
    if (Axis == nullptr) {
        VornMdlFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    TrivTVStruct *tv = TrivSweepTV(TSrf->Srf, Axis, ScaleCrv, Scale, Frame, FrameKind);
    if (tv == nullptr)
        return nullptr;
    // The trimming curves are swept by the same rules as the surface, so
    // every wall meets the trivariate's volume along the curve's track.
    CagdSrfStruct *sides = SidesOf(TrimGetTrimmingCurves(TSrf, FALSE, TRUE), [&](const CagdCrvStruct *Crv) {
        return CagdSweepSrf(Crv, Axis, ScaleCrv, Scale, Frame, FrameKind, nullptr);
    });
    if (sides == nullptr) {
        TrivTVFree(tv);
        return nullptr;
    }
    return ElementModel(tv, TSrf, sides);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
