// The drop targets: files dropped on the main window or on a script window,
// and text (an object's name) dropped on an object picker or on a list of
// curves, surfaces or trivariates. The decisions are the headless drop rules
// (VrnDspFileDrops.h); these classes take the toolkit's drop and hand it on.
#ifndef VRN_DSP_DROP_TARGETS_H
#define VRN_DSP_DROP_TARGETS_H

#include <functional>
#include <string>

#include <wx/dnd.h>

#include "VrnDspFileDrops.h"

class VrnDspWxHierarchyToolBarClass;

// Where dropped files land.
enum VrnDspFileDropKind : int { kVrnDspDropOnMainWindow = 0, kVrnDspDropOnScriptWindow = 1 };

class VrnDspDragAndDropFileClass : public wxFileDropTarget
{
  public:
    // Host does the work and must outlive the target. A null Owner is
    // reported; the target works all the same.
    VrnDspDragAndDropFileClass(wxWindow *Owner, int Kind, VrnDspFileDropHost &Host);
    // Always true: every file is dealt with, one by one.
    bool OnDropFiles(wxCoord X, wxCoord Y, const wxArrayString &Files) override;

  private:
    int Kind;
    wxWindow *Owner;
    VrnDspFileDropHost &Host;
};

class VrnDspBsObjectDropTargetClass : public wxDropTarget
{
  public:
    // A name dropped on an object picker chooses its entry of that name.
    explicit VrnDspBsObjectDropTargetClass(VrnDspWxHierarchyToolBarClass *Picker);
    // A name dropped on a list (VrnDspDropListKind) is appended as a row
    // when the object it names is of the list's kind.
    VrnDspBsObjectDropTargetClass(int ListKind, std::function<void(const std::string &)> AppendRow);
    wxDragResult OnData(wxCoord X, wxCoord Y, wxDragResult Suggested) override;
    // What a drop of Dropped does: copy when the text was taken, else none.
    wxDragResult Take(const wxString &Dropped);

  private:
    wxTextDataObject *Text;
    int Kind;
    VrnDspWxHierarchyToolBarClass *Picker = nullptr;
    std::function<void(const std::string &)> AppendRow;
};

// Lets the panels' object pickers and object lists take dropped names
// (VrnDspObjectDropHooks.h); the frame calls it once at start-up.
void VrnDspInstallObjectDropTargets();

#endif
