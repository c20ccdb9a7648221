// The three slice functions: two parallel sheets (a planar profile extruded
// along an axis, the second a spacing away) cut the object into the part
// beyond each sheet, so the two pieces interlock with that clearance.
#include <algorithm>
#include <cmath>

#include "KelmoDllPuzzles.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrInsertResult.h"
#include "geom.h"
#include "mvar.h"
#include "prim.h"
#include "symb.h"

// Reads the parameters of three modeling functions, builds two trimming sheets and either previews
// them or cuts the object. Constructors bind each parameter to a numbered slot, and the entry
// functions at the end set input limits by the same numbers on the first run. The linear function
// builds its profiles from points, while the rounded and custom ones splice a knob into a user
// curve and offset the result. Both routes meet in PzlSlcShowOrCut, which turns the sheets to face
// apart, then shows them or intersects the object with a prism grown from each. Intermediate
// curves are freed as soon as the sheets exist.
VrnMdlrPuzzleLinearSliceLclClass::VrnMdlrPuzzleLinearSliceLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI)
{
    // Slots run from 1 in this order, so TMin is 2 and ShapesDistance is 6. PzlLinearSlice sets
    // its limits by these numbers; a reordering here must be matched there.
    BindInOrder(1, &Object, &TMin, &Dt, &Spacing, &NumPieces, &ShapesDistance, &ExtrudeDir,
                &TransVector, &CurveScale);
}

VrnMdlrPuzzleLinearSliceLclClass::~VrnMdlrPuzzleLinearSliceLclClass() = default;

VrnMdlrPuzzleRoundSliceLclClass::VrnMdlrPuzzleRoundSliceLclClass(const VrnMdlrFuncInfoStruct *FI,
                                                                 bool Custom)
    : VrnMdlrKitData(FI)
{
    // The custom rows hold the second curve at 3 and the rest one further on.
    const int s = Custom ? 1 : 0;
    BindInOrder(1, &Object, &Curve);
    Bind(3 + s, &TMin);
    Bind(4 + s, &Dt);
    Bind(5 + s, &Negate);
    Bind(6 + s, &Spacing);
    Bind(7 + s, &ExtrudeDir);
    Bind(8 + s, &TransVector);
    Bind(9 + s, &RoundingRadius);
    Bind(10 + s, &CurveScale);
}

VrnMdlrPuzzleRoundSliceLclClass::~VrnMdlrPuzzleRoundSliceLclClass() = default;

VrnMdlrPuzzleCustomSliceLclClass::VrnMdlrPuzzleCustomSliceLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrPuzzleRoundSliceLclClass(FI, true)
{
    // Fills the slot the base constructor leaves free when it is called with true.
    Bind(3, &Curve2);
}

VrnMdlrPuzzleCustomSliceLclClass::~VrnMdlrPuzzleCustomSliceLclClass() = default;

namespace
{

// Shortest length accepted between two end points before it is used as a scale or divisor.
constexpr double kChordMin = 1e-10;

// Evaluates to a plain 3D point whatever the point type: weights are divided out and coordinates
// the type lacks become 0. A rational planar value of weight 2 with 4 and 6 gives (2, 3, 0).
void CrvPoint(const CagdCrvStruct *Crv, double T, double P[3])
{
    double buf[CAGD_MAX_PT_SIZE];
    CagdCrvEvalToData(Crv, T, buf);
    const bool rational = CAGD_IS_RATIONAL_PT(Crv->PType);
    const int n = CAGD_NUM_OF_PT_COORD(Crv->PType);
    // A polynomial point has no weight slot.
    const double w = rational && buf[0] != 0.0 ? buf[0] : 1.0;
    const double *xyz = rational ? buf + 1 : buf;
    for (int k = 0; k < 3; k++)
        P[k] = k < n ? xyz[k] / w : 0.0;
}

void SrfPoint(const CagdSrfStruct *Srf, double U, double V, double P[3])
{
    double buf[CAGD_MAX_PT_SIZE];
    CagdSrfEvalToData(Srf, U, V, buf);
    const bool rational = CAGD_IS_RATIONAL_PT(Srf->PType);
    const int n = CAGD_NUM_OF_PT_COORD(Srf->PType);
    // A polynomial point has no weight slot.
    const double w = rational && buf[0] != 0.0 ? buf[0] : 1.0;
    const double *xyz = rational ? buf + 1 : buf;
    for (int k = 0; k < 3; k++)
        P[k] = k < n ? xyz[k] / w : 0.0;
}

// Curve moved by Translate and then by the uniform Scale about the origin.
void MoveAndScale(CagdCrvStruct *Crv, const double Translate[3], double Scale)
{
    VornHmgnMatType t, s;
    MatGenMatTrans(Translate[0], Translate[1], Translate[2], t);
    MatGenMatUnifScale(Scale, s);
    MatMultTwo4by4(t, t, s);
    CagdCrvMatTransform(Crv, t);
}

// U of the sheet follows the curve and V follows E, which SheetPrism relies on. The curve stays
// with the caller, who also owns the new surface.
CagdSrfStruct *Extrude(const CagdCrvStruct *Crv, const double E[3])
{
    CagdVecStruct vec = {};
    for (int k = 0; k < 3; k++)
        vec.Vec[k] = E[k];
    return CagdExtrudeSrf(Crv, &vec);
}

// The clamp keeps the result usable as an index into the three-element box arrays, even if nothing
// valid is selected.
int AxisOf(const VrnMdlrOptionsParamStruct &Dir)
{
    return std::clamp(Dir.GetSelected(), 0, 2);
}

// The two sheets of the linear slice.
void LinearSheets(VrnMdlrFuncInfoStruct *FI, VrnMdlrPuzzleLinearSliceLclClass *D,
                  const VPObjectStruct *Obj)
{
    double mn[3], mx[3];
    if (!PzlBox(Obj, mn, mx))
        return;
    // The two axes across the extrusion, in cyclic order: for a = 1 they are 2 and 0.
    const int a = AxisOf(D->ExtrudeDir), i1 = (a + 1) % 3, i2 = (a + 2) % 3;
    // Zero or negative counts become 1 before the cast, which would otherwise turn a negative
    // number into a huge one.
    const unsigned n = static_cast<unsigned>(std::max(1, D->NumPieces));
    const std::vector<PzlPt2> p = PzlSlcLinearProfile(mn[i1], mx[i1], mn[i2], mx[i2], D->TMin,
                                                      D->Dt, D->ShapesDistance, n,
                                                      D->TransVector[1], D->CurveScale);
    // Derived from the finished first profile, so every change to that profile carries over to the
    // second sheet.
    const std::vector<PzlPt2> q = PzlSlcGapProfile(p, D->Spacing);
    auto toSpace = [&](const std::vector<PzlPt2> &Profile) {
        std::vector<std::array<double, 3>> pts;
        for (const PzlPt2 &pt : Profile) {
            std::array<double, 3> s{};
            s[i1] = pt.U + D->TransVector[0];
            s[i2] = pt.V;
            // The profile starts 0.1 below the box and the extrusion is 0.2 longer than it, so the
            // sheet passes both ends. A box from 0 to 5 gives a sheet from -0.1 to 5.1.
            s[a] = mn[a] - 0.1;
            pts.push_back(s);
        }
        return pts;
    };
    CagdCrvStruct *c1 = PzlPolylineCurve(toSpace(p));
    CagdCrvStruct *c2 = PzlPolylineCurve(toSpace(q));
    double e[3] = {0.0, 0.0, 0.0};
    e[a] = mx[a] - mn[a] + 0.2;
    CagdSrfStruct *s1 = c1 != nullptr ? Extrude(c1, e) : nullptr;
    CagdSrfStruct *s2 = c2 != nullptr ? Extrude(c2, e) : nullptr;
    CagdCrvFree(c1);
    CagdCrvFree(c2);
    if (s1 == nullptr || s2 == nullptr) {
        CagdSrfFree(s1);
        CagdSrfFree(s2);
        return;
    }
    // Both sheets are handed over here and must not be freed afterwards.
    PzlSlcShowOrCut(FI, Obj, s1, s2, D->GetName());
}

// The sheets of the rounded and custom slices: the user curve with Knob
// spliced in and its offset, turned into the plane across the axis.
void CurvedSheets(VrnMdlrFuncInfoStruct *FI, VrnMdlrPuzzleRoundSliceLclClass *D,
                  const CagdCrvStruct *Knob)
{
    const auto *obj = static_cast<const VPObjectStruct *>(D->Object.Obj);
    const auto *curve = static_cast<const CagdCrvStruct *>(D->Curve.Obj);
    // Cancelling and inputs not yet picked end quietly. Knob is only read, so the caller frees it
    // on every path.
    if (FI->Event == VRN_MDLR_EVENT_CANCEL || obj == nullptr || curve == nullptr || Knob == nullptr)
        return;
    double mn[3], mx[3];
    if (!PzlBox(obj, mn, mx))
        return;
    CagdBBoxStruct cb;
    if (!CagdCrvBBox(curve, &cb))
        return;
    // The curve is reduced to two coordinates further down, which would silently flatten a curve
    // with real height.
    if (cb.Max[2] - cb.Min[2] > 1e-5) {
        KelmoMdlrDllStatusPrintf(FI, 0, "PzlSlc: Input curve must be an XY curve.\n");
        return;
    }
    const int a = AxisOf(D->ExtrudeDir);
    // The sum is not limited beforehand: TMin 0.6 with Dt 0.5 gives 1.1, which PzlSlcSpliceKnob
    // refuses with a message.
    CagdCrvStruct *c = PzlSlcSpliceKnob(FI, curve, Knob, mn, mx, a, D->CurveScale, D->TMin,
                                        D->TMin + D->Dt, D->RoundingRadius);
    if (c == nullptr)
        return;
    // The offset is taken in the XY plane. Rational curves go to a rational type so that their
    // weights survive.
    CagdCrvStruct *c2 =
        CagdCoerceCrvTo(c, CAGD_IS_RATIONAL_PT(c->PType) ? CAGD_PT_P2_TYPE : CAGD_PT_E2_TYPE, false);
    // The loops an offset makes in corners rounded tighter than the spacing
    // are cut away: the second sheet must not cross itself.
    CagdCrvStruct *o =
        c2 != nullptr ? SymbCrvAdapOffsetTrim(c2, D->Spacing, D->Spacing * 0.025, nullptr, false) : nullptr;
    CagdCrvFree(c2);
    if (o == nullptr) {
        CagdCrvFree(c);
        return;
    }
    double m[3], e[3] = {0.0, 0.0, 0.0};
    for (int k = 0; k < 3; k++)
        m[k] = (mn[k] + mx[k]) / 2.0;
    // One and a half box lengths, centred on the box: for 0 to 10 the extrusion is 15 long and
    // starts at -2.5, leaving a quarter of the length over at each end.
    e[a] = (mx[a] - mn[a]) * 1.5;
    m[a] -= e[a] / 2.0;
    // The planar curve laid across the axis; Negate takes the other sense.
    VornHmgnMatType r;
    const double sense = D->Negate ? 1.0 : -1.0;
    // A quarter turn about Y or X brings the curve's normal from Z onto the extrusion axis. Along
    // Z no tilt is needed, so Negate is a half turn in the plane instead.
    if (a == 0)
        MatGenMatRotY1(sense * M_PI / 2.0, r);
    else if (a == 1)
        MatGenMatRotX1(sense * M_PI / 2.0, r);
    else if (D->Negate)
        MatGenMatRotZ1(M_PI, r);
    else
        MatGenUnitMat(r);
    // The user's shift is added after the turn, so it is measured along the world axes and not in
    // the plane of the curve.
    for (int k = 0; k < 3; k++)
        m[k] += D->TransVector[k];
    // The third coordinate has to return before the rotation, since the turned curve leaves the XY
    // plane.
    CagdCrvStruct *e3c = CagdCoerceCrvTo(c, CAGD_IS_RATIONAL_PT(c->PType) ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE, false);
    CagdCrvStruct *e3o = CagdCoerceCrvTo(o, CAGD_IS_RATIONAL_PT(o->PType) ? CAGD_PT_P3_TYPE : CAGD_PT_E3_TYPE, false);
    CagdCrvFree(c);
    CagdCrvFree(o);
    CagdSrfStruct *s1 = nullptr, *s2 = nullptr;
    if (e3c != nullptr && e3o != nullptr) {
        for (CagdCrvStruct *crv : {e3c, e3o}) {
            // Rotation comes first because PzlSlcSpliceKnob left the chord's midpoint at the
            // origin; moving first would swing the curve around the origin.
            CagdCrvMatTransform(crv, r);
            CagdCrvTransform(crv, m, 1.0);
        }
        s1 = Extrude(e3c, e);
        s2 = Extrude(e3o, e);
    }
    CagdCrvFree(e3c);
    CagdCrvFree(e3o);
    if (s1 == nullptr || s2 == nullptr) {
        CagdSrfFree(s1);
        CagdSrfFree(s2);
        return;
    }
    PzlSlcShowOrCut(FI, obj, s1, s2, D->GetName());
}

// The closed prism on the side a sheet faces: its profile (the sheet at
// the start of its extrusion) closed far out on that side, extruded as the
// sheet is.
VPObjectStruct *SheetPrism(const CagdSrfStruct *Sheet)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(Sheet, &u0, &u1, &v0, &v1);
    // A polyline profile is exact at its knots; a curve is sampled finely.
    std::vector<double> params;
    // In an order 2 spline with doubled end knots, indices 1 to ULength visit each corner once:
    // knots 0, 0, 1, 2, 3, 3 with four points give 0, 1, 2, 3.
    if (Sheet->UOrder == 2 && Sheet->GType == CAGD_SBSPLINE_TYPE)
        for (int i = 1; i <= Sheet->ULength; i++)
            params.push_back(Sheet->UKnotVector[i]);
    else
        for (int i = 0; i <= 400; i++)
            params.push_back(u0 + (u1 - u0) * i / 400.0);
    std::vector<std::array<double, 3>> ring;
    for (double u : params) {
        std::array<double, 3> p{};
        SrfPoint(Sheet, u, v0, p.data());
        // Repeated points (a curve's joints) make degenerate edges.
        if (!ring.empty() && std::hypot(p[0] - ring.back()[0], p[1] - ring.back()[1],
                                        p[2] - ring.back()[2]) < 1e-9)
            continue;
        ring.push_back(p);
    }
    double top[3], n[3] = {0, 0, 0};
    // The extrusion vector is read off the sheet itself, so it still holds after
    // PzlSlcOrientSheets has reversed a direction.
    SrfPoint(Sheet, u0, v1, top);
    CagdSrfNormalToData(Sheet, u0, v0, true, n);
    const std::array<double, 3> &a = ring.front(), &b = ring.back();
    const double e[3] = {top[0] - a[0], top[1] - a[1], top[2] - a[2]};
    double c[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    // Normalizes in place and returns the former length. A zero vector is left alone and returns
    // 0, which the check below uses to detect degenerate sheets.
    auto unit = [](double V[3]) {
        const double l = std::sqrt(V[0] * V[0] + V[1] * V[1] + V[2] * V[2]);
        for (int k = 0; l > 0.0 && k < 3; k++)
            V[k] /= l;
        return l;
    };
    double eu[3] = {e[0], e[1], e[2]};
    const double le = unit(eu), lc = unit(c);
    // The facing side across the chord and the extrusion.
    double m[3];
    // Removing the parts of the normal along chord and extrusion leaves the direction straight out
    // from the sheet as a whole, even where its first segment slants. Normal (0.6, 0.8, 0) with
    // chord X and extrusion Z leaves (0, 0.8, 0), then (0, 1, 0).
    const double nc = n[0] * c[0] + n[1] * c[1] + n[2] * c[2];
    const double ne = n[0] * eu[0] + n[1] * eu[1] + n[2] * eu[2];
    for (int k = 0; k < 3; k++)
        m[k] = n[k] - nc * c[k] - ne * eu[k];
    // The first operand also normalizes m, so it has to stay first. Null comes back for a profile
    // whose ends meet, a sheet without length, or a normal with no part across; the caller reports
    // it as a failed cut.
    if (unit(m) < 1e-12 || le <= 0.0 || lc <= 0.0)
        return nullptr;
    // Scales with the sheet: chord 4 and extrusion 6 give a distance of 100.
    const double far = 10.0 * (lc + le);
    ring.push_back({b[0] + far * m[0], b[1] + far * m[1], b[2] + far * m[2]});
    ring.push_back({a[0] + far * m[0], a[1] + far * m[1], a[2] + far * m[2]});
    VPVertexStruct *head = nullptr;
    // Each new vertex is put in front of the list, so walking the ring backwards leaves the list
    // in ring order.
    for (auto it = ring.rbegin(); it != ring.rend(); ++it) {
        head = VPAllocVertex2(head);
        for (int k = 0; k < 3; k++)
            head->Coord[k] = (*it)[k];
    }
    VPObjectStruct *profile = VPGenPOLYObject(VPAllocPolygon(0, head, nullptr));
    const VornVecType dir = {e[0], e[1], e[2]};
    // Both caps are needed to make the prism a closed solid for the boolean.
    VPObjectStruct *prism = PrimGenEXTRUDEObject(profile, dir, PRIM_CAP_BOTTOM | PRIM_CAP_TOP);
    VPFreeObject(profile);
    return prism;
}

// Shift is 0 for the rounded and 1 for the custom layout. The slots of Negate, ExtrudeDir and
// TransVector get no limits.
void RoundDomains(VrnMdlrFuncInfoStruct *FI, int Shift)
{
    // TMin stays clear of 0 and 1, so some of the user curve remains before the knob.
    KelmoMdlrDllSetRealInputDomain(FI, 0.0001, 0.9999, 3 + Shift, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 0.0, 0.9998, 4 + Shift, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 0.0, kPzlInfinity, 6 + Shift, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 0.001, kPzlInfinity, 9 + Shift, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 0.01, kPzlInfinity, 10 + Shift, 0);
}

} // namespace

CagdCrvStruct *PzlSlcRoundKnob()
{
    CagdCrvStruct *knob = BspPeriodicCrvNew(7, 4, false, CAGD_PT_E3_TYPE);
    if (knob == nullptr)
        return nullptr;
    // Row 0 of Points is the weight row, which this non-rational type does not use, so x, y and z
    // go to rows 1 to 3.
    for (int i = 0; i < 7; i++)
        for (int k = 0; k < 3; k++)
            knob->Points[k + 1][i] = kPzlSlcRoundKnobPts[i][k];
    // Open end knots make the curve start and finish exactly on its first and last control points,
    // which splicing needs.
    BspKnotUniformOpen(7, 4, knob->KnotVector);
    return knob;
}

// Replaces the stretch of Curve between T1 and T2 with Knob, rounds the corners if asked, then
// centres and sizes the result for the box. Knob must run from (0, 0) to (1, 0). The caller owns
// the returned curve; null means a status message has been printed.
CagdCrvStruct *PzlSlcSpliceKnob(VrnMdlrFuncInfoStruct *FI, const CagdCrvStruct *Curve,
                                const CagdCrvStruct *Knob, const double Min[3], const double Max[3],
                                int A, double Scale, double T1, double T2, double Radius)
{
    if (T1 < 0.0 || T1 > 1.0 || T2 < 0.0 || T2 > 1.0) {
        KelmoMdlrDllStatusPrintf(FI, 0, "PzlSlc: Invalid input domain.");
        return nullptr;
    }
    if (T1 > T2)
        std::swap(T1, T2);
    CagdCrvStruct *work = nullptr;
    if (Curve->GType == CAGD_CBEZIER_TYPE)
        work = CagdCnvrtBzr2BspCrv(Curve);
    else if (Curve->GType == CAGD_CBSPLINE_TYPE && !Curve->Periodic)
        work = CagdCrvCopy(Curve);
    if (work == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "PzlSlc: Invalid input curve.\n");
        return nullptr;
    }
    // Makes T1 and T2 fractions of the parameter range: on a curve running from 2 to 6, 0.25 means
    // the old parameter 3.
    CagdCrvSetDomain(work, 0.0, 1.0);
    CagdCrvStruct *r = nullptr;
    // With practically no gap there is nothing to replace, and the curve goes on without a knob.
    if (std::abs(T1 - T2) < 1e-5)
        r = CagdCrvCopy(work);
    else {
        CagdCrvStruct *h = CagdCrvRegionFromCrv(work, 0.0, T1);
        CagdCrvStruct *l = CagdCrvRegionFromCrv(work, T2, 1.0);
        double pa[3], pb[3];
        CrvPoint(work, T1, pa);
        CrvPoint(work, T2, pb);
        pa[2] = pb[2] = 0.0;
        const double d = std::hypot(pb[0] - pa[0], pb[1] - pa[1]);
        // If the two cut points coincide, the knob would shrink to nothing. It stays null, so r
        // does too, and the common error exit below reports it.
        CagdCrvStruct *knob = d >= kChordMin ? CagdCrvCopy(Knob) : nullptr;
        if (knob != nullptr && h != nullptr && l != nullptr) {
            // Turn, scale, then move, so the knob's ends land on the cut points. For pa (2, 1) and
            // pb (2, 4) the turn is 90 degrees and the scale 3: (1, 0) goes to (0, 3) and then to
            // (2, 4).
            VornHmgnMatType m, s, t;
            MatGenMatRotZ1(std::atan2(pb[1] - pa[1], pb[0] - pa[0]), m);
            MatGenMatUnifScale(d, s);
            MatMultTwo4by4(m, m, s);
            MatGenMatTrans(pa[0], pa[1], 0.0, t);
            MatMultTwo4by4(m, m, t);
            CagdCrvMatTransform(knob, m);
            CagdCrvStruct *hk = CagdMergeCrvCrv(h, knob, false, false);
            r = hk != nullptr ? CagdMergeCrvCrv(hk, l, false, false) : nullptr;
            CagdCrvFree(hk);
        }
        CagdCrvFree(knob);
        CagdCrvFree(h);
        CagdCrvFree(l);
    }
    CagdCrvFree(work);
    // A radius of 0 or less keeps the corners sharp. A failed rounding leaves r null for the check
    // that follows.
    if (r != nullptr && Radius > 0.0) {
        CagdCrvStruct *rounded = MvarRoundChamferCrvAtC1Discont(r, 2, Radius);
        CagdCrvFree(r);
        r = rounded;
    }
    if (r == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "PzlSlc: Invalid input curve.\n");
        return nullptr;
    }
    // Merging and rounding can change the parameter range, and the end points are read at 0 and 1
    // next.
    CagdCrvSetDomain(r, 0.0, 1.0);
    double s[3], f[3];
    CrvPoint(r, 0.0, s);
    CrvPoint(r, 1.0, f);
    const double chord = std::hypot(s[0] - f[0], s[1] - f[1]);
    // A closed curve has no chord to size the cut by.
    if (chord < kChordMin) {
        CagdCrvFree(r);
        KelmoMdlrDllStatusPrintf(FI, 0, "PzlSlc: Invalid input curve.\n");
        return nullptr;
    }
    double ext[3];
    for (int k = 0; k < 3; k++)
        ext[k] = Max[k] - Min[k];
    // The larger box side across axis A, since the curve has to span the section in either
    // direction.
    const double m = A == 0 ? std::max(ext[1], ext[2]) : A == 1 ? std::max(ext[0], ext[2])
                                                                : std::max(ext[0], ext[1]);
    const double centre[3] = {-(s[0] + f[0]) / 2.0, -(s[1] + f[1]) / 2.0, 0.0};
    // The chord ends up at 1.2 times that side times Scale. Chord 5, side 10 and Scale 1 give a
    // factor of 2.4 and a chord of 12.
    MoveAndScale(r, centre, Scale * m * 1.2 / chord);
    return r;
}

// Turns the normals so that each sheet faces away from the other, judged at the start corner of
// both. SheetPrism grows to the facing side, so the gap between the sheets ends up in neither
// piece. The pointers are references because a reversal replaces the surface.
void PzlSlcOrientSheets(CagdSrfStruct *&Sheet1, CagdSrfStruct *&Sheet2)
{
    double p1[3], p2[3], n1[3] = {0, 0, 0}, n2[3] = {0, 0, 0};
    SrfPoint(Sheet1, 0.0, 0.0, p1);
    SrfPoint(Sheet2, 0.0, 0.0, p2);
    double u0, u1, v0, v1;
    CagdSrfDomain(Sheet1, &u0, &u1, &v0, &v1);
    SrfPoint(Sheet1, u0, v0, p1);
    CagdSrfNormalToData(Sheet1, u0, v0, false, n1);
    CagdSrfDomain(Sheet2, &u0, &u1, &v0, &v1);
    SrfPoint(Sheet2, u0, v0, p2);
    CagdSrfNormalToData(Sheet2, u0, v0, false, n2);
    const double d[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double d1 = d[0] * n1[0] + d[1] * n1[1] + d[2] * n1[2];
    const double d2 = d[0] * n2[0] + d[1] * n2[1] + d[2] * n2[2];
    // With sheet 1 at y = 0, sheet 2 at y = 0.2 and both normals along +Y, both products are
    // positive: sheet 1 is reversed and sheet 2 kept. If a reversal fails, the sheet stays as it
    // was.
    for (auto [sheet, flip] : {std::pair{&Sheet1, d1 > 0.0}, std::pair{&Sheet2, d2 < 0.0}})
        if (flip) {
            if (CagdSrfStruct *rev = CagdSrfReverseDir(*sheet, CAGD_CONST_U_DIR)) {
                CagdSrfFree(*sheet);
                *sheet = rev;
            }
        }
}

// Takes over both sheets; Object is only read. Orientation has to come before the sheets are
// wrapped in objects, as it may free the surfaces passed in and put others in their place.
void PzlSlcShowOrCut(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Object,
                     CagdSrfStruct *Sheet1, CagdSrfStruct *Sheet2, const char *Name)
{
    PzlSlcOrientSheets(Sheet1, Sheet2);
    KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    VPObjectStruct *o1 = VPGenSRFObject(Sheet1);
    VPObjectStruct *o2 = VPGenSRFObject(Sheet2);
    // Any event other than OK or Apply only previews the sheets, so the costly booleans do not run
    // on each parameter change.
    if (FI->Event != VRN_MDLR_EVENT_OK && FI->Event != VRN_MDLR_EVENT_APPLY) {
        KelmoMdlrDllAddTempDisplayObject(FI, o1, false, 3, 3, false);
        KelmoMdlrDllAddTempDisplayObject(FI, o2, false, 3, 3, false);
        return;
    }
    // The part of the solid on the side each sheet faces, cut by the closed
    // prism on that side of the sheet: the kernel's intersection with a
    // folded open sheet (a dovetail) keeps stray faces.
    VPObjectStruct *prism1 = SheetPrism(Sheet1), *prism2 = SheetPrism(Sheet2);
    VPObjectStruct *piece1 = prism1 != nullptr ? PzlBoolean(PzlBoolOp::And, Object, prism1) : nullptr;
    VPObjectStruct *piece2 = prism2 != nullptr ? PzlBoolean(PzlBoolOp::And, Object, prism2) : nullptr;
    VPFreeObject(prism1);
    VPFreeObject(prism2);
    VPFreeObject(o1);
    VPFreeObject(o2);
    // One missing piece discards the other as well, so half a slice is never inserted.
    if (piece1 == nullptr || piece2 == nullptr) {
        VPFreeObject(piece1);
        VPFreeObject(piece2);
        KelmoMdlrDllPrintf(FI, 1, "PzlSlc: Boolean operation failed.");
        return;
    }
    // Both pieces go into one list, so they are inserted as a single result under Name.
    VPObjectStruct *list = VPGenListObject(nullptr, piece1, nullptr);
    VPListObjectAppend(list, piece2);
    VrnMdlrInsertResult(FI, list, Name);
}

void PzlLinearSlice(VrnMdlrFuncInfoStruct *FI)
{
    auto *d = VrnMdlrFrameData<VrnMdlrPuzzleLinearSliceLclClass>(FI, VrnMdlrFrame::Read);
    if (d == nullptr || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    // Limits are set on the first run only; the numbers are the slots bound in the constructor.
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetRealInputDomain(FI, 0.0, 0.9999, 2, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 0.0001, 1.0, 3, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 0.0, kPzlInfinity, 4, 0);
        KelmoMdlrDllSetIntInputDomain(FI, 1, 2147483647, 5, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 0.0001, kPzlInfinity, 6, 0);
    }
    // Until an object has been picked there is nothing to size the profile by, and the run ends
    // without a message.
    if (const auto *obj = static_cast<const VPObjectStruct *>(d->Object.Obj))
        LinearSheets(FI, d, obj);
}

void PzlRoundedSlice(VrnMdlrFuncInfoStruct *FI)
{
    auto *d = VrnMdlrFrameData<VrnMdlrPuzzleRoundSliceLclClass>(FI, VrnMdlrFrame::Read);
    if (d == nullptr)
        return;
    if (FI->RunCount == 0)
        RoundDomains(FI, 0);
    CagdCrvStruct *knob = PzlSlcRoundKnob();
    // A knob that could not be allocated is passed on as null, and CurvedSheets returns early on
    // it.
    CurvedSheets(FI, d, knob);
    CagdCrvFree(knob);
}

void PzlCustomSlice(VrnMdlrFuncInfoStruct *FI)
{
    auto *d = VrnMdlrFrameData<VrnMdlrPuzzleCustomSliceLclClass>(FI, VrnMdlrFrame::Read);
    if (d == nullptr)
        return;
    if (FI->RunCount == 0)
        RoundDomains(FI, 1);
    const auto *curve2 = static_cast<const CagdCrvStruct *>(d->Curve2.Obj);
    if (curve2 == nullptr)
        return;
    // The knob made to run from (0, 0) to (1, 0).
    double t0, t1, pa[3], pb[3];
    CagdCrvDomain(curve2, &t0, &t1);
    CrvPoint(curve2, t0, pa);
    CrvPoint(curve2, t1, pb);
    const double l = std::hypot(pb[0] - pa[0], pb[1] - pa[1]);
    // The XY distance between the ends becomes a divisor, so a knob whose ends meet cannot be
    // used.
    if (l < kChordMin) {
        KelmoMdlrDllStatusPrintf(FI, 0, "PzlSlc: Invalid input curve.\n");
        return;
    }
    CagdCrvStruct *knob = CagdCrvCopy(curve2);
    VornHmgnMatType t, r, s;
    // Move, turn, then scale. Ends (2, 3) and (2, 7) become (0, 0) and (0, 4), then (4, 0) after
    // the turn by -90 degrees, then (1, 0) after scaling by 1/4.
    MatGenMatTrans(-pa[0], -pa[1], 0.0, t);
    MatGenMatRotZ1(-std::atan2(pb[1] - pa[1], pb[0] - pa[0]), r);
    MatGenMatUnifScale(1.0 / l, s);
    MatMultTwo4by4(t, t, r);
    MatMultTwo4by4(t, t, s);
    CagdCrvMatTransform(knob, t);
    CurvedSheets(FI, d, knob);
    CagdCrvFree(knob);
}
