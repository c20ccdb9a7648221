/*
 * Keeps one program-wide hook pointer, which it does not own, and falls back to a do-nothing
 * object while it is null.
 */
#include "VrnDspDbCameraHooks.h"

namespace {
VrnDspCameraViewHooks DefaultHooks;
VrnDspCameraViewHooks *InstalledHooks = nullptr;
} // namespace

VrnDspCameraViewHooks &VrnDspGetCameraViewHooks()
{
    return InstalledHooks != nullptr ? *InstalledHooks : DefaultHooks;
}

void VrnDspSetCameraViewHooks(VrnDspCameraViewHooks *Hooks)
{
    InstalledHooks = Hooks;
}
