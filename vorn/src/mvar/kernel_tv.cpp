// Kernel-based trivariates: the plain ruled volume or Boolean sum of the
// given surfaces (or a closed surface ruled from a point inside it) has its
// control points off the boundary pulled toward a kernel point of the volume
// (a point that sees every boundary face from inside), refined while the
// sign of its Jacobian determinant is not proved. A star-shaped volume is
// thus filled without folding.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kernel_centre_3d.h"
#include "kernel_settings.h"
#include "kernel_tv_jacobian.h"
#include "mvar.h"
#include "triv.h"
#include "common/exception_guard.h"

using vorn::kernel::HalfSpace;
using vorn::kernel::Vec3;

namespace
{

const char *const kTVName = "MvarCreateKrnlTV";

struct SrfDeleter {
    void operator()(CagdSrfStruct *Srf) const { CagdSrfFree(Srf); }
};
using SrfPtr = std::unique_ptr<CagdSrfStruct, SrfDeleter>;
struct TVDeleter {
    void operator()(TrivTVStruct *TV) const { TrivTVFree(TV); }
};
using TVPtr = std::unique_ptr<TrivTVStruct, TVDeleter>;

// What a face of the domain box is in space: part of the volume's boundary,
// a seam where the opposite face meets it (a closed direction), or collapsed
// onto a curve or a point (a pole, an apex).
enum class FaceRole { Boundary, Seam, Collapsed };

// Faces in the order u-min, u-max, v-min, v-max, w-min, w-max.
struct VolumeFaces {
    FaceRole Role[6] = {};
    std::vector<HalfSpace> Spaces; // tangent half-spaces of the boundary faces
    Vec3 Lo = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, Hi = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
};

Vec3 Cross(const double *A, const double *B)
{
    return {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
}

double Norm(const Vec3 &V) { return std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]); }

// Samples the six faces of TV on Samples x Samples grids, classifies them and
// collects the tangent half-spaces of the boundary faces, their normals
// facing out of a volume whose Jacobian has the sign Expected.
bool SampleFaces(const TrivTVStruct *TV, int Samples, double Expected, VolumeFaces &Out)
{
    double lo[3], hi[3];
    if (!TrivTVDomain(TV, &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]))
        return false;
    std::vector<double> grids[3];
    for (int d = 0; d < 3; ++d)
        for (int i = 0; i < Samples; ++i)
            grids[d].push_back(lo[d] + (hi[d] - lo[d]) * i / (Samples - 1));
    const size_t count = static_cast<size_t>(Samples) * Samples;
    std::vector<double> points[6], normals[6];
    double faceMax[6] = {}, overallMax = 0.0;
    std::vector<double> du(3 * count), dv(3 * count), dw(3 * count);
    for (int f = 0; f < 6; ++f) {
        const int dir = f / 2;
        const double fixed = f % 2 == 0 ? lo[dir] : hi[dir];
        const double *params[3];
        int counts[3];
        for (int d = 0; d < 3; ++d) {
            params[d] = d == dir ? &fixed : grids[d].data();
            counts[d] = d == dir ? 1 : Samples;
        }
        points[f].resize(3 * count);
        normals[f].resize(3 * count);
        if (!TrivTVEvalGrid(TV, params[0], counts[0], params[1], counts[1], params[2], counts[2],
                            points[f].data(), du.data(), dv.data(), dw.data()))
            return false;
        // The face normal across direction dir, as the Jacobian orients it.
        const double sign = (f % 2 == 0 ? -1.0 : 1.0) * Expected;
        for (size_t i = 0; i < count; ++i) {
            const double *a = dir == 0 ? &dv[3 * i] : dir == 1 ? &dw[3 * i] : &du[3 * i];
            const double *b = dir == 0 ? &dw[3 * i] : dir == 1 ? &du[3 * i] : &dv[3 * i];
            const Vec3 n = Cross(a, b);
            for (int k = 0; k < 3; ++k) {
                normals[f][3 * i + k] = sign * n[k];
                Out.Lo[k] = std::min(Out.Lo[k], points[f][3 * i + k]);
                Out.Hi[k] = std::max(Out.Hi[k], points[f][3 * i + k]);
            }
            faceMax[f] = std::max(faceMax[f], Norm(n));
        }
        overallMax = std::max(overallMax, faceMax[f]);
    }
    double size = 0.0;
    for (int k = 0; k < 3; ++k)
        size = std::max(size, Out.Hi[k] - Out.Lo[k]);
    if (!(size > 0.0) || !std::isfinite(size) || !(overallMax > 0.0))
        return false;
    const double seamTol = 1e-9 * size;
    for (int dir = 0; dir < 3; ++dir) {
        bool seam = true;
        for (size_t i = 0; i < 3 * count && seam; ++i)
            seam = std::fabs(points[2 * dir][i] - points[2 * dir + 1][i]) <= seamTol;
        for (int f = 2 * dir; f < 2 * dir + 2; ++f)
            Out.Role[f] = seam                               ? FaceRole::Seam
                          : faceMax[f] <= 1e-9 * overallMax ? FaceRole::Collapsed
                                                             : FaceRole::Boundary;
    }
    for (int f = 0; f < 6; ++f) {
        if (Out.Role[f] != FaceRole::Boundary)
            continue;
        for (size_t i = 0; i < count; ++i) {
            const Vec3 n = {normals[f][3 * i], normals[f][3 * i + 1], normals[f][3 * i + 2]};
            const double len = Norm(n);
            // A pole or an edge where the face degenerates has no tangent plane.
            if (!(len > 1e-6 * faceMax[f]))
                continue;
            const Vec3 unit = {n[0] / len, n[1] / len, n[2] / len};
            const double *p = &points[f][3 * i];
            Out.Spaces.push_back({unit, unit[0] * p[0] + unit[1] * p[1] + unit[2] * p[2]});
        }
    }
    return true;
}

// The deepest point of the boundary's tangent half-spaces, or false after
// reporting why there is none.
bool KernelPoint(const VolumeFaces &Faces, Vec3 &K)
{
    if (Faces.Spaces.empty()) {
        VornFatalErrorPrintf("%s: the volume has no boundary faces\n", kTVName);
        return false;
    }
    double size = 0.0;
    Vec3 lo, hi;
    for (int k = 0; k < 3; ++k)
        size = std::max(size, Faces.Hi[k] - Faces.Lo[k]);
    for (int k = 0; k < 3; ++k) {
        lo[k] = Faces.Lo[k] - size;
        hi[k] = Faces.Hi[k] + size;
    }
    double depth;
    if (!vorn::kernel::DeepestPoint(Faces.Spaces, lo, hi, K, depth)) {
        VornFatalErrorPrintf("%s: the kernel point search did not settle\n", kTVName);
        return false;
    }
    if (!(depth > 1e-6 * size)) {
        VornFatalErrorPrintf("%s: no kernel point: no point inside sees the whole boundary\n",
                             kTVName);
        return false;
    }
    return true;
}

// A copy of Srf in three dimensions with open ends in both directions.
SrfPtr PreparedSurface(const CagdSrfStruct *Srf)
{
    const CagdPointType target =
        CAGD_IS_RATIONAL_PT(Srf->PType) ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE;
    SrfPtr spatial(CagdCoerceSrfTo(Srf, target, FALSE));
    return SrfPtr(spatial ? CagdCnvrtFloat2OpenSrf(spatial.get()) : nullptr);
}

// Srf with every control point moved onto K (weights kept): the apex from
// which a ruled trivariate fans out to Srf.
SrfPtr ApexSurface(const CagdSrfStruct *Srf, const Vec3 &K)
{
    SrfPtr apex(CagdSrfCopy(Srf));
    if (!apex)
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(apex->PType);
    const int n = apex->ULength * apex->VLength;
    for (int i = 0; i < n; ++i) {
        const double w = rational ? apex->Points[0][i] : 1.0;
        for (int k = 0; k < 3; ++k)
            apex->Points[k + 1][i] = w * K[k];
    }
    return apex;
}

TVPtr RuledFromPoint(const CagdSrfStruct *Srf, const Vec3 &K)
{
    SrfPtr apex = ApexSurface(Srf, K);
    return TVPtr(apex ? TrivRuledTV(apex.get(), Srf, 2, 2) : nullptr);
}

// The signed volume's sign, or 0 (reported) when it is empty.
double Orientation(const TrivTVStruct *TV)
{
    const double volume = TrivTVVolume(TV, FALSE);
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    const int n = TV->ULength * TV->VLength * TV->WLength;
    for (int i = 0; i < n; ++i) {
        double p[3];
        CagdCoerceToE3(p, TV->Points, i, TV->PType);
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    }
    const double box = (hi[0] - lo[0]) * (hi[1] - lo[1]) * (hi[2] - lo[2]);
    if (!(std::fabs(volume) > 1e-9 * box)) {
        VornFatalErrorPrintf("%s: the boundary encloses no volume\n", kTVName);
        return 0.0;
    }
    return volume > 0.0 ? 1.0 : -1.0;
}

bool OpenEnds(const TrivTVStruct *TV)
{
    if (TV->GType != TRIV_TVBSPLINE_TYPE)
        return TV->GType == TRIV_TVBEZIER_TYPE;
    return !TV->UPeriodic && !TV->VPeriodic && !TV->WPeriodic &&
           BspKnotHasOpenEC(TV->UKnotVector, TV->ULength, TV->UOrder) &&
           BspKnotHasOpenEC(TV->VKnotVector, TV->VLength, TV->VOrder) &&
           BspKnotHasOpenEC(TV->WKnotVector, TV->WLength, TV->WOrder);
}

const CagdSrfDirType kDirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};

int LengthOf(const TrivTVStruct *TV, int Dir)
{
    return Dir == 0 ? TV->ULength : Dir == 1 ? TV->VLength : TV->WLength;
}

// The middle of the widest knot interval of direction Dir.
double WidestMidKnot(const TrivTVStruct *TV, int Dir)
{
    double lo[3], hi[3];
    TrivTVDomain(TV, &lo[0], &hi[0], &lo[1], &hi[1], &lo[2], &hi[2]);
    const double *kv = Dir == 0 ? TV->UKnotVector : Dir == 1 ? TV->VKnotVector : TV->WKnotVector;
    const int order = Dir == 0 ? TV->UOrder : Dir == 1 ? TV->VOrder : TV->WOrder;
    return vorn::kernel::WidestIntervalMiddle(kv, LengthOf(TV, Dir) + order, lo[Dir], hi[Dir]);
}

// One refinement step along Dir: a raised degree or a knot.
TVPtr RefineOnce(const TrivTVStruct *TV, int Dir, bool KnotInsertion)
{
    if (!KnotInsertion)
        return TVPtr(TrivTVDegreeRaise(TV, kDirs[Dir]));
    const double t = WidestMidKnot(TV, Dir);
    return TVPtr(TrivTVRefineAtParams(TV, kDirs[Dir], FALSE, &t, 1));
}

// Pulls every control point off the faces toward K by Ratio, keeping its
// weight. A seam lies inside the volume and moves with the rest (its two
// layers alike); a collapsed face stays, since an apex on the boundary must
// remain a point and a pole's ruling is already straight.
void PullInnerPoints(TrivTVStruct *TV, const FaceRole Roles[6], const Vec3 &K, double Ratio)
{
    const bool rational = CAGD_IS_RATIONAL_PT(TV->PType);
    const int lengths[3] = {TV->ULength, TV->VLength, TV->WLength};
    auto fixed = [&](int Dir, int Index) {
        return (Index == 0 && Roles[2 * Dir] != FaceRole::Seam) ||
               (Index == lengths[Dir] - 1 && Roles[2 * Dir + 1] != FaceRole::Seam);
    };
    for (int k = 0; k < lengths[2]; ++k)
        for (int j = 0; j < lengths[1]; ++j)
            for (int i = 0; i < lengths[0]; ++i) {
                if (fixed(0, i) || fixed(1, j) || fixed(2, k))
                    continue;
                const int idx = TRIV_MESH_UVW(TV, i, j, k);
                const double w = rational ? TV->Points[0][idx] : 1.0;
                for (int c = 0; c < 3; ++c) {
                    const double p = TV->Points[c + 1][idx] / w;
                    TV->Points[c + 1][idx] = w * (p + Ratio * (K[c] - p));
                }
            }
}

// The trivariate before any pulling, for kinds 1 to 3 and the ruling of two
// surfaces.
TVPtr BaseTV(const SrfPtr Srfs[6], int Kind)
{
    switch (Kind) {
    case 1:
        return TVPtr(MvarTrivarBoolSum3(Srfs[0].get(), Srfs[1].get(), Srfs[2].get(),
                                        Srfs[3].get(), Srfs[4].get(), Srfs[5].get()));
    case 2:
        return TVPtr(MvarTrivarOneSidedBoolSum2Srfs(Srfs[0].get(), Srfs[1].get()));
    case 3:
        return TVPtr(
            MvarTrivarOneSidedBoolSum3Srfs(Srfs[0].get(), Srfs[1].get(), Srfs[2].get()));
    default:
        return TVPtr(TrivRuledTV(Srfs[0].get(), Srfs[1].get(), 2, 2));
    }
}

int SamplesFor(double SubEps)
{
    return std::clamp(static_cast<int>(std::ceil(1.0 / SubEps)) + 1, 9, 41);
}

// A closed surface ruled from a kernel point of the volume it encloses. The
// boundary's orientation and half-spaces come from a first ruling about the
// centre of its control points (the signed volume does not depend on that
// point), which must show no boundary but the surface itself.
TVPtr FilledFromKernel(const CagdSrfStruct *Srf, int Samples, double &Expected, Vec3 &K,
                       VolumeFaces &Faces)
{
    Vec3 centre = {0.0, 0.0, 0.0};
    const int n = Srf->ULength * Srf->VLength;
    for (int i = 0; i < n; ++i) {
        double p[3];
        CagdCoerceToE3(p, Srf->Points, i, Srf->PType);
        for (int k = 0; k < 3; ++k)
            centre[k] += p[k] / n;
    }
    TVPtr first = RuledFromPoint(Srf, centre);
    if (!first)
        return nullptr;
    if (!SampleFaces(first.get(), Samples, 1.0, Faces)) {
        VornFatalErrorPrintf("%s: the boundary could not be sampled\n", kTVName);
        return nullptr;
    }
    for (int f = 0; f < 5; ++f)
        if (Faces.Role[f] == FaceRole::Boundary) {
            VornFatalErrorPrintf("%s: a single boundary surface must be closed\n", kTVName);
            return nullptr;
        }
    Expected = Orientation(first.get());
    if (Expected == 0.0)
        return nullptr;
    if (Expected < 0.0)
        for (HalfSpace &h : Faces.Spaces) {
            for (double &c : h.Normal)
                c = -c;
            h.Offset = -h.Offset;
        }
    if (!KernelPoint(Faces, K))
        return nullptr;
    return RuledFromPoint(Srf, K);
}

TrivTVStruct *CreateKrnlTV(const MvarKrnlTVInptStruct *In, int Kind, bool Verbose)
{
    if (In == nullptr) {
        VornFatalErrorPrintf("%s: no input record\n", kTVName);
        return nullptr;
    }
    if (Kind < 1 || Kind > 4) {
        VornFatalErrorPrintf("%s: unknown kind %d (1 Boolean sum of four to six surfaces, 2 of "
                             "two, 3 of three, 4 ruling)\n",
                             kTVName, Kind);
        return nullptr;
    }
    // Kind 4 beyond two surfaces is the Boolean sum of as many.
    if (Kind == 4 && In->Srfs[2] != nullptr)
        Kind = In->Srfs[3] != nullptr ? 1 : 3;
    const int needed = Kind == 1 ? 4 : Kind == 3 ? 3 : Kind == 2 ? 2 : 1;
    for (int i = 0; i < needed; ++i)
        if (In->Srfs[i] == nullptr) {
            VornFatalErrorPrintf("%s: boundary surface %d is missing\n", kTVName, i + 1);
            return nullptr;
        }
    if (!vorn::kernel::CheckSettings(kTVName, In->DistRatio, In->Limit, In->Method, In->SubEps))
        return nullptr;
    SrfPtr srfs[6];
    for (int i = 0; i < 6; ++i)
        if (In->Srfs[i] != nullptr && !(srfs[i] = PreparedSurface(In->Srfs[i])))
            return nullptr;
    const int samples = SamplesFor(In->SubEps);
    double expected = 0.0;
    Vec3 k;
    VolumeFaces faces;
    TVPtr tv;
    if (Kind == 4 && !srfs[1]) {
        tv = FilledFromKernel(srfs[0].get(), samples, expected, k, faces);
        if (!tv)
            return nullptr;
    } else {
        tv = BaseTV(srfs, Kind);
        if (!tv)
            return nullptr;
        if (!OpenEnds(tv.get())) {
            VornFatalErrorPrintf("%s: the trivariate of the surfaces has no open ends\n",
                                 kTVName);
            return nullptr;
        }
        expected = Orientation(tv.get());
        if (expected == 0.0)
            return nullptr;
        if (!SampleFaces(tv.get(), samples, expected, faces)) {
            VornFatalErrorPrintf("%s: the boundary could not be sampled\n", kTVName);
            return nullptr;
        }
        if (!KernelPoint(faces, k))
            return nullptr;
    }
    if (Verbose)
        VornInformationMsgPrintf("%s: kernel point (%g, %g, %g)\n", kTVName, k[0], k[1], k[2]);
    const bool knots = In->Method != 0;
    // Every direction needs a control layer off its ends to pull.
    for (int dir = 0; dir < 3; ++dir)
        while (tv && LengthOf(tv.get(), dir) < 3)
            tv = RefineOnce(tv.get(), dir, knots);
    const vorn::kernel::RefineLoop refineLoop = {kTVName, "trivariate", In->Limit, Verbose};
    TVPtr proved = vorn::kernel::RefineUntilProved(
        std::move(tv), refineLoop,
        [&](const TrivTVStruct *T) {
            TVPtr pulled(TrivTVCopy(T));
            if (pulled)
                PullInnerPoints(pulled.get(), faces.Role, k, In->DistRatio);
            return pulled;
        },
        [&](const TrivTVStruct *T) {
            return vorn::kernel::TVJacobianProved(T, expected, In->Singular != 0);
        },
        [&](const TrivTVStruct *T) {
            TVPtr refined = RefineOnce(T, 0, knots);
            for (int dir = 1; dir < 3 && refined; ++dir)
                refined = RefineOnce(refined.get(), dir, knots);
            return refined;
        },
        [](const TrivTVStruct *T) {
            return std::to_string(T->ULength) + " x " + std::to_string(T->VLength) + " x " +
                   std::to_string(T->WLength);
        });
    return proved.release();
}

} // namespace

extern "C" {

MvarKrnlTVInptStruct *MvarKrnlTVInptStructAlloc(void)
{
    auto *in = static_cast<MvarKrnlTVInptStruct *>(VornMalloc(sizeof(MvarKrnlTVInptStruct)));
    if (in == nullptr)
        return nullptr;
    for (CagdSrfStruct *&s : in->Srfs)
        s = nullptr;
    vorn::kernel::SetDefaultSettings(in);
    return in;
}

void MvarKrnlTVInptStructFree(MvarKrnlTVInptStruct *Input)
try {
    if (Input == nullptr)
        return;
    for (CagdSrfStruct *s : Input->Srfs)
        if (s != nullptr)
            CagdSrfFree(s);
    VornFree(Input);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

TrivTVStruct *MvarCreateKrnlTV(const MvarKrnlTVInptStruct *Input, int Kind, VornBType Verbose)
try {
    try {
        return CreateKrnlTV(Input, Kind, Verbose != FALSE);
    } catch (...) {
        VornFatalErrorPrintf("%s: out of memory\n", kTVName);
        return nullptr;
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
