// What the kernel-based constructions of surfaces and trivariates share: the
// record's settings (distance ratio, refinement limit, method, sampling
// step), the knot a refinement step inserts, and the loop that pulls, proves
// and refines.
#ifndef VORN_MVAR_KERNEL_SETTINGS_H
#define VORN_MVAR_KERNEL_SETTINGS_H

#include <string>

#include "misc.h"

namespace vorn::kernel
{

// True when the settings are usable; otherwise reports which one is not,
// prefixed by the function's Name, through the fatal-error handler.
bool CheckSettings(const char *Name, double DistRatio, int Limit, int Method, double SubEps);

// The defaults of a new record: all inner points onto the kernel point, five
// refinement steps by degree raising, a sampling step of 0.01, vanishing
// Jacobians accepted.
template <typename Record> void SetDefaultSettings(Record *In)
{
    In->DistRatio = 1.0;
    In->Limit = 5;
    In->Method = 0;
    In->SubEps = 0.01;
    In->Singular = 1;
}

// The middle of the widest interval of the knot vector KV (Len knots) inside
// [Lo, Hi]; the middle of [Lo, Hi] without knots (Bezier).
double WidestIntervalMiddle(const double *KV, int Len, double Lo, double Hi);

struct RefineLoop {
    const char *Name; // the kernel function, for its messages
    const char *What; // "surface", "trivariate"
    int Limit;
    bool Verbose;
};

// Tries a copy of Shape pulled toward the kernel point (PulledCopy); while
// Prove (1 proved, 0 not, < 0 failed) does not prove the copy's Jacobian sign
// and fewer than Limit steps were taken, Shape is refined (Refine) and tried
// again. Returns the first proved copy, or null, the failure reported.
// Describe gives the mesh size for the verbose step lines.
template <typename Ptr, typename PulledCopy, typename Prove, typename Refine, typename Describe>
Ptr RefineUntilProved(Ptr Shape, const RefineLoop &Loop, PulledCopy pulledCopy, Prove prove,
                      Refine refine, Describe describe)
{
    for (int step = 0; Shape; ++step) {
        Ptr pulled = pulledCopy(Shape.get());
        if (!pulled)
            return nullptr;
        const int proved = prove(pulled.get());
        if (Loop.Verbose) {
            const std::string size = describe(pulled.get());
            VornInformationMsgPrintf("%s: step %d, %s control points, %s\n", Loop.Name, step,
                                     size.c_str(), proved == 1 ? "regular" : "not proved regular");
        }
        if (proved == 1)
            return pulled;
        if (proved < 0 || step >= Loop.Limit)
            break;
        Shape = refine(Shape.get());
    }
    if (Shape)
        VornFatalErrorPrintf("%s: no %s of one Jacobian sign after %d refinement steps\n",
                             Loop.Name, Loop.What, Loop.Limit);
    return nullptr;
}

} // namespace vorn::kernel

#endif
