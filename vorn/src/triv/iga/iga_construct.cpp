// Trivariates built into an arrangement (extrusions, revolutions, layers of
// surfaces), the defaults they are built with, and refinement and degree
// raising of the arrangement's trivariates in place.
#include <algorithm>
#include <cmath>
#include <mutex>

#include "geom.h"
#include "iga_store.h"
#include "common/exception_guard.h"

using namespace iga_store;

namespace
{

// Joins TV (taken over; null when its construction failed) to arrangement
// Id. The construction runs outside the lock; only the store is locked.
int Join(int Id, TrivTVStruct *TV, int Material)
{
    std::lock_guard<std::mutex> guard(Lock());
    Arrangement *a = Find(Id);
    // The lookup comes after the construction, as the arrangement may have been freed meanwhile or
    // never have existed. TV is owned here, so it has to be released.
    if (a == nullptr) {
        TrivTVFreeList(TV);
        return 0;
    }
    // Only the first trivariate of a chain joins; the rest is freed and unlinked so that no
    // pointer to it remains.
    if (TV != nullptr && TV->Pnext != nullptr) {
        TrivTVFreeList(TV->Pnext);
        TV->Pnext = nullptr;
    }
    // A null TV is passed on too, which leaves the handling of a failed construction to AddTv.
    return AddTv(*a, TV, nullptr, Material);
}

int Refused(int Id)
{
    // Takes the lock itself, so it must be called without it; code already under the lock calls
    // Fail directly.
    std::lock_guard<std::mutex> guard(Lock());
    Fail(Find(Id), TRIV_IGA_ERR_BAD_INPUT);
    return 0;
}

// A copy of the chain as polynomial or rational E3 B-splines.
CagdSrfStruct *Spatial(const CagdSrfStruct *Srf)
{
    CagdSrfStruct *head = nullptr, *tail = nullptr;
    for (; Srf != nullptr; Srf = Srf->Pnext) {
        // Rational surfaces stay rational, so their weights are kept, while the others become
        // plain three-coordinate points.
        const CagdPointType pt =
            CAGD_IS_RATIONAL_PT(Srf->PType) ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE;
        CagdSrfStruct *c = CagdCoerceSrfTo(Srf, pt, false);
        // Callers need knot vectors, which a Bezier surface does not have, so it is turned into a
        // B-spline and the intermediate copy is freed.
        if (c != nullptr && c->GType == CAGD_SBEZIER_TYPE) {
            CagdSrfStruct *b = CagdCnvrtBzr2BspSrf(c);
            CagdSrfFree(c);
            c = b;
        }
        // The result is all or nothing: one failed conversion frees the copies made so far, so a
        // caller never gets a shortened chain.
        if (c == nullptr) {
            CagdSrfFreeList(head);
            return nullptr;
        }
        c->Pnext = nullptr;
        (tail != nullptr ? tail->Pnext : head) = c;
        tail = c;
    }
    return head;
}

TrivTVStruct *FromLayers(const CagdSrfStruct *Srfs, int Order, int Interpolate)
{
    int n = 0;
    for (const CagdSrfStruct *s = Srfs; s != nullptr; s = s->Pnext)
        n++;
    // The layers act as the points of the third direction, so the order cannot exceed their
    // number: three surfaces allow order 2 or 3, and order 4 gives null.
    if (n < 2 || Order < 2 || Order > n)
        return nullptr;
    return Interpolate ? TrivTVInterpolateSrfs(Srfs, Order, CAGD_END_COND_OPEN,
                                               CAGD_CHORD_LEN_PARAM, nullptr)
                       : TrivTVFromSrfs(Srfs, Order, CAGD_END_COND_OPEN, nullptr);
}

} // namespace

VornBType TrivIGASetDefaultSeeding(int Id, CagdSrfDirType Dir, double MaxSpan, int Order)
try {
    std::lock_guard<std::mutex> guard(Lock());
    Arrangement *a = Find(Id);
    if (a == nullptr)
        return false;
    const int d = DirIndex(Dir);
    // Written as !(MaxSpan >= 0) so that NaN is refused as well, which MaxSpan < 0 would let
    // through. Zero is accepted for both the span and the order.
    if (d < 0 || !(MaxSpan >= 0) || Order < 0 || Order > CAGD_MAX_ORDER)
        return Fail(a, TRIV_IGA_ERR_BAD_INPUT);
    a->Dflt[d].MaxSpan = MaxSpan;
    a->Dflt[d].Order = Order;
    return true;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType TrivIGASetDefaultDomain(int Id, CagdSrfDirType Dir, double Min, double Max)
try {
    std::lock_guard<std::mutex> guard(Lock());
    Arrangement *a = Find(Id);
    if (a == nullptr)
        return false;
    const int d = DirIndex(Dir);
    // NaN and infinite limits are refused before either end is stored, so a failed call leaves the
    // old domain intact.
    if (d < 0 || !std::isfinite(Min) || !std::isfinite(Max))
        return Fail(a, TRIV_IGA_ERR_BAD_INPUT);
    a->Dflt[d].DomainMin = Min;
    a->Dflt[d].DomainMax = Max;
    return true;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

int TrivIGAExtrudeTV(int Id, const CagdSrfStruct *Srf, double Dx, double Dy, double Dz,
                     int Material)
try {
    if (Srf == nullptr)
        return Refused(Id);
    const VornVecType vec = {Dx, Dy, Dz};
    return Join(Id, TrivExtrudeTV(Srf, vec, 2), Material);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

int TrivIGAExtrudeTV2(int Id, const CagdSrfStruct *Srf, const CagdCrvStruct *Crv, int Material)
try {
    // The result has plain E3 points with no place for weights, so rational input is refused.
    // Periodic input is refused because the knots and points are copied below by the plain
    // lengths.
    if (Srf == nullptr || Crv == nullptr || CAGD_IS_RATIONAL_PT(Srf->PType) ||
        CAGD_IS_RATIONAL_PT(Crv->PType) || Srf->UPeriodic || Srf->VPeriodic || Crv->Periodic)
        return Refused(Id);
    CagdSrfStruct *s = Spatial(Srf);
    CagdCrvStruct *c = CagdCoerceCrvTo(Crv, CAGD_PT_E3_TYPE, false);
    // The curve's knot vector becomes the W knot vector, so a Bezier curve is converted first.
    if (c != nullptr && c->GType == CAGD_CBEZIER_TYPE) {
        CagdCrvStruct *b = CagdCnvrtBzr2BspCrv(c);
        CagdCrvFree(c);
        c = b;
    }
    TrivTVStruct *tv = nullptr;
    if (s != nullptr && c != nullptr) {
        tv = TrivBspTVNew(s->ULength, s->VLength, c->Length, s->UOrder, s->VOrder, c->Order,
                          CAGD_PT_E3_TYPE);
        if (tv != nullptr) {
            // Each direction takes its knots unchanged, length plus order of them: U and V from
            // the surface, W from the curve.
            std::copy(s->UKnotVector, s->UKnotVector + s->ULength + s->UOrder, tv->UKnotVector);
            std::copy(s->VKnotVector, s->VKnotVector + s->VLength + s->VOrder, tv->VKnotVector);
            std::copy(c->KnotVector, c->KnotVector + c->Length + c->Order, tv->WKnotVector);
            // Translation along the curve: every layer is the surface moved by
            // the curve's control point less its first one.
            for (int k = 0; k < c->Length; k++)
                for (int j = 0; j < s->VLength; j++)
                    for (int i = 0; i < s->ULength; i++)
                        for (int x = 1; x <= 3; x++)
                            tv->Points[x][TRIV_MESH_UVW(tv, i, j, k)] =
                                s->Points[x][i + j * s->ULength] + c->Points[x][k] -
                                c->Points[x][0];
        }
    }
    // The trivariate holds copies of the knots and points, so both temporaries can go whether or
    // not it was built.
    CagdSrfFreeList(s);
    CagdCrvFree(c);
    return Join(Id, tv, Material);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

int TrivIGATVofRevol(int Id, const CagdSrfStruct *Srf, const double Pt[3], const double Dir[3],
                     double StartAngle, double EndAngle, int Polynomial, int Material)
try {
    // An axis of zero length has no direction to turn about. The angle test is negated so that NaN
    // is refused along with an empty or reversed range.
    if (Srf == nullptr || Pt == nullptr || Dir == nullptr ||
        Dir[0] * Dir[0] + Dir[1] * Dir[1] + Dir[2] * Dir[2] == 0 || !(EndAngle > StartAngle))
        return Refused(Id);
    // Into a frame whose Z axis is the axis, turned there, and back.
    VornHmgnMatType toAxis, trans, toWorld;
    const VornVecType dir = {Dir[0], Dir[1], Dir[2]};
    GMGenMatrixZ2Dir(toAxis, dir);
    MatGenMatTrans(Pt[0], Pt[1], Pt[2], trans);
    // toWorld first turns Z onto Dir and then moves the origin to Pt; the other order would turn
    // the offset too. Its inverse, toLocal, brings the surface into the frame where the axis is Z.
    MatMultTwo4by4(toWorld, toAxis, trans);
    VornHmgnMatType toLocal;
    if (!MatInverseMatrix(toWorld, toLocal))
        return Refused(Id);
    // The transform works in place, so it is applied to a copy and the caller's surface stays as
    // it was.
    CagdSrfStruct *local = CagdSrfCopy(Srf);
    if (local == nullptr)
        return Join(Id, nullptr, Material);
    local->Pnext = nullptr;
    CagdSrfMatTransform(local, toLocal);
    TrivTVStruct *tv = TrivTVOfRev2(local, Polynomial != 0, StartAngle, EndAngle);
    CagdSrfFree(local);
    // The result is still in the local frame and must be taken back before it joins the
    // arrangement.
    if (tv != nullptr)
        TrivTVMatTransform(tv, toWorld);
    return Join(Id, tv, Material);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

int TrivIGATVFromSurfaces(int Id, const CagdSrfStruct *Srfs, int Order, int Interpolate,
                          int Material)
try {
    // Two surfaces are the least that can span the third direction; FromLayers makes the further
    // check against Order.
    if (Srfs == nullptr || Srfs->Pnext == nullptr)
        return Refused(Id);
    return Join(Id, FromLayers(Srfs, Order, Interpolate), Material);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

int TrivIGATVFromSurfaces2(int Id, const CagdSrfStruct *Srf, const double (*Mats)[4][4],
                           int NumMats, int Order, int Interpolate, int Material)
try {
    if (Srf == nullptr || Mats == nullptr || NumMats < 2)
        return Refused(Id);
    CagdSrfStruct *head = nullptr, *tail = nullptr;
    // Each matrix places one copy of the surface, and the copies are chained in matrix order,
    // which becomes the order of the layers.
    for (int m = 0; m < NumMats; m++) {
        CagdSrfStruct *c = CagdSrfCopy(Srf);
        if (c == nullptr)
            break;
        c->Pnext = nullptr;
        VornHmgnMatType mat;
        for (int r = 0; r < 4; r++)
            for (int k = 0; k < 4; k++)
                mat[r][k] = Mats[m][r][k];
        CagdSrfMatTransform(c, mat);
        (tail != nullptr ? tail->Pnext : head) = c;
        tail = c;
    }
    TrivTVStruct *tv = FromLayers(head, Order, Interpolate);
    // The placed copies serve only as input to FromLayers and are freed even when it returned
    // null.
    CagdSrfFreeList(head);
    return Join(Id, tv, Material);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

namespace
{

// Replaces trivariate TVId by Make(its trivariate); the new one, or null.
template <class F> const TrivTVStruct *Replace(int Id, int TVId, CagdSrfDirType Dir, F Make)
{
    // Make runs under this lock, so it must not call anything that locks, such as Refused or Join.
    std::lock_guard<std::mutex> guard(Lock());
    Arrangement *a = Find(Id);
    if (a == nullptr)
        return nullptr;
    Tv *t = a->FindTv(TVId);
    if (t == nullptr) {
        Fail(a, TRIV_IGA_ERR_NO_TV);
        return nullptr;
    }
    // Checked before Make runs, so Make can use DirIndex(Dir) as an array index without testing it
    // again.
    if (DirIndex(Dir) < 0) {
        Fail(a, TRIV_IGA_ERR_BAD_INPUT);
        return nullptr;
    }
    // Make must return a new trivariate and leave the old one alone. On null the old one stays in
    // place, and reporting the error is left to Make.
    TrivTVStruct *made = Make(t->Obj->U.Trivars);
    if (made == nullptr)
        return nullptr;
    // Freed only once its replacement exists. Pointers returned by earlier calls for this
    // trivariate become invalid here; the new one also belongs to the arrangement and must not be
    // freed by the caller.
    TrivTVFree(t->Obj->U.Trivars);
    t->Obj->U.Trivars = made;
    a->Changed();
    return made;
}

} // namespace

const TrivTVStruct *TrivIGATVRefine(int Id, int TVId, CagdSrfDirType Dir, double t)
try {
    return Replace(Id, TVId, Dir, [&](const TrivTVStruct *TV) -> TrivTVStruct * {
        double d[6];
        const int k = DirIndex(Dir);
        // The domain is stored as min and max pairs, so direction 1 is checked against d[2] and
        // d[3]. The parameter must lie strictly inside: on a domain of 0 to 1, 0.5 is accepted,
        // while 0, 1 and NaN are refused.
        if (!TrivTVDomain(TV, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]) ||
            !(t > d[2 * k] && t < d[2 * k + 1])) {
            Fail(Find(Id), TRIV_IGA_ERR_BAD_INDEX);
            return nullptr;
        }
        return TrivTVRefineAtParams(TV, Dir, false, &t, 1);
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

const TrivTVStruct *TrivIGATDegreeRaise(int Id, int TVId, CagdSrfDirType Dir)
try {
    return Replace(Id, TVId, Dir, [&](const TrivTVStruct *TV) -> TrivTVStruct * {
        TrivTVStruct *r = TrivTVDegreeRaise(TV, Dir);
        // Replace only passes a null on, so the failure is recorded here, through Find because the
        // lock is already held.
        if (r == nullptr)
            Fail(Find(Id), TRIV_IGA_ERR_CONSTRUCT);
        return r;
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
