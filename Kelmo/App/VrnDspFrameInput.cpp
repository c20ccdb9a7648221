// The frame's part in the views' input: it wires the interaction object
// (which owns the pick and the handler stacks) to what only the frame knows.
#include "GlHeaders.h"

#include "VrnDspFrame.h"
#include "VrnDspFrameTreeStyling.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnMdlrInputStacks.h"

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
