// Points, lines and planes through the kernel's elementary constructions; a
// line is a point and a direction, a plane its four coefficients.
#include "VornBindElementary.h"

#include "bool.h"
#include "geom.h"

double DistPointLine(const double *Pt, const double *LinePt, const double *LineDir)
{
    return GMDistPointLine(Pt, LinePt, LineDir);
}

double DistPointPlane(const double *Pt, const double *Plane)
{
    return GMDistPointPlane(Pt, Plane);
}

VPObjectStruct *PlaneFrom3Points(const double *Pt1, const double *Pt2, const double *Pt3)
{
    VornPlaneType plane;
    if (!GMPlaneFrom3Points(plane, Pt1, Pt2, Pt3))
        return nullptr;
    return VPGenPLANEObject(&plane[0], &plane[1], &plane[2], &plane[3]);
}

VPObjectStruct *PointFromLinePlane(const double *LinePt, const double *LineDir,
                                   const double *Plane)
{
    VornPointType pt;
    double t;
    if (!GMPointFromLinePlane(LinePt, LineDir, Plane, pt, &t))
        return nullptr;
    return VPGenPTObject(&pt[0], &pt[1], &pt[2]);
}

VPObjectStruct *PolyPolyIntersection(VPObjectStruct *Poly1, VPObjectStruct *Poly2)
{
    return BoolInterPolyPoly(Poly1, Poly2);
}
