/* Fillets between two surfaces as models and volumetric models (the VMdl
 * family; the declarations join vmdl.h when the kernel is next rebuilt as a
 * whole). */
#ifndef VORN_VMDL_FILLET_H
#define VORN_VMDL_FILLET_H

#include "mdl.h"
#include "vmdl.h"

VORN_EXTERN_C_BEGIN

/* The trivariate bridge of TrivTVFillet (Srfs1 ... AutoAlign as there) as a
 * closed model: its six boundary faces, facing out, each bounded by one
 * loop of its four domain edges, every edge a segment shared by the two
 * faces that meet along it (ends and middles within Params->Tolerance, at
 * least 1e-10 of the bridge's size; Params null reads the defaults).
 * *Model receives the model; FilletTV, when not null, receives the
 * trivariate too (else it is freed). Index1 and Index2 as TrivTVFillet's.
 * FALSE (reported) when no bridge is made; *Model is then null. */
VORN_API VornBType VMdlCreateFillet(const VMdlParamsStruct *Params, const CagdSrfStruct *Srfs1,
                                    const CagdSrfStruct *Srfs2, double Tension1, int WOrder,
                                    int WLength, double Tension2, int NormalLength, int Method,
                                    VornBType AutoAlign, TrivTVStruct **FilletTV,
                                    MdlModelStruct **Model, int *Index1, int *Index2);

/* The same bridge as a volumetric model of one volume element (the whole
 * trivariate, VMdlCnvrtTrivar2VMdl). KeepOrientation TRUE takes the second
 * surface as given; FALSE turns it as TrivTVFillet's AutoAlign does. Null
 * (reported) when no bridge is made. */
VORN_API VMdlVModelStruct *VMdlCreateFillet2(const VMdlParamsStruct *Params,
                                             const CagdSrfStruct *Srfs1,
                                             const CagdSrfStruct *Srfs2, double Tension1,
                                             int WOrder, int WLength, double Tension2,
                                             int NormalLength, int Method,
                                             VornBType KeepOrientation);

VORN_EXTERN_C_END

#endif
