// The program's words in the input records and the pick-filter services,
// named once so that no plug-in spells them as bare numbers of its own.
#ifndef VRN_MDLR_HOST_WORDS_H
#define VRN_MDLR_HOST_WORDS_H

// Modifiers of mouse and key events (VrnMdlrMouseEventStruct::Modifiers).
inline constexpr int VRN_MDLR_MOD_ALT = 1;
inline constexpr int VRN_MDLR_MOD_CTRL = 2;
inline constexpr int VRN_MDLR_MOD_SHIFT = 4;

// Codes of the up and down arrow keys (VrnMdlrKeyEventStruct::KeyCode).
inline constexpr int VRN_MDLR_KEY_UP = 167;
inline constexpr int VRN_MDLR_KEY_DOWN = 168;

// Mouse event types, one bit each (VrnMdlrMouseEventStruct::Type).
inline constexpr int VRN_MDLR_MOUSE_LEFT_DOWN = 1;
inline constexpr int VRN_MDLR_MOUSE_LEFT_UP = 2;
inline constexpr int VRN_MDLR_MOUSE_RIGHT_DOWN = 16;
inline constexpr int VRN_MDLR_MOUSE_OTHER = 64; // motion and everything else
// The events a modelling function's mouse handler asks for when it pushes it.
inline constexpr int VRN_MDLR_MOUSE_EVENT_MASK = 4291;

// Given to the pick-filter services, these only ask for the filter in force.
inline constexpr int VRN_MDLR_PICK_QUERY_GEOM = 0x20000000;
inline constexpr int VRN_MDLR_PICK_QUERY_KIND = 0x40000000;
// The program's pick filters at start-up (object geometry, object kind):
// what a function that changes them for a drag restores when it never
// read them.
inline constexpr int VRN_MDLR_PICK_DEFAULT_GEOM = 0x3dfff;
inline constexpr int VRN_MDLR_PICK_DEFAULT_KIND = 0xc7ff;
// The object-kind bit of temporary display objects in the pick filter.
inline constexpr int VRN_MDLR_KIND_TEMPORARY = 0x800;

// Which titles of a list grid the title services set (SetListTitle,
// SetListGridParams): its rows' or its columns'.
inline constexpr int VRN_MDLR_LIST_ROW_TITLES = 1;
inline constexpr int VRN_MDLR_LIST_COLUMN_TITLES = 2;

// Generic event kinds: spatial (multi-mouse) input, a selection.
inline constexpr int VRN_MDLR_GENERIC_SPATIAL = 3;
inline constexpr int VRN_MDLR_GENERIC_SELECTION = 6;
// Gesture codes of spatial input: pointing, apply, cancel, OK.
inline constexpr int VRN_MDLR_HAND_POINTING = 3;
inline constexpr int VRN_MDLR_HAND_APPLY = 4;
inline constexpr int VRN_MDLR_HAND_CANCEL = 5;
inline constexpr int VRN_MDLR_HAND_OK = 6;

#endif
