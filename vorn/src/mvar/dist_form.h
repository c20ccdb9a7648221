// The extremum conditions of the distance from a point P to a curve or a
// surface, (F - P) . dF/dx_d = 0, kept in a form linear in P so that one
// preparation serves many points: with F = X / w and Y = X' w - X w', the
// condition times w^3 is A_d + sum_c P_c B_dc = 0 with A_d = X . Y_d and
// B_dc = -w Y_dc (for a polynomial F: A_d = X . X'_d, B_dc = -X'_dc).
#ifndef VORN_MVAR_DIST_FORM_H
#define VORN_MVAR_DIST_FORM_H

#include <array>
#include <vector>

#include "mvar/inter_common.h"

namespace vorn::mvar::dist {

struct PointDistForm {
    int Dim = 0;
    std::vector<Grid> A;
    std::vector<std::array<Grid, 3>> B;

    // MV of one or two directions, up to three coordinates (more are ignored).
    bool Build(const MvarMVStruct *MV);
    // The conditions for the point P (three coordinates).
    bool Equations(const double *P, double SubdivTol, double NumericTol, zeros::System &Out) const;
};

// Parameters where a curve is only C0 or less (knots of multiplicity at least
// Order - 1 inside the domain): the distance may have a corner there.
std::vector<double> CornerParams(const double *KV, int Length, int Order, bool Periodic);
std::vector<double> CrvCorners(const CagdCrvStruct *Crv);

// The iso-curves along which the distance to a surface may have a corner:
// the four boundaries and the creases (knot lines where the normal jumps),
// as (parameter, direction of the constant parameter).
std::vector<std::pair<double, CagdSrfDirType>> SrfSpecialIsos(const CagdSrfStruct *Srf);

// Global extreme (Min: nearest, else farthest) distance from P to a curve:
// the parameter, or false (reported) when it cannot be computed.
bool CrvPointExtreme(const CagdCrvStruct *Crv, const PointDistForm *Form, const double *P, bool Min,
                     double SubdivTol, double &T, double &Dist);
// The same for a surface: (U, V).
bool SrfPointExtreme(const CagdSrfStruct *Srf, const PointDistForm *Form, const double *P, bool Min,
                     double SubdivTol, double NumericTol, double *UV, double &Dist);

// Euclidean distance of two three-vectors.
double Dist3(const double *A, const double *B);

} // namespace vorn::mvar::dist

#endif
