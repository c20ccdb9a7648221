/* Booleans of models: B-rep union, subtraction, intersection, cut and merge
 * of models of trimmed surfaces (the Mdl family; the declarations join
 * mdl.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_MDL_BOOL_H
#define VORN_MDL_BOOL_H

#include "mdl.h"

VORN_EXTERN_C_BEGIN

/* Every face of Model1 is cut along its intersection curves with the faces
 * of Model2 (the surface-surface intersection at the tolerances of
 * MdlBooleanSetTolerances) and the other way round; each piece is kept or
 * dropped by where a point inside it lies against the other model (inside,
 * outside, or on a face of it facing the same or the opposite way), and the
 * kept pieces are sewn into one model: a trimming segment borders two faces
 * where the pieces' boundaries meet, one face where they do not. Each face
 * of a closed operand is first turned to face out of its solid (dS/du x
 * dS/dv pointing out), whatever its parametrisation; the result's faces
 * face out.
 * - Union: the pieces of each outside the other; of faces lying on one
 *   another facing the same way, Model1's piece once.
 * - Subtraction (Model1 less Model2): Model1's pieces outside Model2 (and on
 *   it facing the other way), Model2's pieces inside Model1, reversed.
 * - Intersection: the pieces of each inside the other; of faces lying on
 *   one another facing the same way, Model1's piece once.
 * - Cut: Model1's pieces outside Model2 alone (an open model).
 * The trimming curves of the result are linear (order 2) in the parameter
 * space, with linear Euclidean curves. Faces lying on one another are
 * recognised for planar faces whose surfaces are affine maps of their
 * parameters; curved faces lying on one another are refused (reported,
 * null). Curved edges become polylines within a millionth of the models'
 * size of the true edges. Both models must be closed (an open one is
 * refused, reported, null: inside and outside are told by crossings); a
 * union, subtraction or intersection that does not close, or whose faces do
 * not agree in orientation, is refused likewise rather than handed out. KeepAttrs: each piece gets a copy of its face's attributes.
 * Reserved is not read. Null for a null model (reported) and when nothing
 * is kept. */
VORN_API MdlModelStruct *MdlBooleanUnion(const MdlModelStruct *Model1,
                                         const MdlModelStruct *Model2, VornBType KeepAttrs,
                                         int Reserved);
VORN_API MdlModelStruct *MdlBooleanSubtraction(const MdlModelStruct *Model1,
                                               const MdlModelStruct *Model2,
                                               VornBType KeepAttrs, int Reserved);
VORN_API MdlModelStruct *MdlBooleanIntersection(const MdlModelStruct *Model1,
                                                const MdlModelStruct *Model2,
                                                VornBType KeepAttrs, int Reserved);
VORN_API MdlModelStruct *MdlBooleanCut(const MdlModelStruct *Model1, const MdlModelStruct *Model2,
                                       VornBType KeepAttrs, int Reserved);
/* The faces of both models, uncut, sewn into one model where their
 * boundaries meet (as above). */
VORN_API MdlModelStruct *MdlBooleanMerge2(const MdlModelStruct *Model1,
                                          const MdlModelStruct *Model2, VornBType KeepAttrs);
/* Model with one more face, sewn in: a surface (trimmed by its domain's
 * boundary) or a trimmed surface. A new model; the arguments are only read.
 * KeepAttrs: the faces keep copies of their attributes. Reserved is not
 * read. */
VORN_API MdlModelStruct *MdlAddSrf2Mdl(const MdlModelStruct *Model, const CagdSrfStruct *Srf,
                                       VornBType KeepAttrs);
VORN_API MdlModelStruct *MdlAddTrimmedSrf2Mdl(const MdlModelStruct *Model,
                                              const TrimSrfStruct *TrimSrf, VornBType KeepAttrs,
                                              int Reserved);
/* Copies of the trimmed surfaces Faces, each turned over (TrimSrfReverse2)
 * where dS/du x dS/dv points into the solid they bound (told by crossings,
 * as the Booleans do); faces that do not close up (sewn within a millionth
 * of their size) are copied as they are. A new chain; null for null. */
VORN_API TrimSrfStruct *MdlTrimSrfsFacingOut(const TrimSrfStruct *Faces);
/* TRUE when Model has faces and every trimming segment its loops use borders
 * two faces. */
VORN_API VornBType MdlModelIsClosed(const MdlModelStruct *Model);

VORN_EXTERN_C_END

#endif /* VORN_MDL_BOOL_H */
