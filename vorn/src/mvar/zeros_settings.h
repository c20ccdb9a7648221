// The settings of the multivariate zero solvers as one snapshot, read once
// at the start of a solve so that a solve sees one consistent state.
#ifndef VORN_MVAR_ZEROS_SETTINGS_H
#define VORN_MVAR_ZEROS_SETTINGS_H

namespace vorn::mvar {

struct ZeroSettings {
    bool DomainReduction = true;      // convex-hull clipping of the boxes
    bool SingleSolutionTest = true;   // Krawczyk test of the preconditioned Jacobian
    bool KantorovichTest = false;     // Kantorovich's condition as a second existence test
    bool GradPreconditioning = false; // clip the preconditioned combination of the equations
    bool ParallelHyperPlaneTest = false; // exclusion by the slabs of the linear parts
    bool NormalizeConstraints = true; // equations scaled to a largest coefficient of 1
    int SubdivTolAction = 0;          // 0 verify clusters, 1 keep them unverified, 2 drop them
    double DomainExtension = 0.0;     // solutions this far (relative) outside still count
    bool CriticalPoints = false;      // curve solver: report the critical points too
    bool MergeSingularPoints = false; // curve solver: join curves meeting at singular points
    bool SurfacesAsPolylines = true;  // surface solver: triangle outlines as polylines
    bool SurfaceCornersOnly = false;  // surface solver: the vertices only
    bool Decomposition = false;       // solve independent groups of variables apart
    bool NormalizeSrfSrfDomain = false;
    int MaxSubdivisions = 200000;
    int MaxSolutions = 10000;
    int MaxTraceSteps = 1000000;
};

ZeroSettings CurrentZeroSettings();

} // namespace vorn::mvar

#endif
