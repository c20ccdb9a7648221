// The sketch: points, fitting in space or in a surface's parameter domain,
// seam unwrapping and folding, showing and committing.
#include "KelmoDllCrvSketchFit.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "VrnDspBasicDefs.h"
#include "VrnDspObjDependency.h"
#include "VrnMdlrInsertResult.h"
#include "cagd_bsp_basis.h"
#include "cagd_closed_srf.h"
#include "cagd_interp_pts.h"
#include "geom.h"
#include "symb_const_set.h"
#include "trim.h"
#include "trim_crv_euclid.h"

namespace
{

// In units of the surface's parameter domain. A stroke that passes a domain edge by no more than
// this is not cut, and a closed stroke whose start is this close to an edge counts as starting on
// it.
constexpr double kFoldTol = 1e-5;
constexpr double kConstSetTol = 1e-10;
constexpr int kObjByNameFlags = 2;

// Fills the knots once Length, Order and Periodic are set. The curve's own Periodic flag outranks
// EndCond, so a periodic end condition on a non-periodic curve ends up with open knots. Open knots
// make the curve reach its first and last control points; floating ones do not.
void UniformKnots(CagdCrvStruct *Crv, int EndCond)
{
    // A periodic curve repeats its first Order - 1 control points at the end, and the knots have
    // to cover those too: 10 points of order 4 pass 13 here.
    if (Crv->Periodic)
        BspKnotUniformPeriodic(Crv->Length + Crv->Order - 1, Crv->Order, Crv->KnotVector);
    else if (EndCond == CAGD_END_COND_FLOAT)
        BspKnotUniformFloat(Crv->Length, Crv->Order, Crv->KnotVector);
    else
        BspKnotUniformOpen(Crv->Length, Crv->Order, Crv->KnotVector);
}

// The points as a curve whose control points they are (accuracy 1: every
// point kept).
CagdCrvStruct *PointsAsControlPoints(const std::vector<VrnMdlrSketchPt> &Pts, int Order,
                                     bool Periodic, int EndCond)
{
    // Callers keep Order at or below the number of points. The result belongs to the caller.
    const int n = static_cast<int>(Pts.size());
    CagdCrvStruct *crv = BspPeriodicCrvNew(n, Order, Periodic, CAGD_PT_E3_TYPE);
    if (crv == nullptr)
        return nullptr;
    // Row 0 is the weight row, which this non-rational type lacks, so x, y and z go to rows 1 to
    // 3. Parameter points come through here as well, with u, v and a third coordinate of 0.
    for (int i = 0; i < n; i++)
        for (int c = 0; c < 3; c++)
            crv->Points[c + 1][i] = Pts[i][c];
    UniformKnots(crv, EndCond);
    return crv;
}

// Fits a curve with Size control points to the points; with Size below their number it
// approximates them rather than passing through each. The caller frees the result, which is null
// when the fit fails.
CagdCrvStruct *FitPoints(const std::vector<VrnMdlrSketchPt> &Pts, int Order, int Size, int Param,
                         bool Periodic)
{
    CagdPtStruct *list = nullptr;
    // Walking backwards and prepending leaves the list in the order of Pts, so its head is Pts[0].
    for (auto it = Pts.rbegin(); it != Pts.rend(); ++it) {
        CagdPtStruct *p = CagdPtNew();
        for (int c = 0; c < 3; c++)
            p->Pt[c] = (*it)[c];
        p->Pnext = list;
        list = p;
    }
    CagdCrvStruct *crv = BspCrvInterpPts(list, Order, Size,
                                         static_cast<CagdParametrizationType>(Param), Periodic);
    CagdPtFreeList(list);
    return crv;
}

void Clamp(double &X, double Lo, double Hi)
{
    X = std::max(Lo, std::min(Hi, X));
}

bool SurfaceClosed(const CagdSrfStruct *Srf, int Dir)
{
    return CagdIsClosedSrf(Srf, Dir) != FALSE;
}

CagdCrvStruct *Last(CagdCrvStruct *Chain)
{
    while (Chain != nullptr && Chain->Pnext != nullptr)
        Chain = Chain->Pnext;
    return Chain;
}

// Stores the points front to back, which for a sketch built by AddPoint means newest first. The
// null entry after the last point terminates the list.
VPObjectStruct *PointListObject(const std::deque<VrnMdlrSketchPt> &Pts)
{
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    int i = 0;
    for (const VrnMdlrSketchPt &p : Pts)
        VPListObjectInsert(list, i++, VPGenPTObject(&p[0], &p[1], &p[2]));
    VPListObjectInsert(list, i, nullptr);
    return list;
}

} // namespace

// Returns a surface that still belongs to Obj, so it must not be freed. With several surfaces the
// first one is returned all the same and Message is set, so a message does not mean a null result.
// Other object types give null without a message.
const CagdSrfStruct *VrnMdlrCrvSketchSurfaceOf(const VPObjectStruct *Obj, const char **Message)
{
    *Message = nullptr;
    if (Obj == nullptr)
        return nullptr;
    if (VP_IS_SRF_OBJ(Obj)) {
        if (Obj->U.Srfs != nullptr && Obj->U.Srfs->Pnext != nullptr)
            *Message = "Object sketched on has multiple surfaces - split object first.";
        return Obj->U.Srfs;
    }
    if (VP_IS_TRIMSRF_OBJ(Obj)) {
        const TrimSrfStruct *trim = Obj->U.TrimSrfs;
        if (trim == nullptr)
            return nullptr;
        if (trim->Pnext != nullptr)
            *Message = "Object sketched on has multiple trimmed surfaces - split object first.";
        return trim->Srf;
    }
    return nullptr;
}

// Makes a stroke that crosses the seam of a closed surface continuous, by adding whole periods to
// the points after each crossing. The result may leave the domain; VrnMdlrCrvSketchFold brings the
// fitted curve back. Without this, a fit would run across the whole domain from one edge to the
// other.
std::vector<VrnMdlrSketchPt> VrnMdlrCrvSketchUnwrap(const std::deque<VrnMdlrSketchPt> &Points,
                                                     const CagdSrfStruct *Srf, bool *ClosedU,
                                                     bool *ClosedV)
{
    std::vector<VrnMdlrSketchPt> pts(Points.begin(), Points.end());
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    const double du = u1 - u0, dv = v1 - v0;
    *ClosedU = Srf->UPeriodic || SurfaceClosed(Srf, CAGD_CONST_U_DIR);
    *ClosedV = Srf->VPeriodic || SurfaceClosed(Srf, CAGD_CONST_V_DIR);
    if ((!*ClosedU && !*ClosedV) || pts.size() < 2)
        return pts;
    // Running offsets: each crossing changes them for the points that follow, so a stroke going
    // round several times keeps growing by one period per turn.
    double ou = 0, ov = 0;
    for (size_t i = 0; i + 1 < pts.size(); i++) {
        // Jumps are measured on the untouched input, since entries of pts already carry offsets. A
        // step of more than half the domain is taken as a seam crossing, and the edge nearer to
        // the point before it gives the direction. In a domain of 0 to 1, u going 0.9 then 0.1
        // adds 1, giving 0.9 then 1.1; 0.1 then 0.9 subtracts 1, giving 0.1 then -0.1.
        const VrnMdlrSketchPt &raw = Points[i], &next = Points[i + 1];
        pts[i][0] += ou;
        pts[i][1] += ov;
        if (*ClosedU && std::fabs(next[0] - raw[0]) > du / 2)
            ou += u1 - raw[0] > raw[0] - u0 ? -du : du;
        if (*ClosedV && std::fabs(next[1] - raw[1]) > dv / 2)
            ov += v1 - raw[1] > raw[1] - v0 ? -dv : dv;
    }
    // The loop stops one short because it looks ahead, so the last point gets its offset here.
    pts.back()[0] += ou;
    pts.back()[1] += ov;
    return pts;
}

// Cuts the curves where they cross an edge of a closed surface's domain and shifts the outside
// pieces one period back in. Flags selects the edges: 1 and 2 for the lower and upper u edge, 4
// and 8 for v. The input is left alone and the caller owns the returned list.
CagdCrvStruct *VrnMdlrCrvSketchFold(const CagdCrvStruct *Crvs, const CagdSrfStruct *Srf, int Flags)
{
    CagdCrvStruct *copies = CagdCrvCopyList(Crvs);
    const bool closedU = SurfaceClosed(Srf, CAGD_CONST_U_DIR);
    const bool closedV = SurfaceClosed(Srf, CAGD_CONST_V_DIR);
    if (copies == nullptr || (!closedU && !closedV))
        return copies;
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    CagdBBoxStruct box;
    if (!CagdCrvListBBox(copies, &box))
        return copies;
    // Axis counts from 1, as the curve's coordinate rows do, so the boxes are indexed with Axis -
    // 1. Shift points from beyond the edge back into the domain.
    struct Side {
        int Flag, Axis;
        double Boundary;
        bool Crossed;
        double Shift;
    };
    const Side sides[] = {
        {1, 1, u0, box.Min[0] < u0 - kFoldTol, u1 - u0},
        {2, 1, u1, box.Max[0] > u1 + kFoldTol, u0 - u1},
        {4, 2, v0, box.Min[1] < v0 - kFoldTol, v1 - v0},
        {8, 2, v1, box.Max[1] > v1 + kFoldTol, v0 - v1},
    };
    for (const Side &side : sides) {
        if ((Flags & side.Flag) == 0 || !side.Crossed)
            continue;
        CagdCrvStruct *pieces = nullptr, **tail = &pieces;
        for (CagdCrvStruct *c = copies; c != nullptr; c = c->Pnext) {
            // The parameters at which this coordinate equals the edge value; the curve is split at
            // them.
            CagdPtStruct *params = SymbCrvConstSet(c, side.Axis, kConstSetTol, side.Boundary);
            CagdCrvStruct *split = CagdCrvSubdivAtParams(c, params, kFoldTol, TRUE, nullptr);
            CagdPtFreeList(params);
            *tail = split;
            while (*tail != nullptr)
                tail = &(*tail)->Pnext;
        }
        CagdCrvFreeList(copies);
        // After the cut a piece lies on one side of the edge, so the centre of its box tells
        // which. With u from 0 to 1, a curve from 0.9 to 1.2 becomes 0.9 to 1 and 1 to 1.2; the
        // second has centre 1.1 and is moved by -1 to 0 to 0.2.
        for (CagdCrvStruct *p = pieces; p != nullptr; p = p->Pnext) {
            CagdBBoxStruct pb;
            if (!CagdCrvBBox(p, &pb))
                continue;
            const double centre = (pb.Min[side.Axis - 1] + pb.Max[side.Axis - 1]) / 2;
            const bool beyond = side.Flag == 1 || side.Flag == 4 ? centre < side.Boundary
                                                                 : centre > side.Boundary;
            if (beyond) {
                double move[3] = {0, 0, 0};
                move[side.Axis - 1] = side.Shift;
                CagdCrvTransform(p, move, 1.0);
            }
        }
        // The remaining edges are handled by recursion because the cut and shifted pieces need a
        // new bounding box. Each level drops one flag, so it goes at most four levels deep.
        CagdCrvStruct *folded = VrnMdlrCrvSketchFold(pieces, Srf, Flags & ~side.Flag);
        CagdCrvFreeList(pieces);
        return folded;
    }
    return copies;
}

VrnMdlrCrvSketchClass::VrnMdlrCrvSketchClass(int Order, int EndCond, int Param,
                                             double ParamAccuracy, double EuclidAccuracy,
                                             const char *Name)
{
    SetParameters(Order, EndCond, Param, ParamAccuracy, EuclidAccuracy, Name);
}

VrnMdlrCrvSketchClass::~VrnMdlrCrvSketchClass()
{
    Clear();
}

void VrnMdlrCrvSketchClass::SetParameters(int NewOrder, int EndCond, int Param,
                                          double ParamAccuracy, double EuclidAccuracy,
                                          const char *Name)
{
    Order = NewOrder;
    EndCondition = EndCond;
    Parametrization = Param;
    ParamAcc = ParamAccuracy;
    EuclidAcc = EuclidAccuracy;
    CrvName = Name != nullptr ? Name : "None";
}

// Sets the surface without touching Changed. Calling this before the first AddPoint lets that
// point match the surface, so the stroke stays eligible for fitting in the parameter domain.
void VrnMdlrCrvSketchClass::SetSurfaceObject(const VPObjectStruct *Obj)
{
    SetSurfaceObjectReport(Obj);
}

// Returns whether the object differs from the remembered one, ignoring case in the name. Going
// from no object to some object counts as a difference, which is the state right after Clear.
bool VrnMdlrCrvSketchClass::SetSurfaceObjectReport(const VPObjectStruct *Obj)
{
    const std::string name = Obj != nullptr && Obj->ObjName != nullptr ? Obj->ObjName : "";
    const bool differs = HasSurfaceObj != (Obj != nullptr) ||
                         (Obj != nullptr && strcasecmp(name.c_str(), SurfaceObjName.c_str()) != 0);
    HasSurfaceObj = Obj != nullptr;
    SurfaceObjName = name;
    return differs;
}

// Only the name is remembered, and the object is looked up on each call, so no pointer into the
// scene is held between events. An object without a name cannot be found again and gives null.
VPObjectStruct *VrnMdlrCrvSketchClass::SurfaceObject(VrnMdlrFuncInfoStruct *FI, bool Own) const
{
    if (!HasSurfaceObj || SurfaceObjName.empty())
        return nullptr;
    return KelmoMdlrDllGetObjByName(FI, SurfaceObjName.c_str(), kObjByNameFlags, Own);
}

const CagdSrfStruct *VrnMdlrCrvSketchClass::Surface(VrnMdlrFuncInfoStruct *FI) const
{
    const char *message = nullptr;
    const CagdSrfStruct *srf = VrnMdlrCrvSketchSurfaceOf(SurfaceObject(FI), &message);
    if (message != nullptr)
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", message);
    return srf;
}

// Points are added at the front, so index 0 is the newest. Once the picked object changes during a
// stroke, Changed stays set until Clear or Load, and Fit works in space from then on.
void VrnMdlrCrvSketchClass::AddPoint(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Picked,
                                     const double Point[3], const double *UV)
{
    if (SetSurfaceObjectReport(Picked))
        Changed = true;
    SketchedPoints.push_front({Point[0], Point[1], Point[2]});
    // A point without UV leaves ParamPoints shorter than SketchedPoints, and Fit then falls back
    // to fitting in space.
    if (UV != nullptr) {
        double u = UV[0], v = UV[1];
        if (const CagdSrfStruct *srf = Surface(FI)) {
            double u0, u1, v0, v1;
            CagdSrfDomain(srf, &u0, &u1, &v0, &v1);
            Clamp(u, u0, u1);
            Clamp(v, v0, v1);
        }
        ParamPoints.push_front({u, v, 0});
    }
    if (Fit(FI, EndCondition == CAGD_END_COND_PERIODIC) && Fitted != nullptr)
        Show(FI, false);
}

void VrnMdlrCrvSketchClass::FreeCurves()
{
    CagdCrvFreeList(Fitted);
    CagdCrvFreeList(ParamCrvs);
    Fitted = ParamCrvs = nullptr;
}

// Fits the stroke in u and v, then maps it through the surface so that the curve lies on it. The
// steps are unwrap, fit, fold, map. Expects Fitted and ParamCrvs to have been released, and fills
// both in the same order, one image per parameter piece.
bool VrnMdlrCrvSketchClass::FitInParamSpace(VrnMdlrFuncInfoStruct *FI, const CagdSrfStruct *Srf,
                                            bool Periodic, int M)
{
    bool closedU = false, closedV = false;
    const std::vector<VrnMdlrSketchPt> pts = VrnMdlrCrvSketchUnwrap(ParamPoints, Srf, &closedU, &closedV);
    const int count = static_cast<int>(pts.size());
    const int order = std::min(Order, count);
    CagdCrvStruct *crv = nullptr;
    if (ParamAcc >= 1.0) {
        crv = PointsAsControlPoints(pts, order, Periodic, EndCondition);
    } else {
        // The points are the unwrapped ones, so the fitted curve may leave the domain until it is
        // folded below.
        crv = FitPoints(pts, order, std::min(M, count), Parametrization, Periodic);
        if (crv != nullptr && !Periodic) {
            // Exactly from the most recent point to the first one.
            for (int c = 0; c < 2; c++) {
                crv->Points[c + 1][0] = pts.front()[c];
                crv->Points[c + 1][crv->Length - 1] = pts.back()[c];
            }
        }
    }
    if (crv == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Approximation failed");
        return false;
    }
    CagdCrvStruct *pieces = nullptr;
    if (closedU || closedV) {
        // Folding works on an opened curve, so a piece can still be periodic below only if the
        // surface is closed in neither direction.
        CagdCrvStruct *open = crv->Periodic ? CagdCnvrtBsp2OpenCrv(crv) : CagdCrvCopy(crv);
        pieces = VrnMdlrCrvSketchFold(open, Srf, 1 | 2 | 4 | 8);
        CagdCrvFree(open);
        double u0, u1, v0, v1;
        CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
        const double fu = crv->Points[1][0], fv = crv->Points[2][0];
        // A start lying on an edge is a genuine cut at the seam, so the pieces there are left
        // apart.
        const bool inside = std::min({fu - u0, u1 - fu, fv - v0, v1 - fv}) > kFoldTol;
        if (crv->Periodic && pieces != nullptr && pieces->Pnext != nullptr && inside) {
            // The closed stroke was cut at the seam and at its own start:
            // the pieces on both sides of the start are one.
            CagdCrvStruct *first = pieces, *last = Last(pieces);
            CagdCrvStruct *merged = CagdMergeCrvCrv(last, first, FALSE, FALSE);
            if (merged != nullptr) {
                // The joined piece takes the place of the last one and the first is dropped: A, B,
                // C becomes B, C+A. There are at least two pieces here, so rest is not null.
                CagdCrvStruct *rest = first->Pnext;
                first->Pnext = nullptr;
                CagdCrvFree(first);
                CagdCrvStruct **slot = &rest;
                while ((*slot)->Pnext != nullptr)
                    slot = &(*slot)->Pnext;
                CagdCrvFree(*slot);
                *slot = merged;
                pieces = rest;
            }
        }
        CagdCrvFree(crv);
    } else {
        pieces = crv;
    }
    if (pieces == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Approximation failed");
        return false;
    }
    // These two settings are global to the library. The old values are put back after the loop,
    // which is why a failure inside it breaks out instead of returning.
    const int oldComposed = TrimSetEuclidComposedFromUV(EuclidAcc == 0 ? 1 : 0);
    // An accuracy of 0 asks for exact composition with the surface; otherwise the image is
    // sampled. The sample count is 1 / tol kept within 4 to 256: 0.01 gives 100, 0.5 gives 4 and
    // 0.001 gives 256.
    const double tol = EuclidAcc > 0 ? EuclidAcc : 0.01;
    const int oldSamples = TrimSetTrimCrvLinearApprox(
        static_cast<int>(std::clamp(std::ceil(1.0 / tol), 4.0, 256.0)), 1);
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    bool ok = true;
    CagdCrvStruct **tail = &Fitted;
    for (CagdCrvStruct *piece = pieces; piece != nullptr; piece = piece->Pnext) {
        const bool rational = CAGD_IS_RATIONAL_PT(piece->PType);
        // A fit can overshoot the domain even if its points do not. With each control point
        // inside, the curve stays inside too. Rational points are stored multiplied by their
        // weight, so they are divided before clamping and multiplied again after.
        for (int i = 0; i < piece->Length; i++) {
            const double w = rational ? piece->Points[0][i] : 1.0;
            double u = piece->Points[1][i] / w, v = piece->Points[2][i] / w;
            Clamp(u, u0, u1);
            Clamp(v, v0, v1);
            piece->Points[1][i] = u * w;
            piece->Points[2][i] = v * w;
        }
        CagdCrvStruct *mapped = TrimEvalTrimCrvToEuclid2(Srf, piece);
        if (mapped == nullptr) {
            ok = false;
            break;
        }
        if ((mapped->Order == 2 && mapped->Length >= Order && Order > 2) ||
            (piece->Periodic && !mapped->Periodic)) {
            // A polyline image is smoothed to the requested order over the
            // same points.
            CagdCrvStruct *smooth =
                BspPeriodicCrvNew(mapped->Length, std::min(Order, mapped->Length),
                                  piece->Periodic, mapped->PType);
            // The rational case starts at row 0 so that the weights are copied too.
            for (int c = CAGD_IS_RATIONAL_PT(mapped->PType) ? 0 : 1;
                 c <= CAGD_NUM_OF_PT_COORD(mapped->PType); c++)
                std::copy(mapped->Points[c], mapped->Points[c] + mapped->Length, smooth->Points[c]);
            UniformKnots(smooth, piece->Periodic ? EndCondition : CAGD_END_COND_OPEN);
            CagdCrvFree(mapped);
            mapped = smooth;
        }
        if (EuclidAcc != 0 && mapped->Periodic)
            for (int c = 0; c <= CAGD_NUM_OF_PT_COORD(mapped->PType); c++)
                if (mapped->Points[c] != nullptr)
                    mapped->Points[c][mapped->Length - 1] = mapped->Points[c][0];
        *tail = mapped;
        tail = &mapped->Pnext;
    }
    TrimSetEuclidComposedFromUV(oldComposed);
    TrimSetTrimCrvLinearApprox(oldSamples, 1);
    // Fitted may already hold images of earlier pieces; they stay with the sketch and are released
    // by the next FreeCurves.
    if (!ok) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Approximation failed");
        CagdCrvFreeList(pieces);
        return false;
    }
    ParamCrvs = pieces;
    return true;
}

// Chooses between the parameter domain and space and replaces the previous curves. With fewer
// points than Order it returns before FreeCurves, leaving the earlier curves as they were.
bool VrnMdlrCrvSketchClass::Fit(VrnMdlrFuncInfoStruct *FI, bool Periodic)
{
    const int n = static_cast<int>(SketchedPoints.size());
    if (n < Order)
        return false;
    // Number of control points for an approximation, never below the order: with accuracy 0.2 and
    // order 4, 50 points give 10, while 12 points give 2 and are raised to 4.
    const int m = std::max(Order, static_cast<int>(n * ParamAcc));
    const CagdSrfStruct *srf = Surface(FI);
    FreeCurves();
    // The parameter domain is used only if the stroke stayed on one object, its surface can still
    // be found, and there are as many parameter points as space points.
    if (!ParamPoints.empty() && !Changed && srf != nullptr &&
        static_cast<int>(ParamPoints.size()) == n)
        return FitInParamSpace(FI, srf, Periodic, m);
    const std::vector<VrnMdlrSketchPt> pts(SketchedPoints.begin(), SketchedPoints.end());
    Fitted = ParamAcc >= 1.0 ? PointsAsControlPoints(pts, Order, Periodic, EndCondition)
                             : FitPoints(pts, Order, m, Parametrization, Periodic);
    if (Fitted == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Approximation failed");
        return false;
    }
    return true;
}

// Inserts copies, so Fitted and ParamCrvs remain the sketch's own. Final also attaches the
// sketched points, which Load reads back to resume editing, and links the curve to its surface.
void VrnMdlrCrvSketchClass::Show(VrnMdlrFuncInfoStruct *FI, bool Final)
{
    // Comes before the null test, so an earlier preview disappears even when there is no curve to
    // show.
    KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    if (Fitted == nullptr)
        return;
    bool onSurface = false;
    VPObjectStruct *obj = VPGenCRVObject(CagdCrvCopyList(Fitted));
    if (ParamCrvs != nullptr)
        AttrIDSetObjectObjAttrib(obj, kSketchAttrUVCurves, VPGenCRVObject(CagdCrvCopyList(ParamCrvs)),
                                 false);
    VPSetObjectName(obj, CrvName.empty() ? nullptr : CrvName.c_str());
    if (Final) {
        if (!SketchedPoints.empty())
            AttrIDSetObjectObjAttrib(obj, kSketchAttrPoints, PointListObject(SketchedPoints), false);
        VPObjectStruct *surface = SurfaceObject(FI);
        if (!ParamPoints.empty() && !Changed) {
            AttrIDSetObjectObjAttrib(obj, kSketchAttrUVPoints, PointListObject(ParamPoints), false);
            if (surface != nullptr) {
                VrnDspSetObjParamString(obj, surface->ObjName != nullptr ? surface->ObjName : "",
                                        false);
                onSurface = true;
            }
        }
    }
    // Has to precede the dependency step below, which reads the inserted name from FI.
    VrnMdlrInsertResultAsNamed(FI, obj);
    if (!onSurface)
        return;
    // The surface lists the curve under the name the scene gave it (which
    // may carry an id the given name lacks): that is the name its update
    // looks for. Listed once: committing an edited sketch again adds nothing.
    const char *inserted = FI->InsertedName != nullptr && FI->InsertedName[0] != '\0'
                               ? FI->InsertedName
                               : CrvName.c_str();
    VPObjectStruct *surface = SurfaceObject(FI, true);
    if (surface != nullptr && inserted[0] != '\0' &&
        !VrnDspDependencyListHas(VrnDspGetObjDependency(surface), inserted))
        VrnDspAddObjDependency(surface, inserted, false);
}

void VrnMdlrCrvSketchClass::Refit(VrnMdlrFuncInfoStruct *FI)
{
    if (Fit(FI, EndCondition == CAGD_END_COND_PERIODIC))
        Show(FI, false);
}

// The sketch is cleared only after a successful fit, so a failed commit keeps the points.
void VrnMdlrCrvSketchClass::Commit(VrnMdlrFuncInfoStruct *FI)
{
    if (Fit(FI, EndCondition == CAGD_END_COND_PERIODIC)) {
        Show(FI, true);
        Clear();
    }
}

// Drops the stroke, its curves and the surface, but keeps the order, accuracies and name for the
// next stroke.
void VrnMdlrCrvSketchClass::Clear()
{
    SketchedPoints.clear();
    ParamPoints.clear();
    FreeCurves();
    HasSurfaceObj = false;
    SurfaceObjName.clear();
    Changed = false;
}

// Restores points only; Refit is needed to get curves from them. If Curve lacks an attribute, the
// matching points are left as they are rather than emptied.
void VrnMdlrCrvSketchClass::Load(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Curve,
                                 const VPObjectStruct *Surface)
{
    (void)FI;
    auto load = [](const VPObjectStruct *List, std::deque<VrnMdlrSketchPt> &Into) {
        Into.clear();
        const int n = VPListObjectLength(List);
        for (int i = 0; i < n; i++) {
            const VPObjectStruct *p = VPListObjectGet(List, i);
            if (p != nullptr && p->ObjType == VP_OBJ_POINT)
                Into.push_front({p->U.Pt[0], p->U.Pt[1], p->U.Pt[2]});
        }
    };
    if (const VPObjectStruct *pts = AttrIDGetObjectObjAttrib(Curve, kSketchAttrPoints))
        load(pts, SketchedPoints);
    const VPObjectStruct *uv = AttrIDGetObjectObjAttrib(Curve, kSketchAttrUVPoints);
    if (uv != nullptr && Surface != nullptr) {
        load(uv, ParamPoints);
        // Changed is reset and the surface set through the variant that does not report a
        // difference, so the next Fit can use the parameter domain again.
        Changed = false;
        SetSurfaceObject(Surface);
    }
}
