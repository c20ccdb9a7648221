// Tensor-product splines of two or three parametric directions: the working
// form in which surface and trivariate operations run, one direction at a
// time, on top of the curve basis kernels (common/bsp_basis.h) and, for the
// rarer operations, on the curve routines themselves applied line by line.
//
// A Spline always carries knots: a Bezier direction has Order zeros and Order
// ones; power-basis records are converted to Bezier on the way in. The mesh is
// stored as one array per stored coordinate (the weight first when rational,
// homogeneous), direction 0 fastest, as in the public records.
#ifndef VORN_COMMON_TENSOR_SPLINE_H
#define VORN_COMMON_TENSOR_SPLINE_H

#include <functional>
#include <vector>

#include "cagd.h"
#include "triv.h"

namespace vorn::tensor
{

constexpr int kMaxDims = 3;

using ReportFunc = void (*)(int ErrCode);

struct Direction {
    int Order = 1;
    int Length = 1; // control points, without a periodic direction's repetition
    bool Periodic = false;
    std::vector<double> KV;

    // Points the basis runs over: a periodic direction repeats Order - 1.
    int EvalLength() const { return Length + (Periodic ? Order - 1 : 0); }
    double Min() const { return KV[Order - 1]; }
    double Max() const { return KV[EvalLength()]; }
    // Open ends and one span: the points are the Bezier points.
    bool IsBezier() const;
    bool HasOpenEnds() const;
};

struct Spline {
    int Dims = 2;
    CagdPointType PType = CAGD_PT_E3_TYPE;
    Direction Dir[kMaxDims];
    std::vector<double> Coords[CAGD_MAX_PT_SIZE]; // stored coordinates 0 .. Size() - 1

    int Size() const { return CAGD_PT_SIZE(PType); }
    int NumPoints() const;
    int Stride(int d) const;
    int NumLines(int d) const { return NumPoints() / Dir[d].Length; }
    // Index of the first point of line Line along direction d.
    int LineStart(int d, int Line) const;
    // Sizes Coords for the current lengths.
    void Allocate();
    // The directions and point type of S, no points.
    static Spline ShapeOf(const Spline &S);
};

// The kind of record a spline comes from and goes back to.
enum class Basis { Bezier, BSpline, Power };

// Surfaces and trivariates in and out. The records must have passed their
// family's checks. To*: Bezier and power results need every direction to be
// Bezier; null (reported through Report) on failure.
bool FromSrf(const CagdSrfStruct *Srf, Spline &Out, ReportFunc Report);
CagdSrfStruct *ToSrf(const Spline &S, Basis B, ReportFunc Report);
// Curves as splines of one direction.
bool FromCrv(const CagdCrvStruct *Crv, Spline &Out, ReportFunc Report);
CagdCrvStruct *ToCrv(const Spline &S, Basis B, ReportFunc Report);
bool FromTV(const TrivTVStruct *TV, Spline &Out, ReportFunc Report);
TrivTVStruct *ToTV(const Spline &S, Basis B, ReportFunc Report);

// Calls Fn(In, InStride, Out, OutStride) with the coordinate pointers of every
// line along direction d of Src and of Dst (equal lengths but along d).
template <class Fn> void ForEachLine(const Spline &Src, Spline &Dst, int d, Fn &&F)
{
    const int size = Src.Size();
    const int lines = Src.NumLines(d);
    const double *in[CAGD_MAX_PT_SIZE];
    double *out[CAGD_MAX_PT_SIZE];
    for (int l = 0; l < lines; ++l) {
        const int inStart = Src.LineStart(d, l), outStart = Dst.LineStart(d, l);
        for (int c = 0; c < size; ++c) {
            in[c] = Src.Coords[c].data() + inStart;
            out[c] = Dst.Coords[c].data() + outStart;
        }
        F(in, Src.Stride(d), out, Dst.Stride(d));
    }
}

// Runs Op on every line of S along d as a curve of kind LineKind (Bezier and
// power lines ignore the knots) and assembles Out from the results: direction
// d takes their order, length, end condition and knots (Bezier knots for a
// Bezier or power result). Op must decide the shape from the knots alone.
// False when Op fails (it reports).
using CrvOp = std::function<CagdCrvStruct *(const CagdCrvStruct *)>;
bool MapLines(const Spline &S, int d, CagdGeomType LineKind, const CrvOp &Op, Spline &Out,
              ReportFunc Report);

// Order zeros and Order ones: the knots of a Bezier direction of that order.
void SetBezierKnots(Direction &D, int Order);

// ---- Knots (tensor_knots.cpp).
double SnapToKnot(const Direction &D, double t);
int KnotMult(const Direction &D, double t);
// Periodic -> floating in place: the repeated points become explicit.
void Unwrap(Spline &S, int d);
// Floating (or periodic) -> open over the same domain, in place.
bool MakeOpen(Spline &S, int d);
// Knots (clamped into the domain by the caller) snapped onto nearby knots,
// sorted, and capped so that no multiplicity passes the order.
std::vector<double> PrepareInsertion(const Direction &D, const double *Knots, int n);
// Inserts the sorted knots into the non-periodic direction d.
void InsertKnots(const Spline &S, int d, const double *Knots, int n, Spline &Out);
// The same from one record's mesh straight into another's (no working copy):
// lengths per direction and the stored coordinate arrays of each; Out is
// longer by n along d, and NewKV receives direction d's new knots.
struct MeshRef {
    int Dims;
    int Length[kMaxDims];
    double *const *Coords;
};
void InsertKnotsInMesh(const Direction &D, int d, const double *Knots, int n, int Size,
                       const MeshRef &In, const MeshRef &Out, double *NewKV);
// The piece over [t1, t2] (t1 < t2 inside the domain) of the non-periodic
// direction d, with open ends there.
bool Region(const Spline &S, int d, double t1, double t2, Spline &Out, ReportFunc Report);
// The pieces over [min, t] and [t, max] (t strictly inside).
bool Split(const Spline &S, int d, double t, Spline &Left, Spline &Right, ReportFunc Report);

// ---- Bezier patches (tensor_patches.cpp); every direction must be open.
// Distinct knot values of the domain, its ends included.
std::vector<double> DomainBreaks(const Direction &D);
// The Bezier patches over the intervals of Breaks[d] (which hold every break of
// the domain), direction 0 fastest.
bool ToPatches(const Spline &S, const std::vector<double> *Breaks, std::vector<Spline> &Patches);
// Joins a grid of Bezier patches of one order and point type over Breaks. At
// joint j of direction d the patches share their boundary points (multiplicity
// Order - 1) unless Discont[d][j], when both stay (multiplicity Order).
bool FromPatches(const std::vector<Spline> &Patches, const std::vector<double> *Breaks,
                 const std::vector<bool> *Discont, Spline &Out);

// ---- Derivatives (tensor_derive.cpp).
// Derivative along d of every stored coordinate as a polynomial.
bool DeriveScalar(const Spline &S, int d, Spline &Out, ReportFunc Report);
// The exact derivative along d: polynomial as DeriveScalar; rational by the
// quotient rule (w X' - w' X) / w^2 evaluated patch by patch (orders 2k - 1
// in every direction, C0 or discontinuous at the breaks).
bool Derive(const Spline &S, int d, Spline &Out, ReportFunc Report);

} // namespace vorn::tensor

#endif
