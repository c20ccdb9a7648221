// The frame's part in the views' input: it wires the interaction object
// (which owns the pick and the handler stacks) to what only the frame knows,
// and pushes the program's own windows' handlers on its stacks.
#include "GlHeaders.h"

#include "VrnDspFrame.h"
#include "VrnDspFrameTreeStyling.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnMdlrInputStacks.h"

void VrnDspFrameClass::PushMouseHandler(VrnMdlrMouseEventFuncType Callback, uint32_t EventMask,
                                        uint32_t Kind, void *UserData)
{
    // The program's own handlers belong to no modelling function.
    Interaction.Stacks().PushMouseHandler(Callback, EventMask, Kind, UserData, nullptr);
}

void VrnDspFrameClass::PopMouseHandler(VrnMdlrMouseEventFuncType Callback)
{
    Interaction.Stacks().PopMouseHandler(Callback);
}

void VrnDspFrameClass::PopKeyboardHandler(VrnMdlrKeyEventFuncType Callback)
{
    Interaction.Stacks().PopKeyboardHandler(Callback);
}

void VrnDspFrameClass::PopGenericHandler(VrnMdlrGenericEventFuncType Callback)
{
    Interaction.Stacks().PopGenericHandler(Callback);
}

void VrnDspFrameClass::WireInteraction()
{
    Interaction.SetStatusSink([this](const std::string &Text) { StatusPrintf(0, "%s", Text.c_str()); });
    Interaction.SetOnSelected(
        [this](const std::string &Name) { VrnDspExpandHierarchyToName(this, Name); });
    Interaction.SetCurrentPanel([this]() -> const void * {
        VrnDspPanelMdlrFuncClass *current = GetCurrentPanel();
        return current != nullptr ? static_cast<VrnMdlrPanelInterface *>(current) : nullptr;
    });
    SetInput(&Interaction);
}
