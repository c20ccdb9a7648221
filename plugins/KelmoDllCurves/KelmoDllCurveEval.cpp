// The group "Curve Evaluation Operations": domain, position, tangent,
// normal, binormal, curvature, intersections and blend of curves.
#include <cmath>

#include "KelmoDllCurves.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrKitRows.h"
#include "geom.h"
#include "symb.h"

#include "KelmoDllCurvesBiNrmlIcon.xpm"
#include "KelmoDllCurvesBlendIcon.xpm"
#include "KelmoDllCurvesCrvtrIcon.xpm"
#include "KelmoDllCurvesDomainIcon.xpm"
#include "KelmoDllCurvesEvalIcon.xpm"
#include "KelmoDllCurvesGroupEvalIcon.xpm"
#include "KelmoDllCurvesInterIcon.xpm"
#include "KelmoDllCurvesNrmlIcon.xpm"
#include "KelmoDllCurvesTanIcon.xpm"

namespace
{


// Defines the inputs and command rows of the curve evaluations, along with the callbacks that the
// rows name. Evaluations at a parameter go through CurveAtParam, which limits the Parameter input
// to the curve's domain and stops on a value outside it. Tangent, normal and binormal then share
// EvalVector. Results are inserted as objects under the panel's name, and several are also
// reported to the user. During an intermediate event the vector and curvature commands add
// temporary geometry to the view. Callbacks address inputs by position, so the order in a table
// and the indices in its callback have to change together.
constexpr VrnMdlrExprType kStr = VRN_MDLR_STRING_EXPR, kCrv = VRN_MDLR_CURVE_EXPR,
                          kNum = VRN_MDLR_NUMERIC_EXPR, kBool = VRN_MDLR_BOOLEAN_EXPR;
// Attribute under which the domain command labels its two numbers TMin and TMax.
constexpr VornAttrIDType kAttrDomainEnd = 565;
// Attribute that the curvature command frees from its working copy after the evaluation.
constexpr VornAttrIDType kAttrCurvPrep = 40;

constexpr VrnMdlrParam kCrvDomainParams[] = {
    VrnMdlrNameParam,
    {kCrv, "Curve", "Curve to evaluate its domain"},
};

// Positions count from 0 with the name, so Parameter is input 2. CurveAtParam sets the limits of
// input 2 for this table and for the vector table, so Parameter must keep that place in both.
constexpr VrnMdlrParam kCrvEvalParams[] = {
    VrnMdlrNameParam,
    {kCrv, "Curve", "Curve to evaluate"},
    {kNum, "Parameter", "Parameter location", 0.0},
};

constexpr VrnMdlrParam kCrvEvalVectorParams[] = {
    VrnMdlrNameParam,
    {kCrv, "Curve", "Curve to evaluate"},
    {kNum, "Parameter", "Parameter location", 0.0},
    {kBool, "Unit Length", "Normalize the evaluated vector", true},
};

// Tolerance is input 3 here, the index whose range VrnMdlrCrvEvalInter sets on its first run.
constexpr VrnMdlrParam kCrvEvalInterParams[] = {
    VrnMdlrNameParam,
    {kCrv, "1st Curve", "First curve"},
    {kCrv, "2nd Curve", "Second curve"},
    {kNum, "Tolerance", "Tolerance of the computation", 1e-6},
    {kBool, "Euclidean\nspace result",
     "On: intersection points in space; off: the parameter locations in the two curves", true},
};

constexpr VrnMdlrParam kCrvEvalBlendParams[] = {
    VrnMdlrNameParam,
    {kCrv, "1st Curve", "First curve"},
    {kCrv, "2nd Curve", "Second curve"},
    {kNum, "Blending\nFactor", "[0, 1] gives a convex blend, 0 the first curve, 1 the second", 0.5},
};

constexpr VrnMdlrRowStyle kCurveRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON, kCrv};
constexpr VrnMdlrRowStyle kListRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                    VRN_MDLR_LIST_EXPR};
constexpr VrnMdlrRowStyle kNumberRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                      VRN_MDLR_NUMERIC_EXPR};
constexpr VrnMdlrRowStyle kPointRows{VRN_MDLR_FLAG_HIDE_PARAMS_ON | VRN_MDLR_FLAG_UPDATE_ON,
                                     VRN_MDLR_PT_VEC_EXPR};

// clang-format off
const VrnMdlrKitRow EvalFunctions[] = {
    VrnMdlrRow(kNumberRows, "VRN_MDLR_CRV_DOMAIN", "Crv Domain",
               "Evaluate the curve's domain",
               kCrvDomainIcon, VrnMdlrCrvEvalDomain, "CDomain", kCrvDomainParams,
               "Evaluates the curve's domain as a list (TMin, TMax)." CRV_DND),
    VrnMdlrRow(kNumberRows, "VRN_MDLR_CRV_EVAL", "Crv Eval",
               "Evaluate the curve's position",
               kCrvEvalIcon, VrnMdlrCrvEvalPos, "CEval", kCrvEvalParams,
               "Evaluates the curve's position at a parameter location." CRV_DND),
    VrnMdlrRow(kPointRows, "VRN_MDLR_CRV_EVAL_TAN", "Crv Tan Eval",
               "Evaluate the curve' tangent",
               kCrvTanIcon, VrnMdlrCrvEvalTan, "CTangent", kCrvEvalVectorParams,
               "Evaluates the curve's tangent at a parameter location." CRV_DND),
    VrnMdlrRow(kPointRows, "VRN_MDLR_CRV_EVAL_NRML", "Crv Nrml Eval",
               "Evaluate the curve's normal",
               kCrvNrmlIcon, VrnMdlrCrvEvalNrml, "CNormal", kCrvEvalVectorParams,
               "Evaluates the curve's normal at a parameter location." CRV_DND),
    VrnMdlrRow(kPointRows, "VRN_MDLR_CRV_EVAL_BINRML", "Crv BiNrml Eval",
               "Evaluate the curve's binormal",
               kCrvBiNrmlIcon, VrnMdlrCrvEvalBiNrml, "CBiNormal", kCrvEvalVectorParams,
               "Evaluates the curve's binormal at a parameter location." CRV_DND),
    VrnMdlrRow(kNumberRows, "VRN_MDLR_CRV_EVAL_CRVTR", "Crv Crvtr Eval",
               "Evaluate the curve's curvature",
               kCrvCrvtrIcon, VrnMdlrCrvEvalCrvtr, "CCrvtr", kCrvEvalParams,
               "Evaluates the curve's curvature at a parameter location." CRV_DND),
    VrnMdlrRow(kListRows, "VRN_MDLR_CRV_EVAL_INTER", "Crv Crv Inter Eval",
               "Evaluate two curves' intersection(s)",
               kCrvInterIcon, VrnMdlrCrvEvalInter, "CCInter", kCrvEvalInterParams,
               "Evaluates the intersection locations of two planar curves." CRV_DND),
    VrnMdlrRow(kCurveRows, "VRN_MDLR_CRV_EVAL_BLEND", "Crv Crv Blend Eval",
               "Evaluate blend of two curves",
               kCrvBlendIcon, VrnMdlrCrvEvalBlend, "CCBlend", kCrvEvalBlendParams,
               "Evaluates a blend (metamorphosis) of two curves." CRV_DND),
};
// clang-format on

// The curve and parameter of a point evaluation (the panel read), checked
// against the curve's domain (the host reports a parameter outside it).
template <typename LocalData>
const CagdCrvStruct *CurveAtParam(VrnMdlrFuncInfoStruct *FI, LocalData *Data, const char *Name)
{
    // The curve still belongs to the parameter, so callers must not free or change it. Null means
    // that there is nothing to evaluate, and the callers then return without a result.
    const CagdCrvStruct *crv = VrnMdlrCrvOfParam(Data->Crv);
    if (crv == nullptr)
        return nullptr;
    double tmin, tmax;
    if (!CagdCrvDomain(crv, &tmin, &tmax))
        return nullptr;
    // The limits are set again on each run because the user may have picked another curve with a
    // different domain.
    KelmoMdlrDllSetRealInputDomain(FI, tmin, tmax, 2, 0);
    if (!KelmoMdlrDllVerifyCurveDomain(FI, Name, crv, Data->Param, false))
        return nullptr;
    return crv;
}

void PreviewVector(VrnMdlrFuncInfoStruct *FI, const CagdCrvStruct *Crv, double T, const double *Vec)
{
    if (FI->Event != VRN_MDLR_EVENT_INTERMEDIATE)
        return;
    CagdPtStruct from{}, to{};
    if (!CagdCrvEvalToE3(Crv, T, from.Pt))
        return;
    // The vector is drawn from the curve point at its own length. At (1, 2, 0) a vector (0, 3, 0)
    // gives a segment to (1, 5, 0); with Unit Length on it would end at (1, 3, 0).
    for (int j = 0; j < 3; j++)
        to.Pt[j] = from.Pt[j] + Vec[j];
    if (CagdCrvStruct *segment = CagdMergePtPt(&from, &to))
        KelmoMdlrDllAddTempDisplayObject(FI, VPGenCRVObject(segment), false, 3, 3, false);
}

// The values index the name and report tables in EvalVector, so the order here must match the
// order there.
enum class VectorKind { Tangent, Normal, BiNormal };

void EvalVector(VrnMdlrFuncInfoStruct *FI, VectorKind Kind)
{
    auto *data = VrnMdlrFrameData<VrnMdlrCrvEvalVectorLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    static const char *const names[] = {"CTangent", "CNormal", "CBiNormal"};
    static const char *const reports[] = {"Evaluated tangent", "Evaluated normal",
                                          "Evaluated binormal"};
    const int k = static_cast<int>(Kind);
    const CagdCrvStruct *crv = CurveAtParam(FI, data, names[k]);
    if (crv == nullptr)
        return;
    double vec[3] = {0, 0, 0};
    const bool unit = data->UnitLength != 0;
    switch (Kind) {
    case VectorKind::Tangent:
        CagdCrvTangentToData(crv, data->Param, unit, vec);
        break;
    case VectorKind::Normal:
        // A normal may not exist, for example where the curve is straight and has no direction of
        // bending. The command then stops before it reports or inserts a vector.
        if (!CagdCrvNormalToData(crv, data->Param, unit, vec)) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Failed to evaluate curve.");
            return;
        }
        break;
    case VectorKind::BiNormal:
        CagdCrvBiNormalToData(crv, data->Param, unit, vec);
        break;
    }
    KelmoMdlrDllReportVectorRetValue(FI, reports[k], vec);
    VrnMdlrCrvInsertObj(FI, VPGenVECObject(&vec[0], &vec[1], &vec[2]), data->GetName());
    PreviewVector(FI, crv, data->Param, vec);
}

} // namespace

const VrnMdlrKitGroup kCrvEvalGroup =
    VrnMdlrGroup(EvalFunctions, "Curve Evaluation Operations", kCrvGroupEvalIcon);

void VrnMdlrCrvEvalDomain(VrnMdlrFuncInfoStruct *FI)
{
    const CagdCrvStruct *crv = nullptr;
    auto *data = VrnMdlrCrvCurveFrame<VrnMdlrCrvEvalDomainLclClass>(FI, crv);
    double tmin, tmax;
    // The data test has to come first: when the frame fails, crv may still be null and must not
    // reach CagdCrvDomain.
    if (data == nullptr || !CagdCrvDomain(crv, &tmin, &tmax))
        return;
    KelmoMdlrDllStatusPrintf(FI, 0, "Evaluated domain [%f  %f]", tmin, tmax);
    VPObjectStruct *first = VPGenNUMValObject(tmin), *second = VPGenNUMValObject(tmax);
    AttrIDSetObjectStrAttrib(first, kAttrDomainEnd, "TMin");
    AttrIDSetObjectStrAttrib(second, kAttrDomainEnd, "TMax");
    // TMin goes in first, so that users of the list can rely on the order (TMin, TMax).
    VPObjectStruct *list = VPGenLISTObject(first);
    VPListObjectAppend(list, second);
    VrnMdlrCrvInsertObj(FI, list, data->GetName());
}

void VrnMdlrCrvEvalPos(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrCrvEvalLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    const CagdCrvStruct *crv = CurveAtParam(FI, data, "CEval");
    if (crv == nullptr)
        return;
    double coords[CAGD_MAX_PT_SIZE] = {};
    if (!CagdCrvEvalToData(crv, data->Param, coords))
        return;
    // The kernel's buffer holds the stored coordinates from the weight
    // slot for rational types, from x otherwise, as the point constructor
    // takes them; the report reads the control point's layout, always
    // weight first.
    double point[CAGD_MAX_PT_SIZE] = {};
    const bool rational = CAGD_IS_RATIONAL_PT(crv->PType);
    // A plain 2D point (5, 7) arrives as coords 5, 7 and is stored in point[1] and point[2], with
    // point[0] left at 0. A rational point already starts with its weight and is copied slot for
    // slot.
    for (int j = 0; j < CAGD_PT_SIZE(crv->PType); j++)
        point[rational ? j : j + 1] = coords[j];
    KelmoMdlrDllReportCtlptRetValue(FI, "Evaluated position", crv->PType, point);
    // The object is built from coords and not from the shifted point, because the constructor
    // expects the kernel's own layout.
    VrnMdlrCrvInsertObj(FI, VPGenCTLPTObject(crv->PType, coords), data->GetName());
}

void VrnMdlrCrvEvalTan(VrnMdlrFuncInfoStruct *FI)
{
    EvalVector(FI, VectorKind::Tangent);
}

void VrnMdlrCrvEvalNrml(VrnMdlrFuncInfoStruct *FI)
{
    EvalVector(FI, VectorKind::Normal);
}

void VrnMdlrCrvEvalBiNrml(VrnMdlrFuncInfoStruct *FI)
{
    EvalVector(FI, VectorKind::BiNormal);
}

void VrnMdlrCrvEvalCrvtr(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrCrvEvalLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    const CagdCrvStruct *input = CurveAtParam(FI, data, "CCrvtr");
    if (input == nullptr)
        return;
    // The preparation caches its derivatives on the curve: work on a copy so
    // that the scene's curve is not touched.
    CagdCrvStruct *crv = CagdCrvCopy(input);
    if (crv == nullptr)
        return;
    double k = 0, tangent[3] = {0, 0, 0}, normal[3] = {0, 0, 0};
    // Prepares the cached derivatives, evaluates, and then releases the cache with FALSE. The
    // evaluation has to stay between the two calls.
    SymbEvalCrvCurvPrep(crv, TRUE);
    const bool ok = SymbEvalCrvCurvature(crv, data->Param, &k, tangent, normal);
    SymbEvalCrvCurvPrep(crv, FALSE);
    AttrIDFreeOneAttribute(&crv->Attr, kAttrCurvPrep);
    if (!ok) {
        // The copy belongs to this function, so this early exit must free it too.
        CagdCrvFree(crv);
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to evaluate curve.");
        return;
    }
    KelmoMdlrDllReportNumericRetValue(FI, "Evaluated curvature", k);
    VrnMdlrCrvInsertObj(FI, VPGenNUMValObject(k), data->GetName());
    // The circle of curvature has radius 1 / k, so a nearly straight curve would need a huge one:
    // at k = 1e-5 it would already be 100000. Below that limit the number is still inserted, but
    // no circle is drawn.
    if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE && k > 1e-5) {
        double p[3];
        CagdCrvStruct *circle = BspCrvCreateUnitCircle();
        if (circle != nullptr && CagdCrvEvalToE3(crv, data->Param, p)) {
            // The unit circle is scaled to the radius of curvature, so k = 0.5 gives a circle of
            // radius 2.
            const double scale[3] = {1 / k, 1 / k, 1 / k};
            CagdCrvScale(circle, scale);
            // The cross product of tangent and normal is perpendicular to the plane in which the
            // curve bends at this point, and so gives the axis of the circle.
            VornVecType b = {tangent[1] * normal[2] - tangent[2] * normal[1],
                             tangent[2] * normal[0] - tangent[0] * normal[2],
                             tangent[0] * normal[1] - tangent[1] * normal[0]};
            const double len = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
            // Skips the division for a vector of practically no length.
            if (len >= 1e-30)
                for (double &c : b)
                    c /= len;
            VornHmgnMatType mat;
            // The circle starts in the XY plane around the origin. Turning Z onto b lays it in the
            // plane of the tangent and the normal. This has to happen before the move below, since
            // a rotation about the origin would also swing a centre that is already in place.
            GMGenMatrixZ2Dir(mat, b);
            CagdCrvMatTransform(circle, mat);
            // The centre lies one radius from the curve point along the normal. With p = (0, 0,
            // 0), normal (0, 1, 0) and k = 0.5 it is (0, 2, 0), so the circle of radius 2 touches
            // the curve at p.
            const double centre[3] = {p[0] + normal[0] / k, p[1] + normal[1] / k,
                                      p[2] + normal[2] / k};
            CagdCrvTransform(circle, centre, 1.0);
            KelmoMdlrDllAddTempDisplayObject(FI, VPGenCRVObject(circle), false, 3, 3, false);
            // The display object now holds the circle. Clearing the pointer keeps the free below
            // from releasing a curve that is still shown; a circle that was never displayed is
            // freed there.
            circle = nullptr;
        }
        CagdCrvFree(circle);
    }
    CagdCrvFree(crv);
}

void VrnMdlrCrvEvalInter(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrCrvEvalIntersectionLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    // The range does not depend on the curves, so setting it on the first run is enough.
    if (FI->RunCount == 0)
        KelmoMdlrDllSetRealInputDomain(FI, 1e-14, VORN_INFINITY, 3, 0);
    const CagdCrvStruct *crv1 = VrnMdlrCrvOfParam(data->Crv1);
    const CagdCrvStruct *crv2 = VrnMdlrCrvOfParam(data->Crv2);
    if (crv1 == nullptr || crv2 == nullptr)
        return;
    CagdPtStruct *hits = CagdCrvCrvInter(crv1, crv2, data->Tolerance);
    if (hits == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Curves do not intersect.");
        return;
    }
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    for (const CagdPtStruct *hit = hits; hit != nullptr; hit = hit->Pnext) {
        // Pt[0] is the parameter on the first curve and Pt[1] the one on the second, so a hit is
        // not yet a place in space. With Euclidean off these values are passed on as they are.
        double p[3] = {hit->Pt[0], hit->Pt[1], hit->Pt[2]};
        // Evaluating the first curve alone is enough, because at an intersection both curves pass
        // through the same place within the tolerance.
        if (data->Euclidean)
            CagdCrvEvalToE3(crv1, hit->Pt[0], p);
        VPListObjectAppend(list, VPGenPTObject(&p[0], &p[1], &p[2]));
    }
    // The list holds new point objects built from p, so the kernel's chain of hits is no longer
    // needed.
    CagdPtFreeList(hits);
    VrnMdlrCrvInsertObj(FI, list, data->GetName());
}

void VrnMdlrCrvEvalBlend(VrnMdlrFuncInfoStruct *FI)
{
    const CagdCrvStruct *crv1 = nullptr, *crv2 = nullptr;
    auto *data = VrnMdlrCrvTwoCurvesFrame<VrnMdlrCrvEvalBlendLclClass>(FI, crv1, crv2);
    if (data == nullptr)
        return;
    // Making the curves compatible may replace or change both of them through the pointers passed,
    // so it works on copies and the scene's curves stay as they are.
    CagdCrvStruct *copy1 = CagdCrvCopy(crv1), *copy2 = CagdCrvCopy(crv2);
    if (copy1 == nullptr || copy2 == nullptr ||
        !CagdMakeCrvsCompatible(&copy1, &copy2, TRUE, TRUE)) {
        CagdCrvFree(copy1);
        CagdCrvFree(copy2);
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to make the two input curves compatible.");
        return;
    }
    // Blending pairs the control points of the two curves, which is why they first need the same
    // order and knots. At a factor of 0.5, control points (0, 0) and (4, 2) give (2, 1).
    CagdCrvStruct *morph = SymbTwoCrvsMorphing(copy1, copy2, data->Factor);
    CagdCrvFree(copy1);
    CagdCrvFree(copy2);
    if (morph == nullptr)
        return;
    VrnMdlrCrvInsertObj(FI, VPGenCrvObject(nullptr, morph, nullptr), data->GetName());
}
