// Plane contours of surfaces on the grid zero set, and contours of scalar
// surfaces placed on a surface.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "attr.h"
#include "contours.h"
#include "grid_zero_set.h"
#include "common/exception_guard.h"

// Named, not anonymous: the kernel compiles in batches of files.
namespace vorn_srf_cntr
{

// P1 is the rational counterpart of E1, so both kinds carry a single value per parameter pair.
bool IsScalar(const CagdSrfStruct *Srf)
{
    return Srf->PType == CAGD_PT_E1_TYPE || Srf->PType == CAGD_PT_P1_TYPE;
}

// The point a contour vertex stands for: the surface point, or (f, u, v)
// for a scalar surface.
std::array<double, 3> LiftedPoint(const CagdSrfStruct *Srf, double U, double V)
{
    double p[3] = {0, 0, 0};
    CagdSrfEvalToE3(Srf, U, V, p);
    // Only the first coordinate holds the value here; u and v fill the other two, so the graph of
    // f can be cut like a surface in space.
    if (IsScalar(Srf))
        return {p[0], U, V};
    return {p[0], p[1], p[2]};
}

} // namespace vorn_srf_cntr

namespace vsc = vorn_srf_cntr;

extern "C" {

// Finds the contours in the parameter domain, as the zero set of the plane equation, then
// evaluates the surface again at each chain point. Null input, a failed domain query or an empty
// zero set all give a null list.
VPPolygonStruct *UserCntrSrfWithPlane(const CagdSrfStruct *Srf, const double Plane[4],
                                      double Fineness, VornBType FinenessIsTol, VornBType UVAttrs)
try {
    if (Srf == nullptr || Plane == nullptr)
        return nullptr;
    double u0, u1, v0, v1;
    if (!CagdSrfDomain(Srf, &u0, &u1, &v0, &v1))
        return nullptr;
    // A tolerance becomes a grid size through its reciprocal: 0.0625 gives 16, 0.25 gives 4 and is
    // raised to 8, 0.001 is cut to 512. Clamping comes before the cast, so a tiny tolerance cannot
    // overflow the int.
    const int n = FinenessIsTol ? (Fineness > 0 ? static_cast<int>(std::clamp(
                                                      std::ceil(1.0 / Fineness), 8.0, 512.0))
                                                : 512)
                                : vorn::user::GridSizeOfFineness(Fineness);
    // Zero exactly where the lifted point satisfies the plane equation. For a scalar surface, the
    // plane {1, 0, 0, -2} therefore selects f = 2.
    const auto field = [&](double U, double V) {
        const auto p = vsc::LiftedPoint(Srf, U, V);
        return Plane[0] * p[0] + Plane[1] * p[1] + Plane[2] * p[2] + Plane[3];
    };
    VPPolygonStruct *result = nullptr;
    const auto chains = vorn::user::GridZeroChains(field, u0, u1, v0, v1, n);
    // Both lists are built by prepending, so walking backwards keeps the order of the chains and
    // of their points.
    for (auto c = chains.rbegin(); c != chains.rend(); ++c) {
        VPVertexStruct *head = nullptr;
        for (auto uv = c->rbegin(); uv != c->rend(); ++uv) {
            head = VPAllocVertex2(head);
            const auto p = vsc::LiftedPoint(Srf, (*uv)[0], (*uv)[1]);
            std::copy(p.begin(), p.end(), head->Coord);
            if (UVAttrs)
                AttrIDSetUVAttrib(&head->Attr, VORN_ATTR_ID_VERTEX_UV, (*uv)[0], (*uv)[1]);
        }
        result = VPAllocPolygon(0, head, result);
    }
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Consumes Cntrs, even when Srf is null, so the caller must not use that list afterwards. A null
// Valid accepts every point.
VPPolygonStruct *UserCntrEvalToE3(const CagdSrfStruct *Srf, VPPolygonStruct *Cntrs,
                                  UserCntrIsValidCntrPtFuncType Valid)
try {
    if (Srf == nullptr) {
        VPFreePolygonList(Cntrs);
        return nullptr;
    }
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    std::vector<std::vector<std::array<double, 3>>> runs;
    for (const VPPolygonStruct *pl = Cntrs; pl != nullptr; pl = pl->Pnext) {
        std::vector<std::array<double, 3>> run;
        for (const VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
            // Vertices are read as (f, u, v), the layout LiftedPoint gives for scalar surfaces;
            // Coord[0] is ignored.
            const double u = std::clamp(v->Coord[1], u0, u1), w = std::clamp(v->Coord[2], v0, v1);
            if (Valid != nullptr && !Valid(Srf, u, w)) {
                // A rejected point splits the polyline: with the third of five points rejected,
                // two runs of two remain.
                if (!run.empty())
                    runs.push_back(std::move(run));
                run.clear();
                continue;
            }
            std::array<double, 3> p{};
            CagdSrfEvalToE3(Srf, u, w, p.data());
            run.push_back(p);
            if (v->Pnext == pl->PVertex)
                break; // a circular vertex list
        }
        if (!run.empty())
            runs.push_back(std::move(run));
    }
    // The runs hold their own copies of the points, so the input can go before the result is
    // built.
    VPFreePolygonList(Cntrs);
    VPPolygonStruct *result = nullptr;
    for (auto r = runs.rbegin(); r != runs.rend(); ++r) {
        VPVertexStruct *head = nullptr;
        for (auto p = r->rbegin(); p != r->rend(); ++p) {
            head = VPAllocVertex2(head);
            std::copy(p->begin(), p->end(), head->Coord);
        }
        result = VPAllocPolygon(0, head, result);
    }
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
