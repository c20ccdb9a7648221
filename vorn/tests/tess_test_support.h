// Fixtures of the tessellation tests: exact freeforms whose geometry is known
// in closed form, walks over polygon lists, and a recorder of what reaches the
// draw callback.
#ifndef VORN_TESTS_TESS_TEST_SUPPORT_H
#define VORN_TESTS_TESS_TEST_SUPPORT_H

#include <cmath>
#include <functional>
#include <vector>

#include "vg.h"

namespace tess_test
{

constexpr double kHalfSqrt2 = 0.70710678118654752440;

// The rational unit circle: 9 homogeneous points (weight, x, y).
inline void UnitCircle(int I, double &W, double &X, double &Y)
{
    static const double xs[9] = {1, 1, 0, -1, -1, -1, 0, 1, 1};
    static const double ys[9] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
    W = I % 2 == 1 ? kHalfSqrt2 : 1.0;
    X = xs[I];
    Y = ys[I];
}

inline void SetCircleKnots(double *KV)
{
    const double kv[12] = {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1};
    for (int i = 0; i < 12; ++i)
        KV[i] = kv[i];
}

// Sphere of radius R about C: u around Z counter-clockwise, v from the south
// pole to the north pole, so that Su x Sv points out.
inline CagdSrfStruct *MakeSphere(double R, const double C[3])
{
    CagdSrfStruct *s = BspSrfNew(9, 5, 3, 3, CAGD_PT_P3_TYPE);
    SetCircleKnots(s->UKnotVector);
    const double vkv[8] = {0, 0, 0, 0.5, 0.5, 1, 1, 1};
    for (int i = 0; i < 8; ++i)
        s->VKnotVector[i] = vkv[i];
    // Half circle profile in the xz plane: (radius from the axis, z, weight).
    const double prof[5][3] = {{0, -1, 1}, {1, -1, kHalfSqrt2}, {1, 0, 1}, {1, 1, kHalfSqrt2}, {0, 1, 1}};
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 9; ++i) {
            double wc, x, y;
            UnitCircle(i, wc, x, y);
            const double w = wc * prof[j][2];
            const int k = j * 9 + i;
            s->Points[0][k] = w;
            s->Points[1][k] = w * (C[0] + R * x * prof[j][0]);
            s->Points[2][k] = w * (C[1] + R * y * prof[j][0]);
            s->Points[3][k] = w * (C[2] + R * prof[j][1]);
        }
    return s;
}

// Open cylinder side of radius R from z = 0 to z = H (normals out).
inline CagdSrfStruct *MakeCylinder(double R, double H)
{
    CagdSrfStruct *s = BspSrfNew(9, 2, 3, 2, CAGD_PT_P3_TYPE);
    SetCircleKnots(s->UKnotVector);
    const double vkv[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
        s->VKnotVector[i] = vkv[i];
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 9; ++i) {
            double w, x, y;
            UnitCircle(i, w, x, y);
            const int k = j * 9 + i;
            s->Points[0][k] = w;
            s->Points[1][k] = w * R * x;
            s->Points[2][k] = w * R * y;
            s->Points[3][k] = w * H * j;
        }
    return s;
}

// The unit square in the XY plane as a bilinear Bezier patch (uv = xy).
inline CagdSrfStruct *MakeUnitSquare()
{
    CagdSrfStruct *s = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    const double xy[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int k = 0; k < 4; ++k) {
        s->Points[1][k] = xy[k][0];
        s->Points[2][k] = xy[k][1];
        s->Points[3][k] = 0.0;
    }
    return s;
}

// Vertices of a polygon (ring or chain).
inline std::vector<const VPVertexStruct *> Vertices(const VPPolygonStruct *Pl)
{
    std::vector<const VPVertexStruct *> out;
    const VPVertexStruct *v = Pl->PVertex;
    while (v != nullptr) {
        out.push_back(v);
        v = v->Pnext == Pl->PVertex ? nullptr : v->Pnext;
    }
    return out;
}

inline int CountPolys(const VPPolygonStruct *Pls)
{
    int n = 0;
    for (; Pls != nullptr; Pls = Pls->Pnext)
        ++n;
    return n;
}

// Area of a planar polygon (Newell).
inline double PolygonArea(const VPPolygonStruct *Pl)
{
    const std::vector<const VPVertexStruct *> v = Vertices(Pl);
    double n[3] = {0, 0, 0};
    for (size_t i = 0; i < v.size(); ++i) {
        const double *a = v[i]->Coord, *b = v[(i + 1) % v.size()]->Coord;
        n[0] += a[1] * b[2] - a[2] * b[1];
        n[1] += a[2] * b[0] - a[0] * b[2];
        n[2] += a[0] * b[1] - a[1] * b[0];
    }
    return 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

inline double Dist(const double A[3], const double B[3])
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

// Records copies of the poly objects the draw callback receives while alive,
// and restores the graphics state and callback afterwards.
class DrawRecorder
{
  public:
    DrawRecorder()
    {
        Current() = this;
        VGGraphicsStateGet(&SavedState);
        Old = VGDSetDrawPolyFunc(Record);
    }
    ~DrawRecorder()
    {
        VGDSetDrawPolyFunc(Old);
        VGGraphicsStateSet(&SavedState);
        for (VPObjectStruct *o : Received)
            VPFreeObject(o);
        Current() = nullptr;
    }
    DrawRecorder(const DrawRecorder &) = delete;
    DrawRecorder &operator=(const DrawRecorder &) = delete;

    // The originals handed over (valid while their owner keeps them).
    std::vector<const VPObjectStruct *> Handed;
    // Copies of them.
    std::vector<VPObjectStruct *> Received;

    void Clear()
    {
        for (VPObjectStruct *o : Received)
            VPFreeObject(o);
        Received.clear();
        Handed.clear();
    }

  private:
    static void Record(VPObjectStruct *Obj)
    {
        if (Current() == nullptr)
            return;
        Current()->Handed.push_back(Obj);
        Current()->Received.push_back(VPCopyObject(nullptr, Obj, TRUE));
    }
    static DrawRecorder *&Current()
    {
        static DrawRecorder *current = nullptr;
        return current;
    }
    VGGraphicsStateStruct SavedState;
    VGDrawPolyFuncType Old = nullptr;
};

// A graphics state with every drawing switch off.
inline VGGraphicsStateStruct QuietState()
{
    VGGraphicsStateStruct s;
    VGGraphicsStateGet(&s);
    s.DrawPolygons = s.DrawSurfacePoly = s.DrawSurfaceWire = s.DrawSurfaceMesh = 0;
    s.DrawKnotLines = s.DrawBoundary = s.DrawSolid = 0;
    return s;
}

} // namespace tess_test

#endif
