// A camera: a complete view, drawn as a glyph at its eye. Also the class of a
// scene's Cameras container (container flag set, no glyph). Its parameters
// live in the object; in files they travel as a kernel point object at the
// eye (VrnDspDbCameraParams.h).
#ifndef VRN_DSP_DB_CAMERA_OBJECT_H
#define VRN_DSP_DB_CAMERA_OBJECT_H

#include <string>

#include "VrnDspDbCameraParams.h"
#include "VrnDspDbPointRecordObject.h"

// A camera's record as it travels in files.
struct VrnDspCameraPointRecord {
    using Record = VrnDspCameraParamsStruct;
    static constexpr auto Default = VrnDspCameraParamsDefault;
    static constexpr auto FromPoint = VrnDspCameraParamsFromPointObject;
    static constexpr auto ToPoint = VrnDspCameraParamsToPointObject;
};

class VrnDspDbObjectCameraClass
    : public VrnDspDbPointRecordObjectClass<VrnDspDbObjectCameraClass, VrnDspCameraPointRecord>
{
  public:
    // With LoadGlyph (and not a container) the glyph is read from the objects
    // folder and KernelObject is the saved camera point (or null), which
    // stays the caller's. Otherwise KernelObject is the object's own kernel
    // object (a glyph part, or null for a container), taken over.
    VrnDspDbObjectCameraClass(VPObjectStruct *KernelObject, VrnDspDbObjectClass *Parent,
                              bool IsContainer, bool LoadGlyph);
    // Copies the record; the saved record becomes Other's current one.
    VrnDspDbObjectCameraClass(const VrnDspDbObjectCameraClass &Other, VPObjectStruct *KernelObject);
    // The base transform, then: translation moves the eye only; rotation turns
    // the look-at point about the axis through the eye, and the up vector too
    // when the axis is the line of sight (a roll).
    void Transform(int TransformKind, const double Vector[3], const double Centre[3],
                   double Angle) override;

    // The Cameras container lists its cameras; a camera prints its view, and
    // with Verbose its glyph's kernel text (VrnDspDbScenePrint.cpp).
    void Print(int Indent, bool Verbose) override;

    // Takes a whole record and re-places the glyph; RefreshPanels updates the
    // camera panels.
    void SetParams(const VrnDspCameraParamsStruct &NewParams, bool RefreshPanels);
    // Places the glyph at the eye, pointing at the look-at point.
    void UpdateMatrix();

    // The view windows (VrnDspDbCameraView.cpp). StoreView takes the active
    // window's camera; SelectView shows the camera in the active window in
    // Steps interpolated steps (below 0: the configured default) and returns
    // the name of the camera selected before, "" when none.
    void StoreView();
    std::string SelectView(int Steps);
};

#endif
