/*
 * Shows the active scene's geometry folder to the object pickers as a tree of small wrappers made
 * on demand. GetGeometryFolder begins a new round: it discards the earlier wrappers and wraps the
 * root, and each GetMember call then adds one more through Wrap. The source owns the wrappers, so
 * pointers from one round are dead once the next begins.
 */
#include "VrnDspDbPickerSource.h"

#include <deque>

#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspObjPickerSource.h"
#include "VrnDspSceneHooks.h"
#include "vp.h"

namespace
{

class PickerObject;

// Wrappers live until the next menu is built: the picker reads them only
// while it builds one.
class DbSource : public VrnDspObjPickerSource
{
  public:
    const VrnDspPickerObject *GetGeometryFolder() const override;
    bool ShowSelectionOnHidden() const override
    {
        VrnDBClass *db = VrnDspGetDB();
        // Without a database the setting counts as on.
        return db == nullptr || db->ConfigPanelSettings.SelectionOnHidden != 0;
    }
    const PickerObject *Wrap(const VrnDspDbObjectClass *Object) const;

  private:
    // Growing a deque at the end leaves its elements in place, so a parent wrapper stays valid
    // while its members are added; a vector would move them. It is mutable because the const
    // look-ups fill it.
    mutable std::deque<PickerObject> Wrappers;
};

class PickerObject : public VrnDspPickerObject
{
  public:
    PickerObject(const DbSource &Owner, const VrnDspDbObjectClass *Wrapped)
        : Source(Owner), Object(Wrapped)
    {
    }
    std::string GetName() const override { return Object->GetName(); }
    bool IsHidden() const override { return !Object->IsVisible(); }
    int GetKernelType() const override
    {
        // An object without a kernel object, such as a plain folder, passes for a list.
        return Object->KernelObj != nullptr ? static_cast<int>(Object->KernelObj->ObjType)
                                            : static_cast<int>(VP_OBJ_LIST_OBJ);
    }
    int GetMemberCount() const override { return static_cast<int>(Object->Children.size()); }
    const VrnDspPickerObject *GetMember(int Index) const override
    {
        if (Index < 0 || Index >= GetMemberCount())
            return nullptr;
        const VrnDspDbObjectClass *child = Object->Children[static_cast<size_t>(Index)];
        return child != nullptr ? Source.Wrap(child) : nullptr;
    }

  private:
    const DbSource &Source;
    // Not owned: the scene object has to outlive the reading of the menu.
    const VrnDspDbObjectClass *Object;
};

const PickerObject *DbSource::Wrap(const VrnDspDbObjectClass *Object) const
{
    return &Wrappers.emplace_back(*this, Object);
}

const VrnDspPickerObject *DbSource::GetGeometryFolder() const
{
    Wrappers.clear();
    VrnDBClass *db = VrnDspGetDB();
    VrnDspDbObjectSceneClass *scene = db != nullptr ? db->GetActiveScene() : nullptr;
    if (scene == nullptr || scene->GeomRoot == nullptr)
        return nullptr;
    return Wrap(scene->GeomRoot.get());
}

} // namespace

VrnDspObjPickerSource &VrnDspDbPickerSource()
{
    static DbSource source;
    return source;
}
