// Surfaces of revolution as primitives: a polygon object's first polygon or
// polyline revolved into polygons, a curve into a surface, about Z or an axis
// through the origin, over the full turn or between two angles.
#include <algorithm>
#include <utility>
#include <cmath>
#include <vector>

#include "common/poly_walk.h"
#include "prim/prim_ff_util.h"
#include "prim/prim_mesh.h"
#include "common/exception_guard.h"

namespace
{

constexpr double kPi = 3.14159265358979323846;
// Points closer than this to the axis (relative to the section's size) lie on it.
constexpr double kOnAxisRel = 1e-12;

struct Revolution {
    double Axis[3];   // unit
    double Start = 0; // degrees
    double End = 360;
};

// Q rotated by Angle radians about the unit axis A through the origin (Rodrigues).
void Rotate(const double Q[3], const double A[3], double Angle, double Out[3])
{
    const double c = std::cos(Angle), s = std::sin(Angle);
    double cross[3];
    GMVecCrossProd(cross, A, Q);
    const double along = GMVecDotProd(A, Q) * (1.0 - c);
    for (int k = 0; k < 3; k++)
        Out[k] = Q[k] * c + cross[k] * s + A[k] * along;
}

// Signed area of the closed section in its (r, z) half plane: r along the
// direction from the axis to the section, z along the axis.
double SectionArea(const std::vector<double> &Pts, const double Axis[3])
{
    const size_t n = Pts.size() / 3;
    double radial[3] = {0.0, 0.0, 0.0};
    for (size_t i = 0; i < n && GMVecLength(radial) == 0.0; i++) {
        const double z = GMVecDotProd(&Pts[3 * i], Axis);
        for (int k = 0; k < 3; k++)
            radial[k] = Pts[3 * i + k] - z * Axis[k];
    }
    if (GMVecLength(radial) == 0.0)
        return 0.0;
    GMVecNormalize(radial);
    double area = 0.0;
    for (size_t i = 0; i < n; i++) {
        const double *p = &Pts[3 * i], *q = &Pts[3 * ((i + 1) % n)];
        const double pr = GMVecDotProd(p, radial), pz = GMVecDotProd(p, Axis);
        const double qr = GMVecDotProd(q, radial), qz = GMVecDotProd(q, Axis);
        area += pr * qz - qr * pz;
    }
    return 0.5 * area;
}

// Appends the face through Corners, dropping repeated (on-axis) corners; a
// face of fewer than three distinct corners is left out.
void AddRevolvedFace(vorn::prim::FaceBuilder &Faces, double Corners[4][3], double Eps)
{
    double face[12];
    int n = 0;
    for (int i = 0; i < 4; i++) {
        const double *c = Corners[i];
        const double *prev = n > 0 ? &face[3 * (n - 1)] : nullptr;
        if (prev != nullptr && std::fabs(prev[0] - c[0]) + std::fabs(prev[1] - c[1]) +
                                       std::fabs(prev[2] - c[2]) <= Eps)
            continue;
        for (int k = 0; k < 3; k++)
            face[3 * n + k] = c[k];
        n++;
    }
    if (n > 1 && std::fabs(face[0] - face[3 * n - 3]) + std::fabs(face[1] - face[3 * n - 2]) +
                         std::fabs(face[2] - face[3 * n - 1]) <= Eps)
        n--;
    if (n >= 3)
        Faces.AddFace(n, face);
}

VPObjectStruct *RevolvePolys(const char *FuncName, const VPObjectStruct *Obj, const Revolution &R)
{
    const VPPolygonStruct *pl = Obj->U.Pl;
    if (pl == nullptr) {
        VornFatalErrorPrintf("%s: the polygon object is empty\n", FuncName);
        return nullptr;
    }
    const bool closed = VP_IS_POLYGON_OBJ(Obj);
    std::vector<double> pts;
    double size = 0.0;
    vorn::ForEachVertex(pl->PVertex, [&](const VPVertexStruct *V) {
        pts.insert(pts.end(), V->Coord, V->Coord + 3);
        size = std::fmax(size, GMVecLength(V->Coord));
    });
    const size_t n = pts.size() / 3;
    if (n < 2) {
        VornFatalErrorPrintf("%s: the section needs two points\n", FuncName);
        return nullptr;
    }
    // A closed section runs counter-clockwise in its (r, z) half plane, so
    // that the faces look out of the solid.
    if (closed && SectionArea(pts, R.Axis) < 0.0)
        for (size_t i = 0, j = n - 1; i < j; i++, j--)
            for (int k = 0; k < 3; k++)
                std::swap(pts[3 * i + k], pts[3 * j + k]);
    const double sweep = R.End - R.Start;
    const int steps = std::max(
        1, static_cast<int>(std::ceil(vorn::prim::CircleSegments() * std::fabs(sweep) / 360.0 - 1e-9)));
    const double eps = kOnAxisRel * std::fmax(size, 1.0);
    std::vector<double> rings(3 * n * (steps + 1));
    for (int j = 0; j <= steps; j++) {
        const double angle = (R.Start + sweep * j / steps) * kPi / 180.0;
        for (size_t i = 0; i < n; i++)
            Rotate(&pts[3 * i], R.Axis, angle, &rings[3 * (j * n + i)]);
    }
    // A full turn ends exactly where it began, so that the faces close up.
    if (std::fabs(std::fabs(sweep) - 360.0) < 1e-12)
        std::copy(rings.begin(), rings.begin() + 3 * n, rings.end() - 3 * n);
    vorn::prim::FaceBuilder faces;
    const size_t edges = closed ? n : n - 1;
    for (int j = 0; j < steps; j++)
        for (size_t i = 0; i < edges; i++) {
            const size_t i1 = (i + 1) % n;
            double corners[4][3];
            for (int k = 0; k < 3; k++) {
                corners[0][k] = rings[3 * (j * n + i) + k];
                corners[1][k] = rings[3 * ((j + 1) * n + i) + k];
                corners[2][k] = rings[3 * ((j + 1) * n + i1) + k];
                corners[3][k] = rings[3 * (j * n + i1) + k];
            }
            AddRevolvedFace(faces, corners, eps);
        }
    return faces.TakeObject(FuncName);
}

VPObjectStruct *RevolveCurve(const CagdCrvStruct *Crv, const Revolution &R)
{
    // The curve is turned so that the axis becomes Z, revolved about Z, and
    // the surface turned back.
    VornHmgnMatType toAxis, toZ;
    GMGenMatrixZ2Dir(toAxis, R.Axis);
    MatInverseMatrix(toAxis, toZ);
    CagdCrvStruct *local = CagdCrvCopy(Crv);
    CagdCrvMatTransform(local, toZ);
    const bool rational = vorn::prim::ff::RationalCircles();
    CagdSrfStruct *srf = nullptr;
    if (R.Start == 0.0 && R.End == 360.0)
        srf = rational ? CagdSurfaceRev(local) : CagdSurfaceRevPolynomialApprox(local);
    else
        srf = CagdSurfaceRev2(local, !rational, R.Start, R.End);
    CagdCrvFree(local);
    if (srf == nullptr)
        return nullptr;
    CagdSrfMatTransform(srf, toAxis);
    return VPGenSRFObject(srf);
}

VPObjectStruct *Revolve(const char *FuncName, const VPObjectStruct *Obj, const double Axis[3],
                        double Start, double End)
{
    Revolution r;
    r.Start = Start;
    r.End = End;
    const double length = GMVecLength(Axis);
    if (!(length > 0.0) || !std::isfinite(length)) {
        VornFatalErrorPrintf("%s: zero axis\n", FuncName);
        return nullptr;
    }
    for (int k = 0; k < 3; k++)
        r.Axis[k] = Axis[k] / length;
    if (!std::isfinite(Start) || !std::isfinite(End) || Start == End) {
        VornFatalErrorPrintf("%s: the start and end angles must differ\n", FuncName);
        return nullptr;
    }
    if (Obj != nullptr && Obj->ObjType == VP_OBJ_POLY)
        return RevolvePolys(FuncName, Obj, r);
    if (Obj != nullptr && Obj->ObjType == VP_OBJ_CURVE)
        return RevolveCurve(Obj->U.Crvs, r);
    VornFatalErrorPrintf("%s: a polygon object or a curve is expected\n", FuncName);
    return nullptr;
}

const double kZAxis[3] = {0.0, 0.0, 1.0};

} // namespace

extern "C" {

VPObjectStruct *PrimGenSURFREVObject(const VPObjectStruct *Cross)
try {
    return Revolve("PrimGenSURFREVObject", Cross, kZAxis, 0.0, 360.0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *PrimGenSURFREVAxisObject(const VPObjectStruct *Cross, const VornVecType Axis)
try {
    return Revolve("PrimGenSURFREVAxisObject", Cross, Axis, 0.0, 360.0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *PrimGenSURFREV2Object(const VPObjectStruct *Cross, double StartAngle,
                                      double EndAngle)
try {
    return Revolve("PrimGenSURFREV2Object", Cross, kZAxis, StartAngle, EndAngle);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *PrimGenSURFREV2AxisObject(const VPObjectStruct *Cross, double StartAngle,
                                          double EndAngle, const VornVecType Axis)
try {
    return Revolve("PrimGenSURFREV2AxisObject", Cross, Axis, StartAngle, EndAngle);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
