// The swept sections micro tiles are made of.
#include "micro_sweep.h"

#include <cmath>

#include "cagd.h"

namespace micro
{

namespace
{

// The section plane's axes for a sweep along Axis, right-handed with it.
void PlaneAxes(int Axis, int &A, int &B)
{
    // The axes follow in cyclic order: Axis 2 gives 0 and 1, but Axis 1 gives 2 and 0, so there a
    // section's X runs along z and its Y along x.
    A = (Axis + 1) % 3;
    B = (Axis + 2) % 3;
}

// The three arrays must grow together, and callers push u fastest, because Sweep reads point (i,
// j) at i + ULen * j.
void Push(Section &S, double x, double y, double w)
{
    S.X.push_back(x);
    S.Y.push_back(y);
    S.W.push_back(w);
}

// A ring piece between the inner curve (a straight edge or an arc of radius
// Inner) and the outer arc of radius 1, over the quarter about angle Mid:
// u runs outwards, v counter-clockwise.
Section RingPiece(double Mid, double Inner, bool InnerArc, double A, double B)
{
    // The cosine of 45 degrees, the weight that makes the middle control point of a quadratic
    // quarter arc follow a true circle.
    const double h = M_SQRT1_2;
    Section s;
    s.ULen = 2, s.VLen = 3, s.UOrder = 2, s.VOrder = 3, s.Rational = true;
    const double angles[3] = {Mid - M_PI / 4, Mid, Mid + M_PI / 4};
    for (int j = 0; j < 3; j++) {
        const double w = j == 1 ? h : 1.0;
        // The middle control point lies where the end tangents meet, at radius 1 / cos 45. For Mid
        // 0 the outer points are (0.707, -0.707), (1.414, 0) and (0.707, 0.707).
        const double rOut = j == 1 ? M_SQRT2 : 1.0;
        double ix, iy;
        if (InnerArc) {
            ix = Inner * rOut * std::cos(angles[j]);
            iy = Inner * rOut * std::sin(angles[j]);
        }
        else {
            // The centre square's edge (half size Inner): its ends on the
            // diagonals, its middle point halfway between them.
            const double r = j == 1 ? Inner : Inner * M_SQRT2;
            ix = r * std::cos(angles[j]);
            iy = r * std::sin(angles[j]);
        }
        // Positions go in without their weight, since Sweep multiplies it in later. Scaling by A
        // and B turns the unit circle into the ellipse.
        Push(s, A * ix, B * iy, w);
        Push(s, A * rOut * std::cos(angles[j]), B * rOut * std::sin(angles[j]), w);
    }
    return s;
}

TrivTVStruct *NewTV(const Section &S, int WLen, int WOrder)
{
    return TrivBspTVNew(S.ULen, S.VLen, WLen, S.UOrder, S.VOrder, WOrder,
                        S.Rational ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE);
}

} // namespace

Section Rect(double HalfA, double HalfB)
{
    return RectAt(-HalfA, HalfA, -HalfB, HalfB);
}

// The corners go in with X running first, then Y, to match the u-fastest order.
Section RectAt(double X0, double X1, double Y0, double Y1)
{
    Section s;
    Push(s, X0, Y0, 1);
    Push(s, X1, Y0, 1);
    Push(s, X0, Y1, 1);
    Push(s, X1, Y1, 1);
    return s;
}

// With Inner above zero the result is a tube of four pieces; otherwise four pieces surround a
// central rectangle, which avoids a point where the quarters would collapse together.
std::vector<Section> Ellipse(double A, double B, double Inner)
{
    std::vector<Section> pieces;
    const bool tube = Inner > 0;
    // Inner is measured along A and becomes a fraction of it. A 0.4, B 0.2 and Inner 0.1 give
    // 0.25, so the hole has half axes 0.1 and 0.05.
    const double in = tube ? Inner / A : 0.5;
    for (int q = 0; q < 4; q++)
        pieces.push_back(RingPiece(q * M_PI / 2, in, tube, A, B));
    if (!tube) {
        // Takes the same fraction as the ring pieces, so its sides coincide with their inner
        // edges.
        pieces.push_back(Rect(A * in, B * in));
    }
    return pieces;
}

// Places a copy of the section at each station and uses these as control points along Axis.
// AxisOrder 2 joins the stations by straight lines, while higher orders need not pass through the
// inner ones. The caller owns the volume; null means too few stations, or an order below 2 or
// above their number.
TrivTVStruct *Sweep(const Section &S, int Axis, const double Centre[2],
                    const std::vector<Station> &Stations, int AxisOrder)
{
    const int n = static_cast<int>(Stations.size());
    if (n < 2 || AxisOrder < 2 || AxisOrder > n)
        return nullptr;
    TrivTVStruct *tv = NewTV(S, n, AxisOrder);
    if (tv == nullptr)
        return nullptr;
    BspKnotUniformOpen(S.ULen, S.UOrder, tv->UKnotVector);
    BspKnotUniformOpen(S.VLen, S.VOrder, tv->VKnotVector);
    BspKnotUniformOpen(n, AxisOrder, tv->WKnotVector);
    int a, b;
    PlaneAxes(Axis, a, b);
    for (int k = 0; k < n; k++) {
        const Station &st = Stations[static_cast<size_t>(k)];
        for (int j = 0; j < S.VLen; j++)
            for (int i = 0; i < S.ULen; i++) {
                const size_t p = static_cast<size_t>(i + S.ULen * j);
                const int idx = TRIV_MESH_UVW(tv, i, j, k);
                double xyz[3];
                // Fixed points are absolute positions in the section plane: centre, offset and
                // scale do not touch them, so they stay in line along the sweep while the others
                // move.
                if (!S.Fixed.empty() && S.Fixed[p]) {
                    xyz[a] = S.X[p];
                    xyz[b] = S.Y[p];
                }
                else {
                    // Only the section is scaled, not the offset: centre 0.5, offset 0.1, scale 2
                    // and X 0.2 give 1.0.
                    xyz[a] = Centre[0] + st.Off[0] + st.Scale * S.X[p];
                    xyz[b] = Centre[1] + st.Off[1] + st.Scale * S.Y[p];
                }
                xyz[Axis] = st.Axis;
                const double w = S.Rational ? S.W[p] : 1.0;
                if (S.Rational)
                    tv->Points[0][idx] = w;
                // Rational control points are stored multiplied by their weight; with w at 1 the
                // same line serves the plain type.
                for (int c = 0; c < 3; c++)
                    tv->Points[1 + c][idx] = w * xyz[c];
            }
    }
    return tv;
}

// Swept along z from the middle of the x and y ranges: 0.2 to 0.6 becomes centre 0.4 and half
// width 0.2.
TrivTVStruct *Box(const double Lo[3], const double Hi[3])
{
    const double c[2] = {(Lo[0] + Hi[0]) / 2, (Lo[1] + Hi[1]) / 2};
    const std::vector<Station> st = {{Lo[2], {0, 0}, 1}, {Hi[2], {0, 0}, 1}};
    return Sweep(Rect((Hi[0] - Lo[0]) / 2, (Hi[1] - Lo[1]) / 2), 2, c, st, 2);
}

// C0 and C1 are absolute centres, passed as station offsets about a zero centre, and follow the
// order given by PlaneAxes. If they differ the rod leans, but its end sections stay at right
// angles to Axis.
TrivTVStruct *Rod(int Axis, double A0, double A1, const double C0[2], const double C1[2],
                  double HalfA, double HalfB)
{
    const double zero[2] = {0, 0};
    const std::vector<Station> st = {{A0, {C0[0], C0[1]}, 1}, {A1, {C1[0], C1[1]}, 1}};
    return Sweep(Rect(HalfA, HalfB), Axis, zero, st, 2);
}

void SplitRod(TrivTVStruct *TV, double Clip, std::vector<TrivTVStruct *> &Rigid,
              std::vector<TrivTVStruct *> &Flexible)
{
    if (TV == nullptr)
        return;
    if (Clip <= 0 || Clip >= 0.5) {
        Rigid.push_back(TV);
        return;
    }
    TrivTVStruct *a = TrivTVRegionFromTV(TV, 0, Clip, CAGD_CONST_W_DIR);
    TrivTVStruct *m = TrivTVRegionFromTV(TV, Clip, 1 - Clip, CAGD_CONST_W_DIR);
    TrivTVStruct *b = TrivTVRegionFromTV(TV, 1 - Clip, 1, CAGD_CONST_W_DIR);
    // TV is still intact here, so if any cut fails the parts are dropped and the whole rod is
    // kept.
    if (a == nullptr || m == nullptr || b == nullptr) {
        TrivTVFree(a), TrivTVFree(m), TrivTVFree(b);
        Rigid.push_back(TV);
        return;
    }
    TrivTVFree(TV);
    Flexible.push_back(a);
    Rigid.push_back(m);
    Flexible.push_back(b);
}

// Consumes the volumes: each is either handed to the list or freed after its faces are taken, and
// TVs is emptied so the caller cannot free them again. Null entries are skipped.
VPObjectStruct *ListOf(std::vector<TrivTVStruct *> &TVs, bool AsSurfaces)
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (TrivTVStruct *tv : TVs) {
        if (tv == nullptr)
            continue;
        if (!AsSurfaces) {
            VPListObjectAppend(list, VPGenTRIVARObject(tv));
            continue;
        }
        const CagdSrfDirType dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
        // The six faces lie at parameters 0 and 1 of each direction, so the volumes must have the
        // unit domain.
        for (CagdSrfDirType d : dirs)
            for (double t : {0.0, 1.0})
                if (CagdSrfStruct *s = TrivSrfFromTV(tv, t, d, true))
                    VPListObjectAppend(list, VPGenSRFObject(s));
        TrivTVFree(tv);
    }
    TVs.clear();
    return list;
}

void FreeAll(std::vector<TrivTVStruct *> &TVs)
{
    for (TrivTVStruct *tv : TVs)
        TrivTVFree(tv);
    TVs.clear();
}

// Tests control points, which with positive weights enclose the solid. A true result is therefore
// sure, but false may also come from a solid that fits, as an arc's middle control point lies
// outside the arc. A null entry gives false, an empty list true.
bool InUnitCube(const std::vector<TrivTVStruct *> &TVs)
{
    const double eps = 1e-12;
    for (const TrivTVStruct *tv : TVs) {
        if (tv == nullptr)
            return false;
        const bool rational = tv->PType == CAGD_PT_P3_TYPE;
        const int n = tv->UVPlane * tv->WLength;
        for (int i = 0; i < n; i++) {
            const double w = rational ? tv->Points[0][i] : 1.0;
            // Written as a negation so that a weight that is not a number fails too; the range
            // test below does the same.
            if (!(w > 0))
                return false;
            for (int c = 1; c <= 3; c++) {
                const double x = tv->Points[c][i] / w;
                if (!(x >= -eps && x <= 1 + eps))
                    return false;
            }
        }
    }
    return true;
}

} // namespace micro
