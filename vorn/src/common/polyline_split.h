// Splits solver polylines into the runs of points where a condition holds;
// offsets and curvature lines both drop the points that fail their test.
#ifndef VORN_COMMON_POLYLINE_SPLIT_H
#define VORN_COMMON_POLYLINE_SPLIT_H

#include <functional>

#include "mvar.h"

namespace vorn
{

// The runs of consecutive points of Curves where Keep holds, as polylines
// of at least two points; takes ownership of Curves.
MvarPolylineStruct *SplitPolylinesWhere(MvarPolylineStruct *Curves,
                                        const std::function<bool(const MvarPtStruct *)> &Keep);

} // namespace vorn

#endif
