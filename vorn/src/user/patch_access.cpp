// Patch accessibility: surfaces cut into patches small and flat enough to be
// judged whole, each tested at sample points by its normals' angle to the
// direction and by rays cast against all the surfaces.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "misc.h"
#include "user_patch_access.h"
#include "common/exception_guard.h"
#include "user/ray_mesh.h"

// Decides which parts of a set of surfaces can be reached from a given direction. Preparation cuts
// each surface recursively into small, nearly flat patches and builds one ray-casting mesh from
// all surfaces together. Setting a direction then marks each patch by testing its sample points,
// and can be repeated for other directions without preparing again. The getters read the last
// marks, which are 0 until a direction has been set. The surfaces are referenced, not copied, so
// they must outlive this object.
struct UserPatchAccessStruct {
    struct Patch {
        double Box[4]; // UMin, UMax, VMin, VMax
        // Index into Srfs, and so also into the caller's array of surfaces.
        int Srf;
        // Samples along each side, so Samples squared points are tested.
        int Samples;
        int Visible;
    };
    std::vector<const CagdSrfStruct *> Srfs;
    std::vector<Patch> Patches;
    std::unique_ptr<vorn::raymesh::RayMesh> Obstacle;
};

namespace vorn_patch_access {

// Every level halves a patch, so one surface yields at most 2^12 = 4096 of them.
constexpr int kMaxDepth = 12;
constexpr int kTessellation = 64; // cells a side of each surface's obstacle mesh
constexpr double kDegree = 0.017453292519943295;

// The largest angle between the normals at a patch's 3 x 3 sample grid, and
// its bounding box's diagonal over a 5 x 5 grid.
void Measure(const CagdSrfStruct *Srf, const double *Box, double &Diagonal, double &Spread)
{
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (int j = 0; j <= 4; ++j) {
        for (int i = 0; i <= 4; ++i) {
            double p[3];
            CagdSrfEvalToE3(Srf, Box[0] + (Box[1] - Box[0]) * i / 4,
                            Box[2] + (Box[3] - Box[2]) * j / 4, p);
            for (int c = 0; c < 3; ++c)
                lo[c] = std::min(lo[c], p[c]), hi[c] = std::max(hi[c], p[c]);
        }
    }
    Diagonal = std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                         (hi[2] - lo[2]) * (hi[2] - lo[2]));
    // Normals that cannot be computed are left out. With fewer than two left the spread is 0, and
    // the diagonal alone decides.
    std::vector<std::array<double, 3>> n;
    for (int j = 0; j <= 2; ++j) {
        for (int i = 0; i <= 2; ++i) {
            std::array<double, 3> v{};
            if (CagdSrfNormalToData(Srf, Box[0] + (Box[1] - Box[0]) * i / 2,
                                    Box[2] + (Box[3] - Box[2]) * j / 2, TRUE, v.data()))
                n.push_back(v);
        }
    }
    Spread = 0;
    // Compares all pairs, 36 for nine normals. The clamp matters because rounding can push the dot
    // product of equal unit normals just above 1, where acos gives NaN.
    for (std::size_t a = 0; a < n.size(); ++a)
        for (std::size_t b = a + 1; b < n.size(); ++b)
            Spread = std::max(Spread, std::acos(std::clamp(
                                          n[a][0] * n[b][0] + n[a][1] * n[b][1] + n[a][2] * n[b][2],
                                          -1.0, 1.0)));
}

// Halves the box until the patch meets both limits or the depth runs out, in which case it is
// accepted as it is. Patches of one surface therefore end up next to each other in the array.
void Cut(UserPatchAccessStruct &PA, int SrfIndex, const UserPatchAccessSrfParamStruct &P,
         const double *Box, int Depth)
{
    const CagdSrfStruct *srf = PA.Srfs[static_cast<std::size_t>(SrfIndex)];
    double diagonal, spread;
    Measure(srf, Box, diagonal, spread);
    // A flat 10 by 10 square with PatchSize 8 has diagonals 14.1, then 11.2 and then 7.1, and so
    // ends as four patches. The spread is in radians and the parameter in degrees, hence the
    // factor.
    if (Depth >= kMaxDepth || (diagonal <= P.PatchSize && spread <= P.NormalSpread * kDegree)) {
        UserPatchAccessStruct::Patch patch{{Box[0], Box[1], Box[2], Box[3]},
                                           SrfIndex,
                                           std::max(2, static_cast<int>(std::lround(P.Samples))),
                                           0};
        PA.Patches.push_back(patch);
        return;
    }
    // Halve the side that is longer in space.
    double pu0[3], pu1[3], pv0[3], pv1[3];
    const double um = 0.5 * (Box[0] + Box[1]), vm = 0.5 * (Box[2] + Box[3]);
    CagdSrfEvalToE3(srf, Box[0], vm, pu0);
    CagdSrfEvalToE3(srf, Box[1], vm, pu1);
    CagdSrfEvalToE3(srf, um, Box[2], pv0);
    CagdSrfEvalToE3(srf, um, Box[3], pv1);
    const auto dist = [](const double *A, const double *B) {
        return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                         (A[2] - B[2]) * (A[2] - B[2]));
    };
    // Lengths are taken between the midpoints of opposite sides, in space, since parameter ranges
    // say nothing about size. A tie goes to U.
    const bool alongU = dist(pu0, pu1) >= dist(pv0, pv1);
    double a[4] = {Box[0], Box[1], Box[2], Box[3]}, b[4] = {Box[0], Box[1], Box[2], Box[3]};
    // a keeps the lower half and b the upper; both share the middle value, so no gap opens between
    // them.
    if (alongU)
        a[1] = b[0] = um;
    else
        a[3] = b[2] = vm;
    Cut(PA, SrfIndex, P, a, Depth + 1);
    Cut(PA, SrfIndex, P, b, Depth + 1);
}

// Appends a mesh of 64 by 64 cells, 8192 triangles, to Out. Its density is independent of the
// patches. If the grid cannot be evaluated, Out stays as it was.
void Tessellate(const CagdSrfStruct *Srf, std::vector<vorn::raymesh::Triangle> &Out)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    const int n = kTessellation;
    std::vector<double> us(n + 1), vs(n + 1), pts(3 * (n + 1) * (n + 1));
    for (int i = 0; i <= n; ++i) {
        us[static_cast<std::size_t>(i)] = u0 + (u1 - u0) * i / n;
        vs[static_cast<std::size_t>(i)] = v0 + (v1 - v0) * i / n;
    }
    if (!CagdSrfEvalGrid(Srf, us.data(), n + 1, vs.data(), n + 1, pts.data(), nullptr, nullptr,
                         nullptr))
        return;
    // U runs fastest: point (I, J) starts at 3 * (J * 65 + I).
    const auto p = [&](int I, int J) { return &pts[3 * (static_cast<std::size_t>(J) * (n + 1) + I)]; };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const double *a = p(i, j), *b = p(i + 1, j), *c = p(i + 1, j + 1), *d = p(i, j + 1);
            Out.push_back({a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]});
            Out.push_back({a[0], a[1], a[2], c[0], c[1], c[2], d[0], d[1], d[2]});
        }
    }
}

} // namespace vorn_patch_access

extern "C" {

// Checks every parameter set before any work starts, then cuts and tessellates surface by surface.
// Params must hold one entry per surface. The caller owns the result and releases it with
// UserPatchAccessFree.
UserPatchAccessStruct *UserPatchAccessPrep(CagdSrfStruct * const *Srfs,
                                           const UserPatchAccessSrfParamStruct *Params,
                                           int NumSrfs)
try {
    using namespace vorn_patch_access;
    if (Srfs == nullptr || Params == nullptr || NumSrfs < 1) {
        VornFatalError("UserPatchAccessPrep: no surfaces");
        return nullptr;
    }
    for (int i = 0; i < NumSrfs; ++i) {
        const UserPatchAccessSrfParamStruct &p = Params[i];
        // A sample count of 1.5 is the least value that lround in Cut takes to 2. The negated
        // tests refuse NaN too.
        if (Srfs[i] == nullptr || !(p.PatchSize > 0) || !(p.NormalSpread > 0) ||
            !(p.Samples >= 1.5)) {
            VornFatalError("UserPatchAccessPrep: each surface needs a patch size and a normal "
                           "spread above 0 and at least 2 samples");
            return nullptr;
        }
    }
    auto pa = std::make_unique<UserPatchAccessStruct>();
    std::vector<vorn::raymesh::Triangle> tris;
    for (int i = 0; i < NumSrfs; ++i) {
        pa->Srfs.push_back(Srfs[i]);
        double box[4];
        CagdSrfDomain(Srfs[i], &box[0], &box[1], &box[2], &box[3]);
        Cut(*pa, i, Params[i], box, 0);
        Tessellate(Srfs[i], tris);
    }
    // Built once all surfaces have been added, so that one surface can hide another as well as
    // itself.
    pa->Obstacle = std::make_unique<vorn::raymesh::RayMesh>(tris);
    return pa.release();
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return nullptr;
}

// Remarks every patch for the direction pointing from the surface towards the tool. A patch is
// visible if all its samples pass, so a single failure hides it whole.
VornBType UserPatchAccessSetDir(UserPatchAccessStruct *PA, double Dx, double Dy, double Dz,
                                double MaxAngle, double Clearance)
try {
    using namespace vorn_patch_access;
    const double l = std::sqrt(Dx * Dx + Dy * Dy + Dz * Dz);
    if (PA == nullptr || !(l > 0) || !(Clearance > 0)) {
        VornFatalError("UserPatchAccessSetDir: a direction and a clearance above 0 are expected");
        return FALSE;
    }
    // With unit length, Clearance is a true distance and the dot product with a unit normal is the
    // cosine of the angle.
    const double d[3] = {Dx / l, Dy / l, Dz / l};
    // The cosine falls as the angle grows, so normals below cosMax are too steep. An angle of 90
    // gives about 0, and anything above 180 is treated as 180.
    const double cosMax = std::cos(std::clamp(MaxAngle, 0.0, 180.0) * kDegree);
    for (UserPatchAccessStruct::Patch &patch : PA->Patches) {
        const CagdSrfStruct *srf = PA->Srfs[static_cast<std::size_t>(patch.Srf)];
        const int n = patch.Samples;
        bool visible = true;
        for (int j = 0; visible && j < n; ++j) {
            for (int i = 0; visible && i < n; ++i) {
                // Samples sit at the centres of an n by n grid of cells, at 0.25 and 0.75 for n =
                // 2, and so stay off the patch's edges, where neighbours meet.
                const double u = patch.Box[0] + (patch.Box[1] - patch.Box[0]) * (i + 0.5) / n;
                const double v = patch.Box[2] + (patch.Box[3] - patch.Box[2]) * (j + 0.5) / n;
                double nrm[3], p[3];
                // The angle test comes before the more costly ray. A point without a normal cannot
                // be judged and counts as hidden.
                if (!CagdSrfNormalToData(srf, u, v, TRUE, nrm) ||
                    nrm[0] * d[0] + nrm[1] * d[1] + nrm[2] * d[2] < cosMax) {
                    visible = false;
                    break;
                }
                CagdSrfEvalToE3(srf, u, v, p);
                // The ray starts lifted by Clearance, since one starting on the surface could hit
                // the mesh of that very surface. Obstacles nearer than that along the ray go
                // unnoticed, so it should stay small.
                const double from[3] = {p[0] + Clearance * d[0], p[1] + Clearance * d[1],
                                        p[2] + Clearance * d[2]};
                visible = !PA->Obstacle->Hits(from, d);
            }
        }
        patch.Visible = visible ? 1 : 0;
    }
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return FALSE;
}

int UserPatchAccessGetNumOfPatches(const UserPatchAccessStruct *PA)
try {
    using namespace vorn_patch_access;
    return PA == nullptr ? 0 : static_cast<int>(PA->Patches.size());
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return 0;
}

// An index out of range gives 0, the same as a hidden patch.
int UserPatchAccessGetPatchVisible(const UserPatchAccessStruct *PA, int Index)
try {
    using namespace vorn_patch_access;
    if (PA == nullptr || Index < 0 || Index >= static_cast<int>(PA->Patches.size()))
        return 0;
    return PA->Patches[static_cast<std::size_t>(Index)].Visible;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return 0;
}

// Box is required and receives UMin, UMax, VMin, VMax; SrfIndex may be null if it is not wanted.
// Nothing is written when the result is FALSE.
VornBType UserPatchAccessGetPatchData(const UserPatchAccessStruct *PA, int Index, double Box[4],
                                      int *SrfIndex)
try {
    using namespace vorn_patch_access;
    if (PA == nullptr || Box == nullptr || Index < 0 ||
        Index >= static_cast<int>(PA->Patches.size()))
        return FALSE;
    const UserPatchAccessStruct::Patch &p = PA->Patches[static_cast<std::size_t>(Index)];
    std::copy(p.Box, p.Box + 4, Box);
    if (SrfIndex != nullptr)
        *SrfIndex = p.Srf;
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return FALSE;
}

// Releases the patches and the mesh but not the surfaces, which belong to the caller.
void UserPatchAccessFree(UserPatchAccessStruct *PA)
try {
    using namespace vorn_patch_access;
    delete PA;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
