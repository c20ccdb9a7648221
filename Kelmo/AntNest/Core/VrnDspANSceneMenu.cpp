// The canvas's popup menu: which items the selection offers, and the
// commands behind them that change the scene (slider values and ranges,
// duplication, clearing, making and extending Ant Nest functions).
#include <algorithm>
#include <cmath>
#include <utility>

#include "VrnDspANScene.h"
#include "VrnDspANServices.h"
#include "VrnDspLog.h"
#include "cagd.h"

namespace
{

// Plain functions and Ant Nest functions share the wiring and result items, so both kinds pass
// here; what only one of them supports is tested separately in PopupItems.
bool IsFunction(const VrnDspANComponentClass *Component)
{
    return Component->Kind == kVrnDspANKindFunction || Component->Kind == kVrnDspANKindAntFunction;
}

// The two slider kinds. Only the real one may be cast to VrnDspANComponentVecClass, so callers
// still look at Kind after this test.
bool IsVector(const VrnDspANComponentClass *Component)
{
    return Component->Kind == kVrnDspANKindRealVector || Component->Kind == kVrnDspANKindIntVector;
}

} // namespace

// Builds the list from top to bottom and leaves early in three cases: nothing selected, a slider
// of a vector under the pointer, or several components selected. What follows the last early
// return may therefore count on exactly one component. The ids go back through RunMenuItem, which
// handles all of them but load and save.
std::vector<VrnDspANMenuItem> VrnDspANSceneClass::PopupItems(double X, double Y) const
{
    // Only the first selected component is examined. The rest of the selection counts just by its
    // size.
    const VrnDspANComponentClass *component = FirstSelected();
    if (component == nullptr)
        return {{kVrnDspANMenuLoad, "Load AN File"},
                {kVrnDspANMenuSave, "Save AN File"},
                {kVrnDspANMenuSaveAs, "Save As AN File..."},
                {kVrnDspANMenuClear, "Clear AN Scene"}};
    std::vector<VrnDspANMenuItem> items;
    // A hovered slider has a menu of its own, without Delete or Duplicate. With several components
    // selected that menu is empty, because its commands act on one vector.
    if (IsVector(component) && component->HoveredItem >= 0) {
        if (Selection.size() > 1)
            return items;
        // Uniform is offered only when there is more than one slider to keep alike, and its entry
        // carries the present state as the check mark. Accuracy belongs to real sliders alone.
        if (component->Kind == kVrnDspANKindRealVector) {
            if (component->GetDimension() > 1)
                items.push_back({kVrnDspANMenuUniform, "Uniform Set", true,
                                 static_cast<const VrnDspANComponentVecClass *>(component)->Uniform != 0});
            items.push_back({kVrnDspANMenuSetValue, "Set Value"});
            items.push_back({kVrnDspANMenuSetRange, "Set Range"});
            items.push_back({kVrnDspANMenuSetAccuracy, "Set Accuracy"});
        } else {
            items.push_back({kVrnDspANMenuSetValue, "Set Value"});
            items.push_back({kVrnDspANMenuSetRange, "Set Range"});
        }
        return items;
    }
    items.push_back({kVrnDspANDeleteAction, "Delete"});
    // With several components selected only deleting and saving remain. The items below depend on
    // the wiring of a single component.
    if (Selection.size() > 1) {
        items.push_back({kVrnDspANMenuSave, "Save AN File"});
        items.push_back({kVrnDspANMenuSaveAs, "Save As AN File..."});
        return items;
    }
    items.push_back({kVrnDspANDuplicateAction, "Duplicate"});
    if (component->Kind == kVrnDspANKindAntFunction)
        items.push_back({kVrnDspANMenuExtendFunction, "Extend AN Function"});
    if (IsFunction(component)) {
        if (dynamic_cast<const VrnDspANComponentFuncClass *>(component) != nullptr &&
            VrnDspANCanMakeAntFunction(*component))
            items.push_back({kVrnDspANMenuMakeFunction, "Make a function"});
        // For a function with three inputs: none wired offers only the insert item, two wired
        // offer duplicate, disconnect and insert, and three wired replace insert by the result
        // items once there is a result. A function with no inputs has wired equal to NumInputs, so
        // it goes straight to the result test.
        const int wired = component->CountWiredInputs();
        if (wired > 0) {
            items.push_back({kVrnDspANFullDuplicateAction, "Duplicate With Parameters"});
            items.push_back({kVrnDspANDisconnectAllAction, "Disconnect All Parameters"});
        }
        if (wired < component->NumInputs) {
            items.push_back({kVrnDspANInsertParamsAction, "Insert All Parameters"});
        } else if (component->HasResult()) {
            // The labels all go into one submenu, and the ids match the group of result cases in
            // RunMenuItem. A new entry needs a case there too.
            static const std::pair<int, const char *> kResultItems[] = {
                {kVrnDspANMenuResultColour, "RGB"},
                {kVrnDspANMenuResultTransparency, "Transparency"},
                {kVrnDspANMenuResultLineWidth, "Line Width"},
                {kVrnDspANMenuResultTexture, "Texture"},
                {kVrnDspANMenuResultAttributes, "Generic"}};
            for (const auto &[id, label] : kResultItems)
                items.push_back({id, label, false, false, kVrnDspANResultSubmenu});
        }
    }
    // A negative Index means that the point is on no port. Both labels below use the same id,
    // since RunMenuItem passes the point on to DisconnectAt and not the label.
    const VrnDspANPortHit hit = component->HitPort(X, Y);
    if (hit.Index >= 0) {
        if (hit.IsInput && component->IsInputWired(hit.Index))
            items.push_back({kVrnDspANDisconnectAction, "Disconnect Wire"});
        else if (!component->Targets.Entries.empty())
            items.push_back({kVrnDspANDisconnectAction, "Disconnect All Wires"});
    }
    return items;
}

// Returns true for every id it knows, even when the user cancels or the selection does not suit
// the command, and false only for ids without a case, such as load and save. X and Y matter only
// for disconnecting at a point, and Checked only for the uniform item.
bool VrnDspANSceneClass::RunMenuItem(int Id, double X, double Y, bool Checked)
{
    VrnDspANComponentClass *component = FirstSelected();
    VrnDspANServices &ask = VrnDspANGetServices();
    // At most one of real and integer is set, since Kind has one value. Both are null for an empty
    // selection or another kind, and each case must allow for that. The static casts rely on Kind
    // matching the class.
    auto *real = component != nullptr && component->Kind == kVrnDspANKindRealVector
                     ? static_cast<VrnDspANComponentVecClass *>(component)
                     : nullptr;
    auto *integer = component != nullptr && component->Kind == kVrnDspANKindIntVector
                        ? static_cast<VrnDspANComponentIntVecClass *>(component)
                        : nullptr;
    switch (Id) {
    // The slider's present value is put into the question. If neither vector yields a slider, the
    // command ends before asking.
    case kVrnDspANMenuSetValue: {
        double value = 0.0;
        if (real != nullptr && real->SliderAt(-1) != nullptr)
            value = real->SliderAt(-1)->Value;
        else if (integer != nullptr && integer->SliderAt(-1) != nullptr)
            value = integer->SliderAt(-1)->Value;
        else
            return true;
        if (!ask.AskReal("Slider", "Set Value", value))
            return true;
        // The lookup above has already returned if both pointers were null, so the else branch may
        // use integer untested. The cast cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2.
        if (real != nullptr)
            real->SetValue(value, -1, false);
        else
            integer->SetValue(static_cast<int>(value), -1, false);
        // Comes after the new value is stored, so that whatever runs now reads that value and not
        // the old one.
        RunSelectedTargets();
        return true;
    }
    case kVrnDspANMenuSetRange: {
        // The present limits, lowest first, in the order in which AskPair returns them. Both
        // vector kinds share this one array of doubles, and integer limits are cut back to whole
        // numbers when they are stored.
        double range[2] = {0.0, 0.0};
        if (real != nullptr && real->SliderAt(-1) != nullptr) {
            range[0] = real->SliderAt(-1)->Min;
            range[1] = real->SliderAt(-1)->Max;
        } else if (integer != nullptr && integer->SliderAt(-1) != nullptr) {
            range[0] = integer->SliderAt(-1)->Min;
            range[1] = integer->SliderAt(-1)->Max;
        } else {
            return true;
        }
        if (!ask.AskPair("Slider Domain", "Set the Slider Domain", range))
            return true;
        if (real != nullptr) {
            real->SetMin(range[0]);
            real->SetMax(range[1]);
        } else {
            integer->SetMin(static_cast<int>(range[0]));
            integer->SetMax(static_cast<int>(range[1]));
        }
        // A changed range is only redrawn. Unlike Set Value, this case does not call
        // RunSelectedTargets.
        Redraw();
        return true;
    }
    case kVrnDspANMenuSetAccuracy: {
        double digits = real != nullptr && real->SliderAt(-1) != nullptr
                            ? real->SliderAt(-1)->Precision
                            : 1.0;
        if (!ask.AskReal("Slider", "Set Accuracy", digits) || real == nullptr)
            return true;
        // The number of digits is a whole number, so an answer of 2.7 is stored as 2.
        real->SetPrecision(static_cast<int>(digits));
        Redraw();
        return true;
    }
    case kVrnDspANMenuUniform:
        // Uniform is an int, so it is compared with zero first to make it a bool. Nothing is
        // touched when the state already equals Checked.
        if (real != nullptr && (real->Uniform != 0) != Checked) {
            real->Uniform = Checked ? 1 : 0;
            real->RedrawNeeded = 1;
        }
        return true;
    case kVrnDspANMenuClear:
        // The order of the tests matters: an empty scene is left alone without asking a pointless
        // question.
        if (!Components.empty() &&
            ask.Confirm("Attention!",
                        "Are you sure you want to remove all components from the\n Ant Nest scene?")) {
            Clear();
            Redraw();
        }
        return true;
    case kVrnDspANMenuResultColour:
    case kVrnDspANMenuResultTransparency:
    case kVrnDspANMenuResultLineWidth:
    case kVrnDspANMenuResultTexture:
    case kVrnDspANMenuResultAttributes: {
        // Made by the function: a function or an Ant Nest function's shared result.
        auto *function = dynamic_cast<VrnDspANComponentBaseFuncClass *>(component);
        // A dynamic cast of null gives null, so this one test covers an empty selection as well as
        // a component that is not a function.
        if (function == nullptr)
            return true;
        if (Id == kVrnDspANMenuResultColour)
            function->EditResultColour();
        else if (Id == kVrnDspANMenuResultTransparency)
            function->EditResultTransparency();
        else if (Id == kVrnDspANMenuResultLineWidth)
            function->EditResultLineWidth();
        else if (Id == kVrnDspANMenuResultTexture)
            function->LoadResultTexture();
        else
            function->ShowResultAttributes();
        return true;
    }
    case kVrnDspANDeleteAction:
        DeleteSelected();
        return true;
    case kVrnDspANMenuMakeFunction:
        CreateAntFunction();
        Redraw();
        return true;
    case kVrnDspANMenuExtendFunction:
        ExtendAntFunction();
        Redraw();
        return true;
    case kVrnDspANDuplicateAction:
    // Both ids share the call. The flag alone decides whether the components feeding the function
    // are copied too.
    case kVrnDspANFullDuplicateAction:
        if (component != nullptr) {
            DuplicateComponent(component, Id == kVrnDspANFullDuplicateAction);
            Redraw();
        }
        return true;
    case kVrnDspANInsertParamsAction:
        if (auto *function = dynamic_cast<VrnDspANComponentBaseFuncClass *>(component)) {
            InsertAllParameters(function);
            Redraw();
        }
        return true;
    case kVrnDspANDisconnectAllAction:
        DisconnectAllInputs();
        return true;
    case kVrnDspANDisconnectAction:
        // Works from the clicked point, not from the selection, because the point tells which port
        // is meant.
        DisconnectAt(X, Y);
        return true;
    default:
        return false;
    }
}

// Chooses how far to the side the copy goes and leaves the copying to DuplicateRecursive. It
// serves the menu, the hidden graph of a copied node and ExtendAntFunction. Map names inputs that
// must stay unwired in the copy; null means that there are none.
VrnDspANComponentClass *VrnDspANSceneClass::DuplicateComponent(VrnDspANComponentClass *Component,
                                                               bool WithSources,
                                                               const VrnDspANTargetList *Map)
{
    if (Component == nullptr)
        return nullptr;
    // A lone copy moves by its own width plus a gap of 20: a component 100 wide is copied 120 to
    // the right.
    double offset = 20.0 + Component->Width;
    if (WithSources) {
        std::vector<VrnDspANComponentClass *> group;
        Component->CollectSubGraph(group);
        // The whole group moves by one distance, which keeps its layout. With Right at 500 and
        // members whose Left is 400 and 150, widest is 350 and the offset 370, so the leftmost
        // copy starts at 520, 20 past the original's right edge.
        double widest = 0.0;
        for (const VrnDspANComponentClass *member : group)
            widest = std::max(widest, std::fabs(Component->Right - member->Left));
        offset = 20.0 + widest;
    }
    return DuplicateRecursive(Component, offset, WithSources, Map);
}

// Copies one component, then each wired source in turn, and wires the copies together on the way
// back. Component must not be null: DuplicateComponent tests it first, and the loop below skips
// inputs without a source. Each copy is appended to the scene here, so callers must not append the
// result again.
VrnDspANComponentClass *VrnDspANSceneClass::DuplicateRecursive(VrnDspANComponentClass *Component,
                                                               double Offset, bool WithSources,
                                                               const VrnDspANTargetList *Map)
{
    VrnDspANComponentClass *copy = Component->Clone();
    copy->Move(Offset, 0.0);
    auto *node = dynamic_cast<VrnDspANComponentAntFuncClass *>(Component);
    auto *nodeCopy = dynamic_cast<VrnDspANComponentAntFuncClass *>(copy);
    // The hidden graph goes through DuplicateComponent, not through this method, so it gets an
    // offset measured on its own members. The node's InputMap goes along to keep the mapped inputs
    // open in the copied graph.
    if (node != nullptr && nodeCopy != nullptr) {
        // A copy of a node computes with a hidden graph of its own, made
        // before it so that the list keeps parts ahead of their node.
        VrnDspANComponentClass *inner =
            node->InnerFunc != nullptr
                ? DuplicateComponent(node->InnerFunc, true, node->InputMap.get())
                : nullptr;
        // A node without a graph passes null here, as the cast of null stays null. The owner links
        // are set only after the graph has been handed over.
        nodeCopy->AdoptInnerGraph(dynamic_cast<VrnDspANComponentFuncClass *>(inner));
        nodeCopy->SetOwnerLinks(true);
    }
    Append(copy);
    // A plain duplicate ends here: this method neither wires nor runs it.
    if (!WithSources)
        return copy;
    // The entry for this component in Map, holding the indices of its inputs to leave open. It is
    // null when there is no map or the map does not mention the component.
    const VrnDspANTargetStruct *left = Map != nullptr ? Map->Find(Component) : nullptr;
    bool run = true;
    for (int i = 0; i < Component->NumInputs; i++) {
        VrnDspANComponentClass *source = Component->Inputs[static_cast<size_t>(i)]->Source;
        const bool listed = left != nullptr &&
                            std::find(left->InputIndices.begin(), left->InputIndices.end(),
                                      static_cast<unsigned>(i)) != left->InputIndices.end();
        // One open input is enough to keep the copy from running, but the other inputs are still
        // copied and wired. With inputs 0 and 2 wired and 1 listed, 0 and 2 get sources, 1 is
        // skipped and run ends false.
        if (source == nullptr || listed) {
            run = false;
            continue;
        }
        // Wired without running: the copy runs once, after its last input.
        copy->ConnectInput(i, DuplicateRecursive(source, Offset, true, Map), false, false);
    }
    if (run && copy->NumInputs > 0) {
        // A node's graph runs sources first; its last run names the node.
        if (nodeCopy != nullptr && nodeCopy->InnerFunc != nullptr) {
            // Members with mapped inputs were left unrun in their own recursion, because those
            // inputs were open. They are run now that the node's inputs are wired; members that
            // already have a result are not run again.
            std::vector<VrnDspANComponentClass *> graph;
            nodeCopy->InnerFunc->CollectSubGraph(graph);
            for (VrnDspANComponentClass *member : graph)
                if (member->Kind == kVrnDspANKindFunction && !member->HasResult())
                    member->Execute();
        }
        copy->Execute();
    }
    return copy;
}

// Builds a node around Inner and links the graph to it, but does not add the node to the scene:
// the caller must Append it. Icon and Map are moved into the node.
VrnDspANComponentAntFuncClass *VrnDspANSceneClass::NewAntFunctionComponent(
    VrnDspANComponentFuncClass *Inner, double X, double Y, const char *Title,
    std::vector<std::string> Icon, const char *ResultName, std::unique_ptr<VrnDspANTargetList> Map)
{
    if (Inner == nullptr)
        return nullptr;
    auto *node = new VrnDspANComponentAntFuncClass(Inner, X, Y, Title, std::move(Icon), ResultName,
                                                   std::move(Map));
    node->SetOwnerLinks(true);
    return node;
}

// Turns the selected function and its sources into one node. The order is fixed: check, ask for
// the name, take the picture, build the node, then append it. Returns null after a logged warning
// if the selection is unsuitable.
VrnDspANComponentAntFuncClass *VrnDspANSceneClass::CreateAntFunction()
{
    VrnDspANComponentClass *first = FirstSelected();
    auto *inner = dynamic_cast<VrnDspANComponentFuncClass *>(first);
    if (inner == nullptr) {
        KelmoLogWarnPrintf("Cannot create AN Function. Select modeler function component first.\n");
        return nullptr;
    }
    // The test by which PopupItems offers the command, repeated so that a call from elsewhere is
    // held to it as well.
    if (!VrnDspANCanMakeAntFunction(*first)) {
        KelmoLogWarnPrintf("Cannot create AN Function: every object input of the function must "
                           "be connected, and the function must feed nothing.\n");
        return nullptr;
    }
    // A function whose table row has the default name Sphere is offered as ANSphere. Without a row
    // or a default name, only AN remains.
    std::string name = std::string("AN") + (inner->FuncRow != nullptr && inner->FuncRow->DefaultName != nullptr
                                                ? inner->FuncRow->DefaultName
                                                : "");
    // The question works on a copy, so an answer that is cancelled or left empty cannot disturb
    // the default in name.
    std::string answer = name;
    // Cancel keeps the default name: the function is made all the same.
    if (VrnDspANGetServices().AskString("AN Function Name", "Name:", answer) && !answer.empty())
        name = answer;
    // The picture: the graph as drawn now, before it is hidden.
    std::vector<std::string> icon;
    // CaptureIcon may be unset, in which case the node gets an empty icon.
    if (CaptureIcon) {
        std::vector<VrnDspANComponentClass *> graph;
        inner->CollectSubGraph(graph);
        // Starts from the function's own box and widens it for each member by 8 at the left, right
        // and bottom, and by the title height plus 12 at the top. A member from 100 to 230 needs x
        // from 92 to 238.
        double x0 = inner->Left, x1 = inner->Right, y0 = inner->Bottom, y1 = inner->Top;
        for (const VrnDspANComponentClass *member : graph) {
            x0 = std::min(x0, member->Left - 8.0);
            x1 = std::max(x1, member->Right + 8.0);
            y0 = std::min(y0, member->Bottom - 8.0);
            y1 = std::max(y1, member->Top + member->TitleHeight() + 12.0);
        }
        icon = CaptureIcon(x0, y0, x1, y1);
    }
    // The node takes the place of the function's upper left corner. inner was checked above, so
    // the result is not null and can be appended directly.
    VrnDspANComponentAntFuncClass *node = NewAntFunctionComponent(
        inner, inner->Left, inner->Top, name.c_str(), std::move(icon), nullptr, nullptr);
    Append(node);
    DeselectAll();
    // With no input to wire, nothing would ever name the result.
    if (node->NumInputs == 0)
        node->Execute();
    return node;
}

// Puts a visible copy of the node's hidden graph into the scene for further work and leaves the
// node as it is. The inputs listed in InputMap stay open in the copy.
VrnDspANComponentClass *VrnDspANSceneClass::ExtendAntFunction()
{
    auto *node = dynamic_cast<VrnDspANComponentAntFuncClass *>(FirstSelected());
    if (node == nullptr) {
        KelmoLogWarnPrintf("Cannot create AN Function. Select modeler function component first.\n");
        return nullptr;
    }
    if (node->InnerFunc == nullptr)
        return nullptr;
    VrnDspANComponentClass *copy = DuplicateComponent(node->InnerFunc, true, node->InputMap.get());
    // The copy comes from a graph that is kept hidden, so it has to be shown together with its
    // sources.
    if (copy != nullptr)
        copy->SetVisibleRecursive(true, true);
    return copy;
}
