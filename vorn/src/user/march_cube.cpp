// Iso-surfaces of sampled volumes: each grid cube split into six tetrahedra
// about its main diagonal (the same split everywhere, so neighbours agree on
// their shared faces and the surface closes), a triangle or two per cut
// tetrahedron, each vertex interpolated on its grid edge the same way from
// whichever tetrahedron reaches it.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "user_march_cube.h"
#include "implicit_tile.h"
#include "triv_extra.h"
#include "common/exception_guard.h"

namespace
{

// Builds triangle surfaces where a sampled scalar field crosses a given level. Five entry points
// fill a McGrid from different sources: a volume file, one coordinate of a trivariate, a
// trivariate's zero set, nested number lists or an implicit tile. Each checks its sizes, thins the
// grid with McSkip and passes it to McResult, where McBuilder walks the cubes and chains up
// polygons. Samples at or above the level count as inside, and triangles are wound to match. The
// tile variant marches in node-index space and maps the vertices through a trivariate afterwards.
// Exceptions are reported at the entry points and become a null result.
constexpr int kMcMaxSamples = 256;

// Lets a unique_ptr release the trivariate through TrivTVFree on every way out, exceptions
// included.
struct McTvDeleter {
    void operator()(TrivTVStruct *TV) const { TrivTVFree(TV); }
};

// N counts samples, not cubes, and V stores them with i running fastest, then j, then k. With N =
// {4, 3, 2}, node (1, 2, 1) is at (1*3 + 2)*4 + 1 = 21. Code that fills V with push_back must loop
// in that order. At does no range check.
struct McGrid {
    int N[3] = {0, 0, 0};
    std::vector<double> V;
    double Step[3] = {1.0, 1.0, 1.0};
    double Origin[3] = {0.0, 0.0, 0.0};
    double At(int i, int j, int k) const { return V[(static_cast<size_t>(k) * N[1] + j) * N[0] + i]; }
    void Pos(int i, int j, int k, double *P) const
    {
        const int idx[3] = {i, j, k};
        for (int d = 0; d < 3; d++)
            P[d] = Origin[d] + idx[d] * Step[d];
    }
    // Minus the central-difference gradient (one-sided at the boundary).
    void Outward(int i, int j, int k, double *G) const
    {
        const int idx[3] = {i, j, k};
        for (int d = 0; d < 3; d++) {
            int lo[3] = {i, j, k}, hi[3] = {i, j, k};
            lo[d] = std::max(0, idx[d] - 1);
            hi[d] = std::min(N[d] - 1, idx[d] + 1);
            // Two steps inside the grid and one at its boundary. An axis with a single sample has
            // a span of 0 and gets a zero component instead of a division by zero.
            const double span = (hi[d] - lo[d]) * Step[d];
            G[d] = span > 0 ? -(At(hi[0], hi[1], hi[2]) - At(lo[0], lo[1], lo[2])) / span : 0.0;
        }
    }
};

// N is filled only when normals are asked for; Cut leaves it zero otherwise.
struct McVertex {
    double P[3], N[3];
};

// Turns one grid into a linked list of triangles. Run visits the cubes, Tetra sorts the corners of
// a tetrahedron into inside and outside, Cut places a vertex on a crossed edge, and Emit orients
// the triangle and links it in. Nodes are passed around as single int numbers, which Index makes
// and Ijk takes apart. The finished list belongs to the caller of Run.
class McBuilder
{
public:
    McBuilder(const McGrid &G, double Iso, bool Normals) : G_(G), Iso_(Iso), Normals_(Normals) {}

    VPPolygonStruct *Run()
    {
        // The six tetrahedra of a cube: corners by bits (x 1, y 2, z 4), each
        // a walk 0 -> 7 along the axes in one order.
        static const int kTets[6][4] = {{0, 1, 3, 7}, {0, 1, 5, 7}, {0, 2, 3, 7},
                                        {0, 2, 6, 7}, {0, 4, 5, 7}, {0, 4, 6, 7}};
        // Stops one node short on each axis because a cube needs the next node too. An axis
        // thinned to one sample yields no cubes, and the list stays null.
        for (int k = 0; k + 1 < G_.N[2]; k++)
            for (int j = 0; j + 1 < G_.N[1]; j++)
                for (int i = 0; i + 1 < G_.N[0]; i++) {
                    std::array<int, 8> node;
                    // The bits of c pick the corner: c = 5 is binary 101, so node (i+1, j, k+1).
                    for (int c = 0; c < 8; c++)
                        node[c] = Index(i + (c & 1), j + ((c >> 1) & 1), k + ((c >> 2) & 1));
                    for (const auto &t : kTets)
                        Tetra({node[t[0]], node[t[1]], node[t[2]], node[t[3]]});
                }
        return Out_;
    }

private:
    int Index(int i, int j, int k) const { return (k * G_.N[1] + j) * G_.N[0] + i; }
    // Undoes Index. With N = {4, 3, 2}, n = 21 gives i = 21 % 4 = 1, j = 5 % 3 = 2 and k = 21 / 12
    // = 1.
    void Ijk(int n, int &i, int &j, int &k) const
    {
        i = n % G_.N[0];
        j = (n / G_.N[0]) % G_.N[1];
        k = n / (G_.N[0] * G_.N[1]);
    }
    double Value(int n) const { return G_.V[static_cast<size_t>(n)]; }
    // A sample equal to the level is inside. Tetra and Cut depend on this one test: a cut edge has
    // one end at or above the level and the other below it, so its two values differ.
    bool Inside(int n) const { return Value(n) >= Iso_; }
    void Position(int n, double *P) const
    {
        int i, j, k;
        Ijk(n, i, j, k);
        G_.Pos(i, j, k, P);
    }

    // The vertex on grid edge (A, B), computed from the lower index first so
    // that every tetrahedron sharing the edge gets the same bits.
    McVertex Cut(int A, int B) const
    {
        if (A > B)
            std::swap(A, B);
        const double fa = Value(A), fb = Value(B);
        // Kept off the nodes: a vertex on a node would be shared by several
        // edges and fold its triangles flat.
        const double t = std::clamp((Iso_ - fa) / (fb - fa), 1e-9, 1.0 - 1e-9);
        McVertex v{};
        double pa[3], pb[3];
        Position(A, pa);
        Position(B, pb);
        for (int d = 0; d < 3; d++)
            v.P[d] = pa[d] + t * (pb[d] - pa[d]);
        if (Normals_) {
            int i, j, k;
            double ga[3], gb[3];
            Ijk(A, i, j, k);
            G_.Outward(i, j, k, ga);
            Ijk(B, i, j, k);
            G_.Outward(i, j, k, gb);
            double len = 0.0;
            // Blends the two node gradients with the same t as the position, then scales to unit
            // length. Where they cancel or the field is flat, the normal stays zero.
            for (int d = 0; d < 3; d++) {
                v.N[d] = ga[d] + t * (gb[d] - ga[d]);
                len += v.N[d] * v.N[d];
            }
            len = std::sqrt(len);
            for (int d = 0; d < 3; d++)
                v.N[d] = len > 0 ? v.N[d] / len : 0.0;
        }
        return v;
    }

    // Links one triangle at the head of Out_, wound so that its right-hand normal points away from
    // the inside. The vertices are taken by value because B and C may be swapped.
    void Emit(McVertex A, McVertex B, McVertex C, const double *TowardInside)
    {
        double e1[3], e2[3];
        for (int d = 0; d < 3; d++) {
            e1[d] = B.P[d] - A.P[d];
            e2[d] = C.P[d] - A.P[d];
        }
        const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                             e1[0] * e2[1] - e1[1] * e2[0]};
        // A positive dot product means the normal points to the inside; swapping two corners
        // reverses it. Only the sign matters, so neither vector is normalised.
        if (n[0] * TowardInside[0] + n[1] * TowardInside[1] + n[2] * TowardInside[2] > 0)
            std::swap(B, C);
        // Allocated last to first, since each call is given the vertex that follows, which chains
        // va, vb, vc.
        VPVertexStruct *vc = VPAllocVertex2(nullptr);
        VPVertexStruct *vb = VPAllocVertex2(vc);
        VPVertexStruct *va = VPAllocVertex2(vb);
        const McVertex *src[3] = {&A, &B, &C};
        VPVertexStruct *dst[3] = {va, vb, vc};
        for (int m = 0; m < 3; m++) {
            std::copy(src[m]->P, src[m]->P + 3, dst[m]->Coord);
            if (Normals_) {
                std::copy(src[m]->N, src[m]->N + 3, dst[m]->Normal);
                dst[m]->Tags |= VP_VRTX_NORMAL_TAG;
            }
        }
        Out_ = VPAllocPolygon(0, va, Out_);
        // Has to wait until the coordinates have been copied, as the plane is derived from them.
        VPUpdatePolyPlane(Out_);
    }

    void Tetra(const std::array<int, 4> &T)
    {
        int in[4], out[4], ni = 0, no = 0;
        for (int n : T)
            (Inside(n) ? in[ni++] : out[no++]) = n;
        // All four corners on one side means that the surface doesn't pass through this
        // tetrahedron.
        if (ni == 0 || no == 0)
            return;
        // The centroids of the inside and outside corners give a direction across the cut, which
        // Emit uses to choose the winding.
        double ci[3] = {0, 0, 0}, co[3] = {0, 0, 0}, p[3];
        for (int m = 0; m < ni; m++) {
            Position(in[m], p);
            for (int d = 0; d < 3; d++)
                ci[d] += p[d] / ni;
        }
        for (int m = 0; m < no; m++) {
            Position(out[m], p);
            for (int d = 0; d < 3; d++)
                co[d] += p[d] / no;
        }
        const double toward[3] = {ci[0] - co[0], ci[1] - co[1], ci[2] - co[2]};
        // One corner is alone on its side, so the three edges leaving it are cut and give one
        // triangle. Which side it is on doesn't matter here, as toward settles the winding.
        if (ni == 1 || no == 1) {
            const int lone = ni == 1 ? in[0] : out[0];
            const int *others = ni == 1 ? out : in;
            Emit(Cut(lone, others[0]), Cut(lone, others[1]), Cut(lone, others[2]), toward);
            return;
        }
        // Two corners on each side cut four edges, and the section is a quadrilateral. Neighbours
        // in the order a, b, c, d share a corner, so each side lies in one face of the
        // tetrahedron. Another order could cross the outline, and the split along a-c would then
        // give overlapping triangles.
        const McVertex a = Cut(in[0], out[0]), b = Cut(in[0], out[1]), c = Cut(in[1], out[1]),
                       d = Cut(in[1], out[0]);
        Emit(a, b, c, toward);
        Emit(a, c, d, toward);
    }

    // Held by reference, so the grid must outlive the builder.
    const McGrid &G_;
    double Iso_;
    bool Normals_;
    VPPolygonStruct *Out_ = nullptr;
};

// Must pass before McSkip runs, which divides by the skip factor and scales by the cube size.
bool McCheckCube(const double CubeDim[3], int SkipFactor)
{
    if (CubeDim == nullptr || SkipFactor < 1) {
        VornWarningMsg("Marching cubes: a cube size and a skip factor of 1 or more expected.");
        return false;
    }
    for (int d = 0; d < 3; d++)
        if (!std::isfinite(CubeDim[d]) || CubeDim[d] <= 0.0) {
            VornWarningMsg("Marching cubes: the cube size must be positive.");
            return false;
        }
    return true;
}

// Every Skip-th sample of Full, spaced by the cube size times Skip.
McGrid McSkip(const McGrid &Full, const double CubeDim[3], int Skip)
{
    McGrid g;
    for (int d = 0; d < 3; d++) {
        // Counts the samples kept, starting with the first: 10 samples with Skip 3 keep 0, 3, 6
        // and 9. With 11 samples the result is still 4, so the last sample is dropped and the
        // surface ends before it. A Skip larger than the axis leaves one sample.
        g.N[d] = (Full.N[d] - 1) / Skip + 1;
        // The wider spacing keeps each remaining sample where it was in the full grid.
        g.Step[d] = CubeDim[d] * Skip;
    }
    g.V.reserve(static_cast<size_t>(g.N[0]) * g.N[1] * g.N[2]);
    for (int k = 0; k < g.N[2]; k++)
        for (int j = 0; j < g.N[1]; j++)
            for (int i = 0; i < g.N[0]; i++)
                g.V.push_back(Full.At(i * Skip, j * Skip, k * Skip));
    return g;
}

// The grid wrapped in one layer of values below IsoVal, one cube outside.
McGrid McPad(const McGrid &G, double IsoVal)
{
    // Starting from IsoVal puts the layer below both the level and the smallest sample: a level of
    // 5 with a minimum of 2 gives 1, and a level of 5 with a minimum of 8 gives 4. Every padding
    // node is therefore outside, and the surface closes where the volume reaches the border.
    double low = IsoVal;
    for (double v : G.V)
        low = std::min(low, v);
    const double outside = low - 1.0;
    McGrid p;
    for (int d = 0; d < 3; d++) {
        p.N[d] = G.N[d] + 2;
        p.Step[d] = G.Step[d];
        // Moves the origin back one step so that the old node (0, 0, 0), now (1, 1, 1), keeps its
        // position.
        p.Origin[d] = G.Origin[d] - G.Step[d];
    }
    p.V.assign(static_cast<size_t>(p.N[0]) * p.N[1] * p.N[2], outside);
    for (int k = 0; k < G.N[2]; k++)
        for (int j = 0; j < G.N[1]; j++)
            for (int i = 0; i < G.N[0]; i++)
                p.V[(static_cast<size_t>(k + 1) * p.N[1] + j + 1) * p.N[0] + i + 1] = G.At(i, j, k);
    return p;
}

VPObjectStruct *McResult(const McGrid &G, double IsoVal, bool Normals)
{
    McBuilder b(G, IsoVal, Normals);
    return VPGenPOLYObject(b.Run());
}

// Two samples are the fewest that make a cube. The upper limit keeps node numbers well within int,
// since 256 cubed is 16,777,216. Callers apply it to the full grid, before any thinning.
bool McSizesOk(const int *N)
{
    for (int d = 0; d < 3; d++)
        if (N[d] < 2 || N[d] > kMcMaxSamples) {
            VornWarningMsgPrintf("Marching cubes: %d samples along axis %d (2 to %d).", N[d], d,
                                 kMcMaxSamples);
            return false;
        }
    return true;
}

using vorn::implicit_tile::CellBounds;
using vorn::implicit_tile::TileField;
using vorn::implicit_tile::TileFieldInit;

} // namespace

VPObjectStruct *MCExtractIsoSurface(const char *FileName, int DataType, const double CubeDim[3],
                                    int Width, int Height, int Depth, int SkipFactor,
                                    double IsoVal)
try {
    const int n[3] = {Width, Height, Depth};
    // Checked before the file is loaded, so the sample count computed below is positive and
    // bounded.
    if (!McCheckCube(CubeDim, SkipFactor) || !McSizesOk(n))
        return nullptr;
    const double sizes[3] = {double(Width), double(Height), double(Depth)}, orders[3] = {2, 2, 2};
    // Linear interpolation of the samples at their own parameters: the
    // control points are the samples.
    std::unique_ptr<TrivTVStruct, McTvDeleter> tv(
        TrivLoadVolumeIntoTV(FileName, DataType, sizes, orders));
    if (!tv)
        return nullptr;
    McGrid full;
    std::copy(n, n + 3, full.N);
    // Copies the first coordinate's control values into the grid, so the trivariate can be freed
    // on return. The spacing comes from CubeDim through McSkip.
    full.V.assign(tv->Points[1], tv->Points[1] + static_cast<size_t>(Width) * Height * Depth);
    return McResult(McSkip(full, CubeDim, SkipFactor), IsoVal, false);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *MCExtractIsoSurface2(const TrivTVStruct *TV, int Axis, VornBType ComputeNormals,
                                     const double CubeDim[3], int SkipFactor,
                                     double SamplingFactor, double IsoVal, VornBType Closed)
try {
    if (TV == nullptr || !McCheckCube(CubeDim, SkipFactor))
        return nullptr;
    // Axis counts coordinates from 1, so it must lie between 1 and the number the point type
    // holds.
    const int coords = CAGD_NUM_OF_PT_COORD(TV->PType);
    if (Axis < 1 || Axis > coords) {
        VornWarningMsgPrintf("Marching cubes: axis %d of a trivariate of %d coordinates.", Axis,
                             coords);
        return nullptr;
    }
    if (!std::isfinite(SamplingFactor) || SamplingFactor <= 0.0) {
        VornWarningMsg("Marching cubes: the sampling factor must be positive.");
        return nullptr;
    }
    const int lengths[3] = {TV->ULength, TV->VLength, TV->WLength};
    McGrid full;
    for (int d = 0; d < 3; d++) {
        const double want = std::round(SamplingFactor * lengths[d]);
        // Oversized requests become 257, which McSizesOk then refuses with a warning; this also
        // avoids converting a huge double to int. A factor of 2.5 on length 4 gives 10 samples,
        // while a factor of 100 would give 400 and is refused.
        full.N[d] = want > kMcMaxSamples ? kMcMaxSamples + 1 : std::max(2, int(want));
    }
    if (!McSizesOk(full.N))
        return nullptr;
    double lo[3], hi[3];
    if (!TrivTVDomain(TV, &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]))
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    full.V.reserve(static_cast<size_t>(full.N[0]) * full.N[1] * full.N[2]);
    for (int k = 0; k < full.N[2]; k++)
        for (int j = 0; j < full.N[1]; j++)
            for (int i = 0; i < full.N[0]; i++) {
                // Dividing by N - 1 puts the first and last samples on the two ends of the domain.
                // These parameters only choose where to evaluate; vertex positions follow CubeDim.
                const double u = lo[0] + (hi[0] - lo[0]) * i / (full.N[0] - 1),
                             v = lo[1] + (hi[1] - lo[1]) * j / (full.N[1] - 1),
                             w = lo[2] + (hi[2] - lo[2]) * k / (full.N[2] - 1);
                const double *p = TrivTVEval(TV, u, v, w);
                if (p == nullptr)
                    return nullptr;
                // Stored coordinates: the weight first only when rational.
                full.V.push_back(rational ? p[Axis] / p[0] : p[Axis - 1]);
            }
    // Thinning comes before padding: the layer is then one thinned cube wide, and no skip can step
    // over it or shift which samples are kept.
    McGrid g = McSkip(full, CubeDim, SkipFactor);
    if (Closed)
        g = McPad(g, IsoVal);
    return McResult(g, IsoVal, ComputeNormals != FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserTrivarZeros(const TrivTVStruct *TV, const TrivTVStruct *GradTV,
                                int SkipFactor, const double Fineness[3])
try {
    if (TV == nullptr || Fineness == nullptr || SkipFactor < 1) {
        VornWarningMsg("Trivariate zeros: a trivariate, a fineness and a skip factor of 1 or more expected.");
        return nullptr;
    }
    double lo[3], hi[3];
    if (!TrivTVDomain(TV, &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]))
        return nullptr;
    McGrid full;
    double cube[3];
    for (int d = 0; d < 3; d++) {
        if (!std::isfinite(Fineness[d]) || Fineness[d] <= 0.0) {
            VornWarningMsg("Trivariate zeros: the fineness must be positive.");
            return nullptr;
        }
        // Rounds the number of steps up and adds one for the closing node. A domain of length 1
        // with fineness 0.3 gives ceil(3.33) + 1 = 5 samples.
        const double want = std::ceil((hi[d] - lo[d]) / Fineness[d]) + 1;
        // Unlike MCExtractIsoSurface2, an oversized request is capped at the limit and not
        // refused, so the steps may be coarser than the fineness asked for.
        full.N[d] = want > kMcMaxSamples ? kMcMaxSamples : std::max(2, int(want));
        // The step is recomputed from the final count so that the samples span the domain: 5
        // samples over length 1 are 0.25 apart, within the 0.3 requested.
        cube[d] = (hi[d] - lo[d]) / (full.N[d] - 1);
        // Written as a negation so that a NaN step is refused along with a zero one.
        if (!(cube[d] > 0.0)) {
            VornWarningMsg("Trivariate zeros: the trivariate's domain is flat.");
            return nullptr;
        }
    }
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    full.V.reserve(static_cast<size_t>(full.N[0]) * full.N[1] * full.N[2]);
    for (int k = 0; k < full.N[2]; k++)
        for (int j = 0; j < full.N[1]; j++)
            for (int i = 0; i < full.N[0]; i++) {
                const double *p = TrivTVEval(TV, lo[0] + cube[0] * i, lo[1] + cube[1] * j,
                                             lo[2] + cube[2] * k);
                if (p == nullptr)
                    return nullptr;
                full.V.push_back(rational ? p[1] / p[0] : p[0]);
            }
    // The level is 0 on the first coordinate. A non-null GradTV turns normals on, and their values
    // come from differences on the grid.
    return McResult(McSkip(full, cube, SkipFactor), 0.0, GradTV != nullptr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *MCExtractIsoSurface3(const VPObjectStruct *Volume, const double CubeDim[3],
                                     int SkipFactor, double IsoVal)
try {
    if (!McCheckCube(CubeDim, SkipFactor))
        return nullptr;
    auto bad = [] {
        VornWarningMsg("Marching cubes: a volume is a list of slices, each a list of rows of "
                       "numbers, all of one size.");
        return nullptr;
    };
    if (Volume == nullptr || Volume->ObjType != VP_OBJ_LIST_OBJ)
        return bad();
    McGrid full;
    // The outer list runs along k, each slice along j and each row along i, so pushing the numbers
    // as they are read gives the order McGrid expects.
    full.N[2] = VPListObjectLength(Volume);
    for (int k = 0; k < full.N[2]; k++) {
        const VPObjectStruct *slice = VPListObjectGet(Volume, k);
        if (slice == nullptr || slice->ObjType != VP_OBJ_LIST_OBJ)
            return bad();
        const int rows = VPListObjectLength(slice);
        // The first slice sets the row count and its first row sets the row length; every later
        // one must match. Otherwise V would no longer agree with N.
        if (k == 0)
            full.N[1] = rows;
        if (rows != full.N[1])
            return bad();
        for (int j = 0; j < rows; j++) {
            const VPObjectStruct *row = VPListObjectGet(slice, j);
            if (row == nullptr || row->ObjType != VP_OBJ_LIST_OBJ)
                return bad();
            const int len = VPListObjectLength(row);
            if (k == 0 && j == 0)
                full.N[0] = len;
            if (len != full.N[0])
                return bad();
            for (int i = 0; i < len; i++) {
                const VPObjectStruct *num = VPListObjectGet(row, i);
                if (num == nullptr || num->ObjType != VP_OBJ_NUMERIC)
                    return bad();
                full.V.push_back(num->U.R);
            }
        }
    }
    // Also refuses an empty volume, slice or row, whose sizes are left at 0.
    if (!McSizesOk(full.N))
        return nullptr;
    return McResult(McSkip(full, CubeDim, SkipFactor), IsoVal, false);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserMicroRegImplctMarchCube(const VPObjectStruct *ImplicitTile, double Resolution,
                                            const double CubeDim[3], int SkipFactor,
                                            double IsoVal)
try {
    (void) CubeDim; // the map places every vertex
    auto bad = [](const char *Why) {
        VornWarningMsgPrintf("Marching cubes: %s.", Why);
        return nullptr;
    };
    if (SkipFactor < 1)
        return bad("a skip factor of 1 or more expected");
    // Rounds to whole sample steps per cell: 2.4 becomes 2 and 0.5 becomes 1, while 0.4 becomes 0
    // and is refused below.
    const int perCell = static_cast<int>(std::lround(Resolution));
    if (!std::isfinite(Resolution) || perCell < 1)
        return bad("one sample step or more per tile expected");
    // A null or non-list object counts as 0 members, so the check that follows covers those cases
    // too.
    const int members = ImplicitTile != nullptr && ImplicitTile->ObjType == VP_OBJ_LIST_OBJ
                            ? VPListObjectLength(ImplicitTile)
                            : 0;
    if (members != 3 && members != 4)
        return bad("an implicit tile is list(map, tile, [trivariate,] steps)");
    const VPObjectStruct *map = VPListObjectGet(ImplicitTile, 0);
    const VPObjectStruct *tile = VPListObjectGet(ImplicitTile, 1);
    // The steps come last, at index 2 or 3 depending on whether the optional trivariate is
    // present.
    const VPObjectStruct *steps = VPListObjectGet(ImplicitTile, members - 1);
    if (map == nullptr || map->ObjType != VP_OBJ_TRIVAR || map->U.Trivars == nullptr)
        return bad("the implicit tile's map must be a trivariate");
    TileField field;
    if (!TileFieldInit(tile, field, "Marching cubes"))
        return nullptr;
    std::vector<double> nodes[3]; // the parameter of every grid node, per direction
    const TrivTVStruct *tv = map->U.Trivars;
    double lo[3], hi[3];
    if (!TrivTVDomain(tv, &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]))
        return nullptr;
    std::vector<double> cells[3];
    if (!CellBounds(steps, cells))
        return bad("the tiling steps are a list of one to three numbers or lists of "
                   "positive numbers");
    for (int d = 0; d < 3; d++)
        for (size_t c = 0; c + 1 < cells[d].size(); c++)
            for (int r = c == 0 ? 0 : 1; r <= perCell; r++)
                nodes[d].push_back(lo[d] + (hi[d] - lo[d]) *
                                               (cells[d][c] + (cells[d][c + 1] - cells[d][c]) *
                                                                  r / perCell));
    McGrid full;
    for (int d = 0; d < 3; d++)
        full.N[d] = static_cast<int>(nodes[d].size());
    if (!McSizesOk(full.N))
        return nullptr;
    // A node's place in its cell: the cell below it, so a node on a cell
    // face reads 1 there; the periodic tiles agree with the cell above.
    auto local = [&](int d, int i) {
        // With perCell 4, node 4 gives c = 0 and reads 1, while node 5 gives c = 1 and reads 0.25.
        // Node 0 has no cell below it and reads 0.
        const int c = std::min(i == 0 ? 0 : (i - 1) / perCell, int(cells[d].size()) - 2);
        return i == 0 ? 0.0 : double(i - c * perCell) / perCell;
    };
    full.V.reserve(static_cast<size_t>(full.N[0]) * full.N[1] * full.N[2]);
    for (int k = 0; k < full.N[2]; k++)
        for (int j = 0; j < full.N[1]; j++)
            for (int i = 0; i < full.N[0]; i++) {
                double f;
                if (!field.At(local(0, i), local(1, j), local(2, k), f))
                    return nullptr;
                full.V.push_back(f);
            }
    // Marched over node indices, then every vertex mapped: its index
    // coordinates to parameters, the parameters through the trivariate.
    const double unit[3] = {1.0, 1.0, 1.0};
    // With unit steps and a zero origin, vertex coordinates are node indices of the full grid.
    // Skipping keeps that true, as McSkip widens the step by the same factor.
    VPObjectStruct *result = McResult(McSkip(full, unit, SkipFactor), IsoVal, false);
    if (result == nullptr)
        return nullptr;
    // A negative volume means that the map mirrors space, which would turn the triangles inside
    // out.
    const bool flip = TrivTVVolume(tv, FALSE) < 0.0;
    for (VPPolygonStruct *pl = result->U.Pl; pl != nullptr; pl = pl->Pnext) {
        for (VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
            double uvw[3];
            for (int d = 0; d < 3; d++) {
                // Splits the index coordinate into an interval and a fraction: 2.25 lies a quarter
                // of the way from node 2 to node 3. The cap at N - 2 keeps a + 1 in range, so the
                // last node is reached with a fraction of 1.
                const double s = std::clamp(v->Coord[d], 0.0, double(full.N[d] - 1));
                const int a = std::min(static_cast<int>(s), full.N[d] - 2);
                uvw[d] = nodes[d][a] + (s - a) * (nodes[d][a + 1] - nodes[d][a]);
            }
            const double *p = TrivTVEval(tv, uvw[0], uvw[1], uvw[2]);
            if (p == nullptr) {
                // The surface still belongs to this function here, so it is freed before giving
                // up.
                VPFreeObject(result);
                return nullptr;
            }
            const bool rational = CAGD_IS_RATIONAL_PT(tv->PType);
            const int dim = CAGD_NUM_OF_PT_COORD(tv->PType);
            // Divides by the weight p[0] when the map is rational, and fills coordinates the map
            // lacks with 0.
            for (int c = 0; c < 3; c++)
                v->Coord[c] = c < dim ? (rational ? p[c + 1] / p[0] : p[c]) : 0.0;
        }
        // Swapping the second and third positions turns A, B, C into A, C, B without relinking the
        // list. Coordinates are enough, because this surface was built without normals.
        if (flip && pl->PVertex != nullptr && pl->PVertex->Pnext != nullptr &&
            pl->PVertex->Pnext->Pnext != nullptr)
            for (int c = 0; c < 3; c++)
                std::swap(pl->PVertex->Pnext->Coord[c], pl->PVertex->Pnext->Pnext->Coord[c]);
        // The plane set by Emit belongs to index space, so it is recomputed once the vertices are
        // mapped and any flip is done.
        VPUpdatePolyPlane(pl);
    }
    return result;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
