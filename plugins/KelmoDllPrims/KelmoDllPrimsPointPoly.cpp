// The control point and the polygon/polyline constructors.
#include <cassert>
#include <cstring>

#include "KelmoDllPrimsChecks.h"
#include "VrnMdlrFrameData.h"
#include "KelmoDllPrimsData.h"
#include "VrnMdlrHostWords.h"

namespace
{

class PointData : public VrnMdlrLclDataClass
{
  public:
    explicit PointData(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), Points(new KelmoMdlrDllListValsClass(VRN_MDLR_CTLPT_TABLE_EXPR, 0))
    {
        CagdCtlPtStruct origin{};
        origin.PtType = CAGD_PT_E3_TYPE;
        Points->Insert(0, &origin);
        ParamPtr[1] = Points;
    }
    ~PointData() override { delete Points; }
    KelmoMdlrDllListValsClass *Points;
    // Kept for the layout of the record; this function narrows no filter.
    int GeomFilter = VRN_MDLR_PICK_DEFAULT_GEOM;
    int SceneFilter = VRN_MDLR_PICK_DEFAULT_KIND;
};

} // namespace

void KelmoPrimsPoint(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<PointData>(FI, VrnMdlrFrame::Acting);
    if (data == nullptr)
        return;
    KelmoMdlrDllListValsClass *points = data->Points;
    // A point picked into a later row replaces the table: the newest point
    // stays its only row.
    if (FI->IntermediateWidgetMajor == 1 && FI->IntermediateWidgetMinor > 0 &&
        points->GetLength() > 1) {
        const CagdCtlPtStruct newest = *points->GetCtlPt(1);
        points->Reset(0, VRN_MDLR_NO_EXPR);
        points->Insert(0, &newest);
    }
    if (points->GetLength() < 1) {
        KelmoMdlrDllStatusPrintf(FI, 0, "No control point to build.");
        return;
    }
    const CagdCtlPtStruct *point = points->GetCtlPt(0);
    // A new string: the name's own storage is never written.
    const std::string name = KelmoPrimsCtlPtName(data->GetName());
    VornFree(data->Name);
    data->Name = VornStrdup(name.c_str());
    // The constructor takes the coordinates from the weight's place on for a
    // rational point, from the first coordinate's otherwise.
    const int first = CAGD_IS_RATIONAL_PT(point->PtType) ? 0 : 1;
    VrnMdlrInsertResult(FI, VPGenCtlPtObject(nullptr, point->PtType, point->Coords + first, nullptr),
                        data->Name);
}

void KelmoPrimsPoly(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<KelmoPrimsPolyData>(FI, VrnMdlrFrame::Readable);
    if (data == nullptr || data->PickFilters.RestoreOnCancel(FI))
        return;
    if (FI->RunCount == 0) {
        KelmoMdlrDllPushMouseEventFunc(FI, KelmoPrimsPolyMouse, VRN_MDLR_MOUSE_EVENT_MASK,
                                       VRN_MDLR_MOD_CTRL | VRN_MDLR_MOD_SHIFT, FI);
        data->PickFilters.SaveAddingTemporaries(FI);
    }
    const VornBType previous = VPSetPolyListCirc(true);
    const int count = data->Points->GetLength();
    const bool polyline = data->Polyline != 0;
    if ((polyline && count > 1) || (!polyline && count > 2)) {
        VPPolygonStruct *polygon = VPAllocPolygon(0, nullptr, nullptr);
        // Each point goes in front, so the list holds the points last to first.
        for (int i = 0; i < count; i++) {
            polygon->PVertex = VPAllocVertex2(polygon->PVertex);
            std::memcpy(polygon->PVertex->Coord, data->Points->GetPtVec(i), 3 * sizeof(double));
        }
        VPObjectStruct *made = nullptr;
        if (polyline) {
            made = VPGenPOLYLINEObject(polygon);
            KelmoPrimsInsert(FI, made, data->GetName(), false);
        } else {
            VPGetLastVrtx(polygon->PVertex)->Pnext = polygon->PVertex;
            VPReverseVrtxList(polygon);
            VPUpdatePolyPlane(polygon);
            made = VPGenPOLYObject(polygon);
            KelmoPrimsInsert(FI, made, data->GetName(), data->TrianglesOnly != 0);
        }
    } else {
        KelmoMdlrDllStatusPrintf(FI, 0, "Incorrect number of points (%d), expecting at least %d.",
                                 count, polyline ? 2 : 3);
    }
    VPSetPolyListCirc(previous);
    if (FI->Event == VRN_MDLR_EVENT_OK)
        data->PickFilters.Restore(FI);
}
