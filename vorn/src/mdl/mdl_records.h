// Freeing of the parts of a model, shared by the model's constructors and copy.
#ifndef VORN_MDL_MDL_RECORDS_H
#define VORN_MDL_MDL_RECORDS_H

#include "mdl.h"

namespace vorn::mdl
{

// Each frees a whole Pnext chain with everything the records own; references
// (a segment's surfaces, a reference's segment) are left alone.
void FreeTrimSegs(MdlTrimSegStruct *Segs);
void FreeSegRefs(MdlTrimSegRefStruct *Refs);
void FreeLoops(MdlLoopStruct *Loops);
void FreeTrimSrfs(MdlTrimSrfStruct *TrimSrfs);
// The Booleans' subdivision, numeric and tracing tolerances as last set.
void GetBooleanTolerances(double *SubdivTol, double *NumerTol, double *TraceTol);

} // namespace vorn::mdl

#endif
