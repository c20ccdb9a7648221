// Sweeps of cross sections along an axis curve: the moving frame, the scale,
// and the placement of cross-section control points, shared by swept
// surfaces (cross-section curves) and swept trivariates (cross-section
// surfaces).
//
// A cross section is given in local coordinates (x, y, z): at axis parameter
// t its point c goes to A(t) + s(t) (x N(t) + y B(t) + z T(t)), T the unit
// tangent of the axis, (N, B, T) a right-handed orthonormal frame, s the
// scale. The frame is
//  - Minimal: rotation-minimising (double reflection along the axis), N
//    starting as the axis-orthogonal part of X (of Y when X is tangent);
//  - UpVector: N the part of a vector orthogonal to T;
//  - Fixed: the frame at the start, built as UpVector, kept all along;
//  - Curve: N the part of a vector curve's value orthogonal to T.
#ifndef VORN_COMMON_SWEEP_FRAME_H
#define VORN_COMMON_SWEEP_FRAME_H

#include <array>
#include <vector>

#include "cagd.h"

namespace vorn::sweep
{

using ReportFunc = void (*)(int ErrCode);

enum class FrameKind { Minimal, UpVector, Fixed, Curve };

struct Setup {
    const CagdCrvStruct *Axis = nullptr;
    const CagdCrvStruct *ScaleCrv = nullptr; // first coordinate, over the axis domain (mapped)
    double Scale = 1.0;
    FrameKind Kind = FrameKind::Minimal;
    double Vec[3] = {0.0, 0.0, 1.0};
    const CagdCrvStruct *FrameCrv = nullptr; // over the axis domain (mapped)
};

// Frame kinds of the script convention: a curve gives 2, a vector 1 or
// (flagged) 0, anything else no frame.
FrameKind FrameKindOf(const void *Frame, int Kind);

// The setup of the sweep functions' common arguments: Frame is a curve or
// three doubles, as FrameKindOf reads it.
Setup SetupOf(const CagdCrvStruct *Axis, const CagdCrvStruct *ScaleCrv, double Scale,
              const void *Frame, int Kind);

class Sweeper
{
  public:
    bool Init(const Setup &S, ReportFunc Report);
    // Axis point A, frame columns M[0] = N, M[1] = B, M[2] = T and scale at t.
    bool Placement(double t, double A[3], double M[3][3], double &Scale) const;
    double T0 = 0.0, T1 = 1.0;

  private:
    bool Tangent(double t, double T[3]) const;
    double ScaleAt(double t) const;
    Setup S;
    // Rotation-minimising frames at the table's parameters.
    std::vector<double> Params;
    std::vector<std::array<double, 3>> Normals;
};

// The cross sections (all of one point type and point count, NumPts points
// in Points[k], stored coordinates weight first) at parameters Params[k]
// along the axis (increasing over its domain; null: evenly spread) blended
// linearly between neighbours at t: the homogeneous slots (CagdCtlPtStruct
// layout) of point j into Out[j * CAGD_MAX_PT_SIZE ...].
void BlendSections(const std::vector<double *const *> &Points, CagdPointType PType, int NumPts,
                   const std::vector<double> &Params, double t, std::vector<double> &Out);

// The swept point of local slot point C (type PType) placed at t, as a
// homogeneous P3 slot point (weight first) times AxisWeight.
void Place(const double *C, CagdPointType PType, const double A[3], const double M[3][3],
           double Scale, double AxisWeight, double Out[4]);

// The cross sections as the construction methods take them: point arrays of
// one point type and count, and their parameters along the axis.
struct Sections {
    std::vector<double *const *> Points;
    CagdPointType PType = CAGD_PT_E3_TYPE;
    int NumPts = 0;
    std::vector<double> Params; // empty: spread evenly over the axis domain
};

// Quick placement: one copy of the (blended) section per control point of
// the open axis OpenAxis, placed by the frame and scale at that point's
// Greville parameter and moved to the point itself, so that the sweep holds
// the axis exactly and the sections approximately (better as the axis is
// refined). Mesh[0..3] receive homogeneous P3 points, section index fastest.
bool PlaceQuick(const Sweeper &Sw, const Sections &Sec, const CagdCrvStruct *OpenAxis,
                std::vector<double> *Mesh, ReportFunc Report);

// Tolerance-driven: every section point's exact track along the axis is
// fitted with common knots of Order (uniform over the axis domain), their
// number doubled until every track is within Tol at dense samples (at most
// 4096 points). KV and Len receive the knots and point count; Mesh as above.
bool PlaceFitted(const Sweeper &Sw, const Sections &Sec, int Order, double Tol,
                 std::vector<double> &KV, int &Len, std::vector<double> *Mesh, ReportFunc Report);

// A frame-free measure of how far a swept point is from where it belongs:
// with A, T and s the axis point, tangent and scale at t and c the local
// (Euclidean) section point, (|P - A| - s |c|)^2 + ((P - A).T - s c_z)^2.
double SquaredPlacementError(const Sweeper &Sw, double t, const double Local[3], const double P[3]);

} // namespace vorn::sweep

#endif
