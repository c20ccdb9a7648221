// The Surfaces plug-in: its groups' registration, handlers and the helpers
// they share.
#ifndef KELMO_DLL_SURFACES_H
#define KELMO_DLL_SURFACES_H

#include "VrnMdlrKit.h"
#include "VrnMdlrHelpTexts.h"
#include "cagd_srf_extra.h"

// Group registration, in the order the export calls them.
void KelmoDllSurfaceCreate1Register();
void KelmoDllSurfaceCreate2Register();
void KelmoDllSurfaceEditRegister();
void VrnMdlrSrfEvaluationRegister();
void VrnMdlrSrfSymbolicRegister();

// "Surface Primitive Constructors".
void SrfPlaneFunc(VrnMdlrFuncInfoStruct *FI);
void SrfSphereFunc(VrnMdlrFuncInfoStruct *FI);
void SrfCylinFunc(VrnMdlrFuncInfoStruct *FI);
void SrfConeFunc(VrnMdlrFuncInfoStruct *FI);
void SrfTConeFunc(VrnMdlrFuncInfoStruct *FI);
void SrfTorusFunc(VrnMdlrFuncInfoStruct *FI);
void SrfHermiteFunc(VrnMdlrFuncInfoStruct *FI);
void SrfBezierFunc(VrnMdlrFuncInfoStruct *FI);
void SrfBsplineFunc(VrnMdlrFuncInfoStruct *FI);
void SrfInterpFunc(VrnMdlrFuncInfoStruct *FI);
int SrfPlaneGenericEventCB(VrnMdlrGenericEventStruct *Event);

// "Surface Constructors".
void SrfCreateBilinearFunc(VrnMdlrFuncInfoStruct *FI);
void SrfCreateExtrudeFunc(VrnMdlrFuncInfoStruct *FI);
void SrfCreateRuledFunc(VrnMdlrFuncInfoStruct *FI);
void SrfCreateSRevFunc(VrnMdlrFuncInfoStruct *FI);
void SrfCreateBoolSumFunc(VrnMdlrFuncInfoStruct *FI);
void SrfCreateBoolOneFunc(VrnMdlrFuncInfoStruct *FI);
void SrfCreateFromCrvsFunc(VrnMdlrFuncInfoStruct *FI);
void SrfCreateAlgCrvCrvFunc(VrnMdlrFuncInfoStruct *FI);
void SrfCreateSweepFunc(VrnMdlrFuncInfoStruct *FI);
void SrfCreateTrimFunc(VrnMdlrFuncInfoStruct *FI);
int SrfCreateExtrudeGenericEventCB(VrnMdlrGenericEventStruct *Event);
int SrfCreateSRevGenericEventCB(VrnMdlrGenericEventStruct *Event);
int SrfCreateSweepGenericEventCB(VrnMdlrGenericEventStruct *Event);
int SrfCreateFromCrvsGenericEventCB(VrnMdlrGenericEventStruct *Event);

// "Edit Surfaces' Operations".
void SrfEditPtFunc(VrnMdlrFuncInfoStruct *FI);
void SrfEditSrfFunc(VrnMdlrFuncInfoStruct *FI);
void SrfDivideFunc(VrnMdlrFuncInfoStruct *FI);
void SrfRaiseFunc(VrnMdlrFuncInfoStruct *FI);
void SrfReparamFunc(VrnMdlrFuncInfoStruct *FI);
void SrfRegionFunc(VrnMdlrFuncInfoStruct *FI);
void SrfRefineFunc(VrnMdlrFuncInfoStruct *FI);
void SrfReverseFunc(VrnMdlrFuncInfoStruct *FI);
void SrfOffsetFunc(VrnMdlrFuncInfoStruct *FI);
void SrfShellFunc(VrnMdlrFuncInfoStruct *FI);

// "Surface Evaluation".
void VrnMdlrSrfEvalDomain(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfEval(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfEvalTangent(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfEvalNormal(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfEvalCurvature(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfEvalSilhouette(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfEvalBoundary(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfEvalPlgnTess(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfEvalPllnTess(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfEvalVisualize(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfEvalIntersection(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfEvalBlend(VrnMdlrFuncInfoStruct *FI);
// Shows the osculating circle of curvature K in direction Dir at (U, V) of
// Srf (nothing for |K| < 1e-5).
void VrnMdlrSrfEvalOsculatingCircle(VrnMdlrFuncInfoStruct *FI, const CagdSrfStruct *Srf, double U,
                                    double V, const double Dir[3], double K);
// The colour of the normalised value T from the visualisation's colour map.
int VrnMdlrSrfVisColorCallback(void *Data, double T, double *R, double *G, double *B);

// "Symbolic Surfaces' Operations".
void VrnMdlrSrfSymbDerive(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfSymbIntegrate(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfSymbNormalSrf(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfSymbGauss(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfSymbParabolicLines(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfSymbAdd(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfSymbSub(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfSymbMult(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfSymbDotProd(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSrfSymbCrossProd(VrnMdlrFuncInfoStruct *FI);
// Inserts Srf (taken over) as a surface object named Name, or reports
// Failure when it is null.
void SymbInsertSrfResult(VrnMdlrFuncInfoStruct *FI, CagdSrfStruct *Srf, const char *Name,
                         const char *Failure);

// Wraps Srf (taken over) in a surface object named Name (unnamed when Name
// is null or empty) and inserts it. A null Srf is a construction the kernel
// refused: Failure is reported and nothing is inserted.
void InsertSrfResult(VrnMdlrFuncInfoStruct *FI, CagdSrfStruct *Srf, const char *Name,
                     const char *Failure = "Failed to construct the surface.");
// Obj (taken over) named Name and inserted as every function's result.
void InsertNamedResult(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name);

// The local data of a function whose parameter 1 is the surface it works
// on; each function's own fields follow in the classes built on it.
struct SrfOnlyData : VrnMdlrKitData {
    explicit SrfOnlyData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        ParamPtr[1] = &Srf;
    }
    CagdSrfStruct *Surface() const { return static_cast<CagdSrfStruct *>(Srf.GetObj()); }
    VrnMdlrObjParamStruct Srf;
};

// The kernel string attribute that labels the elements of result lists.
inline constexpr int kKelmoSrfLabelAttr = 565;

// The help on editing control-point tables, shared by rows and parameters.
#define KELMO_SRF_LIST_EDIT_HELP VRN_MDLR_HELP_CTLPT_LIST
#define KELMO_SRF_DROP_HELP VRN_MDLR_HELP_DRAG_DROP

#endif
