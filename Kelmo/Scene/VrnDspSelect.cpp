// Highlight and selection as the scene database keeps them.
#include "VrnDB.h"
#include "VrnDspSelectionList.h"

namespace {

// How scene objects reach the database's selection lists and visibility.
class DatabaseSelectionHooks : public VrnDspSceneSelectionHooks
{
  public:
    explicit DatabaseSelectionHooks(VrnDBClass *Database) : Owner(Database) {}

    bool IsSelected(const VrnDspDbObjectClass *Object) override
    {
        return Owner->ObjectSelection && Owner->ObjectSelection->ContainsObject(Object);
    }

    void RemoveFromSelection(VrnDspDbObjectClass *Object) override
    {
        if (!Owner->ObjectSelection)
            return;
        // The subtree includes descendants, so a selected child also leaves the list when its
        // parent is taken out.
        VrnDspDbObjectList subtree;
        VrnDspDbCollectSubtree(Object, subtree);
        VrnDspPickRecordStruct record;
        record.Init();
        for (VrnDspDbObjectClass *object : subtree) {
            record.SceneObject = object;
            // RemoveObject drops one item per call, so this repeats until no item names the
            // object.
            while (Owner->ObjectSelection->ContainsObject(object))
                Owner->ObjectSelection->RemoveObject(record);
        }
    }

    void RemovePolygonsOf(VrnDspDbObjectClass *Object) override
    {
        VrnDspSelectionListClass *polygons = Owner->PolygonSelection.get();
        if (polygons == nullptr)
            return;
        // The index advances only past items that stay: a removal moves the next item into slot i.
        for (size_t i = 0; i < polygons->Count();) {
            const VrnDspPickRecordStruct &item = polygons->Item(i);
            if (item.SceneObject == Object && item.Polygon != nullptr) {
                // The keys go into a separate record because item refers to memory that
                // RemovePolygon destroys.
                VrnDspPickRecordStruct record;
                record.Init();
                record.SceneObject = Object;
                record.Polygon = item.Polygon;
                polygons->RemovePolygon(record);
            } else {
                i++;
            }
        }
    }

    void PropagateVisibility(VrnDspDbObjectClass *Object, bool Visible) override
    {
        Owner->PropagateVisibility(Object, Visible);
    }

  private:
    VrnDBClass *Owner;
};

} // namespace

// Deleting needs the complete list type, which is included here.
void VrnDBClass::SelectionListDeleter::operator()(VrnDspSelectionListClass *List) const
{
    delete List;
}

VrnDspSelectionListClass *VrnDBClass::MakeSelectionList(bool PolygonList, VrnDBClass *Database)
{
    return new VrnDspSelectionListClass(PolygonList, Database);
}

// Ties the hooks to the installer's lifetime: they are installed on construction and withdrawn on
// destruction.
VrnDBClass::SelectionHooksInstaller::SelectionHooksInstaller(VrnDBClass *Database)
    : Hooks(std::make_unique<DatabaseSelectionHooks>(Database))
{
    VrnDspSetSelectionHooks(Hooks.get());
}

VrnDBClass::SelectionHooksInstaller::~SelectionHooksInstaller()
{
    // Another database may have installed its own hooks since; those must stay. If ours are still
    // current, the default returns before Hooks is destroyed.
    if (&VrnDspGetSelectionHooks() == Hooks.get())
        VrnDspSetSelectionHooks(nullptr);
}

// At most one object is recorded as highlighted. The old highlight goes first, even when Object is
// null or a temporary display object and nothing replaces it.
void VrnDBClass::HighlightObject(VrnDspDbObjectClass *Object, int Value)
{
    if (HighlightedObject != nullptr) {
        SetHighlightRecursive(HighlightedObject, 0);
        HighlightedObject = nullptr;
    }
    if (Object == nullptr || IsTempDisplayObject(Object))
        return;
    HighlightedObject = Object;
    // A part whose root names its subtree stands for the whole, so the root is recorded and the
    // marks cover all its parts.
    if (Object->Root != nullptr && Object->Root->NamesSubtree)
        HighlightedObject = Object->Root;
    SetHighlightRecursive(HighlightedObject, Value);
}

void VrnDBClass::SetHighlightRecursive(VrnDspDbObjectClass *Object, int Value)
{
    // An object that ignores highlighting shields its whole subtree, since the recursion stops
    // here.
    if (Object == nullptr || Object->OglProps->IgnrHglt.GetValue())
        return;
    Object->Highlighted = Value;
    for (VrnDspDbObjectClass *child : Object->Children) {
        // A null entry ends the child list.
        if (child == nullptr)
            break;
        SetHighlightRecursive(child, Value);
    }
}

// The polygon selection is left alone.
void VrnDBClass::ClearHighlight()
{
    if (ObjectSelection)
        ObjectSelection->Clear();
    if (HighlightedObject != nullptr) {
        SetHighlightRecursive(HighlightedObject, 0);
        HighlightedObject = nullptr;
    }
}

// The result is a member that the next call refills, so copy it to keep it. Parts are replaced by
// their naming root; two selected parts of one root therefore give that root twice.
const VrnDspDbObjectList &VrnDBClass::GetSelectedObjects()
{
    SelectedObjectsScratch.clear();
    if (!ObjectSelection)
        return SelectedObjectsScratch;
    for (size_t i = 0; i < ObjectSelection->Count(); i++) {
        VrnDspDbObjectClass *object = ObjectSelection->Item(i).SceneObject;
        if (object == nullptr || object == Grid.get())
            continue;
        if (object->Root != nullptr && object->Root->NamesSubtree)
            object = object->Root;
        SelectedObjectsScratch.push_back(object);
    }
    return SelectedObjectsScratch;
}

// Looks at Object and its direct children only, without descending further.
bool VrnDspDbObjectClass::IsSelectableTree(const VrnDspDbObjectClass *Object)
{
    for (const VrnDspDbObjectClass *child : Object->Children) {
        if (child == nullptr)
            break;
        if (!child->Selectable)
            return false;
    }
    return Object->Selectable;
}
