// The Trivariates plug-in: its groups' registration, handlers and the helpers
// they share.
#ifndef KELMO_DLL_TRIVARS_H
#define KELMO_DLL_TRIVARS_H

#include "VrnMdlrKit.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrHelpTexts.h"
#include "triv.h"

// Group registration, in the order the export calls them.
void KelmoDllTVCreateRegister();
void KelmoDllTVEvalRegister();
void KelmoDllTVEditRegister();

// "Trivariate Constructors".
void TVCreateRuledFunc(VrnMdlrFuncInfoStruct *FI);
void TVCreateExtrudeFunc(VrnMdlrFuncInfoStruct *FI);
void TVCreate2TVsMorphFunc(VrnMdlrFuncInfoStruct *FI);
void TVCreateFromSrfsFunc(VrnMdlrFuncInfoStruct *FI);
void TVCreateBoolOneFunc(VrnMdlrFuncInfoStruct *FI);
void TVCreateBoolSumFunc(VrnMdlrFuncInfoStruct *FI);
void TVCreateRevFunc(VrnMdlrFuncInfoStruct *FI);
void TVCreateAlgCrvSrfFunc(VrnMdlrFuncInfoStruct *FI);
void TVCreateLoadVolumeFunc(VrnMdlrFuncInfoStruct *FI);

// "Trivariate Evaluation".
void TVEvalFunc(VrnMdlrFuncInfoStruct *FI);
void TVEvalGradientFunc(VrnMdlrFuncInfoStruct *FI);
void TVEvalHessianFunc(VrnMdlrFuncInfoStruct *FI);
void TVEvalCurvatureFunc(VrnMdlrFuncInfoStruct *FI);
void TVEvalDomainFunc(VrnMdlrFuncInfoStruct *FI);

// "Trivariate Editing".
void TVEditTrivarFunc(VrnMdlrFuncInfoStruct *FI);
void TVDivideFunc(VrnMdlrFuncInfoStruct *FI);
void TVReparamFunc(VrnMdlrFuncInfoStruct *FI);
void TVRegionFunc(VrnMdlrFuncInfoStruct *FI);
void TVRefineFunc(VrnMdlrFuncInfoStruct *FI);
void TVRaiseFunc(VrnMdlrFuncInfoStruct *FI);
void TVDeriveFunc(VrnMdlrFuncInfoStruct *FI);
void TVSrfFromTVFunc(VrnMdlrFuncInfoStruct *FI);
void TVSrfFromMeshFunc(VrnMdlrFuncInfoStruct *FI);
void TVEditPtFunc(VrnMdlrFuncInfoStruct *FI);
void TVZeroJacobianFunc(VrnMdlrFuncInfoStruct *FI);

// The local data of every function taking one trivariate (parameter 1).
struct TVOnlyData : VrnMdlrLclDataClass {
    explicit TVOnlyData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        ParamPtr[1] = &TV;
    }
    TrivTVStruct *Trivar() const { return static_cast<TrivTVStruct *>(TV.GetObj()); }
    VrnMdlrObjParamStruct TV;
};

// Obj (taken over) renamed Name (unnamed when Name is null or empty) and
// inserted as the function's result.
void TVInsertNamed(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name);
// TV (taken over) as the result named Name; a null TV (the kernel refused)
// reports Failure and inserts nothing.
void TVInsertResult(VrnMdlrFuncInfoStruct *FI, TrivTVStruct *TV, const char *Name,
                    const char *Failure);

// The kernel string attribute that labels the elements of result lists.
inline constexpr int kKelmoTVLabelAttr = 565;

#define KELMO_TV_DROP_HELP "\n\n" VRN_MDLR_HELP_DRAG_DROP

#endif
