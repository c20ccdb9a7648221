// Arrangements as analysis models: trivariates joined with the
// arrangement's defaults, control points numbered across shared faces,
// Bezier elements and their basis, neighbours, control points by id and
// boundary faces found by a point.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "iga_store.h"
#include "mvar.h"
#include "triv_extra.h"
#include "cagd_bsp_basis.h"
#include "common/exception_guard.h"

using namespace iga_store;

namespace
{

// Positions closer than this are one point (numbering, neighbours).
constexpr double kSameTol = 1e-9;
// A point this close to a face lies on it.
constexpr double kOnFaceTol = 1e-6;

using Pt = std::array<double, 3>;

// Deleters that let a unique_ptr own geometry from the C library, so every early return or
// exception frees it. They call the list form, which also releases anything chained behind the
// first item.
struct TVFree {
    void operator()(TrivTVStruct *TV) const { TrivTVFreeList(TV); }
};
struct SrfFree {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFreeList(Srf); }
};
using VornTVOwner = std::unique_ptr<TrivTVStruct, TVFree>;
using VornSrfOwner = std::unique_ptr<CagdSrfStruct, SrfFree>;

// Indexed 0, 1, 2 for u, v, w, the same direction numbers the helpers below take as D. A face
// number f therefore finds its fixed direction as kDirs[f / 2].
const CagdSrfDirType kDirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};

int Order(const TrivTVStruct *TV, int D)
{
    return D == 0 ? TV->UOrder : D == 1 ? TV->VOrder : TV->WOrder;
}

int Length(const TrivTVStruct *TV, int D)
{
    return D == 0 ? TV->ULength : D == 1 ? TV->VLength : TV->WLength;
}

bool Periodic(const TrivTVStruct *TV, int D)
{
    return (D == 0 ? TV->UPeriodic : D == 1 ? TV->VPeriodic : TV->WPeriodic) != 0;
}

// Direct view of the trivariate's own knot vector, not a copy. The knot helpers presume a B-spline
// trivariate, which is why AddTv converts Bezier input and refuses other kinds.
const double *Knots(const TrivTVStruct *TV, int D)
{
    return D == 0 ? TV->UKnotVector : D == 1 ? TV->VKnotVector : TV->WKnotVector;
}

// A periodic direction stores Order - 1 further knots for the points that wrap around. With length
// 5 and order 3 that is 8 knots when not periodic and 10 when periodic; loops over the knots must
// use this count.
int KnotCount(const TrivTVStruct *TV, int D)
{
    return Length(TV, D) + Order(TV, D) + (Periodic(TV, D) ? Order(TV, D) - 1 : 0);
}

// The six domain values come as min/max pairs per direction, so direction D sits at 2 * D and 2 *
// D + 1. A and B are left untouched on failure.
bool Domain(const TrivTVStruct *TV, int D, double &A, double &B)
{
    double d[6];
    if (!TrivTVDomain(TV, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]))
        return false;
    A = d[2 * D], B = d[2 * D + 1];
    return true;
}

// The ends of the Bezier elements along D: the domain's ends and the
// distinct knots inside it.
std::vector<double> Breaks(const TrivTVStruct *TV, int D)
{
    double a, b;
    std::vector<double> out;
    if (!Domain(TV, D, a, b))
        return out;
    out.push_back(a);
    const double *kv = Knots(TV, D);
    // The strict comparison with the last break drops repeated knots, and the one with b keeps the
    // end from being added twice. Knots 0 0 0 0.5 0.5 1 1 1 give breaks 0, 0.5, 1, hence two
    // elements: the element count is always the number of breaks less one.
    for (int i = 0, n = KnotCount(TV, D); i < n; i++)
        if (kv[i] > out.back() && kv[i] < b)
            out.push_back(kv[i]);
    out.push_back(b);
    return out;
}

// Position of one control point. Rational points are stored multiplied by their weight, so the
// stored coordinates are divided by it: weight 2 with stored x 6 is a point at x = 3. Coordinates
// the point type lacks stay 0.
Pt Euclid(const TrivTVStruct *TV, int Idx)
{
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    const int coords = CAGD_NUM_OF_PT_COORD(TV->PType);
    const double w = rational ? TV->Points[0][Idx] : 1.0;
    Pt p{0, 0, 0};
    for (int c = 1; c <= 3 && c <= coords; c++)
        p[c - 1] = TV->Points[c][Idx] / w;
    return p;
}

// Evaluates at parameters of the trivariate's own domain and projects to Euclidean space. When the
// evaluator returns nothing, the origin is returned.
Pt EvalE3(const TrivTVStruct *TV, double U, double V, double W)
{
    Pt p{0, 0, 0};
    const double *r = TrivTVEval(TV, U, V, W);
    if (r == nullptr)
        return p;
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    const int coords = CAGD_NUM_OF_PT_COORD(TV->PType);
    // Evaluation gives the weight first only for a rational point type.
    for (int c = 1; c <= 3 && c <= coords; c++)
        p[c - 1] = rational ? r[c] / r[0] : r[c - 1];
    return p;
}

double Dist(const Pt &A, const Pt &B)
{
    return std::sqrt((A[0] - B[0]) * (A[0] - B[0]) + (A[1] - B[1]) * (A[1] - B[1]) +
                     (A[2] - B[2]) * (A[2] - B[2]));
}

// The point of TV at fractions F of its domain.
Pt AtFrac(const TrivTVStruct *TV, const double F[3])
{
    double d[6];
    if (!TrivTVDomain(TV, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5]))
        return Pt{0, 0, 0};
    double p[3];
    for (int k = 0; k < 3; k++)
        p[k] = d[2 * k] + F[k] * (d[2 * k + 1] - d[2 * k]);
    return EvalE3(TV, p[0], p[1], p[2]);
}

// Face F (0..5): the fixed direction F / 2 at its start or end, the two
// free directions in order.
struct FaceDirs {
    int Fixed, Free[2];
    bool End;
};

// Face 3, for example, fixes direction 1 (v) at its end and leaves u and w free, in that order.
// FaceSamples, the face id list and the point search all rely on this order for their two face
// parameters.
FaceDirs FaceOf(int F)
{
    FaceDirs f{F / 2, {0, 0}, F % 2 == 1};
    for (int d = 0, k = 0; d < 3; d++)
        if (d != f.Fixed)
            f.Free[k++] = d;
    return f;
}

// Face numbers 0..5 or TRIV_*_BNDRY codes as 0..5, else -1.
int FaceIndex(int Face)
{
    if (Face >= 0 && Face < 6)
        return Face;
    // The subtraction relies on the six boundary codes being consecutive and in the order FaceOf
    // uses: start then end, for u, v and w.
    if (Face >= TRIV_U_MIN_BNDRY && Face <= TRIV_W_MAX_BNDRY)
        return Face - TRIV_U_MIN_BNDRY;
    return -1;
}

// The 3 x 3 samples of face F at fractions (a, b) of its free directions.
std::array<Pt, 9> FaceSamples(const TrivTVStruct *TV, int F)
{
    const FaceDirs fd = FaceOf(F);
    std::array<Pt, 9> out;
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            double f[3];
            f[fd.Fixed] = fd.End ? 1.0 : 0.0;
            f[fd.Free[0]] = i / 2.0;
            f[fd.Free[1]] = j / 2.0;
            // The first free direction runs fastest, so sample (i, j) is at j * 3 + i. SameFace
            // depends on this layout.
            out[j * 3 + i] = AtFrac(TV, f);
        }
    return out;
}

// All nine samples coincide, so the face has collapsed to a point. Such a face would match any
// other face collapsed at the same place, in every orientation.
bool Degenerate(const std::array<Pt, 9> &S)
{
    for (const Pt &p : S)
        if (Dist(p, S[0]) > kSameTol)
            return false;
    return true;
}

// Whether face samples B are A's in some orientation; the orientation.
bool SameFace(const std::array<Pt, 9> &A, const std::array<Pt, 9> &B, TrivIGANeighborStruct &N)
{
    // Tries the eight ways of laying one square on another: two reversals, with or without
    // exchanging the directions. The samples are taken at equal parameter fractions, so two faces
    // match only if they are also parametrized alike at those samples, not merely of the same
    // shape.
    for (int swap = 0; swap < 2; swap++)
        for (int flips = 0; flips < 4; flips++) {
            bool same = true;
            for (int j = 0; j < 3 && same; j++)
                for (int i = 0; i < 3 && same; i++) {
                    // The reversal is applied along A's directions before the exchange. With the
                    // first reversed and the two swapped, A's sample (0, 1) becomes (2, 1), then
                    // (1, 2), so A[3] is compared with B[7].
                    int ib = (flips & 1) ? 2 - i : i, jb = (flips & 2) ? 2 - j : j;
                    if (swap)
                        std::swap(ib, jb);
                    same = Dist(A[j * 3 + i], B[jb * 3 + ib]) <= kSameTol;
                }
            if (same) {
                // The flags are written only on a match, and the first orientation that fits wins;
                // the unswapped ones are tried first. FirstReversed and SecondReversed refer to
                // A's free directions.
                N.FirstReversed = flips & 1, N.SecondReversed = (flips & 2) != 0, N.Swapped = swap;
                return true;
            }
        }
    return false;
}

// The 12 edges as (start, middle, end) and the 8 corners.
std::vector<std::array<Pt, 3>> Edges(const TrivTVStruct *TV)
{
    std::vector<std::array<Pt, 3>> out;
    // For each direction d the two bits of c pick the ends of the other two directions, giving
    // four parallel edges. The middle sample tells apart curved edges that merely have the same
    // end points.
    for (int d = 0; d < 3; d++)
        for (int c = 0; c < 4; c++) {
            std::array<Pt, 3> e;
            for (int s = 0; s < 3; s++) {
                double f[3];
                f[d] = s / 2.0;
                f[(d + 1) % 3] = c & 1;
                f[(d + 2) % 3] = (c >> 1) & 1;
                e[s] = AtFrac(TV, f);
            }
            // An edge collapsed to a point is left out, so touching at that point does not count
            // as sharing an edge.
            if (Dist(e[0], e[1]) > kSameTol || Dist(e[1], e[2]) > kSameTol)
                out.push_back(e);
        }
    return out;
}

std::vector<Pt> Corners(const TrivTVStruct *TV)
{
    std::vector<Pt> out;
    // The bits of c are the ends in u, v and w; c = 5 is the corner at the end of u, the start of
    // v and the end of w.
    for (int c = 0; c < 8; c++) {
        const double f[3] = {double(c & 1), double((c >> 1) & 1), double((c >> 2) & 1)};
        out.push_back(AtFrac(TV, f));
    }
    return out;
}

// Copies the ids into VornMalloc memory that passes to the caller, with End as terminator. The
// extra slot makes an empty list a valid array holding just End, so null is left to mean failure.
// End must be a value that cannot occur as an id: 0 for trivariates, -1 for control points.
int *IdArray(const std::vector<int> &Ids, int End)
{
    auto *out = static_cast<int *>(VornMalloc(sizeof(int) * (Ids.size() + 1)));
    if (out == nullptr)
        return nullptr;
    std::copy(Ids.begin(), Ids.end(), out);
    out[Ids.size()] = End;
    return out;
}

// The coordinates are copied as stored, so a rational record carries weighted coordinates and its
// weight in slot 0. For other types slot 0 stays 0 from the clearing above. RecordE3 undoes the
// weighting.
void ToRecord(const TrivTVStruct *TV, int Idx, int Id, TrivIGACtrlPtStruct &R)
{
    R = TrivIGACtrlPtStruct{};
    R.PType = TV->PType;
    R.ID = Id;
    const int coords = CAGD_NUM_OF_PT_COORD(TV->PType);
    for (int c = CAGD_IS_RATIONAL_PT(TV->PType) ? 0 : 1; c <= coords; c++)
        R.Coords[c] = TV->Points[c][Idx];
}

// The Euclidean coordinates of a record.
Pt RecordE3(const TrivIGACtrlPtStruct &R)
{
    const bool rational = CAGD_IS_RATIONAL_PT(R.PType);
    const int coords = CAGD_NUM_OF_PT_COORD(R.PType);
    // A rational record whose weight is 0 is taken as if its weight were 1, so the division below
    // stays defined.
    const double w = rational && R.Coords[0] != 0 ? R.Coords[0] : 1.0;
    Pt p{0, 0, 0};
    for (int c = 1; c <= 3 && c <= coords; c++)
        p[c - 1] = R.Coords[c] / w;
    return p;
}

// The arrangement's trivariate record of a "TV" argument, or null (error 3).
Tv *TvOf(Arrangement *A, const VPObjectStruct *Obj)
{
    Tv *t = A->FindTv(Obj);
    if (t == nullptr)
        Fail(A, TRIV_IGA_ERR_NO_TV);
    return t;
}

Tv *TvOf(Arrangement *A, int TVId)
{
    Tv *t = A->FindTv(TVId);
    if (t == nullptr)
        Fail(A, TRIV_IGA_ERR_NO_TV);
    return t;
}

// The parameter span of element Index along D, or false (error 6).
bool Span(Arrangement *A, const TrivTVStruct *TV, int D, int Index, double &Lo, double &Hi)
{
    const std::vector<double> br = Breaks(TV, D);
    // Elements lie between successive breaks: with breaks 0, 0.5, 1 the indices 0 and 1 are
    // accepted and 2 is not. If the domain could not be read the list is empty and every index is
    // refused.
    if (D < 0 || Index < 0 || Index + 1 >= static_cast<int>(br.size()))
        return Fail(A, TRIV_IGA_ERR_BAD_INDEX);
    Lo = br[Index], Hi = br[Index + 1];
    return true;
}

// Applies Dflt's domain, order and span length along D.
TrivTVStruct *ApplyDefault(TrivTVStruct *TV, int D, const Defaults &Dflt)
{
    // A default domain whose minimum is not below its maximum means none was set, and the knots
    // stay as they are.
    if (Dflt.DomainMin < Dflt.DomainMax) {
        double a, b;
        if (!Domain(TV, D, a, b) || b <= a)
            return TV;
        double *kv = D == 0 ? TV->UKnotVector : D == 1 ? TV->VKnotVector : TV->WKnotVector;
        const double s = (Dflt.DomainMax - Dflt.DomainMin) / (b - a);
        // Every knot is mapped, including any outside the domain, so their relative spacing and
        // with it the shape are kept. Mapping 0..2 to 0..1 has s = 0.5 and takes knot 1.5 to 0.75.
        for (int i = 0, n = KnotCount(TV, D); i < n; i++)
            kv[i] = Dflt.DomainMin + (kv[i] - a) * s;
    }
    // The order is only ever raised. A trivariate that already has the default order or a higher
    // one is left alone, since lowering could change its shape.
    if (Dflt.Order > Order(TV, D)) {
        TrivTVStruct *r = TrivTVDegreeRaiseN(TV, kDirs[D], Dflt.Order);
        TrivTVFree(TV);
        if ((TV = r) == nullptr)
            return nullptr;
    }
    if (Dflt.MaxSpan > 0) {
        const std::vector<double> br = Breaks(TV, D);
        std::vector<double> knots;
        for (size_t i = 0; i + 1 < br.size(); i++) {
            // The fewest equal pieces no longer than MaxSpan. A span of 1 with MaxSpan 0.3 gives
            // ceil(3.33) = 4 pieces and new knots at 0.25, 0.5 and 0.75. The small subtraction
            // keeps rounding from adding a piece when the division is exact, as with 1 / 0.25.
            const int n = static_cast<int>(std::ceil((br[i + 1] - br[i]) / Dflt.MaxSpan - 1e-9));
            for (int k = 1; k < n && k < 10000; k++)
                knots.push_back(br[i] + (br[i + 1] - br[i]) * k / n);
        }
        if (!knots.empty()) {
            TrivTVStruct *r = TrivTVRefineAtParams(TV, kDirs[D], false, knots.data(),
                                                   static_cast<int>(knots.size()));
            TrivTVFree(TV);
            TV = r;
        }
    }
    return TV;
}

} // namespace

namespace iga_store
{

// Puts TV into the arrangement's last field and returns its new id, or 0 on failure. TV is owned
// from the moment of the call: the failure paths free it, so the caller must not use or free it
// afterwards. The arrangement must already have a field.
int AddTv(Arrangement &A, TrivTVStruct *TV, const char *Name, int Material)
{
    if (TV == nullptr) {
        Fail(&A, TRIV_IGA_ERR_CONSTRUCT);
        return 0;
    }
    if (A.Fields.empty()) {
        TrivTVFree(TV);
        Fail(&A, TRIV_IGA_ERR_NO_FIELD);
        return 0;
    }
    // The defaults work on knot vectors, which a Bezier trivariate lacks, so it is turned into the
    // equal B-spline first.
    if (TV->GType == TRIV_TVBEZIER_TYPE) {
        TrivTVStruct *b = TrivCnvrtBzr2BspTV(TV);
        TrivTVFree(TV);
        TV = b;
    }
    for (int d = 0; d < 3 && TV != nullptr; d++)
        TV = ApplyDefault(TV, d, A.Dflt[d]);
    if (TV == nullptr || TV->GType != TRIV_TVBSPLINE_TYPE) {
        TrivTVFree(TV);
        Fail(&A, TRIV_IGA_ERR_CONSTRUCT);
        return 0;
    }
    Field &field = A.Fields.back();
    const int id = NextTvId();
    // From here the object holds the trivariate. The field's list and the record below refer to
    // this same object, so a change to its geometry is seen through both.
    VPObjectStruct *obj = VPGenTRIVARObject(TV);
    const std::string name = Name != nullptr && *Name != '\0' ? Name : "tv" + std::to_string(id);
    VPSetObjectName(obj, name.c_str());
    field.TVs.push_back(obj);
    Tv rec;
    rec.Id = id, rec.FieldId = field.Id, rec.Obj = obj;
    // A negative material means the caller gave none, and the field's own is used.
    rec.Material = Material >= 0 ? Material : field.Material;
    A.Tvs.push_back(rec);
    A.Changed();
    return id;
}

// Gives every control point an id from 1 up, walking the trivariates in order with u fastest.
// Boundary points at the same place get one id, which ties neighbours together. Two 2 x 2 x 2
// trivariates joined at the first's u end get 1..8 and then 2, 9, 4, 10, 6, 11, 8, 12, so 12 ids
// rather than 16. Earlier ids are discarded, so ids kept from before a renumbering may name other
// points.
void Number(Arrangement &A)
{
    A.Changed();
    // Boundary control points numbered so far, by a grid of cells a good
    // deal larger than the tolerance (neighbouring cells are searched).
    constexpr double cell = 1e-6;
    std::map<std::array<long long, 3>, std::vector<std::pair<Pt, int>>> seen;
    // Flooring, not truncating, keeps all cells equally wide across zero. Two points within the
    // tolerance can still fall on either side of a cell wall, which is why the lookup below visits
    // the 27 cells around a point.
    auto key = [&](const Pt &P) {
        return std::array<long long, 3>{std::llround(std::floor(P[0] / cell)),
                                        std::llround(std::floor(P[1] / cell)),
                                        std::llround(std::floor(P[2] / cell))};
    };
    int next = 1;
    for (Tv &t : A.Tvs) {
        const TrivTVStruct *tv = t.Obj->U.Trivars;
        t.CtlIds.assign(static_cast<size_t>(tv->UVPlane) * tv->WLength, 0);
        for (int k = 0; k < tv->WLength; k++)
            for (int j = 0; j < tv->VLength; j++)
                for (int i = 0; i < tv->ULength; i++) {
                    const int idx = TRIV_MESH_UVW(tv, i, j, k);
                    const bool bndry = i == 0 || j == 0 || k == 0 || i == tv->ULength - 1 ||
                                       j == tv->VLength - 1 || k == tv->WLength - 1;
                    // Points inside the control mesh are never merged, even if they coincide with
                    // another point; only those on the mesh's outer layer can be shared.
                    if (!bndry) {
                        t.CtlIds[idx] = next++;
                        continue;
                    }
                    const Pt p = Euclid(tv, idx);
                    const auto c = key(p);
                    // 0 means not found, which works because ids start at 1. The search covers
                    // this trivariate's earlier points too, so a face or edge collapsed to a
                    // point, or a closed seam, gets one id per place.
                    int found = 0;
                    for (int dx = -1; dx <= 1 && found == 0; dx++)
                        for (int dy = -1; dy <= 1 && found == 0; dy++)
                            for (int dz = -1; dz <= 1 && found == 0; dz++) {
                                auto it = seen.find({c[0] + dx, c[1] + dy, c[2] + dz});
                                if (it == seen.end())
                                    continue;
                                for (const auto &[q, id] : it->second)
                                    if (Dist(p, q) <= kSameTol) {
                                        found = id;
                                        break;
                                    }
                            }
                    if (found == 0) {
                        found = next++;
                        // Only the first point met at a place is stored, and later ones are
                        // compared with it rather than with each other.
                        seen[c].emplace_back(p, found);
                    }
                    t.CtlIds[idx] = found;
                }
    }
    A.MaxCtlId = next - 1;
}

} // namespace iga_store

// Every entry below: the store's lock, the arrangement, then the work.
#define IGA_ENTRY(Id)                                                                          \
    std::lock_guard<std::mutex> guard(Lock());                                                 \
    Arrangement *a = Find(Id);                                                                 \
    if (a == nullptr)                                                                          \
        return {};

// IGA_ENTRY takes the store's lock until the function returns, and the lock is not recursive: an
// entry point must not call another one. An unknown arrangement or an escaping exception yields
// the empty value of the return type, here false.
VornBType TrivIGAPrintTVContent(int Id, const VPObjectStruct *TV)
try {
    IGA_ENTRY(Id)
    const Tv *t = TvOf(a, TV);
    if (t == nullptr)
        return false;
    const TrivTVStruct *tv = t->Obj->U.Trivars;
    // The caller named the trivariate; what it holds follows.
    VornInformationMsgPrintf("Trivariate of field %d, material %d.\n", t->FieldId, t->Material);
    VornInformationMsgPrintf("  orders %d %d %d, lengths %d %d %d, elements %d %d %d.\n",
                             tv->UOrder, tv->VOrder, tv->WOrder, tv->ULength, tv->VLength,
                             tv->WLength, static_cast<int>(Breaks(tv, 0).size()) - 1,
                             static_cast<int>(Breaks(tv, 1).size()) - 1,
                             static_cast<int>(Breaks(tv, 2).size()) - 1);
    // Control points are listed only once they have been numbered; before that the id list is
    // empty and just the header lines appear.
    for (size_t i = 0; i < t->CtlIds.size(); i++) {
        const Pt p = Euclid(tv, static_cast<int>(i));
        VornInformationMsgPrintf("  control point %d: %g %g %g\n", t->CtlIds[i], p[0], p[1], p[2]);
    }
    return true;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType TrivIGAGetGlblMaxIDs(int Id, int *MaxTVID, int *MaxCtlPtID, int *MaxFieldID)
try {
    IGA_ENTRY(Id)
    if (MaxTVID == nullptr || MaxCtlPtID == nullptr || MaxFieldID == nullptr)
        return Fail(a, TRIV_IGA_ERR_BAD_INPUT);
    *MaxTVID = *MaxFieldID = 0;
    // The largest ids are searched for and not taken from the last entry; an arrangement without
    // trivariates or fields reports 0 for them.
    for (const Tv &t : a->Tvs)
        *MaxTVID = std::max(*MaxTVID, t.Id);
    for (const Field &f : a->Fields)
        *MaxFieldID = std::max(*MaxFieldID, f.Id);
    *MaxCtlPtID = a->MaxCtlId;
    return true;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Gives the smallest and largest id the trivariate uses, not a gapless range. In the example at
// Number the second trivariate reports 2 and 12, although 3, 5 and 7 belong only to the first.
VornBType TrivIGAGetCtlPtIDRange(int Id, const VPObjectStruct *TV, int *Min, int *Max)
try {
    IGA_ENTRY(Id)
    const Tv *t = TvOf(a, TV);
    if (t == nullptr || Min == nullptr || Max == nullptr)
        return t == nullptr ? false : Fail(a, TRIV_IGA_ERR_BAD_INPUT);
    if (t->CtlIds.empty())
        return Fail(a, TRIV_IGA_ERR_NOT_COMPLETE);
    *Min = *std::min_element(t->CtlIds.begin(), t->CtlIds.end());
    *Max = *std::max_element(t->CtlIds.begin(), t->CtlIds.end());
    return true;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Counts the nonempty knot spans in each direction, so repeated knots add no elements. The valid
// element indices are 0 up to each count less one.
VornBType TrivIGAGetNumBzrElements(int Id, const VPObjectStruct *TV, int *NumU, int *NumV,
                                   int *NumW)
try {
    IGA_ENTRY(Id)
    const Tv *t = TvOf(a, TV);
    if (t == nullptr)
        return false;
    if (NumU == nullptr || NumV == nullptr || NumW == nullptr)
        return Fail(a, TRIV_IGA_ERR_BAD_INPUT);
    int *out[3] = {NumU, NumV, NumW};
    for (int d = 0; d < 3; d++)
        *out[d] = static_cast<int>(Breaks(t->Obj->U.Trivars, d).size()) - 1;
    return true;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Control points of one element in Bezier form, found by cutting the element out of a copy; the
// arrangement's trivariate is not changed. The array belongs to the caller and carries no length:
// it holds UOrder * VOrder * WOrder records, 18 for orders 3, 3, 2.
TrivIGACtrlPtStruct *TrivIGAGetBzrElementCtrlPts(int Id, const VPObjectStruct *TV, int IU, int IV,
                                                 int IW)
try {
    IGA_ENTRY(Id)
    const Tv *t = TvOf(a, TV);
    if (t == nullptr)
        return nullptr;
    const TrivTVStruct *tv = t->Obj->U.Trivars;
    const int index[3] = {IU, IV, IW};
    TrivTVStruct *piece = TrivTVCopy(tv);
    for (int d = 0; d < 3 && piece != nullptr; d++) {
        double lo, hi;
        if (!Span(a, tv, d, index[d], lo, hi)) {
            TrivTVFree(piece);
            return nullptr;
        }
        // Each cut works on the result of the last one, so the previous piece is freed every time
        // round and at most one is held after each step.
        TrivTVStruct *r = TrivTVRegionFromTV(piece, lo, hi, kDirs[d]);
        TrivTVFree(piece);
        piece = r;
    }
    TrivTVStruct *bzr = piece != nullptr ? TrivCnvrtBsp2BzrTV(piece) : nullptr;
    TrivTVFree(piece);
    // A region lying within one knot span must convert to a single Bezier piece with as many
    // points as the order in each direction. Anything else would give the caller an array of a
    // size it does not expect.
    if (bzr == nullptr || bzr->Pnext != nullptr || bzr->ULength != tv->UOrder ||
        bzr->VLength != tv->VOrder || bzr->WLength != tv->WOrder) {
        TrivTVFreeList(bzr);
        Fail(a, TRIV_IGA_ERR_CONSTRUCT);
        return nullptr;
    }
    const int n = bzr->UVPlane * bzr->WLength;
    auto *out = static_cast<TrivIGACtrlPtStruct *>(VornMalloc(sizeof(TrivIGACtrlPtStruct) * n));
    if (out != nullptr)
        for (int i = 0; i < n; i++)
            ToRecord(bzr, i, -1, out[i]);
    TrivTVFree(bzr);
    return out;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

const double *TrivIGAGetKnotInterval(int Id, const VPObjectStruct *TV, CagdSrfDirType Dir,
                                     int Index)
try {
    // The result points to this buffer, one per thread. It must not be freed, and the next call on
    // the same thread overwrites it.
    static thread_local double span[2];
    IGA_ENTRY(Id)
    const Tv *t = TvOf(a, TV);
    if (t == nullptr || !Span(a, t->Obj->U.Trivars, DirIndex(Dir), Index, span[0], span[1]))
        return nullptr;
    return span;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

namespace
{

// Shared work of the two position calls: with Set the records are new positions, without it they
// are displacements. It takes the lock itself, so its callers must not hold it.
VornBType MoveCtlPts(int Id, int Num, const TrivIGACtrlPtStruct *Pts, bool Set)
{
    IGA_ENTRY(Id)
    if (Num < 0 || (Num > 0 && Pts == nullptr))
        return Fail(a, TRIV_IGA_ERR_BAD_INPUT);
    if (!a->Complete)
        return Fail(a, TRIV_IGA_ERR_NOT_COMPLETE);
    // From each id to all its places, as trivariate and point index. A point on a shared face has
    // several, and all must move together or the trivariates would come apart.
    std::map<int, std::vector<std::pair<TrivTVStruct *, int>>> where;
    for (const Tv &t : a->Tvs)
        for (size_t i = 0; i < t.CtlIds.size(); i++)
            where[t.CtlIds[i]].emplace_back(t.Obj->U.Trivars, static_cast<int>(i));
    // All ids are checked before anything moves, so one unknown id leaves the whole arrangement as
    // it was.
    for (int r = 0; r < Num; r++)
        if (where.count(Pts[r].ID) == 0)
            return Fail(a, TRIV_IGA_ERR_NO_CTLPT);
    for (int r = 0; r < Num; r++) {
        const Pt q = RecordE3(Pts[r]);
        for (const auto &[tv, idx] : where[Pts[r].ID]) {
            const bool rational = CAGD_IS_RATIONAL_PT(tv->PType);
            const int coords = CAGD_NUM_OF_PT_COORD(tv->PType);
            const double w = rational ? tv->Points[0][idx] : 1.0;
            // The record is reduced to Euclidean coordinates and multiplied by the weight of the
            // point it moves, whose weight is kept. With weight 2 and stored x 6, a displacement
            // of 1 stores 8, which is a move from 3 to 4. If an id occurs twice, displacements add
            // up, while for positions the last one stands.
            for (int c = 1; c <= 3 && c <= coords; c++)
                tv->Points[c][idx] = Set ? q[c - 1] * w : tv->Points[c][idx] + q[c - 1] * w;
        }
    }
    return true;
}

} // namespace

VornBType TrivIGAUpdateCtrlPtsPositions(int Id, int Num, const TrivIGACtrlPtStruct *Pts)
try {
    return MoveCtlPts(Id, Num, Pts, false);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VornBType TrivIGASetCtrlPtsPositions(int Id, int Num, const TrivIGACtrlPtStruct *Pts)
try {
    return MoveCtlPts(Id, Num, Pts, true);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Evaluates inside one element: U, V and W run from 0 to 1 across it. Deriv 0 asks for the
// position and 1, 2, 3 for the first derivative along u, v, w. That derivative is by the
// trivariate's own parameter, so a caller working in element coordinates must multiply it by the
// element's length in that direction.
VornBType TrivIGATVEvalToData(int Id, const VPObjectStruct *TV, int IU, int IV, int IW, int Deriv,
                              double U, double V, double W, TrivIGACtrlPtStruct *Out)
try {
    IGA_ENTRY(Id)
    const Tv *t = TvOf(a, TV);
    if (t == nullptr)
        return false;
    const TrivTVStruct *tv = t->Obj->U.Trivars;
    const int index[3] = {IU, IV, IW};
    const double local[3] = {U, V, W};
    double par[3];
    if (Out == nullptr || Deriv < 0 || Deriv > 3)
        return Fail(a, TRIV_IGA_ERR_BAD_INPUT);
    for (int d = 0; d < 3; d++) {
        double lo, hi;
        if (!Span(a, tv, d, index[d], lo, hi))
            return false;
        // Written as a negated test so that NaN is refused too, since every comparison with it is
        // false.
        if (!(local[d] >= 0 && local[d] <= 1))
            return Fail(a, TRIV_IGA_ERR_BAD_INDEX);
        // On an element from 0.25 to 0.5, a local value of 0.5 becomes parameter 0.375.
        par[d] = lo + local[d] * (hi - lo);
    }
    VornTVOwner derived(Deriv > 0 ? TrivTVDerive(tv, kDirs[Deriv - 1]) : nullptr);
    const TrivTVStruct *e = Deriv > 0 ? derived.get() : tv;
    if (e == nullptr)
        return Fail(a, TRIV_IGA_ERR_CONSTRUCT);
    *Out = TrivIGACtrlPtStruct{};
    Out->PType = e->PType;
    Out->ID = -1;
    double buf[CAGD_MAX_PT_SIZE] = {};
    if (!TrivTVEvalToData(e, par[0], par[1], par[2], buf))
        return Fail(a, TRIV_IGA_ERR_BAD_INDEX);
    // Evaluation gives the weight first only for a rational point type; the
    // record keeps slot 0 for it either way.
    const bool rational = CAGD_IS_RATIONAL_PT(e->PType);
    for (int c = rational ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(e->PType); c++)
        Out->Coords[c] = rational ? buf[c] : buf[c - 1];
    return true;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Fills Basis with the values or first derivatives of the functions that are nonzero on the
// element. Basis must have room for as many numbers as the order in Dir. These are the plain
// B-spline functions without weights, and derivatives are by the trivariate's parameter, not by t.
VornBType TrivIGATVEvalBasis(int Id, const VPObjectStruct *TV, int Index, CagdSrfDirType Dir,
                             int Deriv, double t, double *Basis)
try {
    IGA_ENTRY(Id)
    const Tv *rec = TvOf(a, TV);
    if (rec == nullptr)
        return false;
    const TrivTVStruct *tv = rec->Obj->U.Trivars;
    const int d = DirIndex(Dir);
    double lo, hi;
    if (Basis == nullptr || d < 0 || (Deriv != 0 && Deriv != 1) || Periodic(tv, d))
        return Fail(a, TRIV_IGA_ERR_BAD_INPUT);
    if (!Span(a, tv, d, Index, lo, hi))
        return false;
    if (!(t >= 0 && t <= 1))
        return Fail(a, TRIV_IGA_ERR_BAD_INDEX);
    // The element's own functions: at its end the parameter is taken just
    // inside it, where the basis search finds this span.
    const double par = std::min(lo + t * (hi - lo), hi - (hi - lo) * 1e-13);
    const double *kv = Knots(tv, d);
    const int k = Order(tv, d), len = Length(tv, d);
    // The span's index in the knot vector: the last knot at lo.
    int span = k - 1;
    while (span + 1 < len && kv[span + 1] <= lo)
        span++;
    int first = 0;
    const double *n = BspCrvCoxDeBoorBasis(kv, k, len, false, par, &first);
    // The library must have picked the same span as the search above; otherwise its values would
    // belong to another element's functions.
    if (n == nullptr || first != span - k + 1)
        return Fail(a, TRIV_IGA_ERR_BAD_INDEX);
    std::vector<double> values(n, n + k);
    if (Deriv == 0) {
        std::copy(values.begin(), values.end(), Basis);
        return true;
    }
    // N'_i,k = (k - 1) (N_i,k-1 / (t_i+k-1 - t_i) - N_i+1,k-1 / (t_i+k - t_i+1)).
    std::fill(Basis, Basis + k, 0.0);
    // Functions of order 1 are constant on a span, so the zeros just filled in are the answer, and
    // no lower order exists to ask for.
    if (k == 1)
        return true;
    int first1 = 0;
    // Same knot vector read one order lower: its length + order knots then carry one function
    // more, hence len + 1.
    const double *m = BspCrvCoxDeBoorBasis(kv, k - 1, len + 1, false, par, &first1);
    if (m == nullptr)
        return Fail(a, TRIV_IGA_ERR_BAD_INDEX);
    // Only k - 1 functions of the lower order are nonzero here. The others that the formula asks
    // for count as 0, which also keeps the index within the returned values.
    auto low = [&](int I) { return I >= first1 && I < first1 + k - 1 ? m[I - first1] : 0.0; };
    for (int j = 0; j < k; j++) {
        const int i = first + j;
        const double d1 = kv[i + k - 1] - kv[i], d2 = kv[i + k] - kv[i + 1];
        // Repeated knots make a denominator 0, and that term is then taken as 0 by convention. For
        // order 2 on knots 0 0 1 1 the first function keeps only its second term and gives -1, the
        // second only its first and gives 1.
        Basis[j] = (k - 1) * ((d1 > 0 ? low(i) / d1 : 0.0) - (d2 > 0 ? low(i + 1) / d2 : 0.0));
    }
    return true;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// For each of the six faces, finds the trivariate face that coincides with it and how the two are
// turned against each other. A face with no partner keeps a null trivariate and TRIV_NO_BNDRY.
VornBType TrivIGAGetFaceNeighboringTVs(int Id, const VPObjectStruct *TV, TrivIGANeighborStruct Nbrs[6])
try {
    IGA_ENTRY(Id)
    const Tv *t = TvOf(a, TV);
    if (t == nullptr)
        return false;
    if (Nbrs == nullptr)
        return Fail(a, TRIV_IGA_ERR_BAD_INPUT);
    for (int f = 0; f < 6; f++) {
        Nbrs[f] = TrivIGANeighborStruct{nullptr, 0, 0, 0, TRIV_NO_BNDRY};
        const std::array<Pt, 9> mine = FaceSamples(t->Obj->U.Trivars, f);
        // A collapsed face gets no neighbour, as its orientation would mean nothing.
        if (Degenerate(mine))
            continue;
        for (const Tv &o : a->Tvs) {
            bool done = false;
            for (int g = 0; g < 6 && !done; g++) {
                // Only the face itself is skipped, not the whole trivariate, so one that closes on
                // itself can be its own neighbour through the opposite face.
                if (&o == t && g == f)
                    continue;
                TrivIGANeighborStruct n{o.Obj, 0, 0, 0, static_cast<TrivTVBndryType>(TRIV_U_MIN_BNDRY + g)};
                if (SameFace(mine, FaceSamples(o.Obj->U.Trivars, g), n))
                    Nbrs[f] = n, done = true;
            }
            // A face has at most one neighbour here: the first match in the arrangement's order is
            // kept.
            if (done)
                break;
        }
    }
    return true;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

namespace
{

// The ids of the other trivariates that share an edge (Edge) or a corner.
int *Sharing(int Id, const VPObjectStruct *TV, bool Edge)
{
    IGA_ENTRY(Id)
    const Tv *t = TvOf(a, TV);
    if (t == nullptr)
        return nullptr;
    std::vector<int> ids;
    if (Edge) {
        const auto mine = Edges(t->Obj->U.Trivars);
        for (const Tv &o : a->Tvs) {
            if (&o == t)
                continue;
            bool shared = false;
            for (const auto &e : Edges(o.Obj->U.Trivars))
                for (const auto &m : mine)
                    if (Dist(e[1], m[1]) <= kSameTol &&
                        ((Dist(e[0], m[0]) <= kSameTol && Dist(e[2], m[2]) <= kSameTol) ||
                         (Dist(e[0], m[2]) <= kSameTol && Dist(e[2], m[0]) <= kSameTol)))
                        shared = true;
            if (shared)
                ids.push_back(o.Id);
        }
    } else {
        const auto mine = Corners(t->Obj->U.Trivars);
        for (const Tv &o : a->Tvs) {
            if (&o == t)
                continue;
            bool shared = false;
            // Sharing an edge implies sharing its end points, so the corner list also contains the
            // trivariates the edge list finds.
            for (const Pt &c : Corners(o.Obj->U.Trivars))
                for (const Pt &m : mine)
                    shared = shared || Dist(c, m) <= kSameTol;
            if (shared)
                ids.push_back(o.Id);
        }
    }
    return IdArray(ids, 0);
}

} // namespace

int *TrivIGAGetEdgeNeighboringTVs(int Id, const VPObjectStruct *TV)
try {
    return Sharing(Id, TV, true);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

int *TrivIGAGetVrtxNeighboringTVs(int Id, const VPObjectStruct *TV)
try {
    return Sharing(Id, TV, false);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Ids in the order the trivariates were added to the arrangement, ended by 0. The array is the
// caller's to free.
int *TrivIGAGetAllTVs(int Id)
try {
    IGA_ENTRY(Id)
    std::vector<int> ids;
    for (const Tv &t : a->Tvs)
        ids.push_back(t.Id);
    return IdArray(ids, 0);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Hands out the arrangement's own geometry, not a copy, so the caller must not free it. The lock
// is released on return and does not cover later use of the pointer.
const TrivTVStruct *TrivIGAGetTV(int Id, int TVId)
try {
    IGA_ENTRY(Id)
    const Tv *t = TvOf(a, TVId);
    return t != nullptr ? t->Obj->U.Trivars : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Ids on one face, ended by -1, with the face's first free direction running fastest. For the
// first trivariate in the example at Number, face 1 (the end of u) gives 2, 4, 6, 8, -1.
int *TrivIGAGetTVFaceCtlPtsIDs(int Id, int TVId, int Face)
try {
    IGA_ENTRY(Id)
    const Tv *t = TvOf(a, TVId);
    if (t == nullptr)
        return nullptr;
    const int f = FaceIndex(Face);
    if (f < 0) {
        Fail(a, TRIV_IGA_ERR_BAD_INDEX);
        return nullptr;
    }
    if (t->CtlIds.empty()) {
        Fail(a, TRIV_IGA_ERR_NOT_COMPLETE);
        return nullptr;
    }
    const TrivTVStruct *tv = t->Obj->U.Trivars;
    const FaceDirs fd = FaceOf(f);
    const int lens[3] = {tv->ULength, tv->VLength, tv->WLength};
    std::vector<int> ids;
    for (int j = 0; j < lens[fd.Free[1]]; j++)
        for (int i = 0; i < lens[fd.Free[0]]; i++) {
            int ijk[3];
            ijk[fd.Fixed] = fd.End ? lens[fd.Fixed] - 1 : 0;
            ijk[fd.Free[0]] = i;
            ijk[fd.Free[1]] = j;
            ids.push_back(t->CtlIds[TRIV_MESH_UVW(tv, ijk[0], ijk[1], ijk[2])]);
        }
    return IdArray(ids, -1);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// All ids of the trivariate in the order of its stored control points, ended by -1. Ids of merged
// points can occur more than once.
int *TrivIGAGetTVCtlPtsIndices(int Id, int TVId)
try {
    IGA_ENTRY(Id)
    const Tv *t = TvOf(a, TVId);
    if (t == nullptr)
        return nullptr;
    if (t->CtlIds.empty()) {
        Fail(a, TRIV_IGA_ERR_NOT_COMPLETE);
        return nullptr;
    }
    return IdArray(t->CtlIds, -1);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

CagdSrfStruct *TrivIGAGetTVFaceAsSrf(int Id, int TVId, int Face)
try {
    IGA_ENTRY(Id)
    const Tv *t = TvOf(a, TVId);
    if (t == nullptr)
        return nullptr;
    const int f = FaceIndex(Face);
    double lo, hi;
    // Face is checked before the domain is asked for, as f / 2 is a valid direction only for f
    // from 0 to 5.
    if (f < 0 || !Domain(t->Obj->U.Trivars, f / 2, lo, hi)) {
        Fail(a, TRIV_IGA_ERR_BAD_INDEX);
        return nullptr;
    }
    return TrivSrfFromTV(t->Obj->U.Trivars, f % 2 ? hi : lo, kDirs[f / 2], true);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Looks through the trivariates in order and reports the first place that has the id. Points that
// share an id agree in Euclidean position within the tolerance, but the record's point type and
// weight are those of the first trivariate holding it.
VornBType TrivIGAGetCtlPt(int Id, int CtlPtId, TrivIGACtrlPtStruct *Out)
try {
    IGA_ENTRY(Id)
    if (Out == nullptr)
        return Fail(a, TRIV_IGA_ERR_BAD_INPUT);
    for (const Tv &t : a->Tvs)
        for (size_t i = 0; i < t.CtlIds.size(); i++)
            if (t.CtlIds[i] == CtlPtId) {
                ToRecord(t.Obj->U.Trivars, static_cast<int>(i), CtlPtId, *Out);
                return true;
            }
    // An id that is not found means an unknown point only once the arrangement is complete; before
    // that the numbering may simply not have been done.
    return Fail(a, a->Complete ? TRIV_IGA_ERR_NO_CTLPT : TRIV_IGA_ERR_NOT_COMPLETE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Does not use IGA_ENTRY, whose empty value would be 0: that is a valid material, so failures
// return -1 instead.
int TrivIGAGetMaterial(int Id, int TVId)
try {
    std::lock_guard<std::mutex> guard(Lock());
    Arrangement *a = Find(Id);
    if (a == nullptr)
        return -1;
    const Tv *t = TvOf(a, TVId);
    return t != nullptr ? t->Material : -1;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return -1;
}

namespace
{

// The trivariate (of TV, or any) and face that Pt lies on.
bool FaceByPt(Arrangement *A, const VPObjectStruct *TV, const double Pt3[3], const Tv *&On,
              int &Face)
{
    if (Pt3 == nullptr)
        return Fail(A, TRIV_IGA_ERR_BAD_INPUT);
    if (TV != nullptr && TvOf(A, TV) == nullptr)
        return false;
    const Pt p{Pt3[0], Pt3[1], Pt3[2]};
    double best = kOnFaceTol;
    On = nullptr;
    for (const Tv &t : A->Tvs) {
        if (TV != nullptr && t.Obj != TV)
            continue;
        const TrivTVStruct *tv = t.Obj->U.Trivars;
        for (int f = 0; f < 6; f++) {
            double lo, hi;
            if (!Domain(tv, f / 2, lo, hi))
                continue;
            const double fixed = f % 2 ? hi : lo;
            // Each candidate face is taken out as a surface and searched for the point nearest to
            // Pt3. The owner frees the surface on every path through the loop.
            VornSrfOwner srf(TrivSrfFromTV(tv, fixed, kDirs[f / 2], false));
            double uv[2];
            if (!srf || MvarDistSrfPoint(srf.get(), nullptr, Pt3, 0, true, 1e-3, 1e-10, nullptr,
                                         uv, 0) == nullptr)
                continue;
            const FaceDirs fd = FaceOf(f);
            double par[3];
            // The surface's two parameters are the face's free directions in order; with the fixed
            // one they make a full parameter triple. Evaluating the trivariate there gives the
            // distance in space that the faces are compared by.
            par[fd.Fixed] = fixed, par[fd.Free[0]] = uv[0], par[fd.Free[1]] = uv[1];
            const double d = Dist(EvalE3(tv, par[0], par[1], par[2]), p);
            // The first face found wins a tie (a face two trivariates share).
            if (On == nullptr ? d <= best : d < best)
                best = d, On = &t, Face = TRIV_U_MIN_BNDRY + f;
        }
    }
    return On != nullptr ? true : Fail(A, TRIV_IGA_ERR_BAD_INDEX);
}

} // namespace

// Attaches a boundary condition to the face the point lies on. AddBndry is given the trivariate by
// its object's name, and it runs with the lock already held.
VornBType TrivIGAAddBoundaryFaceByPt(int Id, const VPObjectStruct *TV, const double Pt[3], int Type,
                                     const char *Axes, double Value)
try {
    IGA_ENTRY(Id)
    const Tv *on = nullptr;
    int face = 0;
    if (!FaceByPt(a, TV, Pt, on, face))
        return false;
    return AddBndry(*a, VPGetObjectName(on->Obj), face, Type, Axes, Value, false);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Once the arrangement and the pointers are accepted, the outputs are set to -1 and TRIV_NO_BNDRY,
// so a point on no face leaves those values along with the false result.
VornBType TrivIGAGetBoundaryFaceByPtToData(int Id, const VPObjectStruct *TV, const double Pt[3],
                                           int *TVId, int *Face)
try {
    IGA_ENTRY(Id)
    const Tv *on = nullptr;
    int face = 0;
    if (TVId == nullptr || Face == nullptr)
        return Fail(a, TRIV_IGA_ERR_BAD_INPUT);
    *TVId = -1, *Face = TRIV_NO_BNDRY;
    if (!FaceByPt(a, TV, Pt, on, face))
        return false;
    *TVId = on->Id, *Face = face;
    return true;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Takes a trivariate id alone, without an arrangement id. The object returned stays with the
// store; null means the id was not found.
const VPObjectStruct *TrivIGADataManagerGetTrivariate(int TVId)
try {
    std::lock_guard<std::mutex> guard(Lock());
    Tv *t = nullptr;
    return FindByTv(TVId, &t) != nullptr ? t->Obj : nullptr;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// The reverse lookup, from object to id. A null object gives 0, the value AddTv also uses for no
// trivariate.
int TrivIGADataManagerGetTrivID(const VPObjectStruct *TV)
try {
    std::lock_guard<std::mutex> guard(Lock());
    return TV != nullptr ? FindIdOf(TV) : 0;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Needs no lock because it touches no store data. The texts are string literals: they stay valid
// and must not be freed, and an unknown code gets a text as well.
const char *VornTrivIGADescribeError(int Error)
try {
    switch (Error) {
    case TRIV_IGA_ERR_NONE: return "No error";
    case TRIV_IGA_ERR_NO_ARRANGEMENT: return "No such arrangement";
    case TRIV_IGA_ERR_BAD_INPUT: return "Invalid input";
    case TRIV_IGA_ERR_NO_TV: return "No such trivariate in the arrangement";
    case TRIV_IGA_ERR_BEZIER_TV: return "Bezier trivariates are not accepted";
    case TRIV_IGA_ERR_NO_FIELD: return "No field to add the trivariate to";
    case TRIV_IGA_ERR_BAD_INDEX: return "Element, face or parameter out of range";
    case TRIV_IGA_ERR_NO_CTLPT: return "No control point of that id";
    case TRIV_IGA_ERR_CONSTRUCT: return "The trivariate could not be constructed";
    case TRIV_IGA_ERR_DUP_MATERIAL: return "Material or field id already in use";
    case TRIV_IGA_ERR_BAD_FIELD: return "A field needs integer id and material";
    case TRIV_IGA_ERR_UNDEF_MATERIAL: return "Undefined material";
    case TRIV_IGA_ERR_INCOMPLETE: return "A field without trivariates, or no field";
    case TRIV_IGA_ERR_NOT_COMPLETE: return "The arrangement is not complete";
    case TRIV_IGA_ERR_FILE: return "The file could not be written";
    case TRIV_IGA_ERR_TEMPLATE: return "The template could not be read";
    case TRIV_IGA_ERR_BNDRY_NO_FIELD: return "Boundary on a trivariate in no field";
    default: return "Undefined error";
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
