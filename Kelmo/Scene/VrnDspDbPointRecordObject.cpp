/*
 * Keeps the parameter record of a camera or light in step with its glyph, its glyph parts and its
 * saved point. Reading a point or taking a glyph changes the record and then goes through Refresh,
 * which places the glyph and spreads the record to the parts.
 */
#include "VrnDspDbPointRecordObject.h"

#include "VrnDspDbCameraHooks.h"
#include "VrnDspDbCameraObject.h"
#include "VrnDspDbLightObject.h"
#include "vp.h"

template <typename Derived, typename Traits>
VrnDspDbPointRecordObjectClass<Derived, Traits>::VrnDspDbPointRecordObjectClass(
    VPObjectStruct *KernelObject, int Kind, VrnDspDbObjectClass *Parent, bool IsContainer,
    bool LoadGlyph)
    : VrnDspDbObjectClass(LoadGlyph && !IsContainer ? nullptr : KernelObject, Kind, Parent,
                          IsContainer, false)
{
}

template <typename Derived, typename Traits>
VrnDspDbPointRecordObjectClass<Derived, Traits>::VrnDspDbPointRecordObjectClass(
    const VrnDspDbPointRecordObjectClass &Other, VPObjectStruct *KernelObject)
    : VrnDspDbObjectClass(Other, KernelObject), Params(Other.Params),
      SavedParams(Other.Params)
{
}

template <typename Derived, typename Traits>
VrnDspDbObjectClass *
VrnDspDbPointRecordObjectClass<Derived, Traits>::CloneWith(VPObjectStruct *KernelObject) const
{
    return new Derived(static_cast<const Derived &>(*this), KernelObject);
}

template <typename Derived, typename Traits>
void VrnDspDbPointRecordObjectClass<Derived, Traits>::SetFromKernelObject(
    const VPObjectStruct *Point)
{
    RecordType params;
    // Stays -1 unless the point states its visibility, and then the object's own is left alone.
    int invisible = -1;
    if (!Traits::FromPoint(Point, &params, &invisible))
        return;
    Params = params;
    Refresh(true);
    // The sense is reversed: invisible 1 becomes SetVisible(0).
    if (invisible == 0 || invisible == 1)
        SetVisible(invisible == 1 ? 0 : 1, false);
    SetName(VPGetObjectName(Point));
}

template <typename Derived, typename Traits>
VPObjectStruct *VrnDspDbPointRecordObjectClass<Derived, Traits>::MakeKernelPoint() const
{
    return Traits::ToPoint(Params, GetName().c_str(), !IsVisible());
}

template <typename Derived, typename Traits>
void VrnDspDbPointRecordObjectClass<Derived, Traits>::TakeGlyph(VPObjectStruct *Glyph,
                                                                const VPObjectStruct *SavedPoint)
{
    // The glyph comes first, because reading the saved point places it and names it.
    SetKernelObject(Glyph, true);
    if (SavedPoint != nullptr)
        SetFromKernelObject(SavedPoint);
    SavedParams = Params;
    // Needed again although SetFromKernelObject has refreshed: that pass gave the parts the old
    // SavedParams.
    Refresh(false);
}

template <typename Derived, typename Traits>
void VrnDspDbPointRecordObjectClass<Derived, Traits>::Refresh(bool RefreshPanels)
{
    Self().UpdateMatrix();
    SpreadToParts();
    if (RefreshPanels)
        VrnDspGetCameraViewHooks().UpdateCameraLightPanels(this);
}

template <typename Derived, typename Traits>
void VrnDspDbPointRecordObjectClass<Derived, Traits>::SpreadToParts()
{
    VrnDspDbObjectList parts;
    VrnDspDbCollectSubtree(this, parts);
    for (VrnDspDbObjectClass *part : parts) {
        if (part == this)
            continue;
        // The collected subtree also holds parts of other classes; they have no record to fill but
        // still get the root.
        if (auto *same = dynamic_cast<Derived *>(part)) {
            same->Params = Params;
            same->SavedParams = SavedParams;
        }
        part->Root = this;
    }
}

// The member definitions are visible in this source alone, so another derived class needs its own
// instantiation here to link.
template class VrnDspDbPointRecordObjectClass<VrnDspDbObjectCameraClass, VrnDspCameraPointRecord>;
template class VrnDspDbPointRecordObjectClass<VrnDspDbObjectLightClass, VrnDspLightPointRecord>;
