#include "VrnDspDropTargets.h"

#include <utility>
#include <vector>

#include "VrnDB.h"
#include "VrnDspLog.h"
#include "VrnDspObjPicker.h"

namespace
{
// The picker's kind; lists use their VrnDspDropListKind.
constexpr int kPickerKind = 0;
} // namespace

VrnDspDragAndDropFileClass::VrnDspDragAndDropFileClass(wxWindow *OwnerWindow, int TargetKind,
                                                       VrnDspFileDropHost &DropHost)
    : Kind(TargetKind), Owner(OwnerWindow), Host(DropHost)
{
    if (Owner == nullptr)
        KelmoLogPrintMsg("ERROR: NULL file owner.\n", kKelmoLogError);
}

bool VrnDspDragAndDropFileClass::OnDropFiles(wxCoord, wxCoord, const wxArrayString &Files)
{
    std::vector<std::string> files;
    for (const wxString &file : Files)
        files.push_back(file.utf8_string());
    if (Kind == kVrnDspDropOnScriptWindow)
        VrnDspDropFilesOnScript(files, Host);
    else
        VrnDspDropFilesOnMain(files, Host);
    return true;
}

VrnDspBsObjectDropTargetClass::VrnDspBsObjectDropTargetClass(VrnDspWxHierarchyToolBarClass *Target)
    : Text(new wxTextDataObject), Kind(kPickerKind), Picker(Target)
{
    SetDataObject(Text);
}

VrnDspBsObjectDropTargetClass::VrnDspBsObjectDropTargetClass(
    int ListKind, std::function<void(const std::string &)> Append)
    : Text(new wxTextDataObject), Kind(ListKind), AppendRow(std::move(Append))
{
    SetDataObject(Text);
}

wxDragResult VrnDspBsObjectDropTargetClass::OnData(wxCoord, wxCoord, wxDragResult)
{
    return GetData() ? Take(Text->GetText()) : wxDragNone;
}

wxDragResult VrnDspBsObjectDropTargetClass::Take(const wxString &Dropped)
{
    if (Kind == kPickerKind) {
        if (Picker == nullptr)
            return wxDragNone;
        const int id = Picker->FindItemByName(Dropped);
        if (id == -1)
            return wxDragNone;
        Picker->SelectItem(id);
        // The picker's owner learns of the new choice as of a menu choice.
        // The event names no source: the picker takes a menu event with a
        // source for a choice of its own and would choose entry 0.
        wxCommandEvent chosen(wxEVT_MENU, 0);
        chosen.ResumePropagation(wxEVENT_PROPAGATE_MAX);
        wxQueueEvent(Picker->GetEventHandler(), chosen.Clone());
        return wxDragCopy;
    }
    const std::string name = Dropped.utf8_string();
    if (!AppendRow || !VrnDspDroppedNameFits(VrnDspGetDB(), name, Kind))
        return wxDragNone;
    AppendRow(name);
    return wxDragCopy;
}
