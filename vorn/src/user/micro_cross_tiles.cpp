// Tiles made of arms whose sections follow the face records: the 3D cross
// (six arms to a central hub, and the space around them) and the one-to-two
// bifurcation.
#include <algorithm>
#include <cmath>

#include "micro_sweep.h"
#include "user_micro.h"
#include "common/exception_guard.h"

using micro::Section;
using micro::Station;

namespace
{

// The section's half sizes on its face, or false for a record with no arm.
bool Extents(const UserMicroTileBndryPrmStruct &R, double &A, double &B)
{
    A = R.OuterRadius;
    B = R.OuterRadius * (R.YScale == 0 ? 1.0 : R.YScale);
    return A > 0;
}

bool ValidRecord(const UserMicroTileBndryPrmStruct &R)
{
    double a, b;
    if (!Extents(R, a, b))
        return true;
    return b > 0 && R.InnerRadius >= 0 && R.InnerRadius < R.OuterRadius &&
           std::isfinite(a) && std::isfinite(b);
}

std::vector<Section> Sections(const UserMicroTileBndryPrmStruct &R)
{
    double a, b;
    Extents(R, a, b);
    const double ri = R.InnerRadius > 0 ? R.InnerRadius : 0;
    if (R.Circular)
        return micro::Ellipse(a, b, ri);
    if (ri == 0)
        return {micro::Rect(a, b)};
    // A rectangular tube: two full-width strips and two side strips.
    const double bi = ri * b / a;
    return {micro::RectAt(-a, a, -b, -bi), micro::RectAt(-a, a, bi, b),
            micro::RectAt(-a, -ri, -bi, bi), micro::RectAt(ri, a, -bi, bi)};
}

// The stations of a record's arm from the face (axis coordinate Face,
// centred at FaceC) to the hub (at Hub, centred at HubC), along a helix
// when the record asks for one, ordered so that the axis coordinate grows
// with w; Order is the sweep's order along the axis.
std::vector<Station> ArmStations(const UserMicroTileBndryPrmStruct &R, double Face, double Hub,
                                 const double FaceC[2], const double HubC[2], int &Order)
{
    const int loops = static_cast<int>(std::floor(R.HelixPrms[0]));
    const int n = loops > 0 ? 8 * loops + 1 : 2;
    double a, b;
    Extents(R, a, b);
    std::vector<Station> st;
    for (int k = 0; k < n; k++) {
        // s runs from the face (0) to the hub (1).
        const double s = static_cast<double>(k) / (n - 1);
        const double bump = loops > 0 ? std::sin(M_PI * s) : 0.0;
        const double ang = 2 * M_PI * loops * s;
        double scale = 1.0;
        if (loops > 0 && R.HelixPrms[2] > 0)
            scale = 1 + (R.HelixPrms[2] / a - 1) * bump;
        Station t;
        t.Axis = Face + (Hub - Face) * s;
        t.Off[0] = FaceC[0] + (HubC[0] - FaceC[0]) * s + R.HelixPrms[1] * bump * std::cos(ang);
        t.Off[1] = FaceC[1] + (HubC[1] - FaceC[1]) * s + R.HelixPrms[1] * bump * std::sin(ang);
        t.Scale = scale;
        st.push_back(t);
    }
    if (Hub < Face)
        std::vector<Station>(st.rbegin(), st.rend()).swap(st);
    Order = n > 3 ? 4 : 2;
    return st;
}

void Arm(const UserMicroTileBndryPrmStruct &R, int Axis, double Face, double Hub,
         const double FaceC[2], const double HubC[2], std::vector<TrivTVStruct *> &Out)
{
    int order;
    const std::vector<Station> st = ArmStations(R, Face, Hub, FaceC, HubC, order);
    const double zero[2] = {0, 0};
    for (const Section &sec : Sections(R))
        Out.push_back(micro::Sweep(sec, Axis, zero, st, order));
}

// The skin on a face: its thickness at the four corners (lexicographic in
// the face's two axes), bulging in the middle by Shape.
TrivTVStruct *Skin(const UserMicroTileBndryPrmStruct &R, int Axis, bool MaxSide)
{
    TrivTVStruct *tv = TrivBspTVNew(3, 3, 2, 3, 3, 2, CAGD_PT_E3_TYPE);
    if (tv == nullptr)
        return nullptr;
    BspKnotUniformOpen(3, 3, tv->UKnotVector);
    BspKnotUniformOpen(3, 3, tv->VKnotVector);
    BspKnotUniformOpen(2, 2, tv->WKnotVector);
    const int a = (Axis + 1) % 3, b = (Axis + 2) % 3;
    const double *t = R.Bndry;
    const double mean = (t[0] + t[1] + t[2] + t[3]) / 4;
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            // Bilinear in the corner values, the centre pushed in by Shape.
            const double fa = i / 2.0, fb = j / 2.0;
            double d = (1 - fa) * (1 - fb) * t[0] + (1 - fa) * fb * t[1] + fa * (1 - fb) * t[2] +
                       fa * fb * t[3];
            if (i == 1 && j == 1)
                d += R.BndryShape * mean;
            for (int k = 0; k < 2; k++) {
                double xyz[3];
                xyz[a] = fa, xyz[b] = fb;
                xyz[Axis] = MaxSide ? (k == 0 ? 1 - d : 1.0) : (k == 0 ? 0.0 : d);
                const int idx = TRIV_MESH_UVW(tv, i, j, k);
                for (int c = 0; c < 3; c++)
                    tv->Points[1 + c][idx] = xyz[c];
            }
        }
    return tv;
}

VPObjectStruct *CrossFinish(std::vector<TrivTVStruct *> &TVs, bool AsSurfaces, const char *Name,
                       const char **ErrStr)
{
    if (!micro::InUnitCube(TVs)) {
        micro::FreeAll(TVs);
        if (ErrStr != nullptr)
            *ErrStr = Name;
        return nullptr;
    }
    return micro::ListOf(TVs, AsSurfaces);
}

void CrossFail(const char **ErrStr, const char *Text)
{
    if (ErrStr != nullptr)
        *ErrStr = Text;
}

// The section's centre on a face: the face centre's in-plane components,
// 0 keeping the face's middle.
void FaceCentre(const UserMicroTileBndryPrmStruct &R, int Axis, double C[2])
{
    const int a = (Axis + 1) % 3, b = (Axis + 2) % 3;
    C[0] = R.FaceCenter[a] == 0 ? 0.5 : R.FaceCenter[a];
    C[1] = R.FaceCenter[b] == 0 ? 0.5 : R.FaceCenter[b];
}

// The gap between a section's outer rim and the square [Lo, Hi]^2 of its
// column, as four pieces counter-clockwise: piece q runs from the direction
// (2q - 1) * 45 degrees to (2q + 1) * 45 degrees on the rim (moved by the
// stations) to the square's side between the same corners (fixed).
std::vector<Section> Gaps(const UserMicroTileBndryPrmStruct &R, double Lo, double Hi)
{
    double a, b;
    Extents(R, a, b);
    const double sx[4] = {Hi, Hi, Lo, Lo}, sy[4] = {Lo, Hi, Hi, Lo};
    const double rx[4] = {a, a, -a, -a}, ry[4] = {-b, b, b, -b};
    const std::vector<Section> ring = micro::Ellipse(a, b, 0);
    std::vector<Section> gaps;
    for (int q = 0; q < 4; q++) {
        const int q1 = (q + 1) % 4;
        Section g;
        g.ULen = g.UOrder = 2;
        g.Rational = R.Circular != 0;
        g.VLen = g.VOrder = g.Rational ? 3 : 2;
        for (int j = 0; j < g.VLen; j++) {
            // The ring piece's outer arc is its u = 1 row; a rectangle's rim
            // is its side between two corners.
            const size_t p = static_cast<size_t>(1 + 2 * j);
            const double f = static_cast<double>(j) / (g.VLen - 1);
            const double w = g.Rational ? ring[static_cast<size_t>(q)].W[p] : 1.0;
            g.X.push_back(g.Rational ? ring[static_cast<size_t>(q)].X[p] : rx[q] + (rx[q1] - rx[q]) * f);
            g.Y.push_back(g.Rational ? ring[static_cast<size_t>(q)].Y[p] : ry[q] + (ry[q1] - ry[q]) * f);
            g.W.push_back(w);
            g.X.push_back(sx[q] + (sx[q1] - sx[q]) * f);
            g.Y.push_back(sy[q] + (sy[q1] - sy[q]) * f);
            g.W.push_back(w);
            g.Fixed.push_back(false);
            g.Fixed.push_back(true);
        }
        gaps.push_back(g);
    }
    return gaps;
}

// The space around one arm in its column (plane coordinates in [Lo, Hi]^2,
// along Axis from Face to the hub at Hub): the gaps to the column's sides
// and the tube's hole. False when a section reaches the column's side, where
// a gap would have no thickness.
bool ArmSpace(const UserMicroTileBndryPrmStruct &R, int Axis, double Face, double Hub, double Lo,
              double Hi, std::vector<TrivTVStruct *> &Out)
{
    double a, b, c[2];
    Extents(R, a, b);
    FaceCentre(R, Axis, c);
    const double mid[2] = {0.5, 0.5};
    int order;
    const std::vector<Station> st = ArmStations(R, Face, Hub, c, mid, order);
    // A station's section is the rim's box moved and scaled, and every
    // section between stations a convex mix of theirs.
    const double margin = 1e-6;
    for (const Station &t : st)
        if (!(t.Scale > 0) || t.Off[0] - t.Scale * a < Lo + margin ||
            t.Off[0] + t.Scale * a > Hi - margin || t.Off[1] - t.Scale * b < Lo + margin ||
            t.Off[1] + t.Scale * b > Hi - margin)
            return false;
    const double zero[2] = {0, 0};
    for (const Section &g : Gaps(R, Lo, Hi))
        Out.push_back(micro::Sweep(g, Axis, zero, st, order));
    if (R.InnerRadius > 0) {
        const double ri = R.InnerRadius, bi = ri * b / a;
        const std::vector<Section> hole = R.Circular ? micro::Ellipse(ri, bi, 0)
                                                     : std::vector<Section>{micro::Rect(ri, bi)};
        for (const Section &h : hole)
            Out.push_back(micro::Sweep(h, Axis, zero, st, order));
    }
    return true;
}

// The unit cube less the cross whose hub is [0.5 - Half, 0.5 + Half]^3: the
// cube's 27 cells cut at the hub's planes, each a box except the hub and
// the six arm columns, which hold the space around their arms.
bool SpaceAroundCross(const UserMicroTileBndryPrmStruct *const Faces[6], double Half,
                   std::vector<TrivTVStruct *> &Out)
{
    const double cuts[4] = {0, 0.5 - Half, 0.5 + Half, 1};
    for (int k = 0; k < 3; k++)
        for (int j = 0; j < 3; j++)
            for (int i = 0; i < 3; i++) {
                const int idx[3] = {i, j, k};
                const int off = (i != 1) + (j != 1) + (k != 1);
                if (off == 0)
                    continue;
                if (off == 1) {
                    const int axis = i != 1 ? 0 : (j != 1 ? 1 : 2);
                    const bool maxSide = idx[axis] == 2;
                    const UserMicroTileBndryPrmStruct &r = *Faces[2 * axis + (maxSide ? 1 : 0)];
                    double a, b;
                    if (Extents(r, a, b)) {
                        if (!ArmSpace(r, axis, maxSide ? 1.0 : 0.0, maxSide ? cuts[2] : cuts[1],
                                      cuts[1], cuts[2], Out))
                            return false;
                        continue;
                    }
                }
                const double lo[3] = {cuts[i], cuts[j], cuts[k]};
                const double hi[3] = {cuts[i + 1], cuts[j + 1], cuts[k + 1]};
                Out.push_back(micro::Box(lo, hi));
            }
    return true;
}

} // namespace

VPObjectStruct *UserMicro3DCrossTile(const UserMicroTileBndryPrmStruct *UMin,
                                     const UserMicroTileBndryPrmStruct *UMax,
                                     const UserMicroTileBndryPrmStruct *VMin,
                                     const UserMicroTileBndryPrmStruct *VMax,
                                     const UserMicroTileBndryPrmStruct *WMin,
                                     const UserMicroTileBndryPrmStruct *WMax, int NegativeSpace,
                                     const char **ErrStr)
try {
    const UserMicroTileBndryPrmStruct *faces[6] = {UMin, UMax, VMin, VMax, WMin, WMax};
    double hub = 0;
    int arms = 0;
    for (const UserMicroTileBndryPrmStruct *f : faces) {
        if (f == nullptr) {
            CrossFail(ErrStr, "3D cross tile: a face record is missing.");
            return nullptr;
        }
        if (!ValidRecord(*f)) {
            CrossFail(ErrStr, "3D cross tile: radii must be positive, the inner below the outer.");
            return nullptr;
        }
        double a, b;
        if (Extents(*f, a, b))
            hub = std::max(hub, std::max(a, b)), arms++;
    }
    if (arms == 0) {
        CrossFail(ErrStr, "3D cross tile: no face has a positive outer radius.");
        return nullptr;
    }
    if (hub >= 0.5) {
        CrossFail(ErrStr, "3D cross tile: the sections do not fit in the unit cube.");
        return nullptr;
    }
    if (NegativeSpace) {
        for (const UserMicroTileBndryPrmStruct *f : faces)
            if (f->Bndry[0] > 0 || f->Bndry[1] > 0 || f->Bndry[2] > 0 || f->Bndry[3] > 0) {
                CrossFail(ErrStr, "3D cross tile: the negative space is not built with skins; "
                                  "set the boundary thicknesses to 0.");
                return nullptr;
            }
        // A hub a little wider than the widest arm leaves the space around
        // that arm a thickness everywhere.
        hub = std::min(hub * 1.25, hub + (0.5 - hub) / 2);
    }
    std::vector<TrivTVStruct *> tvs;
    const double mid[2] = {0.5, 0.5};
    const double lo[3] = {0.5 - hub, 0.5 - hub, 0.5 - hub}, hi[3] = {0.5 + hub, 0.5 + hub, 0.5 + hub};
    tvs.push_back(micro::Box(lo, hi));
    for (int f = 0; f < 6; f++) {
        const UserMicroTileBndryPrmStruct &r = *faces[f];
        const int axis = f / 2;
        const bool maxSide = f % 2 == 1;
        double a, b, c[2];
        if (Extents(r, a, b)) {
            FaceCentre(r, axis, c);
            Arm(r, axis, maxSide ? 1.0 : 0.0, maxSide ? 0.5 + hub : 0.5 - hub, c, mid, tvs);
        }
        const double *t = r.Bndry;
        if (t[0] > 0 || t[1] > 0 || t[2] > 0 || t[3] > 0) {
            if (!(t[0] > 0 && t[1] > 0 && t[2] > 0 && t[3] > 0)) {
                micro::FreeAll(tvs);
                CrossFail(ErrStr, "3D cross tile: a face's four skin thicknesses must all be positive.");
                return nullptr;
            }
            tvs.push_back(Skin(r, axis, maxSide));
        }
    }
    VPObjectStruct *tile = CrossFinish(tvs, false, "3D cross tile: the tile leaves the unit cube; "
                                                   "reduce the radii, centre shifts or helix.",
                                       ErrStr);
    if (tile == nullptr || !NegativeSpace)
        return tile;
    std::vector<TrivTVStruct *> neg;
    if (!SpaceAroundCross(faces, hub, neg)) {
        micro::FreeAll(neg);
        VPFreeObject(tile);
        CrossFail(ErrStr, "3D cross tile: an arm reaches the side of the space around it; for the "
                          "negative space reduce the centre shifts or helix.");
        return nullptr;
    }
    VPObjectStruct *both = VPGenLISTObject(nullptr);
    VPListObjectAppend(both, tile);
    VPListObjectAppend(both, micro::ListOf(neg));
    return both;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserMicroBifurcate1to2Tile(const UserMicroTileBndryPrmStruct *WMin,
                                           const UserMicroTileBndryPrmStruct *WMax1,
                                           const UserMicroTileBndryPrmStruct *WMax2,
                                           double SeparationGap, double SaddleSize, int Trivars,
                                           const char **ErrStr)
try {
    const UserMicroTileBndryPrmStruct *recs[3] = {WMin, WMax1, WMax2};
    double ext[3][2];
    for (int i = 0; i < 3; i++) {
        if (recs[i] == nullptr || !ValidRecord(*recs[i]) ||
            !Extents(*recs[i], ext[i][0], ext[i][1])) {
            CrossFail(ErrStr, "Bifurcation tile: every face needs a positive outer radius above "
                         "its inner one.");
            return nullptr;
        }
    }
    if (!(SaddleSize > 0 && SaddleSize < 0.9) || !(SeparationGap >= 0)) {
        CrossFail(ErrStr, "Bifurcation tile: the saddle size must be in (0, 0.9), the gap not negative.");
        return nullptr;
    }
    const double z0 = 0.5 - SaddleSize / 2, z1 = 0.5 + SaddleSize / 2;
    const double cx[3] = {0.5, 0.5 - SeparationGap / 2, 0.5 + SeparationGap / 2};
    double lo[3] = {1, 1, z0}, hi[3] = {0, 0, z1};
    std::vector<TrivTVStruct *> tvs;
    for (int i = 0; i < 3; i++) {
        lo[0] = std::min(lo[0], cx[i] - ext[i][0]), hi[0] = std::max(hi[0], cx[i] + ext[i][0]);
        lo[1] = std::min(lo[1], 0.5 - ext[i][1]), hi[1] = std::max(hi[1], 0.5 + ext[i][1]);
        const double c[2] = {cx[i], 0.5};
        if (i == 0)
            Arm(*recs[i], 2, 0.0, z0, c, c, tvs);
        else
            Arm(*recs[i], 2, 1.0, z1, c, c, tvs);
    }
    tvs.push_back(micro::Box(lo, hi));
    return CrossFinish(tvs, Trivars == 0,
                  "Bifurcation tile: the tile leaves the unit cube; reduce the radii or the gap.",
                  ErrStr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
