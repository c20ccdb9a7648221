// The shape evaluations of "Surface Evaluation": silhouettes, polygonal and
// polyline tessellation, the intersection and the blend of two surfaces.
#include "KelmoDllSurfaces.h"

#include "KelmoDllSurfaceTess.h"
#include "VrnMdlrBlendData.h"
#include "mvar.h"
#include "srf_silhouette.h"
#include "symb.h"
#include "user_lin_crvs.h"
#include "user_poly_crvs.h"
#include "vp.h"

namespace
{

// Upper bound given to the real-valued controls below, for values that have a lower limit but no
// practical upper one.
constexpr double kInfinity = 2.3197171528332553e25;

// Inputs of the silhouette evaluation. NumericTrace picks one of two methods: StepSize, SubdivTol
// and NumericTol are read when it is non-zero, Tolerance when it is zero.
struct VrnMdlrSrfEvalSilhouetteLclClass : VrnMdlrLclDataClass {
    explicit VrnMdlrSrfEvalSilhouetteLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI)
    {
        // The order here fixes the control numbers, counted from 1, that the domain and enable
        // calls use: Srf is 1, ViewDir as a whole 2, NumericTrace 3, Tolerance 4, and StepSize,
        // SubdivTol and NumericTol 5 to 7. Moving an entry means renumbering those calls.
        PointParams(1, &Srf, ViewDir, &NumericTrace, &Tolerance, &StepSize, &SubdivTol,
                    &NumericTol);
    }
    VrnMdlrObjParamStruct Srf;
    double ViewDir[3] = {0, 0, 1};
    int NumericTrace = 1;
    double Tolerance = 10.0, StepSize = 0.02, SubdivTol = 0.02, NumericTol = 0.00001;
};

struct VrnMdlrSrfEvalPlgnTessLclClass : VrnMdlrLclDataClass {
    explicit VrnMdlrSrfEvalPlgnTessLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI)
    {
        // Tolerance comes fourth and MaxEdgeLen fifth, the two numbers whose domains
        // VrnMdlrSrfEvalPlgnTess sets.
        PointParams(1, &Geom, &Adaptive, &TrianglesOnly, &Tolerance, &MaxEdgeLen);
    }
    VrnMdlrObjParamStruct Geom;
    int Adaptive = 1, TrianglesOnly = 0;
    double Tolerance = 0.1, MaxEdgeLen = 0;
};

struct VrnMdlrSrfEvalPllnTessLclClass : VrnMdlrLclDataClass {
    explicit VrnMdlrSrfEvalPllnTessLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI)
    {
        // The three counts are bound one by one, so each has its own control, 3 to 5, and
        // Tolerance becomes 6. They still lie in one array because SrfTessPolylines takes them
        // together.
        PointParams(1, &Geom, &Adaptive, &NumIsocrvs[0], &NumIsocrvs[1], &NumIsocrvs[2],
                    &Tolerance);
    }
    VrnMdlrObjParamStruct Geom;
    int Adaptive = 1;
    int NumIsocrvs[3] = {8, 8, 8};
    double Tolerance = 0.1;
};

struct VrnMdlrSrfEvalIntersectionLclClass : VrnMdlrLclDataClass {
    explicit VrnMdlrSrfEvalIntersectionLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI)
    {
        // StepSize, SubdivTol and NumericTol are controls 3 to 5 here, since two surfaces come
        // before them.
        PointParams(1, &Srf1, &Srf2, &StepSize, &SubdivTol, &NumericTol, &Euclidean);
    }
    VrnMdlrObjParamStruct Srf1, Srf2;
    double StepSize = 0.01, SubdivTol = 0.01, NumericTol = 0.000001;
    int Euclidean = 1;
};

// Frame B: the panel's first call sets the controls' domains (Domains),
// then every call may enable controls (Enable) before the second read.
template <class Lcl, class DomainsFn, class EnableFn>
Lcl *FrameB(VrnMdlrFuncInfoStruct *FI, DomainsFn Domains, EnableFn Enable)
{
    Lcl *data = VrnMdlrFrameData<Lcl>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return nullptr;
    // Domains runs on the call with a zero RunCount and is skipped on later ones.
    if (FI->RunCount == 0)
        Domains(*data);
    // Enable decides from the values data holds before the read below, so it must not count on
    // what that read brings in.
    Enable(*data);
    // A failed read gives the same nullptr as missing data, so callers need a single test before
    // they use the parameters.
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr)
        return nullptr;
    return data;
}

// Frame B for a function that enables no controls.
template <class Lcl, class DomainsFn> Lcl *FrameB(VrnMdlrFuncInfoStruct *FI, DomainsFn Domains)
{
    return FrameB<Lcl>(FI, Domains, [](Lcl &) {});
}

// An intersection's (u, v) of the first surface as a point: on the surface
// when Euclidean, else in its parameter plane.
void UVToPoint(const CagdSrfStruct *Srf, bool Euclidean, const double *UV, double P[3])
{
    // Just the first two entries of UV are read, so a longer intersection point can be passed as
    // it is.
    if (Euclidean) {
        CagdSrfEvalToE3(Srf, UV[0], UV[1], P);
        return;
    }
    P[0] = UV[0];
    P[1] = UV[1];
    // A zero z keeps the parameter-space result flat in the xy plane.
    P[2] = 0;
}

} // namespace

// Gets the silhouette of a surface along ViewDir as polylines, either by numeric tracing or by the
// symbolic method, and inserts them as one object.
void VrnMdlrSrfEvalSilhouette(VrnMdlrFuncInfoStruct *FI)
{
    using Lcl = VrnMdlrSrfEvalSilhouetteLclClass;
    Lcl *data = FrameB<Lcl>(
        FI,
        [FI](Lcl &) {
            KelmoMdlrDllSetRealInputDomain(FI, 1, kInfinity, 4, 0);
            for (int i = 5; i <= 7; i++)
                KelmoMdlrDllSetRealInputDomain(FI, 0.00001, kInfinity, i, 0);
        },
        [FI](Lcl &D) {
            // The two conditions are opposites, so either control 4 or controls 5 to 7 are
            // enabled, matching the branch on NumericTrace below.
            KelmoMdlrDllEnableInputParameter(FI, D.NumericTrace == 0, 4, -1);
            for (int i = 5; i <= 7; i++)
                KelmoMdlrDllEnableInputParameter(FI, D.NumericTrace != 0, i, -1);
        });
    // Missing frame data and an unset surface both end up as a null srf, so one test covers them.
    const auto *srf = data != nullptr ? static_cast<CagdSrfStruct *>(data->Srf.GetObj()) : nullptr;
    if (srf == nullptr)
        return;
    VPPolygonStruct *polylines = nullptr;
    if (data->NumericTrace) {
        VPObjectStruct *traced = MvarSrfSilhouette(srf, data->ViewDir, data->StepSize,
                                                   data->SubdivTol, data->NumericTol, TRUE);
        if (traced != nullptr && traced->ObjType == VP_OBJ_POLY) {
            polylines = traced->U.Pl;
            // The polylines are detached before their object is freed; otherwise VPFreeObject
            // would release the list that is about to be inserted. A result of another type is
            // freed whole and leaves polylines null, which is reported as a failure.
            traced->U.Pl = nullptr;
        }
        VPFreeObject(traced);
    } else {
        polylines = SymbSrfSilhouette(srf, data->ViewDir, data->Tolerance, TRUE);
    }
    VrnMdlrInsertOrReport(FI, polylines != nullptr ? VPGenPOLYLINEObject(polylines) : nullptr,
                          data->GetName(), "Failed to evaluate the surface.");
}

void VrnMdlrSrfEvalPlgnTess(VrnMdlrFuncInfoStruct *FI)
{
    using Lcl = VrnMdlrSrfEvalPlgnTessLclClass;
    Lcl *data = FrameB<Lcl>(FI, [FI](Lcl &) {
        KelmoMdlrDllSetRealInputDomain(FI, 0.0001, kInfinity, 4, 0);
        // Zero is allowed for MaxEdgeLen and is its default, while Tolerance has to stay positive.
        KelmoMdlrDllSetRealInputDomain(FI, 0, kInfinity, 5, 0);
    });
    if (data == nullptr)
        return;
    VrnMdlrInsertOrReport(FI,
                          SrfTessPolygons(static_cast<VPObjectStruct *>(data->Geom.GetObj()),
                                          data->Adaptive, data->TrianglesOnly, data->Tolerance,
                                          data->MaxEdgeLen),
                          data->GetName(), "Failed to evaluate tessellation.");
}

void VrnMdlrSrfEvalPllnTess(VrnMdlrFuncInfoStruct *FI)
{
    using Lcl = VrnMdlrSrfEvalPllnTessLclClass;
    Lcl *data = FrameB<Lcl>(FI, [FI](Lcl &) {
        // Each isocurve count must be at least 2; the upper bound is the largest 32-bit int.
        for (int i = 3; i <= 5; i++)
            KelmoMdlrDllSetIntInputDomain(FI, 2, 2147483647, i, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 0.0001, kInfinity, 6, 0);
    });
    if (data == nullptr)
        return;
    VrnMdlrInsertOrReport(FI,
                          SrfTessPolylines(static_cast<VPObjectStruct *>(data->Geom.GetObj()),
                                           data->Adaptive, data->NumIsocrvs, data->Tolerance),
                          data->GetName(), "Failed to evaluate tessellation.");
}

// Intersects two surfaces and gathers the pieces in one list object: a point object for a piece of
// one point, a linear curve for a longer one. Euclidean chooses between points on the first
// surface and its parameter values.
void VrnMdlrSrfEvalIntersection(VrnMdlrFuncInfoStruct *FI)
{
    using Lcl = VrnMdlrSrfEvalIntersectionLclClass;
    Lcl *data = FrameB<Lcl>(FI, [FI](Lcl &) {
        KelmoMdlrDllSetRealInputDomain(FI, 0.00001, kInfinity, 3, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 0.00001, kInfinity, 4, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 1e-14, kInfinity, 5, 0);
        KelmoMdlrDllQuickOkApply(FI, true);
    });
    if (data == nullptr)
        return;
    const auto *srf1 = static_cast<CagdSrfStruct *>(data->Srf1.GetObj());
    const auto *srf2 = static_cast<CagdSrfStruct *>(data->Srf2.GetObj());
    if (srf1 == nullptr || srf2 == nullptr)
        return;
    MvarPolylineStruct *plls =
        MvarSrfSrfInter(srf1, srf2, data->StepSize, data->SubdivTol, data->NumericTol);
    if (plls == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Surfaces do not intersect.");
        return;
    }
    const char *name = data->GetName();
    // An empty name is turned into a null one, so the list is created unnamed rather than with an
    // empty string.
    VPObjectStruct *list = VPGenListObject(name != nullptr && name[0] != '\0' ? name : nullptr,
                                           nullptr, nullptr);
    for (const MvarPolylineStruct *pll = plls; pll != nullptr; pll = pll->Pnext) {
        if (pll->Pl == nullptr)
            continue;
        // One point cannot form a curve, so it becomes a point object. Without Euclidean that is a
        // four-coordinate control point, whereas longer pieces keep just the (u, v) of the first
        // surface.
        if (pll->Pl->Pnext == nullptr) {
            const double *pt = pll->Pl->Pt;
            if (data->Euclidean) {
                double p[3];
                UVToPoint(srf1, true, pt, p);
                VPListObjectAppend(list, VPGenPTObject(&p[0], &p[1], &p[2]));
            } else {
                double coords[CAGD_MAX_PT_SIZE] = {};
                for (int i = 0; i < 4 && i < pll->Pl->Dim; i++)
                    coords[i] = pt[i];
                VPListObjectAppend(list, VPGenCTLPTObject(CAGD_PT_E4_TYPE, coords));
            }
            continue;
        }
        VPVertexStruct *head = nullptr;
        for (const MvarPtStruct *p = pll->Pl; p != nullptr; p = p->Pnext) {
            // Each new vertex goes in front of the list, which avoids walking to its end but
            // stores the points backwards: a, b, c is held as c, b, a until the reversal below
            // restores the order.
            head = VPAllocVertex2(head);
            UVToPoint(srf1, data->Euclidean != 0, p->Pt, head->Coord);
        }
        head = VPReverseVrtxList2(head);
        // The polygon takes over the vertices and serves only as input for the curve conversion,
        // so freeing it below releases them too.
        VPPolygonStruct *poly = VPAllocPolygon(0, head, nullptr);
        // A piece that yields no curve is left out, and the remaining pieces are still added.
        if (CagdCrvStruct *crv = UserPolyline2LinBsplineCrv(poly, TRUE))
            VPListObjectAppend(list, VPGenCRVObject(crv));
        VPFreePolygon(poly);
    }
    // The traced points are read throughout the loop, so they can be freed only here; the list
    // holds objects built from them, not the points themselves.
    MvarPolylineFreeList(plls);
    InsertNamedResult(FI, list, name);
}

// Blends two surfaces into a new one by Factor. It sets no domains and makes no second parameter
// read, so it does not go through FrameB.
void VrnMdlrSrfEvalBlend(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrBlendData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    const auto *srf1 = static_cast<CagdSrfStruct *>(data->First.GetObj());
    const auto *srf2 = static_cast<CagdSrfStruct *>(data->Second.GetObj());
    if (srf1 == nullptr || srf2 == nullptr)
        return;
    // Making the surfaces compatible rewrites them through the pointers it is given, so it works
    // on copies and the selected surfaces keep their own shape data.
    CagdSrfStruct *copy1 = CagdSrfCopy(srf1), *copy2 = CagdSrfCopy(srf2);
    // The null tests come first so that the compatibility call gets two real surfaces. It brings
    // both to common orders and knot vectors in u and v, which the morph needs because it combines
    // matching control points.
    if (copy1 == nullptr || copy2 == nullptr ||
        !CagdMakeSrfsCompatible(&copy1, &copy2, TRUE, TRUE, TRUE, TRUE)) {
        // Both copies go on this path too.
        CagdSrfFree(copy1);
        CagdSrfFree(copy2);
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to make the two input surfaces compatible.");
        return;
    }
    CagdSrfStruct *blend = SymbTwoSrfsMorphing(copy1, copy2, data->Factor);
    // The blend is a surface of its own, so both copies can go before its result is checked, which
    // covers the failure path as well.
    CagdSrfFree(copy1);
    CagdSrfFree(copy2);
    if (blend == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to make the two input surfaces compatible.");
        return;
    }
    InsertSrfResult(FI, blend, data->GetName());
}
