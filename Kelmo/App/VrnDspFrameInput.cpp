// The frame's input-handler stacks as the views reach them: mouse handlers
// pushed by the program's own windows, the keyboard handlers and the
// generic events that reach a view.
#include "GlHeaders.h"

#include "VrnDspFrame.h"
#include "VrnMdlrInputStacks.h"

void VrnDspFrameClass::PushMouseHandler(VrnMdlrMouseEventFuncType Callback, uint32_t EventMask,
                                        uint32_t Kind, void *UserData)
{
    // The program's own handlers belong to no modelling function.
    InputStacks.PushMouseHandler(Callback, EventMask, Kind, UserData, nullptr);
}

void VrnDspFrameClass::PopMouseHandler(VrnMdlrMouseEventFuncType Callback)
{
    InputStacks.PopMouseHandler(Callback);
}

void VrnDspFrameClass::PopKeyboardHandler(VrnMdlrKeyEventFuncType Callback)
{
    InputStacks.PopKeyboardHandler(Callback);
}

void VrnDspFrameClass::PopGenericHandler(VrnMdlrGenericEventFuncType Callback)
{
    InputStacks.PopGenericHandler(Callback);
}

bool VrnDspFrameClass::HasMouseHandlers() const
{
    return !InputStacks.MouseStack().Empty() || VrnDspViewFrame::HasMouseHandlers();
}

bool VrnDspFrameClass::CallKeyboardHandlers(int Key, int UniChar, int Modifiers)
{
    InputDispatchDepth++;
    const bool handled = InputStacks.CallKeyboardHandlers(Key, UniChar, Modifiers);
    InputDispatchDepth--;
    return handled;
}

void VrnDspFrameClass::DispatchGenericEvent(void *Record, gr::OglWindow *)
{
    InputDispatchDepth++;
    InputStacks.DispatchGeneric(static_cast<VrnMdlrGenericEventStruct *>(Record),
                                VrnMdlrGetSpatialCursorHost());
    InputDispatchDepth--;
}
