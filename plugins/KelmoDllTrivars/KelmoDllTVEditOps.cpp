// The one-step trivariate operations: divide, reparametrise, extract a
// region, refine, raise, differentiate, iso-surfaces at a value or a mesh
// layer, replace a control point and the zeros of the Jacobian.
#include "KelmoDllTrivars.h"

#include <cmath>
#include <utility>

#include "user_tv_extra.h"
#include "vp.h"

namespace
{

// Carries out the trivariate operations that need one panel and one computation. Each function
// gets its state from Frame, which creates and binds an OpData on the creation event and on later
// events returns it only when the inputs are in and a trivariate is present. The function then
// narrows the input ranges where it can, calls the kernel and inserts the result under the panel's
// name, or reports a failure. The input trivariate is left unchanged: whatever is altered in place
// is a copy or a converted form.
constexpr double kInfinity = 2.3197171528332553e25;
constexpr int kMaxInt = 2147483647;

// One state type serves all the operations, so that Frame can cast the local data without knowing
// which function is calling. Each operation binds just the members its panel shows; the rest keep
// the defaults given here and are not read.
struct OpData : TVOnlyData {
    explicit OpData(const VrnMdlrFuncInfoStruct *FI) : TVOnlyData(FI) {}
    double Param = 1.0, Start = 0.0, End = 1.0;
    int Dir = CAGD_CONST_U_DIR, RefineAll = 0, NewOrder = 4, MeshIndex = 1;
    int UIndex = 1, VIndex = 1, WIndex = 1;
    double NewCoords[3] = {0, 0, 0};
    int Euclidean = 0, SamplingRate = 1, RefineLevel = 0;
};

// Shared start of the operations. Bind stores the addresses of members in the parameter slots, and
// from then on the host's values arrive through those pointers. A null return tells the caller to
// stop, and covers creation, cancel, failed input and a missing trivariate alike.
template <class Binder> OpData *Frame(VrnMdlrFuncInfoStruct *FI, Binder Bind)
{
    // Binding happens once, on the object that is handed to FI. The pointers lead into that
    // object, so it has to stay at the same address for as long as the panel uses them.
    if (FI->Event == VRN_MDLR_EVENT_CREATE_LOCAL_DATA) {
        auto *data = new OpData(FI);
        Bind(*data);
        FI->LclData(data);
        return nullptr;
    }
    auto *data = dynamic_cast<OpData *>(FI->LclData());
    assert(data != nullptr && "LclData != NULL");
    // The fetch comes first because the trivariate tested at the end of this condition is one of
    // the values it brings in.
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr || FI->Event == VRN_MDLR_EVENT_CANCEL ||
        data->Trivar() == nullptr)
        return nullptr;
    return data;
}

// The domain of Dir; the widest range for a value naming no direction.
void DirRange(const TrivTVStruct *TV, int Dir, double &Min, double &Max)
{
    // Filled as minimum and maximum for U, then V, then W. The indexing below relies on that and
    // on the three direction constants being consecutive: for V the offset is 1, which picks b[2]
    // and b[3].
    double b[6];
    TrivTVDomain(TV, &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    if (Dir < CAGD_CONST_U_DIR || Dir > CAGD_CONST_W_DIR) {
        Min = -kInfinity;
        Max = kInfinity;
        return;
    }
    Min = b[2 * (Dir - CAGD_CONST_U_DIR)];
    Max = b[2 * (Dir - CAGD_CONST_U_DIR) + 1];
}

struct ParamRange {
    double Lo, Hi;
};

// The trivariate's domain in Dir, set as parameter Param's range and returned.
ParamRange RangeOf(VrnMdlrFuncInfoStruct *FI, const TrivTVStruct *TV, int Dir, int Param)
{
    ParamRange r{};
    DirRange(TV, Dir, r.Lo, r.Hi);
    // Sets the limits of the input on the panel; it does not alter the value already held. Divide
    // and refine therefore compare their value with the returned range themselves.
    KelmoMdlrDllSetRealInputDomain(FI, r.Lo, r.Hi, Param, -1);
    return r;
}

// Whatever is neither U nor V counts as W, here and in the two functions below, so callers check
// the direction before they ask.
int OrderIn(const TrivTVStruct *TV, int Dir)
{
    return Dir == CAGD_CONST_U_DIR ? TV->UOrder : Dir == CAGD_CONST_V_DIR ? TV->VOrder : TV->WOrder;
}

int LengthIn(const TrivTVStruct *TV, int Dir)
{
    return Dir == CAGD_CONST_U_DIR   ? TV->ULength
           : Dir == CAGD_CONST_V_DIR ? TV->VLength
                                     : TV->WLength;
}

// Returns the trivariate's own array, not a copy. Writing through it changes the trivariate, which
// TVReparamFunc relies on.
double *KnotsIn(const TrivTVStruct *TV, int Dir)
{
    return Dir == CAGD_CONST_U_DIR   ? TV->UKnotVector
           : Dir == CAGD_CONST_V_DIR ? TV->VKnotVector
                                     : TV->WKnotVector;
}

CagdSrfDirType AsDir(int Dir)
{
    return static_cast<CagdSrfDirType>(Dir);
}

} // namespace

// The value must lie strictly between the ends of the domain, as a cut on a boundary would leave
// one piece without volume. Otherwise the null result goes to TVInsertResult together with the
// failure text.
void TVDivideFunc(VrnMdlrFuncInfoStruct *FI)
{
    OpData *data = Frame(FI, [](OpData &D) { D.PointParams(2, &D.Param, &D.Dir); });
    if (data == nullptr)
        return;
    const TrivTVStruct *tv = data->Trivar();
    const ParamRange range = RangeOf(FI, tv, data->Dir, 2);
    TrivTVStruct *pieces = data->Param > range.Lo && data->Param < range.Hi
                               ? TrivTVSubdivAtParam(tv, data->Param, AsDir(data->Dir))
                               : nullptr;
    TVInsertResult(FI, pieces, data->GetName(), "Failed to divide Trivar.");
}

void TVReparamFunc(VrnMdlrFuncInfoStruct *FI)
{
    OpData *data = Frame(FI, [](OpData &D) { D.PointParams(2, &D.Start, &D.End, &D.Dir); });
    if (data == nullptr)
        return;
    // The swap acts on the bound members, so the stored limits are in order afterwards: 5 and 2
    // become 2 and 5.
    if (data->Start > data->End)
        std::swap(data->Start, data->End);
    // Mapping the knots onto an interval without width would make them all equal and leave no
    // domain.
    if (std::fabs(data->Start - data->End) < 1e-14) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Zero size region selected.");
        return;
    }
    const TrivTVStruct *tv = data->Trivar();
    TrivTVStruct *result = nullptr;
    switch (tv->GType) {
    // A Bezier trivariate has a fixed domain and no knot vectors, so only its B-spline form can
    // take new limits.
    case TRIV_TVBEZIER_TYPE: result = TrivCnvrtBzr2BspTV(tv); break;
    // Copied because the knots are rewritten in place below, and the input must keep its own.
    case TRIV_TVBSPLINE_TYPE: result = TrivTVCopy(tv); break;
    case TRIV_TVPOWER_TYPE: VornCagdFatalError(CAGD_ERR_POWER_NO_SUPPORT); return;
    default: VornTrivFatalError(CAGD_ERR_UNDEF_GEOM); return;
    }
    if (result == nullptr)
        return;
    // By now the result exists, so this exit has to free it. The check must precede the lookups
    // below, which would take a bad direction for W.
    if (data->Dir < CAGD_CONST_U_DIR || data->Dir > CAGD_CONST_W_DIR) {
        TrivTVFree(result);
        KelmoMdlrDllStatusPrintf(FI, 0, "Invalid reparametrization direction.");
        return;
    }
    // Length plus order knots are mapped: a length of 6 and an order of 4 give 10.
    const int n = LengthIn(result, data->Dir) + OrderIn(result, data->Dir);
    BspKnotAffineTrans2(KnotsIn(result, data->Dir), n, data->Start, data->End);
    TVInsertResult(FI, result, data->GetName(), "Failed to build Trivar.");
}

void TVRegionFunc(VrnMdlrFuncInfoStruct *FI)
{
    OpData *data = Frame(FI, [](OpData &D) {
        D.Start = 0.0;
        D.End = 1.0;
        D.PointParams(2, &D.Start, &D.End, &D.Dir);
    });
    if (data == nullptr)
        return;
    const TrivTVStruct *tv = data->Trivar();
    if (tv->GType == TRIV_TVBEZIER_TYPE) {
        // The limits of a Bezier input are left wide open and its values are not clamped, in
        // contrast to the branch below.
        KelmoMdlrDllSetRealInputDomain(FI, -kInfinity, kInfinity, 2, -1);
        KelmoMdlrDllSetRealInputDomain(FI, -kInfinity, kInfinity, 3, -1);
    } else {
        double lo, hi;
        DirRange(tv, data->Dir, lo, hi);
        KelmoMdlrDllSetRealInputDomain(FI, lo, hi, 2, -1);
        KelmoMdlrDllSetRealInputDomain(FI, lo, hi, 3, -1);
        // With a domain of 0 to 1, limits of -0.5 and 1.7 become 0 and 1. Limits of 2 and 3 both
        // become 1, so the test below finds no region and the failure is reported.
        data->Start = std::fmin(std::fmax(data->Start, lo), hi);
        data->End = std::fmin(std::fmax(data->End, lo), hi);
    }
    TrivTVStruct *region = data->End > data->Start
                               ? TrivTVRegionFromTV(tv, data->Start, data->End, AsDir(data->Dir))
                               : nullptr;
    TVInsertResult(FI, region, data->GetName(), "Failed to extract a region from Trivar.");
}

void TVRefineFunc(VrnMdlrFuncInfoStruct *FI)
{
    OpData *data = Frame(FI, [](OpData &D) { D.PointParams(2, &D.Param, &D.Dir, &D.RefineAll); });
    if (data == nullptr)
        return;
    const TrivTVStruct *input = data->Trivar();
    const ParamRange range = RangeOf(FI, input, data->Dir, 2);
    TrivTVStruct *result = nullptr;
    if (data->Dir >= CAGD_CONST_U_DIR && data->Dir <= CAGD_CONST_W_DIR) {
        if (data->RefineAll) {
            // A Bezier trivariate has no knots to halve: its B-spline form has.
            TrivTVStruct *converted =
                input->GType == TRIV_TVBEZIER_TYPE ? TrivCnvrtBzr2BspTV(input) : nullptr;
            const TrivTVStruct *tv = converted != nullptr ? converted : input;
            if (tv->GType == TRIV_TVBSPLINE_TYPE) {
                // Passed by address: it goes in as the number of existing knots, and its value
                // after the call is used as the length of the returned array.
                int count = LengthIn(tv, data->Dir) + OrderIn(tv, data->Dir);
                double *knots = BspKnotDoubleKnots(KnotsIn(tv, data->Dir), &count,
                                                   OrderIn(tv, data->Dir));
                if (knots != nullptr) {
                    result = TrivTVRefineAtParams(tv, AsDir(data->Dir), FALSE, knots, count);
                    // The knot array belongs to this function, and the refinement has finished
                    // with it.
                    VornFree(knots);
                }
            }
            // Frees only the B-spline form made above; for any other input the pointer is null.
            // The input itself is not freed here.
            TrivTVFree(converted);
        } else {
            if (data->Param > range.Lo && data->Param < range.Hi)
                result = TrivTVRefineAtParams(input, AsDir(data->Dir), FALSE, &data->Param, 1);
        }
    }
    TVInsertResult(FI, result, data->GetName(), "Failed to refine Trivar.");
}

void TVRaiseFunc(VrnMdlrFuncInfoStruct *FI)
{
    OpData *data = Frame(FI, [](OpData &D) { D.PointParams(2, &D.NewOrder, &D.Dir); });
    if (data == nullptr)
        return;
    const TrivTVStruct *tv = data->Trivar();
    // The direction is tested first so that OrderIn is not asked about an invalid one. An equal
    // order is refused too, and both cases give the same message.
    if (data->Dir < CAGD_CONST_U_DIR || data->Dir > CAGD_CONST_W_DIR ||
        OrderIn(tv, data->Dir) >= data->NewOrder) {
        KelmoMdlrDllStatusPrintf(FI, 0, "New order less than existing order.");
        return;
    }
    TVInsertResult(FI, TrivTVDegreeRaiseN(tv, AsDir(data->Dir), data->NewOrder),
                   data->GetName(), "Failed to create raise Trivar.");
}

void TVDeriveFunc(VrnMdlrFuncInfoStruct *FI)
{
    OpData *data = Frame(FI, [](OpData &D) { D.ParamPtr[2] = &D.Dir; });
    if (data == nullptr)
        return;
    TVInsertResult(FI, TrivTVDerive(data->Trivar(), AsDir(data->Dir)), data->GetName(),
                   "Failed to derive Trivar.");
}

void TVSrfFromTVFunc(VrnMdlrFuncInfoStruct *FI)
{
    OpData *data = Frame(FI, [](OpData &D) { D.PointParams(2, &D.Param, &D.Dir); });
    if (data == nullptr)
        return;
    // Called for its effect on the panel; the returned range is not needed here.
    RangeOf(FI, data->Trivar(), data->Dir, 2);
    CagdSrfStruct *srf = TrivSrfFromTV(data->Trivar(), data->Param, AsDir(data->Dir), FALSE);
    if (srf == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to extract a surface from Trivar.");
        return;
    }
    TVInsertNamed(FI, VPGenSRFObject(srf), data->GetName());
}

void TVSrfFromMeshFunc(VrnMdlrFuncInfoStruct *FI)
{
    OpData *data = Frame(FI, [](OpData &D) { D.PointParams(2, &D.MeshIndex, &D.Dir); });
    if (data == nullptr)
        return;
    // Opening limits for the first run. With a valid direction they are narrowed at once to the
    // layers of the actual mesh, and again on every later call, since the input or the direction
    // may have changed.
    if (FI->RunCount == 0)
        KelmoMdlrDllSetIntInputDomain(FI, 0, kMaxInt, 2, 1);
    const TrivTVStruct *tv = data->Trivar();
    if (data->Dir >= CAGD_CONST_U_DIR && data->Dir <= CAGD_CONST_W_DIR)
        KelmoMdlrDllSetIntInputDomain(FI, 0, LengthIn(tv, data->Dir) - 1, 2, 1);
    CagdSrfStruct *srf = TrivSrfFromMesh(tv, data->MeshIndex, AsDir(data->Dir));
    if (srf == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to extract a surface from Trivar mesh.");
        return;
    }
    TVInsertNamed(FI, VPGenSRFObject(srf), data->GetName());
}

void TVEditPtFunc(VrnMdlrFuncInfoStruct *FI)
{
    OpData *data = Frame(
        FI, [](OpData &D) { D.PointParams(2, &D.UIndex, &D.VIndex, &D.WIndex, D.NewCoords); });
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        for (int p = 2; p <= 4; p++)
            KelmoMdlrDllSetIntInputDomain(FI, 0, kMaxInt, p, 1);
    // The edit goes into a copy, which stays owned by this function until it is inserted or freed
    // on a failure path.
    TrivTVStruct *edited = TrivTVCopy(data->Trivar());
    CagdCtlPtStruct old = {};
    // Read first (the kernel refuses indices outside the mesh): a rational
    // point keeps its weight and takes the new Euclidean position.
    if (edited == nullptr ||
        !TrivEditSingleTVPt(edited, &old, data->UIndex, data->VIndex, data->WIndex, FALSE)) {
        TrivTVFree(edited);
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to edit a point in Trivar.");
        return;
    }
    CagdCtlPtStruct point = {};
    point.PtType = edited->PType;
    const bool rational = CAGD_IS_RATIONAL_PT(edited->PType);
    // Coordinate 0 holds the weight of a rational point. A weight of 1 for the other types lets
    // the loop below treat both alike.
    const double w = rational ? old.Coords[0] : 1.0;
    if (rational)
        point.Coords[0] = w;
    // Rational coordinates are stored multiplied by the weight: with a weight of 2, a new x of 3
    // is stored as 6. Coordinates past the third have no input on the panel and keep their old
    // value, and a point type with fewer than three uses only the first entries.
    for (int c = 1; c <= CAGD_NUM_OF_PT_COORD(edited->PType); c++)
        point.Coords[c] = (c <= 3 ? data->NewCoords[c - 1] : old.Coords[c] / w) * w;
    if (!TrivEditSingleTVPt(edited, &point, data->UIndex, data->VIndex, data->WIndex, TRUE)) {
        TrivTVFree(edited);
        edited = nullptr;
    }
    TVInsertResult(FI, edited, data->GetName(), "Failed to edit a point in Trivar.");
}

void TVZeroJacobianFunc(VrnMdlrFuncInfoStruct *FI)
{
    OpData *data = Frame(
        FI, [](OpData &D) { D.PointParams(2, &D.Euclidean, &D.SamplingRate, &D.RefineLevel); });
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetIntInputDomain(FI, 1, kMaxInt, 3, 1);
        KelmoMdlrDllSetIntInputDomain(FI, 0, kMaxInt, 4, 1);
    }
    // The panel has one level, which is applied equally to all three directions.
    const double levels[3] = {static_cast<double>(data->RefineLevel),
                              static_cast<double>(data->RefineLevel),
                              static_cast<double>(data->RefineLevel)};
    VPObjectStruct *zeros =
        UserTVZeroJacobian(data->Trivar(), data->Euclidean != 0, data->SamplingRate, levels);
    if (zeros == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to compute the zeros of the TV Jacobian.");
        return;
    }
    TVInsertNamed(FI, zeros, data->GetName());
}
