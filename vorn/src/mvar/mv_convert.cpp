// Multivariates to and from curves, surfaces and trivariates (exact moves of
// the same data: the first direction is u), and the basis conversions of
// multivariates.
#include <algorithm>
#include <cstring>
#include <vector>

#include "common/ctl_mesh.h"
#include "mvar.h"
#include "triv.h"
#include "common/exception_guard.h"

namespace {

// Moves curves, surfaces and trivariates into multivariates of dimension 1, 2 and 3 and back, and
// turns power form into Bezier and Bezier into B-spline. On the way in, each parametric direction
// is described by a Direction and NewMultivariate builds the record from them. On the way out,
// MVDirections checks the multivariate and fills the same descriptions, from which the target is
// built. Results hold their own copies of points and knots. If a knot copy fails, the new record
// is freed and null is returned.
constexpr int kMaxTensorDim = 3;

// One direction of a tensor-product record.
struct Direction {
    int Length = 0;
    int Order = 0;
    bool Periodic = false;
    // Borrowed from the source record, which must outlive this description; the new record gets a
    // copy.
    const double *KnotVector = nullptr; // null unless B-spline
};

// The arrays PType stores (Points[0], the weights, only when rational).
void CopyPoints(double *const Dst[CAGD_MAX_PT_SIZE], double *const Src[CAGD_MAX_PT_SIZE],
                CagdPointType PType, int NumPts)
{
    // An E3 mesh moves arrays 1 to 3, a P3 mesh 0 to 3. Both sides must have these arrays, each
    // with room for NumPts values.
    const int numCoords = CAGD_NUM_OF_PT_COORD(PType);
    for (int k = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; k <= numCoords; ++k)
        std::memcpy(Dst[k], Src[k], sizeof(double) * NumPts);
}

// A periodic direction stores Order - 1 more knots: length 4 and order 3 give 7 knots when open
// and 4 + 3 + 2 = 9 when periodic.
int KnotCount(const Direction &Dir)
{
    return Dir.Length + Dir.Order + (Dir.Periodic ? Dir.Order - 1 : 0);
}

// A multivariate holding Points over the directions given.
MvarMVStruct *NewMultivariate(MvarGeomType GType, CagdPointType PType, const Direction *Dirs,
                              int Dim, double *const Points[CAGD_MAX_PT_SIZE],
                              const VornAttribStruct *Attr)
{
    // Fixed arrays, so Dim must not exceed kMaxTensorDim; the converters below pass 1, 2 or 3.
    int lengths[kMaxTensorDim], orders[kMaxTensorDim];
    for (int i = 0; i < Dim; ++i) {
        lengths[i] = Dirs[i].Length;
        // A periodic direction may be of a higher order than its length; the
        // record is made with a valid order and takes the real one below.
        orders[i] = std::min(Dirs[i].Order, Dirs[i].Length);
    }
    MvarMVStruct *mv = GType == MVAR_BSPLINE_TYPE ? MvarBspMVNew(Dim, lengths, orders, PType)
                                                   : MvarMVNew(Dim, GType, PType, lengths);
    if (mv == nullptr)
        return nullptr;
    for (int i = 0; GType == MVAR_BSPLINE_TYPE && i < Dim; ++i) {
        // The default knots were made for the limited order and an open direction, so the whole
        // vector is replaced. Copying before freeing means that on failure mv still owns its old
        // vector and can be freed as usual.
        double *knots = vorn::CopyDoubles(Dirs[i].KnotVector, KnotCount(Dirs[i]));
        if (knots == nullptr) {
            MvarMVFree(mv);
            return nullptr;
        }
        VornFree(mv->KnotVectors[i]);
        mv->KnotVectors[i] = knots;
        // A periodic direction of length 3 and order 4 was created with order 3 and gets 4 back
        // here, in step with the 3 + 4 + 3 = 10 knots just stored.
        mv->Orders[i] = Dirs[i].Order;
        mv->Periodic[i] = Dirs[i].Periodic ? TRUE : FALSE;
    }
    CopyPoints(mv->Points, Points, PType, MVAR_CTL_MESH_LENGTH(mv));
    mv->Attr = AttrCopyAttributes(Attr);
    return mv;
}

// Curve and surface kinds share one enumeration, so one switch serves both. Other kinds map to
// MVAR_UNDEF_TYPE, which the converters test before building anything.
MvarGeomType MvarKind(CagdGeomType GType)
{
    switch (GType) {
    case CAGD_CBEZIER_TYPE:
    case CAGD_SBEZIER_TYPE:
        return MVAR_BEZIER_TYPE;
    case CAGD_CBSPLINE_TYPE:
    case CAGD_SBSPLINE_TYPE:
        return MVAR_BSPLINE_TYPE;
    case CAGD_CPOWER_TYPE:
    case CAGD_SPOWER_TYPE:
        return MVAR_POWER_TYPE;
    default:
        return MVAR_UNDEF_TYPE;
    }
}

// Trivariates have an enumeration of their own and so need a separate switch with the same rule
// for unknown kinds.
MvarGeomType MvarKindOfTV(TrivGeomType GType)
{
    switch (GType) {
    case TRIV_TVBEZIER_TYPE:
        return MVAR_BEZIER_TYPE;
    case TRIV_TVBSPLINE_TYPE:
        return MVAR_BSPLINE_TYPE;
    case TRIV_TVPOWER_TYPE:
        return MVAR_POWER_TYPE;
    default:
        return MVAR_UNDEF_TYPE;
    }
}

// The multivariate's directions, when it has the dimension asked for.
bool MVDirections(const MvarMVStruct *MV, int Dim, const char *FuncName, Direction *Dirs)
{
    if (MV == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    // Checked before the loop below, which reads Dim entries from MV and writes as many to Dirs;
    // the caller must provide that room.
    if (MV->Dim != Dim) {
        VornFatalErrorPrintf("%s: a multivariate of dimension %d expected, not %d\n", FuncName,
                             Dim, MV->Dim);
        return false;
    }
    if (MV->GType != MVAR_BEZIER_TYPE && MV->GType != MVAR_BSPLINE_TYPE &&
        MV->GType != MVAR_POWER_TYPE) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    for (int i = 0; i < Dim; ++i) {
        Dirs[i].Length = MV->Lengths[i];
        Dirs[i].Order = MV->Orders[i];
        // A record without a Periodic array counts as open in each direction.
        Dirs[i].Periodic = MV->Periodic != nullptr && MV->Periodic[i];
        Dirs[i].KnotVector = MV->KnotVectors != nullptr ? MV->KnotVectors[i] : nullptr;
        // Refused here because TakeKnots later copies from this pointer. For Bezier and power
        // records null is the normal value.
        if (MV->GType == MVAR_BSPLINE_TYPE && Dirs[i].KnotVector == nullptr) {
            VornMvarFatalError(CAGD_ERR_INVALID_KV);
            return false;
        }
    }
    return true;
}

// Replaces a new record's knot vector by a copy of the direction's own.
bool TakeKnots(double *&Knots, const Direction &Dir)
{
    // Copy first, free second: on failure Knots still points at the old vector, and the caller can
    // free its record normally.
    double *copy = vorn::CopyDoubles(Dir.KnotVector, KnotCount(Dir));
    if (copy == nullptr)
        return false;
    VornFree(Knots);
    Knots = copy;
    return true;
}

// Power coefficients a_i (t^i) of one line of points -> Bezier coefficients
// b_j = sum_{i <= j} C(j, i) / C(n, i) a_i, n the degree.
void PowerLineToBezier(double *Line, int Stride, int Length, std::vector<double> &Scratch,
                       const std::vector<double> &Binomial)
{
    const int degree = Length - 1;
    // Row n, column k of the table from BinomialTable, which must have been built with this same
    // Length.
    auto choose = [&](int n, int k) { return Binomial[n * Length + k]; };
    // Worked case: 1 + 2t + 3t^2 has degree 2, so b_0 = 1, b_1 = 1 + (1/2) * 2 = 2 and b_2 = 1 +
    // (2/2) * 2 + 3 = 6, which is the value at t = 1.
    for (int j = 0; j < Length; ++j) {
        double sum = 0.0;
        for (int i = 0; i <= j; ++i)
            sum += choose(j, i) / choose(degree, i) * Line[i * Stride];
        // Later sums still read the old coefficients from Line, so results wait in Scratch, which
        // needs at least Length entries.
        Scratch[j] = sum;
    }
    for (int j = 0; j < Length; ++j)
        Line[j * Stride] = Scratch[j];
}

// Pascal's triangle up to row Length - 1, row-major with Length columns.
std::vector<double> BinomialTable(int Length)
{
    // Entries right of the diagonal stay zero. Length 3 gives the rows 1 0 0, 1 1 0 and 1 2 1.
    std::vector<double> table(static_cast<size_t>(Length) * Length, 0.0);
    for (int n = 0; n < Length; ++n) {
        table[n * Length] = 1.0;
        // The last entry of a row has no parent directly above it, hence the test k < n. Row 0
        // skips this loop, so row n - 1 exists whenever it is read.
        for (int k = 1; k <= n; ++k)
            table[n * Length + k] =
                table[(n - 1) * Length + k - 1] + (k < n ? table[(n - 1) * Length + k] : 0.0);
    }
    return table;
}

} // namespace

extern "C" {

MvarMVStruct *MvarCnvrtCrvToMV(const CagdCrvStruct *Crv)
try {
    // The null test must come first, as the kind is read through Crv.
    if (Crv == nullptr || MvarKind(Crv->GType) == MVAR_UNDEF_TYPE) {
        VornMvarFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    const Direction dir{Crv->Length, Crv->Order, Crv->Periodic != FALSE, Crv->KnotVector};
    return NewMultivariate(MvarKind(Crv->GType), Crv->PType, &dir, 1, Crv->Points, Crv->Attr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarCnvrtSrfToMV(const CagdSrfStruct *Srf)
try {
    if (Srf == nullptr || MvarKind(Srf->GType) == MVAR_UNDEF_TYPE) {
        VornMvarFatalError(CAGD_ERR_UNDEF_SRF);
        return nullptr;
    }
    const Direction dirs[2] = {
        {Srf->ULength, Srf->UOrder, Srf->UPeriodic != FALSE, Srf->UKnotVector},
        {Srf->VLength, Srf->VOrder, Srf->VPeriodic != FALSE, Srf->VKnotVector}};
    // The mesh is copied in its stored order, with no reshuffling. This relies on u running
    // fastest in the surface, as the first direction does in a multivariate.
    return NewMultivariate(MvarKind(Srf->GType), Srf->PType, dirs, 2, Srf->Points, Srf->Attr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarCnvrtTVToMV(const TrivTVStruct *TV)
try {
    if (TV == nullptr || MvarKindOfTV(TV->GType) == MVAR_UNDEF_TYPE) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    // The order u, v, w fixes the strides of the result: 1, ULength and ULength * VLength.
    const Direction dirs[3] = {
        {TV->ULength, TV->UOrder, TV->UPeriodic != FALSE, TV->UKnotVector},
        {TV->VLength, TV->VOrder, TV->VPeriodic != FALSE, TV->VKnotVector},
        {TV->WLength, TV->WOrder, TV->WPeriodic != FALSE, TV->WKnotVector}};
    return NewMultivariate(MvarKindOfTV(TV->GType), TV->PType, dirs, 3, TV->Points, TV->Attr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdCrvStruct *MvarCnvrtMVToCrv(const MvarMVStruct *MV)
try {
    Direction dir;
    if (!MVDirections(MV, 1, "MvarCnvrtMVToCrv", &dir))
        return nullptr;
    // What is neither Bezier nor power is B-spline here, since MVDirections has refused other
    // kinds. The periodic constructor also serves open directions, with the flag false.
    CagdCrvStruct *crv = MV->GType == MVAR_BEZIER_TYPE ? BzrCrvNew(dir.Length, MV->PType)
                         : MV->GType == MVAR_POWER_TYPE
                             ? PwrCrvNew(dir.Length, MV->PType)
                             : BspPeriodicCrvNew(dir.Length, dir.Order, dir.Periodic, MV->PType);
    if (crv == nullptr)
        return nullptr;
    // The constructor knows nothing of the source's knots, so its own vector is replaced; without
    // this the curve would have another parametrization.
    if (MV->GType == MVAR_BSPLINE_TYPE && !TakeKnots(crv->KnotVector, dir)) {
        CagdCrvFree(crv);
        return nullptr;
    }
    CopyPoints(crv->Points, MV->Points, MV->PType, dir.Length);
    crv->Attr = AttrCopyAttributes(MV->Attr);
    return crv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *MvarCnvrtMVToSrf(const MvarMVStruct *MV, VornBType BezierPatches)
try {
    Direction dirs[2];
    if (!MVDirections(MV, 2, "MvarCnvrtMVToSrf", dirs))
        return nullptr;
    const CagdPointType pType = MV->PType;
    CagdSrfStruct *srf =
        MV->GType == MVAR_BEZIER_TYPE  ? BzrSrfNew(dirs[0].Length, dirs[1].Length, pType)
        : MV->GType == MVAR_POWER_TYPE ? PwrSrfNew(dirs[0].Length, dirs[1].Length, pType)
                                       : BspPeriodicSrfNew(dirs[0].Length, dirs[1].Length,
                                                           dirs[0].Order, dirs[1].Order,
                                                           dirs[0].Periodic, dirs[1].Periodic,
                                                           pType);
    if (srf == nullptr)
        return nullptr;
    // If the second copy fails, srf already owns the first, so freeing srf releases both.
    if (MV->GType == MVAR_BSPLINE_TYPE &&
        (!TakeKnots(srf->UKnotVector, dirs[0]) || !TakeKnots(srf->VKnotVector, dirs[1]))) {
        CagdSrfFree(srf);
        return nullptr;
    }
    CopyPoints(srf->Points, MV->Points, pType, dirs[0].Length * dirs[1].Length);
    srf->Attr = AttrCopyAttributes(MV->Attr);
    // BezierPatches matters for B-splines alone; Bezier and power surfaces are returned as they
    // are.
    if (!BezierPatches || MV->GType != MVAR_BSPLINE_TYPE)
        return srf;
    // The B-spline surface is just an intermediate here and is freed once the patches are made.
    CagdSrfStruct *patches = CagdCnvrtBsp2BzrSrf(srf);
    CagdSrfFree(srf);
    return patches;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

TrivTVStruct *MvarCnvrtMVToTV(const MvarMVStruct *MV)
try {
    Direction dirs[3];
    if (!MVDirections(MV, 3, "MvarCnvrtMVToTV", dirs))
        return nullptr;
    const CagdPointType pType = MV->PType;
    const int ul = dirs[0].Length, vl = dirs[1].Length, wl = dirs[2].Length;
    TrivTVStruct *tv =
        MV->GType == MVAR_BEZIER_TYPE  ? TrivBzrTVNew(ul, vl, wl, pType)
        : MV->GType == MVAR_POWER_TYPE ? TrivPwrTVNew(ul, vl, wl, pType)
                                       : TrivBspPeriodicTVNew(ul, vl, wl, dirs[0].Order,
                                                              dirs[1].Order, dirs[2].Order,
                                                              dirs[0].Periodic, dirs[1].Periodic,
                                                              dirs[2].Periodic, pType);
    if (tv == nullptr)
        return nullptr;
    // The chain stops at the first failed copy. Directions not reached keep the constructor's
    // knots, and tv owns them all when it is freed.
    if (MV->GType == MVAR_BSPLINE_TYPE &&
        (!TakeKnots(tv->UKnotVector, dirs[0]) || !TakeKnots(tv->VKnotVector, dirs[1]) ||
         !TakeKnots(tv->WKnotVector, dirs[2]))) {
        TrivTVFree(tv);
        return nullptr;
    }
    CopyPoints(tv->Points, MV->Points, pType, ul * vl * wl);
    tv->Attr = AttrCopyAttributes(MV->Attr);
    return tv;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarCnvrtPwr2BzrMV(const MvarMVStruct *MV)
try {
    if (MV == nullptr || MV->GType != MVAR_POWER_TYPE) {
        VornMvarFatalError(CAGD_ERR_POWER_NO_SUPPORT);
        return nullptr;
    }
    MvarMVStruct *bezier = MvarMVCopy(MV);
    if (bezier == nullptr)
        return nullptr;
    // The copy is relabelled and then converted in place, so the caller's record keeps its power
    // coefficients.
    bezier->GType = MVAR_BEZIER_TYPE;
    const int meshLength = MVAR_CTL_MESH_LENGTH(bezier);
    const int numCoords = CAGD_NUM_OF_PT_COORD(bezier->PType);
    // The basis change is linear, so homogeneous coordinates convert alike.
    for (int dir = 0; dir < bezier->Dim; ++dir) {
        // Directions are converted one after another, each pass working on the result of the one
        // before. Lengths may differ, so table and scratch space are made anew for each direction.
        const int length = bezier->Lengths[dir], stride = bezier->SubSpaces[dir];
        const std::vector<double> binomial = BinomialTable(length);
        std::vector<double> scratch(length);
        for (int base = 0; base < meshLength; ++base) {
            // With lengths 2 and 3 and dir = 1, the stride is 2: bases 0 and 1 give (base / 2) % 3
            // = 0 and start lines, while 2 to 5 lie inside them. Without this test, points would
            // be converted repeatedly and lines would run past the mesh.
            if ((base / stride) % length != 0)
                continue; // not the first point of a line along dir
            for (int k = CAGD_IS_RATIONAL_PT(bezier->PType) ? 0 : 1; k <= numCoords; ++k)
                PowerLineToBezier(bezier->Points[k] + base, stride, length, scratch, binomial);
        }
    }
    return bezier;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarMVStruct *MvarCnvrtBzr2BspMV(const MvarMVStruct *MV)
try {
    if (MV == nullptr || MV->GType != MVAR_BEZIER_TYPE) {
        VornMvarFatalError(CAGD_ERR_BZR_CRV_EXPECT);
        return nullptr;
    }
    // Order = Length in every direction; the default open knots put the
    // domain at [0, 1], the Bezier domain.
    MvarMVStruct *bspline = MvarBspMVNew(MV->Dim, MV->Lengths, MV->Lengths, MV->PType);
    if (bspline == nullptr)
        return nullptr;
    // With order equal to length there are no interior knots, so the Bezier control points serve
    // unchanged as B-spline control points.
    CopyPoints(bspline->Points, MV->Points, MV->PType, MVAR_CTL_MESH_LENGTH(MV));
    bspline->Attr = AttrCopyAttributes(MV->Attr);
    return bspline;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
