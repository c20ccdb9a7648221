// The stop kept by a kernel callback until the kernel call has returned.
#include "VornKernelCallback.h"

namespace
{

bool Held = false;
int HeldCode = kVornAbortError;

} // namespace

void VornInterpHoldAbort(const VornInterpAbort &Abort)
{
    if (Held)
        return;
    Held = true;
    HeldCode = Abort.Code;
}

bool VornInterpAbortHeld() { return Held; }

void VornInterpRaiseHeldAbort()
{
    if (!Held)
        return;
    Held = false;
    throw VornInterpAbort{HeldCode};
}

void VornInterpDropHeldAbort() { Held = false; }
