// Multivariate solvers and their applications: MZERO, MUNIVZERO, BFZEROS,
// MBISECTOR, MTRISECTOR (VornBindMvarZeros.cpp); PKTRI3CRCS, PKTRI6CRCS,
// RAYTRAPS, CTRLCYCLE, SACCESS, SFLECNODAL, SRF2TANS (VornBindMvarApps.cpp).
#ifndef KELMO_INTERP_VORN_BIND_MVAR_SOLVERS_H
#define KELMO_INTERP_VORN_BIND_MVAR_SOLVERS_H

#include "mvar.h"
#include "vp.h"

// An empty Constraints list makes every multivariate an equality. The kind of object returned
// follows from the degrees of freedom left: points, polylines, or whatever form the surface solver
// reports.
VPObjectStruct *EvalMultiVarZeros(VPObjectStruct *MVs, VPObjectStruct *Constraints,
                                  const double *SubdivTol, const double *NumericTol);
// Goes straight to the curve solver with the caller's step, without the check of degrees of
// freedom that EvalMultiVarZeros makes.
VPObjectStruct *EvalMultiVarUnivarZeros(VPObjectStruct *MVs, const double *Step,
                                        const double *SubdivTol, const double *NumericTol);
// A and B are rounded to integers before use, while C and D are passed on as they are.
VPObjectStruct *EvalCagdCrvFactoredZeros(VPObjectStruct *CrvObj, const double *A,
                                         const double *B, const double *C, const double *D);
// The third argument is not read but keeps its place in the parameter list. An E close to zero
// gives a multivariate, any other E the objects of an approximated solution.
VPObjectStruct *MultivarBisector(VPObjectStruct *MV1, VPObjectStruct *MV2, const double *Ignored,
                                 const double *E, const double *F);
// Each input may be a curve or a surface, in any mix; what is not a curve is read as a surface.
VPObjectStruct *MultivarTrisector(VPObjectStruct *G1, VPObjectStruct *G2, VPObjectStruct *G3,
                                  const double *A, const double *B, const double *C,
                                  const double *P, const double *Q);
VPObjectStruct *MultiVarPack3CircsInTri(const double *P1, const double *P2, const double *P3,
                                        const double *Filter, const double *A, const double *B);
VPObjectStruct *MultiVarPack6CircsInTri(const double *P1, const double *P2, const double *P3,
                                        const double *Filter, const double *A, const double *B);
// Null stands for bad input, an empty list for no traps.
VPObjectStruct *MultivarRayTrap(VPObjectStruct *List, const double *N, const double *A,
                                const double *B, const double *M);
VPObjectStruct *MultivarCtrlCycle(VPObjectStruct *FF, const double *N, const double *A,
                                  const double *B);
// X need not be a surface; another kind means that no orientation is given.
VPObjectStruct *SurfaceAccessibility(VPObjectStruct *Srf1, VPObjectStruct *X,
                                     VPObjectStruct *Srf2, const double *A, const double *B);
// M selects curves when it rounds to 3 and points otherwise.
VPObjectStruct *SurfaceFlecnodals(VPObjectStruct *SrfObj, const double *A, const double *B,
                                  const double *M);
VPObjectStruct *SurfaceBiTangents(VPObjectStruct *Srf1, VPObjectStruct *Srf2, const double *A,
                                  const double *B);

// The objects of a zero-solver solution (polylines, control points or
// polygons), or null for none; the solution is not freed here.
VPObjectStruct *ZeroSolutionToObjects(const MvarZeroSolutionStruct *Solution);

#endif
