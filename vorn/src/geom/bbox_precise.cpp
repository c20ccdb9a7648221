// Precise bounding boxes of tensor-product freeforms (GMBBSetBBoxPrecise).
//
// The mesh is split into Bezier patches (knot insertion up to full
// multiplicity at every break of the domain). For each coordinate bound a
// branch and bound runs over the patches: a patch's corner points lie on the
// geometry (a lower bound of the maximum), its control points bound it (an
// upper bound); patches whose upper bound cannot beat the best corner by more
// than the tolerance stop, the others are halved by de Casteljau's algorithm.
// The result never lies inside the geometry's true box and exceeds it by at
// most the tolerance.
#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/bbox_internal.h"

namespace vorn::geom
{

namespace
{

constexpr double kRelTol = 1e-9;             // of the control mesh's largest extent
constexpr size_t kMaxDenseDoubles = 4000000; // larger meshes keep their hull box
constexpr int kMaxSubdivisions = 20000;      // per bound; then hull bounds are used

// Points interleaved (Slots doubles each, weight first when rational),
// direction 0 fastest.
struct DenseMesh {
    int Slots = 0;
    bool Rational = false;
    std::vector<int> Lengths;
    std::vector<double> Data;

    size_t NumPts() const
    {
        size_t n = 1;
        for (int len : Lengths)
            n *= static_cast<size_t>(len);
        return n;
    }
    size_t Stride(int Dir) const
    {
        size_t s = 1;
        for (int d = 0; d < Dir; d++)
            s *= static_cast<size_t>(Lengths[d]);
        return s;
    }
};

// The value of coordinate Coord of point Index.
inline double CoordValue(const double *Data, size_t Index, int Slots, bool Rational, int Coord)
{
    const double *p = Data + Index * Slots;
    return Rational ? p[1 + Coord] / p[0] : p[Coord];
}

// The mesh with the periodic directions written out (point i of such a
// direction is point i mod Length).
bool BuildDense(const TensorMesh &Mesh, DenseMesh &Dense)
{
    Dense.Rational = CAGD_IS_RATIONAL_PT(Mesh.PType);
    Dense.Slots = CAGD_PT_SIZE(Mesh.PType);
    Dense.Lengths.resize(Mesh.Dim);
    std::vector<size_t> srcStride(Mesh.Dim);
    size_t stride = 1;
    for (int d = 0; d < Mesh.Dim; d++) {
        const bool periodic = Mesh.Periodic != nullptr && Mesh.Periodic[d] &&
                              Mesh.KnotVectors != nullptr && Mesh.KnotVectors[d] != nullptr;
        Dense.Lengths[d] = Mesh.Lengths[d] + (periodic ? Mesh.Orders[d] - 1 : 0);
        srcStride[d] = stride;
        stride *= static_cast<size_t>(Mesh.Lengths[d]);
    }
    const size_t numPts = Dense.NumPts();
    if (numPts * Dense.Slots > kMaxDenseDoubles)
        return false;
    Dense.Data.resize(numPts * Dense.Slots);
    const int first = Dense.Rational ? 0 : 1;
    for (size_t i = 0; i < numPts; i++) {
        size_t rest = i, src = 0;
        for (int d = 0; d < Mesh.Dim; d++) {
            const size_t j = rest % static_cast<size_t>(Dense.Lengths[d]);
            rest /= static_cast<size_t>(Dense.Lengths[d]);
            src += (j % static_cast<size_t>(Mesh.Lengths[d])) * srcStride[d];
        }
        for (int s = 0; s < Dense.Slots; s++)
            Dense.Data[i * Dense.Slots + s] = Mesh.Points[first + s][src];
    }
    if (Dense.Rational)
        for (size_t i = 0; i < numPts; i++)
            if (!(Dense.Data[i * Dense.Slots] > 0.0))
                return false; // the control points bound nothing then
    return true;
}

// Boehm's insertion of knot t along direction Dir; Knots grows by t.
void InsertKnot(DenseMesh &Mesh, int Dir, std::vector<double> &Knots, int Order, double t)
{
    const int len = Mesh.Lengths[Dir], p = Order - 1;
    int k = p;
    while (k < len - 1 && !(Knots[k] < Knots[k + 1] && Knots[k] <= t && t <= Knots[k + 1]))
        k++;

    const size_t stride = Mesh.Stride(Dir), slots = static_cast<size_t>(Mesh.Slots);
    const size_t outer = Mesh.NumPts() / (stride * len);
    std::vector<double> out(stride * (len + 1) * outer * slots);
    for (size_t o = 0; o < outer; o++)
        for (size_t in = 0; in < stride; in++)
            for (int i = 0; i <= len; i++) {
                double *q = out.data() + ((o * (len + 1) + i) * stride + in) * slots;
                auto src = [&](int j) {
                    return Mesh.Data.data() + ((o * len + j) * stride + in) * slots;
                };
                if (i <= k - p) {
                    std::copy_n(src(i), slots, q);
                } else if (i > k) {
                    std::copy_n(src(i - 1), slots, q);
                } else {
                    const double a = (t - Knots[i]) / (Knots[i + p] - Knots[i]);
                    const double *p0 = src(i - 1), *p1 = src(i);
                    for (size_t s = 0; s < slots; s++)
                        q[s] = (1.0 - a) * p0[s] + a * p1[s];
                }
            }
    Mesh.Data.swap(out);
    Mesh.Lengths[Dir] = len + 1;
    Knots.insert(Knots.begin() + k + 1, t);
}

// The pieces of one direction: first point index of each and their length.
struct Pieces {
    std::vector<int> Starts;
    int Len = 0;
};

// Splits direction Dir into Bezier pieces; false for a broken knot vector.
bool ExtractBezierPieces(DenseMesh &Mesh, int Dir, const double *KV, int Order, Pieces &Out)
{
    const int len = Mesh.Lengths[Dir];
    if (Order < 1 || len < Order)
        return false;
    std::vector<double> knots(KV, KV + len + Order);
    for (size_t i = 1; i < knots.size(); i++)
        if (!(knots[i] >= knots[i - 1]))
            return false;
    const double a = knots[Order - 1], b = knots[len];
    if (!(a < b))
        return false;

    std::vector<double> breaks;
    for (int i = Order - 1; i <= len; i++)
        if (breaks.empty() || knots[i] > breaks.back())
            breaks.push_back(knots[i]);
    for (double t : breaks)
        while (std::count(knots.begin(), knots.end(), t) < Order) {
            if (Mesh.Data.size() / Mesh.Lengths[Dir] * (Mesh.Lengths[Dir] + 1) > kMaxDenseDoubles)
                return false;
            InsertKnot(Mesh, Dir, knots, Order, t);
        }

    Out.Len = Order;
    Out.Starts.clear();
    for (size_t j = 0; j + 1 < breaks.size(); j++)
        Out.Starts.push_back(
            static_cast<int>(std::find(knots.begin(), knots.end(), breaks[j]) - knots.begin()));
    return true;
}

// One tensor Bezier patch: Sizes points per direction, interleaved slots.
struct Patch {
    std::vector<int> Sizes;
    std::vector<double> Data;
};

class BoundSearch
{
  public:
    BoundSearch(int Slots, bool Rational, int Coord, double Sign, double Tol)
        : Slots(Slots), Rational(Rational), Coord(Coord), Sign(Sign), Tol(Tol)
    {
    }

    // The best corner value (on the geometry) of every patch, before the search.
    void SeedWithCorners(const Patch &P) { Best = std::max(Best, CornerMax(P)); }

    void Search(const Patch &Start)
    {
        std::vector<std::pair<Patch, int>> stack; // patch, depth
        stack.emplace_back(Start, 0);
        while (!stack.empty()) {
            Patch patch = std::move(stack.back().first);
            const int depth = stack.back().second;
            stack.pop_back();
            const double hull = HullMax(patch);
            Best = std::max(Best, CornerMax(patch));
            const int dir = SplitDirection(patch, depth);
            if (hull <= Best + Tol || dir < 0 || Subdivisions >= kMaxSubdivisions) {
                Upper = std::max(Upper, hull);
                continue;
            }
            Subdivisions++;
            Patch left, right;
            Halve(patch, dir, left, right);
            stack.emplace_back(std::move(right), depth + 1);
            stack.emplace_back(std::move(left), depth + 1);
        }
    }

    // The bound in the coordinate's own sign: never inside the true box.
    double Result() const { return Sign * std::max(Best, Upper); }

  private:
    double Value(const Patch &P, size_t Index) const
    {
        return Sign * CoordValue(P.Data.data(), Index, Slots, Rational, Coord);
    }

    double HullMax(const Patch &P) const
    {
        double m = -INFINITY;
        const size_t n = P.Data.size() / Slots;
        for (size_t i = 0; i < n; i++)
            m = std::max(m, Value(P, i));
        return m;
    }

    double CornerMax(const Patch &P) const
    {
        const int dim = static_cast<int>(P.Sizes.size());
        double m = -INFINITY;
        for (int corner = 0; corner < (1 << dim); corner++) {
            size_t index = 0, stride = 1;
            for (int d = 0; d < dim; d++) {
                if (corner & (1 << d))
                    index += static_cast<size_t>(P.Sizes[d] - 1) * stride;
                stride *= static_cast<size_t>(P.Sizes[d]);
            }
            m = std::max(m, Value(P, index));
        }
        return m;
    }

    // Directions taken in turn, skipping those of one point (constant).
    static int SplitDirection(const Patch &P, int Depth)
    {
        const int dim = static_cast<int>(P.Sizes.size());
        for (int i = 0; i < dim; i++) {
            const int d = (Depth + i) % dim;
            if (P.Sizes[d] > 1)
                return d;
        }
        return -1;
    }

    void Halve(const Patch &P, int Dir, Patch &Left, Patch &Right) const
    {
        Left.Sizes = Right.Sizes = P.Sizes;
        Left.Data.resize(P.Data.size());
        Right.Data.resize(P.Data.size());
        const int n = P.Sizes[Dir];
        size_t stride = 1;
        for (int d = 0; d < Dir; d++)
            stride *= static_cast<size_t>(P.Sizes[d]);
        const size_t outer = P.Data.size() / Slots / (stride * n);
        std::vector<double> tri(static_cast<size_t>(n) * Slots);
        for (size_t o = 0; o < outer; o++)
            for (size_t in = 0; in < stride; in++) {
                auto at = [&](int j) { return ((o * n + j) * stride + in) * Slots; };
                for (int j = 0; j < n; j++)
                    std::copy_n(P.Data.data() + at(j), Slots, tri.data() + j * Slots);
                // Level r of the triangle overwrites entries 0 .. n-1-r in place.
                for (int r = 0; r < n; r++) {
                    std::copy_n(tri.data(), Slots, Left.Data.data() + at(r));
                    std::copy_n(tri.data() + (n - 1 - r) * Slots, Slots,
                                Right.Data.data() + at(n - 1 - r));
                    for (int j = 0; j + 1 < n - r; j++)
                        for (int s = 0; s < Slots; s++)
                            tri[j * Slots + s] =
                                0.5 * (tri[j * Slots + s] + tri[(j + 1) * Slots + s]);
                }
            }
    }

    int Slots;
    bool Rational;
    int Coord;
    double Sign;
    double Tol;
    double Best = -INFINITY;
    double Upper = -INFINITY;
    int Subdivisions = 0;
};

// Copies the patch with the given piece of every direction.
Patch ExtractPatch(const DenseMesh &Mesh, const std::vector<Pieces> &DirPieces,
                   const std::vector<int> &PieceIndex)
{
    const int dim = static_cast<int>(Mesh.Lengths.size());
    Patch patch;
    patch.Sizes.resize(dim);
    size_t count = 1;
    for (int d = 0; d < dim; d++) {
        patch.Sizes[d] = DirPieces[d].Len;
        count *= static_cast<size_t>(DirPieces[d].Len);
    }
    patch.Data.resize(count * Mesh.Slots);
    for (size_t i = 0; i < count; i++) {
        size_t rest = i, src = 0, stride = 1;
        for (int d = 0; d < dim; d++) {
            const size_t j = rest % static_cast<size_t>(patch.Sizes[d]);
            rest /= static_cast<size_t>(patch.Sizes[d]);
            src += (DirPieces[d].Starts[PieceIndex[d]] + j) * stride;
            stride *= static_cast<size_t>(Mesh.Lengths[d]);
        }
        std::copy_n(Mesh.Data.data() + src * Mesh.Slots, Mesh.Slots,
                    patch.Data.data() + i * Mesh.Slots);
    }
    return patch;
}

} // namespace

bool AddPreciseTensorMeshToBox(GMBBBboxStruct &Box, const TensorMesh &Mesh)
{
    DenseMesh dense;
    if (Mesh.Dim < 1 || !BuildDense(Mesh, dense))
        return false;

    std::vector<Pieces> dirPieces(Mesh.Dim);
    std::vector<double> scratch;
    for (int d = 0; d < Mesh.Dim; d++) {
        const double *kv = Mesh.KnotVectors != nullptr ? Mesh.KnotVectors[d] : nullptr;
        if (kv != nullptr) {
            if (!ExtractBezierPieces(dense, d, kv, Mesh.Orders[d], dirPieces[d]))
                return false;
            continue;
        }
        const int len = dense.Lengths[d];
        if (Mesh.IsPower) {
            const size_t stride = dense.Stride(d), n = dense.NumPts();
            for (size_t base = 0; base < n; base++)
                if ((base / stride) % static_cast<size_t>(len) == 0)
                    PowerFibreToBezier(dense.Data.data() + base * dense.Slots, len,
                                       stride * dense.Slots, dense.Slots, scratch);
        }
        dirPieces[d].Len = len;
        dirPieces[d].Starts.assign(1, 0);
    }

    // All patches, and the tolerance from the size of their control points.
    std::vector<Patch> patches;
    std::vector<int> index(Mesh.Dim, 0);
    for (;;) {
        patches.push_back(ExtractPatch(dense, dirPieces, index));
        int d = 0;
        while (d < Mesh.Dim && ++index[d] == static_cast<int>(dirPieces[d].Starts.size()))
            index[d++] = 0;
        if (d == Mesh.Dim)
            break;
    }
    const int numCoords = CAGD_NUM_OF_PT_COORD(Mesh.PType);
    double extent = 0.0;
    for (int c = 0; c < numCoords; c++) {
        double lo = INFINITY, hi = -INFINITY;
        for (size_t i = 0; i < dense.NumPts(); i++) {
            const double v = CoordValue(dense.Data.data(), i, dense.Slots, dense.Rational, c);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        extent = std::max(extent, hi - lo);
    }
    const double tol = kRelTol * extent;

    double lo[CAGD_MAX_PT_COORD], hi[CAGD_MAX_PT_COORD];
    for (int c = 0; c < numCoords; c++)
        for (double sign : {1.0, -1.0}) {
            BoundSearch search(dense.Slots, dense.Rational, c, sign, tol);
            for (const Patch &p : patches)
                search.SeedWithCorners(p);
            for (const Patch &p : patches)
                search.Search(p);
            (sign > 0 ? hi : lo)[c] = search.Result();
        }
    AddRangeToBox(Box, lo, hi, numCoords);
    return true;
}

} // namespace vorn::geom
