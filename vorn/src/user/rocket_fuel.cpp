// The burn of a solid rocket-fuel grain: fronts placed so that the volume
// burned follows the wished thrust over time.
#include "user_rocket_fuel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "attr.h"
#include "common/exception_guard.h"

namespace vorn::user::rocket_fuel
{

// Divides a trivariate grain along one parameter direction so that the volume burned by each time
// step is proportional to the thrust integrated up to then. The thrust is integrated step by step
// into cumulative shares from 0 to 1, and each share is then turned into a burn parameter by a
// table lookup followed by bisection on the volume below that parameter. An optional morph
// callback may first change a private copy of the grain, so everything measured from the grain
// comes after it. The result is a list of either the front surfaces or the slabs between them,
// marked with their times.
constexpr int kMaxMorphCalls = 64;

// TV is borrowed: the entry function frees the grain itself. Min and Max bound the domain in Dir,
// and Sign is 1 or -1, chosen so that volumes come out positive.
struct Burn {
    const TrivTVStruct *TV;
    CagdSrfDirType Dir;
    double Min, Max, Sign;
};

// The volume of the grain between the burn start and s (signed by the
// orientation, made positive through Sign).
double VolumeBelow(const Burn &B, double S)
{
    if (S <= B.Min)
        return 0.0;
    if (S >= B.Max)
        S = B.Max;
    TrivTVStruct *region = TrivTVRegionFromTV(B.TV, B.Min, S, B.Dir);
    // NAN keeps a failed extraction apart from 0, which means that nothing has burned.
    if (region == nullptr)
        return NAN;
    const double v = TrivTVVolume(region, FALSE) * B.Sign;
    TrivTVFree(region);
    return v;
}

// Without a callback the thrust is a constant 1. Negative values count as 0, so the cumulative
// integral never falls and the fronts never have to move backwards.
double ThrustAt(UserRocketFuelThrustFuncType Thrust, void *Data, double T)
{
    return Thrust == nullptr ? 1.0 : std::max(0.0, Thrust(Data, T));
}

// Composite Simpson over [A, B] with N (even) intervals.
double Integral(UserRocketFuelThrustFuncType Thrust, void *Data, double A, double B, int N)
{
    // The weights need an even N; the caller rounds up to one. For N = 4 they are 1 4 2 4 1, so a
    // constant 1 over [0, 1] gives 12 * 0.25 / 3 = 1.
    const double h = (B - A) / N;
    double sum = ThrustAt(Thrust, Data, A) + ThrustAt(Thrust, Data, B);
    for (int i = 1; i < N; ++i)
        sum += (i % 2 == 1 ? 4.0 : 2.0) * ThrustAt(Thrust, Data, A + i * h);
    return sum * h / 3.0;
}

} // namespace vorn::user::rocket_fuel

namespace rf = vorn::user::rocket_fuel;

// Tol is read as the permitted error in the share of volume and overwritten with the largest error
// reached. Output 0 asks for front surfaces, any other value for slabs.
extern "C" VPObjectStruct *
UserRocketFuelDesign3D(const TrivTVStruct *Grain, int BurnDir, const int Samples[2], int NumSteps,
                       int Output, double *Tol, UserRocketFuelThrustFuncType Thrust,
                       void *Reserved1, void *Reserved2, UserRocketFuelMorphFuncType Morph,
                       void *Reserved3, void *CBData)
try {
    if (Grain == nullptr || BurnDir < 0 || BurnDir > 2 || Samples == nullptr || NumSteps < 1 ||
        Tol == nullptr || Reserved1 != nullptr || Reserved2 != nullptr || Reserved3 != nullptr) {
        VornWarningMsgPrintf("UserRocketFuelDesign3D: %s",
                             Grain == nullptr ? "no grain"
                             : BurnDir < 0 || BurnDir > 2
                                 ? "the burn direction must be 0, 1 or 2"
                             : NumSteps < 1 ? "at least one time step is needed"
                                            : "a bad request");
        return nullptr;
    }
    // Samples[0] is the number of intervals in the volume table, Samples[1] the number of Simpson
    // intervals within one time step. An odd count goes up by one, 5 to 6, and cannot pass 4096
    // because that limit is even.
    const int tableSize = std::clamp(Samples[0], 2, 4096);
    int simpson = std::clamp(Samples[1], 2, 4096);
    simpson += simpson % 2;
    const double tol = *Tol > 0 ? *Tol : 1e-9;

    // The morph is handed the address of this pointer and may replace the grain, so it works on a
    // copy and the caller's stays as it was.
    TrivTVStruct *grain = TrivTVCopy(Grain);
    if (grain == nullptr)
        return nullptr;
    if (Morph != nullptr) {
        double left = 1.0;
        // left starts at 1, so the morph runs at least once. It ends when left is no longer
        // positive, after 64 calls, or on a nonzero return, which does not cancel the design.
        for (int calls = 0; left > 0 && calls < rf::kMaxMorphCalls; ++calls) {
            if (Morph(CBData, &grain, &left) != 0)
                break;
            if (grain == nullptr) {
                VornWarningMsgPrintf("UserRocketFuelDesign3D: the morph failed");
                return nullptr;
            }
        }
    }
    double dom[6];
    TrivTVDomain(grain, &dom[0], &dom[1], &dom[2], &dom[3], &dom[4], &dom[5]);
    // dom holds a min and max pair per direction, so BurnDir 1 reads dom[2] and dom[3]. The sum
    // relies on the three direction constants being consecutive. Sign is provisional until the
    // total volume is known.
    rf::Burn burn{grain, static_cast<CagdSrfDirType>(CAGD_CONST_U_DIR + BurnDir), dom[2 * BurnDir],
                  dom[2 * BurnDir + 1], 1.0};
    const double total = TrivTVVolume(grain, FALSE);
    // Written as a negation so that a NaN volume is turned away as well.
    if (!(std::fabs(total) > 1e-300)) {
        TrivTVFree(grain);
        VornWarningMsgPrintf("UserRocketFuelDesign3D: the grain has no volume");
        return nullptr;
    }
    burn.Sign = total > 0 ? 1.0 : -1.0;
    const double volume = std::fabs(total);

    // The wished shares at the step times.
    std::vector<double> share(static_cast<size_t>(NumSteps) + 1, 0.0);
    // Time is normalised to 0..1 and step i covers (i - 1) / NumSteps to i / NumSteps, so share[i]
    // is the running integral up to the end of step i.
    for (int i = 1; i <= NumSteps; ++i)
        share[static_cast<size_t>(i)] =
            share[static_cast<size_t>(i) - 1] +
            rf::Integral(Thrust, CBData, static_cast<double>(i - 1) / NumSteps,
                         static_cast<double>(i) / NumSteps, simpson);
    const double thrustTotal = share.back();
    if (!(thrustTotal > 0) || !std::isfinite(thrustTotal)) {
        TrivTVFree(grain);
        VornWarningMsgPrintf("UserRocketFuelDesign3D: the thrust integral is not positive");
        return nullptr;
    }
    // After this a constant thrust over 4 steps gives 0, 0.25, 0.5, 0.75, 1. The last entry is
    // then set to exactly 1 against rounding.
    for (double &s : share)
        s /= thrustTotal;
    share.back() = 1.0;

    // The share of volume below tabulated burn parameters brackets each front.
    std::vector<double> params(static_cast<size_t>(tableSize) + 1), below(params.size());
    for (int k = 0; k <= tableSize; ++k) {
        params[static_cast<size_t>(k)] = burn.Min + (burn.Max - burn.Min) * k / tableSize;
        below[static_cast<size_t>(k)] = rf::VolumeBelow(burn, params[static_cast<size_t>(k)]) / volume;
    }
    std::vector<double> fronts(share.size());
    double worst = 0.0;
    for (size_t i = 0; i < share.size(); ++i) {
        const double want = share[i];
        size_t k = 1;
        // Stops at the first table entry that reaches the wanted share, or at the last one. With
        // shares 0, 0.25, 0.5, 0.75, 1 and want = 0.3 it stops at k = 2, and the front lies
        // between params[1] and params[2].
        while (k + 1 < params.size() && below[k] < want)
            ++k;
        double a = params[k - 1], b = params[k], s = i == 0 ? burn.Min : b;
        double err = std::fabs((i == 0 ? 0.0 : below[k]) - want);
        // The first and last fronts are the domain's ends by definition, so they are set exactly
        // and add no error.
        if (i == 0 || i + 1 == share.size()) {
            s = i == 0 ? burn.Min : burn.Max;
            err = 0.0;
        } else {
            // s starts at the bracket's upper end, so a table entry already within tol is taken
            // without bisection. Otherwise the half that still brackets the wanted share is kept.
            for (int it = 0; it < 200 && !(err <= tol); ++it) {
                s = 0.5 * (a + b);
                const double got = rf::VolumeBelow(burn, s) / volume;
                err = std::fabs(got - want);
                (got < want ? a : b) = s;
                // Ends the search once the bracket is down to about the resolution of a double at
                // this domain's magnitude, where more halving gains nothing.
                if (b - a <= 1e-15 * (std::fabs(burn.Max) + std::fabs(burn.Min) + 1))
                    break;
            }
        }
        worst = std::max(worst, err);
        fronts[i] = s;
    }
    *Tol = worst;

    // A list object, one member per front or slab, so that each can be
    // picked by its index.
    VPObjectStruct *result = VPGenLISTObject(nullptr);
    if (Output == 0) {
        for (size_t i = 0; i < fronts.size(); ++i) {
            CagdSrfStruct *srf = TrivSrfFromTV(grain, fronts[i], burn.Dir, FALSE);
            if (srf == nullptr)
                continue;
            const double time = static_cast<double>(i) / NumSteps;
            AttrSetRealAttrib(&srf->Attr, "time", time);
            VPObjectStruct *obj = VPGenSRFObject(srf);
            AttrSetObjectRealAttrib(obj, "time", time);
            VPListObjectAppend(result, obj);
        }
    } else {
        for (size_t i = 1; i < fronts.size(); ++i) {
            if (!(fronts[i] > fronts[i - 1]))
                continue; // no thrust in the step: nothing burns
            TrivTVStruct *slab = TrivTVRegionFromTV(grain, fronts[i - 1], fronts[i], burn.Dir);
            if (slab == nullptr)
                continue;
            VPObjectStruct *obj = VPGenTRIVARObject(slab);
            // A slab carries the time at which its step ends. Skipped slabs shift the list
            // positions, so this attribute is what ties a slab to its step.
            AttrSetObjectRealAttrib(obj, "time", static_cast<double>(i) / NumSteps);
            VPListObjectAppend(result, obj);
        }
    }
    // With no member at all the caller gets null, not an empty list.
    if (VPListObjectGet(result, 0) == nullptr) {
        VPFreeObject(result);
        result = nullptr;
    }
    TrivTVFree(grain);
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
