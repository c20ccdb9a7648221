/*
 * Wraps a function component and the graph feeding it in a single node. The unwired inputs of that
 * graph are collected in InputMap, and each becomes a port of the node; EntryOf leads from a port
 * number back to the hidden component and its input. ConnectInput wires the hidden input first and
 * the node's own port second, and Execute then takes over the inner function's result under the
 * node's name. Owner links are set separately through SetOwnerLinks, and a copied node has no
 * graph until AdoptInnerGraph is called. The destructor undoes the hiding, the forwarded wires and
 * the links.
 */
#include "VrnDspANAntFunc.h"

#include <algorithm>
#include <cctype>

#include "VrnDB.h"
#include "VrnDspANServices.h"
#include "VrnDspDbNames.h"
#include "VrnDspDbObject.h"
#include "VrnDspSceneHooks.h"
#include "vp.h"

namespace
{

// Icon keys of their own, away from the function rows' ids, so that every
// node's picture is its own texture.
constexpr int kFirstIconKey = 2000000;
// Raised before each use, so the first key is 2000001. It never goes down, so the key of a deleted
// node is not given out again.
int AntFunctionCounter = 0;

uint64_t TypeOf(const VrnDspANComponentClass &Component, int Index)
{
    return Component.GetInputParamType(Index);
}

// The second test keeps the word for "no expression" out even where it shares bits with the
// geometry mask.
bool IsObjectType(uint64_t Word)
{
    return (Word & VRN_MDLR_GEOMETRY_EXPR) != 0 && Word != VRN_MDLR_NO_EXPR;
}

bool IsFunctionBranch(const VrnDspANComponentClass &Component)
{
    return Component.Kind == kVrnDspANKindFunction || Component.Kind == kVrnDspANKindAntFunction;
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// bytes above 127 have where char is signed.
std::string Upper(std::string Text)
{
    for (char &c : Text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return Text;
}

} // namespace

// Open inputs of other types do not stand in the way, since they become the node's ports. With two
// wired object inputs and an open number the answer is true; with one of the objects open, or with
// numbers only, it is false.
bool VrnDspANCanMakeAntFunction(const VrnDspANComponentClass &Component)
{
    if (!IsFunctionBranch(Component) || !Component.Targets.Entries.empty())
        return false;
    bool anyObject = false;
    for (int i = 0; i < Component.NumInputs; i++) {
        if (!IsObjectType(TypeOf(Component, i)))
            continue;
        anyObject = true;
        if (!Component.IsInputWired(i))
            return false;
    }
    return anyObject;
}

// Walks depth first in input order, which fixes the node's port order. If A has input 0 wired to
// function B and input 1 open, and both inputs of B are open, the map becomes B {0, 1}, A {1},
// giving ports 0 to 2. A source reached by two ways is entered once, as Add drops repeated
// indices. The graph must have no cycle, or the recursion would not end.
void VrnDspANCollectOpenInputs(VrnDspANComponentClass &Component, VrnDspANTargetList &Map)
{
    for (int i = 0; i < Component.NumInputs; i++) {
        VrnDspANComponentClass *source = Component.Inputs[static_cast<size_t>(i)]->Source;
        if (source != nullptr) {
            if (IsObjectType(TypeOf(Component, i)) && IsFunctionBranch(*source))
                VrnDspANCollectOpenInputs(*source, Map);
        } else {
            Map.Add(&Component, static_cast<unsigned>(i));
        }
    }
}

VrnDspANComponentAntFuncClass::VrnDspANComponentAntFuncClass(
    VrnDspANComponentFuncClass *Inner, double LeftAt, double TopAt, const char *TitleText,
    std::vector<std::string> IconXpm, const char *Result, std::unique_ptr<VrnDspANTargetList> Map)
    : VrnDspANComponentBaseFuncClass(Inner != nullptr ? Inner->FuncRow : nullptr, LeftAt, TopAt,
                                     kVrnDspANAntFunctionCommand, kVrnDspANKindAntFunction,
                                     TitleText, nullptr, Result,
                                     kFirstIconKey + ++AntFunctionCounter),
      InnerFunc(Inner), InputMap(std::move(Map))
{
    // A map handed in is used as it stands; collecting happens only without one.
    if (InputMap == nullptr) {
        InputMap = std::make_unique<VrnDspANTargetList>();
        if (InnerFunc != nullptr)
            VrnDspANCollectOpenInputs(*InnerFunc, *InputMap);
    }
    // The base was given a null icon, so the icon's room is added to Width once, here.
    UseIcon(std::move(IconXpm));
    AddMapInputs();
    HideGraph();
    WireColour = VrnDspANColourOf(AN_COMP_OBJ_SELECTION_COLOR);
    BuildToolTip();
    if (!ResultName.empty())
        UpdateTitle();
}

VrnDspANComponentAntFuncClass::VrnDspANComponentAntFuncClass(
    const VrnDspANComponentAntFuncClass &Other)
    : VrnDspANComponentBaseFuncClass(Other)
{
    // A key of its own keeps the copy from sharing the original's texture.
    IconKey = kFirstIconKey + ++AntFunctionCounter;
    // The base copied the picture's pointer: the copy keeps lines of its own.
    Icon = nullptr;
    // The pointers must refer to this object's strings; those of the original would dangle once it
    // is deleted.
    IconLines = Other.IconLines;
    IconPointers.clear();
    for (const std::string &line : IconLines)
        IconPointers.push_back(line.c_str());
    // Icon is assigned directly instead of through SetIcon, because the copied Width already
    // includes the icon's 45 units and SetIcon would add them again.
    if (!IconPointers.empty())
        Icon = IconPointers.data();
    // The inputs are re-made from the new graph's map.
    Inputs.clear();
    // NumInputs has to match the size of Inputs, since loops over the ports index by it.
    NumInputs = 0;
    WireColour = VrnDspANColourOf(AN_COMP_OBJ_SELECTION_COLOR);
}

VrnDspANComponentClass *VrnDspANComponentAntFuncClass::Clone() const
{
    return new VrnDspANComponentAntFuncClass(*this);
}

// Meant for a fresh copy, whose input list is empty: AddMapInputs appends, so ports already there
// would be doubled. The owner links are not set here.
void VrnDspANComponentAntFuncClass::AdoptInnerGraph(VrnDspANComponentFuncClass *Inner)
{
    InnerFunc = Inner;
    InputMap = std::make_unique<VrnDspANTargetList>();
    if (InnerFunc != nullptr)
        VrnDspANCollectOpenInputs(*InnerFunc, *InputMap);
    AddMapInputs();
    HideGraph();
    BuildToolTip();
    const std::string title = Title;
    // Everything from "_@" on is dropped, so "Blend_@3" becomes "Blend". A title without the mark
    // is kept whole, as find then returns npos.
    SetTitle(title.substr(0, title.find("_@")).c_str());
}

VrnDspANComponentAntFuncClass::~VrnDspANComponentAntFuncClass()
{
    // After ForgetInner this is null and the graph is left alone.
    if (InnerFunc != nullptr) {
        std::vector<VrnDspANComponentClass *> graph;
        InnerFunc->CollectSubGraph(graph);
        for (VrnDspANComponentClass *member : graph)
            member->Visible = 1;
        // The result object belongs to this node and leaves with it.
        InnerFunc->ResultName.clear();
        InnerFunc->UpdateTitle();
        // This needs the map, so it must run before DetachMap releases it.
        DisconnectMapInputs();
    }
    DetachMap();
    InnerFunc = nullptr;
}

// IconPointers points into IconLines, so the two must be changed together. With no lines SetIcon
// is not called and the box gets no room for a picture.
void VrnDspANComponentAntFuncClass::UseIcon(std::vector<std::string> Lines)
{
    IconLines = std::move(Lines);
    IconPointers.clear();
    for (const std::string &line : IconLines)
        IconPointers.push_back(line.c_str());
    if (!IconPointers.empty())
        SetIcon(IconPointers.data());
}

// Ports are appended in map order, the same order in which EntryOf counts.
void VrnDspANComponentAntFuncClass::AddMapInputs()
{
    for (const VrnDspANTargetStruct &entry : InputMap->Entries) {
        if (entry.Component == nullptr)
            break;
        for (unsigned j : entry.InputIndices) {
            // An index the component does not have still gets a plain port, so that the ports
            // after it keep their numbers.
            if (j >= entry.Component->Inputs.size()) {
                AddInput(VrnDspANColourOf(AN_COMP_TEXT_COLOR), nullptr);
                continue;
            }
            AddInputCopy(*entry.Component->Inputs[j]);
        }
    }
    Right = Left + Width;
}

void VrnDspANComponentAntFuncClass::HideGraph()
{
    if (InnerFunc == nullptr)
        return;
    InnerFunc->Visible = 0;
    for (const auto &input : InnerFunc->Inputs)
        if (input->Source != nullptr)
            input->Source->SetVisibleRecursive(false, true);
}

// Subtracts the length of each entry until the index falls inside one. With the map B {0, 1}, A
// {1}, index 2 skips the two of B and finds inner index 1 of A. Entries without a component still
// count, so later ports keep their meaning. On failure InnerIndex is not written. The pointer
// returned is valid only until the map changes.
const VrnDspANTargetStruct *VrnDspANComponentAntFuncClass::EntryOf(int Index, int *InnerIndex) const
{
    if (InputMap == nullptr || Index < 0)
        return nullptr;
    int covered = 0;
    for (const VrnDspANTargetStruct &entry : InputMap->Entries) {
        const int count = static_cast<int>(entry.InputIndices.size());
        if (Index < covered + count) {
            if (InnerIndex != nullptr)
                *InnerIndex = static_cast<int>(entry.InputIndices[static_cast<size_t>(Index - covered)]);
            return &entry;
        }
        covered += count;
    }
    return nullptr;
}

uint64_t VrnDspANComponentAntFuncClass::GetInputParamType(int Index) const
{
    int inner = 0;
    const VrnDspANTargetStruct *entry = EntryOf(Index, &inner);
    if (entry == nullptr || entry->Component == nullptr)
        return VRN_MDLR_NO_EXPR;
    return entry->Component->GetInputParamType(inner);
}

void VrnDspANComponentAntFuncClass::ConnectInput(int Index, VrnDspANComponentClass *Source,
                                                 bool InitSource, bool Run)
{
    if (InputMap == nullptr || Source == nullptr || Index < 0 || Index >= NumInputs)
        return;
    int inner = 0;
    // The hidden input comes first: with Run set, the inner function can compute there, and the
    // node's own Execute below then finds a result to take over.
    if (const VrnDspANTargetStruct *entry = EntryOf(Index, &inner); entry && entry->Component)
        entry->Component->ConnectInput(inner, Source, InitSource, Run);
    // The source was initialised through the hidden input above.
    if (!AttachWire(Index, Source))
        return;
    if (Run)
        Execute();
}

// Takes over the result once: a node that has a name returns at the top, and so does one whose
// inner function has not produced a result yet.
void VrnDspANComponentAntFuncClass::Execute()
{
    if (!ResultName.empty() || InnerFunc == nullptr || InnerFunc->ResultName.empty())
        return;
    VrnDspDbObjectClass *object = InnerFunc->GetResultObject();
    if (object == nullptr)
        return;
    const int64_t id = VrnDspDbGetNameId(InnerFunc->ResultName.c_str());
    const std::string base = Title.substr(0, Title.find("_@"));
    std::string name = VrnDspDbMakeUniqueName(base.c_str(), id, false);
    ResultName = name;
    UpdateTitle();
    if (VrnDBClass *db = VrnDspGetDB()) {
        db->RenameObject(object, name.c_str(), false);
        // The scene may clean the name up; both ends keep the one it kept.
        if (object->KernelObj != nullptr)
            name = VrnDspDbKernelObjName(object->KernelObj);
    }
    // The title is made a second time only when the scene kept another name than the one asked
    // for.
    if (ResultName != name) {
        ResultName = name;
        UpdateTitle();
    }
    if (InnerFunc != nullptr)
        InnerFunc->ResultName = name;
    // What was wired to the node before it had a result can run now.
    ExecuteTargets(false);
}

void VrnDspANComponentAntFuncClass::BuildToolTip()
{
    Description = Upper(Title) + ":\nA user function made of a hidden graph.";
    InputsHelp = ResultName.empty() ? std::string() : "Name: " + ResultName + "\n\n";
    if (InputMap == nullptr)
        return;
    for (const VrnDspANTargetStruct &entry : InputMap->Entries) {
        if (entry.Component == nullptr)
            break;
        const auto *function = dynamic_cast<const VrnDspANComponentBaseFuncClass *>(entry.Component);
        const VrnMdlrFuncTableStruct *row = function != nullptr ? function->FuncRow : nullptr;
        for (unsigned j : entry.InputIndices) {
            // Input j is described by slot j + 1 of the row, and NumParams counts slot 0 as well:
            // with NumParams 4, inputs 0 to 2 have a text.
            if (row == nullptr || static_cast<int>(j) + 1 >= row->NumParams ||
                row->ParamName[j + 1] == nullptr)
                continue;
            std::string name = row->ParamName[j + 1];
            // Cuts the name at its last bar; a name without one is kept whole. Line breaks become
            // blanks so that each input takes one line of help.
            name = name.substr(0, name.rfind('|'));
            std::replace(name.begin(), name.end(), '\n', ' ');
            InputsHelp += Upper(name) + ": " +
                          (row->ParamHelp[j + 1] != nullptr ? row->ParamHelp[j + 1] : "") + "\n";
        }
    }
}

const VrnDspANTargetStruct *
VrnDspANComponentAntFuncClass::FindMapEntry(const VrnDspANComponentClass *Component) const
{
    return InputMap != nullptr ? InputMap->Find(Component) : nullptr;
}

// The entry is emptied and not erased because EntryOf counts through it; erasing would shift every
// later port. It also keeps DetachMap and DisconnectMapInputs from touching a deleted component.
void VrnDspANComponentAntFuncClass::ForgetMapComponent(const VrnDspANComponentClass *Component)
{
    if (InputMap == nullptr || Component == nullptr)
        return;
    for (VrnDspANTargetStruct &entry : InputMap->Entries)
        if (entry.Component == Component)
            entry.Component = nullptr;
}

// The kind is tested before the cast, so nested Ant Nest functions in the map get no link. The
// inner function is linked separately because it is absent from the map when it has no open input.
void VrnDspANComponentAntFuncClass::SetOwnerLinks(bool On)
{
    if (InputMap != nullptr)
        for (const VrnDspANTargetStruct &entry : InputMap->Entries)
            if (entry.Component != nullptr && entry.Component->Kind == kVrnDspANKindFunction)
                static_cast<VrnDspANComponentFuncClass *>(entry.Component)->OwnerAntFunc =
                    On ? this : nullptr;
    if (InnerFunc != nullptr)
        InnerFunc->OwnerAntFunc = On ? this : nullptr;
}

// The links are cleared first, since the map is what leads to the components that hold them.
void VrnDspANComponentAntFuncClass::DetachMap()
{
    SetOwnerLinks(false);
    InputMap.reset();
}

void VrnDspANComponentAntFuncClass::DisconnectMapInputs()
{
    if (InputMap == nullptr)
        return;
    // The node's own wires go too, so that its sources forget it now.
    for (const VrnDspANTargetStruct &entry : InputMap->Entries) {
        if (entry.Component == nullptr)
            continue;
        for (unsigned j : entry.InputIndices)
            entry.Component->DisconnectInput(static_cast<int>(j));
    }
}

void VrnDspANComponentAntFuncClass::ForgetInner()
{
    InnerFunc = nullptr;
}
