// Fillets between two surfaces as a closed model (the bridge trivariate's six
// faces glued along their twelve edges) and as a volumetric model.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "triv_fillet.h"
#include "vmdl_bool.h"
#include "vmdl_fillet.h"
#include "common/exception_guard.h"
#include "common/srf_boundary.h"

namespace
{

using VFilletV3 = std::array<double, 3>;

// Evaluates Crv at t as a point in space. Rational values are divided by their weight, so {2, 6,
// 4, 8} gives (3, 2, 4), and coordinates the point type lacks become 0.
bool VFilletCrvPoint(const CagdCrvStruct *Crv, double t, VFilletV3 &P)
{
    const double *p = CagdCrvEval(Crv, t);
    if (p == nullptr)
        return false;
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int dim = CAGD_NUM_OF_PT_COORD(Crv->PType);
    for (int k = 0; k < 3; ++k)
        P[k] = k < dim ? (rational ? p[k + 1] / p[0] : p[k]) : 0.0;
    return true;
}

// Compares per axis, not by distance: with Tol 0.01, points 0.009 apart on all three axes count as
// near though they lie about 0.016 apart.
bool VFilletNear(const VFilletV3 &A, const VFilletV3 &B, double Tol)
{
    return std::fabs(A[0] - B[0]) <= Tol && std::fabs(A[1] - B[1]) <= Tol &&
           std::fabs(A[2] - B[2]) <= Tol;
}

// A face's edge as a curve in space running like its domain edge: bottom,
// right, top, left counter-clockwise.
CagdCrvStruct *VFilletEdgeCrv(const CagdSrfStruct *Srf, int Edge)
{
    double u0, u1, v0, v1;
    vorn::SrfParamDomain(Srf, u0, u1, v0, v1);
    CagdCrvStruct *crv = Edge == 0   ? CagdCrvFromSrf(Srf, v0, CAGD_CONST_V_DIR)
                         : Edge == 1 ? CagdCrvFromSrf(Srf, u1, CAGD_CONST_U_DIR)
                         : Edge == 2 ? CagdCrvFromSrf(Srf, v1, CAGD_CONST_V_DIR)
                                     : CagdCrvFromSrf(Srf, u0, CAGD_CONST_U_DIR);
    // Curves taken from the surface run with rising u or v, which is counter-clockwise for the
    // bottom and right edges; the top must run from u1 to u0 and the left from v1 to v0, so those
    // two are reversed.
    if (crv == nullptr || Edge < 2)
        return crv;
    CagdCrvStruct *rev = CagdCrvReverse(crv);
    CagdCrvFree(crv);
    return rev;
}

// An edge met on one face and still waiting for its neighbour. Seg belongs to the model; the
// points follow the first face's direction.
struct VFilletOpenEdge {
    MdlTrimSegStruct *Seg;
    VFilletV3 Start, Mid, End;
};

// The closed model of the six faces of TV (facing out).
MdlModelStruct *VFilletModel(const TrivTVStruct *TV, double Tol)
{
    TrivTVStruct *outward = nullptr;
    // A negative volume means the trivariate is turned inside out; reversing one parameter
    // direction flips the sign and so the side its faces look to.
    if (TrivTVVolume(TV, FALSE) < 0.0 &&
        (outward = TrivTVReverseDir(TV, CAGD_CONST_U_DIR)) == nullptr)
        return nullptr;
    CagdSrfStruct *faces[6];
    const bool ok = TrivBndrySrfsFromTV(outward != nullptr ? outward : TV, faces) != FALSE;
    TrivTVFree(outward);
    if (!ok)
        return nullptr;
    MdlModelStruct *model = MdlModelNew(nullptr, nullptr);
    if (model == nullptr) {
        for (CagdSrfStruct *f : faces)
            CagdSrfFree(f);
        return nullptr;
    }
    // Every part joins the model as soon as it is made, so one free cleans up.
    MdlTrimSrfStruct **faceTail = &model->TrimSrfList;
    MdlTrimSegStruct **segTail = &model->TrimSegList;
    std::vector<VFilletOpenEdge> open;
    bool built = true;
    int f = 0;
    for (; f < 6 && built; ++f) {
        MdlTrimSrfStruct *face = MdlTrimSrfNew(faces[f], nullptr);
        if (face == nullptr)
            break;
        // The face now owns the surface, and the cleared slot keeps the clean-up loop below from
        // freeing it twice.
        faces[f] = nullptr;
        *faceTail = face;
        faceTail = &face->Pnext;
        MdlLoopStruct *loop = face->LoopList = MdlLoopNew(nullptr);
        CagdCrvStruct *uv[4];
        if (loop == nullptr || !vorn::NewDomainBoundary(face->Srf, uv)) {
            built = false;
            break;
        }
        MdlTrimSegRefStruct **refTail = &loop->SegRefList;
        for (int e = 0; e < 4; ++e) {
            // After a failure the loop goes on without building, so that the remaining uv curves
            // are still freed.
            CagdCrvStruct *euc = built ? VFilletEdgeCrv(face->Srf, e) : nullptr;
            double t0 = 0.0, t1 = 1.0;
            VFilletV3 a, m, b;
            built = euc != nullptr && CagdCrvDomain(euc, &t0, &t1) &&
                    VFilletCrvPoint(euc, t0, a) && VFilletCrvPoint(euc, 0.5 * (t0 + t1), m) &&
                    VFilletCrvPoint(euc, t1, b);
            if (!built) {
                CagdCrvFree(euc);
                CagdCrvFree(uv[e]);
                continue;
            }
            // The face across this edge, met before, runs it the other way
            // on a closed boundary (or the same way on a face turned over).
            auto match = std::find_if(open.begin(), open.end(), [&](const VFilletOpenEdge &o) {
                // Ends alone would confuse an arc with the chord between the same corners, so the
                // middles must meet too; the middle parameter gives the same point whichever way
                // the edge runs.
                return VFilletNear(o.Mid, m, Tol) &&
                       ((VFilletNear(o.Start, b, Tol) && VFilletNear(o.End, a, Tol)) ||
                        (VFilletNear(o.Start, a, Tol) && VFilletNear(o.End, b, Tol)));
            });
            MdlTrimSegRefStruct *ref = nullptr;
            if (match != open.end()) {
                // If the first face ran the edge from A to B and this one runs it from B to A, the
                // new uv curve is turned round so that both uv curves follow the segment, and the
                // reference is marked reversed.
                const bool reversed = VFilletNear(match->Start, b, Tol);
                MdlTrimSegStruct *seg = match->Seg;
                seg->SrfSecond = face;
                seg->UVCrvSecond = reversed ? CagdCrvReverse(uv[e]) : uv[e];
                // Reversing made a new curve, so the original goes; otherwise the segment has
                // taken uv[e] itself.
                if (reversed)
                    CagdCrvFree(uv[e]);
                CagdCrvFree(euc);
                // Erasing invalidates match, hence the segment pointer taken beforehand, and it
                // stops a third edge from joining this segment.
                open.erase(match);
                ref = seg->UVCrvSecond != nullptr ? MdlTrimSegRefNew(seg, reversed) : nullptr;
            } else {
                MdlTrimSegStruct *seg = MdlTrimSegNew(uv[e], nullptr, euc, face, nullptr);
                if (seg == nullptr) {
                    CagdCrvFree(uv[e]);
                    CagdCrvFree(euc);
                    built = false;
                    continue;
                }
                *segTail = seg;
                segTail = &seg->Pnext;
                open.push_back({seg, a, m, b});
                ref = MdlTrimSegRefNew(seg, FALSE);
            }
            if (ref == nullptr) {
                built = false;
                continue;
            }
            *refTail = ref;
            refTail = &ref->Pnext;
        }
    }
    // Surfaces not yet handed to the model are freed here, from where the building stopped.
    for (; f < 6; ++f)
        CagdSrfFree(faces[f]);
    // Six faces of four edges make 24 visits: the first visit to a shared edge adds it to open and
    // the second removes it, so 12 shared edges leave open empty.
    if (!built || !open.empty()) {
        // An edge left unshared: the six faces do not close.
        if (built)
            VornMdlFatalError(CAGD_ERR_WRONG_SRF);
        MdlModelFree(model);
        return nullptr;
    }
    return model;
}

// The longest side of the control points' box, 5 for a box of 2 by 5 by 1, which scales the
// matching tolerance. The points need three coordinates, since Points[1] to Points[3] are read.
double VFilletSize(const TrivTVStruct *TV)
{
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    const int n = TV->UVPlane * TV->WLength;
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) {
            const double x = TV->Points[k + 1][i] / (rational ? TV->Points[0][i] : 1.0);
            lo[k] = std::min(lo[k], x);
            hi[k] = std::max(hi[k], x);
        }
    return std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
}

} // namespace

extern "C" {

// Builds the bridge trivariate and then its closed model; Model is required, FilletTV optional.
// Edges are matched within at least 1e-10 of the trivariate's size, so a size of 5000 gives a
// floor of 5e-7 even when Tolerance is 0.
VornBType VMdlCreateFillet(const VMdlParamsStruct *Params, const CagdSrfStruct *Srfs1,
                           const CagdSrfStruct *Srfs2, double Tension1, int WOrder, int WLength,
                           double Tension2, int NormalLength, int Method, VornBType AutoAlign,
                           TrivTVStruct **FilletTV, MdlModelStruct **Model, int *Index1,
                           int *Index2)
{
    return vorn::GuardedEntry("VMdlCreateFillet", [&]() -> VornBType {
        if (FilletTV != nullptr)
            *FilletTV = nullptr;
        if (Model == nullptr) {
            VornMdlFatalError(CAGD_ERR_UNDEF_SRF);
            return FALSE;
        }
        *Model = nullptr;
        const VMdlParamsStruct params = Params != nullptr ? *Params : VMdlDefaultParams();
        TrivTVStruct *tv = TrivTVFillet(Srfs1, Srfs2, Tension1, WOrder, WLength, Tension2,
                                        NormalLength, 0.0, 0.0, Method, AutoAlign, Index1, Index2);
        if (tv == nullptr)
            return FALSE;
        *Model = VFilletModel(tv, std::max(params.Tolerance, 1e-10 * VFilletSize(tv)));
        // The trivariate goes to the caller only along with a model; otherwise it is freed here.
        if (*Model == nullptr || FilletTV == nullptr)
            TrivTVFree(tv);
        else
            *FilletTV = tv;
        return *Model != nullptr ? TRUE : FALSE;
    });
}

VMdlVModelStruct *VMdlCreateFillet2(const VMdlParamsStruct *Params, const CagdSrfStruct *Srfs1,
                                    const CagdSrfStruct *Srfs2, double Tension1, int WOrder,
                                    int WLength, double Tension2, int NormalLength, int Method,
                                    VornBType KeepOrientation)
{
    return vorn::GuardedEntry("VMdlCreateFillet2", [&]() -> VMdlVModelStruct * {
        // The flag is turned over: keeping the orientation means passing no automatic alignment.
        TrivTVStruct *tv =
            TrivTVFillet(Srfs1, Srfs2, Tension1, WOrder, WLength, Tension2, NormalLength, 0.0,
                         0.0, Method, KeepOrientation ? FALSE : TRUE, nullptr, nullptr);
        if (tv == nullptr)
            return nullptr;
        // The conversion copies tv, so the original is freed whatever the result.
        VMdlVModelStruct *vmodel = VMdlCnvrtTrivar2VMdl(Params, tv, 0);
        TrivTVFree(tv);
        return vmodel;
    });
}

} // extern "C"
