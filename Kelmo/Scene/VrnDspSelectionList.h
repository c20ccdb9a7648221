// A selection: a list of pick records, either of objects (at most one item
// per scene object) or of polygons (one item per object and polygon). The
// scene database keeps one of each; selecting in one clears the other.
#ifndef VRN_DSP_SELECTION_LIST_H
#define VRN_DSP_SELECTION_LIST_H

#include <memory>
#include <vector>

#include "VrnDspPickRecord.h"

class VrnDBClass;
class VrnDspDbObjectClass;

// Integer attribute 1 on a polygon while it is in the polygon selection.
inline constexpr int kVrnDspAttrPolySelected = 564;

class VrnDspSelectionListClass
{
  public:
    // Database: the owner, whose other list and highlight a selection clears
    // (may be null).
    VrnDspSelectionListClass(bool PolygonList, VrnDBClass *Database);
    ~VrnDspSelectionListClass();
    VrnDspSelectionListClass(const VrnDspSelectionListClass &) = delete;
    VrnDspSelectionListClass &operator=(const VrnDspSelectionListClass &) = delete;

    // Appends a copy of Record and marks its object (see the class notes).
    void Add(const VrnDspPickRecordStruct &Record);
    void RemoveObject(const VrnDspPickRecordStruct &Record);
    void RemovePolygon(const VrnDspPickRecordStruct &Record);
    bool Contains(const VrnDspPickRecordStruct &Record) const;
    bool ContainsObject(const VrnDspPickRecordStruct &Record) const;
    bool ContainsObject(const VrnDspDbObjectClass *Object) const;
    // Mouse selection: toggle flips the picked item; replace makes it the
    // only item, or clears the list when it already was.
    void Select(const VrnDspPickRecordStruct &Record, bool Toggle);
    void TogglePolygon(VrnDspDbObjectClass *Object, VPPolygonStruct *Polygon);
    void AddObject(VrnDspDbObjectClass *Object, bool Toggle);
    void RemoveObjectTree(VrnDspDbObjectClass *Object);
    void RemovePolygonsTree(VrnDspDbObjectClass *Object);
    void Clear();

    bool IsPolygonList() const { return PolygonMode; }
    size_t Count() const { return Items.size(); }
    const VrnDspPickRecordStruct &Item(size_t Index) const { return *Items[Index]; }

  private:
    // The item holding Object, or one of the same camera or light glyph.
    int FindObjectOrGlyphPart(const VrnDspDbObjectClass *Object) const;
    void ReleaseAt(size_t Index);

    bool PolygonMode;
    VrnDBClass *Owner;
    std::vector<std::unique_ptr<VrnDspPickRecordStruct>> Items;
};

#endif
