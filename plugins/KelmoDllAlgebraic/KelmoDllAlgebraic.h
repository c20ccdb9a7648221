// The Algebraic plug-in: "Param form" (geometry from explicit polynomial
// texts) and "Set Axes" (one coordinate of every control point filled from
// a field expression).
#ifndef KELMO_DLL_ALGEBRAIC_H
#define KELMO_DLL_ALGEBRAIC_H

#include "KelmoDllAlgebraicExpr.h"
#include "VrnMdlrKit.h"
#include "mvar.h"
#include "triv.h"

void VrnMdlrParamPolyFormsFunc(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSetAxesFieldsFunc(VrnMdlrFuncInfoStruct *FI);

// The texts W, X, Y, Z and dimensions 4 to 9.
inline constexpr int kKelmoPolyFormExprs = 10;

struct VrnMdlrParamPolyFormsLclClass : VrnMdlrLclDataClass {
    explicit VrnMdlrParamPolyFormsLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrParamPolyFormsLclClass() override;
    int Dim = 3;
    int Weights = 0;
    char *Expr[kKelmoPolyFormExprs] = {};
};

struct VrnMdlrSetFieldsLclClass : VrnMdlrLclDataClass {
    explicit VrnMdlrSetFieldsLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrSetFieldsLclClass() override;
    VrnMdlrObjParamStruct Obj;
    int Axis = 4;
    char *FieldName = nullptr;
    char *FieldValue = nullptr;
    VrnMdlrExprNodeStruct *FieldTree = nullptr;
};

// The lower-case copy of Text with u to z renamed a to f (the polynomial
// parser's variables 1 to 6), *NumVars raised to the highest variable seen;
// the caller frees it with VornFree.
char *VrnMdlrPolyFormPrepExpr(const char *Text, int *NumVars);

// Coordinate Data->Axis of every control point of one geometry (whose point
// type already has that coordinate) set to Tree's value at the point's node
// parameters: U, V, W the parameters, X, Y, Z the geometry's point there; a
// rational geometry stores the value times the weight.
void VrnMdlrSetFieldsOnCrv(const VrnMdlrSetFieldsLclClass *Data,
                           const VrnMdlrExprNodeStruct *Tree, CagdCrvStruct *Crv);
void VrnMdlrSetFieldsOnSrf(const VrnMdlrSetFieldsLclClass *Data,
                           const VrnMdlrExprNodeStruct *Tree, CagdSrfStruct *Srf);
void VrnMdlrSetFieldsOnTV(const VrnMdlrSetFieldsLclClass *Data,
                          const VrnMdlrExprNodeStruct *Tree, TrivTVStruct *TV);
void VrnMdlrSetFieldsOnMV(const VrnMdlrSetFieldsLclClass *Data,
                          const VrnMdlrExprNodeStruct *Tree, MvarMVStruct *MV);

#endif
