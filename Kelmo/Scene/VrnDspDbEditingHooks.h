// What the editing operations (delete, cut, paste, rename, new scene) need of
// the windows above the database: the hierarchy items, the script pages, the
// panels, the animation windows and the Ant Nest editor. Each default does
// nothing, as in a program without those windows; the frame and the Ant Nest
// editor install their implementations, tests install recording ones.
#ifndef VRN_DSP_DB_EDITING_HOOKS_H
#define VRN_DSP_DB_EDITING_HOOKS_H

#include <cstdint>
#include <string>

#include "VrnDspSceneHooks.h"

class VrnDspDbObjectClass;

class VrnDspDbEditingHooks
{
  public:
    virtual ~VrnDspDbEditingHooks() = default;

    // ---- hierarchy window
    // Deletes the item with its children (and forgets it as the hovered one).
    virtual void DeleteItem(VrnDspTreeItemId /*Item*/) {}
    // The item shows the object's display name again.
    virtual void RelabelItem(VrnDspDbObjectClass * /*Object*/) {}

    // ---- script pages
    // Closes the page titled Title without asking.
    virtual void CloseScript(const char * /*Title*/) {}
    // Retitles the page found under OldTitle, keeping its modified mark.
    virtual void RenameScriptPage(const char * /*OldTitle*/, const char * /*NewTitle*/) {}
    // In the active scene's script every whole-word OldName becomes NewName
    // (VrnDspReplaceWholeWord).
    virtual void ReplaceInScript(const char * /*OldName*/, const char * /*NewName*/) {}
    // Colour kind 0 removes the colouring of the name.
    virtual void ColourNameInScript(const char * /*Name*/, int /*ColourKind*/) {}
    // The object's matrix was reset: its transformation statement goes.
    virtual void RemoveTransformFromScript(const char * /*Name*/) {}

    // ---- panels and animation
    virtual void CloseObjectPanels(const char * /*Name*/) {}
    virtual void CloseAnimationManager() {}
    virtual void StopAnimation() {}

    // ---- the Ant Nest editor (when it exists)
    virtual void RemoveAntNestObject(const char * /*Name*/) {}
    virtual void RenameAntNestObject(const char * /*OldName*/, const char * /*NewName*/) {}
    // Loaded components' instance numbers and object ids move by Offset.
    virtual void ShiftAntNestIds(int64_t /*Offset*/) {}
};

// The installed hooks, or the do-nothing default; null restores the default.
// The installer keeps ownership.
VrnDspDbEditingHooks &VrnDspGetEditingHooks();
void VrnDspSetEditingHooks(VrnDspDbEditingHooks *Hooks);

// Text with every occurrence of Word that stands as a whole identifier (not
// preceded or followed by a letter, digit, '_' or '@') replaced by
// Replacement. Renaming "a" leaves "ab", "b_a" and "a2" alone.
std::string VrnDspReplaceWholeWord(const std::string &Text, const std::string &Word,
                                   const std::string &Replacement);

#endif
