// Voxel models from geometry: a tube around a curve, the solid a closed
// boundary encloses (by the parity of crossings along z columns), and from
// silhouette images; their boundary surfaces by marching tetrahedra and a
// text dump.
#include "vmdl_voxels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "common/exception_guard.h"
#include "vg.h"
#include "vmdl/solid_boundary.h"
#include "vp.h"

namespace vorn::vmdl::voxels
{

// Largest voxel count along one axis, enforced by SideOf, CurveToVoxels and Radon. A full cube at
// this limit has 2^30 voxels.
constexpr int kMaxSide = 1024;

// Bits 12 to 19 of the type code hold the byte width of one channel, and a width of 4 is treated
// as float.
bool IsFloatPixel(int PixelType) { return ((PixelType >> 12) & 0xff) == 4; }

bool PixelTypeValid(int PixelType)
{
    const int width = (PixelType >> 12) & 0xff, size = VMDL_VXL_PIXEL_SIZE(PixelType);
    // The pixel must be a whole number of channels, because SetVoxel writes floats in steps of 4
    // bytes and would run past the voxel otherwise. Width 4 with size 12 passes as three channels;
    // size 6 is refused.
    return (width == 1 || width == 4) && size > 0 && size % width == 0;
}

// Writes the solid fraction F (0..1) into every channel of voxel Index.
void SetVoxel(VMdlVoxelVModelStruct *Vxl, size_t Index, double F)
{
    const int size = VMDL_VXL_PIXEL_SIZE(Vxl->PixelType);
    unsigned char *p = Vxl->Data + Index * size;
    // Floats keep F as it is, while bytes scale it to 0..255, so 0.5 becomes 128. Data is a plain
    // byte array, hence the memcpy instead of a float store. F must already lie in 0..1 for the
    // byte case to fit.
    if (IsFloatPixel(Vxl->PixelType)) {
        const float value = static_cast<float>(F);
        for (int c = 0; c < size; c += 4)
            std::memcpy(p + c, &value, sizeof(value));
    } else {
        std::memset(p, static_cast<int>(std::lround(F * 255.0)), size);
    }
}

double VoxelValue(const VMdlVoxelVModelStruct *Vxl, int X, int Y, int Z)
{
    // x runs fastest, then y, then z, and each loop that fills voxels by a running index depends
    // on this order. In a 4 x 3 x 2 grid, voxel (1, 2, 1) has index (1 * 3 + 2) * 4 + 1 = 21.
    const size_t index =
        (static_cast<size_t>(Z) * Vxl->Size[1] + static_cast<size_t>(Y)) * Vxl->Size[0] + X;
    const unsigned char *p = Vxl->Data + index * VMDL_VXL_PIXEL_SIZE(Vxl->PixelType);
    // Only the first channel is read. Floats come back as stored and bytes as 0..255, so a level
    // compared with the result must be on the scale of the pixel type.
    if (IsFloatPixel(Vxl->PixelType)) {
        float value;
        std::memcpy(&value, p, sizeof(value));
        return value;
    }
    return *p;
}

bool ValidVoxels(const VMdlVoxelVModelStruct *Vxl)
{
    if (Vxl == nullptr || Vxl->Data == nullptr || Vxl->Size[0] <= 0 || Vxl->Size[1] <= 0 ||
        Vxl->Size[2] <= 0 || !PixelTypeValid(Vxl->PixelType)) {
        VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
        return false;
    }
    return true;
}

int SideOf(double N)
{
    // Written as a negated range so that NaN is refused too. Zero marks a bad size; 0.5 rounds to
    // 1 and 1024.4 to 1024, while 1024.5 is out of range.
    if (!(N >= 0.5 && N < kMaxSide + 0.5))
        return 0;
    return static_cast<int>(std::lround(N));
}

using vorn::vmdl::Triangle;

// The solid fraction of every voxel of Vxl (its box and sizes set) under the
// closed surface Tris, sampled on AntiAlias^3 points per voxel: every sample
// column along z is crossed by the triangles, and a sample is inside between
// the first and second crossing, the third and fourth...
void FillFromTriangles(VMdlVoxelVModelStruct *Vxl, const std::vector<Triangle> &Tris,
                       int AntiAlias)
{
    const int sx = Vxl->Size[0] * AntiAlias, sy = Vxl->Size[1] * AntiAlias;
    const double ex = (Vxl->Max[0] - Vxl->Min[0]) / sx, ey = (Vxl->Max[1] - Vxl->Min[1]) / sy;
    // Sample columns sit off the grid's symmetry by a small irrational step so
    // that they miss the edges and vertices of regular meshes.
    const double jx = 1.37e-7 * ex, jy = 0.91e-7 * ey;
    // One list of z values per sample column, stored row by row with i running fastest.
    std::vector<std::vector<double>> crossings(static_cast<size_t>(sx) * sy);
    for (const Triangle &t : Tris) {
        double lo[2] = {t.P[0][0], t.P[0][1]}, hi[2] = {lo[0], lo[1]};
        for (int k = 1; k < 3; ++k)
            for (int c = 0; c < 2; ++c) {
                lo[c] = std::min(lo[c], t.P[k][c]);
                hi[c] = std::max(hi[c], t.P[k][c]);
            }
        // Twice the signed area of the triangle projected onto the xy plane. Its sign cancels in
        // the divisions below, so the winding of the triangle does not matter.
        const double d = (t.P[1][0] - t.P[0][0]) * (t.P[2][1] - t.P[0][1]) -
                         (t.P[2][0] - t.P[0][0]) * (t.P[1][1] - t.P[0][1]);
        if (d == 0.0)
            continue; // parallel to z: no column crosses it
        // Columns stand at (i + 0.5) * ex, and the range is rounded outward and clamped to the
        // grid. With Min 0, ex 0.1 and a triangle from 0.32 to 0.48, columns 2 to 5 are tried.
        // Extra columns do no harm, as the barycentric test decides.
        const int i0 = std::max(0, static_cast<int>(std::floor((lo[0] - Vxl->Min[0]) / ex - 0.5)));
        const int i1 = std::min(sx - 1, static_cast<int>(std::ceil((hi[0] - Vxl->Min[0]) / ex)));
        const int j0 = std::max(0, static_cast<int>(std::floor((lo[1] - Vxl->Min[1]) / ey - 0.5)));
        const int j1 = std::min(sy - 1, static_cast<int>(std::ceil((hi[1] - Vxl->Min[1]) / ey)));
        for (int j = j0; j <= j1; ++j) {
            const double y = Vxl->Min[1] + (j + 0.5) * ey + jy;
            for (int i = i0; i <= i1; ++i) {
                const double x = Vxl->Min[0] + (i + 0.5) * ex + jx;
                // Barycentric coordinates of (x, y) in the projected triangle.
                const double b1 = ((x - t.P[0][0]) * (t.P[2][1] - t.P[0][1]) -
                                   (t.P[2][0] - t.P[0][0]) * (y - t.P[0][1])) /
                                  d;
                const double b2 = ((t.P[1][0] - t.P[0][0]) * (y - t.P[0][1]) -
                                   (x - t.P[0][0]) * (t.P[1][1] - t.P[0][1])) /
                                  d;
                const double b0 = 1.0 - b1 - b2;
                // Points on the border count as hits, so a column exactly on an edge shared by two
                // triangles would record its crossing twice and upset the pairing. The shift by jx
                // and jy is there to keep columns off such edges.
                if (b0 < 0.0 || b1 < 0.0 || b2 < 0.0)
                    continue;
                crossings[static_cast<size_t>(j) * sx + i].push_back(
                    b0 * t.P[0][2] + b1 * t.P[1][2] + b2 * t.P[2][2]);
            }
        }
    }
    const int nz = Vxl->Size[2] * AntiAlias;
    const double ez = (Vxl->Max[2] - Vxl->Min[2]) / nz;
    std::vector<int> count(static_cast<size_t>(Vxl->Size[0]) * Vxl->Size[1] * Vxl->Size[2], 0);
    for (int j = 0; j < sy; ++j)
        for (int i = 0; i < sx; ++i) {
            std::vector<double> &zs = crossings[static_cast<size_t>(j) * sx + i];
            // Triangles add their crossings in no particular z order, and the pairing below needs
            // them ascending.
            std::sort(zs.begin(), zs.end());
            for (size_t k = 0; k + 1 < zs.size(); k += 2) {
                // Samples stand at (s + 0.5) * ez, so this is the first one at or above the entry,
                // and k1 is the last at or below the exit. With Min 0, ez 0.1 and crossings at
                // 0.22 and 0.58, samples 2 to 5 are inside.
                const int k0 = std::max(0, static_cast<int>(std::ceil((zs[k] - Vxl->Min[2]) / ez - 0.5)));
                const int k1 =
                    std::min(nz - 1, static_cast<int>(std::floor((zs[k + 1] - Vxl->Min[2]) / ez - 0.5)));
                for (int s = k0; s <= k1; ++s) {
                    // Integer division takes a sample to its voxel: with AntiAlias 3, sample 7
                    // falls in voxel 2.
                    const size_t voxel =
                        (static_cast<size_t>(s / AntiAlias) * Vxl->Size[1] + j / AntiAlias) *
                            Vxl->Size[0] +
                        i / AntiAlias;
                    ++count[voxel];
                }
            }
        }
    const double samples = static_cast<double>(AntiAlias) * AntiAlias * AntiAlias;
    // With AntiAlias 2 a voxel has 8 samples, so 6 hits give 0.75. The clamp is needed because two
    // spans meeting exactly on a sample both count it.
    for (size_t v = 0; v < count.size(); ++v)
        SetVoxel(Vxl, v, std::min(1.0, count[v] / samples));
}

VMdlVoxelVModelStruct *SolidToVoxels(const VPObjectStruct *Obj, int Fineness, double Nx,
                                     double Ny, double Nz, int PixelType, int AntiAlias)
{
    // A zero from SideOf stands for an unusable size and is refused together with the other
    // arguments.
    const int size[3] = {SideOf(Nx), SideOf(Ny), SideOf(Nz)};
    if (Obj == nullptr || size[0] == 0 || size[1] == 0 || size[2] == 0 || AntiAlias < 1 ||
        AntiAlias > 10 || !PixelTypeValid(PixelType) ||
        (Obj->ObjType != VP_OBJ_TRIVAR && Obj->ObjType != VP_OBJ_MODEL &&
         Obj->ObjType != VP_OBJ_VMODEL)) {
        VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    // A first coarse pass gives the box, and the box the tolerance.
    std::vector<Triangle> tris;
    double lo[3], hi[3];
    if (!vorn::vmdl::SolidBoundaryTriangles(Obj, 0.01, tris) ||
        !vorn::vmdl::TrianglesBox(tris, lo, hi)) {
        VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    // Becomes the shortest voxel edge over the three axes, which sets how finely the boundary has
    // to be cut.
    double edge = (hi[0] - lo[0]) / size[0];
    for (int c = 1; c < 3; ++c)
        edge = std::min(edge, (hi[c] - lo[c]) / size[c]);
    // Catches a box that is flat along some axis as well as a NaN, before edge is divided into a
    // tolerance.
    if (!(edge > 0.0)) {
        VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    const double tol = edge / std::max(1, Fineness);
    // The first triangles are reused unless a finer tolerance is called for. A 1 x 1 x 2 box at
    // 100 voxels per side has edge 0.01, so Fineness 2 gives 0.005 and a second pass. A Fineness
    // below 1 counts as 1.
    if (tol < 0.01) {
        tris.clear();
        if (!vorn::vmdl::SolidBoundaryTriangles(Obj, tol, tris)) {
            VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
            return nullptr;
        }
    }
    // The box still comes from the coarse pass. Finer triangles may reach slightly beyond it,
    // which the index clamps in FillFromTriangles absorb.
    VMdlVoxelVModelStruct *vxl = VMdlVoxelVModelNew(PixelType, size, lo, hi);
    if (vxl == nullptr)
        return nullptr;
    FillFromTriangles(vxl, tris, AntiAlias);
    return vxl;
}

double SegmentDistance(const double *P, const double *A, const double *B)
{
    double ab[3], ap[3], ab2 = 0.0, t = 0.0;
    for (int c = 0; c < 3; ++c) {
        ab[c] = B[c] - A[c];
        ap[c] = P[c] - A[c];
        ab2 += ab[c] * ab[c];
        t += ab[c] * ap[c];
    }
    // Position of the nearest point along A-B, held to the segment's ends. When A and B coincide t
    // is 0 and the result is the distance to that point, which CurveToVoxels uses for a
    // single-point line.
    t = ab2 > 0.0 ? std::clamp(t / ab2, 0.0, 1.0) : 0.0;
    double d2 = 0.0;
    for (int c = 0; c < 3; ++c) {
        const double d = ap[c] - t * ab[c];
        d2 += d * d;
    }
    return std::sqrt(d2);
}

VMdlVoxelVModelStruct *CurveToVoxels(const CagdCrvStruct *Crv, double Width, int SizeX,
                                     int SizeY, int SizeZ, int PixelType)
{
    const int size[3] = {SizeX, SizeY, SizeZ};
    for (int s : size)
        if (s < 1 || s > kMaxSide) {
            VornMdlFatalError(CAGD_ERR_OUT_OF_RANGE);
            return nullptr;
        }
    CagdBBoxStruct box;
    // The box call stands last, so it runs only with a non-null curve and valid arguments, and box
    // is filled whenever the test passes.
    if (Crv == nullptr || !(Width > 0.0) || !PixelTypeValid(PixelType) || !CagdCrvBBox(Crv, &box)) {
        VornMdlFatalError(CAGD_ERR_UNDEF_CRV);
        return nullptr;
    }
    double lo[3], hi[3];
    for (int c = 0; c < 3; ++c) {
        // Widening by Width on each side leaves room for the tube, whose radius is Width.
        lo[c] = box.Min[c] - Width;
        hi[c] = box.Max[c] + Width;
    }
    VPPolygonStruct *line = CagdCrv2Polyline(Crv, Width * 0.01, TRUE);
    if (line == nullptr)
        return nullptr;
    std::vector<std::array<double, 3>> pts;
    const VPVertexStruct *first = line->PVertex;
    // Ends either at a null link or on returning to the first vertex, so open and ring-linked
    // vertex lists both work.
    for (const VPVertexStruct *v = first; v != nullptr;) {
        pts.push_back({v->Coord[0], v->Coord[1], v->Coord[2]});
        v = v->Pnext;
        if (v == first)
            break;
    }
    // The points have been copied out, so the polyline can go now and a failed allocation below
    // has nothing to release.
    VPFreePolygonList(line);
    VMdlVoxelVModelStruct *vxl = VMdlVoxelVModelNew(PixelType, size, lo, hi);
    if (vxl == nullptr)
        return nullptr;
    // Advances with the innermost loop, matching the x, y, z order that VoxelValue expects.
    size_t index = 0;
    for (int k = 0; k < SizeZ; ++k)
        for (int j = 0; j < SizeY; ++j)
            for (int i = 0; i < SizeX; ++i, ++index) {
                const int ijk[3] = {i, j, k};
                // Centre of the voxel: with lo -1, hi 1 and four voxels, the first one is at
                // -0.75.
                double p[3];
                for (int c = 0; c < 3; ++c)
                    p[c] = lo[c] + (ijk[c] + 0.5) * (hi[c] - lo[c]) / size[c];
                // A line of one point has no segment for the loop below and gives a ball instead.
                // Otherwise the search stops at the first segment within Width. Voxels end up
                // fully solid or empty, with no partial values.
                bool near = pts.size() == 1 && SegmentDistance(p, pts[0].data(), pts[0].data()) <= Width;
                for (size_t s = 0; !near && s + 1 < pts.size(); ++s)
                    near = SegmentDistance(p, pts[s].data(), pts[s + 1].data()) <= Width;
                SetVoxel(vxl, index, near ? 1.0 : 0.0);
            }
    return vxl;
}

// ---- Marching tetrahedra over the voxel centres, one empty layer around.
struct Mesher {
    // Borrowed from the caller and only read.
    const VMdlVoxelVModelStruct *Vxl;
    // A corner at or above this value is inside. It is on the scale of the stored voxels, 0..255
    // for bytes.
    double Level;
    // Voxel edge lengths, filled in by Run before Position uses them.
    double Edge[3];
    // Head of the output list. Emit puts each triangle in front of it, and the caller takes the
    // list over once Run is done.
    VPPolygonStruct *Polys = nullptr;

    double Value(int I, int J, int K) const
    {
        // Reading zero beyond the grid closes the surface where solid voxels touch the side of the
        // box, as long as Level is positive.
        if (I < 0 || J < 0 || K < 0 || I >= Vxl->Size[0] || J >= Vxl->Size[1] || K >= Vxl->Size[2])
            return 0.0;
        return VoxelValue(Vxl, I, J, K);
    }
    long NodeId(int I, int J, int K) const
    {
        // Indices run from -1 to Size, so each is shifted by one and gets Size + 2 slots, which
        // keeps the numbers distinct. In a 2 x 2 x 2 grid, node (0, 0, 0) is (1 * 4 + 1) * 4 + 1 =
        // 21.
        return ((static_cast<long>(K) + 1) * (Vxl->Size[1] + 2) + (J + 1)) * (Vxl->Size[0] + 2) +
               (I + 1);
    }
    void Position(int I, int J, int K, double *P) const
    {
        // Nodes are voxel centres, so the added layer at index -1 lies half a voxel outside Min.
        const int ijk[3] = {I, J, K};
        for (int c = 0; c < 3; ++c)
            P[c] = Vxl->Min[c] + (ijk[c] + 0.5) * Edge[c];
    }

    // A cell corner with its position and value. The Id gives Cross an order of endpoints that
    // does not depend on the cell asking.
    struct Corner {
        long Id;
        double P[3];
        double V;
    };

    // The crossing on edge A-B, computed from the endpoints in a fixed order
    // so that neighbouring tetrahedra share it bit for bit.
    void Cross(const Corner &A, const Corner &B, double *Out) const
    {
        const Corner &a = A.Id < B.Id ? A : B, &b = A.Id < B.Id ? B : A;
        // One endpoint is inside and the other below Level, so the values differ and the division
        // is defined. With Level 0.5 and values 0 and 0.8, t is 0.625.
        const double t = (Level - a.V) / (b.V - a.V);
        for (int c = 0; c < 3; ++c)
            Out[c] = a.P[c] + t * (b.P[c] - a.P[c]);
    }

    // A triangle facing from the inside corners' mean toward the outside ones'.
    void Emit(const double *P0, const double *P1, const double *P2, const double *Away)
    {
        double u[3], w[3], n[3];
        for (int c = 0; c < 3; ++c) {
            u[c] = P1[c] - P0[c];
            w[c] = P2[c] - P0[c];
        }
        n[0] = u[1] * w[2] - u[2] * w[1];
        n[1] = u[2] * w[0] - u[0] * w[2];
        n[2] = u[0] * w[1] - u[1] * w[0];
        // A negative product means the normal points back toward the inside. Swapping P1 and P2
        // reverses the winding, and the plane below changes sign to agree with it.
        const bool flip = n[0] * Away[0] + n[1] * Away[1] + n[2] * Away[2] < 0.0;
        const double *order[3] = {P0, flip ? P2 : P1, flip ? P1 : P2};
        // Built from last to first, as each vertex is given its successor when allocated. The ring
        // can be closed only once v0 exists.
        VPVertexStruct *v2 = VPAllocVertex2(nullptr);
        VPVertexStruct *v1 = VPAllocVertex2(v2);
        VPVertexStruct *v0 = VPAllocVertex2(v1);
        v2->Pnext = v0;
        VPVertexStruct *vs[3] = {v0, v1, v2};
        for (int k = 0; k < 3; ++k)
            std::memcpy(vs[k]->Coord, order[k], sizeof(double) * 3);
        VPPolygonStruct *pl = VPAllocPolygon(0, v0, Polys);
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A corner exactly at Level can pull several crossings onto one point and leave no area.
        // Such a triangle stays in the list, but without a plane or its tag, which avoids dividing
        // by zero.
        if (len > 0.0) {
            const double s = flip ? -1.0 / len : 1.0 / len;
            for (int c = 0; c < 3; ++c)
                pl->Plane[c] = n[c] * s;
            // Chosen so that the plane equation is zero at P0, and with it at the other two
            // corners.
            pl->Plane[3] = -(pl->Plane[0] * P0[0] + pl->Plane[1] * P0[1] + pl->Plane[2] * P0[2]);
            pl->Tags |= VP_POLY_PLANE_TAG;
        }
        Polys = pl;
    }

    void Tetrahedron(const Corner *C[4])
    {
        const Corner *in[4], *out[4];
        int nIn = 0, nOut = 0;
        // Sorts the corners into inside and outside with the same test Run applies, so a value
        // equal to Level is inside in both places.
        for (int k = 0; k < 4; ++k)
            (C[k]->V >= Level ? in[nIn++] : out[nOut++]) = C[k];
        if (nIn == 0 || nOut == 0)
            return;
        // Mean of the outside corners minus mean of the inside ones, the direction Emit turns each
        // triangle toward.
        double away[3] = {0.0, 0.0, 0.0};
        for (int c = 0; c < 3; ++c) {
            for (int k = 0; k < nOut; ++k)
                away[c] += out[k]->P[c] / nOut;
            for (int k = 0; k < nIn; ++k)
                away[c] -= in[k]->P[c] / nIn;
        }
        double p[4][3];
        // One corner is cut off from the other three, so the surface crosses the three edges that
        // meet there. Whether that corner is inside or outside does not matter here, as away
        // settles the facing.
        if (nIn == 1 || nOut == 1) {
            const Corner *apex = nIn == 1 ? in[0] : out[0];
            const Corner *const *rest = nIn == 1 ? out : in;
            for (int k = 0; k < 3; ++k)
                Cross(*apex, *rest[k], p[k]);
            Emit(p[0], p[1], p[2], away);
            return;
        }
        // Two in (a, b), two out (c, d): the quad ac, bc, bd, ad.
        Cross(*in[0], *out[0], p[0]);
        Cross(*in[1], *out[0], p[1]);
        Cross(*in[1], *out[1], p[2]);
        Cross(*in[0], *out[1], p[3]);
        // Neighbouring points in p share a corner, so p runs around the quad and the diagonal from
        // p[0] to p[2] splits it in two. Emit orients each half by itself.
        Emit(p[0], p[1], p[2], away);
        Emit(p[0], p[2], p[3], away);
    }

    void Run()
    {
        for (int c = 0; c < 3; ++c)
            Edge[c] = (Vxl->Max[c] - Vxl->Min[c]) / Vxl->Size[c];
        // The six tetrahedra around the diagonal from corner 0 to corner 7
        // (bit 1 x, 2 y, 4 z): every cell is cut the same way, so the faces
        // of neighbouring cells match.
        static const int kTets[6][4] = {{0, 1, 3, 7}, {0, 1, 5, 7}, {0, 2, 3, 7},
                                        {0, 2, 6, 7}, {0, 4, 5, 7}, {0, 4, 6, 7}};
        // Cell i spans voxels i and i + 1, so starting at -1 and ending at Size - 1 takes in the
        // empty layer on both sides. An axis of two voxels has three cells.
        for (int k = -1; k < Vxl->Size[2]; ++k)
            for (int j = -1; j < Vxl->Size[1]; ++j)
                for (int i = -1; i < Vxl->Size[0]; ++i) {
                    Corner corners[8];
                    bool anyIn = false, anyOut = false;
                    for (int b = 0; b < 8; ++b) {
                        // The bits of b select the corner: 5 is binary 101, one step along x and
                        // one along z.
                        const int ci = i + (b & 1), cj = j + ((b >> 1) & 1), ck = k + ((b >> 2) & 1);
                        corners[b].Id = NodeId(ci, cj, ck);
                        corners[b].V = Value(ci, cj, ck);
                        Position(ci, cj, ck, corners[b].P);
                        (corners[b].V >= Level ? anyIn : anyOut) = true;
                    }
                    // With all eight corners on one side of Level no tetrahedron would yield a
                    // triangle, so uniform cells are passed over early.
                    if (!anyIn || !anyOut)
                        continue;
                    for (const auto &tet : kTets) {
                        const Corner *c4[4] = {&corners[tet[0]], &corners[tet[1]],
                                               &corners[tet[2]], &corners[tet[3]]};
                        Tetrahedron(c4);
                    }
                }
    }
};

// ---- Silhouettes.
bool Material(const VMdlVxlProjectionStruct &P, int Column, int Row)
{
    // Three bytes per pixel, row after row, P.Size pixels wide. One channel above 127 is enough to
    // count as material.
    const unsigned char *px = P.RGB + (static_cast<size_t>(Row) * P.Size + Column) * 3;
    return px[0] > 127 || px[1] > 127 || px[2] > 127;
}

VMdlVoxelVModelStruct *Radon(const VMdlVxlProjectionStruct *Projs, int Count)
{
    if (Projs == nullptr || Count < 1) {
        VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
        return nullptr;
    }
    const int n = Projs[0].Size;
    for (int p = 0; p < Count; ++p) {
        const long dir = std::lround(Projs[p].Direction);
        // The images must agree in size because a single n drives the grid and Material is called
        // with indices up to n - 1. Directions are rounded first, so 1.8 is taken as 2.
        if (Projs[p].RGB == nullptr || Projs[p].Size != n || n < 1 || n > kMaxSide || dir < 0 ||
            dir > 2) {
            VornMdlFatalError(CAGD_ERR_OUT_OF_RANGE);
            return nullptr;
        }
    }
    const int size[3] = {n, n, n};
    const double lo[3] = {0.0, 0.0, 0.0}, hi[3] = {1.0, 1.0, 1.0};
    VMdlVoxelVModelStruct *vxl = VMdlVoxelVModelNew(VMDL_VXL_PIXEL_UINT8, size, lo, hi);
    if (vxl == nullptr)
        return nullptr;
    size_t index = 0;
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x, ++index) {
                // Starts solid, and an image can only clear the voxel, so the result is the
                // intersection of the silhouettes extended along their axes. The loop ends at the
                // first image without material.
                bool solid = true;
                for (int p = 0; solid && p < Count; ++p) {
                    // Each direction drops its own axis: 0 looks up (y, z), 1 (x, z), and the
                    // default (x, y). The check above leaves only 2 for the default.
                    switch (std::lround(Projs[p].Direction)) {
                    case 0:
                        solid = Material(Projs[p], y, z);
                        break;
                    case 1:
                        solid = Material(Projs[p], x, z);
                        break;
                    default:
                        solid = Material(Projs[p], x, y);
                        break;
                    }
                }
                SetVoxel(vxl, index, solid ? 1.0 : 0.0);
            }
    return vxl;
}

void Print(const VMdlVoxelVModelStruct *Vxl, const char *Name, FILE *Out, int Detail)
{
    std::fprintf(Out, "Voxel model \"%s\": pixel type 0x%x, %d x %d x %d voxels, box (%g, %g, %g) - (%g, %g, %g)\n",
                 Name != nullptr ? Name : "", static_cast<unsigned>(Vxl->PixelType), Vxl->Size[0],
                 Vxl->Size[1], Vxl->Size[2], Vxl->Min[0], Vxl->Min[1], Vxl->Min[2], Vxl->Max[0],
                 Vxl->Max[1], Vxl->Max[2]);
    if (Detail < 1)
        return;
    // Half of the value range. For bytes it falls between two values, so 128 is solid and 127 is
    // not.
    const double level = IsFloatPixel(Vxl->PixelType) ? 0.5 : 127.5;
    long solid = 0;
    for (int z = 0; z < Vxl->Size[2]; ++z)
        for (int y = 0; y < Vxl->Size[1]; ++y)
            for (int x = 0; x < Vxl->Size[0]; ++x)
                solid += VoxelValue(Vxl, x, y, z) >= level;
    std::fprintf(Out, "%ld solid voxels\n", solid);
    if (Detail < 2)
        return;
    for (int z = 0; z < Vxl->Size[2]; ++z) {
        std::fprintf(Out, "z = %d\n", z);
        // Rows go from the highest y down, so y points up in the printed layer.
        for (int y = Vxl->Size[1] - 1; y >= 0; --y) {
            for (int x = 0; x < Vxl->Size[0]; ++x)
                std::fputc(VoxelValue(Vxl, x, y, z) >= level ? '#' : '.', Out);
            std::fputc('\n', Out);
        }
    }
}

} // namespace vorn::vmdl::voxels

namespace vxl = vorn::vmdl::voxels;

extern "C" {

VMdlVoxelVModelStruct *VMdlVxlCrv2VoxelVModel(const CagdCrvStruct *Crv, double Width, int SizeX,
                                              int SizeY, int SizeZ, int PixelType)
{
    return vorn::GuardedEntry("VMdlVxlCrv2VoxelVModel", [&] {
        return vxl::CurveToVoxels(Crv, Width, SizeX, SizeY, SizeZ, PixelType);
    });
}

VMdlVoxelVModelStruct *VMdlVxlMdl2VoxelVModel(const VPObjectStruct *Obj, int Fineness, double Nx,
                                              double Ny, double Nz, int PixelType, int /*AntiAlias*/)
{
    return vorn::GuardedEntry("VMdlVxlMdl2VoxelVModel", [&] {
        // The caller's AntiAlias is ignored in favour of one sample per voxel, taken near its
        // centre, so voxels are either full or empty. VMdlVxlMdl2VoxelVModel2 passes the value on.
        return vxl::SolidToVoxels(Obj, Fineness, Nx, Ny, Nz, PixelType, 1);
    });
}

VMdlVoxelVModelStruct *VMdlVxlMdl2VoxelVModel2(const VPObjectStruct *Obj, int Fineness, double Nx,
                                               double Ny, double Nz, int PixelType, int AntiAlias)
{
    return vorn::GuardedEntry("VMdlVxlMdl2VoxelVModel2", [&] {
        return vxl::SolidToVoxels(Obj, Fineness, Nx, Ny, Nz, PixelType, AntiAlias);
    });
}

VPObjectStruct *VMdlVxlMrchCubeVxlVMdl(const VMdlVoxelVModelStruct *Vxl, double Level)
{
    return vorn::GuardedEntry("VMdlVxlMrchCubeVxlVMdl", [&]() -> VPObjectStruct * {
        if (!vxl::ValidVoxels(Vxl))
            return nullptr;
        // Level goes in unscaled. The half-way value is 0.5 for float voxels holding 0..1 and
        // 127.5 for bytes.
        vxl::Mesher m{Vxl, Level, {0.0, 0.0, 0.0}};
        m.Run();
        // No triangles means that no cell had corners on both sides of Level, which is reported as
        // an error instead of returning an empty object.
        if (m.Polys == nullptr) {
            VornMdlFatalError(CAGD_ERR_UNDEF_GEOM);
            return nullptr;
        }
        return VPGenPOLYObject(m.Polys);
    });
}

void VMdlVxlPrintVoxelVModel(const VMdlVoxelVModelStruct *Vxl, const char *Name, FILE *Out,
                             int Detail)
{
    vorn::GuardedEntry("VMdlVxlPrintVoxelVModel", [&] {
        // The null test comes before ValidVoxels, which would report an error: a null model prints
        // nothing quietly, while a malformed one is reported.
        if (Out != nullptr && Vxl != nullptr && vxl::ValidVoxels(Vxl))
            vxl::Print(Vxl, Name, Out, Detail);
    });
}

VMdlVoxelVModelStruct *VMdlVxlHeuristicRadon(const VMdlVxlProjectionStruct *Projs, int Count)
{
    return vorn::GuardedEntry("VMdlVxlHeuristicRadon", [&] { return vxl::Radon(Projs, Count); });
}

} // extern "C"
