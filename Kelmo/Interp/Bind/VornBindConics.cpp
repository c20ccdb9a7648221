// Conics and quadrics from their implicit coefficients, ellipses through
// three points, conics promoted to quadrics and implicit forms moved by a
// matrix.
#include "VornBindConics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "VornBindContours.h"
#include "VornBindConventions.h"
#include "VornFFToPolysParams.h"
#include "VornInterpErrors.h"
#include "cagd_conics.h"
#include "geom.h"
#include "misc.h"
#include "symb_conic_dist.h"
#include "symb_geom_class.h"
#include "triv_implicit.h"

namespace
{

// The coefficient counts double as type tags: a script list carries no label, so the readers below
// tell a conic, a conic with its height and a quadric apart by length alone (6, 7 or 10 numbers).
constexpr int kConic = 6;
constexpr int kQuadric = 10;
// Seven numbers: a conic and the height it stands at.
constexpr int kConicAtZ = 7;

const char *const kPromoteFailed = "Failed to promote conic - improper parameters!?";
const char *const kTenExpected = "Expecting ten quadric coefficients, found less";

// The leading numbers of List, at most Max; false after the warning line when
// one of them is not a number.
bool ReadCoefs(const VPObjectStruct *List, int Max, std::vector<double> &Out)
{
    // A short list is still a success here, and callers must check the size of Out themselves.
    // Members past Max are not looked at, so with Max 6 a list of six numbers followed by a string
    // is accepted.
    Out.clear();
    for (const VPObjectStruct *m : VornBindListMembers(List)) {
        if (static_cast<int>(Out.size()) >= Max)
            break;
        if (!VP_IS_NUM_OBJ(m)) {
            VornInterpPutStr("Non numeric object found in list");
            return false;
        }
        Out.push_back(m->U.R);
    }
    return true;
}

// Ten quadric slots from a conic (the first six) standing at ZLevel.
bool Promote(const double *Conic, double ZLevel, double Quadric[kQuadric])
{
    // Copies six entries whatever the source holds, so the seven-number array from ReadQuadric can
    // be passed as it is. Its height must come separately as ZLevel.
    for (int i = 0; i < kQuadric; ++i)
        Quadric[i] = i < kConic ? Conic[i] : 0.0;
    // The height travels in the last slot, and CagdConic2Quadric then rewrites the array in place
    // into the ten quadric coefficients.
    Quadric[kQuadric - 1] = ZLevel;
    if (!CagdConic2Quadric(Quadric)) {
        VornInterpPutStr(kPromoteFailed);
        return false;
    }
    return true;
}

// The quadric of List: ten numbers, or a conic and its height (seven).
bool ReadQuadric(const VPObjectStruct *List, double Quadric[kQuadric])
{
    // The length decides: 10 or more numbers are taken as a quadric, 7 are promoted, and any other
    // count is refused with a message. Six are refused too, because a conic without a height does
    // not determine a quadric here.
    std::vector<double> c;
    if (!ReadCoefs(List, kQuadric, c))
        return false;
    const int n = static_cast<int>(c.size());
    if (n == kConicAtZ)
        return Promote(c.data(), c[kConicAtZ - 1], Quadric);
    if (n < kQuadric) {
        VornInterpPutStr(kTenExpected);
        return false;
    }
    for (int i = 0; i < kQuadric; ++i)
        Quadric[i] = c[static_cast<size_t>(i)];
    return true;
}

// The geometry classes of the script constants GEOM_CONST ... GEOM_SWEEP.
enum GeomClass {
    kGeomConst = 0,
    kGeomLinear = 1,
    kGeomCircular = 2,
    kGeomPlanar = 4,
    kGeomSpherical = 5,
    kGeomSrfOfRev = 9,
    kGeomExtrusion = 12,
    kGeomRuled = 13,
    kGeomDevelop = 14,
    kGeomSweep = 15
};

// The negative answer is a list holding 0, not a null object, so a script can read the first
// member whatever the outcome.
VPObjectStruct *GeomNo()
{
    const double zero = 0.0;
    return VornBindNumberList(&zero, 1);
}

// Puts a 1 in front of the details, so a line answers {1, point, direction} and a class without
// details answers just {1}. Details is taken by value because it is modified here.
VPObjectStruct *GeomYes(std::vector<VPObjectStruct *> Details)
{
    Details.insert(Details.begin(), VPGenNUMValObject(1.0));
    return VornBindList(Details);
}

VPObjectStruct *GeomPt(const double *P)
{
    return VPGenPTObject(&P[0], &P[1], &P[2]);
}

VPObjectStruct *GeomVec(const double *V)
{
    return VPGenVECObject(&V[0], &V[1], &V[2]);
}

// The constant value as a Euclidean control point of the freeform's size.
VPObjectStruct *GeomConstPt(CagdPointType PType, const double Value[3])
{
    // Freeforms with more than three coordinates are cut to three, since Value holds no more. A
    // planar curve gives a two-coordinate point.
    const int n = CAGD_NUM_OF_PT_COORD(PType) < 3 ? CAGD_NUM_OF_PT_COORD(PType) : 3;
    double coords[CAGD_MAX_PT_SIZE] = {};
    for (int c = 0; c < n; ++c)
        coords[c] = Value[c];
    return VPGenCTLPTObject(CAGD_MAKE_PT_TYPE(FALSE, n), coords);
}

// The test functions fill p, d and r, and the conditional operator builds the details only after a
// test has succeeded, so these variables are not read after a failed one.
VPObjectStruct *GeomCurveClass(const CagdCrvStruct *Crv, int Class, double Eps)
{
    double p[3], d[3], r;
    switch (Class) {
    case kGeomConst:
        return SymbIsConstCrv(Crv, p, Eps) ? GeomYes({GeomConstPt(Crv->PType, p)}) : GeomNo();
    case kGeomLinear:
        return SymbIsLineCrv(Crv, p, d, Eps) ? GeomYes({GeomPt(p), GeomVec(d)}) : GeomNo();
    case kGeomCircular:
        return SymbIsCircularCrv(Crv, p, &r, Eps) ? GeomYes({GeomPt(p), VPGenNUMValObject(r)}) : GeomNo();
    default:
        return GeomNo(); // a surface's class
    }
}

// Follows GeomCurveClass, but some tests also hand back curves through c1 and c2. These are
// wrapped directly in curve objects that become members of the answer.
VPObjectStruct *GeomSurfaceClass(const CagdSrfStruct *Srf, int Class, double Eps)
{
    double p[4], d[3], r;
    CagdCrvStruct *c1 = nullptr, *c2 = nullptr;
    switch (Class) {
    case kGeomConst:
        return SymbIsConstSrf(Srf, p, Eps) ? GeomYes({GeomConstPt(Srf->PType, p)}) : GeomNo();
    case kGeomPlanar:
        return SymbIsPlanarSrf(Srf, p, Eps) ? GeomYes({VPGenPLANEObject(&p[0], &p[1], &p[2], &p[3])})
                                            : GeomNo();
    case kGeomSpherical:
        return SymbIsSphericalSrf(Srf, p, &r, Eps) ? GeomYes({GeomPt(p), VPGenNUMValObject(r)}) : GeomNo();
    case kGeomSrfOfRev:
        return SymbIsSrfOfRevSrf(Srf, &c1, p, d, Eps) ? GeomYes({VPGenCRVObject(c1), GeomPt(p), GeomVec(d)})
                                                      : GeomNo();
    case kGeomExtrusion:
        return SymbIsExtrusionSrf(Srf, &c1, d, Eps) ? GeomYes({VPGenCRVObject(c1), GeomVec(d)}) : GeomNo();
    case kGeomRuled:
        return SymbIsRuledSrf(Srf, &c1, &c2, Eps) ? GeomYes({VPGenCRVObject(c1), VPGenCRVObject(c2)})
                                                  : GeomNo();
    case kGeomDevelop:
        return SymbIsDevelopSrf(Srf, Eps) ? GeomYes({}) : GeomNo();
    default:
        return GeomNo(); // a curve's class
    }
}

// The point of a planar curve at T and its unit normal in the XY plane (the
// tangent turned a quarter counter-clockwise).
void PointAndNormalXY(const CagdCrvStruct *Crv, double T, double P[3], double N[3])
{
    double t[3] = {0, 0, 0};
    CagdCrvEvalToE3(Crv, T, P);
    CagdCrvTangentToData(Crv, T, FALSE, t);
    const double len = std::hypot(t[0], t[1]);
    // A vanishing tangent gives a zero normal instead of a division by zero.
    N[0] = len > 0 ? -t[1] / len : 0;
    N[1] = len > 0 ? t[0] / len : 0;
    N[2] = 0;
}

// Whether the contour vertex (T1, T2) of the conic-distance field is a
// point of the conic: the normals there meet ahead of both curves at M, and
// the two distances to M add up to Dist, or differ by it, within a tenth.
// M replaces the vertex's position.
bool ConicPoint(const CagdCrvStruct *C1, const CagdCrvStruct *C2, double Dist, double *Coord)
{
    // Coord holds curve parameters on entry, the first for C1 and the second for C2, and an XY
    // position on return. The vertex therefore cannot be passed through this function twice.
    double p1[3], n1[3], p2[3], n2[3], q1[3], q2[3], s1 = 0, s2 = 0;
    PointAndNormalXY(C1, Coord[0], p1, n1);
    PointAndNormalXY(C2, Coord[1], p2, n2);
    GM2PointsFromLineLine(p1, n1, p2, n2, q1, &s1, q2, &s2);
    // A negative line parameter means that the closest approach lies behind that curve, against
    // its normal, so the vertex is rejected before its position is touched.
    if (s1 < 0 || s2 < 0)
        return false;
    double m[3];
    // The two normals lie in the XY plane but their lines may sit at different heights, so the
    // midpoint of the two closest points serves as the meeting point.
    for (int k = 0; k < 3; k++)
        m[k] = 0.5 * (q1[k] + q2[k]);
    const double e = std::sqrt((p1[0] - m[0]) * (p1[0] - m[0]) + (p1[1] - m[1]) * (p1[1] - m[1]) +
                               (p1[2] - m[2]) * (p1[2] - m[2]));
    const double i = std::sqrt((p2[0] - m[0]) * (p2[0] - m[0]) + (p2[1] - m[1]) * (p2[1] - m[1]) +
                               (p2[2] - m[2]) * (p2[2] - m[2]));
    Coord[0] = m[0];
    Coord[1] = m[1];
    const double d = std::fabs(Dist);
    // With Dist 10, distances 6 and 4.5 add up to 10.5, an error of 0.05, and the point is kept.
    // Distances 14 and 4.5 differ by 9.5 and are kept too. Distances 8 and 5 give 13 and 3, both
    // off by more than a tenth, and are rejected. The division needs a non-zero Dist, which
    // GenConicSection makes sure of.
    return !(std::fabs(std::fabs(i + e) - d) / d > 0.1 && std::fabs(std::fabs(i - e) - d) / d > 0.1);
}

// The conic-distance field's contours: raw (Kind 1, the curves' parameter
// pairs) or as the conic's points (any other Kind).
VPObjectStruct *ConicDistContours(CagdSrfStruct *Field, const CagdCrvStruct *C1,
                                  const CagdCrvStruct *C2, double Dist, int Kind)
{
    // The wrapper takes over Field, so the field surface is released on every return from here on
    // and the caller must not use it again.
    VornObjPtr fieldObj(VPGenSRFObject(Field));
    static const double kPlane[4] = {1.0, 0.0, 0.0, 1.30106e-08};
    const double resolution = GetResolution();
    VornObjPtr cntrs(ContourFreeform(fieldObj.get(), kPlane, &resolution, nullptr, nullptr));
    if (!cntrs || !VP_IS_POLY_OBJ(cntrs.get()) || cntrs->U.Pl == nullptr)
        return nullptr;
    double a0, a1, b0, b1;
    CagdCrvDomain(C1, &a0, &a1);
    CagdCrvDomain(C2, &b0, &b1);
    for (VPPolygonStruct *pl = cntrs->U.Pl; pl != nullptr; pl = pl->Pnext)
        for (VPVertexStruct *v = pl->PVertex; v != nullptr; v = v->Pnext) {
            // The vertices are parameter pairs. Clamping them to the two curve domains keeps
            // values that fall slightly outside from being used to evaluate the curves, and it
            // applies to the raw output as well.
            v->Coord[0] = std::clamp(v->Coord[0], a0, a1);
            v->Coord[1] = std::clamp(v->Coord[1], b0, b1);
        }
    if (Kind == 1)
        return cntrs.release();
    VPPolygonStruct *kept = nullptr;
    for (VPPolygonStruct *pl = cntrs->U.Pl; pl != nullptr;) {
        VPPolygonStruct *next = pl->Pnext;
        // Detaching the polyline lets VPFreePolygonList below free this one alone instead of the
        // rest of the chain.
        pl->Pnext = nullptr;
        // A vertex off the conic is taken out and its neighbours joined.
        VPVertexStruct **link = &pl->PVertex;
        // link points at the pointer leading to the current vertex, so removing the first vertex
        // works like removing a later one. After a removal link stays put, because it already
        // leads to the next vertex.
        while (*link != nullptr) {
            VPVertexStruct *v = *link;
            if (ConicPoint(C1, C2, Dist, v->Coord)) {
                link = &v->Pnext;
            } else {
                *link = v->Pnext;
                VPFreeVertex(v);
            }
        }
        if (pl->PVertex == nullptr) {
            VPFreePolygonList(pl);
        } else {
            // Survivors are pushed in front, so the polylines come out in reverse order while the
            // vertices within each keep theirs.
            pl->Pnext = kept;
            kept = pl;
        }
        pl = next;
    }
    // The object must get the new chain even when it is null. Its old pointer may lead to
    // polylines freed above, which would be freed again when cntrs goes out of scope.
    cntrs->U.Pl = kept;
    if (kept == nullptr)
        return nullptr;
    return cntrs.release();
}

} // namespace

// The contents of Coefs select one of two constructions. Two leading curves give the
// conic-distance field, where Dist and Kind apply and ZLevel is ignored. Otherwise six numbers
// give the conic curve at ZLevel, and Dist and Kind are ignored.
VPObjectStruct *GenConicSection(VPObjectStruct *Coefs, const double *ZLevel, const double *Dist,
                                const double *Kind)
{
    const std::vector<VPObjectStruct *> members = VornBindListMembers(Coefs);
    if (members.size() >= 2 && VP_IS_CRV_OBJ(members[0]) && VP_IS_CRV_OBJ(members[1])) {
        // Zero is refused up front because the check in ConicPoint measures errors relative to the
        // distance.
        if (*Dist == 0.0) {
            VornInterpPutStr("Expecting positive distance");
            return nullptr;
        }
        CagdSrfStruct *field =
            SymbConicDistCrvCrv(members[0]->U.Crvs, members[1]->U.Crvs, *Dist);
        if (field == nullptr)
            return nullptr;
        const int kind = VornBindRound(*Kind);
        // Kind 0 returns the field surface itself, 1 its contours as parameter pairs, and other
        // values the points of the conic.
        if (kind == 0)
            return VPGenSRFObject(field);
        return ConicDistContours(field, members[0]->U.Crvs, members[1]->U.Crvs, *Dist, kind);
    }
    std::vector<double> c;
    if (!ReadCoefs(Coefs, kConic, c))
        return nullptr;
    if (static_cast<int>(c.size()) < kConic) {
        VornInterpPutStr("Expecting six conic section coefficients, found less");
        return nullptr;
    }
    CagdCrvStruct *crv = CagdCreateConicCurve(c[0], c[1], c[2], c[3], c[4], c[5], *ZLevel, TRUE);
    return crv != nullptr ? VPGenCRVObject(crv) : nullptr;
}

// Returns the six coefficients, not a curve; the list can be fed to GenConicSection to get one.
// The offset rewrites the coefficients in place and is skipped when it is zero.
VPObjectStruct *GenEllipse3Points(const double *P1, const double *P2, const double *P3,
                                  const double *Offset)
{
    double k[kConic];
    if (!CagdEllipse3Points(P1, P2, P3, &k[0], &k[1], &k[2], &k[3], &k[4], &k[5]))
        return nullptr;
    if (*Offset != 0.0 && !CagdEllipseOffset(k, *Offset)) {
        VornInterpPutStr("Failed to compute offset to ellipse");
        return nullptr;
    }
    return VornBindNumberList(k, kConic);
}

// Reads at most six numbers and takes the height from ZLevel, so a seventh number in the list is
// ignored here, although GenQuadric would use it as the height.
VPObjectStruct *PromoteConicToQuadric(VPObjectStruct *Coefs, const double *ZLevel)
{
    std::vector<double> c;
    if (!ReadCoefs(Coefs, kConic, c))
        return nullptr;
    if (static_cast<int>(c.size()) < kConic) {
        VornInterpPutStr("Expecting six conic coefficients, found less.");
        return nullptr;
    }
    double q[kQuadric];
    if (!Promote(c.data(), *ZLevel, q))
        return nullptr;
    return VornBindNumberList(q, kQuadric);
}

VPObjectStruct *GenQuadric(VPObjectStruct *Coefs)
{
    double q[kQuadric];
    if (!ReadQuadric(Coefs, q))
        return nullptr;
    CagdSrfStruct *srf =
        CagdCreateQuadricSrf(q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], q[8], q[9]);
    return srf != nullptr ? VPGenSRFObject(srf) : nullptr;
}

VPObjectStruct *TransformImplicit(const double *Unused, VPObjectStruct *Coefs,
                                  VPObjectStruct *Mat)
{
    (void) Unused;
    std::vector<double> c;
    // Reads up to ten numbers just to learn the length. Six are transformed as a conic and
    // returned as six; other lengths are read again by ReadQuadric, which promotes seven and
    // refuses the counts it cannot use.
    if (!ReadCoefs(Coefs, kQuadric, c))
        return nullptr;
    if (static_cast<int>(c.size()) == kConic) {
        if (!CagdConicMatTransform(c.data(), *Mat->U.Mat))
            return nullptr;
        return VornBindNumberList(c.data(), kConic);
    }
    // Seven numbers are moved as the quadric they promote to: all ten are
    // transformed and returned.
    double q[kQuadric];
    if (!ReadQuadric(Coefs, q) || !CagdQuadricMatTransform(q, *Mat->U.Mat))
        return nullptr;
    return VornBindNumberList(q, kQuadric);
}

// An unknown class gives null, while a known class that does not fit the object gives the list
// {0}. The order of the checks matters: the sweep warning is printed only for a curve or surface,
// and other objects get {0} silently.
VPObjectStruct *WhatIsGeometryType(VPObjectStruct *Obj, const double *Class, const double *Eps)
{
    const int cls = VornBindRound(*Class);
    switch (cls) {
    case kGeomConst:
    case kGeomLinear:
    case kGeomCircular:
    case kGeomPlanar:
    case kGeomSpherical:
    case kGeomSrfOfRev:
    case kGeomExtrusion:
    case kGeomRuled:
    case kGeomDevelop:
    case kGeomSweep:
        break;
    default:
        return nullptr;
    }
    if (!VP_IS_CRV_OBJ(Obj) && !VP_IS_SRF_OBJ(Obj))
        return GeomNo();
    if (cls == kGeomSweep) {
        VornNonFatalError("Sweep surface testing is not supported\n");
        return GeomNo();
    }
    // The first freeform of the object is classified.
    return VP_IS_CRV_OBJ(Obj) ? GeomCurveClass(Obj->U.Crvs, cls, *Eps)
                              : GeomSurfaceClass(Obj->U.Srfs, cls, *Eps);
}

// Gathers copies of the curves into one chain, leaving the script's list untouched, and passes
// that chain on. A member that is not a curve ends the call, and the copies made so far are freed
// with chain.
VPObjectStruct *ImplicitTVFromDistCrvs(const double *Resolution, const double *Order,
                                       VPObjectStruct *Crvs, const double *Margin,
                                       const double *Low, const double *High)
{
    // The curves chained in reverse list order (each copy goes in front).
    VornCrvPtr chain;
    for (const VPObjectStruct *m : VornBindListMembers(Crvs)) {
        if (!VP_IS_CRV_OBJ(m)) {
            std::fputs("TVCRV2IMP: Expected only curves in curve list\n", stderr);
            return nullptr;
        }
        CagdCrvStruct *copy = CagdCrvCopy(m->U.Crvs);
        if (copy == nullptr)
            return nullptr;
        // The link is overwritten, so a member contributes its head curve only. Releasing the old
        // chain first keeps the reset that follows from freeing it.
        copy->Pnext = chain.release();
        chain.reset(copy);
    }
    const double range[2] = {*Low, *High};
    // The chain is lent through get, so it is still owned here and is freed on return, after the
    // trivariate has been built.
    TrivTVStruct *tv = TrivImplicitTVFromDistCrvs(VornBindRound(*Resolution),
                                                  VornBindRound(*Order), chain.get(), *Margin,
                                                  range);
    return tv != nullptr ? VPGenTRIVARObject(tv) : nullptr;
}
