// The canvas's popup menu: which items the selection offers, and the
// commands behind them that change the scene (slider values and ranges,
// duplication, clearing).
#include <algorithm>
#include <cmath>

#include "VrnDspANScene.h"
#include "VrnDspANServices.h"

namespace
{

bool IsFunction(const VrnDspANComponentClass *Component)
{
    return Component->Kind == kVrnDspANKindFunction || Component->Kind == kVrnDspANKindAntFunction;
}

bool IsVector(const VrnDspANComponentClass *Component)
{
    return Component->Kind == kVrnDspANKindRealVector || Component->Kind == kVrnDspANKindIntVector;
}

} // namespace

std::vector<VrnDspANMenuItem> VrnDspANSceneClass::PopupItems(double X, double Y) const
{
    const VrnDspANComponentClass *component = FirstSelected();
    if (component == nullptr)
        return {{kVrnDspANMenuLoad, "Load AN File"},
                {kVrnDspANMenuSave, "Save AN File"},
                {kVrnDspANMenuSaveAs, "Save As AN File..."},
                {kVrnDspANMenuClear, "Clear AN Scene"}};
    std::vector<VrnDspANMenuItem> items;
    if (IsVector(component) && component->HoveredItem >= 0) {
        if (Selection.size() > 1)
            return items;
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
    if (Selection.size() > 1) {
        items.push_back({kVrnDspANMenuSave, "Save AN File"});
        items.push_back({kVrnDspANMenuSaveAs, "Save As AN File..."});
        return items;
    }
    items.push_back({kVrnDspANDuplicateAction, "Duplicate"});
    if (IsFunction(component)) {
        const int wired = component->CountWiredInputs();
        if (wired > 0) {
            items.push_back({kVrnDspANFullDuplicateAction, "Duplicate With Parameters"});
            items.push_back({kVrnDspANDisconnectAllAction, "Disconnect All Parameters"});
        }
        if (wired < component->NumInputs)
            items.push_back({kVrnDspANInsertParamsAction, "Insert All Parameters"});
    }
    const VrnDspANPortHit hit = component->HitPort(X, Y);
    if (hit.Index >= 0) {
        if (hit.IsInput && component->IsInputWired(hit.Index))
            items.push_back({kVrnDspANDisconnectAction, "Disconnect Wire"});
        else if (!component->Targets.Entries.empty())
            items.push_back({kVrnDspANDisconnectAction, "Disconnect All Wires"});
    }
    return items;
}

bool VrnDspANSceneClass::RunMenuItem(int Id, double X, double Y, bool Checked)
{
    VrnDspANComponentClass *component = FirstSelected();
    VrnDspANServices &ask = VrnDspANGetServices();
    auto *real = component != nullptr && component->Kind == kVrnDspANKindRealVector
                     ? static_cast<VrnDspANComponentVecClass *>(component)
                     : nullptr;
    auto *integer = component != nullptr && component->Kind == kVrnDspANKindIntVector
                        ? static_cast<VrnDspANComponentIntVecClass *>(component)
                        : nullptr;
    switch (Id) {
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
        if (real != nullptr)
            real->SetValue(value, -1, false);
        else
            integer->SetValue(static_cast<int>(value), -1, false);
        RunSelectedTargets();
        return true;
    }
    case kVrnDspANMenuSetRange: {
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
        Redraw();
        return true;
    }
    case kVrnDspANMenuSetAccuracy: {
        double digits = real != nullptr && real->SliderAt(-1) != nullptr
                            ? real->SliderAt(-1)->Precision
                            : 1.0;
        if (!ask.AskReal("Slider", "Set Accuracy", digits) || real == nullptr)
            return true;
        real->SetPrecision(static_cast<int>(digits));
        Redraw();
        return true;
    }
    case kVrnDspANMenuUniform:
        if (real != nullptr && (real->Uniform != 0) != Checked) {
            real->Uniform = Checked ? 1 : 0;
            real->RedrawNeeded = 1;
        }
        return true;
    case kVrnDspANMenuClear:
        if (!Components.empty() &&
            ask.Confirm("Attention!",
                        "Are you sure you want to remove all components from the\n Ant Nest scene?")) {
            Clear();
            Redraw();
        }
        return true;
    case kVrnDspANDeleteAction:
        DeleteSelected();
        return true;
    case kVrnDspANDuplicateAction:
    case kVrnDspANFullDuplicateAction:
        if (component != nullptr) {
            DuplicateComponent(component, Id == kVrnDspANFullDuplicateAction);
            Redraw();
        }
        return true;
    case kVrnDspANInsertParamsAction:
        if (auto *function = dynamic_cast<VrnDspANComponentFuncClass *>(component)) {
            InsertAllParameters(function);
            Redraw();
        }
        return true;
    case kVrnDspANDisconnectAllAction:
        DisconnectAllInputs();
        return true;
    case kVrnDspANDisconnectAction:
        DisconnectAt(X, Y);
        return true;
    default:
        return false;
    }
}

VrnDspANComponentClass *VrnDspANSceneClass::DuplicateComponent(VrnDspANComponentClass *Component,
                                                               bool WithSources)
{
    if (Component == nullptr)
        return nullptr;
    double offset = 20.0 + Component->Width;
    if (WithSources) {
        std::vector<VrnDspANComponentClass *> group;
        Component->CollectSubGraph(group);
        double widest = 0.0;
        for (const VrnDspANComponentClass *member : group)
            widest = std::max(widest, std::fabs(Component->Right - member->Left));
        offset = 20.0 + widest;
    }
    return DuplicateRecursive(Component, offset, WithSources);
}

VrnDspANComponentClass *VrnDspANSceneClass::DuplicateRecursive(VrnDspANComponentClass *Component,
                                                               double Offset, bool WithSources)
{
    VrnDspANComponentClass *copy = Component->Clone();
    copy->Move(Offset, 0.0);
    Append(copy);
    if (!WithSources)
        return copy;
    bool run = true;
    for (int i = 0; i < Component->NumInputs; i++) {
        VrnDspANComponentClass *source = Component->Inputs[static_cast<size_t>(i)]->Source;
        if (source == nullptr) {
            run = false;
            continue;
        }
        // Wired without running: the copy runs once, after its last input.
        copy->ConnectInput(i, DuplicateRecursive(source, Offset, true), false, false);
    }
    if (run && copy->NumInputs > 0)
        copy->Execute();
    return copy;
}
