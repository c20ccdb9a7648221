// Callbacks the kernel calls (walks, message handlers) run interpreter code
// that may stop the run. The stop must not unwind through the kernel, which
// turns any exception into a failure report: the callback keeps it instead,
// the kernel call returns, and the built-in's boundary raises it again.
#ifndef KELMO_INTERP_VORN_KERNEL_CALLBACK_H
#define KELMO_INTERP_VORN_KERNEL_CALLBACK_H

#include <utility>

#include "VornInterpErrors.h"

// Keeps a stop (the first one: later ones are the same stop repeated).
void VornInterpHoldAbort(const VornInterpAbort &Abort);
// True while a stop is kept: a walk's callback then skips the rest.
bool VornInterpAbortHeld();
// Throws the kept stop, if any, and forgets it.
void VornInterpRaiseHeldAbort();
// Forgets a kept stop (a new run starts clean).
void VornInterpDropHeldAbort();

// Runs the body of a callback the kernel calls; a stop is kept, not thrown.
template <class Body> void VornInterpKernelCallback(Body &&Run)
{
    if (VornInterpAbortHeld())
        return;
    try {
        std::forward<Body>(Run)();
    } catch (const VornInterpAbort &abort) {
        VornInterpHoldAbort(abort);
    }
}

#endif
