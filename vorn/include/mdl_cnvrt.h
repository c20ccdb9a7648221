/* Models to and from surfaces and trimmed surfaces, and the intersection
 * curves of two models (the Mdl family; the
 * declarations join mdl.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_MDL_CNVRT_H
#define VORN_MDL_CNVRT_H

#include "mdl.h"

/* Reference-pointer attribute: the face a curve on a model lies on. */
#define VORN_ATTR_ID_MODEL_FACE_REF 623

VORN_EXTERN_C_BEGIN

/* A model of one face: a copy of Srf trimmed by its domain's boundary (four
 * segments bordering this face only). KeepAttrs: the face also gets a copy
 * of Srf's attributes. Null (reported) for a null surface. */
VORN_API MdlModelStruct *MdlCnvrtSrf2Mdl(const CagdSrfStruct *Srf, VornBType KeepAttrs);
/* A model of one face: a copy of TrimSrf's surface with one loop per
 * trimming loop, one segment per trimming segment (copies of its uv curve
 * and, when present, its Euclidean curve; bordering this face only), in
 * order. KeepAttrs: the face also gets a copy of TrimSrf's attributes.
 * Null (reported) for a null trimmed surface or a segment without a uv
 * curve. */
VORN_API MdlModelStruct *MdlCnvrtTrimmedSrf2Mdl(const TrimSrfStruct *TrimSrf, VornBType KeepAttrs);
/* One trimmed surface per face of Model, in face order (a chain): a copy of
 * the face's surface, and per loop the segments' curves on this face (the
 * first or second uv curve as the face is the segment's first or second
 * surface), reversed where the reference says so. KeepAttrs: each gets a
 * copy of its face's attributes. Null (reported) for a null model or a
 * reference to a segment with no uv curve on that face. */
VORN_API TrimSrfStruct *MdlCnvrtMdl2TrimmedSrfs(const MdlModelStruct *Model, VornBType KeepAttrs);

/* The intersection curves of two models, and nothing else of their Boolean:
 * every face of Model1 against every face of Model2 (the surfaces
 * intersected at the Booleans' tolerances, MdlBooleanSetTolerances), the
 * curves clipped to both faces' trimmed domains. Linear curves of E4 points
 * (u1, v1, u2, v2), the first pair on the face of Model1, each carrying
 * reference-pointer attribute 623 (VORN_ATTR_ID_MODEL_FACE_REF) to that
 * face of Model1 (a record of Model1, not owned). InterOnly and Reserved are
 * not read (only the curves are built); *InterMdl, when given, is set to
 * null, since no Boolean model is built. Null for a null model (reported)
 * or when the models do not meet. */
VORN_API CagdCrvStruct *MdlBooleanInterCrv(const MdlModelStruct *Model1,
                                           const MdlModelStruct *Model2, int InterOnly,
                                           MdlModelStruct **InterMdl, int Reserved);

VORN_EXTERN_C_END

#endif /* VORN_MDL_CNVRT_H */
