/*
 * Switches a group of geometry objects between solid and wire drawing as one unit. The targets are
 * gathered first, by walking object trees down to their geometry. The new state is then decided
 * once from all of them before any is changed, so a mixed group ends up uniform.
 */
#include "VrnDspShadingToggle.h"

#include "VrnDB.h"
#include "VrnDspDbDisplayProps.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "vp.h"

namespace
{

// The walk stops at a geometry object and doesn't visit its children. An object whose kernel
// object is a list counts as a folder and is descended into.
void CollectGeometry(VrnDspDbObjectClass *Object, VrnDspDbObjectList &Out)
{
    if (Object == nullptr)
        return;
    if (Object->KernelObj != nullptr && !VP_IS_OLST_OBJ(Object->KernelObj) &&
        Object->Kind == kVrnDspDbKindGeometry) {
        Out.push_back(Object);
        return;
    }
    for (VrnDspDbObjectClass *child : Object->Children)
        CollectGeometry(child, Out);
}

VrnDspDbObjectList Targets(VrnDBClass &Db)
{
    VrnDspDbObjectList targets;
    if (Db.HighlightedObject != nullptr) {
        CollectGeometry(Db.HighlightedObject, targets);
        return targets;
    }
    for (VrnDspDbObjectClass *object : Db.GetSelectedObjects())
        CollectGeometry(object, targets);
    VrnDspDbObjectSceneClass *scene = Db.GetActiveScene();
    // Also reached when the selection is not empty but holds no geometry, such as an empty folder.
    if (targets.empty() && scene != nullptr)
        CollectGeometry(scene->GeomRoot.get(), targets);
    return targets;
}

} // namespace

std::optional<bool> VrnDspToggleShading(VrnDBClass &Db)
{
    const VrnDspDbObjectList targets = Targets(Db);
    if (targets.empty())
        return std::nullopt;
    // One object lacking either flag is enough to turn the whole group solid.
    bool allSolid = true;
    for (const VrnDspDbObjectClass *object : targets)
        allSolid = allSolid && object->OglProps->DrwSolid.GetValue() &&
                   object->OglProps->DrwPgns.GetValue();
    const bool solid = !allSolid;
    for (VrnDspDbObjectClass *object : targets) {
        VrnDspOglObjectPropsClass source = VrnDspDbCopyPropsWithoutAnimation(object->OglProps);
        source.DrwSolid.Value = solid ? 1 : 0;
        // Solid drawing shows only with polygons drawn, as the render
        // options panel's Solid box also switches them on.
        if (solid) {
            source.DrwPgns.Value = 1;
            object->SetOGLProperty(&source, VrnDspDbGetPropIdByName("DrwPgns"), false);
        }
        object->SetOGLProperty(&source, VrnDspDbGetPropIdByName("DrwSolid"), false);
    }
    return solid;
}
