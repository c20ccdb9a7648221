// The common part of cameras and lights: a scene object drawn as a glyph whose
// state is a parameter record, saved in files as a kernel point object. The
// record is handed to every glyph part under the object, so that a part picked
// in a view knows the camera or light it belongs to.
//
// Derived is the concrete class (it places its glyph in UpdateMatrix()); Traits
// names the record and how it travels as a point:
//   using Record = ...;  Default() -> Record;
//   FromPoint(Point, Record *, int *Invisible) -> bool;
//   ToPoint(const Record &, const char *Name, bool Hidden) -> new point object.
// The members are defined in VrnDspDbPointRecordObject.cpp, instantiated there
// for the camera and the light.
#ifndef VRN_DSP_DB_POINT_RECORD_OBJECT_H
#define VRN_DSP_DB_POINT_RECORD_OBJECT_H

#include "VrnDspDbObject.h"

template <typename Derived, typename Traits>
class VrnDspDbPointRecordObjectClass : public VrnDspDbObjectClass
{
  public:
    using RecordType = typename Traits::Record;

    VrnDspDbObjectClass *CloneWith(VPObjectStruct *KernelObject) const override;

    // Reads a saved point (nothing when it is not one of this kind): record,
    // visibility and name; the panels are told.
    void SetFromKernelObject(const VPObjectStruct *Point);
    // The object as it is saved: a new point object the caller owns.
    VPObjectStruct *MakeKernelPoint() const;

    RecordType Params = Traits::Default();
    RecordType SavedParams = Traits::Default();

  protected:
    // With LoadGlyph (and not a container) the object starts empty, for
    // TakeGlyph to fill; otherwise KernelObject is its own, taken over.
    VrnDspDbPointRecordObjectClass(VPObjectStruct *KernelObject, int Kind,
                                   VrnDspDbObjectClass *Parent, bool IsContainer, bool LoadGlyph);
    // Copies the record; the saved record becomes Other's current one.
    VrnDspDbPointRecordObjectClass(const VrnDspDbPointRecordObjectClass &Other,
                                   VPObjectStruct *KernelObject);

    // Takes the glyph as kernel object and the record of SavedPoint (when not
    // null, which stays the caller's); that record is also the saved one.
    void TakeGlyph(VPObjectStruct *Glyph, const VPObjectStruct *SavedPoint);
    // Re-places the glyph, hands the record to the parts and, with
    // RefreshPanels, updates the camera and light panels.
    void Refresh(bool RefreshPanels);

  private:
    Derived &Self() { return static_cast<Derived &>(*this); }
    // Every glyph part under the object takes its records and its root.
    void SpreadToParts();
};

#endif
