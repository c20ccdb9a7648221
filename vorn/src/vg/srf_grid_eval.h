// Evaluation of a surface's Euclidean points and unit normals, one point at a
// time or over a whole grid of parameters. The grid form computes the basis
// of each u and of each v once and combines rows of control points, so that a
// tessellation costs a few multiply-adds per point and allocates nothing per
// point (the scratch rows are allocated once per grid).
#ifndef VORN_VG_SRF_GRID_EVAL_H
#define VORN_VG_SRF_GRID_EVAL_H

#include <vector>

#include "cagd.h"
#include "common/tensor_spline.h"

namespace vorn::vg {

struct SrfSample {
    double P[3];
    double N[3];   // unit normal Su x Sv (zero when asked for none or undefined)
};

class IsoRow;

class SrfEvaluator
{
  public:
    // Takes the geometry of Srf (power basis converted); false, reported
    // through the freeform library's handler, for a record it cannot use.
    bool Init(const CagdSrfStruct *Srf);

    double UMin() const { return Spl.Dir[0].Min(); }
    double UMax() const { return Spl.Dir[0].Max(); }
    double VMin() const { return Spl.Dir[1].Min(); }
    double VMax() const { return Spl.Dir[1].Max(); }
    double DomainMin(int Dir) const { return Spl.Dir[Dir].Min(); }
    double DomainMax(int Dir) const { return Spl.Dir[Dir].Max(); }
    int Order(int Dir) const { return Spl.Dir[Dir].Order; }
    // Distinct knot values of the domain of direction Dir (0 u, 1 v), its ends
    // included: the Bezier patch boundaries.
    const std::vector<double> &Breaks(int Dir) const { return BreakValues[Dir]; }
    // The control points as Euclidean 3D points, u fastest (periodic
    // repetitions left out), with the mesh's dimensions.
    void ControlMeshE3(std::vector<double> &Xyz, int &NumU, int &NumV) const;

    // Out[j * NumU + i] = S(Us[i], Vs[j]). Parameters must lie in the domain.
    void EvalGrid(const double *Us, int NumU, const double *Vs, int NumV, bool Normals,
                  SrfSample *Out) const;
    void EvalPoint(double U, double V, bool Normal, SrfSample &Out) const;
    // The Euclidean point and its partials at (U, V) in the domain.
    void EvalPartials(double U, double V, double P[3], double Su[3], double Sv[3]) const;

    // The basis functions not zero at one parameter of one direction.
    struct Coefs {
        int First; // first control index (before wrapping)
        double Val[CAGD_MAX_ORDER];
        double Der[CAGD_MAX_ORDER]; // set only when asked for
    };
    void Basis(int Dir, double t, bool Derivs, Coefs &C) const;

  private:
    friend class IsoRow;
    // Row[a * 8 ..] = the basis C of the other direction applied to control
    // line a across direction Along: homogeneous w, x, y, z of the
    // isoline's control point, then their derivatives across the line.
    void CombineRow(int Along, const Coefs &C, double *Row) const;
    // A point of the isoline along Along whose control points are Row, at the
    // basis whose first control point is First (values Val, derivatives Der).
    void EvalFromRow(int Along, const double *Row, int First, const double *Val,
                     const double *Der, double U, double V, bool Normal, SrfSample &Out) const;
    // Homogeneous value and partials (w, x, y, z) from the two bases.
    void Combine(const Coefs &Cu, const Coefs &Cv, bool Derivs, double X[4], double Xu[4],
                 double Xv[4]) const;
    // Euclidean point and normal from homogeneous value and partials.
    static bool Finish(const double X[4], const double Xu[4], const double Xv[4], bool Normal,
                       SrfSample &Out);
    // A normal where Su x Sv vanishes (poles, collapsed edges): taken just
    // inside the domain towards its centre.
    void NormalNearDegenerate(double U, double V, double N[3]) const;
    double Coord(int C, int Index) const;

    tensor::Spline Spl;
    int CoordSlot[4] = {-1, -1, -1, -1}; // spline coordinate of w, x, y, z (-1: none)
    std::vector<double> BreakValues[2];
};

// The isoline of a surface at one v running along u (Along 0), or at one u
// running along v (Along 1; then read "u" for "v" below): the v basis applied
// to the control rows once (Set), so that each point along it costs one u
// basis and Order(0) multiply-adds per coordinate. The scratch row is kept
// between calls: moving the line along v allocates nothing once it has its size.
class IsoRow
{
  public:
    explicit IsoRow(const SrfEvaluator &E, int Along = 0) : Srf(E), Along(Along) {}
    void Set(double V);
    double V() const { return RowV; }
    void Eval(double U, bool Normal, SrfSample &Out) const;
    // The same at a u basis computed once for many rows (with derivatives
    // when Normal); lines along u only.
    void Eval(const SrfEvaluator::Coefs &Cu, double U, bool Normal, SrfSample &Out) const
    {
        Srf.EvalFromRow(0, Row.data(), Cu.First, Cu.Val, Cu.Der, U, RowV, Normal, Out);
    }

  private:
    const SrfEvaluator &Srf;
    int Along;
    double RowV = 0.0;
    std::vector<double> Row;
};

} // namespace vorn::vg

#endif
