// Trivariates of each surface of a surface or list parameter (extruded,
// revolved), through a table of surfaces, and from a volume file.
#include "KelmoDllTrivars.h"
#include "VrnMdlrLoftSections.h"
#include "VrnMdlrRevolutionData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "triv_extra.h"
#include "vp.h"

namespace
{

// Upper bound for the volume sizes and orders, which have just a lower limit of 1.
constexpr int kMaxInt = 2147483647;

struct ExtrudeData : VrnMdlrLclDataClass {
    explicit ExtrudeData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        PointParams(1, &Srfs, ExtrudeVec);
    }
    VrnMdlrObjParamStruct Srfs;
    // Extrusion goes one unit along Z until another vector is given.
    double ExtrudeVec[3] = {0, 0, 1};
};

// The table handling comes from the loft base class; this type adds just the expression type of
// the table that holds the surfaces.
struct FromSrfsData : VrnMdlrLoftData {
    explicit FromSrfsData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLoftData(FI, kSrfTable) {}
    static constexpr VrnMdlrExprType kSrfTable = 0x80080;
};

struct LoadVolumeData : VrnMdlrKitData {
    explicit LoadVolumeData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
    {
        ParamPtr[1] = &File;
        Bind(2, &DataType);
        // One pass binds both triples: sizes to parameters 3, 4, 5 and orders to 6, 7, 8.
        for (int i = 0; i < 3; i++) {
            ParamPtr[3 + i] = &Dims[i];
            ParamPtr[6 + i] = &TVOrders[i];
        }
    }
    VrnMdlrFileParamStruct File{"RE:Volumetric Data Sets (*.vol)|*.vol|All files (*.*)|*.*",
                                nullptr};
    int DataType;
    // These starting sizes are above the starting orders below, so the defaults pass the
    // callback's check that an order does not exceed its size.
    int Dims[3] = {10, 10, 10};
    int TVOrders[3] = {2, 2, 2};
};

// What a surface-or-list walk does with one surface: a trivariate, or null
// after reporting; Stop ends the whole walk.
struct PerSurface {
    // The surface is lent to Build, which must not free or keep it, while a returned trivariate
    // belongs to the walk. Null with Stop unset skips this surface and goes on to the next.
    std::function<TrivTVStruct *(const CagdSrfStruct *, bool &Stop)> Build;
    // Shown when a walk over several surfaces yields nothing. A lone surface ends without it, as
    // Build has reported already.
    const char *EmptyMessage;
};

// Appends a trivariate for each surface of the chain Srfs to List; false
// when the walk must end.
bool AppendChain(VPObjectStruct *List, int &Count, const CagdSrfStruct *Srfs,
                 const PerSurface &Per)
{
    for (const CagdSrfStruct *s = Srfs; s != nullptr; s = s->Pnext) {
        bool stop = false;
        CagdSrfStruct *single = CagdSrfCopy(s);
        if (single == nullptr)
            return false;
        // Cuts the copy off from any chain, so that Build sees exactly one surface.
        single->Pnext = nullptr;
        TrivTVStruct *tv = Per.Build(single, stop);
        CagdSrfFree(single);
        // Count moves on just when something was built, so skipped surfaces leave no gaps in the
        // list.
        if (tv != nullptr)
            VPListObjectInsert(List, Count++, VPGenTRIVARObject(tv));
        // Tested after the insertion: a trivariate returned together with Stop is still kept.
        if (stop)
            return false;
    }
    return true;
}

// The walk of rows 2 and 7 over a surface object (one surface or a chain) or
// a list of surface objects; the result inserted named Name.
void SurfacesWalk(VrnMdlrFuncInfoStruct *FI, const VPObjectStruct *Obj, const char *Name,
                  const PerSurface &Per)
{
    if (Obj == nullptr)
        return;
    // A lone surface gives a plain trivariate object rather than a list of one, and needs no copy
    // because it has no successor to cut off.
    if (Obj->ObjType == VP_OBJ_SURFACE && Obj->U.Srfs != nullptr && Obj->U.Srfs->Pnext == nullptr) {
        bool stop = false;
        TrivTVStruct *tv = Per.Build(Obj->U.Srfs, stop);
        if (tv != nullptr)
            TVInsertNamed(FI, VPGenTRIVARObject(tv), Name);
        return;
    }
    if (Obj->ObjType != VP_OBJ_SURFACE && Obj->ObjType != VP_OBJ_LIST_OBJ) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Expected a surface or a list of surfaces.");
        return;
    }
    VPObjectStruct *list = VPGenLISTObject(nullptr);
    int count = 0;
    if (Obj->ObjType == VP_OBJ_SURFACE) {
        AppendChain(list, count, Obj->U.Srfs, Per);
    } else {
        // The loop ends at the first index for which the list returns null.
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); i++) {
            // A member of another kind ends the walk, but the trivariates built before it are
            // still inserted below.
            if (m->ObjType != VP_OBJ_SURFACE) {
                KelmoMdlrDllStatusPrintf(FI, 0, "Expected surfaces only in the list object.");
                break;
            }
            if (!AppendChain(list, count, m->U.Srfs, Per))
                break;
        }
    }
    // A null entry after the last trivariate closes the list, as lists in this library require.
    VPListObjectInsert(list, count, nullptr);
    if (count == 0) {
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", Per.EmptyMessage);
        VPFreeObject(list);
        return;
    }
    TVInsertNamed(FI, list, Name);
}

// The third-direction value of each surface an interpolation places it at:
// by the spacing of the surfaces' mesh centres (uniform, centripetal or
// chord length), over [0, 1].
std::vector<double> InterpolationValues(const CagdSrfStruct *Srfs, int Count, int ParamType)
{
    std::vector<std::array<double, 3>> centres;
    for (const CagdSrfStruct *s = Srfs; s != nullptr; s = s->Pnext) {
        // The centre is the plain average of the control points. Coordinates the surface lacks
        // stay 0, so a planar surface is treated as lying at Z = 0.
        std::array<double, 3> c = {0, 0, 0};
        const int n = s->ULength * s->VLength, dim = CAGD_NUM_OF_PT_COORD(s->PType);
        // Rational control points are stored multiplied by their weight, so they are divided by it
        // before averaging.
        const bool rational = CAGD_IS_RATIONAL_PT(s->PType);
        for (int i = 0; i < n; i++)
            for (int k = 0; k < 3 && k < dim; k++)
                c[static_cast<size_t>(k)] +=
                    (rational ? s->Points[k + 1][i] / s->Points[0][i] : s->Points[k + 1][i]) / n;
        centres.push_back(c);
    }
    std::vector<double> t(static_cast<size_t>(Count), 0.0);
    double acc = 0;
    for (size_t j = 1; j < centres.size() && j < t.size(); j++) {
        double d = 0;
        for (size_t k = 0; k < 3; k++)
            d += (centres[j][k] - centres[j - 1][k]) * (centres[j][k] - centres[j - 1][k]);
        d = std::sqrt(d);
        // Running sum of the steps between neighbouring centres. With centres at X = 0, 1 and 5
        // the steps are 1 and 4, and after scaling the values are 0, 0.2, 1 for chord length, 0,
        // 1/3, 1 for centripetal and 0, 0.5, 1 for uniform.
        acc += ParamType == CAGD_UNIFORM_PARAM      ? 1.0
               : ParamType == CAGD_CENTRIPETAL_PARAM ? std::sqrt(d)
                                                     : d;
        t[j] = acc;
    }
    for (double &v : t)
        v = acc > 0 ? v / acc : 0;
    // When all centres coincide there is no distance to scale by, so the values are spread evenly
    // instead: three surfaces get 0, 0.5 and 1.
    if (acc <= 0)
        for (size_t j = 0; j < t.size(); j++)
            t[j] = t.size() > 1 ? static_cast<double>(j) / static_cast<double>(t.size() - 1) : 0;
    return t;
}

} // namespace

void TVCreateExtrudeFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<ExtrudeData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    VornVecType vec = {data->ExtrudeVec[0], data->ExtrudeVec[1], data->ExtrudeVec[2]};
    const PerSurface per{[&](const CagdSrfStruct *Srf, bool &Stop) {
                             TrivTVStruct *tv = TrivExtrudeTV(Srf, vec, 2);
                             if (tv == nullptr) {
                                 KelmoMdlrDllStatusPrintf(FI, 0, "Failed to build Trivar.");
                                 // A failed extrusion ends the walk, so later surfaces are not
                                 // tried; those already extruded are still inserted.
                                 Stop = true;
                             }
                             return tv;
                         },
                         "Return is empty."};
    SurfacesWalk(FI, static_cast<const VPObjectStruct *>(data->Srfs.GetObj()), data->GetName(),
                 per);
}

void TVCreateRevFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrRevolutionData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    // Has to come before the walk, because the lambda reads both angles from data when it is
    // called.
    data->OrderAngles();
    const auto *obj = static_cast<const VPObjectStruct *>(data->Profile.GetObj());
    const PerSurface per{
        [&](const CagdSrfStruct *Srf, bool &) -> TrivTVStruct * {
            // A polynomial approximation of a rational surface would drop its
            // weights: refused.
            if (CAGD_IS_RATIONAL_PT(Srf->PType) && !data->Rational) {
                // Stop is left alone, so in a mixed list the rational surfaces are skipped and the
                // others are still revolved.
                KelmoMdlrDllStatusPrintf(FI, 0,
                                         "Requested a polynomial approximation trivariate of "
                                         "revolution for a rational input surface.  Aborted.");
                return nullptr;
            }
            TrivTVStruct *tv =
                TrivTVOfRev2(Srf, !data->Rational, data->StartAngle, data->EndAngle);
            if (tv == nullptr)
                KelmoMdlrDllStatusPrintf(FI, 0, "Failed to build Trivar.");
            return tv;
        },
        "Returned list is empty."};
    SurfacesWalk(FI, obj, data->GetName(), per);
}

void TVCreateFromSrfsFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<FromSrfsData>(FI, VrnMdlrFrame::Readable);
    if (data == nullptr || !VrnMdlrLoftBegin(FI, data))
        return;
    const int n = data->Sections->Len();
    // A direction of order k needs at least k control surfaces: order 4 with three surfaces is
    // refused.
    if (n < data->Order) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Need at least %d surfaces to build Trivar.", data->Order);
        return;
    }
    // The fetched chain belongs to this function and is freed once the trivariate has been built.
    CagdSrfStruct *srfs = KelmoMdlrDllFetchSurfaceList(FI, "TVFromSrfs", data->Sections);
    if (srfs == nullptr)
        return;
    // The general end condition is replaced by the open one before either constructor sees it.
    if (data->EndCond == CAGD_END_COND_GENERAL)
        data->EndCond = CAGD_END_COND_OPEN;
    std::vector<double> values(static_cast<size_t>(n), 0.0);
    TrivTVStruct *tv;
    if (data->Interpolate) {
        // The values go both to the interpolation and to the selection step, so the surfaces are
        // placed and picked by the same numbers.
        values = InterpolationValues(srfs, n, data->Parametrization);
        tv = TrivTVInterpolateSrfs(srfs, data->Order, data->EndCond,
                                   static_cast<CagdParametrizationType>(data->Parametrization),
                                   values.data());
    } else {
        // The approximation hands back its own array of n parameter values. They are copied into
        // the vector and the array is freed; without an array the values stay 0.
        double *params = nullptr;
        tv = TrivTVFromSrfs(srfs, data->Order, data->EndCond, &params);
        if (params != nullptr) {
            std::copy(params, params + n, values.begin());
            VornFree(params);
        }
    }
    // Freed ahead of the null test so that success and failure both release the chain.
    CagdSrfFreeList(srfs);
    if (tv == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to build Trivar.");
        return;
    }
    // Comes after the null test and before the insertion, because the lambda cuts the W-constant
    // surface out of tv while this function still owns it.
    VPObjectStruct *temp = VrnMdlrLoftSelection(
        FI, data, values, "TFSSlct", [&](const char *Name) -> VPObjectStruct * {
            CagdSrfStruct *iso = TrivSrfFromTV(tv, data->Selection, CAGD_CONST_W_DIR, FALSE);
            return iso != nullptr ? VPGenSrfObject(Name, iso, nullptr) : nullptr;
        });
    TVInsertNamed(FI, VPGenTRIVARObject(tv), data->GetName());
    if (temp != nullptr)
        KelmoMdlrDllAddTempDisplayObject(FI, temp, false, 2, 1, true);
}

void TVCreateLoadVolumeFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<LoadVolumeData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    // Set before the file name is checked, so the limits hold even while no file is chosen. Type
    // is 1 to 6; sizes and orders start at 1.
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetIntInputDomain(FI, 1, 6, 2, 1);
        for (int p = 3; p <= 8; p++)
            KelmoMdlrDllSetIntInputDomain(FI, 1, kMaxInt, p, 1);
    }
    const char *file = data->File.GetFileName();
    if (file == nullptr || file[0] == '\0')
        return;
    // The loader takes sizes and orders as arrays of doubles, hence the conversion from the bound
    // integers.
    double sizes[3], orders[3];
    for (int d = 0; d < 3; d++) {
        sizes[d] = data->Dims[d];
        orders[d] = data->TVOrders[d];
        // Checked per direction before the file is read: order 4 along a size of 3 is refused,
        // while order 3 is accepted.
        if (orders[d] > sizes[d]) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Volume dimension (size) cannot be smaller than order.");
            return;
        }
    }
    TrivTVStruct *tv = TrivLoadVolumeIntoTV(file, data->DataType, sizes, orders);
    if (tv == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to load volume \"%s\".", file);
        return;
    }
    TVInsertNamed(FI, VPGenTRIVARObject(tv), data->GetName());
}
