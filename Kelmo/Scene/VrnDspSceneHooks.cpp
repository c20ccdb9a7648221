/*
 * Keeps one current object for each of the six hook interfaces, plus the installed database
 * pointer. Each hook pointer starts at a static default and goes back to it when null is
 * installed, so the getters can hand out references without a null check. Nothing here deletes an
 * installed object, so its owner must install null or a successor before destroying it.
 */
#include "VrnDspSceneHooks.h"

#include "VrnDspDbObject.h"
#include "VrnDspDbPickerSource.h"
#include "VrnDspObjPickerSource.h"
#include "vp.h"

namespace
{

VrnDspSceneTreeHooks DefaultTreeHooks;
VrnDspSceneFrameHooks DefaultFrameHooks;
VrnDspSceneInterpHooks DefaultInterpHooks;
VrnDspSceneModelerHooks DefaultModelerHooks;
VrnDspSceneGraphicsHooks DefaultGraphicsHooks;
VrnDspSceneSelectionHooks DefaultSelectionHooks;

// The address of a static object is a constant initialiser, so these pointers are already set when
// constructors of other static objects run.
VrnDspSceneTreeHooks *TreeHooks = &DefaultTreeHooks;
VrnDspSceneFrameHooks *FrameHooks = &DefaultFrameHooks;
VrnDspSceneInterpHooks *InterpHooks = &DefaultInterpHooks;
VrnDspSceneModelerHooks *ModelerHooks = &DefaultModelerHooks;
VrnDspSceneGraphicsHooks *GraphicsHooks = &DefaultGraphicsHooks;
VrnDspSceneSelectionHooks *SelectionHooks = &DefaultSelectionHooks;

VrnDBClass *Database = nullptr;

} // namespace

void VrnDspSceneSelectionHooks::PropagateVisibility(VrnDspDbObjectClass *Object, bool Visible)
{
    VrnDspDbStoreVisibility(Object, Visible);
}

void VrnDspSceneModelerHooks::InsertResultObject(VPObjectStruct *KernelObject, int /*FunctionId*/,
                                                 VrnDspDbObjectClass * /*SceneObject*/)
{
    // The call takes the object over, so merely dropping the pointer would leak it.
    VPFreeObject(KernelObject);
}

VrnDspSceneTreeHooks &VrnDspGetTreeHooks() { return *TreeHooks; }
VrnDspSceneFrameHooks &VrnDspGetFrameHooks() { return *FrameHooks; }
VrnDspSceneInterpHooks &VrnDspGetInterpHooks() { return *InterpHooks; }
VrnDspSceneModelerHooks &VrnDspGetModelerHooks() { return *ModelerHooks; }
VrnDspSceneGraphicsHooks &VrnDspGetGraphicsHooks() { return *GraphicsHooks; }
VrnDspSceneSelectionHooks &VrnDspGetSelectionHooks() { return *SelectionHooks; }

// A reference fetched earlier still names the previous object after a switch, so callers should
// ask the getter again.
void VrnDspSetTreeHooks(VrnDspSceneTreeHooks *Hooks)
{
    TreeHooks = Hooks != nullptr ? Hooks : &DefaultTreeHooks;
}
void VrnDspSetFrameHooks(VrnDspSceneFrameHooks *Hooks)
{
    FrameHooks = Hooks != nullptr ? Hooks : &DefaultFrameHooks;
}
void VrnDspSetInterpHooks(VrnDspSceneInterpHooks *Hooks)
{
    InterpHooks = Hooks != nullptr ? Hooks : &DefaultInterpHooks;
}
void VrnDspSetModelerHooks(VrnDspSceneModelerHooks *Hooks)
{
    ModelerHooks = Hooks != nullptr ? Hooks : &DefaultModelerHooks;
}
void VrnDspSetGraphicsHooks(VrnDspSceneGraphicsHooks *Hooks)
{
    GraphicsHooks = Hooks != nullptr ? Hooks : &DefaultGraphicsHooks;
}
void VrnDspSetSelectionHooks(VrnDspSceneSelectionHooks *Hooks)
{
    SelectionHooks = Hooks != nullptr ? Hooks : &DefaultSelectionHooks;
}

VrnDBClass *VrnDspGetDB() { return Database; }
// Null also withdraws the picker source, so the pickers do not keep offering objects of a departed
// database.
void VrnDspSetDB(VrnDBClass *Db)
{
    Database = Db;
    // The object pickers offer the installed database's objects.
    VrnDspSetObjPickerSource(Db != nullptr ? &VrnDspDbPickerSource() : nullptr);
}
