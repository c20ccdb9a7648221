// The settings shared by the kernel-based constructions of surfaces and
// trivariates (distance ratio, refinement limit, method, sampling step).
#ifndef VORN_MVAR_KERNEL_SETTINGS_H
#define VORN_MVAR_KERNEL_SETTINGS_H

namespace vorn::kernel
{

// True when the settings are usable; otherwise reports which one is not,
// prefixed by the function's Name, through the fatal-error handler.
bool CheckSettings(const char *Name, double DistRatio, int Limit, int Method, double SubEps);

} // namespace vorn::kernel

#endif
