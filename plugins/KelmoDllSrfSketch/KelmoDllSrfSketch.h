// The surface-sketching plug-in: curves on surfaces (a curve object whose
// uv twin and surface name ride along as attributes), their projection,
// transformation in the uv plane and trimming by them.
#ifndef KELMO_DLL_SRF_SKETCH_H
#define KELMO_DLL_SRF_SKETCH_H

#include <cassert>

#include "VrnMdlrKit.h"
#include "VrnMdlrFrameData.h"
#include "cagd.h"
#include "vp.h"

// A curve on a surface carries its uv curve (an object, labelled "uv" by
// attribute 565) and its surface's name in quotes (attribute 380).
inline constexpr int kKelmoUVCrvAttr = 656;
inline constexpr int kKelmoLabelAttr = 565;
// The index of the model face a projected piece lies on.
inline constexpr int kKelmoModelFaceAttr = 623;
// A projected model piece points at the trimmed surface of its face.
inline constexpr int kKelmoSourceFaceAttr = 623;
// The kernel's infinity: open ends of value domains.
inline constexpr double kKelmoSketchInfinity = 2.3197171528332553e25;

// The three modelling functions and the transformation's mouse handler.
void SrfCrvProject(VrnMdlrFuncInfoStruct *FI);
void SrfCrvTransform(VrnMdlrFuncInfoStruct *FI);
int CrvOnSrfMouseEvent(VrnMdlrMouseEventStruct *Event);
void SrfSketchTrim(VrnMdlrFuncInfoStruct *FI);

// Headless helpers of the projection (tested alone).
// Joins the uv curves of the chain List (taken over) whose ends meet within
// Tol in u and v; the joined chain.
CagdCrvStruct *MergeUVCurves(CagdCrvStruct *List, double Tol);
// Wraps UVCrv (taken over) as a curve on Srf: the composed Euclidean curve
// with its uv twin and SrfObj's name, appended to List; degenerate pieces
// (control polygon shorter than 1e-5) are dropped.
void AppendCurveOnSrf(CagdCrvStruct *UVCrv, const CagdSrfStruct *Srf, const VPObjectStruct *SrfObj,
                      VPObjectStruct *List);

#endif
