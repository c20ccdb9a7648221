// Hermite, Bezier, B-spline and interpolating surfaces: from four curves or
// from a control-point table.
#include "KelmoDllSurfaces.h"

#include <algorithm>

namespace
{

constexpr int kBezierMaxPoints = 10000, kBsplineMaxPoints = 100000;

struct HermiteData : VrnMdlrLclDataClass {
    explicit HermiteData(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrLclDataClass(FI)
    {
        PointParams(1, &Pos1, &Pos2, &Tan1, &Tan2);
    }
    VrnMdlrObjParamStruct Pos1, Pos2, Tan1, Tan2;
};

// Orders, lengths, end condition and the table; each function binds its own.
struct MeshData : VrnMdlrLclDataClass {
    explicit MeshData(const VrnMdlrFuncInfoStruct *FI, int Length)
        : VrnMdlrLclDataClass(FI), ULength(Length), VLength(Length),
          CtlPts(new KelmoMdlrDllListValsClass(VRN_MDLR_CTLPT_TABLE_EXPR, 0))
    {
    }
    ~MeshData() override { delete CtlPts; }
    int UOrder = 3, VOrder = 3, ULength, VLength, EndCond = 1;
    KelmoMdlrDllListValsClass *CtlPts;
};

// Event 1 (true: the caller is done) makes the data of a table of Length x
// Length points, with the function's parameters bound by Bind.
template <class Binder> bool MakeMesh(VrnMdlrFuncInfoStruct *FI, int Length, Binder Bind)
{
    if (FI->Event != VRN_MDLR_EVENT_CREATE_LOCAL_DATA)
        return false;
    auto *data = new MeshData(FI, Length);
    Bind(*data);
    FI->LclData(data);
    return true;
}

// The mesh's data, or null on a cancel. Its first Counts parameters (orders
// and lengths) are kept at one or more from the first run on.
MeshData *FetchMesh(VrnMdlrFuncInfoStruct *FI, int Counts)
{
    auto *data = dynamic_cast<MeshData *>(FI->LclData());
    assert(data != nullptr && "LclData != NULL" && "KelmoDllSurfaces/KelmoDllSurfaceCreate1");
    if (KelmoMdlrDllGetInputParameters(FI) == nullptr || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return nullptr;
    if (FI->RunCount == 0)
        for (int i = 1; i <= Counts; i++)
            KelmoMdlrDllSetIntInputDomain(FI, 1, 0x7fffffff, i, 0);
    return data;
}

// Copies the table into Srf's points, every point read as point type PType
// (the first point's): the weight only for a rational type.
void CopyPoints(const KelmoMdlrDllListValsClass &Table, CagdSrfStruct *Srf, CagdPointType PType)
{
    const int first = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1;
    const int last = CAGD_NUM_OF_PT_COORD(PType);
    const CagdCtlPtStruct *points = const_cast<KelmoMdlrDllListValsClass &>(Table).GetCtlPts();
    for (int i = 0; i < Table.GetLength(); i++)
        for (int c = first; c <= last; c++)
            Srf->Points[c][i] = points[i].Coords[c];
}

// Lengths below their orders are raised to them (kept in the local data).
void RaiseLengths(VrnMdlrFuncInfoStruct *FI, MeshData *Data)
{
    if (Data->ULength < Data->UOrder) {
        Data->ULength = Data->UOrder;
        KelmoMdlrDllStatusPrintf(FI, 0, "ULength must be at least UOrder.");
    }
    if (Data->VLength < Data->VOrder) {
        Data->VLength = Data->VOrder;
        KelmoMdlrDllStatusPrintf(FI, 0, "VLength must be at least VOrder.");
    }
}

void InsertNothing(VrnMdlrFuncInfoStruct *FI)
{
    VrnMdlrClearResult(FI);
}

// The table's ULength x VLength points (fewer than MaxPoints) in the surface
// Make gives for the first point's type, inserted; any other count is
// reported and the previous result withdrawn.
template <class Maker>
void InsertFromTable(VrnMdlrFuncInfoStruct *FI, MeshData *Data, int MaxPoints, Maker Make)
{
    const int n = Data->CtlPts->GetLength();
    const long long expected = static_cast<long long>(Data->ULength) * Data->VLength;
    if (n > 0 && n < MaxPoints && n == expected) {
        const CagdPointType ptype = Data->CtlPts->GetCtlPt(0)->PtType;
        CagdSrfStruct *srf = Make(ptype);
        if (srf != nullptr)
            CopyPoints(*Data->CtlPts, srf, ptype);
        InsertSrfResult(FI, srf, Data->GetName());
        return;
    }
    KelmoMdlrDllStatusPrintf(FI, 0, "Incorrect number of control points (%d), %lld expected.", n,
                             expected);
    InsertNothing(FI);
}

void FillKnots(double *KV, int Length, int Order, int EndCond)
{
    switch (EndCond) {
    // A periodic vector holds Length + 2 Order - 1 knots: it is made from the
    // Length + Order - 1 points of the periodic repetition.
    case 3: BspKnotUniformPeriodic(Length + Order - 1, Order, KV); break;
    case 1: BspKnotUniformOpen(Length, Order, KV); break;
    default: BspKnotUniformFloat(Length, Order, KV); break;
    }
}

} // namespace

void SrfHermiteFunc(VrnMdlrFuncInfoStruct *FI)
{
    // A missing curve is reported, so the read's failure does not stop here.
    auto *data = VrnMdlrFrameData<HermiteData>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    auto *p1 = static_cast<CagdCrvStruct *>(data->Pos1.GetObj());
    auto *p2 = static_cast<CagdCrvStruct *>(data->Pos2.GetObj());
    auto *t1 = static_cast<CagdCrvStruct *>(data->Tan1.GetObj());
    auto *t2 = static_cast<CagdCrvStruct *>(data->Tan2.GetObj());
    if (p1 == nullptr || p2 == nullptr || t1 == nullptr || t2 == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Incorrect input - expect four curves.");
        return;
    }
    InsertSrfResult(FI, CagdCubicHermiteSrf(p1, p2, t1, t2), data->GetName());
}

void SrfBezierFunc(VrnMdlrFuncInfoStruct *FI)
{
    if (MakeMesh(FI, 2, [](MeshData &D) { D.PointParams(1, &D.ULength, &D.VLength, D.CtlPts); }))
        return;
    MeshData *data = FetchMesh(FI, 2);
    if (data == nullptr)
        return;
    KelmoMdlrDllSetListSemanticSize(FI, 3, data->ULength, data->VLength);
    InsertFromTable(FI, data, kBezierMaxPoints, [data](CagdPointType PType) {
        return BzrSrfNew(data->ULength, data->VLength, PType);
    });
}

void SrfBsplineFunc(VrnMdlrFuncInfoStruct *FI)
{
    if (MakeMesh(FI, 4, [](MeshData &D) {
            D.PointParams(1, &D.UOrder, &D.VOrder, &D.ULength, &D.VLength, &D.EndCond, D.CtlPts);
        }))
        return;
    MeshData *data = FetchMesh(FI, 4);
    if (data == nullptr)
        return;
    KelmoMdlrDllSetListSemanticSize(FI, 6, data->ULength, data->VLength);
    RaiseLengths(FI, data);
    InsertFromTable(FI, data, kBsplineMaxPoints, [data](CagdPointType PType) {
        const bool periodic = data->EndCond == 3;
        CagdSrfStruct *srf = BspPeriodicSrfNew(data->ULength, data->VLength, data->UOrder,
                                               data->VOrder, periodic, periodic, PType);
        if (srf != nullptr) {
            FillKnots(srf->UKnotVector, data->ULength, data->UOrder, data->EndCond);
            FillKnots(srf->VKnotVector, data->VLength, data->VOrder, data->EndCond);
        }
        return srf;
    });
}

void SrfInterpFunc(VrnMdlrFuncInfoStruct *FI)
{
    if (MakeMesh(FI, 5, [](MeshData &D) {
            D.PointParams(1, &D.UOrder, &D.VOrder, &D.ULength, &D.VLength, D.CtlPts);
        }))
        return;
    MeshData *data = FetchMesh(FI, 4);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0)
        KelmoMdlrDllSetListSemanticSize(FI, 5, -1, -1);
    RaiseLengths(FI, data);
    // The node parameters divide by length - 1.
    if (data->ULength < 2 || data->VLength < 2) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Interpolation needs at least two points in each direction.");
        return;
    }
    const int n = data->CtlPts->GetLength();
    const long long expected = static_cast<long long>(data->ULength) * data->VLength;
    if (n <= 0 || n != expected) {
        KelmoMdlrDllStatusPrintf(
            FI, 0, "Incorrect number of control points (%d) to interpolate, expects %lld (%d x %d).",
            n, expected, data->ULength, data->VLength);
        InsertNothing(FI);
        return;
    }
    const int dims = CAGD_NUM_OF_PT_COORD(data->CtlPts->GetCtlPt(0)->PtType);
    if (dims + 2 > CAGD_MAX_PT_COORD) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to construct the surface.");
        return;
    }
    const CagdPointType dataType = CAGD_MAKE_PT_TYPE(false, dims + 2);
    CagdCtlPtStruct *list = nullptr;
    for (int j = 0; j < data->VLength; j++)
        for (int k = 0; k < data->ULength; k++) {
            const CagdCtlPtStruct *source = data->CtlPts->GetCtlPt(j * data->ULength + k);
            CagdCtlPtStruct *node = CagdCtlPtNew(dataType);
            node->Coords[1] = static_cast<double>(k) / (data->ULength - 1);
            node->Coords[2] = static_cast<double>(j) / (data->VLength - 1);
            for (int c = 1; c <= dims; c++)
                node->Coords[c + 2] = source->Coords[c];
            node->Pnext = list;
            list = node;
        }
    CagdSrfStruct *srf = BspSrfInterpScatPts(list, data->UOrder, data->VOrder, data->ULength,
                                             data->VLength, nullptr, nullptr);
    CagdCtlPtFreeList(list);
    InsertSrfResult(FI, srf, data->GetName());
}
