// Whether an object read back from a file holds the geometry of the object
// that was saved: the same kind and structure (list members in order, the
// records of a chain), freeform records by the kernel's own sameness tests,
// polygons vertex by vertex, values as they were. Names and attributes are
// left out: loading renumbers names and takes the display properties over.
#ifndef KELMO_ROUND_TRIP_COMPARE_H
#define KELMO_ROUND_TRIP_COMPARE_H

#include <string>

#include "vp.h"

// "" when Loaded holds Made's geometry to within Eps (absolute, on every
// coordinate and knot); otherwise where and how they first differ.
std::string KelmoRoundTripDifference(const VPObjectStruct *Made, const VPObjectStruct *Loaded,
                                     double Eps);

#endif
