// Machining and accessibility: TOOLSWEP (milling simulated on a height
// grid) and ACCESSANLZ (patches of surfaces visible from a direction; the
// analysis is kept between calls).
#ifndef KELMO_INTERP_VORN_BIND_MANUFACTURE_H
#define KELMO_INTERP_VORN_BIND_MANUFACTURE_H

#include "vp.h"

VPObjectStruct *VornToolSweep(VPObjectStruct *Path, const double *Axis, VPObjectStruct *Tool,
                              const double *Closed, const double *StockMin,
                              const double *StockMax, const double *GridX, const double *GridY,
                              VPObjectStruct *StockTop, const double *Radius,
                              const double *Tolerance, const char *Name);
VPObjectStruct *SrfAccessAnalysis5Axis(const double *Operation, VPObjectStruct *Params);
VPObjectStruct *SrfAccessAnalysis5Axis2(const double *Operation, VPObjectStruct *Srfs,
                                        VPObjectStruct *Path, const double *Tilt,
                                        const double *Samples, const double *Width,
                                        VPObjectStruct *Params);
VPObjectStruct *AMFiber3Axis(VPObjectStruct *Fibres, VPObjectStruct *Matrix,
                             const double *MaxLength, const double *Tol, const double *Radius,
                             const double *Lift, const double *SampleTol, const double *ZGap,
                             const double *DropNear);
// The burn of a rocket-fuel grain for the thrust curve's profile.
VPObjectStruct *RocketFuelDesign(VPObjectStruct *Grain, const double *Dirs, VPObjectStruct *Thrust,
                                 VPObjectStruct *Morph, const double *Steps, const double *Output,
                                 const double *Tol);
// Frees the kept accessibility analyses (interpreter reset; exit frees it too).
void VornBindManufactureReset();

#endif
