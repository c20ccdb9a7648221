// Conversions between freeform kinds for VPCoerceObjectTo: surfaces to
// trimmed surfaces, curves / surfaces / trivariates to and from
// multivariates of their dimension, surfaces and trimmed surfaces to models,
// trivariates to V-models.
#ifndef VORN_VP_COERCE_KIND_H
#define VORN_VP_COERCE_KIND_H

#include "vp.h"

namespace vorn::vp {

// Whether the pair (Obj's kind, Kind) is one of the conversions above.
bool IsFreeformKindConversion(const VPObjectStruct *Obj, int Kind);
// The converted object (named and attributed as Obj), or null when a record
// could not be converted (reported by the record's converter).
VPObjectStruct *CoerceFreeformKind(const VPObjectStruct *Obj, int Kind);

} // namespace vorn::vp

#endif
