// Freeing of the parts of a model, shared by the model's constructors and copy.
#ifndef VORN_MDL_MDL_RECORDS_H
#define VORN_MDL_MDL_RECORDS_H

#include "mdl.h"
#include "mvar.h"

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
// Polylines of (u1, v1, u2, v2) cut to the trimmed domains of both faces (the
// first pair on Face1). A new list; null when nothing is left.
MvarPolylineStruct *ClipToBothFaces(const MvarPolylineStruct *Polys, const TrimSrfStruct *Face1,
                                    const TrimSrfStruct *Face2);

} // namespace vorn::mdl

#endif
