// The scene database: every scene of the running program and the scene
// objects that belong to no scene (axes, grid, temporary display objects,
// previews, the copy buffer, the transform set). One instance lives in the
// main frame (VrnDspGetDB); it is used from the GUI thread only.
//
// Ownership: the lists of unique_ptr own their objects; every other object
// pointer here (axes, highlighted object, cameras, display-state source, the
// transform set's and the selection folder's children) refers to an object
// owned elsewhere and is cleared by whoever deletes that object.
#ifndef VRN_DB_H
#define VRN_DB_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VrnDspDbObject.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspOglWindowProps.h"
#include "VrnDspSettingsRecords.h"
#include "VrnDspTransformControl.h"

class VrnDspDbObjectSceneClass;
class VrnDspDbObjectCameraClass;

using VrnDspDbOwnedObjects = std::vector<std::unique_ptr<VrnDspDbObjectClass>>;

class VrnDBClass
{
  public:
    VrnDBClass();
    virtual ~VrnDBClass();
    VrnDBClass(const VrnDBClass &) = delete;
    VrnDBClass &operator=(const VrnDBClass &) = delete;

    // The live settings, first replaced by Props when one is given.
    VrnDspConfigPanelPropsStruct *ConfigPanelProps(const VrnDspConfigPanelPropsStruct *Props = nullptr);

    // Kind 2 into the scene's target folder, 8 into its Cameras, 16 into its
    // Lights, 32 as the axes object while there is none; anything else is
    // linked nowhere (the caller keeps it).
    void InsertObject(VrnDspDbObjectClass *Object, int Kind, VrnDspDbObjectSceneClass *Scene,
                      int FunctionId);
    VrnDspDbObjectClass *FindObjectByName(const char *Name, bool ActiveSceneOnly, bool ByPrefix,
                                          bool WithTemporary);
    VrnDspDbObjectSceneClass *FindSceneByName(const char *Name) const;
    static VrnDspDbObjectSceneClass *GetSceneOfObject(VrnDspDbObjectClass *Object);
    void SetActiveScene(VrnDspDbObjectSceneClass *Scene);
    VrnDspDbObjectSceneClass *GetActiveScene() const { return ActiveScene; }
    // Takes the scene over (appended to the scene list).
    VrnDspDbObjectSceneClass *AddScene(std::unique_ptr<VrnDspDbObjectSceneClass> Scene);
    void AddToActiveScene(VrnDspDbObjectClass *Object, int FunctionId);
    void ReplaceObject(VrnDspDbObjectClass *OldObject, VrnDspDbObjectClass *NewObject,
                       int FunctionId);
    void SortChildren(VrnDspDbObjectClass *Folder);

    // Temporary display objects: shown while a modelling panel is open.
    void AddTempDisplayObject(std::unique_ptr<VrnDspDbObjectClass> Object);
    bool RemoveTempDisplayObject(VrnDspDbObjectClass *Object, bool FreeKernelObject);
    void ClearTempDisplayObjects();
    bool IsTempDisplayObject(const VrnDspDbObjectClass *Object) const;

    // Refills the selection folder with references to Objects (stopping at a null one).
    VrnDspDbObjectClass *FillSelectionFolder(const VrnDspDbObjectList &Objects);
    // Computes the object's world matrix into ScratchMatrix; true when not the unit.
    bool GetObjectWorldMatrix(const VrnDspDbObjectClass *Object);

    // Dependents (VrnDspDbDependencies.cpp).
    bool AddDependent(const char *ObjectName, const char *DependentName);

    // A deleted object is dropped from every reference the database keeps
    // (highlight, cameras, display-state source, transform set, selection folder).
    void ForgetObject(VrnDspDbObjectClass *Object);

    // True when Object is in the interactive-transformation set.
    bool IsInTransformSet(const VrnDspDbObjectClass *Object) const;

    // ---- selection, picking, grid (s5b) ----
    // Highlight (VrnDspSelect.cpp): one object at a time; a glyph part
    // highlights its camera or light, a temporary display object nothing.
    void HighlightObject(VrnDspDbObjectClass *Object, int Value);
    void SetHighlightRecursive(VrnDspDbObjectClass *Object, int Value);
    void ClearHighlight();
    // The selected objects (grid left out, glyph parts as their camera or
    // light), valid until the next call.
    const VrnDspDbObjectList &GetSelectedObjects();
    // The nearest object under the record's ray, group by group as the
    // configuration panel's kind mask allows, the grid last (VrnDspPickObject.cpp).
    void PickObject(struct VrnDspPickRecordStruct *Record);
    // The interactive-transformation set (VrnDspTransformSet.cpp).
    void AddToTransformSet(VrnDspDbObjectClass *Object, int Mode);
    void RemoveFromTransformSet(VrnDspDbObjectClass *Object);
    void ClearTransformSet();
    void FreeTransformController();
    void ResetObjectMatrix(VrnDspDbObjectClass *Object, bool Refresh);
    // Grid, axes and visibility (VrnDspGrid.cpp, VrnDspAxes.cpp,
    // VrnDspDbSceneDisplaySettings.cpp).
    void UpdateGridGeometry();
    void UpdateAxes();
    void PropagateVisibility(VrnDspDbObjectClass *Object, bool Visible);
    bool SetObjectsOGLProperty(const VrnDspDbObjectList &Objects,
                               const VrnDspOglObjectPropsClass *Value, int Index, bool Flag);
    void SetAnimationTime(double Time);

    // The two selection lists and the hooks through which scene objects
    // reach them; deleted out of line (VrnDspSelect.cpp).
    struct SelectionListDeleter {
        void operator()(class VrnDspSelectionListClass *List) const;
    };
    struct SelectionHooksInstaller {
        explicit SelectionHooksInstaller(VrnDBClass *Database);
        ~SelectionHooksInstaller();
        SelectionHooksInstaller(const SelectionHooksInstaller &) = delete;
        SelectionHooksInstaller &operator=(const SelectionHooksInstaller &) = delete;
        std::unique_ptr<VrnDspSceneSelectionHooks> Hooks;
    };
    static VrnDspSelectionListClass *MakeSelectionList(bool PolygonList, VrnDBClass *Database);
    std::unique_ptr<VrnDspSelectionListClass, SelectionListDeleter> PolygonSelection{
        MakeSelectionList(true, this)};
    std::unique_ptr<VrnDspSelectionListClass, SelectionListDeleter> ObjectSelection{
        MakeSelectionList(false, this)};
    SelectionHooksInstaller SelectionHooks{this};
    // The transform controller (kind 1024) built around the transform set,
    // and the state of a drag on it.
    std::unique_ptr<VrnDspDbObjectClass> TransformController;
    VrnDspTransCtrlStateStruct TransformControl{this};
    VrnDspDbObjectList SelectedObjectsScratch;

    // ---- scenes, cameras, lights (s5b) ----
    // Camera and light records from and to the panels
    // (VrnDspDbCameraLightParams.cpp); false, with a message, for null.
    bool SetCameraParams(VrnDspDbObjectCameraClass *Camera,
                         const struct VrnDspCameraParamsStruct *Params, bool Panels, bool Keep);
    bool GetCameraParams(const VrnDspDbObjectCameraClass *Camera,
                         struct VrnDspCameraParamsStruct *Params) const;
    bool SetLightParams(class VrnDspDbObjectLightClass *Light,
                        const struct VrnDspLightParamsStruct *Params, bool Panels);
    bool GetLightParams(const VrnDspDbObjectLightClass *Light,
                        struct VrnDspLightParamsStruct *Params) const;
    // The active scene's cameras around the current one (VrnDspDbCameraView.cpp).
    VrnDspDbObjectCameraClass *GetPrevCamera();
    VrnDspDbObjectCameraClass *GetNextCamera();

    // ---- fields
    std::vector<std::unique_ptr<VrnDspDbObjectSceneClass>> Scenes;
    VrnDspDbObjectSceneClass *ActiveScene = nullptr;
    VrnDspDbObjectClass *Axes = nullptr;
    VrnDspDbOwnedObjects AxesVariants;
    VrnDspDbOwnedObjects TempDisplayObjects;
    VrnDspDbOwnedObjects ListParamPreviews;
    std::unique_ptr<VrnDspDbObjectClass> Grid;
    std::unique_ptr<VrnDspDbObjectClass> SelectionFolder;
    std::unique_ptr<VrnDspDbObjectClass> TransformSetRoot;
    VrnDspConfigPanelPropsStruct ConfigPanelSettings{};
    VrnDspConfigPanelPropsStruct ConfigPanelBackup{};
    VrnDspGridShadowPropsStruct GridShadowSettings{};
    VrnDspGridShadowPropsStruct GridShadowBackup{};
    VrnDspAxesPropsStruct AxesSettings{};
    VrnDspMouseSensePropsStruct MouseSense{};
    VrnDspMouseSensePropsStruct MouseSenseBackup{};
    VrnDspOglWindowPropsClass DefaultWindowProps;
    VrnDspOglObjectPropsClass DefaultObjectProps;
    VrnDspDbObjectClass *HighlightedObject = nullptr;
    VrnDspDbOwnedObjects CopyBuffer;
    VornHmgnMatType ScratchMatrix;
    VrnDspDbObjectCameraClass *CameraUnderTransform = nullptr;
    VrnDspDbObjectCameraClass *CurrentCamera = nullptr;
    VrnDspDbObjectClass *DisplayStateSource = nullptr;
    std::string LastSavedPath;
    std::string LastLoadedPath;
    int64_t LastSavedObjectId = 0;
    int64_t NumberedSaveCounter = 1;

  private:
    // Empties the selection folder's references without touching the objects.
    void EmptySelectionFolder();
    void ClearTransformSetReferences();
};

#endif
