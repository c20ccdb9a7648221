// Handing an object's state to the object that replaces it when it is made
// again, and entering the interactive-transformation set.
#include <algorithm>

#include "VrnDB.h"
#include "VrnDspDbAttributes.h"
#include "VrnDspDbDependencies.h"
#include "VrnDspDbDisplayProps.h"
#include "VrnDspDbMatrices.h"
#include "VrnDspDbObject.h"
#include "VrnDspLog.h"
#include "geom.h"
#include "vp.h"

namespace
{

bool IsList(const VPObjectStruct *Object)
{
    return Object != nullptr && Object->ObjType == VP_OBJ_LIST_OBJ;
}

bool HasStoredProps(const VPObjectStruct *Object)
{
    return AttrIDGetObjectStrAttrib(Object, VRN_DSP_ATTR_OGL_PROPS) != nullptr ||
           AttrIDGetObjectObjAttrib(Object, VRN_DSP_ATTR_OGL_ANIM_PROPS) != nullptr;
}

void SetPropsOnSubtree(VrnDspDbObjectClass *Object, const VrnDspOglObjectPropsClass &Props)
{
    // The reference copy gets the same values as the current one, so the two start out equal on
    // each object of the subtree.
    Object->OglProps = Props;
    Object->RefOglProps = Props;
    Object->SetPropsOwner();
    for (VrnDspDbObjectClass *child : Object->Children)
        SetPropsOnSubtree(child, Props);
}

bool Lacks(const VornAttribStruct *Attrs, const VornAttribStruct &Attr)
{
    // Attributes named by string share one ID, so the name has to decide. One without a name
    // counts as lacking.
    if (Attr.ID == ATTRIB_NAME_BY_STRING)
        return Attr.Name == nullptr || AttrFindAttribute(Attrs, Attr.Name) == nullptr;
    return AttrIDFindAttribute(Attrs, Attr.ID) == nullptr;
}

// Attributes of Source that Target lacks are prepended to Target's list.
void CopyMissingAttributes(VPObjectStruct *Target, const VPObjectStruct *Source)
{
    for (const VornAttribStruct *attr = Source->Attr; attr != nullptr; attr = attr->Pnext) {
        // Reference attributes stay with the source. The test runs against the growing target
        // list, so a named attribute that occurs twice in the source is copied once.
        if (attr->Type == VORN_ATTR_REFPTR || !Lacks(Target->Attr, *attr))
            continue;
        VornAttribStruct *copy = AttrCopyOneAttribute(attr);
        if (copy == nullptr)
            continue;
        copy->Pnext = Target->Attr;
        Target->Attr = copy;
    }
}

void SyncSubtree(VrnDspDbObjectClass *Object)
{
    Object->SyncPropsFromAttributes(true);
    Object->DrawState.LstNeedsUpd = true;
    for (VrnDspDbObjectClass *child : Object->Children)
        SyncSubtree(child);
}

bool IsTransformableType(int Type)
{
    return Type == VP_OBJ_UNDEF || Type == VP_OBJ_POLY || Type == VP_OBJ_POINT ||
           Type == VP_OBJ_VECTOR || Type == VP_OBJ_CURVE || Type == VP_OBJ_SURFACE ||
           (Type >= VP_OBJ_CTLPT && Type <= VP_OBJ_VXL_VMODEL);
}

// A link in one direction is enough, so both are tried. The search goes by display name and stops
// at the maximum dependency level.
bool DependsEitherWay(const VrnDspDbObjectClass *A, const VrnDspDbObjectClass *B)
{
    VrnDspDbDependencyStruct fromA{A->KernelObj, nullptr};
    VrnDspDbDependencyStruct fromB{B->KernelObj, nullptr};
    return fromA.DependsOn(B->GetName().c_str(), kVrnDspMaxDependencyLevel) ||
           fromB.DependsOn(A->GetName().c_str(), kVrnDspMaxDependencyLevel);
}

} // namespace

void VrnDspDbObjectClass::CopyStateFrom(const VrnDspDbObjectClass *Source, bool WithMatrix)
{
    // An object that already carries stored properties keeps its whole state: matrix, attributes
    // and children are skipped too. The test has to come before CopyMissingAttributes, which may
    // itself bring such attributes in.
    if (Source == nullptr || Source->KernelObj == nullptr || KernelObj == nullptr ||
        HasStoredProps(KernelObj))
        return;
    // The whole subtree first takes the source's properties; the loop over the children below can
    // then replace them with those of the matching source child.
    SetPropsOnSubtree(this, VrnDspDbCopyPropsWithoutAnimation(Source->OglProps));
    CopyMissingAttributes(KernelObj, Source->KernelObj);
    if (WithMatrix) {
        VornHmgnMatType matrix;
        // A source with children is represented by the matrix of its first leaf, not by its own.
        if (!Source->Children.empty())
            Source->GetFirstLeafMatrix(matrix);
        else
            std::copy(&Source->Matrix[0][0], &Source->Matrix[0][0] + 16, &matrix[0][0]);
        // A unit matrix is not applied, so this object then keeps the matrix it has.
        if (!MatIsUnitMatrix(matrix, kVrnDspStrictUnitMatrixEps))
            SetMatrix(matrix, false);
        UpdateBBox();
    }
    if (IsList(KernelObj) && IsList(Source->KernelObj) && !Source->Children.empty()) {
        size_t common = std::min(Children.size(), Source->Children.size());
        // With 5 children here and 3 in the source, common is 3: children 0 to 2 take the state of
        // 0 to 2, and children 3 and 4 that of 2.
        for (size_t i = 0; i < Children.size(); ++i) {
            // Children beyond the source's count take the state of its last shared child.
            size_t from = i < common ? i : common - 1;
            if (common > 0)
                Children[i]->CopyStateFrom(Source->Children[from], WithMatrix);
        }
    }
    // This comes last so that the sync sees the attributes copied above; it also marks the display
    // lists of the subtree for rebuilding.
    SyncSubtree(this);
}

bool VrnDspDbObjectClass::SelectForTransform(bool Select, int Mode)
{
    // Deselecting resets the mode and records the matrix reached; it does not take the object out
    // of the transformation set.
    if (!Select) {
        TransformMode = 0;
        VrnDspGetFrameHooks().RecordObjectMatrix(this);
        return true;
    }
    bool cameraOrLight = Kind == kVrnDspDbKindCamera || Kind == kVrnDspDbKindLight;
    // A camera's or light's glyph may be a list of parts; it still moves as one.
    if (IsContainer || (!cameraOrLight && IsList(KernelObj))) {
        if (Kind != kVrnDspDbKindGeometry) {
            KelmoLogWarnPrintf("Cannot transform non geometry object \"%s\".\n", GetName().c_str());
            return false;
        }
        VrnDspDbObjectList leaves;
        VrnDspDbCollectLeaves(this, leaves);
        // A container with a non-list kernel object and no children is collected as its own leaf.
        // Left in the list, it would call itself without end.
        leaves.erase(std::remove(leaves.begin(), leaves.end(), this), leaves.end());
        // An empty folder reports failure. One refused leaf makes the result false too, but the
        // leaves that were accepted stay selected and the folder is still marked Selected.
        bool allTaken = !leaves.empty();
        for (VrnDspDbObjectClass *leaf : leaves)
            if (!leaf->SelectForTransform(Select, Mode))
                allTaken = false;
        if (!leaves.empty())
            Selected = true;
        return allTaken;
    }
    // Cameras and lights skip this test, so their glyph may be a list or absent.
    if (!cameraOrLight && (KernelObj == nullptr || !IsTransformableType(KernelObj->ObjType))) {
        KelmoLogWarnPrintf("Cannot transform non geometry object \"%s\".\n", GetName().c_str());
        return false;
    }
    if (KernelObj != nullptr &&
        AttrIDFindAttribute(KernelObj->Attr, VRN_DSP_ATTR_MODELING_LIST_XFORM) != nullptr) {
        KelmoLogPrintMsg("Cannot transform an object under (modeling list) transformation.\n",
                         kKelmoLogWarning);
        return false;
    }
    VrnDBClass *db = VrnDspGetDB();
    if (db == nullptr)
        return false;
    for (VrnDspDbObjectClass *selected : db->TransformSetRoot->Children) {
        if (selected == this || !VrnDspDbHasLinks(selected))
            continue;
        // The object is left out of the set, yet the result is true, so a folder being selected
        // does not count this leaf as refused.
        if (DependsEitherWay(this, selected)) {
            KelmoLogWarnPrintf(
                "Selection of object \"%s\" is ignored - dependency with already selected object "
                "\"%s\".\n",
                GetName().c_str(), selected->GetName().c_str());
            return true;
        }
    }
    db->AddToTransformSet(this, Mode + 2);
    return true;
}
