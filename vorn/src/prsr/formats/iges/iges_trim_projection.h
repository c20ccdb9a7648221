// Trimming curves given only in model space: mapped into the surface's
// parameter domain by inverse evaluation at samples, then fitted.
#ifndef VORN_PRSR_FORMATS_IGES_IGES_TRIM_PROJECTION_H
#define VORN_PRSR_FORMATS_IGES_IGES_TRIM_PROJECTION_H

#include "prsr/formats/iges/iges_reader.h"

namespace vorn::prsr::formats::iges {

// A linear uv curve (E2) through the parameters of the surface points
// nearest to samples of Crv, or null when a sample is farther from the
// surface than a small fraction of its size.
OwnedCrv ProjectOntoSurface(const CagdCrvStruct *Crv, const CagdSrfStruct *Srf);

} // namespace vorn::prsr::formats::iges

#endif
