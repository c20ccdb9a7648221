// Habits the applied-geometry functions share: the open upper bound of a
// domain, kernel attribute ids, a curve or point evaluated in space.
#ifndef KELMO_DLL_APPLICATIONS_COMMON_H
#define KELMO_DLL_APPLICATIONS_COMMON_H

#include "cagd.h"
#include "vp.h"

// The kernel's infinity, an open upper bound of a real domain.
inline constexpr double kAppsInfinity = 2.3197171528332553e25;
inline constexpr int kAppsIntInfinity = 2147483647;

// Attributes set on result members.
inline constexpr int kAppsAttrMemberName = 565; // the name inside a result list
inline constexpr int kAppsAttrRadius = 231;
inline constexpr int kAppsAttrCentreX = 232;
inline constexpr int kAppsAttrCentreY = 233;
inline constexpr int kAppsAttrInside = 365; // set by the kernel on an inner packing
inline constexpr int kAppsAttrTangent1 = 519;
inline constexpr int kAppsAttrTangent2 = 520;

// The point of a curve at t in space (missing coordinates 0).
void AppsCrvPoint(const CagdCrvStruct *Crv, double t, double P[3]);
// The same of a surface at (u, v).
void AppsSrfPoint(const CagdSrfStruct *Srf, double u, double v, double P[3]);

// A two-point polyline object (owned by the caller).
VPObjectStruct *AppsSegment(const double A[3], const double B[3]);

#endif
