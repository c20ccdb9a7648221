// "Stewart Platform": the positions of a top triangle held by six rods over a
// fixed bottom triangle. The positions of the last solve are kept, so that
// stepping through them by the solution number does not solve again.
#include "KelmoDllApplications.h"
#include "KelmoDllApplicationsCommon.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrInsertResult.h"
#include "attr.h"
#include "mvar_stewart.h"
#include "prim.h"

VrnMdlrStewartPlatformLclClass::VrnMdlrStewartPlatformLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI)
{
    // Numbered from 1: the tolerances are 1, the bottom points 2 to 4, the top edges 5, the rods 6
    // and 7 with three lengths each, and the solution number 8.
    BindInOrder(1, Tolerances, BottomPts[0], BottomPts[1], BottomPts[2], TopEdgeLens, &RodLens[0],
                &RodLens[3], &SolutionNumber);
}

VrnMdlrStewartPlatformLclClass::~VrnMdlrStewartPlatformLclClass()
{
    // The list belongs to this object between calls; this releases whatever the last solve left.
    MvarPtFreeList(Solutions);
}

namespace
{

// Must stay equal to the place of SolutionNumber in the constructor's BindInOrder.
constexpr int kSolutionParam = 8;

// The state without positions, set on the first run and after a failed solve. A successful solve
// widens the domain and enables the parameter again.
void NoSolutions(VrnMdlrFuncInfoStruct *FI)
{
    KelmoMdlrDllSetIntInputDomain(FI, -1, 0, kSolutionParam, 0);
    KelmoMdlrDllEnableInputParameter(FI, false, kSolutionParam, -1);
}

// The first position whose top lies above the bottom's plane (Number -1), or
// the one at that place in the list.
const MvarPtStruct *Chosen(const MvarPtStruct *Sols, int Number)
{
    int i = 0;
    for (const MvarPtStruct *s = Sols; s != nullptr; s = s->Pnext, i++) {
        // Pt holds the three top points as nine coordinates, so 2, 5 and 8 are their z values and
        // all must be positive. A Number past the end of the list matches nothing and gives null.
        if (Number < 0 ? s->Pt[2] > 0 && s->Pt[5] > 0 && s->Pt[8] > 0 : i == Number)
            return s;
    }
    return nullptr;
}

VPVertexStruct *Vertices(const double *const *Pts, int Count)
{
    VPVertexStruct *first = nullptr;
    // Each new vertex goes in front of the list, so walking backwards leaves the vertices in the
    // order of Pts. A Count of 0 gives null.
    for (int i = Count - 1; i >= 0; i--) {
        first = VPAllocVertex2(first);
        for (int c = 0; c < 3; c++)
            first->Coord[c] = Pts[i][c];
    }
    return first;
}

VPObjectStruct *Polyline(const double *const *Pts, int Count)
{
    // The coordinates are copied into new vertices, so Pts may point to local arrays or into the
    // solution list.
    return VPGenPOLYLINEObject(VPAllocPolygon(0, Vertices(Pts, Count), nullptr));
}

} // namespace

void VrnMdlrStewartPlatform(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrStewartPlatformLclClass>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetRealInputDomain(FI, 1e-5, kAppsInfinity, 1, 0);
        KelmoMdlrDllSetRealInputDomain(FI, 1e-14, kAppsInfinity, 1, 1);
        // Parameters 5 to 7 hold three lengths each, and every one is kept positive.
        for (int p = 5; p <= 7; p++)
            for (int c = 0; c < 3; c++)
                KelmoMdlrDllSetRealInputDomain(FI, 1e-5, kAppsInfinity, p, c);
        NoSolutions(FI);
    }
    const int major = FI->IntermediateWidgetMajor;
    // A step of the solution number reuses the stored list; any other call, or a step with no
    // list, solves again. The old list is freed first because its pointer is overwritten.
    if (major != kSolutionParam || data->Solutions == nullptr) {
        MvarPtFreeList(data->Solutions);
        data->Solutions = MvarStewartPlatform2Solve(&data->BottomPts[0][0], data->RodLens, data->TopEdgeLens,
                                                    nullptr, data->Tolerances[0], data->Tolerances[1]);
        if (data->Solutions == nullptr) {
            KelmoMdlrDllStatusPrintf(FI, 0, "No solution found.");
            NoSolutions(FI);
            return;
        }
        // Places count from 0 and -1 asks for the automatic choice, so four solutions give the
        // range -1 to 3.
        KelmoMdlrDllSetIntInputDomain(FI, -1, CagdListLength(data->Solutions) - 1, kSolutionParam, 0);
        KelmoMdlrDllEnableInputParameter(FI, true, kSolutionParam, -1);
    }
    KelmoMdlrDllStatusPrintf(FI, 0, "%d solutions were found.", CagdListLength(data->Solutions));

    if (const MvarPtStruct *sol = Chosen(data->Solutions, data->SolutionNumber)) {
        const double *p[3] = {data->BottomPts[0], data->BottomPts[1], data->BottomPts[2]};
        // These point into the solution list, which must therefore stay alive until the geometry
        // is built.
        const double *t[3] = {sol->Pt, sol->Pt + 3, sol->Pt + 6};
        // Both triangles, each turned away from the other.
        VornBType reversed = FALSE;
        // Reference points on the inner side: one unit above a bottom corner and one unit below a
        // top corner.
        const double above[3] = {p[0][0], p[0][1], p[0][2] + 1};
        const double below[3] = {t[0][0], t[0][1], t[0][2] - 1};
        VPPolygonStruct *bottom = PrimGenPolygon3Vrtx(p[0], p[1], p[2], above, &reversed, nullptr);
        // Passing bottom as the last argument chains the two triangles, so one object holds both.
        VPPolygonStruct *both = PrimGenPolygon3Vrtx(t[0], t[1], t[2], below, &reversed, bottom);
        VPObjectStruct *triangles = VPGenPOLYObject(both);
        AttrIDSetObjectStrAttrib(triangles, kAppsAttrMemberName, "Plgns");
        // The six rods as one polyline around the platform.
        const double *around[7] = {p[0], t[2], p[2], t[1], p[1], t[0], p[0]};
        // Seven points make six segments, alternating between bottom and top; repeating p[0]
        // closes the loop with the sixth rod.
        VPObjectStruct *rods = Polyline(around, 7);
        AttrIDSetObjectStrAttrib(rods, kAppsAttrMemberName, "Pllns");

        if (FI->Event == VRN_MDLR_EVENT_INTERMEDIATE) {
            VrnMdlrResultOptions first, second;
            first.LineWidth = second.LineWidth = 3;
            // The rods have just been inserted, so this second insertion must not clear the
            // temporaries.
            second.ClearTemporaries = false;
            VrnMdlrInsertResult(FI, rods, data->GetName(), first);
            VrnMdlrInsertResult(FI, triangles, data->GetName(), second);
            // The rod being dragged, thick.
            const int minor = FI->IntermediateWidgetMinor;
            if ((major == 6 || major == 7) && minor >= 0 && minor <= 2) {
                const double *ring[6] = {p[0], t[0], p[1], t[1], p[2], t[2]};
                // Rod k joins ring[k] to the next corner. Major 7 with minor 2 gives k = 5, and
                // the modulo wraps its other end round to ring[0], so the rod runs from t[2] to
                // p[0].
                const int k = (major == 6 ? 0 : 3) + minor;
                const double *ends[2] = {ring[k], ring[(k + 1) % 6]};
                KelmoMdlrDllAddTempDisplayObject(FI, Polyline(ends, 2), false, 6, 1, true);
            }
        }
        else {
            // The final result is a single list, triangles first and rods second, instead of two
            // separate objects.
            VPObjectStruct *result = VPGenListObject(data->GetName(), triangles, nullptr);
            VPListObjectAppend(result, rods);
            VrnMdlrInsertResult(FI, result, data->GetName());
        }
    }
    else
        KelmoMdlrDllPrintf(FI, 1, "No properly oriented solution was found.\n");

    // Only a step of the solution number reuses the positions.
    if (major >= 0 && major != kSolutionParam) {
        // Clearing the pointer makes the next call solve again and keeps the destructor from
        // freeing the list twice. A negative major leaves the list for later steps.
        MvarPtFreeList(data->Solutions);
        data->Solutions = nullptr;
    }
}
