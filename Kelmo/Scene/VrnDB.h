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
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VrnDspDbObject.h"
#include "VrnDspOglObjectProps.h"
#include "VrnDspOglWindowProps.h"
#include "VrnDspSettingsRecords.h"
#include "VrnDspTransformControl.h"

class VrnDspDbObjectSceneClass;
class VrnDspDbObjectCameraClass;

// Ids in a loaded file may span at most this many values (a wider span is
// taken as a damaged file: it would use up the id counter).
inline constexpr int64_t kVrnDspMaxLoadedIdSpan = int64_t(1) << 40;
// Loaded ids, and the counter they are moved above, stay below this bound, so
// that the counter can never run out.
inline constexpr int64_t kVrnDspMaxLoadedId = int64_t(1) << 60;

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
    // A function's result by the name it was given: the scene adds a unique
    // id ("Crate" becomes "CRATE_@000013"), so a name without an id also
    // finds the newest object of that name with one. A name with an id finds
    // that object only, or with IgnoreId any of its name.
    VrnDspDbObjectClass *FindResult(const char *GivenName, bool ActiveSceneOnly, bool IgnoreId);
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

    // ---- object editing (VrnDspDbEditing.cpp, VrnDspDbRename.cpp)
    // The deletion guard: true when Object may be deleted; a refusal is logged.
    bool CanDeleteObject(VrnDspDbObjectClass *Object);
    // Deletes Object (Destroy) or unlinks it and hands it back to the caller,
    // who owns it. Null when refused, destroyed, or a scene (see the .cpp).
    VrnDspDbObjectClass *DeleteObject(VrnDspDbObjectClass *Object, bool Refresh, bool Destroy);
    // Moves the objects (up to the first null) into the copy buffer; nothing
    // changes when the guard refuses any of them. A cut scene keeps its
    // contents and comes back whole with Paste.
    void Cut(const VrnDspDbObjectList &Objects);
    // Copies of the objects (up to the first null) fill the copy buffer.
    void CopyToBuffer(const VrnDspDbObjectList &Objects);
    // Takes over an object already unlinked and appends it to the buffer.
    void AddToCopyBuffer(VrnDspDbObjectClass *Object);
    // Copies of the buffer's objects go under Target (the buffer keeps its
    // objects); scenes in the buffer come back into the scene list. False,
    // with a message, when Target is a leaf.
    bool Paste(VrnDspDbObjectClass *Target);
    // Copies the selected objects into their first one's parent.
    void Duplicate(const VrnDspDbObjectList &Selected);
    void RenameObject(VrnDspDbObjectClass *Object, const char *NewName, bool RenameChildren);
    void RenameWithDialog(VrnDspDbObjectClass *Object);
    void ClearGeometryFolder(bool Ask);
    // A new scene in the scene list at Position (-1: the front), named as the
    // naming rule says; the caller adds it to the hierarchy window.
    VrnDspDbObjectSceneClass *NewScene(const char *Name, int Position);

    // ---- scene files (VrnDspDbSceneFileWrite.cpp, VrnDspDbSceneFileRead.cpp,
    // VrnDspDbInsertKernel.cpp)
    // The list of all scenes, as a scene file holds it.
    void WriteAllScenes(FILE *File, int Mode);
    // True when a loaded top object is scene data: its name begins with
    // KELMO_SCENES_LIST or KELMO_SCENE (any case).
    static bool IsSceneFileObject(const VPObjectStruct *Object);
    // Decodes a loaded scene file into new scenes. Path names the file in
    // messages. The geometry is taken out of Object, which stays the
    // caller's. False, with a message naming the file and nothing created,
    // when the object is not a well-formed scene file.
    bool LoadSceneFile(VPObjectStruct *Object, const char *Path);
    // Decodes one checked KELMO_SCENE object into a new scene at Index.
    VrnDspDbObjectSceneClass *LoadScene(VPObjectStruct *SceneObject, bool MakeActive, int Index);
    // Wraps a loaded kernel object and inserts it into Scene: kind 2
    // geometry (taken over), 8 a camera or 16 a light (updating the one of
    // the same name; the point stays the caller's), 32 axes (a list, taken
    // over). The new or updated scene object, or null.
    VrnDspDbObjectClass *InsertKernelObject(VPObjectStruct *KernelObject, int Kind,
                                            VrnDspDbObjectSceneClass *Scene);
    // Moves the ids of a loaded object's names, codings and dependents above
    // the counter (ids already above it stay) and the counter above them;
    // the shift applied, or no value (reported, nothing changed) when the ids
    // span more than kVrnDspMaxLoadedIdSpan or reach kVrnDspMaxLoadedId.
    std::optional<int64_t> RenumberLoadedIds(VPObjectStruct *Object, const char *Path);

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
