// Cubic Hermite curves and surfaces, and the Jacobian of surfaces and
// trivariates: improved in place on a copy, or its zero set polygonised.
#include "VornBindJacobians.h"

#include <algorithm>
#include <array>
#include <vector>

#include "VornBindConventions.h"
#include "VornInterpErrors.h"
#include "cagd.h"
#include "cagd_srf_extra.h"
#include "mvar_tv_jacobian.h"
#include "symb_srf_extra.h"
#include "user_tv_extra.h"

namespace {

// Samples in each direction, so 16 * 16 = 256 in all. It must stay above 1, because the grid step
// divides by one less than this.
constexpr int kJacobianSamples = 16;

bool IsPointLike(const VPObjectStruct *Obj)
{
    return Obj->ObjType == VP_OBJ_POINT || Obj->ObjType == VP_OBJ_VECTOR;
}

} // namespace

// Pos1 decides the result: four curves make a surface, and four points or vectors, in any mixture,
// make a curve. Any other combination is an error.
VPObjectStruct *GenHermiteObject(VPObjectStruct *Pos1, VPObjectStruct *Pos2,
                                 VPObjectStruct *Dir1, VPObjectStruct *Dir2)
{
    const VPObjectStruct *args[4] = {Pos1, Pos2, Dir1, Dir2};
    if (Pos1->ObjType == VP_OBJ_CURVE) {
        if (std::all_of(args, args + 4,
                        [](const VPObjectStruct *A) { return A->ObjType == VP_OBJ_CURVE; })) {
            CagdSrfStruct *srf =
                CagdCubicHermiteSrf(Pos1->U.Crvs, Pos2->U.Crvs, Dir1->U.Crvs, Dir2->U.Crvs);
            return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
        }
    } else if (std::all_of(args, args + 4, IsPointLike)) {
        CagdCrvStruct *crv = CagdCubicHermiteCrv(Pos1->U.Pt, Pos2->U.Pt, Dir1->U.Pt, Dir2->U.Pt);
        return crv != nullptr ? VPGenCRVObject(crv) : nullptr;
    }
    VornFatalError("HERMITE: Invalid parameters!");
    return nullptr;
}

// Needs two passes, since the mean direction isn't known until every normal has been added. The
// mean is left as a plain sum because its length cancels in the ratio. For normals (0,0,1) and
// (0,0,3) the sum is (0,0,4), the products are 4 and 12, and the ratio is 1/3.
double VornSrfJacobianRatio(const CagdSrfStruct *Srf)
{
    double uMin, uMax, vMin, vMax;
    if (!CagdSrfDomain(Srf, &uMin, &uMax, &vMin, &vMax))
        return 0.0;
    std::vector<std::array<double, 3>> normals;
    double mean[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < kJacobianSamples; ++i) {
        for (int j = 0; j < kJacobianSamples; ++j) {
            // Both ends of the domain are sampled: i = 0 gives uMin and i = 15 gives uMax.
            const double u = uMin + (uMax - uMin) * i / (kJacobianSamples - 1);
            const double v = vMin + (vMax - vMin) * j / (kJacobianSamples - 1);
            double du[3], dv[3];
            // Holding v constant leaves a curve that runs in u, so CAGD_CONST_V_DIR yields dS/du.
            // One failed tangent makes the whole ratio 0.
            if (!CagdSrfTangentToData(Srf, u, v, CAGD_CONST_V_DIR, FALSE, du) ||
                !CagdSrfTangentToData(Srf, u, v, CAGD_CONST_U_DIR, FALSE, dv))
                return 0.0;
            const std::array<double, 3> n = {du[1] * dv[2] - du[2] * dv[1],
                                             du[2] * dv[0] - du[0] * dv[2],
                                             du[0] * dv[1] - du[1] * dv[0]};
            for (int k = 0; k < 3; ++k)
                mean[k] += n[k];
            normals.push_back(n);
        }
    }
    double smallest = 0.0, largest = 0.0;
    bool first = true;
    for (const std::array<double, 3> &n : normals) {
        const double j = n[0] * mean[0] + n[1] * mean[1] + n[2] * mean[2];
        smallest = first ? j : std::min(smallest, j);
        largest = first ? j : std::max(largest, j);
        first = false;
    }
    // The products add up to the squared length of the sum, so a largest value of 0 means that the
    // normals cancel out or vanish. The test also prevents a division by zero.
    return largest > 0.0 ? smallest / largest : 0.0;
}

// Measures the ratio, lets the kernel change a copy in place and measures again, so the caller's
// surface is never touched. A negative kernel result gives null.
VPObjectStruct *SrfImproveJacobian(VPObjectStruct *Srf, const double *StepSize,
                                   const double *NumIters)
{
    VornSrfPtr copy(CagdSrfCopy(Srf->U.Srfs));
    if (!copy)
        return nullptr;
    const double before = VornSrfJacobianRatio(copy.get());
    if (SymbSrfJacobianImprove(copy.get(), *StepSize, VornBindRound(*NumIters)) < 0)
        return nullptr;
    double ratio = VornSrfJacobianRatio(copy.get());
    // If the ratio falls from 0.4 to 0.3, say, the result is a fresh copy of the input and 0.4 is
    // what gets printed.
    if (ratio < before) {
        // A move that untangles a fold may still narrow the spread elsewhere;
        // the caller asked for an improvement, so the original stands then.
        copy.reset(CagdSrfCopy(Srf->U.Srfs));
        ratio = before;
    }
    VornInterpPrintf("Jacobian min/max ratio in surface is %f\n", ratio);
    // Tested again because the second copy above may have failed.
    return copy ? VPGenSRFObject(copy.release()) : nullptr;
}

// Fineness is either one number, used in all three directions, or a list of three.
VPObjectStruct *TrivZeroJacobian(VPObjectStruct *TV, const double *Euclidean,
                                 const double *SamplingRate, VPObjectStruct *Fineness)
{
    double refine[3] = {0.0, 0.0, 0.0};
    if (Fineness->ObjType == VP_OBJ_NUMERIC) {
        refine[0] = refine[1] = refine[2] = Fineness->U.R;
    } else {
        // If the list is not accepted, refine keeps its three zeros and the computation still goes
        // ahead.
        std::vector<double> values;
        if (VornBindNumericParams(Fineness, nullptr, 3, values))
            std::copy(values.begin(), values.end(), refine);
    }
    return UserTVZeroJacobian(TV->U.Trivars, VornBindRound(*Euclidean) != 0,
                              VornBindRound(*SamplingRate), refine);
}

VPObjectStruct *TrivComputeJacobian(VPObjectStruct *TV)
{
    VornMVPtr jac(MvarCalculateTVJacobian(TV->U.Trivars));
    if (!jac)
        return nullptr;
    TrivTVStruct *tv = MvarCnvrtMVToTV(jac.get());
    return tv != nullptr ? VPGenTRIVARObject(tv) : nullptr;
}

VPObjectStruct *TrivImproveJacobian(VPObjectStruct *TV, const double *StepSize,
                                    const double *NumIters)
{
    VornTVPtr copy(TrivTVCopy(TV->U.Trivars));
    // Just results below -1.0 count as failure here, unlike the surface version, which rejects
    // anything negative. There is also no comparison with the input afterwards.
    if (!copy || MvarTrivJacobianImprove(copy.get(), *StepSize, VornBindRound(*NumIters)) < -1.0)
        return nullptr;
    return VPGenTRIVARObject(copy.release());
}
