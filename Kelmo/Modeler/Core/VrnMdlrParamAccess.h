// Reading a function's parameters for it and writing values back: object
// parameters are found by name in the active scene (a moved object as its
// transformed copy, cached on the object), curves, surfaces and trivariates
// are checked; and the helpers plug-ins use on choices, weights and domains.
// The services acting on a panel's controls themselves (ranges, colours,
// labels, list grids) belong to the panel.
#ifndef VRN_MDLR_PARAM_ACCESS_H
#define VRN_MDLR_PARAM_ACCESS_H

#include "VrnMdlrRecords.h"

class VrnMdlrLclDataClass;

// The cached transformed copy of a moved object (an object attribute).
inline constexpr int VRN_DSP_ATTR_XFORMED_COPY = 72;
// On that copy: the moved object's own kernel object, which holds the copy
// (a reference), so that the services acting on the scene object (its
// matrix, name, visibility) find it from the copy a plug-in was handed.
inline constexpr int VRN_DSP_ATTR_XFORMED_COPY_OF = 73;
// The kernel's infinity: an absent bound or value.
inline constexpr double kVrnMdlrInfinity = 2.3197171528332553e+25;

bool VrnMdlrGetInputParameter(VrnMdlrFuncInfoStruct *FI, int Index, void *Value, int Unused);
VrnMdlrLclDataClass *VrnMdlrGetInputParameters(VrnMdlrFuncInfoStruct *FI);
bool VrnMdlrSetInputParameter(VrnMdlrFuncInfoStruct *FI, int Index, const void *Value);
bool VrnMdlrSetInputParameters(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrSetSelectionParamData(VrnMdlrFuncInfoStruct *FI, int Index, int Selected,
                                  const char *Items, const char *Extra);
void VrnMdlrGetListGridCellValue(VrnMdlrFuncInfoStruct *FI, int Index, int Row, int Column,
                                 char *Buffer);
double VrnMdlrFFWeight2CircRadius(VrnMdlrFuncInfoStruct *FI, double Weight);
double VrnMdlrCircRadius2FFWeight(VrnMdlrFuncInfoStruct *FI, double Radius);
bool VrnMdlrVerifyCurveDomain(VrnMdlrFuncInfoStruct *FI, const char *Name,
                              const CagdCrvStruct *Curve, double T, bool Strict);
bool VrnMdlrVerifySurfaceDomain(VrnMdlrFuncInfoStruct *FI, const char *Name,
                                const CagdSrfStruct *Surface, double U, double V, bool Strict);
MvarMVStruct *VrnMdlrParseExplicitPolyForm(VrnMdlrFuncInfoStruct *FI, int Dimension,
                                           const char *Text);

// What KelmoMdlrDllGetListGridCellValue writes at most into its buffer.
inline constexpr size_t kVrnMdlrGridCellBufferSize = 512;

// The kernel object a parameter reads for Obj: itself, or, when its scene
// object is moved, the transformed copy cached on it (made or refreshed).
VPObjectStruct *VrnMdlrTransformedParamObject(VPObjectStruct *Obj);

#endif
