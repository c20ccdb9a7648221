// "Param form": a curve, surface, trivariate or multivariate from explicit
// polynomial texts, one per coordinate and an optional one for the weights,
// every variable ranging over [-1, 1].
#include "KelmoDllAlgebraic.h"
#include "VrnMdlrFrameData.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "vp.h"

namespace
{

constexpr const char *kEmptyResult = "Result is empty - no expressions were parsed successfully.";
// One slot per text and the null that ends the merge's list.
constexpr int kMergeSlots = 21;

VPObjectStruct *GeometryOf(MvarMVStruct *MV)
{
    VPObjectStruct *obj = nullptr;
    switch (MV->Dim) {
    case 1:
        if (CagdCrvStruct *crv = MvarCnvrtMVToCrv(MV))
            obj = VPGenCRVObject(crv);
        break;
    case 2:
        if (CagdSrfStruct *srf = MvarCnvrtMVToSrf(MV, FALSE))
            obj = VPGenSRFObject(srf);
        break;
    case 3:
        if (TrivTVStruct *tv = MvarCnvrtMVToTV(MV))
            obj = VPGenTRIVARObject(tv);
        break;
    default:
        return VPGenMULTIVARObject(MV);
    }
    MvarMVFree(MV);
    return obj;
}

// The Bezier direction Dir of MV reparametrised in place so that its [0, 1]
// covers the polynomial's [T0, T1], inside or outside [0, 1]: control point
// i becomes the blossom at T0 (n - i times) and T1 (i times), n the degree.
// (A region of a Bezier direction beyond its domain is an extrapolation the
// kernel's region refuses.)
void BezierToInterval(MvarMVStruct *MV, int Dir, double T0, double T1)
{
    const int order = MV->Orders[Dir], n = order - 1;
    const int stride = MV->SubSpaces[Dir];
    const int total = MVAR_CTL_MESH_LENGTH(MV);
    std::vector<double> line(static_cast<size_t>(order)), work(static_cast<size_t>(order));
    for (int c = 0; c < CAGD_MAX_PT_SIZE; c++) {
        double *points = MV->Points[c];
        if (points == nullptr)
            continue;
        for (int start = 0; start < total; start++) {
            // The first point of each line along Dir.
            if ((start / stride) % order != 0)
                continue;
            for (int j = 0; j < order; j++)
                line[static_cast<size_t>(j)] = points[start + j * stride];
            for (int i = 0; i <= n; i++) {
                work = line;
                for (int r = 1; r <= n; r++) {
                    const double t = r <= n - i ? T0 : T1;
                    for (int j = 0; j <= n - r; j++)
                        work[static_cast<size_t>(j)] = (1 - t) * work[static_cast<size_t>(j)] +
                                                       t * work[static_cast<size_t>(j + 1)];
                }
                points[start + i * stride] = work[0];
            }
        }
    }
}

// Each text's polynomial has the orders of its own degrees; the merge needs
// one shape, so all are raised to the highest order in every direction.
void RaiseToCommonOrders(MvarMVStruct *Scalars[kMergeSlots])
{
    int orders[kMergeSlots] = {};
    int dim = 0;
    for (int i = 0; i < kMergeSlots; i++)
        if (Scalars[i] != nullptr) {
            dim = Scalars[i]->Dim;
            for (int d = 0; d < dim && d < kMergeSlots; d++)
                orders[d] = std::max(orders[d], Scalars[i]->Orders[d]);
        }
    for (int i = 0; i < kMergeSlots; i++) {
        MvarMVStruct *mv = Scalars[i];
        if (mv == nullptr || mv->Dim != dim)
            continue;
        if (std::equal(orders, orders + dim, mv->Orders))
            continue;
        Scalars[i] = MvarMVDegreeRaiseN(mv, orders);
        MvarMVFree(mv);
    }
}

} // namespace

VrnMdlrParamPolyFormsLclClass::VrnMdlrParamPolyFormsLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrLclDataClass(FI)
{
    static const char *const kDefaults[kKelmoPolyFormExprs] = {"", "u", "v", "u^2 + v^2"};
    PointParams(1, &Dim, &Weights);
    for (int i = 0; i < kKelmoPolyFormExprs; i++) {
        Expr[i] = VornStrdup(kDefaults[i] != nullptr ? kDefaults[i] : "");
        ParamPtr[3 + i] = &Expr[i];
    }
}

VrnMdlrParamPolyFormsLclClass::~VrnMdlrParamPolyFormsLclClass()
{
    for (char *&text : Expr) {
        VornFree(text);
        text = nullptr;
    }
}

char *VrnMdlrPolyFormPrepExpr(const char *Text, int *NumVars)
{
    char *copy = VornStrdup(Text != nullptr ? Text : "");
    for (char *c = copy; *c != '\0'; c++) {
        if (!std::isalpha(static_cast<unsigned char>(*c)))
            continue;
        *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        if (*c >= 'u')
            *c = static_cast<char>(*c - 'u' + 'a');
        *NumVars = std::max(*NumVars, *c - 'a' + 1);
    }
    return copy;
}

void VrnMdlrParamPolyFormsFunc(VrnMdlrFuncInfoStruct *FI)
{
    using Data = VrnMdlrParamPolyFormsLclClass;
    auto *data = VrnMdlrFrameData<Data>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        KelmoMdlrDllSetIntInputDomain(FI, 1, 9, 1, 0);
    KelmoMdlrDllEnableInputParameter(FI, data->Weights != 0, 3, -1);
    for (int i = 2; i <= 9; i++)
        KelmoMdlrDllEnableInputParameter(FI, data->Dim >= i, i + 3, -1);

    const int dim = std::clamp(data->Dim, 1, 9);
    int numVars = 0;
    char *texts[kKelmoPolyFormExprs] = {};
    for (int i = 0; i <= dim; i++)
        if (data->Expr[i] != nullptr && data->Expr[i][0] != '\0')
            texts[i] = VrnMdlrPolyFormPrepExpr(data->Expr[i], &numVars);
    // The W text is parsed whenever given: the box only unlocks its control.
    MvarMVStruct *scalars[kMergeSlots] = {};
    for (int i = 0; i <= dim; i++)
        if (texts[i] != nullptr) {
            scalars[i] = KelmoMdlrDllParseExplicitPolyForm(FI, numVars, texts[i]);
            VornFree(texts[i]);
        }
    if (scalars[1] == nullptr) {
        for (MvarMVStruct *mv : scalars)
            MvarMVFree(mv);
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", kEmptyResult);
        return;
    }
    RaiseToCommonOrders(scalars);
    MvarMVStruct *merged = MvarMVMergeScalar(scalars);
    for (MvarMVStruct *mv : scalars)
        MvarMVFree(mv);
    for (int d = 0; merged != nullptr && d < merged->Dim; d++) {
        if (merged->GType == MVAR_BEZIER_TYPE) {
            BezierToInterval(merged, d, -1, 1);
            continue;
        }
        MvarMVStruct *region = MvarMVRegionFromMV(merged, -1, 1, d);
        MvarMVFree(merged);
        merged = region;
    }
    VPObjectStruct *result = merged != nullptr ? GeometryOf(merged) : nullptr;
    if (result == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", kEmptyResult);
        return;
    }
    VrnMdlrInsertResult(FI, result, data->GetName());
}
