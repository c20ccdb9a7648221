/*
 * Turns the active scene into a forest of dependency nodes, starting at results that nothing else
 * uses and walking back to what they were made from. VrnDspBuildDependencyTree offers the scene's
 * objects to one Builder, which lets through those that pass VrnDspIsFinalResult and recurses over
 * their parameters. The Builder gathers the entries in Top and keeps the chain being expanded in
 * Path. Nodes hold plain object pointers, so a tree must not be used after its objects are
 * deleted.
 */
#include "VrnDspDependencyTree.h"

#include <algorithm>

#include "VrnDB.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbDependencies.h"
#include "VrnDspDbSceneObject.h"

namespace
{

bool HasCoding(const VrnDspDbObjectClass *Object)
{
    return Object->KernelObj != nullptr &&
           AttrIDGetObjectStrAttrib(Object->KernelObj, VRN_DSP_ATTR_PARAMS) != nullptr;
}

class Builder
{
  public:
    std::vector<VrnDspDependencyNode> Top;

    void AddIfFinalResult(VrnDspDbObjectClass *Object)
    {
        if (VrnDspIsFinalResult(Object))
            AddSubtree(Top, Object);
    }

    void AddSubtree(std::vector<VrnDspDependencyNode> &Parent, VrnDspDbObjectClass *Object)
    {
        // Only the current chain is searched. With A made from B and B from A, the walk stops at
        // the second A, while a source shared by two results still appears under both.
        if (std::find(Path.begin(), Path.end(), Object) != Path.end())
            return;
        if ((!Object->Children.empty() || Object->IsContainer) &&
            (Object->KernelObj == nullptr || !HasCoding(Object))) {
            VrnDspDbObjectList leaves;
            VrnDspDbCollectLeaves(Object, leaves);
            leaves.erase(std::remove(leaves.begin(), leaves.end(), Object), leaves.end());
            for (VrnDspDbObjectClass *leaf : leaves)
                AddIfFinalResult(leaf);
            return;
        }
        VrnDspDbDependencyStruct context;
        context.Object = Object->KernelObj;
        const VrnDspDbKernelObjects parameters =
            Object->KernelObj != nullptr ? context.GetParameters(true) : VrnDspDbKernelObjects();
        Parent.push_back(VrnDspDependencyNode{Object, {}});
        // Parent may grow while the parameters are added (a folder's leaves
        // go to the top level), so the entry is taken over and put back.
        const size_t index = Parent.size() - 1;
        std::vector<VrnDspDependencyNode> below;
        Path.push_back(Object);
        for (VPObjectStruct *parameter : parameters)
            if (VrnDspDbObjectClass *source = VrnDspDbObjectOf(parameter))
                AddSubtree(below, source);
        Path.pop_back();
        Parent[index].Parameters = std::move(below);
    }

  private:
    VrnDspDbObjectList Path;
};

} // namespace

bool VrnDspIsFinalResult(const VrnDspDbObjectClass *Object)
{
    if (Object == nullptr || !HasCoding(Object))
        return false;
    VrnDspDbDependencyStruct context;
    context.Object = Object->KernelObj;
    return context.GetDependents().empty();
}

std::vector<VrnDspDependencyNode> VrnDspBuildDependencyTree(VrnDBClass *Db)
{
    Builder builder;
    VrnDspDbObjectSceneClass *scene = Db != nullptr ? Db->GetActiveScene() : nullptr;
    if (scene == nullptr)
        return {};
    VrnDspDbObjectList objects;
    VrnDspDbCollectSubtree(scene->GeomRoot.get(), objects);
    for (VrnDspDbObjectClass *object : objects)
        if (object->KernelObj != nullptr)
            builder.AddIfFinalResult(object);
    // Top is a member of a local, which a return statement would copy, so the move is spelled out.
    return std::move(builder.Top);
}
