// The point evaluations of "Surface Evaluation": domain, position, tangent,
// normal and principal curvatures (with their osculating circles drawn while
// the panel updates), and the four boundary curves.
#include "KelmoDllSurfaces.h"

#include <cmath>

#include "attr.h"
#include "geom.h"
#include "symb.h"
#include "vp.h"

namespace
{

// The kernel's attribute that caches a surface's curvature data.
constexpr int kCurvatureCacheAttr = 40;

// Adds U and V at positions 2 and 3 to the surface that SrfOnlyData reads. These numbers must
// match the parameter tables of the rows that call the evaluations; the compiler does not check
// it.
struct VrnMdlrSrfEvalLclClass : SrfOnlyData {
    explicit VrnMdlrSrfEvalLclClass(const VrnMdlrFuncInfoStruct *FI) : SrfOnlyData(FI)
    {
        BindInOrder(2, &U, &V);
    }
    double U;
    double V;
};

struct VrnMdlrSrfEvalTangentLclClass : VrnMdlrSrfEvalLclClass {
    explicit VrnMdlrSrfEvalTangentLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrSrfEvalLclClass(FI)
    {
        // Continues where the base class stops: TanDir is 4 and UnitLength is 5.
        BindInOrder(4, &TanDir, &UnitLength);
    }
    int TanDir;
    int UnitLength;
};

struct VrnMdlrSrfEvalNormalLclClass : VrnMdlrSrfEvalLclClass {
    explicit VrnMdlrSrfEvalNormalLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrSrfEvalLclClass(FI)
    {
        // Position 4 here, not 5 as for the tangent, because the normal has no direction to
        // choose.
        Bind(4, &UnitLength);
    }
    int UnitLength;
};

struct VrnMdlrSrfEvalCurvatureLclClass : VrnMdlrSrfEvalLclClass {
    explicit VrnMdlrSrfEvalCurvatureLclClass(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrSrfEvalLclClass(FI)
    {
        Bind(4, &DirInUV);
    }
    int DirInUV;
};

// Event 1 makes the local data (true: the caller returns); later events
// give it when the parameters read, the call is no Cancel and a surface is
// given (frame A).
template <class Lcl> Lcl *FrameA(VrnMdlrFuncInfoStruct *FI)
{
    // Folds the two reasons to stop into one null, so a caller that gets data may use Surface()
    // without testing it again.
    auto *data = VrnMdlrFrameData<Lcl>(FI, VrnMdlrFrame::Acting);
    return data != nullptr && data->Surface() != nullptr ? data : nullptr;
}

// The U and V controls take the surface's domain; false (the host said
// which parameter) when (U, V) is outside it.
bool InDomain(VrnMdlrFuncInfoStruct *FI, VrnMdlrSrfEvalLclClass *Data, const char *Label)
{
    double u0, u1, v0, v1;
    CagdSrfDomain(Data->Surface(), &u0, &u1, &v0, &v1);
    // The ranges are set before the check, so the controls follow a newly chosen surface even if
    // the present (U, V) is refused. 2 and 3 are the positions of U and V in the parameter tables.
    KelmoMdlrDllSetRealInputDomain(FI, u0, u1, 2, 0);
    KelmoMdlrDllSetRealInputDomain(FI, v0, v1, 3, 0);
    return KelmoMdlrDllVerifySurfaceDomain(FI, Label, Data->Surface(), Data->U, Data->V, false);
}

// The Euclidean point P of the surface at (U, V).
void PointAt(const CagdSrfStruct *Srf, double U, double V, double P[3])
{
    CagdSrfEvalToE3(Srf, U, V, P);
}

// The segment P .. P + Vec as a temporary object.
void ShowSegment(VrnMdlrFuncInfoStruct *FI, const double P[3], const double Vec[3])
{
    // Vec is an offset and not an end point: from (1, 2, 0) with Vec (0, 0, 1) the segment ends at
    // (1, 2, 1). If the kernel makes no segment, nothing is shown and the evaluation goes on.
    VornPointType a = {P[0], P[1], P[2]}, b = {P[0] + Vec[0], P[1] + Vec[1], P[2] + Vec[2]};
    if (CagdCrvStruct *seg = CagdMergePtPt2(a, b))
        KelmoMdlrDllAddTempDisplayObject(FI, VPGenCRVObject(seg), false, 3, 3, false);
}

// Returns the object it was given, so that a value can be made, labelled and put in a list in one
// expression.
VPObjectStruct *Labelled(VPObjectStruct *Obj, const char *Label)
{
    AttrIDSetObjectStrAttrib(Obj, kKelmoSrfLabelAttr, Label);
    return Obj;
}

VPObjectStruct *Vector(const double V[3])
{
    return VPGenVECObject(&V[0], &V[1], &V[2]);
}

// The vector result, its report and (while the panel updates) its segment.
void VectorResult(VrnMdlrFuncInfoStruct *FI, VrnMdlrSrfEvalLclClass *Data, const char *Report,
                  const double Vec[3])
{
    KelmoMdlrDllReportVectorRetValue(FI, Report, Vec);
    InsertNamedResult(FI, Vector(Vec), Data->GetName());
    // The surface point is needed for the drawing alone, so it is evaluated only while the panel
    // updates.
    if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE) {
        double p[3];
        PointAt(Data->Surface(), Data->U, Data->V, p);
        ShowSegment(FI, p, Vec);
    }
}

} // namespace

void VrnMdlrSrfEvalDomain(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = FrameA<SrfOnlyData>(FI);
    if (data == nullptr)
        return;
    double bounds[4];
    CagdSrfDomain(data->Surface(), &bounds[0], &bounds[1], &bounds[2], &bounds[3]);
    KelmoMdlrDllStatusPrintf(FI, 0, "Evaluated domain [%f  %f] x [%f  %f]", bounds[0], bounds[1],
                             bounds[2], bounds[3]);
    static const char *const labels[4] = {"UMin", "UMax", "VMin", "VMax"};
    // UMin becomes item 0 here, the loop adds items 1 to 3, and the null at index 4 ends the list.
    VPObjectStruct *list =
        VPGenListObject(nullptr, Labelled(VPGenNUMObject(&bounds[0]), labels[0]), nullptr);
    for (int i = 1; i < 4; i++)
        VPListObjectInsert(list, i, Labelled(VPGenNUMObject(&bounds[i]), labels[i]));
    VPListObjectInsert(list, 4, nullptr);
    InsertNamedResult(FI, list, data->GetName());
}

void VrnMdlrSrfEval(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = FrameA<VrnMdlrSrfEvalLclClass>(FI);
    if (data == nullptr || !InDomain(FI, data, "SEval"))
        return;
    const CagdSrfStruct *srf = data->Surface();
    // Sized for the largest point type and cleared, so slots that a smaller type leaves unwritten
    // are 0.
    double coords[CAGD_MAX_PT_SIZE] = {};
    CagdSrfEvalToData(srf, data->U, data->V, coords);
    // The point keeps the surface's own type, so a rational surface gives a rational point with
    // its weight.
    VPObjectStruct *point = VPGenCTLPTObject(srf->PType, coords);
    if (point == nullptr)
        return;
    // The report reads the control point's slots: the weight (if any) first.
    KelmoMdlrDllReportCtlptRetValue(FI, "Evaluated position", srf->PType, point->U.CtlPt.Coords);
    InsertNamedResult(FI, point, data->GetName());
}

void VrnMdlrSrfEvalTangent(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = FrameA<VrnMdlrSrfEvalTangentLclClass>(FI);
    if (data == nullptr || !InDomain(FI, data, "STangent"))
        return;
    double vec[3] = {0, 0, 0};
    // TanDir names the parameter held constant: CAGD_CONST_U_DIR gives the tangent along V.
    // Without UnitLength the vector keeps its length.
    CagdSrfTangentToData(data->Surface(), data->U, data->V,
                         static_cast<CagdSrfDirType>(data->TanDir), data->UnitLength != 0, vec);
    VectorResult(FI, data, "Evaluated tangent", vec);
}

void VrnMdlrSrfEvalNormal(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = FrameA<VrnMdlrSrfEvalNormalLclClass>(FI);
    if (data == nullptr || !InDomain(FI, data, "SNormal"))
        return;
    double vec[3] = {0, 0, 0};
    if (!CagdSrfNormalToData(data->Surface(), data->U, data->V, data->UnitLength != 0, vec)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Incorrect input - failed to evaluate surface normal.");
        return;
    }
    VectorResult(FI, data, "Evaluated normal", vec);
}

// Evaluates both principal curvatures between a prepare and a release of cached data on the
// surface. A failed evaluation must therefore fall through to the end; a return in the middle
// would leave the cache attached.
void VrnMdlrSrfEvalCurvature(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = FrameA<VrnMdlrSrfEvalCurvatureLclClass>(FI);
    if (data == nullptr || !InDomain(FI, data, "SCrvtr"))
        return;
    CagdSrfStruct *srf = data->Surface();
    const double u = data->U, v = data->V;
    SymbEvalSrfCurvPrep(srf, TRUE);
    double k1 = 0, k2 = 0, d1[3] = {0, 0, 0}, d2[3] = {0, 0, 0};
    if (!SymbEvalSrfCurvature(srf, u, v, data->DirInUV != 0, &k1, &k2, d1, d2)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to evaluate the surface.");
    } else {
        if (data->DirInUV) {
            // (du, dv) in the parameter plane is du Su + dv Sv in space (the
            // iso-curve of constant v runs along Su).
            double su[3], sv[3];
            // Taken without normalizing, because the lengths of the partials are part of the map
            // from the parameter plane to space.
            CagdSrfTangentToData(srf, u, v, CAGD_CONST_V_DIR, FALSE, su);
            CagdSrfTangentToData(srf, u, v, CAGD_CONST_U_DIR, FALSE, sv);
            // The loop overwrites d1 and d2 while it still needs the pairs, hence the copies. With
            // a1 = (1, 2), Su = (2, 0, 0) and Sv = (0, 3, 0), d1 becomes (2, 6, 0).
            const double a1[2] = {d1[0], d1[1]}, a2[2] = {d2[0], d2[1]};
            for (int k = 0; k < 3; k++) {
                d1[k] = a1[0] * su[k] + a1[1] * sv[k];
                d2[k] = a2[0] * su[k] + a2[1] * sv[k];
            }
            // At a pole a partial vanishes and maps a direction to nothing:
            // the kernel's directions in space, taken as its limit, stand in.
            const auto tiny = [](const double *D) { return std::hypot(D[0], D[1], D[2]) < 1e-12; };
            // One vanishing direction is enough to fetch both again, which keeps the two
            // directions and their curvatures from the same evaluation.
            if (tiny(d1) || tiny(d2))
                SymbEvalSrfCurvature(srf, u, v, FALSE, &k1, &k2, d1, d2);
        }
        KelmoMdlrDllReportVectorRetValue(FI, "Evaluated principle direction 1", d1);
        KelmoMdlrDllReportNumericRetValue(FI, "Evaluated principle curvature 1", k1);
        KelmoMdlrDllReportVectorRetValue(FI, "Evaluated principle direction 2", d2);
        KelmoMdlrDllReportNumericRetValue(FI, "Evaluated principle curvature 2", k2);
        // Scripts see a fixed order: Dir1, K1, Dir2, K2. Each direction is directly followed by
        // its own curvature.
        VPObjectStruct *list = VPGenLISTObject(Labelled(Vector(d1), "Dir1"));
        VPListObjectInsert(list, 1, Labelled(VPGenNUMObject(&k1), "K1"));
        VPListObjectInsert(list, 2, Labelled(Vector(d2), "Dir2"));
        VPListObjectInsert(list, 3, Labelled(VPGenNUMObject(&k2), "K2"));
        VPListObjectInsert(list, 4, nullptr);
        InsertNamedResult(FI, list, data->GetName());
        if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE) {
            double p[3];
            PointAt(srf, u, v, p);
            ShowSegment(FI, p, d1);
            ShowSegment(FI, p, d2);
            VrnMdlrSrfEvalOsculatingCircle(FI, srf, u, v, d1, k1);
            VrnMdlrSrfEvalOsculatingCircle(FI, srf, u, v, d2, k2);
        }
    }
    // The cached curvature data goes in every case, failures included.
    SymbEvalSrfCurvPrep(srf, FALSE);
    AttrIDFreeOneAttribute(&srf->Attr, kCurvatureCacheAttr);
}

// Draws the circle of radius 1/K that touches the surface at (U, V) in the plane of the normal and
// Dir. It is built at the origin, scaled, turned and only then moved; turning it after the move
// would swing its centre away.
void VrnMdlrSrfEvalOsculatingCircle(VrnMdlrFuncInfoStruct *FI, const CagdSrfStruct *Srf, double U,
                                    double V, const double Dir[3], double K)
{
    // A radius above 100000 is as good as a straight line, and K = 0 would divide by zero below.
    if (std::fabs(K) < 0.00001)
        return;
    double n[3];
    if (!CagdSrfNormalToData(Srf, U, V, TRUE, n))
        return;
    CagdCrvStruct *circle = BspCrvCreateUnitCircle();
    if (circle == nullptr)
        return;
    // The sign of K is kept, so it chooses the side: K = 0.5 puts the centre 2 along the normal, K
    // = -0.5 puts it 2 the other way. The negative scale merely maps the circle onto itself.
    const double r = 1.0 / K;
    const double scale[3] = {r, r, r};
    CagdCrvScale(circle, scale);
    // Dir x n is perpendicular to both, so it is the axis of the circle's plane. The unit circle
    // starts in the XY plane, and turning Z onto this axis brings it there.
    VornVecType axis = {Dir[1] * n[2] - Dir[2] * n[1], Dir[2] * n[0] - Dir[0] * n[2],
                        Dir[0] * n[1] - Dir[1] * n[0]};
    const double len = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    if (len < 1e-30)
        VornWarningMsg("Attempt to normalize a zero length vector\n");
    else
        for (double &c : axis)
            c /= len;
    VornHmgnMatType mat;
    GMGenMatrixZ2Dir(mat, axis);
    CagdCrvMatTransform(circle, mat);
    double p[3];
    PointAt(Srf, U, V, p);
    // n has unit length, so the centre is |r| away from the surface point and the circle passes
    // through that point.
    const double centre[3] = {p[0] + r * n[0], p[1] + r * n[1], p[2] + r * n[2]};
    CagdCrvTransform(circle, centre, 1.0);
    KelmoMdlrDllAddTempDisplayObject(FI, VPGenCRVObject(circle), false, 3, 3, false);
}

void VrnMdlrSrfEvalBoundary(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = FrameA<SrfOnlyData>(FI);
    if (data == nullptr)
        return;
    CagdCrvStruct *crvs[4] = {nullptr, nullptr, nullptr, nullptr};
    if (!CagdBndryCrvsFromSrf(data->Surface(), crvs)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to evaluate the surface.");
        return;
    }
    // tail addresses the link to fill next, so the first curve needs no special case and null
    // entries are skipped: {A, null, C, D} becomes A, C, D. The chain goes into a single curve
    // object.
    CagdCrvStruct *first = nullptr, **tail = &first;
    for (CagdCrvStruct *c : crvs)
        if (c != nullptr) {
            *tail = c;
            tail = &c->Pnext;
        }
    *tail = nullptr;
    // The kernel may report success and still yield four null entries; no empty object is inserted
    // then.
    if (first == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to evaluate the surface.");
        return;
    }
    InsertNamedResult(FI, VPGenCRVObject(first), data->GetName());
}
