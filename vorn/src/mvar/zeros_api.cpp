// Entry points of the zero solver: the problem record in, kernel points,
// polylines or a surface solution out; and the records of solutions.
#include <cstddef>
#include <cstring>

#include "common/ctl_mesh.h"
#include "common/record_chain.h"
#include "mvar/zeros.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;

// Carries problems from the C interface to the zero solvers and their answers back as linked
// records. BuildFromProblem checks the problem and fills a zeros::System, which is passed to
// SolvePoints, SolveCurves or SolveSurfaces according to the entry point; the curve and surface
// entries first check that the number of equalities fits. Points and polylines are then copied
// into new lists that the caller owns. The remaining functions create, free and project such
// records.
static_assert(sizeof(MvarZeroPrblmSpecStruct) == 184, "problem record layout");
// Callers fill this record directly, so a moved field would be misread without any error at run
// time; these checks stop the build instead.
static_assert(offsetof(MvarZeroPrblmSpecStruct, NumOfMVs) == 8, "problem record layout");
static_assert(offsetof(MvarZeroPrblmSpecStruct, Constraints) == 16, "problem record layout");
static_assert(offsetof(MvarZeroPrblmSpecStruct, SubdivTol) == 24, "problem record layout");
static_assert(offsetof(MvarZeroPrblmSpecStruct, NumericTol) == 32, "problem record layout");
static_assert(offsetof(MvarZeroPrblmSpecStruct, StepTol) == 40, "problem record layout");
static_assert(offsetof(MvarZeroPrblmSpecStruct, Reserved1) == 48, "problem record layout");
static_assert(offsetof(MvarZeroPrblmSpecStruct, Reserved2) == 176, "problem record layout");

namespace {

// The number of multivariates of a problem: NumOfMVs entries for the point
// solver, up to the null entry for the others.
int CountMVs(const MvarZeroPrblmSpecStruct *Problem, bool UpToNull)
{
    int n = 0;
    // NumOfMVs is ignored on this path, so the curve and surface entry points need an array that
    // ends in null.
    if (UpToNull) {
        while (Problem->MVs[n] != nullptr && n < MVAR_MAX_DIM * 4)
            ++n;
        return n;
    }
    // The count is tested before the entry is read, so nothing past NumOfMVs is touched. A null
    // ends it early: a count of 5 with null at index 3 gives 3.
    while (n < Problem->NumOfMVs && Problem->MVs[n] != nullptr)
        ++n;
    return n;
}

bool BuildFromProblem(const MvarZeroPrblmSpecStruct *Problem, bool UpToNull, zeros::System &S)
{
    if (Problem == nullptr || Problem->MVs == nullptr) {
        VornMvarFatalError(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    S.Settings = CurrentZeroSettings();
    // Zero, negative and NaN values all fail the comparison and fall back to 1e-3. NumericTol has
    // no such default and is passed on as given.
    S.SubdivTol = Problem->SubdivTol > 0.0 ? Problem->SubdivTol : 1e-3;
    S.NumericTol = Problem->NumericTol;
    return zeros::FromMVs(S, Problem->MVs, Problem->Constraints, CountMVs(Problem, UpToNull));
}

MvarPtStruct *ToMvarPts(const std::vector<zeros::Point> &Pts)
{
    MvarPtStruct *head = nullptr;
    // Walking backwards while pushing on the head keeps the input order: for p0, p1, p2 the head
    // ends as p0. An empty input gives null, the same as a failed allocation.
    for (auto it = Pts.rbegin(); it != Pts.rend(); ++it) {
        MvarPtStruct *pt = MvarPtNew(static_cast<int>(it->size()));
        if (pt == nullptr) {
            MvarPtFreeList(head);
            return nullptr;
        }
        std::memcpy(pt->Pt, it->data(), sizeof(double) * it->size());
        pt->Pnext = head;
        head = pt;
    }
    return head;
}

} // namespace

namespace vorn::mvar {

MvarPolylineStruct *ToMvarPolylines(const std::vector<zeros::Polyline> &Polys)
{
    MvarPolylineStruct *head = nullptr;
    for (auto it = Polys.rbegin(); it != Polys.rend(); ++it) {
        // ToMvarPts returns null for an empty line, which would be taken for a failure below and
        // lose the whole result.
        if (it->empty())
            continue;
        MvarPtStruct *pts = ToMvarPts(*it);
        MvarPolylineStruct *poly = pts != nullptr ? MvarPolylineNew(pts) : nullptr;
        // Either the points failed, or the polyline record did and pts is still owned here; the
        // lines already built go as well.
        if (poly == nullptr) {
            MvarPtFreeList(pts);
            MvarPolylineFreeList(head);
            return nullptr;
        }
        poly->Pnext = head;
        head = poly;
    }
    return head;
}

MvarPtStruct *ToMvarPoints(const std::vector<zeros::Point> &Pts)
{
    return ToMvarPts(Pts);
}

} // namespace vorn::mvar

extern "C" {

MvarPtStruct *MvarMVsZeros0D(const MvarZeroPrblmSpecStruct *Problem)
try {
    zeros::System s;
    if (!BuildFromProblem(Problem, false, s))
        return nullptr;
    // The equality count is not checked here, unlike in the curve and surface entries. Null means
    // no solutions or a failure.
    return ToMvarPts(zeros::SolvePoints(s));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPtStruct *MvarMVsZeros(MvarMVStruct *const *MVs, const MvarConstraintType *Constraints,
                           int NumOfMVs, double SubdivTol, double NumericTol)
try {
    // Zero-initialised, so the fields not set below, StepTol among them, are zero. The record
    // lives only for this call.
    MvarZeroPrblmSpecStruct problem{};
    problem.MVs = MVs;
    problem.NumOfMVs = NumOfMVs;
    problem.Constraints = Constraints;
    problem.SubdivTol = SubdivTol;
    problem.NumericTol = NumericTol;
    return MvarMVsZeros0D(&problem);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarPolylineStruct *MvarMVsZeros1D(const MvarZeroPrblmSpecStruct *Problem)
try {
    zeros::System s;
    if (!BuildFromProblem(Problem, true, s))
        return nullptr;
    // Each equality takes away one dimension, so curves in 3 variables need exactly 2 equalities.
    if (s.NumEqualities() != s.Dim - 1) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    // The default uses the system's SubdivTol, where a missing value has already been replaced:
    // 1e-3 gives a step of 1e-4, relative to the domain.
    const double step = Problem->StepTol > 0.0 ? Problem->StepTol : 0.1 * s.SubdivTol;
    return ToMvarPolylines(zeros::SolveCurves(s, step));
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarZeroSolutionStruct *MvarMVsZeros2D(const MvarZeroPrblmSpecStruct *Problem)
try {
    zeros::System s;
    if (!BuildFromProblem(Problem, true, s))
        return nullptr;
    // Two dimensions must remain: 1 equality in 3 variables, 2 in 4.
    if (s.NumEqualities() != s.Dim - 2) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    return SurfaceSolution(zeros::SolveSurfaces(s), s.Settings);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

MvarTriangleStruct *MvarTriangleNew(int Dim)
try {
    if (Dim < 1) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    // Zeroed memory leaves the normals and the vertices not yet allocated null, so
    // MvarTriangleFree meets no stray pointers if the loop below fails halfway.
    auto *tr = static_cast<MvarTriangleStruct *>(vorn::AllocZeroed(sizeof(MvarTriangleStruct)));
    if (tr == nullptr)
        return nullptr;
    tr->Dim = Dim;
    for (int i = 0; i < 3; ++i) {
        tr->Vrtcs[i] = static_cast<double *>(vorn::AllocZeroed(sizeof(double) * Dim));
        if (tr->Vrtcs[i] == nullptr) {
            MvarTriangleFree(tr);
            return nullptr;
        }
    }
    return tr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Frees one triangle with its vertices, normals and attributes, without following the list;
// MvarTriangleFreeList does that.
void MvarTriangleFree(MvarTriangleStruct *Tr)
try {
    if (Tr == nullptr)
        return;
    for (int i = 0; i < 3; ++i) {
        VornFree(Tr->Vrtcs[i]);
        VornFree(Tr->Nrmls[i]);
    }
    AttrFreeAttributes(&Tr->Attr);
    VornFree(Tr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void MvarTriangleFreeList(MvarTriangleStruct *TrList)
{
    vorn::FreeChain(TrList, MvarTriangleFree);
}

void MvarZeroSolverSolutionFree(MvarZeroSolutionStruct *Solution, VornBType FreeUnion)
try {
    if (Solution == nullptr)
        return;
    // When FreeUnion is false only the record goes and its lists live on, so the caller must have
    // saved their pointers beforehand.
    if (FreeUnion) {
        MvarPtFreeList(Solution->Pts);
        MvarPolylineFreeList(Solution->Polylines);
        MvarTriangleFreeList(Solution->Tris);
    }
    VornFree(Solution);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

MvarPolylineStruct *MvarZeroSolverPolyProject(const MvarPolylineStruct *Polys, const int *Axes,
                                              int NumAxes)
try {
    if (Axes == nullptr || NumAxes < 1) {
        VornMvarFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    std::vector<zeros::Polyline> out;
    for (const MvarPolylineStruct *p = Polys; p != nullptr; p = p->Pnext) {
        zeros::Polyline line;
        for (const MvarPtStruct *pt = p->Pl; pt != nullptr; pt = pt->Pnext) {
            zeros::Point q(NumAxes);
            for (int i = 0; i < NumAxes; ++i) {
                // Axes may repeat or change the order: {2, 0} turns (5, 6, 7) into (7, 5). Each
                // index is tested against the point's own dimension, and one bad index abandons
                // the whole result.
                if (Axes[i] < 0 || Axes[i] >= pt->Dim) {
                    VornMvarFatalError(CAGD_ERR_WRONG_INDEX);
                    return nullptr;
                }
                q[i] = pt->Pt[Axes[i]];
            }
            line.push_back(q);
        }
        // A polyline without points is stored too, but ToMvarPolylines drops it, so the output can
        // be shorter than the input.
        out.push_back(line);
    }
    return ToMvarPolylines(out);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
