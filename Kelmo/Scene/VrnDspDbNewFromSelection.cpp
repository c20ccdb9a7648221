// New objects made from what is selected: copies of the selected objects as
// one list, or copies of the selected polygons as one polygon object.
#include <string>

#include "VrnDB.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbObject.h"
#include "VrnDspLog.h"
#include "VrnDspSelectionList.h"
#include "vp.h"

// Both functions build one new kernel object from copies of the selection and hand it to the
// InsertResultObject hook. Each logs a warning and returns without a result when there is no
// database or nothing is selected. Entries without a kernel object or polygon are skipped, so the
// result can hold fewer elements than the selection.
void VrnDspDbNewObjectFromSelection()
{
    VrnDBClass *db = VrnDspGetDB();
    const VrnDspDbObjectList selected =
        db != nullptr ? db->GetSelectedObjects() : VrnDspDbObjectList();
    if (selected.empty()) {
        KelmoLogPrintMsg("No objects are selected to create a new object from.\n", kKelmoLogWarning);
        return;
    }
    VPObjectStruct *list = VPGenListObject("ObjSlct", nullptr, nullptr);
    for (VrnDspDbObjectClass *object : selected) {
        if (object->KernelObj == nullptr)
            continue;
        VPObjectStruct *copy = VPCopyObject(nullptr, object->KernelObj, TRUE);
        if (copy == nullptr)
            continue;
        std::string name = VPGetObjectName(copy);
        // Cutting at the first '_' also drops the id marker: "BOX_TOP_@000123" becomes "BOX". A
        // name that starts with '_' ends up empty and is passed as null.
        name = name.substr(0, name.find('_'));
        VPSetObjectName(copy, name.empty() ? nullptr : name.c_str());
        // A copied back pointer would lead from the copy to the original's scene object.
        AttrIDFreeObjectAttribute(copy, VRN_DSP_ATTR_DB_OBJ_PTR);
        VPListObjectAppend(list, copy);
    }
    VrnDspGetModelerHooks().InsertResultObject(list, kVrnDspIdFromParamsId, selected.back());
}

void VrnDspDbNewObjectFromPolygons()
{
    VrnDBClass *db = VrnDspGetDB();
    VrnDspSelectionListClass *polygons = db != nullptr ? db->PolygonSelection.get() : nullptr;
    if (polygons == nullptr || polygons->Count() == 0) {
        KelmoLogPrintMsg("No polygons are selected to create a new object from.\n", kKelmoLogWarning);
        return;
    }
    VPPolygonStruct *chain = nullptr;
    for (size_t i = 0; i < polygons->Count(); ++i) {
        const VPPolygonStruct *polygon = polygons->Item(i).Polygon;
        if (polygon == nullptr)
            continue;
        VPPolygonStruct *copy = VPCopyPolygon(polygon);
        // Each copy goes in front, so polygons 1, 2, 3 are chained as 3, 2, 1.
        copy->Pnext = chain;
        chain = copy;
    }
    VrnDspGetModelerHooks().InsertResultObject(VPGenPolyObject("PolySlct", chain, nullptr),
                                               kVrnDspIdFromParamsId, nullptr);
}
