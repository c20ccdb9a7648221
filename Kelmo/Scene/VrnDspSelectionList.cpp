/*
 * Keeps the picked items as owned records and the selection marks on objects and polygons in step
 * with them. Add sets the marks, while RemoveObject, RemovePolygon and Clear take them off; the
 * other selecting and removing methods work through these. Adding to one list first clears the
 * owner's other list. A record must have Free called before it is destroyed.
 */
#include "VrnDspSelectionList.h"

#include "VrnDB.h"
#include "attr.h"
#include "vp.h"

namespace {

// True for two parts under one root that names its subtree. An object without a root does not even
// match itself, so the caller compares pointers first.
bool SameGlyph(const VrnDspDbObjectClass *A, const VrnDspDbObjectClass *B)
{
    return A->Root != nullptr && A->Root == B->Root && A->Root->NamesSubtree;
}

} // namespace

VrnDspSelectionListClass::VrnDspSelectionListClass(bool PolygonList, VrnDBClass *Database)
    : PolygonMode(PolygonList), Owner(Database)
{
    Items.reserve(5);
}

VrnDspSelectionListClass::~VrnDspSelectionListClass()
{
    // Only the records are released here; marks on objects and polygons stay as they are, unlike
    // in Clear.
    for (auto &item : Items)
        item->Free();
}

void VrnDspSelectionListClass::Add(const VrnDspPickRecordStruct &Record)
{
    // The other list is cleared first: clearing it resets the marks of its
    // objects, which may be the object selected here.
    if (Owner != nullptr) {
        if (PolygonMode) {
            if (Owner->ObjectSelection)
                Owner->ObjectSelection->Clear();
            // Only a polygon selection drops the highlight; selecting an object leaves it
            // standing.
            if (Owner->HighlightedObject != nullptr) {
                Owner->SetHighlightRecursive(Owner->HighlightedObject, 0);
                Owner->HighlightedObject = nullptr;
            }
        } else if (Owner->PolygonSelection) {
            Owner->PolygonSelection->Clear();
        }
    }
    // The list keeps its own copy, so the caller may free its record straight after the call.
    auto item = std::make_unique<VrnDspPickRecordStruct>();
    item->CopyFrom(Record);
    VrnDspDbObjectClass *object = item->SceneObject;
    VPPolygonStruct *polygon = item->Polygon;
    Items.push_back(std::move(item));
    if (PolygonMode) {
        if (object != nullptr) {
            object->PolygonsSelected = true;
            object->GetSetLstNeedsUpd(1);
        }
        if (polygon != nullptr)
            AttrIDSetIntAttrib(&polygon->Attr, kVrnDspAttrPolySelected, 1);
    } else if (object != nullptr) {
        object->Selected = true;
    }
}

// Free has to come before erase, which destroys the record. Items behind Index move down by one.
void VrnDspSelectionListClass::ReleaseAt(size_t Index)
{
    Items[Index]->Free();
    Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(Index));
}

// Compares the scene object only, whatever polygon the item carries, and removes the first match.
void VrnDspSelectionListClass::RemoveObject(const VrnDspPickRecordStruct &Record)
{
    for (size_t i = 0; i < Items.size(); i++) {
        VrnDspDbObjectClass *object = Items[i]->SceneObject;
        if (object == Record.SceneObject) {
            if (object != nullptr) {
                object->GetSetLstNeedsUpd(1);
                object->Selected = false;
            }
            ReleaseAt(i);
            return;
        }
    }
}

void VrnDspSelectionListClass::RemovePolygon(const VrnDspPickRecordStruct &Record)
{
    if (Record.Polygon == nullptr)
        return;
    for (size_t i = 0; i < Items.size(); i++) {
        if (Items[i]->SceneObject == Record.SceneObject && Items[i]->Polygon == Record.Polygon) {
            if (VrnDspDbObjectClass *object = Items[i]->SceneObject) {
                object->PolygonsSelected = false;
                object->GetSetLstNeedsUpd(1);
            }
            AttrIDFreeOneAttribute(&Record.Polygon->Attr, kVrnDspAttrPolySelected);
            ReleaseAt(i);
            return;
        }
    }
}

// A match needs both object and polygon to be equal, whereas ContainsObject ignores the polygon.
bool VrnDspSelectionListClass::Contains(const VrnDspPickRecordStruct &Record) const
{
    if (Record.SceneObject == nullptr)
        return false;
    for (const auto &item : Items)
        if (item->SceneObject == Record.SceneObject && item->Polygon == Record.Polygon)
            return true;
    return false;
}

bool VrnDspSelectionListClass::ContainsObject(const VrnDspPickRecordStruct &Record) const
{
    return ContainsObject(Record.SceneObject);
}

bool VrnDspSelectionListClass::ContainsObject(const VrnDspDbObjectClass *Object) const
{
    if (Object == nullptr)
        return false;
    for (const auto &item : Items)
        if (item->SceneObject == Object)
            return true;
    return false;
}

// The grid is never selectable, and a polygon list takes only geometry.
void VrnDspSelectionListClass::Select(const VrnDspPickRecordStruct &Record, bool Toggle)
{
    VrnDspDbObjectClass *object = Record.SceneObject;
    if (object == nullptr || object->Kind == kVrnDspDbKindGrid)
        return;
    if (PolygonMode && object->Kind != kVrnDspDbKindGeometry)
        return;
    if (Toggle) {
        if (PolygonMode && Contains(Record)) {
            RemovePolygon(Record);
            return;
        }
        if (!PolygonMode && ContainsObject(Record)) {
            RemoveObject(Record);
            return;
        }
        Add(Record);
        return;
    }
    // Must be worked out before Clear empties the list. With A alone in the list, picking A leaves
    // nothing; with A and B in it, picking A leaves just A.
    const bool onlyItem = Items.size() == 1 && (PolygonMode ? Contains(Record) : ContainsObject(Record));
    Clear();
    if (!onlyItem)
        Add(Record);
}

void VrnDspSelectionListClass::TogglePolygon(VrnDspDbObjectClass *Object, VPPolygonStruct *Polygon)
{
    VrnDspPickRecordStruct record;
    record.Init();
    record.SceneObject = Object;
    record.Polygon = Polygon;
    if (Object == nullptr || Contains(record) || Object->Kind != kVrnDspDbKindGeometry)
        return;
    if (PolygonMode)
        Add(record);
    else if (ContainsObject(record))
        RemoveObject(record);
    else
        Add(record);
}

// Gives the index of the first match or -1. Object must not be null, because SameGlyph reads its
// root.
int VrnDspSelectionListClass::FindObjectOrGlyphPart(const VrnDspDbObjectClass *Object) const
{
    for (size_t i = 0; i < Items.size(); i++) {
        const VrnDspDbObjectClass *held = Items[i]->SceneObject;
        if (held == Object || (held != nullptr && SameGlyph(held, Object)))
            return static_cast<int>(i);
    }
    return -1;
}

// An object already held, directly or through another part of its glyph, changes nothing, even
// with Toggle. For a new one, Toggle true adds it to the selection and false makes it the only
// item.
void VrnDspSelectionListClass::AddObject(VrnDspDbObjectClass *Object, bool Toggle)
{
    if (Object == nullptr || FindObjectOrGlyphPart(Object) >= 0)
        return;
    VrnDspPickRecordStruct record;
    record.Init();
    record.SceneObject = Object;
    record.HoldObject(Object->KernelObj);
    Select(record, Toggle);
    // Releases only this local record; the list holds its own copy.
    record.Free();
}

// Stops at the first level that is held: once an item is removed for Object, its children are not
// visited.
void VrnDspSelectionListClass::RemoveObjectTree(VrnDspDbObjectClass *Object)
{
    if (Object == nullptr)
        return;
    const int index = FindObjectOrGlyphPart(Object);
    if (index >= 0) {
        VrnDspPickRecordStruct record;
        record.Init();
        // The held object may be another part of the same glyph, and RemoveObject compares
        // pointers exactly, so the item's own object is used rather than Object.
        record.SceneObject = Items[static_cast<size_t>(index)]->SceneObject;
        RemoveObject(record);
        return;
    }
    // Works on a copy of the child list, so the loop does not depend on the original staying
    // unchanged during removals.
    const VrnDspDbObjectList children = Object->Children;
    for (VrnDspDbObjectClass *child : children) {
        if (child == nullptr)
            break;
        RemoveObjectTree(child);
    }
}

void VrnDspSelectionListClass::RemovePolygonsTree(VrnDspDbObjectClass *Object)
{
    if (Object == nullptr)
        return;
    for (const auto &item : Items)
        if (item->SceneObject == Object) {
            VrnDspPickRecordStruct record;
            record.Init();
            record.SceneObject = Object;
            record.Polygon = item->Polygon;
            // The return after this call is essential: it erases from Items, which invalidates the
            // range loop's iterators.
            RemovePolygon(record);
            return;
        }
    const VrnDspDbObjectList children = Object->Children;
    for (VrnDspDbObjectClass *child : children) {
        if (child == nullptr)
            break;
        RemovePolygonsTree(child);
    }
}

void VrnDspSelectionListClass::Clear()
{
    // Taken out first: clearing marks may reach back into this list.
    auto items = std::move(Items);
    Items.clear();
    for (auto &item : items) {
        // Tested in both modes, since a record in an object list can carry a polygon too.
        if (item->Polygon != nullptr)
            AttrIDFreeOneAttribute(&item->Polygon->Attr, kVrnDspAttrPolySelected);
        if (VrnDspDbObjectClass *object = item->SceneObject) {
            // The flag makes the update call happen once per object: with three selected polygons
            // of one object, the first item resets it and the other two skip this block.
            if (object->PolygonsSelected) {
                object->PolygonsSelected = false;
                object->GetSetLstNeedsUpd(1);
            }
            object->Selected = false;
        }
        item->Free();
    }
}
