// A scene: one set of geometry with its own cameras and lights and a name.
// The Geometry root (a folder wrapping the kernel list "GeomRoot"), the
// Cameras container and the Lights container are owned by the scene and have
// it as their parent, but are not among its Children: walks over a scene go
// through the three explicitly.
#ifndef VRN_DSP_DB_SCENE_OBJECT_H
#define VRN_DSP_DB_SCENE_OBJECT_H

#include <memory>
#include <string>
#include <vector>

#include "VrnDspDbObject.h"

class VrnDspDbObjectCameraClass;
class VrnDspDbObjectLightClass;
struct GMBBBboxStruct;

class VrnDspDbObjectSceneClass : public VrnDspDbObjectClass
{
  public:
    explicit VrnDspDbObjectSceneClass(const char *Name);
    // Copies the base object, the Geometry root, both containers and the
    // name; the target folder, the script lines and the flags start afresh.
    VrnDspDbObjectSceneClass(const VrnDspDbObjectSceneClass &Other);
    ~VrnDspDbObjectSceneClass() override;
    std::unique_ptr<VrnDspDbObjectSceneClass> CloneScene() const;
    // The scene's records, then its GEOMETRY, CAMERAS and LIGHT_SOURCES
    // sections (each only when not empty), as a scene file holds them.
    void Save(FILE *File, int Indent, int Mode) override;
    // The scene's line (warning level), then its Geometry root, Cameras and
    // Lights, each with its contents (VrnDspDbScenePrint.cpp).
    void Print(int Indent, bool Verbose) override;

    void SetSceneName(const char *Name);
    const std::string &GetSceneName() const { return SceneName; }

    // Adds Object to the target folder (the Geometry root when the target
    // folder name is empty or not found) and returns that folder.
    VrnDspDbObjectClass *AddGeometry(VrnDspDbObjectClass *Object);
    // "Geometry" (any case) is the Geometry root; otherwise the first object
    // of the Geometry subtree whose display name matches, ignoring case; with
    // Loose, then the newest whose name without its unique id is Name's
    // without its id ("Crate" and "Crate_@000099" find "CRATE_@000013").
    VrnDspDbObjectClass *FindObject(const char *Name, bool Loose);
    // The box of the leaves under the Geometry root (and, unless GeometryOnly,
    // of the cameras and lights) in world coordinates; false, with the box
    // at plus and minus the kernel's infinity, when no leaf had a box.
    bool ComputeBBox(GMBBBboxStruct *Box, bool GeometryOnly);
    // Takes Object out of the Geometry root's children (without deleting it)
    // and its name, and its descendants' names, out of the dependents of the
    // objects their parameter codings name.
    void RemoveGeometry(VrnDspDbObjectClass *Object);

    // Script properties (VrnDspDbSceneScriptProps.cpp). Text becomes the
    // scene's line followed by the lines of every geometry object.
    void WriteScriptProps(std::string *Text) const;
    static void WritePropLines(std::string *Text, const VrnDspDbObjectClass *Object);
    // Adds the property lines of a script file to ScriptPropLines; false when
    // the file cannot be read.
    bool ReadScriptProps(const char *Path);
    // A kernel object (and each element of a list) takes the properties of
    // the line of its name; null applies the scene's line to the scene.
    void ApplyScriptProps(VPObjectStruct *KernelObject);

    std::unique_ptr<VrnDspDbObjectClass> GeomRoot;
    std::unique_ptr<VrnDspDbObjectCameraClass> Cameras;
    std::unique_ptr<VrnDspDbObjectLightClass> Lights;
    std::string SceneName;
    std::string TargetFolderName;
    std::vector<std::string> ScriptPropLines;
    int SceneFlags = 3;
    // Numbers the cameras made from the view ("CAMERA%u").
    unsigned int CameraCounter = 1;
};

#endif
