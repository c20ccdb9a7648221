// The general zero finders over multivariates (points, curves and surfaces
// of the solution set), factored curve zeros, bisectors and trisectors.
#include <cmath>
#include <vector>

#include "VornBindConventions.h"
#include "VornBindMvarSolvers.h"
#include "VornInterpErrors.h"

namespace {

// The multivariates of a list (with a null entry after the last, as the
// curve and surface solvers read them); false with the warning line when a
// member is of another kind.
bool ReadMultivariates(const VPObjectStruct *List, std::vector<MvarMVStruct *> &Out)
{
    Out.clear();
    for (VPObjectStruct *member : VornBindListMembers(List)) {
        if (member->ObjType != VP_OBJ_MULTIVAR) {
            VornInterpPutStr("Only multivariates expected in list");
            return false;
        }
        // The pointer is borrowed: the list's objects still own the multivariates and must outlive
        // Out.
        Out.push_back(member->U.MultiVars);
    }
    // An empty list is refused with the same line as a wrong member, so on success Out holds at
    // least one multivariate and callers may read element 0.
    if (Out.empty()) {
        VornInterpPutStr("Only multivariates expected in list");
        return false;
    }
    // The null entry makes Out one longer than the number of multivariates; whoever needs the
    // count must subtract one.
    Out.push_back(nullptr);
    return true;
}

} // namespace

// Turns the active member of the solution into objects, chosen by ActiveRepresentation; the other
// members are not looked at. Null input gives null, so callers can pass on an empty solver result
// without a test.
VPObjectStruct *ZeroSolutionToObjects(const MvarZeroSolutionStruct *Solution)
{
    if (Solution == nullptr)
        return nullptr;
    switch (Solution->ActiveRepresentation) {
    case MVAR_ZER_SLVR_SOLUTION_POLYLINE: {
        const MvarPolylineStruct *polys = Solution->Polylines;
        // Polylines with up to three coordinates, and an empty set, convert directly. The
        // dimension is taken from the first polyline alone and stands for the whole list.
        if (polys == nullptr || polys->Pl == nullptr || polys->Pl->Dim < 4)
            return MvarCnvrtMVPolysToVornPolys2(polys, 1);
        const int axes[4] = {0, 1, 2, 3};
        VornOwned<MvarPolylineStruct> projected(MvarZeroSolverPolyProject(polys, axes, 4));
        VornObjPtr obj(MvarCnvrtMVPolysToVornPolys2(projected.get(), 1));
        // The projected copy is a temporary of this function and can go once the object exists;
        // the original polylines stay with Solution.
        projected.reset();
        VornNonFatalError("WARNING: Polyline solution has Dim > 3. Projecting solution on first "
                          "three\n\tcoordinates.\n");
        return obj.release();
    }
    case MVAR_ZER_SLVR_SOLUTION_PT_LIST:
        return MvarCnvrtMVPtsToCtlPts(Solution->Pts, -1.0);
    case MVAR_ZER_SLVR_SOLUTION_TR_LIST: {
        // Conversion comes first and the dimension is checked afterwards, so a solution above
        // three dimensions brings a warning along with its polygons, not a failure.
        VornObjPtr obj(MvarCnvrtMVTrsToVornPolygons(Solution->Tris, 0));
        if (Solution->Tris != nullptr && Solution->Tris->Dim > 3)
            VornNonFatalError("WARNING: Solution triangles have Dim > 3. Projecting solution on "
                              "first three\n\tcoordinates, and no normals are computed\n.");
        return obj.release();
    }
    }
    // Each case above returns, so this point is reached just for a representation that none of
    // them names.
    VornNonFatalError("WARNING: Solution type unknown and is ignored\n.");
    return nullptr;
}

// Counts the equalities among the constraints, subtracts them from the dimension of the domain and
// lets the difference choose the solver: zero or less for points, one for curves, two for
// surfaces.
VPObjectStruct *EvalMultiVarZeros(VPObjectStruct *MVs, VPObjectStruct *Constraints,
                                  const double *SubdivTol, const double *NumericTol)
{
    std::vector<MvarMVStruct *> mvs;
    if (!ReadMultivariates(MVs, mvs))
        return nullptr;
    // Leaves out the closing null entry: three multivariates give a vector of size 4 and a count
    // of 3.
    const int count = static_cast<int>(mvs.size()) - 1;
    std::vector<MvarConstraintType> codes;
    // Holds when no constraints are given; otherwise the count restarts from zero below.
    int equalities = count;
    const std::vector<VPObjectStruct *> constraints = VornBindListMembers(Constraints);
    if (!constraints.empty()) {
        equalities = 0;
        for (const VPObjectStruct *c : constraints) {
            // Constraints beyond the number of multivariates are ignored, whatever their kind,
            // since the loop ends before checking them.
            if (static_cast<int>(codes.size()) == count)
                break;
            if (c->ObjType != VP_OBJ_NUMERIC) {
                VornNonFatalError("None numeric value detected in constraints types' list.\n");
                return nullptr;
            }
            // Just the sign matters: 2.5 and 1 both mean positive, -3 means negative and exactly 0
            // means an equality.
            const MvarConstraintType code = c->U.R > 0.0   ? MVAR_CNSTRNT_POSITIVE
                                            : c->U.R < 0.0 ? MVAR_CNSTRNT_NEGATIVE
                                                           : MVAR_CNSTRNT_ZERO;
            // The comparison adds 1 for an equality and 0 for an inequality, as inequalities bound
            // the solution without lowering its dimension.
            equalities += code == MVAR_CNSTRNT_ZERO;
            codes.push_back(code);
        }
        // A constraint for every multivariate: the missing ones are equalities.
        while (static_cast<int>(codes.size()) < count) {
            // With three multivariates and the constraints (0, 1), the codes become zero,
            // positive, zero, and equalities ends at 2.
            codes.push_back(MVAR_CNSTRNT_ZERO);
            ++equalities;
        }
    }
    MvarZeroPrblmSpecStruct problem = {};
    // The problem borrows the arrays of mvs and codes, so neither vector may grow or go away
    // before the solver returns.
    problem.MVs = mvs.data();
    problem.NumOfMVs = count;
    problem.Constraints = codes.empty() ? nullptr : codes.data();
    problem.SubdivTol = *SubdivTol;
    problem.NumericTol = *NumericTol;
    // Three variables with two equalities leave 1, a curve; with three equalities they leave 0,
    // points. The dimension comes from the first multivariate, so all are expected to share one
    // domain.
    const int freedom = mvs[0]->Dim - equalities;
    if (freedom <= 0) {
        MvarPtStruct *pts = MvarMVsZeros0D(&problem);
        VPObjectStruct *obj = pts != nullptr ? MvarCnvrtMVPtsToCtlPts(pts, -1.0) : nullptr;
        // The points are held by a plain pointer here, so they must be freed after the conversion
        // and before the return.
        MvarPtFreeList(pts);
        return obj;
    }
    // From here on the end of the multivariates is marked by the null entry that ReadMultivariates
    // appends, not by this field.
    problem.NumOfMVs = 1;
    // The tracing step is a tenth of the subdivision tolerance: 0.01 gives 0.001.
    problem.StepTol = *SubdivTol * 0.1;
    if (freedom == 1) {
        VornOwned<MvarPolylineStruct> polys(MvarMVsZeros1D(&problem));
        return polys != nullptr ? MvarCnvrtMVPolysToVornPolys(polys.get()) : nullptr;
    }
    // Two degrees of freedom without any equality describe a region, not a surface. A single
    // bivariate constrained to be positive has freedom 2 and equalities 0, and ends at the message
    // below.
    if (freedom == 2 && equalities > 0) {
        VornOwned<MvarZeroSolutionStruct> solution(MvarMVsZeros2D(&problem));
        return ZeroSolutionToObjects(solution.get());
    }
    VornInterpPutStr("Invalid number of constaints vs. degrees of freedom");
    return nullptr;
}

// Always solves for curves, so the caller must supply multivariates that leave one degree of
// freedom.
VPObjectStruct *EvalMultiVarUnivarZeros(VPObjectStruct *MVs, const double *Step,
                                        const double *SubdivTol, const double *NumericTol)
{
    std::vector<MvarMVStruct *> mvs;
    if (!ReadMultivariates(MVs, mvs))
        return nullptr;
    MvarZeroPrblmSpecStruct problem = {};
    problem.MVs = mvs.data();
    problem.NumOfMVs = 1;
    problem.SubdivTol = *SubdivTol;
    problem.NumericTol = *NumericTol;
    problem.StepTol = *Step;
    VornOwned<MvarPolylineStruct> polys(MvarMVsZeros1D(&problem));
    return polys != nullptr ? MvarCnvrtMVPolysToVornPolys2(polys.get(), 1) : nullptr;
}

VPObjectStruct *EvalCagdCrvFactoredZeros(VPObjectStruct *CrvObj, const double *A,
                                         const double *B, const double *C, const double *D)
{
    VornOwned<CagdPtStruct> pts(CagdCrvZeroSet(CrvObj->U.Crvs, VornBindRound(*A),
                                               VornBindRound(*B), *C, *D));
    std::vector<VPObjectStruct *> members;
    // Every zero in the chain becomes one point object, in chain order; an empty chain ends in a
    // list built from no members.
    for (const CagdPtStruct *p = pts.get(); p != nullptr; p = p->Pnext)
        members.push_back(VPGenPTObject(&p->Pt[0], &p->Pt[1], &p->Pt[2]));
    return VornBindList(members);
}

VPObjectStruct *MultivarBisector(VPObjectStruct *MV1, VPObjectStruct *MV2, const double *,
                                 const double *E, const double *F)
{
    const MvarMVStruct *m1 = MV1->U.MultiVars, *m2 = MV2->U.MultiVars;
    // E doubles as a switch: a magnitude below 1e-14 asks for the bisector as a multivariate, and
    // any other value is passed to the approximating solvers as their first number.
    if (std::fabs(*E) < 1e-14) {
        MvarMVStruct *bisector = MvarMVsBisector(m1, m2);
        return bisector != nullptr ? VPGenMULTIVARObject(bisector) : nullptr;
    }
    VornOwned<MvarZeroSolutionStruct> solution;
    // Dim is the number of parameters, 2 for a surface and 1 for a curve. The mixed solver takes
    // the curve first, so a surface followed by a curve is passed in swapped order.
    if (m1->Dim == 2 && m2->Dim == 2)
        solution.reset(MvarSrfSrfBisectorApprox(m1, m2, *E, *F));
    else if (m1->Dim == 2 && m2->Dim == 1)
        solution.reset(MvarCrvSrfBisectorApprox(m2, m1, *E, *F));
    else if (m1->Dim == 1 && m2->Dim == 2)
        solution.reset(MvarCrvSrfBisectorApprox(m1, m2, *E, *F));
    // A pair that matches no case, such as two curves, leaves the solution empty and so returns
    // null without a message.
    return ZeroSolutionToObjects(solution.get());
}

VPObjectStruct *MultivarTrisector(VPObjectStruct *G1, VPObjectStruct *G2, VPObjectStruct *G3,
                                  const double *A, const double *B, const double *C,
                                  const double *P, const double *Q)
{
    // Three owners, so if the second or third conversion fails, those already made are released on
    // return.
    VornMVPtr mvs[3];
    VPObjectStruct *geoms[3] = {G1, G2, G3};
    for (int i = 0; i < 3; ++i) {
        // Anything that is not a curve is read as a surface, so the caller must ensure that no
        // other kind arrives.
        mvs[i].reset(geoms[i]->ObjType == VP_OBJ_CURVE ? MvarCnvrtCrvToMV(geoms[i]->U.Crvs)
                                                       : MvarCnvrtSrfToMV(geoms[i]->U.Srfs));
        if (mvs[i] == nullptr)
            return nullptr;
    }
    // A, B and C go in by value, while P and Q are handed on as pointers and must stay valid
    // during the call.
    VornOwned<MvarPolylineStruct> polys(
        MvarTrisectorCrvs(mvs[0].get(), mvs[1].get(), mvs[2].get(), *A, *B, *C, P, Q));
    return polys != nullptr ? MvarCnvrtMVPolysToVornPolys2(polys.get(), 1) : nullptr;
}
