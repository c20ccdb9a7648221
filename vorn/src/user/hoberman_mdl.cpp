// Expanding scissor structures in the strip between a curve and its offset.
//
// Stations sit on the curve at equal arc length; a scissor spans two
// neighbouring stations, each station giving an inner joint (on the curve)
// and an outer joint (offset along the curve's right normal). A straight
// scissor crosses inner-to-next-outer with outer-to-next-inner; an angulated
// one kinks both links at one pivot in the middle of the strip. Everything
// is built from the stations alone, so a curve with a rotational symmetry
// that maps stations onto stations gives a structure with that symmetry.
#include "user_hoberman.h"
#include "prim.h"
#include "common/exception_guard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

struct P2 {
    double X, Y;
};

P2 operator+(P2 A, P2 B) { return {A.X + B.X, A.Y + B.Y}; }
P2 operator-(P2 A, P2 B) { return {A.X - B.X, A.Y - B.Y}; }
P2 operator*(double S, P2 A) { return {S * A.X, S * A.Y}; }
double Dot(P2 A, P2 B) { return A.X * B.X + A.Y * B.Y; }
double Len(P2 A) { return std::hypot(A.X, A.Y); }
P2 Unit(P2 A)
{
    const double l = Len(A);
    return l > 0.0 ? (1.0 / l) * A : P2{0.0, 0.0};
}
P2 Left(P2 D) { return {-D.Y, D.X}; }

// Arc length of the curve's XY projection, tabulated over the domain and
// inverted by Newton steps inside a table interval.
class ArcLength {
  public:
    explicit ArcLength(const CagdCrvStruct *Crv) : Crv(Crv)
    {
        CagdCrvDomain(Crv, &T0, &T1);
        const int n = 1024;
        T.resize(n + 1);
        S.resize(n + 1);
        S[0] = 0.0;
        for (int i = 0; i <= n; i++)
            T[i] = T0 + (T1 - T0) * i / n;
        for (int i = 1; i <= n; i++)
            S[i] = S[i - 1] + Integral(T[i - 1], T[i]);
    }
    double Total() const { return S.back(); }
    double ParamAt(double Arc) const
    {
        if (Arc <= 0.0)
            return T0;
        if (Arc >= S.back())
            return T1;
        const size_t k = std::upper_bound(S.begin(), S.end(), Arc) - S.begin() - 1;
        const double a = T[k], b = T[k + 1];
        double t = a + (b - a) * (Arc - S[k]) / std::max(S[k + 1] - S[k], 1e-300);
        for (int iter = 0; iter < 12; iter++) {
            const double f = S[k] + Integral(a, t) - Arc, v = Speed(t);
            if (!(v > 0.0))
                break;
            const double next = std::clamp(t - f / v, a, b);
            if (std::fabs(next - t) < 1e-15 * (1.0 + std::fabs(t))) {
                t = next;
                break;
            }
            t = next;
        }
        return t;
    }
    double Speed(double t) const
    {
        double v[3] = {0.0, 0.0, 0.0};
        CagdCrvTangentToData(Crv, t, FALSE, v);
        return std::hypot(v[0], v[1]);
    }

  private:
    double Integral(double A, double B) const
    {
        static const double x[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                    0.9061798459386640};
        static const double w[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                    0.4786286704993665, 0.2369268850561891};
        const double h = 0.5 * (B - A), m = 0.5 * (A + B);
        double sum = 0.0;
        for (int i = 0; i < 5; i++)
            sum += w[i] * Speed(m + h * x[i]);
        return sum * h;
    }

    const CagdCrvStruct *Crv;
    double T0 = 0.0, T1 = 1.0;
    std::vector<double> T, S;
};

struct Station {
    P2 Pos, Normal; // the curve point and its right normal
};

Station StationAt(const CagdCrvStruct *Crv, double t)
{
    double p[3] = {0.0, 0.0, 0.0}, d[3] = {0.0, 0.0, 0.0};
    CagdCrvEvalToE3(Crv, t, p);
    CagdCrvTangentToData(Crv, t, FALSE, d);
    const P2 tan = Unit({d[0], d[1]});
    return {{p[0], p[1]}, {tan.Y, -tan.X}};
}

// Points of an arc about C of radius R from angle A0 sweeping Sweep (signed),
// both ends included, no chord farther than Tol from the arc.
void Arc(P2 C, double R, double A0, double Sweep, double Tol, std::vector<P2> &Out)
{
    const double step = Tol < R ? 2.0 * std::acos(1.0 - Tol / R) : M_PI / 2.0;
    const int n = std::max(2, static_cast<int>(std::ceil(std::fabs(Sweep) / step)));
    for (int i = 0; i <= n; i++) {
        const double a = A0 + Sweep * i / n;
        Out.push_back({C.X + R * std::cos(a), C.Y + R * std::sin(a)});
    }
}

// The corner C between A and B, replaced by a fillet of radius R (kept
// sharp when R is 0 or the corner is straight).
void Corner(P2 A, P2 C, P2 B, double R, double Tol, std::vector<P2> &Out)
{
    const P2 u1 = Unit(A - C), u2 = Unit(B - C);
    const double cosAng = std::clamp(Dot(u1, u2), -1.0, 1.0), half = 0.5 * std::acos(cosAng);
    if (R <= 0.0 || half > 0.5 * M_PI - 1e-9 || half < 1e-9) {
        Out.push_back(C);
        return;
    }
    // The tangent points may not pass the middle of either edge.
    double t = R / std::tan(half);
    const double room = 0.5 * std::min(Len(A - C), Len(B - C));
    if (t > room)
        t = room;
    const double r = t * std::tan(half);
    const P2 o = C + (r / std::sin(half)) * Unit(u1 + u2);
    const P2 t1 = C + t * u1, t2 = C + t * u2;
    const double a0 = std::atan2(t1.Y - o.Y, t1.X - o.X), a1 = std::atan2(t2.Y - o.Y, t2.X - o.X);
    double sweep = a1 - a0;
    while (sweep > M_PI)
        sweep -= 2.0 * M_PI;
    while (sweep < -M_PI)
        sweep += 2.0 * M_PI;
    Arc(o, r, a0, sweep, Tol, Out);
}

// The outline of a link of half width H around the centre polyline Mid (two
// or three points), round at both ends, its kink's corners filleted by R.
std::vector<P2> Outline(const std::vector<P2> &Mid, double H, double R, double Tol)
{
    const size_t k = Mid.size() - 1;
    std::vector<P2> dir(k), nrm(k);
    for (size_t j = 0; j < k; j++) {
        dir[j] = Unit(Mid[j + 1] - Mid[j]);
        nrm[j] = Left(dir[j]);
    }
    std::vector<P2> side[2]; // left, right, from the first end to the last
    for (int s = 0; s < 2; s++) {
        const double sign = s == 0 ? 1.0 : -1.0;
        std::vector<P2> &out = side[s];
        out.push_back(Mid[0] + sign * H * nrm[0]);
        for (size_t j = 1; j < k; j++) {
            // The miter point; a link folding back on itself keeps its first normal.
            const double fold = 1.0 + Dot(nrm[j - 1], nrm[j]);
            const P2 m = fold > 1e-6 ? (1.0 / fold) * (nrm[j - 1] + nrm[j]) : nrm[j - 1];
            const P2 corner = Mid[j] + sign * H * m;
            Corner(Mid[j - 1] + sign * H * nrm[j - 1], corner, Mid[j + 1] + sign * H * nrm[j], R, Tol, out);
        }
        out.push_back(Mid[k] + sign * H * nrm[k - 1]);
    }
    std::vector<P2> ring(side[0]);
    // Round end about the last point: from the left side over the end to the right.
    std::vector<P2> cap;
    const double aEnd = std::atan2(nrm[k - 1].Y, nrm[k - 1].X);
    Arc(Mid[k], H, aEnd, -M_PI, Tol, cap);
    ring.insert(ring.end(), cap.begin() + 1, cap.end() - 1);
    ring.insert(ring.end(), side[1].rbegin(), side[1].rend());
    cap.clear();
    const double aStart = std::atan2(-nrm[0].Y, -nrm[0].X);
    Arc(Mid[0], H, aStart, -M_PI, Tol, cap);
    ring.insert(ring.end(), cap.begin() + 1, cap.end() - 1);
    return ring;
}

VPPolygonStruct *Ring(const std::vector<P2> &Pts, double Z, bool Closed, VPPolygonStruct *Pnext)
{
    VPVertexStruct *head = nullptr;
    const size_t n = Pts.size();
    for (size_t i = Closed ? n + 1 : n; i-- > 0;) {
        head = VPAllocVertex2(head);
        head->Coord[0] = Pts[i % n].X;
        head->Coord[1] = Pts[i % n].Y;
        head->Coord[2] = Z;
    }
    return VPAllocPolygon(0, head, Pnext);
}

// A circle as a polygon starting at angle A0: started in a direction that
// turns with the structure, circles keep its symmetry.
std::vector<P2> Circle(P2 C, double R, double A0, double Tol)
{
    std::vector<P2> pts;
    Arc(C, R, A0, 2.0 * M_PI, Tol, pts);
    pts.pop_back(); // the end repeats the start
    if (pts.size() < 12) {
        pts.clear();
        for (int i = 0; i < 12; i++)
            pts.push_back({C.X + R * std::cos(A0 + M_PI * i / 6.0), C.Y + R * std::sin(A0 + M_PI * i / 6.0)});
    }
    return pts;
}

double AngleOf(P2 D) { return std::atan2(D.Y, D.X); }

// Crossing of the segments A-B and C-D, or the middle of the four when
// they are parallel.
P2 Crossing(P2 A, P2 B, P2 C, P2 D)
{
    const P2 r = B - A, s = D - C;
    const double den = r.X * s.Y - r.Y * s.X;
    if (std::fabs(den) < 1e-14 * Len(r) * Len(s))
        return 0.25 * (A + B + C + D);
    const P2 q = C - A;
    const double u = (q.X * s.Y - q.Y * s.X) / den;
    return A + u * r;
}

// A closed prism over a circle, from height Z up by H.
VPPolygonStruct *Disc(P2 At, double R, double A0, double Z, double H, double Tol)
{
    VPObjectStruct *flat = VPGenPolyObject("", Ring(Circle(At, R, A0, Tol), Z, false, nullptr), nullptr);
    const double up[3] = {0.0, 0.0, H};
    VPObjectStruct *prism = PrimGenEXTRUDEObject(flat, up, PRIM_CAP_BOTTOM | PRIM_CAP_TOP);
    VPFreeObject(flat);
    if (prism == nullptr)
        return nullptr;
    VPPolygonStruct *pl = prism->U.Pl;
    prism->U.Pl = nullptr;
    VPFreeObject(prism);
    return pl;
}

// A pin through both layers with a head beyond each.
VPObjectStruct *Pin(P2 At, double A0, double Diam, double HeadDiam, double T, double Tol)
{
    VPPolygonStruct *parts[3] = {Disc(At, 0.5 * Diam, A0, 0.0, 2.0 * T, Tol),
                                 Disc(At, 0.5 * HeadDiam, A0, -0.5 * T, 0.5 * T, Tol),
                                 Disc(At, 0.5 * HeadDiam, A0, 2.0 * T, 0.5 * T, Tol)};
    VPPolygonStruct *all = nullptr, **tail = &all;
    for (VPPolygonStruct *part : parts) {
        *tail = part;
        while (*tail != nullptr)
            tail = &(*tail)->Pnext;
    }
    return all != nullptr ? VPGenPolyObject("", all, nullptr) : nullptr;
}

// A colour of its own for scissor I of N, darker for the second link.
void CodeColour(VPObjectStruct *Obj, int I, int N, bool Second)
{
    const double h = 6.0 * I / std::max(N, 1);
    const int sector = static_cast<int>(h) % 6;
    const double f = h - std::floor(h), v = Second ? 0.6 : 1.0;
    double rgb[3];
    switch (sector) {
        case 0: rgb[0] = 1; rgb[1] = f; rgb[2] = 0; break;
        case 1: rgb[0] = 1 - f; rgb[1] = 1; rgb[2] = 0; break;
        case 2: rgb[0] = 0; rgb[1] = 1; rgb[2] = f; break;
        case 3: rgb[0] = 0; rgb[1] = 1 - f; rgb[2] = 1; break;
        case 4: rgb[0] = f; rgb[1] = 0; rgb[2] = 1; break;
        default: rgb[0] = 1; rgb[1] = 0; rgb[2] = 1 - f; break;
    }
    AttrIDSetObjectRGBColor(Obj, static_cast<int>(255 * v * rgb[0]), static_cast<int>(255 * v * rgb[1]),
                            static_cast<int>(255 * v * rgb[2]));
}

struct Params {
    double Offset;
    int N, Refine;
    double PinDiam, HeadDiam, HoleDiam, Thickness, RelWidth, RoundRad;
    int ColorCodes;
    double Tol;
};

VPObjectStruct *Build(const char *Who, const CagdCrvStruct *Crv, const Params &P, bool Angulated)
{
    if (Crv == nullptr || !(P.Offset > 0.0) || P.N < 1 || P.Refine < 0 || !(P.PinDiam > 0.0) ||
        !(P.HeadDiam > 0.0) || !(P.HoleDiam > 0.0) || !(P.Thickness > 0.0) || !(P.RelWidth > 0.0) ||
        !(P.Tol > 0.0) || P.RoundRad < 0.0) {
        VornWarningMsgPrintf("%s: a curve and positive sizes are expected.\n", Who);
        return nullptr;
    }
    if (P.PinDiam >= P.HeadDiam) {
        VornWarningMsgPrintf("%s: the pin must be thinner than its head.\n", Who);
        return nullptr;
    }
    const ArcLength arc(Crv);
    const double total = arc.Total();
    if (!(total > 0.0)) {
        VornWarningMsgPrintf("%s: the curve has no length in the XY plane.\n", Who);
        return nullptr;
    }
    double t0, t1, a[3], b[3];
    CagdCrvDomain(Crv, &t0, &t1);
    CagdCrvEvalToE3(Crv, t0, a);
    CagdCrvEvalToE3(Crv, t1, b);
    const bool closed = std::hypot(a[0] - b[0], a[1] - b[1]) <= P.Tol;
    const int n = P.N, numStations = closed ? n : n + 1;

    // Arc-length pieces between stations, refined towards equal chords.
    std::vector<double> piece(n, total / n);
    auto arcAt = [&](int I) {
        double s = 0.0;
        for (int j = 0; j < I; j++)
            s += piece[j];
        return s;
    };
    for (int cycle = 0; cycle < P.Refine; cycle++) {
        std::vector<double> chord(n);
        double mean = 0.0;
        for (int i = 0; i < n; i++) {
            const Station s0 = StationAt(Crv, arc.ParamAt(arcAt(i)));
            const Station s1 = StationAt(Crv, arc.ParamAt(i + 1 == n ? total : arcAt(i + 1)));
            chord[i] = std::max(Len(s1.Pos - s0.Pos), 1e-12 * total);
            mean += chord[i] / n;
        }
        double sum = 0.0;
        for (int i = 0; i < n; i++)
            sum += piece[i] *= mean / chord[i];
        for (double &p : piece)
            p *= total / sum;
    }
    std::vector<double> stationArc(n + 1);
    for (int i = 0; i < n; i++)
        stationArc[i] = arcAt(i);
    stationArc[n] = total;

    std::vector<P2> inner(numStations), outer(numStations);
    for (int i = 0; i < numStations; i++) {
        const Station s = StationAt(Crv, arc.ParamAt(stationArc[i]));
        inner[i] = s.Pos;
        outer[i] = s.Pos + P.Offset * s.Normal;
    }

    const double half = 0.5 * std::max(P.RelWidth * 0.5 * P.Offset, 1.25 * P.HoleDiam);
    const double holeR = 0.5 * P.HoleDiam;
    VPObjectStruct *scissors = VPGenListObject("Scissors", nullptr, nullptr);
    VPObjectStruct *pins = VPGenListObject("Pins", nullptr, nullptr);
    // Each joint with the direction its pin's circles start from.
    std::vector<std::pair<P2, double>> joints;
    for (int i = 0; i < numStations; i++)
        joints.push_back({inner[i], AngleOf(outer[i] - inner[i])});
    for (int i = 0; i < numStations; i++)
        joints.push_back({outer[i], AngleOf(outer[i] - inner[i])});
    for (int i = 0; i < n; i++) {
        const int j = (i + 1) % numStations;
        P2 pivot;
        if (Angulated) {
            const Station m = StationAt(Crv, arc.ParamAt(0.5 * (stationArc[i] + stationArc[i + 1])));
            pivot = m.Pos + 0.5 * P.Offset * m.Normal;
        }
        else
            pivot = Crossing(inner[i], outer[j], outer[i], inner[j]);
        joints.push_back({pivot, AngleOf(inner[j] - inner[i])});
        const P2 ends[2][2] = {{inner[i], outer[j]}, {outer[i], inner[j]}};
        for (int l = 0; l < 2; l++) {
            std::vector<P2> mid{ends[l][0]};
            if (Angulated)
                mid.push_back(pivot);
            mid.push_back(ends[l][1]);
            const std::vector<P2> outline = Outline(mid, half, Angulated ? P.RoundRad : 0.0, P.Tol);
            const double z = l * P.Thickness;
            VPObjectStruct *flat = VPGenPolyObject("", Ring(outline, z, false, nullptr), nullptr);
            const double up[3] = {0.0, 0.0, P.Thickness};
            VPObjectStruct *body = PrimGenEXTRUDEObject(flat, up, PRIM_CAP_BOTTOM | PRIM_CAP_TOP);
            VPFreeObject(flat);
            if (body == nullptr) {
                VPFreeObject(scissors);
                VPFreeObject(pins);
                VornWarningMsgPrintf("%s: a link could not be built.\n", Who);
                return nullptr;
            }
            VPSetObjectName(body, "Body");
            VPPolygonStruct *cuts = nullptr;
            const P2 holes[3] = {ends[l][1], pivot, ends[l][0]};
            const double a0 = AngleOf(ends[l][1] - ends[l][0]);
            for (const P2 &h : holes)
                cuts = Ring(Circle(h, holeR, a0, P.Tol), z, true, cuts);
            cuts = Ring(outline, z, true, cuts);
            VPObjectStruct *cut = VPGenPolylineObject("Cut", cuts, nullptr);
            char name[32];
            std::snprintf(name, sizeof(name), "Link%d%c", i, l == 0 ? 'A' : 'B');
            VPObjectStruct *link = VPGenListObject(name, nullptr, nullptr);
            VPListObjectAppend(link, body);
            VPListObjectAppend(link, cut);
            if (P.ColorCodes) {
                CodeColour(body, i, n, l == 1);
                CodeColour(cut, i, n, l == 1);
            }
            VPListObjectAppend(scissors, link);
        }
    }
    for (size_t k = 0; k < joints.size(); k++) {
        VPObjectStruct *pin = Pin(joints[k].first, joints[k].second, P.PinDiam, P.HeadDiam, P.Thickness, P.Tol);
        if (pin == nullptr)
            continue;
        char name[32];
        std::snprintf(name, sizeof(name), "Pin%d", static_cast<int>(k));
        VPSetObjectName(pin, name);
        VPListObjectAppend(pins, pin);
    }
    VPObjectStruct *result = VPGenListObject("", scissors, nullptr);
    VPListObjectAppend(result, pins);
    return result;
}

} // namespace

VPObjectStruct *UserHoberConstRadMdl(const CagdCrvStruct *Crv, double Offset, int NumOfScissors,
                                     int RefineCycles, const double PinsHolesDiams[3],
                                     double ScissorThickness, double ScissorRelWidth, int AddColorCodes,
                                     double Tol)
{
    return vorn::GuardedEntry("UserHoberConstRadMdl", [&]() -> VPObjectStruct * {
        if (PinsHolesDiams == nullptr)
            return nullptr;
        const Params p{Offset, NumOfScissors, RefineCycles, PinsHolesDiams[0], PinsHolesDiams[1],
                       PinsHolesDiams[2], ScissorThickness, ScissorRelWidth, 0.0, AddColorCodes, Tol};
        return Build("UserHoberConstRadMdl", Crv, p, false);
    });
}

VPObjectStruct *UserHoberConstAngleMdl(const CagdCrvStruct *Crv, double Offset, int NumOfScissors,
                                       int RefineCycles, const double PinsHolesDiams[3],
                                       double ScissorThickness, double ScissorRelWidth, double ScissorRoundRad,
                                       int AddColorCodes, double Tol)
{
    return vorn::GuardedEntry("UserHoberConstAngleMdl", [&]() -> VPObjectStruct * {
        if (PinsHolesDiams == nullptr)
            return nullptr;
        const Params p{Offset, NumOfScissors, RefineCycles, PinsHolesDiams[0], PinsHolesDiams[1],
                       PinsHolesDiams[2], ScissorThickness, ScissorRelWidth, ScissorRoundRad, AddColorCodes, Tol};
        return Build("UserHoberConstAngleMdl", Crv, p, true);
    });
}
