// The narrowest cone holding a set of directions: the smallest spherical cap
// holding their unit vectors, found as the smallest enclosing circle is
// (incrementally, each cap fixed by at most three of the vectors on its rim).
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "common/exception_guard.h"
#include "geom_hulls.h"

namespace
{

struct SDir {
    double V[3];
};

struct SCap {
    double Axis[3];
    double Cos; // cosine of the half-angle
};

constexpr double kCapSlack = 1e-12;

double SDot(const double A[3], const double B[3])
{
    return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
}

bool Holds(const SCap &C, const SDir &D)
{
    return SDot(C.Axis, D.V) >= C.Cos - kCapSlack;
}

SCap CapOf(const SDir &A)
{
    return {{A.V[0], A.V[1], A.V[2]}, 1.0};
}

// The cap with A and B at opposite ends of a diameter; false for opposite
// directions (no cap narrower than a half-space).
bool CapOf(const SDir &A, const SDir &B, SCap &Out)
{
    double s[3] = {A.V[0] + B.V[0], A.V[1] + B.V[1], A.V[2] + B.V[2]};
    const double len = std::sqrt(SDot(s, s));
    if (len < 1e-12)
        return false;
    for (int k = 0; k < 3; k++)
        Out.Axis[k] = s[k] / len;
    Out.Cos = SDot(Out.Axis, A.V);
    return true;
}

// The cap with A, B and C on its rim (the smaller of the two).
bool CapOf(const SDir &A, const SDir &B, const SDir &C, SCap &Out)
{
    const double u[3] = {B.V[0] - A.V[0], B.V[1] - A.V[1], B.V[2] - A.V[2]};
    const double w[3] = {C.V[0] - A.V[0], C.V[1] - A.V[1], C.V[2] - A.V[2]};
    double n[3];
    GMVecCrossProd(n, u, w);
    const double len = std::sqrt(SDot(n, n));
    if (len < 1e-14) {
        // Two of them coincide: the cap of the other two.
        SCap best{};
        bool found = false;
        const SDir *pairs[3][2] = {{&A, &B}, {&A, &C}, {&B, &C}};
        for (auto &p : pairs) {
            SCap c{};
            if (CapOf(*p[0], *p[1], c) && Holds(c, A) && Holds(c, B) && Holds(c, C) &&
                (!found || c.Cos > best.Cos)) {
                best = c;
                found = true;
            }
        }
        Out = best;
        return found;
    }
    for (int k = 0; k < 3; k++)
        Out.Axis[k] = n[k] / len;
    if (SDot(Out.Axis, A.V) < 0.0)
        for (double &a : Out.Axis)
            a = -a;
    Out.Cos = SDot(Out.Axis, A.V);
    return Out.Cos > 0.0;
}

bool UnitDirections(const VornVecType *Vecs, int NumVecs, std::vector<SDir> &Out)
{
    if (Vecs == nullptr || NumVecs <= 0)
        return false;
    Out.reserve(NumVecs);
    for (int i = 0; i < NumVecs; i++) {
        const double len = std::sqrt(SDot(Vecs[i], Vecs[i]));
        if (!(len > 0.0) || !std::isfinite(len))
            return false;
        Out.push_back({{Vecs[i][0] / len, Vecs[i][1] / len, Vecs[i][2] / len}});
    }
    return true;
}

void Give(const SCap &C, VornVecType ConeAxis, double *ConeAngle)
{
    for (int k = 0; k < 3; k++)
        ConeAxis[k] = C.Axis[k];
    *ConeAngle = std::acos(std::clamp(C.Cos, -1.0, 1.0));
}

} // namespace

extern "C" {

VornBType GMMinSpanCone(const VornVecType *Vecs, int NumVecs, VornVecType ConeAxis,
                        double *ConeAngle)
try {
    std::vector<SDir> dirs;
    if (!UnitDirections(Vecs, NumVecs, dirs))
        return FALSE;
    // A fixed shuffle keeps the expected linear time and the answer the same
    // from run to run.
    std::mt19937 order(12345);
    std::shuffle(dirs.begin(), dirs.end(), order);
    SCap cap = CapOf(dirs[0]);
    for (std::size_t i = 1; i < dirs.size(); i++) {
        if (Holds(cap, dirs[i]))
            continue;
        cap = CapOf(dirs[i]);
        for (std::size_t j = 0; j < i; j++) {
            if (Holds(cap, dirs[j]))
                continue;
            if (!CapOf(dirs[i], dirs[j], cap))
                return FALSE;
            for (std::size_t k = 0; k < j; k++)
                if (!Holds(cap, dirs[k]) && !CapOf(dirs[i], dirs[j], dirs[k], cap))
                    return FALSE;
        }
    }
    // Directions spread over more than a half-space defeat the incremental
    // build: check the answer whole.
    for (const SDir &d : dirs)
        if (!Holds(cap, d) || cap.Cos <= 0.0)
            return FALSE;
    Give(cap, ConeAxis, ConeAngle);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return FALSE;
}

VornBType GMMinSpanConeAvg(const VornVecType *Vecs, int NumVecs, VornVecType ConeAxis,
                           double *ConeAngle)
try {
    std::vector<SDir> dirs;
    if (!UnitDirections(Vecs, NumVecs, dirs))
        return FALSE;
    SCap cap{{0.0, 0.0, 0.0}, 1.0};
    for (const SDir &d : dirs)
        for (int k = 0; k < 3; k++)
            cap.Axis[k] += d.V[k];
    const double len = std::sqrt(SDot(cap.Axis, cap.Axis));
    if (len < 1e-12 * NumVecs)
        return FALSE;
    for (double &a : cap.Axis)
        a /= len;
    for (const SDir &d : dirs)
        cap.Cos = std::min(cap.Cos, SDot(cap.Axis, d.V));
    Give(cap, ConeAxis, ConeAngle);
    return TRUE;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return FALSE;
}

} // extern "C"
