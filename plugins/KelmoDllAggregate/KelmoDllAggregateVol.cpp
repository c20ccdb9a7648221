// A tile mapped (U x V x W) times into a trivariate volume.
#include <cassert>

#include "KelmoDllAggregate.h"
#include "VrnMdlrFrameData.h"
#include "KelmoDllAggregateMath.h"
#include "triv_ffd.h"
#include "user_micro_compose.h"

namespace
{

// Parameters 9 to 12 only mean something for a precise aggregation, and
// the approximation order skips 1 and 2.
void AdjustPanel(VrnMdlrFuncInfoStruct *FI, VrnMdlrAgrgtObjVolLclClass *Data)
{
    for (int i = 9; i <= 12; i++)
        KelmoMdlrDllEnableInputParameter(FI, Data->Precise != 0, i, -1);
    // With 0 shown last, choosing 1 moves on to 3; with 3 shown last, choosing 2 drops to 0. The
    // way the user is stepping decides which end of the gap is taken.
    const int next = KelmoAgrgtNextOrder(Data->LastApproxOrder, Data->ApproxOrder);
    if (next != Data->ApproxOrder) {
        Data->ApproxOrder = next;
        KelmoMdlrDllSetInputParameter(FI, 12, &Data->ApproxOrder);
    }
    // The corrected order is kept, not the typed one, since the next step's direction is judged
    // from it.
    Data->LastApproxOrder = Data->ApproxOrder;
}

// The regular tiling record of a precise aggregation: the tile's copy, one
// step per direction holding its count, walls or caps by Mask.
UserMicroStructParamStruct PreciseRecord(const VrnMdlrAgrgtObjVolLclClass &Data, int Mask,
                                         const VPObjectStruct *Tile)
{
    UserMicroStructParamStruct prm{};
    prm.TilingType = 1;
    prm.ShellCapBits = Mask;
    prm.ShellThickness = Data.WallThickness;
    prm.ApproxLowOrder = Data.ApproxOrder;
    UserMicroRegularParamStruct &reg = prm.Regular;
    // The record gets its own copy, so the scene's tile is not handed over to it.
    reg.Tile = UserMicroParseTileFromObj(VPCopyObject(nullptr, Tile, false));
    reg.ComposeExactly = 1;
    for (int d = 0; d < 3; d++) {
        // The steps are allocated because the record outlives this function. A count of 3 is
        // stored as {3, 0} with NumOfSteps 1: one step holding the count, then a zero.
        auto *steps = static_cast<double *>(VornMalloc(2 * sizeof(double)));
        steps[0] = Data.Times[d];
        steps[1] = 0;
        reg.TilingSteps[d].NumOfSteps = 1;
        reg.TilingSteps[d].Steps = steps;
    }
    reg.Reserved1 = 1;
    reg.MaxPolyEdgeLen = 0.0;
    reg.GlobalPlacement = Data.GlobalPlacement;
    return prm;
}

} // namespace

void VrnMdlrAgrgtObjVol(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrAgrgtObjVolLclClass>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    // The ranges are set on the first run only, while AdjustPanel below runs each time, before the
    // inputs are fetched. The panel therefore follows the Precise switch even while the base or
    // tile is still unset.
    if (FI->RunCount == 0) {
        VrnMdlrAgrgtFirstPanel(FI, 4, 6);
        KelmoMdlrDllSetRealInputDomain(FI, 0, 1, 11, 0);
        KelmoMdlrDllSetIntInputDomain(FI, 0, 4, 12, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 0, VORN_INFINITY, 13, 0);
    }
    AdjustPanel(FI, data);
    VPObjectStruct *base = nullptr, *tile = nullptr;
    if (!VrnMdlrAgrgtBaseAndTile(FI, data->Base, data->Tile, base, tile))
        return;
    VPObjectStruct *result = nullptr;
    if (data->Precise != 0) {
        const int mask =
            VrnMdlrAgrgtBoundaryMask(FI, data->Shelling.Options, data->Capping.Options);
        // The tiling type matters only in the precise branch, where the first choice alone is
        // accepted. Returning here, before the record is built, leaves nothing to free.
        if (data->TilingType.GetSelected() != 0) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Invalid or unsupported tiling type.");
            return;
        }
        UserMicroStructParamStruct prm = PreciseRecord(*data, mask, tile);
        result = UserMicroStructComposition2(&prm, base);
        // The record is released whether or not the composition gave a result; a null result is
        // then skipped by the insertion.
        UserMicroStructParamFree(&prm, 0);
        VrnMdlrAgrgtInsertNamed(FI, result, data->GetName());
        return;
    }
    // The base's Trivars member is read below, which is valid only for a trivariate. The precise
    // branch has no such check, as it passes the whole object on.
    if (!VP_IS_TRIVAR_OBJ(base)) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Imprecise deformation can only be by a trivariate.");
        return;
    }
    // A length of 0 or less means no limit on the edges, not edges of zero length.
    const double maxEdge = data->MaxEdgeLength > 0 ? data->MaxEdgeLength : VORN_INFINITY;
    result = TrivFFDTileObjectInTV(tile, base->U.Trivars, data->Times[0], data->Times[1],
                                   data->Times[2], 0, 0.0, maxEdge);
    VrnMdlrAgrgtInsertNamed(FI, result, data->GetName());
}
