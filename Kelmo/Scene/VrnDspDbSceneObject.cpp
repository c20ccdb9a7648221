/*
 * Builds, copies and searches a scene, measures its bounding box, and adds or removes its
 * geometry. The constructors make the three owned parts, the Geometry root, Cameras and Lights,
 * and the other methods use these without checking for null. New geometry goes into the target
 * folder, which is looked up by name at each call, or else into the root. Searches cover the
 * geometry only, while the bounding box can take in cameras and lights as well. Removal also
 * clears the names of the removed objects from the objects they were built from.
 */
#include "VrnDspDbSceneObject.h"

#include <algorithm>
#include <strings.h>

#include "VrnDB.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbDependencies.h"
#include "VrnDspDbLightObject.h"
#include "VrnDspDbNames.h"
#include "VrnDspUnsavedWork.h"
#include "geom.h"
#include "vp.h"

namespace {

constexpr const char *kGeomRootName = "GeomRoot";

// The name without its unique id: "CRATE_@000013" gives "CRATE".
std::string WithoutId(const char *Name)
{
    // A name in which no id is found comes back unchanged.
    std::string name = Name;
    size_t start = 0, end = 0;
    if (VrnDspDbGetNameIdAt(Name, &start, &end) >= 0)
        name.erase(start, end - start);
    return name;
}

// Scenes and their containers start from the database's default object
// display properties.
void TakeDefaultProps(VrnDspDbObjectClass *Object)
{
    // Without a database the object keeps the properties it was constructed with.
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return;
    // The current and the reference properties start out equal.
    Object->OglProps = db->DefaultObjectProps;
    Object->RefOglProps = db->DefaultObjectProps;
    Object->SetPropsOwner();
}

} // namespace

VrnDspDbObjectSceneClass::VrnDspDbObjectSceneClass(const char *Name)
    : VrnDspDbObjectClass(nullptr, kVrnDspDbKindScene, nullptr, true, false),
      SceneName(Name != nullptr ? Name : "")
{
    // The root gets a kernel list of its own, while the two containers are made with a null first
    // argument. The root is also the one part that does not take the default properties below.
    GeomRoot = std::make_unique<VrnDspDbObjectClass>(VPGenListObject(kGeomRootName, nullptr, nullptr),
                                                     kVrnDspDbKindGeometry, this, true, false);
    Cameras = std::make_unique<VrnDspDbObjectCameraClass>(nullptr, this, true, false);
    Lights = std::make_unique<VrnDspDbObjectLightClass>(nullptr, this, true, false);
    TakeDefaultProps(this);
    TakeDefaultProps(Cameras.get());
    TakeDefaultProps(Lights.get());
}

VrnDspDbObjectSceneClass::VrnDspDbObjectSceneClass(const VrnDspDbObjectSceneClass &Other)
    : VrnDspDbObjectClass(Other, nullptr), SceneName(Other.SceneName)
{
    // The parts are copied with a null parent and linked to this scene in the loop below. Other
    // must have all three parts, since each is dereferenced.
    GeomRoot = std::make_unique<VrnDspDbObjectClass>(*Other.GeomRoot, nullptr);
    // The copy would otherwise carry a numbered name; the Geometry root keeps its own.
    if (GeomRoot->KernelObj != nullptr)
        VPSetObjectName(GeomRoot->KernelObj, kGeomRootName);
    Cameras = std::make_unique<VrnDspDbObjectCameraClass>(*Other.Cameras, nullptr);
    Lights = std::make_unique<VrnDspDbObjectLightClass>(*Other.Lights, nullptr);
    for (VrnDspDbObjectClass *part :
         {static_cast<VrnDspDbObjectClass *>(GeomRoot.get()),
          static_cast<VrnDspDbObjectClass *>(Cameras.get()),
          static_cast<VrnDspDbObjectClass *>(Lights.get())}) {
        // Without this step the copied parts would have no parent. The root is passed down through
        // everything under them, so that the contents agree with the new scene.
        part->Parent = this;
        part->SetRootRecursive(Root);
    }
}

VrnDspDbObjectSceneClass::~VrnDspDbObjectSceneClass() = default;

std::unique_ptr<VrnDspDbObjectSceneClass> VrnDspDbObjectSceneClass::CloneScene() const
{
    return std::make_unique<VrnDspDbObjectSceneClass>(*this);
}

void VrnDspDbObjectSceneClass::SetSceneName(const char *Name)
{
    // A null name is stored as an empty one; building a string from null would be undefined.
    SceneName = Name != nullptr ? Name : "";
}

VrnDspDbObjectClass *VrnDspDbObjectSceneClass::AddGeometry(VrnDspDbObjectClass *Object)
{
    VrnDspDbObjectClass *folder = nullptr;
    // The folder is kept by name, not by pointer, so a folder that has since been deleted or
    // renamed leads to the Geometry root and not to a dangling pointer.
    if (!TargetFolderName.empty())
        folder = GeomRoot->FindInSubtree(TargetFolderName.c_str());
    if (folder == nullptr)
        folder = GeomRoot.get();
    folder->AddChild(Object, false);
    VrnDspSetSceneChanged(true);
    return folder;
}

VrnDspDbObjectClass *VrnDspDbObjectSceneClass::FindObject(const char *Name, bool Loose)
{
    if (Name == nullptr)
        return nullptr;
    // This name is reserved: it gives the root even when an object in the subtree is called the
    // same.
    if (strcasecmp(Name, "Geometry") == 0)
        return GeomRoot.get();
    VrnDspDbObjectList objects;
    VrnDspDbCollectSubtree(GeomRoot.get(), objects);
    // The full name, id included, is tried first. "CRATE_@000013" therefore finds that very object
    // even when a newer "CRATE_@000040" exists.
    for (VrnDspDbObjectClass *object : objects)
        if (strcasecmp(object->GetName().c_str(), Name) == 0)
            return object;
    if (!Loose)
        return nullptr;
    // The same name with another id (or none): the newest such object, as a
    // script that applied a function twice means the last result. A mere
    // prefix is not the name: "Arch" must not find "ARCHWAY_@000012".
    const std::string key = WithoutId(Name);
    VrnDspDbObjectClass *newest = nullptr;
    // Starts below -1, so that a matching object is still taken when its id is reported as -1.
    int64_t newestId = -2;
    for (VrnDspDbObjectClass *object : objects) {
        const std::string &name = object->GetName();
        if (strcasecmp(WithoutId(name.c_str()).c_str(), key.c_str()) != 0)
            continue;
        const int64_t id = VrnDspDbGetNameId(name.c_str());
        // The highest id counts as the newest: of "CRATE_@000013" and "CRATE_@000040", a loose
        // search for "crate" gives the second. With equal ids the first one found stays.
        if (id > newestId) {
            newest = object;
            newestId = id;
        }
    }
    return newest;
}

bool VrnDspDbObjectSceneClass::ComputeBBox(GMBBBboxStruct *Box, bool GeometryOnly)
{
    // The box starts inside out, so the first point compared replaces both limits on each axis.
    for (int i = 0; i < GM_BBOX_MAX_DIM; i++) {
        Box->Min[i] = VORN_INFINITY;
        Box->Max[i] = -VORN_INFINITY;
    }
    Box->Dim = 0;

    VrnDspDbObjectList leaves, some;
    auto collectUnder = [&](VrnDspDbObjectClass *Top) {
        VrnDspDbCollectLeaves(Top, some);
        leaves.insert(leaves.end(), some.begin(), some.end());
    };
    for (VrnDspDbObjectClass *child : GeomRoot->Children)
        collectUnder(child);
    // Cameras and lights are not under the Geometry root, so they have to be gathered from their
    // own containers.
    if (!GeometryOnly) {
        for (VrnDspDbObjectClass *camera : Cameras->Children)
            collectUnder(camera);
        for (VrnDspDbObjectClass *light : Lights->Children)
            collectUnder(light);
    }

    bool contributed = false;
    for (VrnDspDbObjectClass *leaf : leaves) {
        const VPObjectStruct *kernel = leaf->KernelObj;
        // A leaf without a valid box is passed over; its stale or unset numbers would otherwise
        // stretch the result.
        if (kernel == nullptr || !kernel->BBoxValid)
            continue;
        VornHmgnMatType world;
        leaf->GetWorldMatrix(world);
        for (int corner = 0; corner < 2; corner++) {
            double mapped[3];
            MatMultPtby4by4(mapped, kernel->BBox[corner], world);
            for (int i = 0; i < 3; i++) {
                Box->Min[i] = std::min(Box->Min[i], mapped[i]);
                Box->Max[i] = std::max(Box->Max[i], mapped[i]);
            }
        }
        contributed = true;
    }
    // Dim tells the two outcomes apart: 3 when at least one leaf had a box, 0 when the limits are
    // still infinite.
    if (contributed)
        Box->Dim = 3;
    return contributed;
}

void VrnDspDbObjectSceneClass::RemoveGeometry(VrnDspDbObjectClass *Object)
{
    VrnDspDbObjectList &children = GeomRoot->Children;
    // Only the root's direct children are searched. The object is not deleted and its parent
    // pointer is not changed, so both stay the caller's concern.
    const auto found = std::find(children.begin(), children.end(), Object);
    if (found != children.end())
        children.erase(found);
    if (Object == nullptr || Object->KernelObj == nullptr)
        return;
    // Descendants are handled as well, because each of them may have been built from other objects
    // that list it as a dependent.
    VrnDspDbObjectList subtree;
    VrnDspDbCollectSubtree(Object, subtree);
    for (VrnDspDbObjectClass *object : subtree) {
        if (object->KernelObj == nullptr)
            continue;
        VrnDspDbDependencyStruct context;
        context.Object = object->KernelObj;
        const std::string name = object->GetName();
        // The name is taken off each parameter object, not off the removed one, so that the
        // parameters no longer refer to an object that has left the scene.
        for (VPObjectStruct *parameter : context.GetParameters(false))
            VrnDspDbRemoveDependentName(parameter, name.c_str());
    }
}
