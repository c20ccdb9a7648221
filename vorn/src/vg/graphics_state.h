// The graphics state as kernel code reads it.
#ifndef VORN_VG_GRAPHICS_STATE_H
#define VORN_VG_GRAPHICS_STATE_H

#include "vg.h"

namespace vorn::vg
{

// A consistent copy of the current state.
VGGraphicsStateStruct CurrentGraphicsState();

} // namespace vorn::vg

#endif
