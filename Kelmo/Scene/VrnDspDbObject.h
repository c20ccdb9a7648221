// The node of the scene database. A scene object wraps at most one kernel
// object and owns it, and carries what the kernel object cannot: its kind, its
// place in the tree, a unique id, a matrix, two display-property records and
// flags. Folders wrap a kernel list whose elements are the kernel objects of
// their children, in the same order; containers (a scene's Cameras and Lights)
// wrap nothing. Scenes, cameras and lights derive from this class.
//
// Ownership: an object owns its children (raw pointers in Children; deleting
// a child takes it out of its parent) and its kernel object; a folder's
// kernel list owns the children's kernel objects, so they are freed with it.
#ifndef VRN_DSP_DB_OBJECT_H
#define VRN_DSP_DB_OBJECT_H

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "VrnDspOglObjectProps.h"
#include "VrnDspSceneHooks.h"
#include "misc.h"

struct VPObjectStruct;
struct VornAttribStruct;

// The kind of a scene object: one bit value.
enum VrnDspDbObjKind : int {
    kVrnDspDbKindConfig = 1,
    kVrnDspDbKindGeometry = 2,
    kVrnDspDbKindModel = 4,
    kVrnDspDbKindCamera = 8,
    kVrnDspDbKindLight = 16,
    kVrnDspDbKindAxes = 32,
    kVrnDspDbKindGrid = 128,
    kVrnDspDbKindScene = 256,
    kVrnDspDbKindTransCtrl = 1024,
    kVrnDspDbKindTempGeometry = 2048,
    kVrnDspDbKindTransformSet = 8192
};

// Function-id markers handed with inserted objects.
inline constexpr int kVrnDspNoFunctionId = -1;
inline constexpr int kVrnDspScriptAssignmentId = 1000000000;
inline constexpr int kVrnDspIdFromParamsId = 1000000001;

// Flag setters take 0 or 1 to set and this value to only query.
inline constexpr int kVrnDspQueryFlag = 255;

class VrnDspDbObjectClass;
using VrnDspDbObjectList = std::vector<VrnDspDbObjectClass *>;

// The kinds of VrnDspDbObjectClass::Transform.
enum VrnDspTransformMode : int {
    kVrnDspTransformNone = 0,
    kVrnDspTransformRotate = 1,
    kVrnDspTransformScale = 2,
    kVrnDspTransformTranslate = 3
};
using VrnDspDbKernelList = std::vector<VPObjectStruct *>;

class VrnDspDbObjectClass
{
  public:
    // Wraps KernelObject (taking it over). Geometry under a folder gets a
    // unique name (see VrnDspDbNames.h); NoNewId leaves UniqueId 0.
    VrnDspDbObjectClass(VPObjectStruct *KernelObject, int Kind, VrnDspDbObjectClass *Parent,
                        bool IsContainer, bool NoNewId);
    // A copy with a new id and a fresh name: KernelObject, or a full copy of
    // Other's kernel object when null. The copy hangs nowhere until added.
    VrnDspDbObjectClass(const VrnDspDbObjectClass &Other, VPObjectStruct *KernelObject);
    VrnDspDbObjectClass &operator=(const VrnDspDbObjectClass &) = delete;

    // A copy of the same class (see the copy constructor).
    VrnDspDbObjectClass *Clone() const { return CloneWith(nullptr); }
    virtual VrnDspDbObjectClass *CloneWith(VPObjectStruct *KernelObject) const;
    virtual ~VrnDspDbObjectClass();
    // Rotate (kVrnDspTransformRotate: Angle about Vector), scale (by Vector)
    // or translate (by Vector); rotation and scale pivot about Centre's x and y.
    virtual void Transform(int TransformKind, const double Vector[3], const double Centre[3],
                           double Angle);
    virtual void ResetMatrix();

    // ---- names and ids
    // Display name: see the class notes in VrnDspDbObjectTree.cpp.
    std::string GetName(bool KernelOnly = false) const;
    // Sets the (sanitised) kernel name; null is taken as "NONE".
    const char *SetName(const char *Name);
    void SetUniqueName(const char *Name);

    // ---- tree
    bool AddChild(VrnDspDbObjectClass *Child, bool AddTreeItem);
    bool InsertChild(VrnDspDbObjectClass *Child, int Index);
    VrnDspDbObjectClass *AddKernelChild(VPObjectStruct *KernelObject, int ChildKind);
    // CopySource: when the list is a copy of CopySource's list, its children
    // are copied from CopySource's children, index by index.
    void BuildChildrenFromList(VPObjectStruct *KernelObject,
                               const VrnDspDbObjectClass *CopySource = nullptr);
    void Unlink();
    void SetRootRecursive(VrnDspDbObjectClass *NewRoot);
    VrnDspDbObjectClass *FindChild(const char *Name) const;
    VrnDspDbObjectClass *FindInSubtree(const char *Name);
    VrnDspDbObjectClass *FindById(int64_t Id);
    VrnDspDbObjectClass *GetCameraOrLightTop();
    void NewSubFolder();
    void MakeActiveScene();
    void MakeTargetFolder();
    bool IsLeaf() const; // a kernel object that is not a list, and no children
    int ChildIndex(const VrnDspDbObjectClass *Child) const;

    // ---- kernel object
    void SetKernelObject(VPObjectStruct *KernelObject, bool ResetProps);
    void DetachKernelObject(bool Recursive);
    void FreeDisplayLists();

    // ---- flags: each returns the old value; kVrnDspQueryFlag only queries
    int SetVisible(int Value, bool Refresh);
    bool IsVisible() const;
    int SetSelectable(int Value, bool Recursive);
    int SetSaveable(int Value, bool Recursive);
    int SetPolygonsSelected(int Value);
    bool TakeNewMark();
    int GetDisplayList() const { return DisplayList; }
    void SetTreeItem(VrnDspTreeItemId Item) { TreeItem = Item; }
    VrnDspTreeItemId GetTreeItem() const { return TreeItem; }

    // ---- kernel attributes (VrnDspDbAttributes.cpp)
    // Type 1 integer, 2 real, 5 string; an empty value removes the attribute.
    void SetAttribute(const char *Name, const char *Value, int Type);
    VornAttribStruct *FindAttribute(const char *Name) const;
    void FreeEncodedPropsAttribs();

    // ---- dependencies (VrnDspDbDependencies.cpp)
    bool HasCreator() const;
    bool UpdateDependents(int Level);

    // ---- display properties (VrnDspDbDisplayProps.cpp)
    bool SetOGLProperty(const VrnDspOglObjectPropsClass *Source, int Id, bool AnimationOnly);
    bool SetOGLPropValue(const VrnDspOglObjectPropsClass *Source, int Id, bool AnimationOnly);
    void SyncPropsFromKernel(bool Recursive, bool Force);
    void SyncPropsFromAttributes(bool Force);
    void ApplyPropsString(const char *Text, VPObjectStruct *CurveList);
    void CopyOglPropsToReference(bool Recursive);
    void SetPropsOwner();
    bool HasAnimatedProps();
    bool GetOwnAnimationTimeRange(double *Start, double *End);
    bool GetAnimationTimeRange(double *Start, double *End);
    std::vector<VrnDspAnimatableObjectClass *> ListAnimatedProps();
    void SetPropAnimationDomain(int Id, double Start, double End);
    void ClearAnimations();
    void ClearPropAnimation(int Id);
    // Accessors of single members (current value; the set forms store).
    bool GetRbAlws() const;
    bool GetPlnOAprx() const;
    bool GetPgnOAprx() const;
    bool GetDrwSIsos() const;
    int GetShading() const;
    bool GetSetRbPln(int Value);
    bool GetSetRbPgns(int Value);
    bool GetSetLstNeedsUpd(int Value);
    bool GetSetDrwCtMsh(int Value);
    double GetSetPlgnFnns(double Value);
    double GetSetPllnFnns(double Value);
    double GetSetNumIsosU(double Value);
    double GetSetNumIsosV(double Value);
    double GetSetNumIsosW(double Value);
    double GetSetLineWidth(double Value);
    double GetSetNormalLength(double Value);
    double GetSetPointSize(double Value);
    double GetSetSpecularIntensity(double Value);
    double GetSetBBoxTransparency(double Value);
    double GetSetSpecularPower(double Value);

    // ---- matrices (VrnDspDbMatrices.cpp)
    bool GetWorldMatrix(VornHmgnMatType Out) const;
    void GetKernelMatrix(VornHmgnMatType Out) const;
    void SetMatrix(VornHmgnMatType NewMatrix, bool Multiply);
    void CopyMatrixFrom(const VrnDspDbObjectClass *Other);
    void ApplyMatrix(bool Refresh);
    bool ComputeCenteringMatrix(VornHmgnMatType Out, double Scale, const double *Centre,
                                bool UndoOwn, bool ViewRotation, bool FitClipping);
    VPObjectStruct *CopyTransformedObject() const;
    // A copy of the kernel object with every matrix applied: its own and its
    // folders' above, and, for a folder, each child's (VrnDspDbSceneFileWrite.cpp).
    VPObjectStruct *CopyWithAllMatrices() const;
    void UpdateBBox();
    double GetMaxExtent() const;
    bool GetFirstLeafMatrix(VornHmgnMatType Out) const;
    void CopyStateFrom(const VrnDspDbObjectClass *Source, bool WithMatrix);
    bool SelectForTransform(bool Select, int Mode);

    // ---- selection, picking, grid (s5b) ----
    // Replaces Record's hit when this object is hit nearer the viewer; skips
    // hidden, unselectable and filtered objects (VrnDspPickObject.cpp).
    // Rays, when given, keeps the ray of the last world matrix met in this
    // pick for the objects that share it.
    void PickTest(struct VrnDspPickRecordStruct *Record,
                  struct VrnDspPickRayCache *Rays = nullptr);
    // Selectable as a whole: its own flag, and false when a direct child is
    // not selectable (VrnDspSelect.cpp).
    static bool IsSelectableTree(const VrnDspDbObjectClass *Object);

    // ---- scenes, cameras, lights (s5b) ----

    // ---- saving (VrnDspDbSceneFileWrite.cpp)
    // Writes the object to an open file at Indent blanks: a camera or light
    // as its kernel point, a container without kernel object as its children,
    // anything else as its kernel object with its state synced into the
    // attributes (Mode kVrnDspSaveModeScene), or as a copy with every matrix
    // applied (kVrnDspSaveModeData). Nothing when the object is not saveable.
    virtual void Save(FILE *File, int Indent, int Mode);
    // Logs the object (a folder with its children) at level 0, Indent blanks
    // in; Verbose adds the matrix and the kernel object's text (VrnDspDbPrint.cpp).
    virtual void Print(int Indent, bool Verbose);
    // The summary shown as the tree's tool tip and for the object under the
    // mouse: name, kernel type, creator and the geometry in a line or two.
    // Empty for anything but geometry with a kernel object (VrnDspDbInfoText.cpp).
    std::string GetInfoText() const;

    // ---- fields
    // What a frame reads of every object comes first, in one cache line or
    // two: the display record's holder (its stamp), the rebuild marks, the
    // selection and highlight, the parent and the kernel object.
    VrnDspSharedOglPropsClass OglProps; // current display properties
    // What the drawing must rebuild before it next draws this object; kept
    // out of the display records, which alike objects share.
    struct DrawStateStruct {
        bool LstNeedsUpd = true; // cached drawing data (display list, batches)
        bool RbPgns = true;      // the polygons
        bool RbPln = true;       // the polylines
    } DrawState;
    bool Selected = false;
    int Highlighted = 0;
    VrnDspDbObjectClass *Parent = nullptr;
    VPObjectStruct *KernelObj = nullptr; // owned; null for containers without one
    VrnDspSharedOglPropsClass RefOglProps; // the values the object was given
    int LastSaveMode = 0;
    VrnDspDbObjectClass *Root = nullptr; // an object without parent is its own root
    int64_t UniqueId = 0;                // -1: released, or a system variable without id
    int DisplayList = -1;
    std::unique_ptr<VrnDspDbRenderCacheBase> RenderCache;
    int RenderedPolygons = 0;
    VrnDspDbObjectList Children; // owned
    VrnDspTreeItemId TreeItem = nullptr;
    VornHmgnMatType Matrix;
    int Kind = 0;
    int TransformMode = 0; // 0 when not in the interactive-transformation set
    bool NamesSubtree = false; // descendants show this root's name
    bool IsPolyObject = false;
    bool NewMark = true;
    bool PolygonsSelected = false;
    bool IsContainer = false;
    bool Saveable = true;
    bool Selectable = true;
    bool BeingEdited = false;
    bool AnimatedPropsCached = false; // last answer of HasAnimatedProps
    bool DeleteMark = false;
    int DependencyLevel = -1;

  protected:
    // Attaches a freshly wrapped kernel object (construction step 6).
    void AttachKernelObject(VrnDspDbObjectClass *ScenePropsSource);
    void SetBackPointer();
    void ClearBackPointer();
};

// ---- walks (pre-order)
void VrnDspDbCollectSubtree(VrnDspDbObjectClass *Object, VrnDspDbObjectList &List);
void VrnDspDbCollectLeaves(VrnDspDbObjectClass *Object, VrnDspDbObjectList &List);
using VrnDspDbObjectCallback = void (*)(VrnDspDbObjectClass *Object, void *Data);
void VrnDspDbForEachObject(VrnDspDbObjectClass *Object, VrnDspDbObjectCallback Callback,
                           void *Data, bool LeavesOnly);
void VrnDspDbCollectLeafCB(VrnDspDbObjectClass *Object, void *List);
void VrnDspDbCollectObjectCB(VrnDspDbObjectClass *Object, void *List);
void VrnDspDbClearKernelObjCB(VrnDspDbObjectClass *Object, void *Data);

// The scene object a kernel object carries (attribute 479), or null.
VrnDspDbObjectClass *VrnDspDbObjectOf(const VPObjectStruct *KernelObject);

// Stores a visibility on the object and its subtree; showing an object that is
// not a scene also shows its enclosing geometry folders.
void VrnDspDbStoreVisibility(VrnDspDbObjectClass *Object, bool Visible);

// ---- new objects from the selection, handed to the modelling host as results
// A list "ObjSlct" of copies of the selected objects (names cut at their first '_').
void VrnDspDbNewObjectFromSelection();
// A polygon object "PolySlct" of copies of the selected polygons.
void VrnDspDbNewObjectFromPolygons();

// ---- info texts (VrnDspDbInfoText.cpp)
// A freeform's point type as text: E or P (rational) and the coordinate
// count, 1100 gives "E1", 1103 "P2".
std::string VrnDspDbPointTypeText(int PointType);

// ---- printing (VrnDspDbPrint.cpp)
// Polygons, freeform records, string characters or list elements; 1 else.
int VrnDspDbKernelObjItemCount(const VPObjectStruct *Object);
// Name, type, parameter coding and dependents; with Verbose the kernel's text.
void VrnDspDbPrintKernelObject(const VPObjectStruct *Object, int Indent, bool Verbose);
// A line at Level, its indentation a piece of its own before it.
void VrnDspDbPrintLine(int Indent, const std::string &Line, int Level);
// The kernel's own text of Object, indented by Indent, into the log.
void VrnDspDbPrintKernelText(const VPObjectStruct *Object, int Indent);

// ---- operations on kernel objects
VPObjectStruct *VrnDspDbFreeformToPolysCB(VPObjectStruct *KernelObject);
// The text after the last '.' of the file-name part (".Z"/".gz" skipped), "???" without.
std::string VrnDspDbFileExtension(const char *Path);

#endif
