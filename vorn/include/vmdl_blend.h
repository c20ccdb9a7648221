/* Material properties of volumetric models blended across their volume
 * elements, and property fields encoded into trivariates (the VMdl family;
 * joins vmdl.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_VMDL_BLEND_H
#define VORN_VMDL_BLEND_H

#include "vmdl.h"
#include "vmdl_slicer.h"

VORN_EXTERN_C_BEGIN

/* Each volume element is one material. Its properties at a point are read
 * off its trivariate at the sample (9 per direction of the domain) nearest
 * the point: coordinates 4 to 6 (three properties, E6 and P6 trivariates),
 * coordinate 4 (one property, E4 and P4), or the element's colour (the "rgb"
 * attribute of its trivariate, else of the element, else white), each
 * channel 0 to 1. Properties blend across a band of half-width Blend (2% of
 * the diagonal of the model's box) about the elements' boundaries. */
typedef struct VMdlBlendInfoStruct VMdlBlendInfoStruct;

/* Blend weights of the elements at Pt (Weights: one per element, summing to
 * 1); the number of elements, or 0 (weights 0) when Pt lies in none (a point
 * on an element's boundary, within 1e-9 of the model's size, lies in it). */
typedef int (*VMdlBlendDistFuncType)(VMdlBlendInfoStruct *Info, const double *Pt,
                                     double *Weights);
/* The blended properties at the point VMdlBlendPropertiesPerPoint works on
 * (Props: CAGD_MAX_PT_COORD slots); returns their number. Called with both
 * Weights and Props null it returns the point type of its properties. */
typedef int (*VMdlBlendPropFuncType)(VMdlBlendInfoStruct *Info, const double *Weights,
                                     double *Props);
typedef int (*VMdlBlendPerPointFuncType)(VMdlBlendInfoStruct *Info, const double *Pt,
                                         double *Props, VMdlBlendDistFuncType Dist,
                                         VMdlBlendPropFuncType Prop);

/* Prepares blending over VModel (kept by reference: it must outlive the
 * information, and VMdlEncRetrieveProperties may rewrite its trivariates).
 * Params is not read. Null (reported) for a model without elements. */
VORN_API VMdlBlendInfoStruct *VMdlBlendCoordPrep(const VMdlParamsStruct *Params,
                                                 VMdlVModelStruct *VModel);
VORN_API void VMdlBlendCoordPrepFree(VMdlBlendInfoStruct *Info);

/* The number of elements whose volume holds Pt (kept for the calls that
 * follow). Mode is not read. */
VORN_API int VMdlBlendBoolTrivariates(VMdlBlendInfoStruct *Info, const double *Pt, int Mode);
/* The weights of the elements holding Pt: by their signed distance d to
 * Pt (positive inside), 0 below -Blend, 1 above Blend, smooth between,
 * normalised; all 0 when Pt lies in no element. */
VORN_API int VMdlBlendComputeDistCoordinates(VMdlBlendInfoStruct *Info, const double *Pt,
                                             double *Weights);
/* Dist's weights at Pt, then Prop's blend of the elements' properties;
 * returns the number of properties, 0 (Props cleared) outside the model. */
VORN_API int VMdlBlendPropertiesPerPoint(VMdlBlendInfoStruct *Info, const double *Pt,
                                         double *Props, VMdlBlendDistFuncType Dist,
                                         VMdlBlendPropFuncType Prop);
/* The property functions of the three kinds above: point types E3, E1, E3. */
VORN_API int VMdlBlendDflt3DPropertyFunction(VMdlBlendInfoStruct *Info, const double *Weights,
                                             double *Props);
VORN_API int VMdlBlendDflt1DPropertyFunction(VMdlBlendInfoStruct *Info, const double *Weights,
                                             double *Props);
VORN_API int VMdlBlendDfltRGBPropertyFunction(VMdlBlendInfoStruct *Info, const double *Weights,
                                              double *Props);

/* An image of the blended properties in the plane z = Z over the model's box
 * in x and y, Width x Height pixels (1 to 4096 each): one property as grey,
 * three as red, green and blue (each 0 to 1 scaled to 255), with alpha
 * Alpha (0 to 255) where the model is and 0 elsewhere. Null (reported) on
 * bad sizes. */
VORN_API VMdlSlicerOutputImageStruct *VMdlBlendPropertiesSlice(
    VMdlBlendInfoStruct *Info, double Z, const int Size[2], VMdlBlendDistFuncType Dist,
    VMdlBlendPropFuncType Prop, VMdlBlendPerPointFuncType PerPoint, int Alpha);

/* ---- Fields encoded. A vector field writes into Out (point type and
 * coordinates) its values at In's Euclidean point and returns their number;
 * with In or Out null it returns that number alone (1 to 18). Info is the
 * blending information VMdlEncRetrieveProperties is given. */
typedef int (*VMdlEncVectorFieldFuncType)(void *Info, const CagdCtlPtStruct *In,
                                          CagdCtlPtStruct *Out);
/* The model's blended properties as fields (VMdlBlendPropertiesPerPoint with
 * the property function of the same kind). */
VORN_API int VMdlEncDflt3DVectorField(void *Info, const CagdCtlPtStruct *In,
                                      CagdCtlPtStruct *Out);
VORN_API int VMdlEncDflt1DVectorField(void *Info, const CagdCtlPtStruct *In,
                                      CagdCtlPtStruct *Out);
VORN_API int VMdlEncDfltRGBVectorField(void *Info, const CagdCtlPtStruct *In,
                                       CagdCtlPtStruct *Out);

/* The field sampled for the model of Info. AsTV non-zero: a new trilinear
 * B-spline trivariate of Resolution^3 points (Resolution 2 to 256) over the
 * model's box, of point type E<n> for a field of n values, point (i, j, k)
 * the field at Min + (i, j, k) / (Resolution - 1) * (Max - Min). AsTV 0:
 * every element's trivariate is rewritten in place as one of type E<3 + n>,
 * its points keeping their place and carrying the field at that place after
 * it; returns the first element's trivariate (owned by the model).
 * Reserved1 and Reserved2 are not read. Null (reported) on bad input. */
VORN_API TrivTVStruct *VMdlEncRetrieveProperties(VMdlBlendInfoStruct *Info, int Resolution,
                                                 int AsTV, int Reserved1,
                                                 VMdlEncVectorFieldFuncType Field,
                                                 int Reserved2);

VORN_EXTERN_C_END

#endif /* VORN_VMDL_BLEND_H */
