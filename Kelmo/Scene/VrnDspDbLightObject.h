// A light source, drawn as a glyph at its position. Also the class of a
// scene's Lights container (container flag set, no glyph). Its parameters
// live in the object; in files they travel as a kernel point object
// (VrnDspDbLightParams.h).
#ifndef VRN_DSP_DB_LIGHT_OBJECT_H
#define VRN_DSP_DB_LIGHT_OBJECT_H

#include "VrnDspDbLightParams.h"
#include "VrnDspDbPointRecordObject.h"

// A light's record as it travels in files.
struct VrnDspLightPointRecord {
    using Record = VrnDspLightParamsStruct;
    static constexpr auto Default = VrnDspLightParamsDefault;
    static constexpr auto FromPoint = VrnDspLightParamsFromPointObject;
    static constexpr auto ToPoint = VrnDspLightParamsToPointObject;
};

class VrnDspDbObjectLightClass
    : public VrnDspDbPointRecordObjectClass<VrnDspDbObjectLightClass, VrnDspLightPointRecord>
{
  public:
    // With LoadGlyph (and not a container) the glyph is read from the objects
    // folder and KernelObject is the saved light point (or null), which stays
    // the caller's. Otherwise KernelObject is the object's own kernel object
    // (a glyph part, or null for a container), taken over.
    VrnDspDbObjectLightClass(VPObjectStruct *KernelObject, VrnDspDbObjectClass *Parent,
                             bool IsContainer, bool LoadGlyph);
    // Copies the record; the saved record becomes Other's current one.
    VrnDspDbObjectLightClass(const VrnDspDbObjectLightClass &Other, VPObjectStruct *KernelObject);
    // Only translation moves a light: its position becomes its world place.
    void Transform(int TransformKind, const double Vector[3], const double Centre[3],
                   double Angle) override;
    // Moves the light to the origin (w kept).
    void ResetMatrix() override;

    // The Lights container lists its lights; a light prints its position,
    // and with Verbose its glyph's kernel text (VrnDspDbScenePrint.cpp).
    void Print(int Indent, bool Verbose) override;

    void SetParams(const VrnDspLightParamsStruct &NewParams, bool RefreshPanels);
    // Places the glyph, centred and at its world scale, at (x/w, y/w, z/w)
    // (w = 0 counting as 1).
    void UpdateMatrix();
};

#endif
