// Tiles made of boxes and rods: the Z spring, the diagonal, auxetic,
// bistable, twist/shear, bending and bistable-collapse tiles.
#include <algorithm>
#include <cmath>

#include "micro_sweep.h"
#include "user_micro.h"
#include "common/exception_guard.h"

using micro::Station;

namespace
{

void LatticeFail(const char **ErrStr, const char *Text)
{
    if (ErrStr != nullptr && Text != nullptr)
        *ErrStr = Text;
}

void AddBox(std::vector<TrivTVStruct *> &Out, double x0, double x1, double y0, double y1,
            double z0, double z1)
{
    if (!(x1 > x0 && y1 > y0 && z1 > z0)) // a part of no size is left out
        return;
    const double lo[3] = {x0, y0, z0}, hi[3] = {x1, y1, z1};
    Out.push_back(micro::Box(lo, hi));
}

// A rod along Axis whose section centre runs through Centres (plane
// coordinates) at evenly spaced axis coordinates from A0 to A1, each
// station scaled by Scales.
TrivTVStruct *Path(int Axis, double A0, double A1, const std::vector<std::array<double, 2>> &Centres,
                   const std::vector<double> &Scales, double HalfA, double HalfB, int Order)
{
    const int n = static_cast<int>(Centres.size());
    std::vector<Station> st;
    for (int k = 0; k < n; k++) {
        const size_t i = static_cast<size_t>(k);
        st.push_back({A0 + (A1 - A0) * k / (n - 1), {Centres[i][0], Centres[i][1]}, Scales[i]});
    }
    const double zero[2] = {0, 0};
    return micro::Sweep(micro::Rect(HalfA, HalfB), Axis, zero, st, std::min(Order, n));
}

// Checks the parts are in the unit cube and hands them out: one list, or a
// list of the rigid and the flexible lists when Split.
VPObjectStruct *LatticeFinish(std::vector<TrivTVStruct *> &Rigid, std::vector<TrivTVStruct *> &Flex,
                       bool Split, const char *Text, const char **ErrStr)
{
    std::vector<TrivTVStruct *> all(Rigid);
    all.insert(all.end(), Flex.begin(), Flex.end());
    if (all.empty() || !micro::InUnitCube(all)) {
        micro::FreeAll(all);
        Rigid.clear(), Flex.clear();
        LatticeFail(ErrStr, Text);
        return nullptr;
    }
    if (!Split) {
        Flex.clear(), Rigid.clear();
        return micro::ListOf(all);
    }
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    VPListObjectAppend(list, micro::ListOf(Rigid));
    VPListObjectAppend(list, micro::ListOf(Flex));
    return list;
}

bool InOpen(double x, double lo, double hi)
{
    return x > lo && x < hi;
}

} // namespace

VPObjectStruct *UserMicroZSpringTile(int SpringOrder, double SpringWidth, double SpringTrans,
                                     double SpringScale, const double CrossWidths[4],
                                     double CrossHeight)
try {
    if ((SpringOrder != 2 && SpringOrder != 3) || !InOpen(SpringWidth, 0, 1) ||
        !(SpringScale > 0) || !std::isfinite(SpringTrans) || CrossWidths == nullptr ||
        CrossHeight >= 0.5)
        return nullptr;
    std::vector<TrivTVStruct *> parts, none;
    const double h = CrossHeight > 0 ? CrossHeight : 0;
    if (h > 0)
        for (double z0 : {0.0, 1 - h}) {
            const double *w = CrossWidths;
            if (w[0] > 0)
                AddBox(parts, 0, 0.5, 0.5 - w[0] / 2, 0.5 + w[0] / 2, z0, z0 + h);
            if (w[1] > 0)
                AddBox(parts, 0.5, 1, 0.5 - w[1] / 2, 0.5 + w[1] / 2, z0, z0 + h);
            if (w[2] > 0)
                AddBox(parts, 0.5 - w[2] / 2, 0.5 + w[2] / 2, 0, 0.5, z0, z0 + h);
            if (w[3] > 0)
                AddBox(parts, 0.5 - w[3] / 2, 0.5 + w[3] / 2, 0.5, 1, z0, z0 + h);
        }
    // The spring zig-zags in X through its middle zone, scaled there.
    const double d = SpringTrans / 2;
    const std::vector<std::array<double, 2>> c = {
        {0.5, 0.5}, {0.5 + d, 0.5}, {0.5 - d, 0.5}, {0.5 + d, 0.5}, {0.5, 0.5}};
    const std::vector<double> s = {1, SpringScale, SpringScale, SpringScale, 1};
    parts.push_back(Path(2, h, 1 - h, c, s, SpringWidth / 2, SpringWidth / 2, SpringOrder));
    return LatticeFinish(parts, none, false, nullptr, nullptr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserMicroDiagTile1(double CenterSize, const double *CornerSizes,
                                   double CornerVertScale, double SmoothFactor, const double *Skin,
                                   const char **ErrStr)
try {
    if (!InOpen(CenterSize, 0, 1) || CornerSizes == nullptr || !(CornerVertScale >= 0)) {
        LatticeFail(ErrStr, "Diagonal tile: the centre size must be in (0, 1) and the vertical scale "
                     "not negative.");
        return nullptr;
    }
    std::vector<TrivTVStruct *> parts, none;
    const double hc = CenterSize / 2;
    AddBox(parts, 0.5 - hc, 0.5 + hc, 0.5 - hc, 0.5 + hc, 0.5 - hc, 0.5 + hc);
    int pos = 0, neg = 0;
    for (int i = 0; i < 8; i++) {
        const double s = std::fabs(CornerSizes[i]);
        pos += CornerSizes[i] > 0, neg += CornerSizes[i] < 0;
        if (s == 0)
            continue;
        const int bx = i & 1, by = (i >> 1) & 1, bz = (i >> 2) & 1;
        // The rod ends at the corner with its section just inside the cube.
        const double qx = bx ? 1 - s / 2 : s / 2, qy = by ? 1 - s / 2 : s / 2;
        std::vector<std::array<double, 2>> c = {{qx, qy}, {0.5, 0.5}};
        std::vector<double> sc = {1, 1};
        if (SmoothFactor > 0) {
            c.insert(c.begin() + 1, {(qx + 0.5) / 2, (qy + 0.5) / 2});
            sc.insert(sc.begin() + 1, std::max(0.2, 1 - SmoothFactor));
        }
        if (bz) {
            std::reverse(c.begin(), c.end());
            parts.push_back(Path(2, 0.5, 1, c, sc, s / 2, s / 2, 3));
        }
        else
            parts.push_back(Path(2, 0, 0.5, c, sc, s / 2, s / 2, 3));
        const double v = s * CornerVertScale;
        AddBox(parts, bx ? 1 - s : 0, bx ? 1 : s, by ? 1 - s : 0, by ? 1 : s, bz ? 1 - v : 0,
               bz ? 1 : v);
    }
    if (pos > 0 && neg > 0)
        LatticeFail(ErrStr, "Diagonal tile: corner sizes of both signs; the skin is put on Z.");
    // Skins on Z, or on Y when every corner size is negative: negative
    // values a full slab, positive ones a frame of that width.
    const bool onY = neg > 0 && pos == 0;
    for (int k = 0; Skin != nullptr && k < 2; k++) {
        const double t = std::fabs(Skin[k]);
        if (t == 0)
            continue;
        const double a0 = k == 0 ? 0 : 1 - t, a1 = k == 0 ? t : 1;
        auto slab = [&](double u0, double u1, double v0, double v1) {
            if (onY)
                AddBox(parts, u0, u1, a0, a1, v0, v1);
            else
                AddBox(parts, u0, u1, v0, v1, a0, a1);
        };
        if (Skin[k] < 0)
            slab(0, 1, 0, 1);
        else {
            slab(0, 1, 0, t), slab(0, 1, 1 - t, 1);
            slab(0, t, t, 1 - t), slab(1 - t, 1, t, 1 - t);
        }
    }
    const char *warning = ErrStr != nullptr ? *ErrStr : nullptr;
    VPObjectStruct *tile =
        LatticeFinish(parts, none, false, "Diagonal tile: the tile leaves the unit cube.", ErrStr);
    if (tile != nullptr && ErrStr != nullptr)
        *ErrStr = warning;
    return tile;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserMicroAuxeticTile(const UserMicroAuxeticPrmStruct *XMin,
                                     const UserMicroAuxeticPrmStruct *XMax,
                                     const UserMicroAuxeticPrmStruct *YMin,
                                     const UserMicroAuxeticPrmStruct *YMax,
                                     const UserMicroAuxeticPrmStruct *ZMin,
                                     const UserMicroAuxeticPrmStruct *ZMax, int CircularBars,
                                     double FlexClipRatio, int FlexibleJoints, double XYShift,
                                     const char **ErrStr)
try {
    const UserMicroAuxeticPrmStruct *faces[6] = {XMin, XMax, YMin, YMax, ZMin, ZMax};
    std::vector<TrivTVStruct *> rigid, flex;
    double hub = 0;
    for (const UserMicroAuxeticPrmStruct *f : faces) {
        if (f == nullptr || !(f->InnerJointDiam >= 0 && f->InnerJointDiam < 0.5)) {
            LatticeFail(ErrStr, "Auxetic tile: joint diameters must be in [0, 0.5).");
            return nullptr;
        }
        hub = std::max(hub, f->InnerJointDiam / 2);
    }
    if (hub == 0) {
        LatticeFail(ErrStr, "Auxetic tile: no face has a positive joint diameter.");
        return nullptr;
    }
    // The centre joint, moved in XY by the shift.
    const double cx = 0.5 + XYShift, cy = 0.5 + XYShift;
    AddBox(rigid, cx - hub, cx + hub, cy - hub, cy + hub, 0.5 - hub, 0.5 + hub);
    for (int f = 0; f < 6; f++) {
        const double r = faces[f]->InnerJointDiam / 2;
        if (r == 0)
            continue;
        const int axis = f / 2;
        const bool maxSide = f % 2 == 1;
        const int a = (axis + 1) % 3, b = (axis + 2) % 3;
        const double centre[3] = {cx, cy, 0.5};
        // Bars of the side faces bend inwards by the Poisson ratio (re-entrant).
        const double bend = axis == 2 ? 0 : -0.25 * faces[f]->PoissonRatio;
        std::vector<Station> st;
        const double face = maxSide ? 1.0 : 0.0, hubEnd = maxSide ? 0.5 + hub : 0.5 - hub;
        for (int k = 0; k < 3; k++) {
            const double s = k / 2.0;
            const double off = k == 1 ? bend : 0;
            st.push_back({face + (hubEnd - face) * s,
                          {0.5 + (centre[a] - 0.5) * s + off, 0.5 + (centre[b] - 0.5) * s},
                          1});
        }
        if (maxSide)
            std::reverse(st.begin(), st.end());
        const double zero[2] = {0, 0};
        std::vector<micro::Section> secs =
            CircularBars ? micro::Ellipse(r, r, 0) : std::vector<micro::Section>{micro::Rect(r, r)};
        for (const micro::Section &sec : secs) {
            TrivTVStruct *bar = micro::Sweep(sec, axis, zero, st, 3);
            if (FlexibleJoints)
                micro::SplitRod(bar, FlexClipRatio, rigid, flex);
            else
                rigid.push_back(bar);
        }
        if (faces[f]->HasOutJoint) {
            // A pad on the face for the neighbour's joint.
            double lo[3], hi[3];
            lo[a] = 0.5 - r, hi[a] = 0.5 + r, lo[b] = 0.5 - r, hi[b] = 0.5 + r;
            lo[axis] = maxSide ? 1 - r : 0, hi[axis] = maxSide ? 1 : r;
            AddBox(rigid, lo[0], hi[0], lo[1], hi[1], lo[2], hi[2]);
        }
    }
    const bool split = !flex.empty();
    return LatticeFinish(rigid, flex, split, "Auxetic tile: the tile leaves the unit cube; reduce the "
                                      "diameters, Poisson ratio or shift.", ErrStr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

namespace
{

// The weight's rods of the bistable tiles: from the frame's inner side at
// Frame to the weight's side at Weight along Axis, tilted by Angle in the
// plane's first axis, arched by Spring.
void BiStableRod(int Axis, double Frame, double Weight, double Centre0, double Centre1,
                 double Angle, double Spring, double HalfA, double HalfB, double Clip,
                 std::vector<TrivTVStruct *> &Rigid, std::vector<TrivTVStruct *> &Flex)
{
    const double len = std::fabs(Weight - Frame);
    const double rise = len * std::tan(Angle * M_PI / 180);
    std::vector<std::array<double, 2>> c = {{Centre0 - rise, Centre1},
                                            {Centre0 - rise / 2 + Spring * len / 2, Centre1},
                                            {Centre0, Centre1}};
    if (Weight < Frame)
        std::reverse(c.begin(), c.end());
    micro::SplitRod(Path(Axis, std::min(Frame, Weight), std::max(Frame, Weight), c, {1, 1, 1},
                         HalfA, HalfB, 3),
                    Clip, Rigid, Flex);
}

bool BiStableValues(double F, double T, double Angle, double Wx, double Wy, double Wz,
                    const char **ErrStr)
{
    if (!InOpen(F, 0, 0.5) || !InOpen(T, 0, F + 1e-12) || !(std::fabs(Angle) <= 45) ||
        !InOpen(Wx, 0, 1) || !InOpen(Wy, 0, 1) || !InOpen(Wz, 0, 1.0 + 1e-12)) {
        LatticeFail(ErrStr, "BiStable tile: the frame must be in (0, 0.5), the rods thinner than it, "
                     "the angle within 45 degrees and the weight inside the tile.");
        return false;
    }
    return true;
}

} // namespace

VPObjectStruct *UserMicroBiStableTile2D(double FrameSize, double FrameHorGap, double RodsThickness,
                                        double RodsSpring, double RodsAngle, double FlexClipRatio,
                                        double WeightX, double WeightY, double WeightZ,
                                        const char **ErrStr)
try {
    if (!BiStableValues(FrameSize, RodsThickness, RodsAngle, WeightX, WeightY, WeightZ, ErrStr))
        return nullptr;
    const double F = FrameSize, g = FrameHorGap > 0 ? FrameHorGap : 0, t = WeightZ;
    std::vector<TrivTVStruct *> rigid, flex;
    // A square frame, its sides moved in by the gap, the tile WeightZ thick.
    AddBox(rigid, g, 1 - g, 0, F, 0, t);
    AddBox(rigid, g, 1 - g, 1 - F, 1, 0, t);
    AddBox(rigid, g, g + F, F, 1 - F, 0, t);
    AddBox(rigid, 1 - g - F, 1 - g, F, 1 - F, 0, t);
    AddBox(rigid, 0.5 - WeightX / 2, 0.5 + WeightX / 2, 0.5 - WeightY / 2, 0.5 + WeightY / 2, 0, t);
    for (int side = 0; side < 2; side++) {
        const double frame = side ? 1 - g - F : g + F;
        const double weight = side ? 0.5 + WeightX / 2 : 0.5 - WeightX / 2;
        BiStableRod(0, frame, weight, 0.5, t / 2, RodsAngle, RodsSpring, RodsThickness / 2,
                    t / 2, FlexClipRatio, rigid, flex);
    }
    return LatticeFinish(rigid, flex, true, "BiStable tile: the rods leave the tile; reduce the angle, "
                                     "spring or gap.", ErrStr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserMicroBiStableTile3D(double FrameSize, double RodsThickness, double RodsSpring,
                                        double RodsAngle, double FlexClipRatio, double WeightX,
                                        double WeightY, double WeightZ, const char **ErrStr)
try {
    if (!BiStableValues(FrameSize, RodsThickness, RodsAngle, WeightX, WeightY, WeightZ, ErrStr))
        return nullptr;
    const double F = FrameSize, h = RodsThickness / 2;
    std::vector<TrivTVStruct *> rigid, flex;
    // Four walls, the weight in the middle, a rod from each wall.
    AddBox(rigid, 0, F, 0, 1, 0, 1);
    AddBox(rigid, 1 - F, 1, 0, 1, 0, 1);
    AddBox(rigid, F, 1 - F, 0, F, 0, 1);
    AddBox(rigid, F, 1 - F, 1 - F, 1, 0, 1);
    AddBox(rigid, 0.5 - WeightX / 2, 0.5 + WeightX / 2, 0.5 - WeightY / 2, 0.5 + WeightY / 2,
           0.5 - WeightZ / 2, 0.5 + WeightZ / 2);
    for (int side = 0; side < 2; side++) {
        // Along X the plane is (y, z); along Y it is (z, x): the tilt goes in z.
        BiStableRod(0, side ? 1 - F : F, side ? 0.5 + WeightX / 2 : 0.5 - WeightX / 2, 0.5, 0.5,
                    0, 0, h, h, FlexClipRatio, rigid, flex);
        BiStableRod(1, side ? 1 - F : F, side ? 0.5 + WeightY / 2 : 0.5 - WeightY / 2, 0.5, 0.5,
                    RodsAngle, RodsSpring, h, h, FlexClipRatio, rigid, flex);
    }
    return LatticeFinish(rigid, flex, true, "BiStable tile: the rods leave the tile; reduce the angle "
                                     "or spring.", ErrStr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserMicroMakeTwistShearTile(double BaseHeight, double RodWidth, double RodSpace,
                                            double XTwistShift, double MidRodScale,
                                            double ElasticFrac, const char **ErrStr)
try {
    if (!InOpen(BaseHeight, 0, 0.5) || !InOpen(RodWidth, 0, 1) || !(RodSpace > 0) ||
        !(MidRodScale > 0) || !(std::fabs(XTwistShift) + RodWidth <= 1)) {
        LatticeFail(ErrStr, "Twist/shear tile: the base must be in (0, 0.5), the rods positive and "
                     "their shift plus width within the tile.");
        return nullptr;
    }
    std::vector<TrivTVStruct *> rigid, flex;
    AddBox(rigid, 0, 1, 0, 1, 0, BaseHeight);
    AddBox(rigid, 0, 1, 0, 1, 1 - BaseHeight, 1);
    // Parallel rods across Y, centred in the tile, each shifted by the
    // twist from the bottom base to the top one.
    const int n = static_cast<int>(std::floor((1 - RodWidth) / RodSpace + 1e-9)) + 1;
    const double y0 = 0.5 - (n - 1) * RodSpace / 2;
    for (int k = 0; k < n; k++) {
        const double y = y0 + k * RodSpace;
        const double x0 = 0.5 - XTwistShift / 2, x1 = 0.5 + XTwistShift / 2;
        const std::vector<std::array<double, 2>> c = {{x0, y}, {(x0 + x1) / 2, y}, {x1, y}};
        TrivTVStruct *rod = Path(2, BaseHeight, 1 - BaseHeight, c, {1, MidRodScale, 1},
                                 RodWidth / 2, RodWidth / 2, 3);
        micro::SplitRod(rod, ElasticFrac, rigid, flex);
    }
    return LatticeFinish(rigid, flex, !flex.empty(),
                  "Twist/shear tile: the rods leave the tile; reduce their width or scale.",
                  ErrStr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserMicroBendingTile(const double *FlexWidthHeight, double RigidLength, int BendXY,
                                     int Merged, const char **ErrStr)
try {
    if (FlexWidthHeight == nullptr || !InOpen(RigidLength, 0, 0.5) ||
        !InOpen(FlexWidthHeight[0], 0, 1.0 + 1e-12) || !InOpen(FlexWidthHeight[1], 0, 1.0 + 1e-12)) {
        LatticeFail(ErrStr, "Bending tile: the rigid length must be in (0, 0.5) and the flexible width "
                     "and height in (0, 1].");
        return nullptr;
    }
    const double L = RigidLength, w = FlexWidthHeight[0] / 2, h = FlexWidthHeight[1] / 2;
    std::vector<TrivTVStruct *> rigid, flex;
    AddBox(rigid, 0, L, 0, 1, 0, 1);
    AddBox(rigid, 1 - L, 1, 0, 1, 0, 1);
    // A thin beam (width along Z, height along Y) bends about Y.
    AddBox(flex, L, 1 - L, 0.5 - h, 0.5 + h, 0.5 - w, 0.5 + w);
    if (BendXY) {
        AddBox(rigid, L, 1 - L, 0, L, 0, 1);
        AddBox(rigid, L, 1 - L, 1 - L, 1, 0, 1);
        AddBox(flex, 0.5 - h, 0.5 + h, L, 1 - L, 0.5 - w, 0.5 + w);
    }
    return LatticeFinish(rigid, flex, !Merged, "Bending tile: the tile leaves the unit cube.", ErrStr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserMicroBiStableCollapse2D(double FrameThickness, double JointsSize,
                                            double SideJointLevel, double FlexClipRatio,
                                            const double Helix[3], const char **ErrStr)
try {
    const double e = FrameThickness / 2; // the ring's width, and the joints' depth
    if (!InOpen(FrameThickness, 0, 0.5) || !InOpen(JointsSize, 0, 1) ||
        !InOpen(SideJointLevel, 0, 1) || Helix == nullptr) {
        LatticeFail(ErrStr, "BiStable collapse tile: frame thickness in (0, 0.5), joints size and "
                     "level in (0, 1).");
        return nullptr;
    }
    const double j = JointsSize / 2, y = SideJointLevel, thick = 1.0;
    std::vector<TrivTVStruct *> rigid, flex;
    // A square ring inset by e, joined to the tile's sides by four joints.
    AddBox(rigid, e, 1 - e, e, 2 * e, 0, thick);
    AddBox(rigid, e, 1 - e, 1 - 2 * e, 1 - e, 0, thick);
    AddBox(rigid, e, 2 * e, 2 * e, 1 - 2 * e, 0, thick);
    AddBox(rigid, 1 - 2 * e, 1 - e, 2 * e, 1 - 2 * e, 0, thick);
    AddBox(rigid, 0, e, y - j, y + j, 0, thick);
    AddBox(rigid, 1 - e, 1, y - j, y + j, 0, thick);
    AddBox(rigid, 0.5 - j, 0.5 + j, 0, e, 0, thick);
    AddBox(rigid, 0.5 - j, 0.5 + j, 1 - e, 1, 0, thick);
    // An arch across the ring that snaps through; with loops it winds as
    // many times, by the minor radius (a fraction of the room), its rise
    // set by the major radius.
    const int loops = static_cast<int>(std::max(0.0, std::floor(Helix[0])));
    const double room = 1 - 4 * e - e; // inside the ring, less the arch's width
    const double rise = loops > 0 ? room * std::min(0.5, Helix[2] / 10) : room / 4;
    const int n = loops > 0 ? 8 * loops + 1 : 3;
    std::vector<std::array<double, 2>> c;
    for (int k = 0; k < n; k++) {
        const double s = static_cast<double>(k) / (n - 1);
        double off = rise * std::sin(M_PI * s);
        if (loops > 0)
            off += Helix[1] * room / 4 * std::sin(2 * M_PI * loops * s) * std::sin(M_PI * s);
        c.push_back({0.5 * thick, 2 * e + e / 2 + room / 4 + off});
    }
    // The arch runs along X; its plane is (y, z), so the offsets go first.
    for (auto &p : c)
        std::swap(p[0], p[1]);
    micro::SplitRod(Path(0, 2 * e, 1 - 2 * e, c, std::vector<double>(c.size(), 1.0), e / 2,
                         thick / 2, loops > 0 ? 4 : 3),
                    FlexClipRatio, rigid, flex);
    return LatticeFinish(rigid, flex, !flex.empty(),
                  "BiStable collapse tile: the arch leaves the ring; reduce the radii.", ErrStr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserMicroBiStableCollapse2DXY(double FrameThickness, double JointsSize,
                                              double FlexClipRatio, const char **ErrStr)
try {
    const double e = FrameThickness / 2;
    if (!InOpen(FrameThickness, 0, 0.5) || !InOpen(JointsSize, 0, 1)) {
        LatticeFail(ErrStr, "BiStable collapse XY tile: frame thickness in (0, 0.5), joints size "
                            "in (0, 1).");
        return nullptr;
    }
    const double j = JointsSize / 2;
    std::vector<TrivTVStruct *> rigid, flex;
    AddBox(rigid, e, 1 - e, e, 2 * e, 0, 1);
    AddBox(rigid, e, 1 - e, 1 - 2 * e, 1 - e, 0, 1);
    AddBox(rigid, e, 2 * e, 2 * e, 1 - 2 * e, 0, 1);
    AddBox(rigid, 1 - 2 * e, 1 - e, 2 * e, 1 - 2 * e, 0, 1);
    // Joints in the middle of every side, so the tile repeats both ways.
    AddBox(rigid, 0, e, 0.5 - j, 0.5 + j, 0, 1);
    AddBox(rigid, 1 - e, 1, 0.5 - j, 0.5 + j, 0, 1);
    AddBox(rigid, 0.5 - j, 0.5 + j, 0, e, 0, 1);
    AddBox(rigid, 0.5 - j, 0.5 + j, 1 - e, 1, 0, 1);
    // Two arches at different heights cross without touching; each keeps a
    // tenth of the height off its Z face so stacked tiles meet in the ring
    // and the joints only.
    const double room = 1 - 5 * e, rise = room / 4, half = 0.2;
    std::vector<std::array<double, 2>> cx, cy;
    for (int k = 0; k < 3; k++) {
        const double off = 2 * e + e / 2 + room / 4 + rise * std::sin(M_PI * k / 2.0);
        cx.push_back({off, 0.25}); // along X: plane (y, z)
        cy.push_back({0.75, off}); // along Y: plane (z, x)
    }
    const std::vector<double> ones(3, 1.0);
    micro::SplitRod(Path(0, 2 * e, 1 - 2 * e, cx, ones, e / 2, half, 3), FlexClipRatio, rigid, flex);
    micro::SplitRod(Path(1, 2 * e, 1 - 2 * e, cy, ones, half, e / 2, 3), FlexClipRatio, rigid, flex);
    return LatticeFinish(rigid, flex, !flex.empty(),
                         "BiStable collapse XY tile: an arch leaves the ring.", ErrStr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

VPObjectStruct *UserMicro4SidedTextureRagTile(double StrandWidth, int NumStrands, int Order)
try {
    // More strands than this give sections thinner than the tolerances the
    // tiles are compared with.
    constexpr int kMaxStrands = 64;
    if (!InOpen(StrandWidth, 0, 1) || NumStrands < 1 || NumStrands > kMaxStrands ||
        (Order != 2 && Order != 3))
        return nullptr;
    const int n = NumStrands;
    const double pitch = 1.0 / n, half = StrandWidth * pitch / 2;
    // Crossing strands sit a quarter above and below the middle, a sixteenth
    // thick at most, so they never touch at a crossing.
    const double lift = 0.25, thick = std::min(half, 1.0 / 16);
    std::vector<TrivTVStruct *> parts, none;
    for (int a = 0; a < n; a++) {
        const double at = (a + 0.5) * pitch;
        // Stations every half pitch: the middle height on the sides and
        // between crossings, over or under at each crossing.
        std::vector<std::array<double, 2>> alongX, alongY;
        for (int s = 0; s <= 2 * n; s++) {
            double z = 0.5;
            if (s % 2 == 1) {
                const int b = s / 2;
                z += ((a + b) % 2 == 0 ? lift : -lift);
                alongY.push_back({0.5 - (z - 0.5), at}); // Y strands take the other side
            } else {
                alongY.push_back({0.5, at});
            }
            alongX.push_back({at, z});
        }
        const std::vector<double> ones(alongX.size(), 1.0);
        parts.push_back(Path(0, 0, 1, alongX, ones, half, thick, Order));
        parts.push_back(Path(1, 0, 1, alongY, ones, thick, half, Order));
    }
    return LatticeFinish(parts, none, false, nullptr, nullptr);
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}
