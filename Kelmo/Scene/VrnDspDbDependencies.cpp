// Queries over the dependency texts, their upkeep when objects are renamed,
// and re-evaluation of dependent objects level by level.
#include "VrnDspDbDependencies.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "VrnDB.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbObject.h"
#include "VrnDspDbSceneObject.h"
#include "VrnDspLog.h"
#include "vp.h"

namespace
{

const char *Text(const VPObjectStruct *Object, VornAttrIDType Id)
{
    return Object != nullptr ? AttrIDGetObjectStrAttrib(Object, Id) : nullptr;
}

// The name others know the object by: its scene object's display name.
std::string NameOf(const VPObjectStruct *Object)
{
    // Objects without a scene object, which may occur inside a tree, go by their kernel name.
    const VrnDspDbObjectClass *wrapper = VrnDspDbObjectOf(Object);
    return wrapper != nullptr ? wrapper->GetName() : std::string(VrnDspDbKernelObjName(Object));
}

// Searches depth first and ignores case. A list is tested before its elements, and the first match
// wins, so a later object of the same name is not reached.
VPObjectStruct *FindInTree(VPObjectStruct *Tree, const char *Name)
{
    if (Tree == nullptr)
        return nullptr;
    if (strcasecmp(VrnDspDbKernelObjName(Tree), Name) == 0)
        return Tree;
    if (Tree->ObjType == VP_OBJ_LIST_OBJ)
        for (int i = 0; VPObjectStruct *element = VPListObjectGet(Tree, i); ++i)
            if (VPObjectStruct *found = FindInTree(element, Name))
                return found;
    return nullptr;
}

VPObjectStruct *KernelOf(VrnDspDbObjectClass *Object)
{
    return Object != nullptr ? Object->KernelObj : nullptr;
}

// A parameter: in the tree, else the first scene whose geometry has it.
VPObjectStruct *FindParameter(VPObjectStruct *Tree, const char *Name, bool ByPrefix)
{
    // A given tree is the whole search space: a name missing from it is not sought in the
    // database, and ByPrefix has no effect there.
    if (Tree != nullptr)
        return FindInTree(Tree, Name);
    VrnDBClass *db = VrnDspGetDB();
    return db != nullptr ? KernelOf(db->FindObjectByName(Name, false, ByPrefix, false)) : nullptr;
}

// True when an object the candidate names as a further parameter
// (attribute 380, a sketched curve's surface) lists it among its
// dependents: the candidate follows that object as its parameters' dependents do.
bool HasLinkedAuxParameter(const VPObjectStruct *Candidate)
{
    // The link must be recorded at both ends: naming the parameter is not enough unless its
    // dependents text names the candidate too.
    const std::vector<std::string> names =
        VrnDspDbQuotedNames(Text(Candidate, VRN_DSP_ATTR_AUX_PARAMS));
    if (names.empty())
        return false;
    const std::string ownName = NameOf(Candidate);
    for (const std::string &name : names) {
        const VPObjectStruct *parameter = FindParameter(nullptr, name.c_str(), false);
        if (parameter != nullptr &&
            VrnDspDbTextHasQuotedName(Text(parameter, VRN_DSP_ATTR_DEPENDENTS), ownName.c_str()))
            return true;
    }
    return false;
}

// The objects an update may touch: the active scene's geometry and the temporary objects, reduced
// to those with a linked parameter, plus Subject itself.
VrnDspDbObjectList DependencyCandidates(const VrnDspDbObjectClass *Subject)
{
    VrnDspDbObjectList candidates;
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return candidates;
    if (db->GetActiveScene() != nullptr)
        VrnDspDbCollectSubtree(db->GetActiveScene()->GeomRoot.get(), candidates);
    for (const auto &temporary : db->TempDisplayObjects)
        candidates.push_back(temporary.get());
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [Subject](const VrnDspDbObjectClass *Candidate) {
                                        if (Candidate->KernelObj == nullptr)
                                            return true;
                                        VrnDspDbDependencyStruct context{Candidate->KernelObj, nullptr};
                                        // Subject stays even without parameters, because
                                        // MarkNextLevel starts from the candidate that carries the
                                        // first level; without it nothing would be marked.
                                        return Candidate != Subject &&
                                               context.GetParameters(true).empty() &&
                                               !HasLinkedAuxParameter(Candidate->KernelObj);
                                    }),
                     candidates.end());
    return candidates;
}

// Gives every dependent of the candidates marked Level the mark Level + 1; true
// when any candidate of that level had dependents.
bool MarkNextLevel(const VrnDspDbObjectList &Candidates, int Level)
{
    bool any = false;
    // A later pass overwrites an earlier mark, so an object ends at its longest distance from the
    // start. If B and C depend on A, and C also on B, the first pass gives both 1 and the second
    // raises C to 2, so C is redone after B.
    for (VrnDspDbObjectClass *candidate : Candidates)
        if (candidate->DependencyLevel == Level && VrnDspDbSetDependentsLevel(candidate, Level + 1))
            any = true;
    return any;
}

// Redoes the objects marked Level, looking each one up by name again so that no pointer is held
// across a creator's run. Names that no longer resolve are skipped. The database must exist, which
// UpdateDependents checks beforehand.
bool RerunAtLevel(const std::vector<std::string> &Names, int Level)
{
    VrnDBClass *db = VrnDspGetDB();
    for (const std::string &name : Names) {
        VrnDspDbObjectClass *object = db->FindObjectByName(name.c_str(), false, false, true);
        if (object == nullptr || object->DependencyLevel != Level)
            continue;
        // An open panel of the object's creator shows and redoes it; otherwise
        // (temporary objects without a panel too) the creator runs again.
        if (VrnDspGetModelerHooks().RefreshOpenPanelOf(object))
            continue;
        // One failed creator ends the pass, since later objects would be built on a result that
        // was not renewed.
        if (!VrnDspGetModelerHooks().EditObjectByCreator(object, Level))
            return false;
    }
    return true;
}

} // namespace

VPObjectStruct *VrnDspDbDependencyStruct::FindObject(const char *Name) const
{
    if (Name == nullptr)
        return nullptr;
    if (Tree != nullptr)
        return FindInTree(Tree, Name);
    VrnDBClass *db = VrnDspGetDB();
    return db != nullptr ? KernelOf(db->FindObjectByName(Name, false, false, true)) : nullptr;
}

// Returns the objects named in the parameter text, in text order, leaving out names that do not
// resolve. LinkedOnly also demands that the parameter lists this object as a dependent: if the
// text names C, A and B for object C, and only A lists C, the result is A alone, otherwise A and
// B.
VrnDspDbKernelObjects VrnDspDbDependencyStruct::GetParameters(bool LinkedOnly) const
{
    VrnDspDbKernelObjects parameters;
    std::vector<std::string> names = VrnDspDbQuotedNames(Text(Object, VRN_DSP_ATTR_PARAMS));
    if (names.empty())
        return parameters;
    std::string ownName = NameOf(Object);
    // The first quoted name is the created object's own.
    for (size_t i = 1; i < names.size(); ++i) {
        VPObjectStruct *parameter = FindParameter(Tree, names[i].c_str(), false);
        if (parameter == nullptr)
            continue;
        if (LinkedOnly &&
            !VrnDspDbTextHasQuotedName(Text(parameter, VRN_DSP_ATTR_DEPENDENTS), ownName.c_str()))
            continue;
        parameters.push_back(parameter);
    }
    return parameters;
}

// A name in the dependents text counts only if that object names this one back, as a parameter or
// a further parameter. An object that does both is entered twice, so the size is not a count of
// distinct objects.
VrnDspDbKernelObjects VrnDspDbDependencyStruct::GetDependents() const
{
    VrnDspDbKernelObjects dependents;
    std::string ownName = NameOf(Object);
    for (const std::string &name : VrnDspDbQuotedNames(Text(Object, VRN_DSP_ATTR_DEPENDENTS))) {
        VPObjectStruct *dependent = FindObject(name.c_str());
        if (dependent == nullptr)
            continue;
        if (VrnDspDbTextHasQuotedName(Text(dependent, VRN_DSP_ATTR_PARAMS), ownName.c_str()))
            dependents.push_back(dependent);
        if (VrnDspDbTextHasQuotedName(Text(dependent, VRN_DSP_ATTR_AUX_PARAMS), ownName.c_str()))
            dependents.push_back(dependent);
    }
    return dependents;
}

// Looks for Name in the object's own parameter text, then in those of its linked parameters, down
// to Depth generations. If C is made from B and B from A, asking C about A fails at Depth 0 and
// succeeds at 1. Depth also ends the search when links form a loop.
bool VrnDspDbDependencyStruct::DependsOn(const char *Name, int Depth) const
{
    const char *coding = Text(Object, VRN_DSP_ATTR_PARAMS);
    if (coding == nullptr || Name == nullptr)
        return false;
    // The text begins with the object's own name, so asking about that name is answered with true
    // as well.
    if (VrnDspDbTextHasQuotedName(coding, Name))
        return true;
    if (Depth <= 0)
        return false;
    for (VPObjectStruct *parameter : GetParameters(true)) {
        VrnDspDbDependencyStruct next{parameter, Tree};
        if (next.DependsOn(Name, Depth - 1))
            return true;
    }
    return false;
}

// Replaces OldName by NewName in the dependents texts of the objects this one is made from. The
// object's own parameter text changes only where a coded name is repaired.
void VrnDspDbDependencyStruct::RenameInParameterObjects(const char *OldName, const char *NewName) const
{
    const char *coding = Text(Object, VRN_DSP_ATTR_PARAMS);
    if (coding != nullptr) {
        // Copied: repairing a coded name below rewrites the coding.
        std::string codingCopy(coding);
        const char *item = std::strchr(codingCopy.c_str(), ';');
        // Items follow the first ';' and need at least two characters after it. In "f;Oa;LFb;" the
        // items are "Oa" and "LFb", and the closing ';' ends the loop.
        while (item != nullptr && item[1] != '\0' && item[2] != '\0') {
            ++item;
            const char *itemEnd = std::strchr(item, ';');
            std::string text = itemEnd != nullptr ? std::string(item, itemEnd) : std::string(item);
            // An "LF" item may quote several names and all are handled; in an 'O' item only the
            // first one counts.
            if (text.rfind("LF", 0) == 0) {
                for (const std::string &name : VrnDspDbQuotedNames(text.c_str()))
                    VrnDspDbReplaceNameInDependents(FindParameter(Tree, name.c_str(), false), OldName,
                                                    NewName);
            } else if (text[0] == 'O') {
                std::vector<std::string> names = VrnDspDbQuotedNames(text.c_str());
                // This lookup may match by prefix, so the object found can bear another name than
                // the coded one; that is when the coding is corrected below.
                VPObjectStruct *found =
                    names.empty() ? nullptr : FindParameter(Tree, names[0].c_str(), true);
                if (found != nullptr) {
                    VrnDspDbReplaceNameInDependents(found, OldName, NewName);
                    std::string foundName = NameOf(found);
                    if (strcasecmp(foundName.c_str(), names[0].c_str()) != 0) {
                        VrnDspDbReplaceNameInParams(Object, names[0].c_str(), foundName.c_str());
                        KelmoLogWarnPrintf(
                            "Object with no unique ID detected and renamed: \"%s\" to \"%s\".\n",
                            names[0].c_str(), foundName.c_str());
                    }
                }
            }
            item = itemEnd;
        }
    }
    // Further parameters have a text of their own and also list this object as a dependent, so
    // they need the same change.
    for (const std::string &name : VrnDspDbQuotedNames(Text(Object, VRN_DSP_ATTR_AUX_PARAMS)))
        VrnDspDbReplaceNameInDependents(FindParameter(Tree, name.c_str(), false), OldName, NewName);
}

bool VrnDspDbDependsOnByName(const char *Name, const char *ObjectName, int Depth)
{
    VPObjectStruct *object = FindParameter(nullptr, ObjectName, false);
    if (object == nullptr)
        return false;
    VrnDspDbDependencyStruct context{object, nullptr};
    return context.DependsOn(Name, Depth);
}

// Enters the object's name in the dependents text of each parameter. It asks for unlinked
// parameters too, because the link is only made here.
void VrnDspDbLinkToParameters(VrnDspDbObjectClass *Object)
{
    if (Object == nullptr || Object->KernelObj == nullptr)
        return;
    VrnDspDbDependencyStruct context{Object->KernelObj, nullptr};
    std::string name = Object->GetName();
    for (VPObjectStruct *parameter : context.GetParameters(false))
        VrnDspDbAddDependentName(parameter, name.c_str());
}

void VrnDspDbUnlinkFromParameters(VrnDspDbObjectClass *Object)
{
    if (Object == nullptr || Object->KernelObj == nullptr)
        return;
    VrnDspDbDependencyStruct context{Object->KernelObj, nullptr};
    std::string name = Object->GetName();
    // Only linked parameters carry the name. The list is complete before the first text changes,
    // so removing a link cannot disturb the loop.
    for (VPObjectStruct *parameter : context.GetParameters(true))
        VrnDspDbRemoveDependentName(parameter, name.c_str());
}

void VrnDspDbReplaceNameInAllDependents(const VrnDspDbDependencyStruct &Context, const char *OldName,
                                        const char *NewName)
{
    for (VPObjectStruct *dependent : Context.GetDependents())
        VrnDspDbReplaceNameInParams(dependent, OldName, NewName);
}

// Carries a new name into the object's own text, its parameters and its dependents. Call it while
// the object still has its old name: GetDependents accepts a dependent only if its text holds the
// object's present name, and those texts still hold the old one. Nothing to rename counts as
// success.
bool VrnDspDbRenameInDependencies(VrnDspDbObjectClass *Object, const char *OldName,
                                  const char *NewName)
{
    if (Object == nullptr || Object->KernelObj == nullptr || NewName == nullptr)
        return true;
    std::string oldName = OldName != nullptr ? OldName : Object->GetName(true);
    VrnDspDbReplaceNameInParams(Object->KernelObj, oldName.c_str(), NewName);
    VrnDspDbDependencyStruct context{Object->KernelObj, nullptr};
    context.RenameInParameterObjects(oldName.c_str(), NewName);
    VrnDspDbReplaceNameInAllDependents(context, oldName.c_str(), NewName);
    return true;
}

// The result tells whether there are dependents at all; one without a scene object cannot take a
// mark but still counts.
bool VrnDspDbSetDependentsLevel(VrnDspDbObjectClass *Object, int Level)
{
    if (Object == nullptr || Object->KernelObj == nullptr)
        return false;
    VrnDspDbDependencyStruct context{Object->KernelObj, nullptr};
    VrnDspDbKernelObjects dependents = context.GetDependents();
    for (VPObjectStruct *dependent : dependents)
        if (VrnDspDbObjectClass *wrapper = VrnDspDbObjectOf(dependent))
            wrapper->DependencyLevel = Level;
    return !dependents.empty();
}

// The two sides are tested differently: parameters must resolve and be linked both ways, while for
// dependents any quoted name is enough, even one that no longer resolves.
bool VrnDspDbHasLinks(const VrnDspDbObjectClass *Object)
{
    if (Object == nullptr || Object->KernelObj == nullptr)
        return false;
    VrnDspDbDependencyStruct context{Object->KernelObj, nullptr};
    return !context.GetParameters(true).empty() ||
           !VrnDspDbQuotedNames(Text(Object->KernelObj, VRN_DSP_ATTR_DEPENDENTS)).empty();
}

bool VrnDspDbObjectClass::HasCreator() const
{
    return Kind == kVrnDspDbKindGeometry && Text(KernelObj, VRN_DSP_ATTR_PARAMS) != nullptr;
}

// Works in two phases: first the dependents are marked with levels, then they are redone level by
// level, so that an object runs after those it is made from. No links, or no database, counts as
// success; a missing kernel object, a level beyond the limit or a failed creator gives false.
bool VrnDspDbObjectClass::UpdateDependents(int Level)
{
    if (KernelObj == nullptr)
        return false;
    if (!VrnDspDbHasLinks(this) || VrnDspGetDB() == nullptr)
        return true;
    VrnDspDbObjectList candidates = DependencyCandidates(this);
    // Only a call at level 0 clears old marks; a call at a higher level keeps those already set.
    if (Level == 0)
        for (VrnDspDbObjectClass *candidate : candidates)
            candidate->DependencyLevel = -1;
    // Must follow the clearing, since this object can be among the candidates and would otherwise
    // be reset to -1, leaving the marking without a start.
    DependencyLevel = Level;

    for (int level = Level;; ++level) {
        // In a loop of links each pass marks the next objects again and the marking would never
        // end. The limit stops it before anything is redone.
        if (level >= kVrnDspMaxDependencyLevel) {
            KelmoLogErrPrintf("Maximal recursion level (%d), in dependency updating, was reached.  "
                              "Possibly a loop in dependency graph.\n",
                              kVrnDspMaxDependencyLevel);
            return false;
        }
        if (!MarkNextLevel(candidates, level))
            break;
    }

    // Names are gathered for all candidates before the first creator runs; the level test in
    // RerunAtLevel picks out those that are due.
    std::vector<std::string> names;
    for (const VrnDspDbObjectClass *candidate : candidates)
        names.push_back(candidate->GetName());
    // Starts one above Level, because this object is the cause of the update and is not redone
    // itself.
    for (int level = Level + 1; level < kVrnDspMaxDependencyLevel; ++level)
        if (!RerunAtLevel(names, level))
            return false;
    return true;
}
