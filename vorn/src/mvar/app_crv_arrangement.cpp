// Arrangements of planar curves kept between operations: the curves are
// split where they meet, their end points joined into vertices, and the
// planar graph they form read back as face loops and hanging curves.
//
// The curves stay in their own space; every operation maps them into the
// plane's frame (found when the arrangement is built), works in its XY
// plane and maps the results back.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "mvar/inter_common.h"
#include "user.h"
#include "vp.h"
#include "common/exception_guard.h"

using namespace vorn::mvar;
using namespace vorn::mvar::inter;

namespace {

const char *const kName = "UserCrvArngmnt";

// ---- Frames. Frame rows 0..2 are the plane's X, Y and normal axes (unit,
// in space), row 3 its origin: a point (x, y, z) of the frame lies at
// (x, y, z, 1) * Frame.
struct Vec3 {
    double X = 0.0, Y = 0.0, Z = 0.0;
};

// The curve with every control point mapped by P -> P * M (affine part of M;
// rational points keep their weights).
CrvPtr MapCrv(const CagdCrvStruct *Crv, const double M[4][4])
{
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    CrvPtr c(CagdCoerceCrvTo(Crv, rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE, FALSE));
    if (c == nullptr)
        return nullptr;
    for (int i = 0; i < c->Length; ++i) {
        const double w = rational ? c->Points[0][i] : 1.0;
        const double p[3] = {c->Points[1][i], c->Points[2][i], c->Points[3][i]};
        for (int k = 0; k < 3; ++k)
            c->Points[k + 1][i] = p[0] * M[0][k] + p[1] * M[1][k] + p[2] * M[2][k] + w * M[3][k];
    }
    return c;
}

// The matrix taking space to the frame (the inverse of Frame).
void ToFrame(const double Frame[4][4], double Out[4][4])
{
    std::memset(Out, 0, sizeof(double) * 16);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            Out[k][r] = Frame[r][k]; // the transpose of the rotation
    for (int r = 0; r < 3; ++r)
        Out[3][r] = -(Frame[3][0] * Frame[r][0] + Frame[3][1] * Frame[r][1] + Frame[3][2] * Frame[r][2]);
    Out[3][3] = 1.0;
}

// The curve in the frame's plane (two coordinates), open-ended, so that its
// first and last control points are its ends.
CrvPtr InPlane(const CagdCrvStruct *Crv, const double ToF[4][4])
{
    CrvPtr c = MapCrv(Crv, ToF);
    if (c == nullptr)
        return nullptr;
    if (CAGD_IS_POWER_CRV(c.get()))
        c.reset(CagdCnvrtPwr2BzrCrv(c.get()));
    else if (CAGD_IS_BSPLINE_CRV(c.get())) {
        const double *kv = c->KnotVector;
        const int n = c->Length + c->Order;
        const bool open = !c->Periodic && kv[0] == kv[c->Order - 1] && kv[n - 1] == kv[n - c->Order];
        if (!open)
            c.reset(CagdCnvrtFloat2OpenCrv(c.get()));
    }
    if (c == nullptr)
        return nullptr;
    const bool rational = CAGD_IS_RATIONAL_PT(c->PType);
    return CrvPtr(CagdCoerceCrvTo(c.get(), rational ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE, FALSE));
}

// ---- Gathering curves from objects.
void CollectCurves(const VPObjectStruct *Obj, std::vector<CrvPtr> &Out, int Depth)
{
    if (Obj == nullptr || Depth > 64)
        return;
    if (Obj->ObjType == VP_OBJ_CURVE) {
        for (const CagdCrvStruct *c = Obj->U.Crvs; c != nullptr; c = c->Pnext)
            Out.emplace_back(CagdCrvCopy(c));
        return;
    }
    if (Obj->ObjType == VP_OBJ_LIST_OBJ)
        for (int i = 0; i < VPListObjectLength(Obj); ++i)
            CollectCurves(VPListObjectGet(Obj, i), Out, Depth + 1);
}

// The size of the curves: the diagonal of their control points' box.
double SizeOf(const std::vector<Eigen::Vector3d> &Pts)
{
    if (Pts.empty())
        return 0.0;
    Eigen::Vector3d lo = Pts[0], hi = Pts[0];
    for (const auto &p : Pts) {
        lo = lo.cwiseMin(p);
        hi = hi.cwiseMax(p);
    }
    return (hi - lo).norm();
}

std::vector<Eigen::Vector3d> ControlPoints(const std::vector<CrvPtr> &Crvs)
{
    std::vector<Eigen::Vector3d> pts;
    for (const CrvPtr &c : Crvs) {
        const bool rational = CAGD_IS_RATIONAL_PT(c->PType);
        CrvPtr e(CagdCoerceCrvTo(c.get(), rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE, FALSE));
        if (e == nullptr)
            continue;
        for (int i = 0; i < e->Length; ++i) {
            const double w = rational ? e->Points[0][i] : 1.0;
            if (w == 0.0)
                continue;
            pts.emplace_back(e->Points[1][i] / w, e->Points[2][i] / w, e->Points[3][i] / w);
        }
    }
    return pts;
}

// The plane of the points (by their principal axes): false when they are
// (nearly) collinear or leave the plane by more than PlanarTol * size.
bool FindFrame(const std::vector<Eigen::Vector3d> &Pts, double PlanarTol, double Frame[4][4])
{
    const double size = SizeOf(Pts);
    if (Pts.size() < 3 || !(size > 0.0))
        return false;
    Eigen::Vector3d mean = Eigen::Vector3d::Zero();
    for (const auto &p : Pts)
        mean += p;
    mean /= static_cast<double>(Pts.size());
    Eigen::Matrix3d cov = Eigen::Matrix3d::Zero();
    for (const auto &p : Pts)
        cov += (p - mean) * (p - mean).transpose();
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eig(cov);
    // Eigenvalues ascending: the smallest spread is the normal.
    const Eigen::Vector3d n = eig.eigenvectors().col(0).normalized();
    Eigen::Vector3d x = eig.eigenvectors().col(2).normalized();
    // Keep the frame close to space's own when the plane is a coordinate
    // plane's parallel: XY curves stay in XY with their orientation.
    Eigen::Vector3d normal = n;
    if (normal.z() < 0.0 || (normal.z() == 0.0 && normal.x() + normal.y() < 0.0))
        normal = -normal;
    const Eigen::Vector3d ex = Eigen::Vector3d::UnitX();
    if ((ex - normal * normal.dot(ex)).norm() > 0.5)
        x = (ex - normal * normal.dot(ex)).normalized();
    const Eigen::Vector3d y = normal.cross(x);
    double spreadY = 0.0, off = 0.0;
    for (const auto &p : Pts) {
        spreadY = std::max(spreadY, std::fabs((p - mean).dot(y)));
        off = std::max(off, std::fabs((p - mean).dot(normal)));
    }
    double spreadX = 0.0;
    for (const auto &p : Pts)
        spreadX = std::max(spreadX, std::fabs((p - mean).dot(x)));
    if (std::min(spreadX, spreadY) <= 1e-9 * size)
        return false; // collinear
    if (off > std::max(PlanarTol, 1e-12) * size)
        return false;
    const Eigen::Vector3d rows[4] = {x, y, normal, mean};
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 3; ++k)
            Frame[r][k] = rows[r][k];
        Frame[r][3] = r == 3 ? 1.0 : 0.0;
    }
    return true;
}

CagdCrvStruct *Chain(std::vector<CrvPtr> &Crvs)
{
    CagdCrvStruct *head = nullptr;
    for (auto it = Crvs.rbegin(); it != Crvs.rend(); ++it) {
        if (*it == nullptr)
            continue;
        (*it)->Pnext = head;
        head = it->release();
    }
    return head;
}

std::vector<CrvPtr> Unchain(CagdCrvStruct *Crvs)
{
    std::vector<CrvPtr> out;
    while (Crvs != nullptr) {
        CagdCrvStruct *next = Crvs->Pnext;
        Crvs->Pnext = nullptr;
        out.emplace_back(Crvs);
        Crvs = next;
    }
    return out;
}

// ---- The curves in the plane, with their end points as vertices.
struct Planar {
    std::vector<CrvPtr> Crvs; // two coordinates, open-ended
};

bool ToPlanar(const UserCrvArngmntStruct *CA, Planar &P)
{
    double toF[4][4];
    ToFrame(CA->Frame, toF);
    for (const CagdCrvStruct *c = CA->Crvs; c != nullptr; c = c->Pnext) {
        CrvPtr p = InPlane(c, toF);
        if (p == nullptr)
            return false;
        P.Crvs.push_back(std::move(p));
    }
    return true;
}

CrvPtr ToSpace(const CagdCrvStruct *Crv, const double Frame[4][4], double Lift)
{
    double m[4][4];
    std::memcpy(m, Frame, sizeof(m));
    for (int k = 0; k < 3; ++k)
        m[3][k] += Lift * Frame[2][k];
    return MapCrv(Crv, m);
}

void FromPlanar(UserCrvArngmntStruct *CA, Planar &P)
{
    std::vector<CrvPtr> out;
    for (const CrvPtr &c : P.Crvs)
        if (c != nullptr)
            out.push_back(ToSpace(c.get(), CA->Frame, 0.0));
    CagdCrvFreeList(CA->Crvs);
    CA->Crvs = Chain(out);
}

// An end of a planar curve (0 start, 1 end).
Eigen::Vector2d EndPt(const CagdCrvStruct *Crv, int End)
{
    const int i = End == 0 ? 0 : Crv->Length - 1;
    const double w = CAGD_IS_RATIONAL_PT(Crv->PType) ? Crv->Points[0][i] : 1.0;
    return {Crv->Points[1][i] / w, Crv->Points[2][i] / w};
}

void SetEndPt(CagdCrvStruct *Crv, int End, const Eigen::Vector2d &P)
{
    const int i = End == 0 ? 0 : Crv->Length - 1;
    const double w = CAGD_IS_RATIONAL_PT(Crv->PType) ? Crv->Points[0][i] : 1.0;
    Crv->Points[1][i] = P.x() * w;
    Crv->Points[2][i] = P.y() * w;
}

// Vertices: the ends of all curves clustered within Tol (single linkage);
// VertexOf[2 i + e] is the vertex of end e of curve i, Pos the mean of each.
struct Vertices {
    std::vector<int> VertexOf;
    std::vector<Eigen::Vector2d> Pos;
};

Vertices ClusterEnds(const std::vector<CrvPtr> &Crvs, double Tol)
{
    std::vector<Eigen::Vector2d> ends;
    for (const CrvPtr &c : Crvs)
        for (int e = 0; e < 2; ++e)
            ends.push_back(EndPt(c.get(), e));
    std::vector<int> parent(ends.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int a) {
        while (parent[a] != a)
            a = parent[a] = parent[parent[a]];
        return a;
    };
    for (size_t a = 0; a < ends.size(); ++a)
        for (size_t b = a + 1; b < ends.size(); ++b)
            if ((ends[a] - ends[b]).norm() <= Tol)
                parent[find(static_cast<int>(a))] = find(static_cast<int>(b));
    Vertices v;
    v.VertexOf.assign(ends.size(), -1);
    std::vector<int> idOfRoot(ends.size(), -1);
    std::vector<int> count;
    for (size_t a = 0; a < ends.size(); ++a) {
        const int r = find(static_cast<int>(a));
        if (idOfRoot[r] < 0) {
            idOfRoot[r] = static_cast<int>(v.Pos.size());
            v.Pos.emplace_back(0.0, 0.0);
            count.push_back(0);
        }
        v.VertexOf[a] = idOfRoot[r];
        v.Pos[idOfRoot[r]] += ends[a];
        ++count[idOfRoot[r]];
    }
    for (size_t i = 0; i < v.Pos.size(); ++i)
        v.Pos[i] /= count[i];
    return v;
}

// Moves every end onto its vertex.
void JoinEnds(Planar &P, double Tol)
{
    const Vertices v = ClusterEnds(P.Crvs, Tol);
    for (size_t i = 0; i < P.Crvs.size(); ++i)
        for (int e = 0; e < 2; ++e)
            SetEndPt(P.Crvs[i].get(), e, v.Pos[v.VertexOf[2 * i + e]]);
}

double ChordLength(const CagdCrvStruct *Crv)
{
    double t0, t1, len = 0.0, prev[3] = {0, 0, 0};
    if (!CrvDomain(Crv, t0, t1))
        return 0.0;
    const int n = 64;
    for (int k = 0; k <= n; ++k) {
        double p[3];
        CrvPoint(Crv, t0 + (t1 - t0) * k / n, p);
        if (k > 0)
            len += std::hypot(p[0] - prev[0], p[1] - prev[1]);
        std::memcpy(prev, p, sizeof(prev));
    }
    return len;
}

// Whether two planar curves trace the same points within Tol (either way).
bool SameCurve(const CagdCrvStruct *A, const CagdCrvStruct *B, double Tol)
{
    double a0, a1, b0, b1;
    if (!CrvDomain(A, a0, a1) || !CrvDomain(B, b0, b1))
        return false;
    for (int dir = 0; dir < 2; ++dir) {
        bool same = true;
        for (int k = 0; k <= 16 && same; ++k) {
            const double s = k / 16.0;
            double p[3], q[3];
            CrvPoint(A, a0 + (a1 - a0) * s, p);
            CrvPoint(B, dir == 0 ? b0 + (b1 - b0) * s : b1 - (b1 - b0) * s, q);
            same = std::hypot(p[0] - q[0], p[1] - q[1]) <= Tol;
        }
        if (same)
            return true;
    }
    return false;
}

// ---- The planar graph: curves as edges between vertices. Curves hanging
// (with an end of one curve only, repeatedly) are taken off first; the rest
// is walked face by face, each face keeping the curves on its left.
struct Loop {
    std::vector<std::pair<int, bool>> Edges; // curve, forward
    double Area = 0.0;                       // signed (positive counter-clockwise)
};

// The direction in which a curve leaves its end e.
double LeaveAngle(const CagdCrvStruct *Crv, int End)
{
    double t0, t1, p[3], q[3];
    CrvDomain(Crv, t0, t1);
    const double t = End == 0 ? t0 : t1;
    // A point a little inside, so that a vanishing end tangent does no harm;
    // near enough that no other curve's direction comes between.
    for (double f = 1e-4; f <= 0.26; f *= 4.0) {
        CrvPoint(Crv, t, p);
        CrvPoint(Crv, End == 0 ? t0 + f * (t1 - t0) : t1 - f * (t1 - t0), q);
        if (std::hypot(q[0] - p[0], q[1] - p[1]) > 1e-12)
            return std::atan2(q[1] - p[1], q[0] - p[0]);
    }
    return 0.0;
}

std::vector<Eigen::Vector2d> Samples(const CagdCrvStruct *Crv, bool Forward)
{
    double t0, t1;
    CrvDomain(Crv, t0, t1);
    std::vector<Eigen::Vector2d> out;
    const int n = 32;
    for (int k = 0; k <= n; ++k) {
        const double s = Forward ? static_cast<double>(k) / n : 1.0 - static_cast<double>(k) / n;
        double p[3];
        CrvPoint(Crv, t0 + (t1 - t0) * s, p);
        out.emplace_back(p[0], p[1]);
    }
    return out;
}

void Faces(const std::vector<CrvPtr> &Crvs, double Tol, std::vector<Loop> &Loops, std::vector<int> &Hanging)
{
    const Vertices v = ClusterEnds(Crvs, Tol);
    const int nc = static_cast<int>(Crvs.size());
    std::vector<bool> alive(nc, true);
    // Prune curves with an end of degree one (a closed curve alone is a loop).
    bool changed = true;
    while (changed) {
        changed = false;
        std::vector<int> degree(v.Pos.size(), 0);
        for (int i = 0; i < nc; ++i)
            if (alive[i]) {
                ++degree[v.VertexOf[2 * i]];
                ++degree[v.VertexOf[2 * i + 1]];
            }
        for (int i = 0; i < nc; ++i)
            if (alive[i] && (degree[v.VertexOf[2 * i]] == 1 || degree[v.VertexOf[2 * i + 1]] == 1)) {
                alive[i] = false;
                Hanging.push_back(i);
                changed = true;
            }
    }
    // Half-edges: 2 i (curve i forward) and 2 i + 1 (backward). Around each
    // vertex the half-edges leaving it sorted by angle.
    std::vector<std::vector<std::pair<double, int>>> around(v.Pos.size());
    for (int i = 0; i < nc; ++i) {
        if (!alive[i])
            continue;
        around[v.VertexOf[2 * i]].push_back({LeaveAngle(Crvs[i].get(), 0), 2 * i});
        around[v.VertexOf[2 * i + 1]].push_back({LeaveAngle(Crvs[i].get(), 1), 2 * i + 1});
    }
    std::vector<int> slot(2 * nc, -1);
    for (auto &a : around) {
        std::sort(a.begin(), a.end());
        for (size_t k = 0; k < a.size(); ++k)
            slot[a[k].second] = static_cast<int>(k);
    }
    auto origin = [&](int h) { return v.VertexOf[2 * (h / 2) + (h % 2)]; };
    auto twin = [](int h) { return h ^ 1; };
    // The face on the left of h continues, at h's head, with the half-edge
    // next clockwise from h's twin.
    auto next = [&](int h) {
        const int t = twin(h);
        const auto &a = around[origin(t)];
        const int k = slot[t];
        return a[(k + static_cast<int>(a.size()) - 1) % a.size()].second;
    };
    std::vector<bool> used(2 * nc, false);
    for (int h0 = 0; h0 < 2 * nc; ++h0) {
        if (!alive[h0 / 2] || used[h0])
            continue;
        Loop loop;
        std::vector<Eigen::Vector2d> poly;
        int h = h0;
        for (int guard = 0; guard <= 2 * nc && !used[h]; ++guard) {
            used[h] = true;
            loop.Edges.push_back({h / 2, h % 2 == 0});
            const auto s = Samples(Crvs[h / 2].get(), h % 2 == 0);
            poly.insert(poly.end(), s.begin(), s.end());
            h = next(h);
        }
        for (size_t k = 0; k < poly.size(); ++k) {
            const auto &a = poly[k], &b = poly[(k + 1) % poly.size()];
            loop.Area += 0.5 * (a.x() * b.y() - a.y() * b.x());
        }
        Loops.push_back(std::move(loop));
    }
}

// One closed curve from a loop's curves in order.
CrvPtr LoopCurve(const std::vector<CrvPtr> &Crvs, const Loop &L, bool Reverse)
{
    std::vector<std::pair<int, bool>> edges = L.Edges;
    if (Reverse) {
        std::reverse(edges.begin(), edges.end());
        for (auto &e : edges)
            e.second = !e.second;
    }
    CrvPtr acc;
    for (const auto &[i, fwd] : edges) {
        CrvPtr piece(fwd ? CagdCrvCopy(Crvs[i].get()) : CagdCrvReverse(Crvs[i].get()));
        if (piece == nullptr)
            return nullptr;
        if (acc == nullptr)
            acc = std::move(piece);
        else {
            acc.reset(CagdMergeCrvCrv(acc.get(), piece.get(), FALSE, FALSE));
            if (acc == nullptr)
                return nullptr;
        }
    }
    return acc;
}

// How far the way on turns at a joint: 0 when the curve leaving the joint in
// direction Out continues the one arriving there and leaving back along In.
double TurnAt(double In, double Out)
{
    return std::fabs(std::remainder(Out - In - M_PI, 2.0 * M_PI));
}

// Cuts every curve at its interior knots where its tangent turns by more
// than Angle radians.
bool SplitAtCorners(Planar &P, double Angle)
{
    std::vector<CrvPtr> out;
    for (CrvPtr &c : P.Crvs) {
        std::vector<double> cuts;
        if (CAGD_IS_BSPLINE_CRV(c.get())) {
            double t0, t1;
            CrvDomain(c.get(), t0, t1);
            const double *kv = c->KnotVector;
            for (int k = c->Order; k < c->Length; ++k) {
                const double t = kv[k];
                if (!(t > t0 && t < t1) || (!cuts.empty() && cuts.back() == t))
                    continue;
                CrvPtr a(CagdCrvRegionFromCrv(c.get(), t0, t)), b(CagdCrvRegionFromCrv(c.get(), t, t1));
                if (a == nullptr || b == nullptr)
                    return false;
                if (TurnAt(LeaveAngle(a.get(), 1), LeaveAngle(b.get(), 0)) > Angle)
                    cuts.push_back(t);
            }
        }
        if (cuts.empty()) {
            out.push_back(std::move(c));
            continue;
        }
        double t0, t1;
        CrvDomain(c.get(), t0, t1);
        cuts.insert(cuts.begin(), t0);
        cuts.push_back(t1);
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            CrvPtr piece(CagdCrvRegionFromCrv(c.get(), cuts[k], cuts[k + 1]));
            if (piece == nullptr)
                return false;
            out.push_back(std::move(piece));
        }
    }
    P.Crvs = std::move(out);
    return true;
}

// Merges two curves meeting end to end at a vertex no other curve reaches
// when the way on turns there by less than Angle radians, until none does.
bool MergeSmooth(Planar &P, double Tol, double Angle)
{
    for (bool merged = true; merged;) {
        merged = false;
        const Vertices v = ClusterEnds(P.Crvs, Tol);
        std::vector<std::vector<int>> at(v.Pos.size()); // ends (2 i + e) at each vertex
        for (size_t e = 0; e < v.VertexOf.size(); ++e)
            at[v.VertexOf[e]].push_back(static_cast<int>(e));
        for (const std::vector<int> &ends : at) {
            if (ends.size() != 2 || ends[0] / 2 == ends[1] / 2)
                continue;
            const int i = ends[0] / 2, j = ends[1] / 2;
            const int ei = ends[0] % 2, ej = ends[1] % 2;
            if (TurnAt(LeaveAngle(P.Crvs[i].get(), ei), LeaveAngle(P.Crvs[j].get(), ej)) >= Angle)
                continue;
            // The first arrives at the vertex, the second leaves it.
            CrvPtr a(ei == 1 ? CagdCrvCopy(P.Crvs[i].get()) : CagdCrvReverse(P.Crvs[i].get()));
            CrvPtr b(ej == 0 ? CagdCrvCopy(P.Crvs[j].get()) : CagdCrvReverse(P.Crvs[j].get()));
            CrvPtr m = a != nullptr && b != nullptr ? CrvPtr(CagdMergeCrvCrv(a.get(), b.get(), FALSE, FALSE)) : nullptr;
            if (m == nullptr)
                return false;
            P.Crvs[i] = std::move(m);
            P.Crvs.erase(P.Crvs.begin() + j);
            merged = true;
            break;
        }
    }
    return true;
}

// ---- The operations. Each works on the planar curves; false fails.
double NumParam(void *const Params[5], int I, double Default)
{
    return Params != nullptr && Params[I] != nullptr ? *static_cast<const double *>(Params[I]) : Default;
}

void SetMsg(UserCrvArngmntStruct *CA, const std::string &Text)
{
    VornFree(CA->Msg);
    CA->Msg = static_cast<char *>(VornMalloc(Text.size() + 1));
    if (CA->Msg != nullptr)
        std::memcpy(CA->Msg, Text.c_str(), Text.size() + 1);
}

UserCrvArngmntStruct *Build(void *const Params[5])
{
    const auto *obj = Params != nullptr ? static_cast<const VPObjectStruct *>(Params[0]) : nullptr;
    std::vector<CrvPtr> crvs;
    CollectCurves(obj, crvs, 0);
    crvs.erase(std::remove(crvs.begin(), crvs.end(), nullptr), crvs.end());
    if (crvs.empty()) {
        VornWarningMsgPrintf("%s: no curves to arrange", kName);
        return nullptr;
    }
    const std::vector<Eigen::Vector3d> pts = ControlPoints(crvs);
    double frame[4][4];
    if (!FindFrame(pts, NumParam(Params, 2, 1e-6), frame)) {
        VornWarningMsgPrintf("%s: the curves are collinear or do not lie in one plane", kName);
        return nullptr;
    }
    auto *ca = static_cast<UserCrvArngmntStruct *>(VornMalloc(sizeof(UserCrvArngmntStruct)));
    if (ca == nullptr)
        return nullptr;
    std::memset(ca, 0, sizeof(*ca));
    std::memcpy(ca->Frame, frame, sizeof(frame));
    ca->HasFrame = TRUE;
    const double endTol = NumParam(Params, 1, 0.0);
    ca->EndTol = endTol > 0.0 ? endTol : 1e-6 * SizeOf(pts);
    ca->Crvs = Chain(crvs);
    return ca;
}

bool SplitAtIntersections(Planar &P, double Tol)
{
    std::vector<CrvPtr> src = std::move(P.Crvs);
    CagdCrvStruct *chain = Chain(src);
    CagdCrvStruct *split = CagdCrvCrvInterArrangment(chain, TRUE, Tol > 0.0 ? Tol : 1e-8);
    CagdCrvFreeList(chain);
    if (split == nullptr)
        return false;
    P.Crvs = Unchain(split);
    return true;
}

bool SplitOne(Planar &P, int Index, double T)
{
    if (Index < 0 || Index >= static_cast<int>(P.Crvs.size())) {
        VornWarningMsgPrintf("%s: no curve of index %d", kName, Index);
        return false;
    }
    double t0, t1;
    CrvDomain(P.Crvs[Index].get(), t0, t1);
    if (!(T > t0 && T < t1)) {
        VornWarningMsgPrintf("%s: parameter %g is not inside the curve's domain", kName, T);
        return false;
    }
    CrvPtr a(CagdCrvRegionFromCrv(P.Crvs[Index].get(), t0, T));
    CrvPtr b(CagdCrvRegionFromCrv(P.Crvs[Index].get(), T, t1));
    if (a == nullptr || b == nullptr)
        return false;
    P.Crvs[Index] = std::move(a);
    P.Crvs.insert(P.Crvs.begin() + Index + 1, std::move(b));
    return true;
}

void RemoveRepeated(Planar &P, double Tol)
{
    std::vector<CrvPtr> kept;
    for (CrvPtr &c : P.Crvs) {
        bool dup = false;
        for (const CrvPtr &k : kept)
            dup = dup || SameCurve(k.get(), c.get(), Tol);
        if (!dup)
            kept.push_back(std::move(c));
    }
    P.Crvs = std::move(kept);
}

void RemoveShort(Planar &P, double Length)
{
    std::vector<CrvPtr> kept;
    for (CrvPtr &c : P.Crvs)
        if (ChordLength(c.get()) >= Length)
            kept.push_back(std::move(c));
    P.Crvs = std::move(kept);
}

void RemoveHanging(Planar &P, double Tol)
{
    std::vector<Loop> loops;
    std::vector<int> hanging;
    Faces(P.Crvs, Tol, loops, hanging);
    for (int i : hanging)
        P.Crvs[i].reset();
    P.Crvs.erase(std::remove(P.Crvs.begin(), P.Crvs.end(), nullptr), P.Crvs.end());
}

bool AddCurves(UserCrvArngmntStruct *CA, Planar &P, void *const Params[5])
{
    const auto *list = static_cast<const VPObjectStruct *>(Params[0]);
    std::vector<CrvPtr> more;
    CollectCurves(list, more, 0);
    double toF[4][4];
    ToFrame(CA->Frame, toF);
    const double endTol = NumParam(Params, 1, 0.0) > 0.0 ? NumParam(Params, 1, 0.0) : CA->EndTol;
    const size_t first = P.Crvs.size();
    for (const CrvPtr &c : more) {
        if (c == nullptr)
            return false;
        CrvPtr p = InPlane(c.get(), toF);
        if (p == nullptr)
            return false;
        P.Crvs.push_back(std::move(p));
    }
    // The new ends snap to the vertices they come within endTol of.
    const Vertices v = ClusterEnds(P.Crvs, endTol);
    for (size_t i = first; i < P.Crvs.size(); ++i)
        for (int e = 0; e < 2; ++e)
            SetEndPt(P.Crvs[i].get(), e, v.Pos[v.VertexOf[2 * i + e]]);
    return true;
}

bool Report(UserCrvArngmntStruct *CA, const Planar &P)
{
    std::vector<Loop> loops;
    std::vector<int> hanging;
    Faces(P.Crvs, CA->EndTol, loops, hanging);
    const Vertices v = ClusterEnds(P.Crvs, CA->EndTol);
    int bounded = 0;
    for (const Loop &l : loops)
        bounded += l.Area > 0.0;
    char text[256];
    std::snprintf(text, sizeof(text), "Curve arrangement: %d curves, %d vertices, %d closed loops, %d hanging curves",
                  static_cast<int>(P.Crvs.size()), static_cast<int>(v.Pos.size()), bounded,
                  static_cast<int>(hanging.size()));
    SetMsg(CA, text);
    return true;
}

bool Output(UserCrvArngmntStruct *CA, const Planar &P, void *const Params[5])
{
    const int kind = static_cast<int>(std::lround(NumParam(Params, 0, 2.0)));
    const double tol = NumParam(Params, 1, 0.0) > 0.0 ? NumParam(Params, 1, 0.0) : CA->EndTol;
    const double offset = NumParam(Params, 2, 0.0);
    if (kind < 1 || kind > 3) {
        VornWarningMsgPrintf("%s: unknown kind of loops %d", kName, kind);
        return false;
    }
    std::vector<Loop> loops;
    std::vector<int> hanging;
    Faces(P.Crvs, tol, loops, hanging);
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    if (list == nullptr)
        return false;
    int count = 0;
    for (const Loop &l : loops) {
        const bool bounded = l.Area > 0.0;
        if ((kind == 2 && !bounded) || (kind == 3 && bounded))
            continue;
        // Outer boundaries are given counter-clockwise, as the regions they
        // bound.
        CrvPtr c = LoopCurve(P.Crvs, l, kind == 3);
        CrvPtr s = c != nullptr ? ToSpace(c.get(), CA->Frame, offset * count) : nullptr;
        if (s == nullptr) {
            VPFreeObject(list);
            return false;
        }
        VPListObjectAppend(list, VPGenCRVObject(s.release()));
        ++count;
    }
    for (int i : hanging) {
        CrvPtr s = ToSpace(P.Crvs[i].get(), CA->Frame, 0.0);
        if (s != nullptr)
            VPListObjectAppend(list, VPGenCRVObject(s.release()));
    }
    if (CA->Output != nullptr)
        VPFreeObject(CA->Output);
    CA->Output = list;
    return true;
}

UserCrvArngmntStruct *Apply(int Op, UserCrvArngmntStruct *CA, void *const Params[5])
{
    Planar p;
    if (!ToPlanar(CA, p)) {
        VornWarningMsgPrintf("%s: the arrangement's curves cannot be placed in its plane", kName);
        return nullptr;
    }
    bool ok = true;
    switch (Op) {
    case 2:
        JoinEnds(p, CA->EndTol);
        break;
    case 3:
        RemoveShort(p, NumParam(Params, 1, 0.0));
        break;
    case 5:
        ok = SplitOne(p, static_cast<int>(std::lround(NumParam(Params, 0, -1.0))), NumParam(Params, 1, 0.0));
        break;
    case 6: {
        const int i = static_cast<int>(std::lround(NumParam(Params, 0, -1.0)));
        ok = i >= 0 && i < static_cast<int>(p.Crvs.size());
        if (ok)
            p.Crvs.erase(p.Crvs.begin() + i);
        else
            VornWarningMsgPrintf("%s: no curve of index %d", kName, i);
        break;
    }
    case 7:
        ok = SplitAtIntersections(p, NumParam(Params, 0, 0.0));
        if (ok)
            JoinEnds(p, CA->EndTol);
        break;
    case 8:
        ok = Params != nullptr && Params[0] != nullptr && AddCurves(CA, p, Params);
        break;
    case 9: {
        const double tol = NumParam(Params, 0, 0.0);
        RemoveRepeated(p, tol > 0.0 ? tol : CA->EndTol);
        break;
    }
    case 10: {
        const double tol = NumParam(Params, 0, 0.0);
        RemoveHanging(p, tol > 0.0 ? tol : CA->EndTol);
        break;
    }
    case 11:
        RemoveShort(p, CA->EndTol);
        RemoveRepeated(p, CA->EndTol);
        break;
    case 12:
        ok = Report(CA, p);
        return ok ? CA : nullptr; // the curves stay as they are
    case 4:
        ok = SplitAtCorners(p, NumParam(Params, 0, 0.0) * M_PI / 180.0);
        break;
    case 13:
        ok = MergeSmooth(p, CA->EndTol, NumParam(Params, 0, 0.0) * M_PI / 180.0);
        break;
    case 14:
        ok = Output(CA, p, Params);
        break;
    default:
        VornWarningMsgPrintf("%s: operation %d not available", kName, Op);
        return nullptr;
    }
    if (!ok)
        return nullptr;
    FromPlanar(CA, p);
    return CA;
}

} // namespace

extern "C" {

UserCrvArngmntStruct *UserCrvArngmnt(int Operation, UserCrvArngmntStruct *CA, void *Params[5])
try {
    try {
        if (Operation == 1)
            return Build(Params);
        if (CA == nullptr) {
            VornWarningMsgPrintf("%s: operation %d needs an arrangement", kName, Operation);
            return nullptr;
        }
        if (Operation == 15) {
            UserCrvArngmntFree(CA);
            return nullptr;
        }
        VornFree(CA->Msg);
        CA->Msg = nullptr;
        return Apply(Operation, CA, Params);
    }
    catch (...) {
        VornWarningMsgPrintf("%s: out of memory", kName);
        return nullptr;
    }
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void UserCrvArngmntFree(UserCrvArngmntStruct *CA)
try {
    if (CA == nullptr)
        return;
    CagdCrvFreeList(CA->Crvs);
    VornFree(CA->Msg);
    if (CA->Output != nullptr)
        VPFreeObject(CA->Output);
    VornFree(CA);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
