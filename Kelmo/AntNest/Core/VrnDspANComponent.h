// An Ant Nest component: a box on the canvas with input points on its left
// edge, an output point on its right edge and a title above it. This is the
// record and base behaviour every kind shares: layout, title, drawing,
// wiring at both ends (a wire is recorded on its target's input and in its
// source's target list), the port under a point and the type check of a
// wire into a modelling function's parameter. Canvas coordinates: y grows
// upwards; (Left, Top) is the box's upper-left corner.
#ifndef VRN_DSP_AN_COMPONENT_H
#define VRN_DSP_AN_COMPONENT_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VrnDspANColours.h"
#include "VrnDspANPainter.h"
#include "geom.h"

struct VPObjectStruct;
class VrnDspANComponentClass;

enum VrnDspANComponentKind : int {
    kVrnDspANKindNone = 0,
    kVrnDspANKindBase = 1,
    kVrnDspANKindFunction = 2,
    kVrnDspANKindAntFunction = 3,
    kVrnDspANKindRealVector = 4,
    kVrnDspANKindIntVector = 5,
    kVrnDspANKindCheckBox = 6,
    kVrnDspANKindFileName = 7,
    kVrnDspANKindFontName = 8,
    kVrnDspANKindString = 9,
    kVrnDspANKindUniString = 10,
    kVrnDspANKindSelection = 11,
    kVrnDspANKindObjSelection = 12,
};

// The commands that make value components (their ids name them in documents).
inline constexpr int kVrnDspANRealSliderCommand = 288;
inline constexpr int kVrnDspANIntSliderCommand = 289;
inline constexpr int kVrnDspANVectorCommand = 290;
inline constexpr int kVrnDspANCheckBoxCommand = 291;
inline constexpr int kVrnDspANLastComponentCommand = 297;

struct VrnDspANInputStruct {
    VrnDspANInputStruct() = default;
    VrnDspANInputStruct(const VrnDspANInputStruct &) = delete;
    VrnDspANInputStruct &operator=(const VrnDspANInputStruct &) = delete;
    ~VrnDspANInputStruct();
    uint8_t Highlighted = 0;
    VrnDspANComponentClass *Source = nullptr; // not owned
    VPObjectStruct *Wire = nullptr;           // owned
    VrnDspANColour Colour{};
    VPObjectStruct *Label = nullptr; // owned
    std::string LabelText;
};

struct VrnDspANTargetStruct {
    VrnDspANComponentClass *Component = nullptr; // not owned
    std::vector<unsigned> InputIndices;          // no duplicates, never empty
};

// A list of (component, input indices) entries: a component's targets.
class VrnDspANTargetList
{
  public:
    // Index joins Component's entry (made when missing) unless already there.
    void Add(VrnDspANComponentClass *Component, unsigned Index);
    // The first occurrence of Index leaves Component's entry; an emptied entry goes.
    void Remove(VrnDspANComponentClass *Component, unsigned Index);
    const VrnDspANTargetStruct *Find(const VrnDspANComponentClass *Component) const;
    void Clear() { Entries.clear(); }
    std::vector<VrnDspANTargetStruct> Entries;
};

// The port under a point: an input index, or 0 for the output; -1 for none.
struct VrnDspANPortHit {
    int Index = -1;
    bool IsInput = false;
    double X = 0.0, Y = 0.0;
};

class VrnDspANComponentClass
{
  public:
    VrnDspANComponentClass(double Left, double Top, int CommandId, int Kind, double Width,
                           const char *Title, int NumOutputs, double WireWidth,
                           const VrnDspANColour &BodyColour, const char *const *Icon, int IconKey);
    // A copy at the same place with the same inputs, never wired.
    VrnDspANComponentClass(const VrnDspANComponentClass &Other);
    VrnDspANComponentClass &operator=(const VrnDspANComponentClass &) = delete;
    virtual ~VrnDspANComponentClass();

    // ---- the operations kinds override
    virtual VrnDspANComponentClass *Clone() const = 0;
    virtual void DragBy(double Dx) { (void)Dx; }
    virtual void HitTest(double X, double Y, double Tolerance);
    virtual void InitInputSource(int Index) { (void)Index; }
    virtual void Move(double Dx, double Dy);
    virtual int GetDimension() const { return -1; }
    virtual bool AllowsManyTargets() const { return true; }
    virtual double GetWidth() const { return Width; }
    virtual void Draw(VrnDspANPainter &Painter);
    virtual void SetSelected(bool On) { Selected = On ? 1 : 0; }
    virtual std::string GetToolTip() const;
    virtual void AddTarget(VrnDspANComponentClass *Target, int Index);
    virtual void ConnectInput(int Index, VrnDspANComponentClass *Source, bool InitSource, bool Run);
    virtual void Execute() {}
    // The component has made its result (function components).
    virtual bool HasResult() const { return false; }
    // The type word of input Index's parameter (function components).
    virtual uint64_t GetInputParamType(int Index) const { return (void)Index, 0; }

    // ---- base services
    const char *GetKindName() const;
    void SetTitle(const char *Text);
    void UpdateLayout();
    std::vector<double> GetInputPortYs() const;
    void AddInput(const VrnDspANColour &Colour, const char *LabelText);
    void AddInputCopy(const VrnDspANInputStruct &Other);
    void SetIcon(const char *const *Xpm);
    bool IsInputWired(int Index) const;
    void SetVisibleRecursive(bool On, bool Recursive);
    // This component's upstream graph, sources before what they feed, each once.
    void CollectSubGraph(std::vector<VrnDspANComponentClass *> &List);
    void DrawInputWires(VrnDspANPainter &Painter) const;
    // The output point and input Index's point that wires end at.
    VrnDspANPoint2 OutputPoint() const;
    VrnDspANPoint2 InputPoint(int Index) const;

    // ---- wiring
    void DisconnectInput(int Index);
    void ClearInput(int Index);
    void DisconnectAllTargets();
    void RerouteInput(int Index);
    void RerouteOutputs();
    VrnDspANPortHit HitPort(double X, double Y) const;
    bool TypeCheck(const VrnDspANComponentClass *Source, int Index) const;
    int CountWiredInputs() const;
    bool AllInputsWired() const;
    // Execute of every target; without All only of the targets that have no
    // result yet.
    void ExecuteTargets(bool All);

    int HoveredItem = -1;
    double Left = 0.0, Top = 0.0, Right = 0.0, Bottom = 0.0;
    double Width = 0.0;
    int NumInputs = 0;
    int HoverPart = 0;
    std::string Description;
    std::string InputsHelp;
    uint8_t RedrawNeeded = 0;
    uint8_t HoverPartChanged = 0;
    int CommandId = 0;
    std::vector<std::unique_ptr<VrnDspANInputStruct>> Inputs;
    VrnDspANColour OutputColour{};
    uint8_t Visible = 1;
    VrnDspANColour HighlightColour{};
    VrnDspANColour WireColour{};
    double BodyHeight = 0.0;
    int Kind = kVrnDspANKindNone;
    int NumOutputs = 0;
    uint8_t Selected = 0;
    uint8_t OutputArmed = 0;
    std::string Title;
    std::string ShownTitle; // the part of Title that fits above the box
    bool HasTitle = false;
    const char *const *Icon = nullptr; // XPM lines, not owned (a function row's)
    int IconKey = -1;
    GMBBBboxStruct TitleBox{};
    VPObjectStruct *TitleGeometry = nullptr; // owned
    double InputOffset = 8.0;
    double WireWidth = 0.0;
    VrnDspANColour BodyColour{};
    VrnDspANTargetList Targets;

    double TitleWidth() const { return BoxExtent(TitleBox, 0); }
    double TitleHeight() const { return BoxExtent(TitleBox, 1); }
    static double BoxExtent(const GMBBBboxStruct &Box, int Axis);

  protected:
    // Draws the wire into input Index and records Source at both ends; false
    // (nothing done) when Index is no input, Source is null or the input is
    // already wired.
    bool AttachWire(int Index, VrnDspANComponentClass *Source);
};

// Each channel min(1.5 x Colour, 1): the colour of a selected box.
VrnDspANColour VrnDspANHighlightOf(const VrnDspANColour &Colour);

// The wire from output point From to input point To: a cubic Bezier curve
// object leaving and entering horizontally.
VPObjectStruct *VrnDspANMakeWire(const VrnDspANPoint2 &From, const VrnDspANPoint2 &To);

// The class of a parameter type word for the type check: its name in
// messages and whether Source may feed it.
const char *VrnDspANTypeName(uint64_t TypeWord);
bool VrnDspANTypeAccepts(uint64_t TypeWord, const VrnDspANComponentClass &Source);

#endif
