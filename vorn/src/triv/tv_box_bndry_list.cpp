// Box trivariates and the outer skin of trivariates meeting face to face.
#include <cmath>
#include <vector>

#include "cagd.h"
#include "common/exception_guard.h"
#include "triv_bndry_list.h"
#include "triv_iga.h"

namespace tv_bndry_list
{

// The homogeneous coordinates of a control point: the weight first when
// rational, so that faces of different point types never match.
int Coordinates(const CagdSrfStruct *Srf, int Index, double Out[CAGD_MAX_PT_SIZE])
{
    const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    const int n = CAGD_NUM_OF_PT_COORD(Srf->PType);
    // Out is packed without gaps: a rational point puts its weight in slot 0 and x in slot 1, a
    // polynomial one puts x in slot 0.
    int count = 0;
    if (rational)
        Out[count++] = Srf->Points[0][Index];
    for (int k = 1; k <= n; k++)
        Out[count++] = Srf->Points[k][Index];
    return count;
}

// Measures in the stored homogeneous coordinates, weight included. The count comes from A alone,
// so both surfaces must have one point type; SameFace checks that first, and Collapsed passes the
// same surface twice.
double PointDistance(const CagdSrfStruct *A, int IndexA, const CagdSrfStruct *B, int IndexB)
{
    double a[CAGD_MAX_PT_SIZE], b[CAGD_MAX_PT_SIZE];
    const int n = Coordinates(A, IndexA, a);
    Coordinates(B, IndexB, b);
    double sum = 0.0;
    for (int k = 0; k < n; k++)
        sum += (a[k] - b[k]) * (a[k] - b[k]);
    return std::sqrt(sum);
}

// Whether B is A up to Tol under one of the eight ways of laying a grid on
// another (each direction reversed or not, the directions exchanged or not).
bool SameFace(const CagdSrfStruct *A, const CagdSrfStruct *B, double Tol)
{
    if (A->PType != B->PType || A->GType != B->GType)
        return false;
    for (int swap = 0; swap < 2; swap++) {
        // B's sizes and orders as seen along A's directions. If A is 3 by 4 and B is 4 by 3, only
        // the exchanged layout passes the test below, which also keeps every index computed later
        // inside B's mesh.
        const int bu = swap ? B->VLength : B->ULength, bv = swap ? B->ULength : B->VLength;
        const int bou = swap ? B->VOrder : B->UOrder, bov = swap ? B->UOrder : B->VOrder;
        if (bu != A->ULength || bv != A->VLength || bou != A->UOrder || bov != A->VOrder)
            continue;
        for (int flip = 0; flip < 4; flip++) {
            bool same = true;
            for (int j = 0; same && j < A->VLength; j++)
                for (int i = 0; same && i < A->ULength; i++) {
                    // Bit 0 of flip reverses A's u and bit 1 its v. With A 3 by 4, B 4 by 3, swap
                    // 1 and flip 1, the point i = 0, j = 1 gives ii = 2, jj = 1 and B's index 2 *
                    // 4 + 1 = 9.
                    const int ii = (flip & 1) ? A->ULength - 1 - i : i;
                    const int jj = (flip & 2) ? A->VLength - 1 - j : j;
                    // (ii, jj) in A's layout names B's point at (ii, jj) or (jj, ii).
                    const int index = swap ? ii * B->ULength + jj : jj * B->ULength + ii;
                    same = PointDistance(A, j * A->ULength + i, B, index) <= Tol;
                }
            if (same)
                return true;
        }
    }
    return false;
}

// Whether every row of the mesh along one direction is a single point.
bool Collapsed(const CagdSrfStruct *Srf, double Tol)
{
    auto rowsCollapse = [&](bool AlongU) {
        const int rows = AlongU ? Srf->VLength : Srf->ULength;
        const int length = AlongU ? Srf->ULength : Srf->VLength;
        for (int r = 0; r < rows; r++)
            for (int k = 1; k < length; k++) {
                // Each point is compared with the first of its row rather than with its neighbour,
                // so many small steps cannot add up to a long row that still passes.
                const int first = AlongU ? r * Srf->ULength : r;
                const int other = AlongU ? r * Srf->ULength + k : k * Srf->ULength + r;
                if (PointDistance(Srf, first, Srf, other) > Tol)
                    return false;
            }
        return true;
    };
    return rowsCollapse(true) || rowsCollapse(false);
}

// Srf is a plain pointer that no destructor frees: each one must end up either freed or linked
// into the returned list. Owner is the trivariate's position in the input list.
struct Face {
    CagdSrfStruct *Srf;
    int Owner;
    double Centre[3];
    bool Drop;
};

// Averages the coordinates as stored, without dividing by weights, because SameFace compares the
// same stored values. Coordinates the point type lacks stay 0.
void Centre(const CagdSrfStruct *Srf, double Out[3])
{
    const int n = Srf->ULength * Srf->VLength;
    const int coords = CAGD_NUM_OF_PT_COORD(Srf->PType);
    for (int k = 0; k < 3; k++) {
        Out[k] = 0.0;
        if (k + 1 > coords)
            continue;
        for (int i = 0; i < n; i++)
            Out[k] += Srf->Points[k + 1][i];
        Out[k] /= n;
    }
}

} // namespace tv_bndry_list



extern "C" {

TrivTVStruct *TrivNSPrimBox(double MinX, double MinY, double MinZ, double MaxX, double MaxY,
                            double MaxZ)
try {
    const double lo[3] = {MinX, MinY, MinZ}, hi[3] = {MaxX, MaxY, MaxZ};
    // A box of zero thickness is refused as well, since each lower bound must be strictly below
    // its upper one.
    for (int k = 0; k < 3; k++)
        if (!std::isfinite(lo[k]) || !std::isfinite(hi[k]) || !(lo[k] < hi[k])) {
            VornTrivFatalError(CAGD_ERR_WRONG_DOMAIN);
            return nullptr;
        }
    // The bottom counter-clockwise from the lowest corner, then the top.
    double corners[8][3];
    static const int kXY[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // c % 4 picks the corner within a layer and c / 4 the layer: c = 6 gives {1, 1} and layer 1,
    // hence MaxX, MaxY, MaxZ.
    for (int c = 0; c < 8; c++) {
        corners[c][0] = kXY[c % 4][0] ? MaxX : MinX;
        corners[c][1] = kXY[c % 4][1] ? MaxY : MinY;
        corners[c][2] = c / 4 ? MaxZ : MinZ;
    }
    return TrivNSPrimGenBox(corners);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Gathers six faces per trivariate, marks those to leave out, and links the rest in input order.
// The caller owns the returned list; null can mean an error, an empty input or that every face was
// dropped.
CagdSrfStruct *TrivBndrySrfsFromTVs(const TrivTVStruct *TVs, double Tol, int Outward,
                                    int RemoveShared, int SkipDegenerate)
try {
    // Written as a negation so that a NaN tolerance is refused too.
    if (!(Tol >= 0.0)) {
        VornTrivFatalError(CAGD_ERR_OUT_OF_RANGE);
        return nullptr;
    }
    std::vector<tv_bndry_list::Face> faces;
    auto freeAll = [&] {
        for (tv_bndry_list::Face &face : faces)
            CagdSrfFree(face.Srf);
        faces.clear();
    };
    int owner = 0;
    for (const TrivTVStruct *tv = TVs; tv != nullptr; tv = tv->Pnext, owner++) {
        CagdSrfStruct *six[6] = {};
        if (!TrivBndrySrfsFromTVToData(tv, Outward, 0, six)) {
            freeAll();
            return nullptr;
        }
        for (CagdSrfStruct *srf : six) {
            // A null link here lets the last kept face end the result list without further work.
            srf->Pnext = nullptr;
            faces.push_back({srf, owner, {0.0, 0.0, 0.0}, false});
            tv_bndry_list::Centre(srf, faces.back().Centre);
        }
    }
    // Faces are only marked at this stage and stay allocated, because the comparison of pairs
    // below still reads the collapsed ones.
    if (SkipDegenerate)
        for (tv_bndry_list::Face &face : faces)
            face.Drop = tv_bndry_list::Collapsed(face.Srf, Tol);
    if (RemoveShared)
        for (size_t i = 0; i < faces.size(); i++)
            for (size_t j = i + 1; j < faces.size(); j++) {
                tv_bndry_list::Face &a = faces[i], &b = faces[j];
                // Two faces of one trivariate never cancel each other, even when they coincide.
                if (a.Owner == b.Owner)
                    continue;
                // Matching points have matching means: a cheap first test.
                const double dx = a.Centre[0] - b.Centre[0], dy = a.Centre[1] - b.Centre[1],
                             dz = a.Centre[2] - b.Centre[2];
                // The added 1e-14 leaves room for rounding: a turned or flipped grid sums the same
                // points in another order, so the means can differ slightly even when Tol is 0.
                if (std::sqrt(dx * dx + dy * dy + dz * dz) > Tol + 1e-14)
                    continue;
                // Faces already marked are still compared, so where three trivariates have the
                // same face all three copies go.
                if (tv_bndry_list::SameFace(a.Srf, b.Srf, Tol))
                    a.Drop = b.Drop = true;
            }
    CagdSrfStruct *head = nullptr, *tail = nullptr;
    for (tv_bndry_list::Face &face : faces) {
        if (face.Drop) {
            CagdSrfFree(face.Srf);
            continue;
        }
        (tail != nullptr ? tail->Pnext : head) = face.Srf;
        tail = face.Srf;
    }
    faces.clear();
    return head;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

} // extern "C"
