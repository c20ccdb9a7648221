// Catmull-Clark and Loop subdivision on flat index arrays. CGAL's hosts
// insert vertices and edges into a half-edge structure one by one; here the
// new points come from the old mesh alone, so each step is a few linear
// passes and the polygons are written straight from the arrays.
#include "subdiv_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/record_pool.h"
#include "geom.h"

namespace vorn::geom
{

namespace
{

using P3 = std::array<double, 3>;

// Open-addressing table of positions: -0.0 and 0.0 weld, as they compare.
// Each slot holds its position beside its index, so that a lookup reads one
// line of the table rather than a slot and then the point it names. The
// caller hashes the positions beforehand and prefetches the slots of the
// corners a few ahead.
class Welder
{
  public:
    Welder(size_t Expected, WorkArray<P3> &Points, std::vector<WeldSlot> &Table)
        : Pts(Points), Slots(Table)
    {
        size_t n = 16;
        Shift = 60;
        while (n < 2 * Expected)
            n *= 2, Shift--;
        Slots.assign(n, WeldSlot{});
        Mask = n - 1;
    }
    // The key of a position (-0.0 made 0.0) and its hash.
    static P3 Key(const double C[3]) { return {C[0] + 0.0, C[1] + 0.0, C[2] + 0.0}; }
    static uint64_t Hash(const P3 &P)
    {
        uint64_t b[3];
        std::memcpy(b, P.data(), sizeof b);
        // Three independent products, mixed down: the table is indexed by
        // the top bits, which every bit of the positions reaches.
        uint64_t h = b[0] * 0x9e3779b97f4a7c15ull + b[1] * 0xc2b2ae3d27d4eb4full +
                     b[2] * 0x165667b19e3779f9ull;
        h ^= h >> 32;
        return h * 0xff51afd7ed558ccdull;
    }
    void Prefetch(uint64_t H) const { __builtin_prefetch(&Slots[H >> Shift]); }
    int Index(const P3 &P, uint64_t H)
    {
        size_t at = static_cast<size_t>(H >> Shift);
        for (;;) {
            const WeldSlot &s = Slots[at];
            if (s.Id < 0)
                break;
            if (s.P[0] == P[0] && s.P[1] == P[1] && s.P[2] == P[2])
                return s.Id;
            at = (at + 1) & Mask;
        }
        const int id = static_cast<int>(Pts.size());
        Pts.push_back(P);
        Slots[at] = WeldSlot{P, id};
        if (2 * Pts.size() > Slots.size())
            Grow();
        return id;
    }

  private:
    void Grow()
    {
        Slots.assign(Slots.size() * 2, WeldSlot{});
        Mask = Slots.size() - 1;
        Shift--;
        for (size_t i = 0; i < Pts.size(); i++) {
            size_t at = static_cast<size_t>(Hash(Pts[i]) >> Shift);
            while (Slots[at].Id >= 0)
                at = (at + 1) & Mask;
            Slots[at] = WeldSlot{Pts[i], static_cast<int>(i)};
        }
    }
    WorkArray<P3> &Pts;
    std::vector<WeldSlot> &Slots;
    size_t Mask = 0;
    int Shift = 0;
};

inline P3 Add(const P3 &A, const P3 &B) { return {A[0] + B[0], A[1] + B[1], A[2] + B[2]}; }

// The border rule (prev + 6 v + next) / 8 at border vertex V.
P3 BorderVertexPoint(const IndexMesh &M, size_t V)
{
    const P3 &s = M.P[V];
    const P3 &a = M.P[static_cast<size_t>(M.BorderNext[V])];
    const P3 &b = M.P[static_cast<size_t>(M.BorderPrev[V])];
    return {(b[0] + 6 * s[0] + a[0]) / 8, (b[1] + 6 * s[1] + a[1]) / 8, (b[2] + 6 * s[2] + a[2]) / 8};
}

// The plane that GMUpdatePolygonPlane would set on the polygon of these
// N corners, by the same arithmetic (Newell's normal about the first corner,
// through the centroid), from the points at hand rather than by walking the
// records back; false where it would set none. The two terms of the normal
// that hold the first corner are exact zeros and are left out (adding a
// zero to a sum that started at +0 changes no bit); with N a constant the
// rest unrolls.
template <int N> bool PlaneOf(const P3 *const *C, double Plane[4])
{
    static_assert(N >= 3, "a plane needs three corners");
    const P3 &o = *C[0];
    double n[3] = {0, 0, 0}, centroid[3] = {0, 0, 0}, size = 0;
    for (int i = 0; i < N; i++) {
        const P3 &v = *C[i];
        for (size_t k = 0; k < 3; k++) {
            centroid[k] += v[k];
            const double d = std::fabs(v[k] - o[k]);
            if (d > size)
                size = d;
        }
    }
    for (int i = 1; i + 1 < N; i++) {
        const P3 &v = *C[i], &w = *C[i + 1];
        const double a[3] = {v[0] - o[0], v[1] - o[1], v[2] - o[2]};
        const double b[3] = {w[0] - o[0], w[1] - o[1], w[2] - o[2]};
        n[0] += a[1] * b[2] - a[2] * b[1];
        n[1] += a[2] * b[0] - a[0] * b[2];
        n[2] += a[0] * b[1] - a[1] * b[0];
    }
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(length > 1e-12 * size * size) || length == 0.0)
        return false;
    for (int k = 0; k < 3; k++) {
        Plane[k] = n[k] / length;
        centroid[k] /= N;
    }
    Plane[3] = -(Plane[0] * centroid[0] + Plane[1] * centroid[1] + Plane[2] * centroid[2]);
    return true;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VORN_SUBDIV_PLANES_AVX2 1
// PlaneOf for four polygons at once, polygon j in lane j, each lane by the
// very operations of PlaneOf in the same order (no fused multiply-add: the
// target has none), so every bit is the same. Gives the mask of the lanes
// that found a plane. The planes were a quarter of a Catmull-Clark step,
// the square root and the divisions most of it.
template <int N>
__attribute__((target("avx2"))) int PlanesOf4(const P3 *const (*C)[N], double (*Plane)[4])
{
    static_assert(N >= 3, "a plane needs three corners");
    __m256d v[N][3];
    for (int i = 0; i < N; i++)
        for (size_t k = 0; k < 3; k++)
            v[i][k] = _mm256_set_pd((*C[3][i])[k], (*C[2][i])[k], (*C[1][i])[k], (*C[0][i])[k]);
    const __m256d zero = _mm256_setzero_pd(), sign = _mm256_set1_pd(-0.0);
    __m256d centroid[3] = {zero, zero, zero}, n[3] = {zero, zero, zero}, size = zero;
    for (int i = 0; i < N; i++)
        for (size_t k = 0; k < 3; k++) {
            centroid[k] = _mm256_add_pd(centroid[k], v[i][k]);
            const __m256d d = _mm256_andnot_pd(sign, _mm256_sub_pd(v[i][k], v[0][k]));
            size = _mm256_max_pd(d, size); // d > size ? d : size, as PlaneOf
        }
    for (int i = 1; i + 1 < N; i++) {
        __m256d a[3], b[3];
        for (size_t k = 0; k < 3; k++) {
            a[k] = _mm256_sub_pd(v[i][k], v[0][k]);
            b[k] = _mm256_sub_pd(v[i + 1][k], v[0][k]);
        }
        n[0] = _mm256_add_pd(n[0], _mm256_sub_pd(_mm256_mul_pd(a[1], b[2]), _mm256_mul_pd(a[2], b[1])));
        n[1] = _mm256_add_pd(n[1], _mm256_sub_pd(_mm256_mul_pd(a[2], b[0]), _mm256_mul_pd(a[0], b[2])));
        n[2] = _mm256_add_pd(n[2], _mm256_sub_pd(_mm256_mul_pd(a[0], b[1]), _mm256_mul_pd(a[1], b[0])));
    }
    const __m256d length = _mm256_sqrt_pd(_mm256_add_pd(
        _mm256_add_pd(_mm256_mul_pd(n[0], n[0]), _mm256_mul_pd(n[1], n[1])), _mm256_mul_pd(n[2], n[2])));
    const __m256d bound = _mm256_mul_pd(_mm256_mul_pd(_mm256_set1_pd(1e-12), size), size);
    const int found = _mm256_movemask_pd(
        _mm256_and_pd(_mm256_cmp_pd(length, bound, _CMP_GT_OQ), _mm256_cmp_pd(length, zero, _CMP_NEQ_UQ)));
    if (found == 0)
        return 0;
    __m256d plane[4];
    for (size_t k = 0; k < 3; k++) {
        plane[k] = _mm256_div_pd(n[k], length);
        centroid[k] = _mm256_div_pd(centroid[k], _mm256_set1_pd(N));
    }
    plane[3] = _mm256_xor_pd(sign, _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(plane[0], centroid[0]),
                                                               _mm256_mul_pd(plane[1], centroid[1])),
                                                 _mm256_mul_pd(plane[2], centroid[2])));
    // Lanes to rows.
    const __m256d t0 = _mm256_unpacklo_pd(plane[0], plane[1]), t1 = _mm256_unpackhi_pd(plane[0], plane[1]);
    const __m256d t2 = _mm256_unpacklo_pd(plane[2], plane[3]), t3 = _mm256_unpackhi_pd(plane[2], plane[3]);
    _mm256_storeu_pd(Plane[0], _mm256_permute2f128_pd(t0, t2, 0x20));
    _mm256_storeu_pd(Plane[1], _mm256_permute2f128_pd(t1, t3, 0x20));
    _mm256_storeu_pd(Plane[2], _mm256_permute2f128_pd(t0, t2, 0x31));
    _mm256_storeu_pd(Plane[3], _mm256_permute2f128_pd(t1, t3, 0x31));
    return found;
}

bool HaveAvx2()
{
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}
#endif

// Loop's vertex weights for a valence n: 1 - Cn for the vertex, Cn / n for
// each neighbour, as Self (n (1 - Cn) / Cn) against Sum (n / Cn). The
// usual valences are kept once found; rarer ones are worked out each time.
class LoopWeights
{
  public:
    struct Pair {
        double Self = 0, Sum = 0;
    };
    const Pair &Of(int N)
    {
        if (N >= kKept)
            return Spare = Compute(N);
        Pair &p = Known[static_cast<size_t>(N)];
        if (p.Sum == 0)
            p = Compute(N);
        return p;
    }

  private:
    static Pair Compute(int N)
    {
        const double t = 3 + 2 * std::cos(2 * M_PI / N);
        const double cn = 5.0 / 8.0 - t * t / 64.0;
        return {N * (1 - cn) / cn, N / cn};
    }
    static constexpr int kKept = 32;
    std::array<Pair, kKept> Known{};
    Pair Spare;
};

// The polygons written so far, in order.
struct Segment {
    VPPolygonStruct *Head = nullptr, *Tail = nullptr;
};

// A vertex record filled whole (as VPAllocVertex2 fills it): Next, the
// position, zeros elsewhere.
inline void PutVertex(void *Cell, VPVertexStruct *Next, const P3 &P)
{
#if defined(__SSE2__)
    // Five 16-byte stores, each byte written once.
    char *c = static_cast<char *>(Cell);
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i *>(c), _mm_cvtsi64_si128(reinterpret_cast<long long>(Next)));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(c + 16), zero);
    _mm_storeu_pd(reinterpret_cast<double *>(c + 32), _mm_loadu_pd(P.data()));
    _mm_storeu_pd(reinterpret_cast<double *>(c + 48), _mm_load_sd(P.data() + 2));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(c + 64), zero);
    static_assert(offsetof(VPVertexStruct, Coord) == 32 && offsetof(VPVertexStruct, Normal) == 56,
                  "the stores follow the vertex record's layout");
#else
    auto *v = static_cast<VPVertexStruct *>(Cell);
    *v = VPVertexStruct{};
    v->Pnext = Next;
    std::memcpy(v->Coord, P.data(), sizeof v->Coord);
#endif
}

// A polygon record filled whole (as VPAllocPolygon fills it), with its
// plane when Plane is not null; the next polygon is linked later.
inline void PutPolygon(void *Cell, VPVertexStruct *First, const double *Plane)
{
#if defined(__SSE2__)
    char *c = static_cast<char *>(Cell);
    const __m128i zero = _mm_setzero_si128();
    const long long tags = Plane != nullptr ? VP_POLY_PLANE_TAG : 0;
    _mm_storeu_si128(reinterpret_cast<__m128i *>(c), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(c + 16),
                     _mm_set_epi64x(tags, reinterpret_cast<long long>(First)));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(c + 32), zero);
    if (Plane != nullptr) {
        _mm_storeu_pd(reinterpret_cast<double *>(c + 48), _mm_loadu_pd(Plane));
        _mm_storeu_pd(reinterpret_cast<double *>(c + 64), _mm_loadu_pd(Plane + 2));
    } else {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(c + 48), zero);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(c + 64), zero);
    }
    static_assert(offsetof(VPPolygonStruct, PVertex) == 16 && offsetof(VPPolygonStruct, Tags) == 24 &&
                      offsetof(VPPolygonStruct, Plane) == 48,
                  "the stores follow the polygon record's layout");
#else
    auto *pl = static_cast<VPPolygonStruct *>(Cell);
    *pl = VPPolygonStruct{};
    pl->PVertex = First;
    if (Plane != nullptr) {
        std::copy(Plane, Plane + 4, pl->Plane);
        pl->Tags = VP_POLY_PLANE_TAG;
    }
#endif
}

// Polygons of N corners written straight from the point arrays, in cells
// taken from the pool beforehand, in runs of consecutive addresses, so that
// the output is written front to back. The polygons come four at a time,
// their planes found together (four lanes wide where the processor has
// them), then their records written, each with one store per 16 bytes.
template <int N> class Writer
{
  public:
    explicit Writer(const std::vector<vorn::pool::CellRun> &Runs)
        : Run(Runs.data()), At(Run->First), Left(Run->Length)
    {
    }
    void Polygon(const P3 *const (&Corners)[N])
    {
        std::copy(Corners, Corners + N, this->Corners[Count]);
        if (++Count == kBatch)
            Flush();
    }
    const Segment &Written()
    {
        Flush();
        return Out;
    }

  private:
    void Flush()
    {
        int found = 0;
#if defined(VORN_SUBDIV_PLANES_AVX2)
        if (Count == kBatch && HaveAvx2()) {
            for (int g = 0; g < kBatch; g += 4) {
                const P3 *const(*corners)[N] = Corners + g;
                found |= PlanesOf4<N>(corners, Planes + g) << g;
            }
        } else
#endif
        {
            for (int i = 0; i < Count; i++)
                found |= PlaneOf<N>(Corners[i], Planes[i]) ? 1 << i : 0;
        }
        // The cursor and the list's tail are worked on in locals: the
        // records' stores may alias anything, and with members every store
        // would have had them read back.
        const vorn::pool::CellRun *run = Run;
        char *at = At;
        int left = Left;
        VPPolygonStruct *tail = Out.Tail;
        const auto cell = [&run, &at, &left]() {
            if (left == 0) {
                ++run;
                at = run->First;
                left = run->Length;
            }
            char *c = at;
            at += vorn::pool::kCellSize;
            --left;
            // Ask for the lines some records ahead before they are written
            // (far enough to cover the latency of memory that has left the
            // caches).
            __builtin_prefetch(c + 24 * vorn::pool::kCellSize, 1);
            return c;
        };
        for (int i = 0; i < Count; i++) {
            // The vertices, then their polygon: the order in which the list
            // is freed, so that it goes back to the pool in runs.
            void *cells[N + 1];
            for (int k = 0; k <= N; k++)
                cells[k] = cell();
            for (int k = 0; k < N; k++)
                PutVertex(cells[k], k + 1 < N ? static_cast<VPVertexStruct *>(cells[k + 1]) : nullptr,
                          *Corners[i][k]);
            PutPolygon(cells[N], static_cast<VPVertexStruct *>(cells[0]), (found >> i & 1) != 0 ? Planes[i] : nullptr);
            auto *pl = static_cast<VPPolygonStruct *>(cells[N]);
            (tail != nullptr ? tail->Pnext : Out.Head) = pl;
            tail = pl;
        }
        Run = run;
        At = at;
        Left = left;
        Out.Tail = tail;
        Count = 0;
    }
    // Polygons a few at a time, their planes four lanes wide. Triangles
    // come sixteen at a time: the square roots and divisions of one group
    // of four, a long chain, then overlap with the work of the next instead
    // of holding up the writing (a Catmull-Clark step ran a few per cent
    // slower with it).
    static constexpr int kBatch = N == 3 ? 16 : 4;
    const P3 *Corners[kBatch][N];
    double Planes[kBatch][4];
    int Count = 0;
    const vorn::pool::CellRun *Run;
    char *At;
    int Left;
    Segment Out;
};

// The polygons of N corners that Emit(f, writer) writes for each face
// f < Faces, face f's records starting at cell CellsBefore(f) of the output;
// every cell is taken first, a block's fresh cells at a time (one lock
// each). Null when memory runs out.
template <int N, class CellsFn, class EmitFn>
VPObjectStruct *WriteFaces(size_t Faces, const CellsFn &CellsBefore, const EmitFn &Emit)
{
    std::vector<vorn::pool::CellRun> runs;
    if (!vorn::pool::TakeRecordRuns(CellsBefore(Faces), runs))
        return nullptr;
    Writer<N> out(runs);
    for (size_t f = 0; f < Faces; f++)
        Emit(f, out);
    VPPolygonStruct *head = out.Written().Head;
    VPObjectStruct *obj = head == nullptr ? nullptr : VPGenPOLYObject(head);
    if (obj == nullptr)
        VPFreePolygonList(head);
    return obj;
}

} // namespace

namespace
{

// The corners' positions read off the records once into one flat array
// (the records are 80 bytes each, a pointer chase apart), each hashed as it
// is read; Ends gets the end of each polygon's run.
void ReadCorners(const VPObjectStruct *Obj, IndexMesh &M, WorkArray<int> &Ends)
{
    WorkArray<P3> &raw = M.RawCorner;
    WorkArray<uint64_t> &rawHash = M.RawHash;
    raw.clear();
    rawHash.clear();
    Ends.clear();
    for (const VPPolygonStruct *pl = Obj->U.Pl; pl != nullptr; pl = pl->Pnext) {
        const VPVertexStruct *v = pl->PVertex;
        do {
            if (v == nullptr)
                break;
            raw.push_back(Welder::Key(v->Coord));
            rawHash.push_back(Welder::Hash(raw.back()));
            v = v->Pnext;
        } while (v != pl->PVertex);
        Ends.push_back(static_cast<int>(raw.size()));
    }
}

// Welds the corners read into faces of vertex indices (runs of a vertex
// merged, faces of fewer than three vertices dropped); false for a polygon
// through one vertex twice, which is no face of a mesh.
bool WeldFaces(IndexMesh &M, const WorkArray<int> &Ends)
{
    const WorkArray<P3> &raw = M.RawCorner;
    // A closed mesh of genus one has as many vertices as edges less faces:
    // half the corners less the polygons (a quad mesh a vertex for every
    // four corners, a triangle mesh one for six); the table grows if there
    // are more.
    const ptrdiff_t corners = static_cast<ptrdiff_t>(raw.size()), polygons = static_cast<ptrdiff_t>(Ends.size());
    Welder weld(static_cast<size_t>(std::max(corners / 2 - polygons, corners / 6)) + 16, M.P, M.Slots);
    // The slots of the corners this far ahead are asked for: the table
    // (2 MB for 50 000 triangles) lies mostly beyond the nearer caches, and
    // with 16 ahead the lookups still waited (welding took a sixth longer).
    constexpr size_t kAhead = 64;
    M.Corner.resize(raw.size());
    M.FaceStart.assign(1, 0);
    int *out = M.Corner.data();
    size_t n = 0;
    for (size_t p = 0, c = 0; p < Ends.size(); p++) {
        const size_t first = n;
        for (; c < static_cast<size_t>(Ends[p]); c++) {
            if (c + kAhead < raw.size())
                weld.Prefetch(M.RawHash[c + kAhead]);
            const int id = weld.Index(raw[c], M.RawHash[c]);
            if (n == first || out[n - 1] != id)
                out[n++] = id;
        }
        while (n - first > 1 && out[first] == out[n - 1])
            n--;
        if (n - first < 3) {
            n = first;
            continue;
        }
        for (size_t i = first; i < n; i++)
            for (size_t j = i + 1; j < n; j++)
                if (out[i] == out[j])
                    return false;
        M.AllTriangles = M.AllTriangles && n - first == 3;
        M.FaceStart.push_back(static_cast<int>(n));
    }
    M.Corner.resize(n);
    return true;
}

// The half-edges leaving each vertex, grouped by vertex in the order of
// their corners, each with its target and the half-edge before it in its
// face (the one coming into the vertex), all known where the face is read.
void GatherOutgoing(IndexMesh &M)
{
    const size_t nv = M.P.size(), nf = M.FaceStart.size() - 1;
    M.OutStart.assign(nv + 1, 0);
    for (int v : M.Corner)
        M.OutStart[static_cast<size_t>(v) + 1]++;
    for (size_t v = 0; v < nv; v++)
        M.OutStart[v + 1] += M.OutStart[v];
    M.Out.resize(M.Corner.size());
    WorkArray<int> &fill = M.Work1;
    fill.assign(M.OutStart.begin(), M.OutStart.end() - 1);
    const int *corner = M.Corner.data();
    for (size_t f = 0; f < nf; f++) {
        const int b = M.FaceStart[f], e = M.FaceStart[f + 1];
        for (int c = b; c < e; c++) {
            const int next = c + 1 < e ? c + 1 : b, prev = c > b ? c - 1 : e - 1, v = corner[c];
            M.Out[static_cast<size_t>(fill[static_cast<size_t>(v)]++)] = {c, corner[next], prev, corner[prev]};
        }
    }
}

// Pairs opposite half-edges and numbers the edges, one vertex at a time:
// the half-edge coming into V from S is opposite the one leaving V for S,
// and both are among V's own slots, so every search stays within one short
// stretch of Out. False where the mesh is not manifold and consistently
// oriented: two half-edges from V to one vertex (an edge of more than two
// faces, or two faces of opposite orientations), more than one border
// through V, or faces around V that make more than one fan.
bool PairHalfEdges(IndexMesh &M)
{
    const size_t nv = M.P.size();
    int maxDegree = 0;
    for (size_t v = 0; v < nv; v++)
        maxDegree = std::max(maxDegree, M.OutStart[v + 1] - M.OutStart[v]);
    // inMatch[k]: the slot leaving for the source of slot k's incoming
    // half-edge, -1 on a border; matched[j]: slot j's half-edge has one.
    WorkArray<int> &inMatch = M.Work1, &matched = M.Work2;
    inMatch.resize(static_cast<size_t>(maxDegree));
    matched.resize(static_cast<size_t>(maxDegree));
    M.Edge.resize(M.Corner.size());
    M.Edges.resize(M.Corner.size());
    M.BorderPrev.assign(nv, -1);
    M.BorderNext.assign(nv, -1);
    int edges = 0;
    for (size_t v = 0; v < nv; v++) {
        const int d = M.OutStart[v + 1] - M.OutStart[v];
        if (d == 0)
            continue;
        const OutSlot *s = &M.Out[static_cast<size_t>(M.OutStart[v])];
        bool twice = false;
        for (int i = 0; i < d; i++)
            for (int j = i + 1; j < d; j++)
                twice |= s[i].Target == s[j].Target;
        if (twice)
            return false;
        std::fill(matched.begin(), matched.begin() + d, 0);
        int bordersIn = 0, bordersOut = 0, start = 0;
        for (int k = 0; k < d; k++) {
            int m = -1;
            for (int j = 0; j < d; j++)
                m = s[j].Target == s[k].Source ? j : m;
            inMatch[static_cast<size_t>(k)] = m;
            if (m >= 0)
                matched[static_cast<size_t>(m)] = 1;
            else
                bordersIn++, M.BorderPrev[v] = s[k].Source;
        }
        for (int j = 0; j < d; j++)
            if (matched[static_cast<size_t>(j)] == 0)
                bordersOut++, M.BorderNext[v] = s[j].Target, start = j;
        if (bordersOut != bordersIn || bordersOut > 1)
            return false;
        // Turning about V from the border (or anywhere inside) must reach
        // every face.
        int seen = 0, j = start;
        do {
            seen++;
            j = inMatch[static_cast<size_t>(j)];
        } while (j >= 0 && j != start && seen <= d);
        if (seen != d)
            return false;
        // Each edge is numbered at the lower of its ends, a border edge
        // where its half-edge comes in.
        for (int k = 0; k < d; k++) {
            const int g = s[k].InHalf, from = s[k].Source, m = inMatch[static_cast<size_t>(k)];
            if (m < 0) {
                M.Edge[static_cast<size_t>(g)] = edges;
                M.Edges[static_cast<size_t>(edges++)] = {from, static_cast<int>(v), g, -1};
            } else if (static_cast<int>(v) < from) {
                const int h = s[m].Half;
                M.Edge[static_cast<size_t>(g)] = M.Edge[static_cast<size_t>(h)] = edges;
                M.Edges[static_cast<size_t>(edges++)] =
                    g < h ? EdgeRec{from, static_cast<int>(v), g, h} : EdgeRec{static_cast<int>(v), from, h, g};
            }
        }
    }
    M.Edges.resize(static_cast<size_t>(edges));
    M.EdgeCount = edges;
    return true;
}

} // namespace

bool BuildIndexMesh(const VPObjectStruct *Obj, IndexMesh &M)
{
    if (Obj == nullptr || !VP_IS_POLY_OBJ(Obj))
        return false;
    WorkArray<int> &ends = M.Work2;
    ReadCorners(Obj, M, ends);
    if (!WeldFaces(M, ends) || M.FaceStart.size() < 2)
        return false;
    GatherOutgoing(M);
    return PairHalfEdges(M);
}

VPObjectStruct *CatmullClarkStep(IndexMesh &M)
{
    const size_t nf = M.FaceStart.size() - 1, nv = M.P.size(), ne = static_cast<size_t>(M.EdgeCount);
    WorkArray<P3> &facePt = M.FacePt, &edgePt = M.EdgePt, &vertexPt = M.VertexPt;
    WorkArray<int> &face = M.Face;
    facePt.resize(nf);
    edgePt.resize(ne);
    vertexPt.resize(nv);
    face.resize(M.Corner.size());
    for (size_t f = 0; f < nf; f++) {
        P3 s = {0, 0, 0};
        for (int c = M.FaceStart[f]; c < M.FaceStart[f + 1]; c++) {
            s = Add(s, M.P[static_cast<size_t>(M.Corner[static_cast<size_t>(c)])]);
            face[static_cast<size_t>(c)] = static_cast<int>(f);
        }
        const double n = M.FaceStart[f + 1] - M.FaceStart[f];
        facePt[f] = {s[0] / n, s[1] / n, s[2] / n};
    }
    for (size_t i = 0; i < ne; i++) {
        const EdgeRec &r = M.Edges[i];
        const P3 &p1 = M.P[static_cast<size_t>(r.A)], &p2 = M.P[static_cast<size_t>(r.B)];
        P3 &e = edgePt[i];
        if (r.HalfB < 0) {
            e = {(p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2, (p1[2] + p2[2]) / 2};
        } else {
            const P3 &f1 = facePt[static_cast<size_t>(face[static_cast<size_t>(r.HalfA)])];
            const P3 &f2 = facePt[static_cast<size_t>(face[static_cast<size_t>(r.HalfB)])];
            e = {(p1[0] + p2[0] + f1[0] + f2[0]) / 4, (p1[1] + p2[1] + f1[1] + f2[1]) / 4,
                 (p1[2] + p2[2] + f1[2] + f2[2]) / 4};
        }
    }
    for (size_t v = 0; v < nv; v++) {
        const int b = M.OutStart[v], e = M.OutStart[v + 1];
        if (b == e)
            continue;
        if (M.BorderPrev[v] >= 0) {
            vertexPt[v] = BorderVertexPoint(M, v);
            continue;
        }
        const P3 &s = M.P[v];
        P3 q = {0, 0, 0}, r = {0, 0, 0};
        for (int k = b; k < e; k++) {
            const OutSlot &o = M.Out[static_cast<size_t>(k)];
            const P3 &p2 = M.P[static_cast<size_t>(o.Target)];
            for (size_t i = 0; i < 3; i++)
                r[i] += (s[i] + p2[i]) / 2;
            q = Add(q, facePt[static_cast<size_t>(face[static_cast<size_t>(o.Half)])]);
        }
        const double n = e - b;
        for (size_t i = 0; i < 3; i++)
            vertexPt[v][i] = (q[i] / n + 2 * (r[i] / n) + s[i] * (n - 3)) / n;
    }
    // A polygon and its four vertices for each corner.
    const auto cellsBefore = [&M](size_t f) { return 5 * static_cast<size_t>(M.FaceStart[f]); };
    return WriteFaces<4>(nf, cellsBefore, [&M, &vertexPt, &edgePt, &facePt](size_t f, Writer<4> &Out) {
        const int b = M.FaceStart[f], e = M.FaceStart[f + 1];
        for (int c = b; c < e; c++) {
            const int prev = c > b ? c - 1 : e - 1;
            const P3 *quad[4] = {&vertexPt[static_cast<size_t>(M.Corner[static_cast<size_t>(c)])],
                                 &edgePt[static_cast<size_t>(M.Edge[static_cast<size_t>(c)])], &facePt[f],
                                 &edgePt[static_cast<size_t>(M.Edge[static_cast<size_t>(prev)])]};
            Out.Polygon(quad);
        }
    });
}

VPObjectStruct *LoopStep(IndexMesh &M)
{
    const size_t nf = M.FaceStart.size() - 1, nv = M.P.size(), ne = static_cast<size_t>(M.EdgeCount);
    WorkArray<P3> &edgePt = M.EdgePt, &vertexPt = M.VertexPt;
    edgePt.resize(ne);
    vertexPt.resize(nv);
    // Face f holds corners 3 f .. 3 f + 2; the corner before c in its face
    // is the vertex opposite c's half-edge.
    const auto opposite = [&M](int C) {
        return M.Corner[static_cast<size_t>(C % 3 == 0 ? C + 2 : C - 1)];
    };
    for (size_t i = 0; i < ne; i++) {
        const EdgeRec &r = M.Edges[i];
        const P3 &p1 = M.P[static_cast<size_t>(r.A)], &p2 = M.P[static_cast<size_t>(r.B)];
        P3 &e = edgePt[i];
        if (r.HalfB < 0) {
            e = {(p1[0] + p2[0]) / 2, (p1[1] + p2[1]) / 2, (p1[2] + p2[2]) / 2};
        } else {
            const P3 &q1 = M.P[static_cast<size_t>(opposite(r.HalfA))];
            const P3 &q2 = M.P[static_cast<size_t>(opposite(r.HalfB))];
            e = {(3 * (p1[0] + p2[0]) + q1[0] + q2[0]) / 8, (3 * (p1[1] + p2[1]) + q1[1] + q2[1]) / 8,
                 (3 * (p1[2] + p2[2]) + q1[2] + q2[2]) / 8};
        }
    }
    // Loop's weights by valence, each worked out once: a cosine and three
    // divisions per vertex were a tenth of the step on meshes whose
    // valences are not six.
    LoopWeights weights;
    for (size_t v = 0; v < nv; v++) {
        const int b = M.OutStart[v], e = M.OutStart[v + 1];
        if (b == e)
            continue;
        if (M.BorderPrev[v] >= 0) {
            vertexPt[v] = BorderVertexPoint(M, v);
            continue;
        }
        const P3 &s = M.P[v];
        P3 r = {0, 0, 0};
        for (int k = b; k < e; k++)
            r = Add(r, M.P[static_cast<size_t>(M.Out[static_cast<size_t>(k)].Target)]);
        const int n = e - b;
        if (n == 6) {
            vertexPt[v] = {(10 * s[0] + r[0]) / 16, (10 * s[1] + r[1]) / 16, (10 * s[2] + r[2]) / 16};
        } else {
            const LoopWeights::Pair &k = weights.Of(n);
            const double sw = k.Self, w = k.Sum;
            vertexPt[v] = {(sw * s[0] + r[0]) / w, (sw * s[1] + r[1]) / w, (sw * s[2] + r[2]) / w};
        }
    }
    // Four triangles of four records for each face.
    const auto cellsBefore = [](size_t f) { return 16 * f; };
    return WriteFaces<3>(nf, cellsBefore, [&M, &vertexPt, &edgePt](size_t f, Writer<3> &Out) {
        const size_t c0 = 3 * f, c1 = c0 + 1, c2 = c0 + 2;
        const P3 *a = &vertexPt[static_cast<size_t>(M.Corner[c0])];
        const P3 *b = &vertexPt[static_cast<size_t>(M.Corner[c1])];
        const P3 *c = &vertexPt[static_cast<size_t>(M.Corner[c2])];
        const P3 *e0 = &edgePt[static_cast<size_t>(M.Edge[c0])];
        const P3 *e1 = &edgePt[static_cast<size_t>(M.Edge[c1])];
        const P3 *e2 = &edgePt[static_cast<size_t>(M.Edge[c2])];
        const P3 *tris[4][3] = {{a, e0, e2}, {b, e1, e0}, {c, e2, e1}, {e0, e1, e2}};
        for (const auto &t : tris)
            Out.Polygon(t);
    });
}

void IndexMesh::Reset(size_t Limit)
{
    size_t bytes = 0;
    const auto count = [&bytes](auto &V) { bytes += V.capacity() * sizeof(V[0]); };
    const auto clear = [Limit, &bytes](auto &V) {
        V.clear();
        if (bytes > Limit)
            V.shrink_to_fit();
    };
    count(P), count(RawCorner), count(FacePt), count(EdgePt), count(VertexPt);
    for (auto *v : {&FaceStart, &Corner, &Edge, &OutStart, &BorderPrev, &BorderNext, &Face, &Work1, &Work2})
        count(*v);
    count(Out), count(Edges), count(Slots), count(RawHash);
    clear(P), clear(RawCorner), clear(FacePt), clear(EdgePt), clear(VertexPt);
    for (auto *v : {&FaceStart, &Corner, &Edge, &OutStart, &BorderPrev, &BorderNext, &Face, &Work1, &Work2})
        clear(*v);
    clear(Out), clear(Edges), clear(Slots), clear(RawHash);
    EdgeCount = 0;
    AllTriangles = true;
}

IndexMesh &ThreadIndexMesh()
{
    thread_local IndexMesh mesh;
    mesh.Reset(size_t(64) << 20);
    return mesh;
}

} // namespace vorn::geom
