// The panel events the hand gestures of spatial input ask for.
#ifndef VRN_MDLR_HAND_GESTURES_H
#define VRN_MDLR_HAND_GESTURES_H

#include "VrnMdlrDefs.h"
#include "VrnMdlrHostWords.h"

// Apply, Cancel or OK for their gestures; 0 for any other code.
inline int VrnMdlrGestureEvent(int Code)
{
    switch (Code) {
    case VRN_MDLR_HAND_APPLY:
        return VRN_MDLR_EVENT_APPLY;
    case VRN_MDLR_HAND_CANCEL:
        return VRN_MDLR_EVENT_CANCEL;
    case VRN_MDLR_HAND_OK:
        return VRN_MDLR_EVENT_OK;
    default:
        return 0;
    }
}

// Only the gestures that close the panel: Cancel or OK; 0 for Apply and any
// other code.
inline int VrnMdlrClosingGestureEvent(int Code)
{
    return Code == VRN_MDLR_HAND_APPLY ? 0 : VrnMdlrGestureEvent(Code);
}

#endif
