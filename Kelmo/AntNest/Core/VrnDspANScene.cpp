/*
 * Keeps the components of an Ant Nest graph and carries out the edits a user makes on them:
 * adding, picking, selecting, wiring, renaming and deleting. Components owns the objects, while
 * Selection and the pending ends of a connection only point into it, so a component has to leave
 * those before it is deleted. A usual edit picks a component, selects it and then acts on the
 * front of Selection. Wiring takes two Connect calls, with the first end kept in the Pending
 * members between them, and ends in FinishConnection. New components are placed at InsertX and
 * InsertY, which must be set beforehand.
 */
#include "VrnDspANScene.h"

#include <algorithm>
#include <strings.h>

#include "VrnDspANServices.h"
#include "VrnDspDbNames.h"
#include "VrnDspFormat.h"
#include "VrnDspLog.h"
#include "VrnMdlrRegistry.h"

namespace
{

// In scene units, added on each side of a component's box. A box from Left 100 to Right 200 is
// picked for X from 85 to 215.
constexpr double kPickMargin = 15.0;
// AddCommandComponent looks up ids from here on in the function table; a smaller id that is not a
// component command adds nothing.
constexpr int kFirstFunctionId = 11000;

const char *const kManyTargets = "%s component cannot be connected to more than one target "
                                 "component. Remove existing connection first..";

// True when the source is limited to one target and already has it. Connect asks this whichever
// end is clicked first, before the source is taken as an end.
bool Refuses(const VrnDspANComponentClass *Source)
{
    return !Source->AllowsManyTargets() && !Source->Targets.Entries.empty();
}

} // namespace

VrnDspANSceneClass::~VrnDspANSceneClass()
{
    Clear();
}

void VrnDspANSceneClass::Redraw()
{
    if (Render)
        Render();
}

void VrnDspANSceneClass::Status(const std::string &Text)
{
    VrnDspANGetServices().StatusPrint(Text);
}

// The scene owns the component from here on and deletes it in DeleteComponent or Clear. The place
// in the list matters too: PickComponent tries the components in this order, so the earlier of two
// overlapping ones is picked.
void VrnDspANSceneClass::Append(VrnDspANComponentClass *Component)
{
    if (Component != nullptr)
        Components.push_back(Component);
}

VrnDspANComponentClass *VrnDspANSceneClass::AddVectorComponent(bool Real, int Count)
{
    VrnDspANComponentClass *made = nullptr;
    if (Real) {
        // At least one slider value is made even for a Count of 0 or less, so that data() points
        // at a real element; the component still receives Count as given.
        std::vector<VrnDspANSliderInit> values(static_cast<size_t>(std::max(Count, 1)),
                                               VrnDspANSliderInit{0.0, -50.0, 50.0});
        made = new VrnDspANComponentVecClass(
            values.data(), InsertX, InsertY,
            Count < 2 ? kVrnDspANRealSliderCommand : kVrnDspANVectorCommand, Count);
    } else {
        std::vector<VrnDspANSliderInit> values(static_cast<size_t>(std::max(Count, 1)),
                                               VrnDspANSliderInit{0.0, -10.0, 10.0});
        made = new VrnDspANComponentIntVecClass(values.data(), InsertX, InsertY,
                                                kVrnDspANIntSliderCommand, Count);
    }
    Append(made);
    return made;
}

VrnDspANComponentClass *VrnDspANSceneClass::AddCheckBoxComponent()
{
    auto *made = new VrnDspANComponentCheckBoxClass(1, InsertX, InsertY, kVrnDspANCheckBoxCommand);
    Append(made);
    return made;
}

VrnDspANComponentTextClass *VrnDspANSceneClass::AddTextComponent(int TextType)
{
    VrnDspANComponentTextClass *made = nullptr;
    // The commands must run in the same order as the text types, since one offset maps between
    // them. With the file name as type 2 and the string as type 4, a string gets
    // kVrnDspANFileNameCommand + 2.
    const int command = kVrnDspANFileNameCommand + TextType - kVrnDspANTextFileName;
    switch (TextType) {
    case kVrnDspANTextFileName:
        made = new VrnDspANComponentFileClass(InsertX, InsertY, command, "", "");
        break;
    case kVrnDspANTextFontName:
        made = new VrnDspANComponentFontClass(InsertX, InsertY, command, "");
        break;
    case kVrnDspANTextString:
    case kVrnDspANTextUniString:
        made = new VrnDspANComponentStringClass(InsertX, InsertY, command,
                                                TextType == kVrnDspANTextUniString, "");
        break;
    case kVrnDspANTextSelection:
        made = new VrnDspANComponentSelectionClass(InsertX, InsertY, command, nullptr, -1);
        break;
    case kVrnDspANTextObjSelection:
        made = new VrnDspANComponentObjSelectionClass(InsertX, InsertY, command, -1, -1, "");
        break;
    default:
        // Returns before Append, so an unknown type leaves the scene unchanged.
        return nullptr;
    }
    Append(made);
    return made;
}

VrnDspANComponentFuncClass *VrnDspANSceneClass::AddFunctionComponent(VrnMdlrFuncTableStruct *Row)
{
    if (Row == nullptr)
        return nullptr;
    // The function is set 250 to the right and 50 down to leave room for its parameters;
    // InsertAllParameters steps the same distances back from the box to place the first source.
    auto *made = new VrnDspANComponentFuncClass(Row, InsertX + 250.0, InsertY - 50.0, nullptr);
    Append(made);
    InsertAllParameters(made);
    return made;
}

bool VrnDspANSceneClass::AddCommandComponent(int Id, double X, double Y, bool InsertParameters)
{
    // Stored before anything is made, because the Add methods read the insertion point rather than
    // taking one. It stays changed even when the id is then refused.
    InsertX = X;
    InsertY = Y;
    // Only the component commands and registered functions: a text dropped
    // from another program must not run the program's other commands.
    if (Id >= kVrnDspANRealSliderCommand && Id <= kVrnDspANLastComponentCommand) {
        if (RunCommand)
            RunCommand(Id);
        return true;
    }
    if (Id < kFirstFunctionId)
        return false;
    VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(Id);
    if (row == nullptr || row->ModelingFunc == nullptr)
        return false;
    // With parameters the function box lands to the right of the given point and its sources near
    // it; without them the box itself goes to the point.
    if (InsertParameters) {
        AddFunctionComponent(row);
    } else {
        Append(new VrnDspANComponentFuncClass(row, InsertX, InsertY, nullptr));
    }
    return true;
}

// Makes a source of the fitting kind for each unwired input whose type has one, and stacks these
// in a column left of the function. Inputs that are already wired keep their source. InsertX and
// InsertY are left at the last place used.
void VrnDspANSceneClass::InsertAllParameters(VrnDspANComponentBaseFuncClass *Function)
{
    if (Function == nullptr)
        return;
    InsertX = Function->Left - 250.0;
    InsertY = Function->Top + 50.0;
    if (Function->CountWiredInputs() != 0)
        Status("Connected parameters are ignored");
    bool run = true;
    for (int i = 0; i < Function->NumInputs; i++) {
        if (Function->Inputs[static_cast<size_t>(i)]->Source != nullptr)
            continue;
        // Y grows upwards. Under a wired input the next source goes below that source, leaving 20
        // plus the rounded title height: with Bottom at 100 and a title height of 14.6, InsertY is
        // 100 - (15 + 20) = 65. Under an unwired input the place comes from the input's row
        // instead: for i = 2 it is 44 plus InputOffset below Top.
        if (i > 0) {
            if (const VrnDspANComponentClass *above =
                    Function->Inputs[static_cast<size_t>(i - 1)]->Source)
                InsertY = above->Bottom - (static_cast<int>(above->TitleHeight() + 0.5) + 20);
            else
                InsertY = Function->Top - (20.0 * i + 4.0 + Function->InputOffset);
        }
        VrnDspANComponentClass *source = nullptr;
        switch (Function->GetInputParamType(i)) {
        case VRN_MDLR_NUMERIC_EXPR:
            source = AddVectorComponent(true, 1);
            break;
        case VRN_MDLR_POINT_EXPR:
        case VRN_MDLR_VECTOR_EXPR:
        case VRN_MDLR_PT_VEC_EXPR:
            source = AddVectorComponent(true, 3);
            break;
        case VRN_MDLR_INTEGER_EXPR:
        case VRN_MDLR_MVAR_DIR_EXPR:
            source = AddVectorComponent(false, 1);
            break;
        case VRN_MDLR_BOOLEAN_EXPR:
            source = AddCheckBoxComponent();
            break;
        case VRN_MDLR_STRING_EXPR:
            source = AddTextComponent(kVrnDspANTextString);
            break;
        case VRN_MDLR_UNICODE_STRING_EXPR:
            source = AddTextComponent(kVrnDspANTextUniString);
            break;
        case VRN_MDLR_SELECT_EXPR:
        case VRN_MDLR_SRF_DIR_EXPR:
        case VRN_MDLR_TRIV_DIR_EXPR:
        case VRN_MDLR_END_COND_EXPR:
        case VRN_MDLR_PARAMETERIZE_EXPR:
            source = AddTextComponent(kVrnDspANTextSelection);
            break;
        case VRN_MDLR_FILENAME_EXPR:
        case VRN_MDLR_DIRECTORY_EXPR:
            source = AddTextComponent(kVrnDspANTextFileName);
            break;
        case VRN_MDLR_FONTNAME_EXPR:
            source = AddTextComponent(kVrnDspANTextFontName);
            break;
        // These types hold no value to wire, so they get no source and, unlike the default case,
        // leave run as it is.
        case VRN_MDLR_SEPARATOR_EXPR:
        case VRN_MDLR_TITLE_EXPR:
        case VRN_MDLR_BUTTON_EXPR:
            break;
        default:
            // Geometry, colour maps and lists get no source here; the
            // function cannot run until they are wired.
            run = false;
            break;
        }
        if (source != nullptr)
            Function->ConnectInput(i, source, true, run);
    }
}

// ---- selection

VrnDspANComponentClass *VrnDspANSceneClass::PickComponent(double X, double Y)
{
    for (VrnDspANComponentClass *component : Components) {
        if (!component->Visible)
            continue;
        // The title lies above Top, so the pick area reaches higher there. With Top at 300 and a
        // title height of 20, Y is accepted up to 335.
        const double titleHeight = static_cast<int>(component->TitleHeight() + 0.5);
        if (X < component->Left - kPickMargin || X > component->Right + kPickMargin ||
            Y < component->Bottom - kPickMargin || Y > component->Top + kPickMargin + titleHeight)
            continue;
        // Part 1 is the title and 2 the body, with Top itself counted as title; 0 is left for a
        // component not hovered. The change flag is only raised here, and SelectComponent lowers
        // it once it has dealt with the tool tip.
        const int part = Y >= component->Top ? 1 : 2;
        if (part != component->HoverPart)
            component->HoverPartChanged = 1;
        component->HoverPart = part;
        component->HitTest(X, Y, kPickMargin);
        return component;
    }
    return nullptr;
}

VrnDspANComponentClass *VrnDspANSceneClass::FirstSelected() const
{
    return Selection.empty() ? nullptr : Selection.front();
}

// In group mode components are added once each, a null one leaves the selection alone, and the
// result is false, so the caller has to redraw by other means. Otherwise the component replaces
// the whole selection, and null empties it.
bool VrnDspANSceneClass::SelectComponent(VrnDspANComponentClass *Component)
{
    if (GroupMode) {
        if (Component != nullptr &&
            std::find(Selection.begin(), Selection.end(), Component) == Selection.end()) {
            Component->SetSelected(true);
            Selection.push_back(Component);
        }
        return false;
    }
    VrnDspANComponentClass *current = FirstSelected();
    if (Component == nullptr) {
        if (current == nullptr)
            return false;
        if (SetToolTip)
            SetToolTip(std::string());
        DeselectAll();
        return true;
    }
    // Only the front of the selection is compared, so choosing that one again keeps a group
    // selected. The tool tip is renewed only when the pointer moved between title and body.
    if (Component == current) {
        if (Component->HoverPartChanged && SetToolTip)
            SetToolTip(Component->GetToolTip());
        Component->HoverPartChanged = 0;
        if (Component->RedrawNeeded) {
            Component->SetSelected(true);
            return true;
        }
        return false;
    }
    // Asked for before DeselectAll, which resets HoverPart to 0 if this component is in the
    // selection behind the front one.
    if (SetToolTip)
        SetToolTip(Component->GetToolTip());
    DeselectAll();
    Selection.push_back(Component);
    Component->SetSelected(true);
    return true;
}

// Resets the hover state along with the selection, and marks it as changed where a part was
// hovered. It does not redraw; that is left to the caller.
void VrnDspANSceneClass::DeselectAll()
{
    for (VrnDspANComponentClass *component : Selection) {
        component->SetSelected(false);
        if (component->HoverPart != 0) {
            component->HoverPart = 0;
            component->HoverPartChanged = 1;
        } else {
            component->HoverPartChanged = 0;
        }
    }
    Selection.clear();
}

// GroupMode must be on, or each hit would replace the one before it in SelectComponent.
void VrnDspANSceneClass::GroupSelect(double X0, double Y0, double X1, double Y1)
{
    for (VrnDspANComponentClass *component : Components) {
        if (!component->Visible)
            continue;
        // The whole box must lie in the band; the title is not counted. For a band from (0, 100)
        // to (200, 0), a box with Top 80 and Bottom 20 can be taken, but one with Top 110 cannot.
        // Corners given the other way round select nothing.
        if (component->Left >= X0 && component->Right <= X1 && component->Top <= Y0 &&
            component->Bottom >= Y1)
            SelectComponent(component);
    }
}

// ---- actions

void VrnDspANSceneClass::Click()
{
    VrnDspANComponentClass *component = FirstSelected();
    if (component == nullptr)
        return;
    // The targets run only when Edit reports true, but the view is redrawn either way.
    if (auto *text = dynamic_cast<VrnDspANComponentTextClass *>(component)) {
        if (text->Edit())
            component->ExecuteTargets(true);
        Redraw();
        return;
    }
    if (component->Kind != kVrnDspANKindCheckBox)
        return;
    auto *box = static_cast<VrnDspANComponentCheckBoxClass *>(component);
    box->Checked = box->Checked != 0 ? 0 : 1;
    component->ExecuteTargets(true);
    Redraw();
}

void VrnDspANSceneClass::RunSelectedTargets()
{
    if (VrnDspANComponentClass *component = FirstSelected()) {
        component->ExecuteTargets(true);
        Redraw();
    }
}

void VrnDspANSceneClass::DeleteComponent(VrnDspANComponentClass *Component)
{
    // The pointer is looked up by value before it is used, so one that is null or no longer in the
    // scene is ignored instead of being deleted again.
    auto at = std::find(Components.begin(), Components.end(), Component);
    if (at == Components.end())
        return;
    // Taken out of every list before the delete, so that nothing reached from the destructor finds
    // it in the scene, and the loop below does not visit it.
    Components.erase(at);
    Selection.erase(std::remove(Selection.begin(), Selection.end(), Component), Selection.end());
    if (PendingSource == Component || PendingTarget == Component) {
        PendingConnect = 0;
        PendingSource = PendingTarget = nullptr;
    }
    // A nested Ant Nest function leaves an empty entry in the maps of the
    // nodes around it, as a function component does.
    for (VrnDspANComponentClass *other : Components)
        if (auto *node = dynamic_cast<VrnDspANComponentAntFuncClass *>(other))
            node->ForgetMapComponent(Component);
    delete Component;
}

void VrnDspANSceneClass::DeleteSelected()
{
    if (Selection.empty())
        return;
    // Works on a copy because DeleteComponent erases from Selection, which would upset a loop
    // running over it.
    const std::vector<VrnDspANComponentClass *> doomed = Selection;
    Selection.clear();
    for (VrnDspANComponentClass *component : doomed)
        DeleteComponent(component);
    Redraw();
}

void VrnDspANSceneClass::DisconnectAllInputs()
{
    VrnDspANComponentClass *component = FirstSelected();
    if (component == nullptr)
        return;
    for (int i = 0; i < component->NumInputs; i++)
        component->DisconnectInput(i);
    Redraw();
}

void VrnDspANSceneClass::DisconnectAt(double X, double Y)
{
    VrnDspANComponentClass *component = FirstSelected();
    if (component == nullptr)
        return;
    const VrnDspANPortHit hit = component->HitPort(X, Y);
    if (hit.Index >= 0) {
        // An input has one source, so only that wire goes; at an output every wire to a target is
        // removed.
        if (hit.IsInput)
            component->DisconnectInput(hit.Index);
        else
            component->DisconnectAllTargets();
    }
    Redraw();
}

void VrnDspANSceneClass::CancelPendingConnection()
{
    if (PendingSource != nullptr)
        PendingSource->OutputArmed = 0;
    // The highlight is taken back only from an input without a source; a wired input keeps it.
    // PendingInput is checked against the target's count before it is used as an index.
    if (PendingTarget != nullptr && PendingInput >= 0 && PendingInput < PendingTarget->NumInputs &&
        PendingTarget->Inputs[static_cast<size_t>(PendingInput)]->Source == nullptr)
        PendingTarget->Inputs[static_cast<size_t>(PendingInput)]->Highlighted = 0;
    PendingSource = PendingTarget = nullptr;
    PendingConnect = 0;
    Redraw();
}

// The first call stores one end and marks it; the second must hit a port of the opposite kind on
// another component. Either end may come first. A point that hits no port changes nothing, so a
// connection already started stays pending.
void VrnDspANSceneClass::Connect(double X, double Y)
{
    VrnDspANComponentClass *component = FirstSelected();
    if (component == nullptr)
        return;
    const VrnDspANPortHit hit = component->HitPort(X, Y);
    if (hit.Index < 0)
        return;
    if (PendingConnect == 0) {
        if (!hit.IsInput) {
            if (Refuses(component)) {
                Status(VrnDspFormatText(kManyTargets, component->GetKindName()));
                return;
            }
            PendingSource = component;
            component->OutputArmed = 1;
            PendingInput = hit.Index;
        } else {
            PendingTarget = component;
            PendingInput = hit.Index;
            component->Inputs[static_cast<size_t>(hit.Index)]->Highlighted = 1;
        }
        Redraw();
        PendingConnect = 1;
        return;
    }
    const int input = hit.IsInput ? hit.Index : PendingInput;
    if (PendingSource != nullptr) {
        if (hit.IsInput && component != PendingSource) {
            PendingSource->OutputArmed = 0;
            PendingTarget = component;
            component->Inputs[static_cast<size_t>(input)]->Highlighted = 1;
            FinishConnection(component, input, PendingSource);
            return;
        }
        // Clicking the same output a second time matches neither message, so it cancels without a
        // word. The branch for a pending input below treats its own port the same way.
        if (hit.IsInput)
            Status("Output source component must be different from input target component.");
        else if (component != PendingSource)
            Status("Can not create connection between 2 output points.");
        CancelPendingConnection();
        return;
    }
    if (PendingTarget != nullptr) {
        if (!hit.IsInput && component != PendingTarget) {
            if (Refuses(component)) {
                Status(VrnDspFormatText(kManyTargets, component->GetKindName()));
                CancelPendingConnection();
                return;
            }
            PendingSource = component;
            FinishConnection(PendingTarget, PendingInput, component);
            return;
        }
        if (!hit.IsInput)
            Status("Output source component must be different from input target component.");
        else if (component != PendingTarget || hit.Index != PendingInput)
            Status("Can not create connection between 2 input points.");
        CancelPendingConnection();
        return;
    }
    // Reached when a connection is marked pending but has no end; clearing the mark lets the next
    // click start a new one.
    CancelPendingConnection();
}

// Checks the wire in order: the target must be a function of either kind, TypeCheck must agree,
// and no cycle may arise. A refusal undoes the marks and leaves the existing wires alone.
void VrnDspANSceneClass::FinishConnection(VrnDspANComponentClass *Target, int Input,
                                          VrnDspANComponentClass *Source)
{
    bool accepted = Target->Kind == kVrnDspANKindFunction ||
                    Target->Kind == kVrnDspANKindAntFunction;
    accepted = accepted && Target->TypeCheck(Source, Input);
    if (accepted) {
        // A wire into a component upstream of its source would close a cycle:
        // the depth-first run would never end.
        std::vector<VrnDspANComponentClass *> upstream;
        // If A feeds B and the new wire runs from B back to A, Source is B and its upstream list
        // holds A, the target, so the wire is refused.
        Source->CollectSubGraph(upstream);
        if (std::find(upstream.begin(), upstream.end(), Target) != upstream.end()) {
            Status("Cannot connect: the wire would close a cycle.");
            accepted = false;
        }
    }
    if (!accepted) {
        if (Target->Inputs[static_cast<size_t>(Input)]->Source == nullptr)
            Target->Inputs[static_cast<size_t>(Input)]->Highlighted = 0;
        Source->OutputArmed = 0;
        PendingSource = PendingTarget = nullptr;
        PendingConnect = 0;
        Redraw();
        return;
    }
    // The ends are forgotten before ConnectInput, which may run the function, so code called from
    // there sees no pending source or target.
    PendingSource = PendingTarget = nullptr;
    Target->ConnectInput(Input, Source, true, true);
    Redraw();
    PendingConnect = 0;
}

// ---- notices

void VrnDspANSceneClass::FindObjectComponents(const char *Name,
                                              std::vector<VrnDspANComponentClass *> &List) const
{
    if (Name == nullptr)
        return;
    // Names are compared without regard to case, and functions with no result name are skipped.
    // Matches are added to List, which is not emptied first.
    for (VrnDspANComponentClass *component : Components)
        if (const auto *function = dynamic_cast<VrnDspANComponentFuncClass *>(component)) {
            if (!function->ResultName.empty() &&
                strcasecmp(function->ResultName.c_str(), Name) == 0)
                List.push_back(component);
        }
}

void VrnDspANSceneClass::RenameObject(const char *OldName, const char *NewName)
{
    if (NewName == nullptr)
        return;
    // All matches are gathered before any name changes, since the search goes by the name being
    // replaced. The casts below hold because the search lists only function components.
    std::vector<VrnDspANComponentClass *> found;
    FindObjectComponents(OldName, found);
    for (VrnDspANComponentClass *component : found) {
        auto *function = static_cast<VrnDspANComponentFuncClass *>(component);
        VrnDspANComponentAntFuncClass *owner = function->OwnerAntFunc;
        // For a node's inner function the node's title is renewed rather than the function's, and
        // only if the names differ by more than case.
        if (owner != nullptr && owner->InnerFunc == function) {
            // The node shows the shared object: it takes the name.
            const bool changed = strcasecmp(owner->ResultName.c_str(), NewName) != 0;
            owner->ResultName = NewName;
            if (changed)
                owner->UpdateTitle();
            function->ResultName = NewName;
            continue;
        }
        function->ResultName = NewName;
        function->UpdateTitle();
    }
    if (!found.empty())
        Redraw();
}

void VrnDspANSceneClass::RemoveObjectComponents(const char *Name)
{
    // The scene is deleting the object: the components are detached from it
    // before they go, and a removal started by one of them is not re-entered.
    if (Removing)
        return;
    std::vector<VrnDspANComponentClass *> found;
    FindObjectComponents(Name, found);
    if (found.empty())
        return;
    // Held through the whole loop, as deleting a component may bring another removal notice; it is
    // released before the redraw.
    Removing = true;
    for (VrnDspANComponentClass *component : found) {
        auto *function = static_cast<VrnDspANComponentFuncClass *>(component);
        if (VrnDspANComponentAntFuncClass *owner = function->OwnerAntFunc) {
            // An inner function outlives its node: the node is deleted, and the function stays in
            // the scene without its result. Any other function that has an owner is deleted
            // together with that node.
            const bool inner = owner->InnerFunc == function;
            // The node goes first: its graph comes back into view.
            if (inner)
                owner->DetachResult();
            else
                KelmoLogPrintMsg("Deletion of a function component and deletion of the AN func "
                                 "component that depends on it, as well.\n",
                                 kKelmoLogInfo);
            DeleteComponent(owner);
            function->DetachResult();
            if (inner)
                continue;
        }
        function->DetachResult();
        DeleteComponent(component);
    }
    Removing = false;
    Redraw();
}

void VrnDspANSceneClass::OffsetInstanceNumbers(int64_t Delta)
{
    for (VrnDspANComponentClass *component : Components)
        if (auto *function = dynamic_cast<VrnDspANComponentBaseFuncClass *>(component))
            function->OffsetInstanceNumber(Delta);
    Redraw();
}

void VrnDspANSceneClass::Clear()
{
    // These lists do not own what they point to, so they are emptied before the components are
    // deleted. There is no redraw, as the scene's destructor comes through here too.
    Selection.clear();
    PendingConnect = 0;
    PendingSource = PendingTarget = nullptr;
    // Components go last first, so that wires are undone from both ends.
    while (!Components.empty()) {
        VrnDspANComponentClass *last = Components.back();
        // Popped before the delete, so that the list never holds a component that is being
        // destroyed.
        Components.pop_back();
        delete last;
    }
}
