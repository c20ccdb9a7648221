/* Developable surfaces from a space curve to a surface (the Mvar family; the
 * declarations join mvar.h when the kernel is next rebuilt as a whole). */
#ifndef VORN_MVAR_DEVELOP_H
#define VORN_MVAR_DEVELOP_H

#include "mvar.h"

VORN_EXTERN_C_BEGIN

/* The developable surfaces through the space curve Crv that touch Srf: the
 * rulings run from Crv(t) to the points S(u, v) whose tangent plane holds
 * Crv(t) and Crv'(t), the zero set of
 *   N(u, v) . (Crv(t) - S(u, v)) = 0,  N(u, v) . Crv'(t) = 0,
 * N = Su x Sv, traced by the zero solver (SubdivTol, NumericTol) over the
 * curve's and the surface's domains. Every branch of that set that moves in
 * t gives one surface D(t, s) = (1 - s) Crv(t) + s Q(t), s in [0, 1]: Crv
 * itself over the branch's t range (so D(t, 0) is the curve exactly), and Q
 * the contact curve interpolated (order 4) through Samples (at least 4)
 * contacts evenly spaced in t, each settled by Newton steps; along each
 * ruling the tangent plane is the surface's at the contact, so D is
 * developable to the accuracy of Q. UVGuide (in Srf's parameter space, or
 * null): only the branch nearest it is kept. MaxBranches > 0 keeps at most
 * that many branches, the longest in t first. The surfaces are chained,
 * longest first; null (reported) for bad input or when no contact exists. */
VORN_API CagdSrfStruct *MvarDevelopSrfFromCrvSrf(const CagdSrfStruct *Srf,
                                                 const CagdCrvStruct *Crv,
                                                 const CagdCrvStruct *UVGuide, int MaxBranches,
                                                 double SubdivTol, double NumericTol,
                                                 int Samples);

VORN_EXTERN_C_END

#endif
