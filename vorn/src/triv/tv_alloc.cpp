// Trivariates: allocation, copy and free.
#include "triv.h"

#include "common/ctl_mesh.h"
#include "common/knot_vectors.h"
#include "common/record_chain.h"
#include "common/record_checks.h"
#include "common/exception_guard.h"

namespace
{

// One parametric direction of a trivariate to be made; Order is given even for Bezier and power
// types, where it equals Length.
struct Direction {
    int Length;
    int Order;
    bool Periodic;
};

// The constructors below all end here. Type, directions and mesh size are checked before the first
// allocation, so a refusal there has nothing to release.
TrivTVStruct *NewTrivariate(TrivGeomType GType, CagdPointType PType, Direction U, Direction V,
                            Direction W)
{
    const bool bspline = GType == TRIV_TVBSPLINE_TYPE;
    if (!bspline && GType != TRIV_TVBEZIER_TYPE && GType != TRIV_TVPOWER_TYPE) {
        VornTrivFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    int meshSize = 0;
    if (!vorn::CheckPointType(VornTrivFatalError, PType))
        return nullptr;
    for (const Direction &d : {U, V, W})
        if (!vorn::CheckDirection(VornTrivFatalError, d.Length, d.Order, d.Periodic))
            return nullptr;
    if (!vorn::MeshSize(VornTrivFatalError, {U.Length, V.Length, W.Length}, meshSize))
        return nullptr;

    // Zeroed memory leaves the link, attribute, mesh and knot pointers null, so TrivTVFree can
    // take the record even when it is only partly filled.
    auto *tv = static_cast<TrivTVStruct *>(vorn::AllocZeroed(sizeof(TrivTVStruct)));
    if (tv == nullptr)
        return nullptr;
    tv->GType = GType;
    tv->PType = PType;
    tv->ULength = U.Length;
    tv->VLength = V.Length;
    tv->WLength = W.Length;
    // Control points in one uv layer: lengths 4, 5 and 6 give 20 here and 120 points in all.
    // TrivTVCopy derives its mesh size from this field, so it must stay in step with the lengths.
    tv->UVPlane = U.Length * V.Length;
    tv->UOrder = U.Order;
    tv->VOrder = V.Order;
    tv->WOrder = W.Order;
    tv->UPeriodic = U.Periodic;
    tv->VPeriodic = V.Periodic;
    tv->WPeriodic = W.Periodic;
    bool ok = vorn::AllocCtlMesh(tv->Points, PType, meshSize);
    // Bezier and power types keep null knot pointers, which TrivTVCopy accepts as having no knots.
    if (ok && bspline) {
        tv->UKnotVector = vorn::NewDefaultKnotVector(U.Length, U.Order, U.Periodic);
        tv->VKnotVector = vorn::NewDefaultKnotVector(V.Length, V.Order, V.Periodic);
        tv->WKnotVector = vorn::NewDefaultKnotVector(W.Length, W.Order, W.Periodic);
        ok = tv->UKnotVector != nullptr && tv->VKnotVector != nullptr && tv->WKnotVector != nullptr;
    }
    if (!ok) {
        TrivTVFree(tv);
        return nullptr;
    }
    return tv;
}

// Order equal to length makes the direction a single polynomial piece, such as 4 control points
// for a cubic.
Direction Bezier(int Length)
{
    return {Length, Length, false};
}

int KnotCount(int Length, int Order, VornBType Periodic)
{
    return vorn::KnotVectorLength(Length, Order, Periodic != FALSE);
}

} // namespace

extern "C" {

// A B-spline made without orders is Bezier-equivalent in every direction.
TrivTVStruct *TrivTVNew(TrivGeomType GType, CagdPointType PType, int ULength, int VLength,
                        int WLength)
try {
    return NewTrivariate(GType, PType, Bezier(ULength), Bezier(VLength), Bezier(WLength));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *TrivBzrTVNew(int ULength, int VLength, int WLength, CagdPointType PType)
try {
    return TrivTVNew(TRIV_TVBEZIER_TYPE, PType, ULength, VLength, WLength);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *TrivBspTVNew(int ULength, int VLength, int WLength, int UOrder, int VOrder,
                           int WOrder, CagdPointType PType)
try {
    return NewTrivariate(TRIV_TVBSPLINE_TYPE, PType, {ULength, UOrder, false},
                         {VLength, VOrder, false}, {WLength, WOrder, false});
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *TrivBspPeriodicTVNew(int ULength, int VLength, int WLength, int UOrder, int VOrder,
                                   int WOrder, VornBType UPeriodic, VornBType VPeriodic,
                                   VornBType WPeriodic, CagdPointType PType)
try {
    // Comparing with FALSE turns the flags into plain bools, so any nonzero value counts as
    // periodic.
    return NewTrivariate(TRIV_TVBSPLINE_TYPE, PType, {ULength, UOrder, UPeriodic != FALSE},
                         {VLength, VOrder, VPeriodic != FALSE},
                         {WLength, WOrder, WPeriodic != FALSE});
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *TrivPwrTVNew(int ULength, int VLength, int WLength, CagdPointType PType)
try {
    return TrivTVNew(TRIV_TVPOWER_TYPE, PType, ULength, VLength, WLength);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *TrivTVCopy(const TrivTVStruct *TV)
try {
    if (TV == nullptr)
        return nullptr;
    auto *copy = static_cast<TrivTVStruct *>(vorn::AllocZeroed(sizeof(TrivTVStruct)));
    if (copy == nullptr)
        return nullptr;
    *copy = *TV;
    // The assignment above also brought over the source's pointers. The link, attributes, mesh and
    // knots are therefore each replaced from here on; a pointer left as it was would be shared by
    // two trivariates and freed twice. A new pointer field in the struct needs the same treatment.
    copy->Pnext = nullptr;
    copy->Attr = AttrCopyAttributes(TV->Attr);
    // Widened before multiplying, so that the product is not formed in int.
    const size_t meshSize = static_cast<size_t>(TV->UVPlane) * TV->WLength;
    bool ok = vorn::CopyCtlMesh(copy->Points, TV->Points, TV->PType, meshSize);
    copy->UKnotVector =
        vorn::CopyDoubles(TV->UKnotVector, KnotCount(TV->ULength, TV->UOrder, TV->UPeriodic));
    copy->VKnotVector =
        vorn::CopyDoubles(TV->VKnotVector, KnotCount(TV->VLength, TV->VOrder, TV->VPeriodic));
    copy->WKnotVector =
        vorn::CopyDoubles(TV->WKnotVector, KnotCount(TV->WLength, TV->WOrder, TV->WPeriodic));
    // A null knot copy is a failure only where the source has knots; a Bezier source has none and
    // still copies.
    ok = ok && (TV->UKnotVector == nullptr || copy->UKnotVector != nullptr) &&
         (TV->VKnotVector == nullptr || copy->VKnotVector != nullptr) &&
         (TV->WKnotVector == nullptr || copy->WKnotVector != nullptr);
    if (!ok) {
        TrivTVFree(copy);
        return nullptr;
    }
    return copy;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// TrivTVCopy returns each copy with a null link, so joining the copies is left to the chain
// helper.
TrivTVStruct *TrivTVCopyList(const TrivTVStruct *TVList)
{
    return vorn::CopyChain(TVList, TrivTVCopy, TrivTVFree);
}

// Releases one trivariate and does not follow Pnext; null is accepted. The record itself goes
// last, because its fields lead to everything else. NewTrivariate and TrivTVCopy also use it to
// drop a half-built record.
void TrivTVFree(TrivTVStruct *TV)
try {
    if (TV == nullptr)
        return;
    vorn::FreeCtlMesh(TV->Points);
    VornFree(TV->UKnotVector);
    VornFree(TV->VKnotVector);
    VornFree(TV->WKnotVector);
    AttrFreeAttributes(&TV->Attr);
    VornFree(TV);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Needed for a chain because TrivTVFree on its own releases just the record it is given.
void TrivTVFreeList(TrivTVStruct *TVList)
{
    vorn::FreeChain(TVList, TrivTVFree);
}

} // extern "C"
