// The selection rule of a mouse click; see the header.
#include "VrnDspPickSelection.h"

#include "VrnDB.h"
#include "VrnDspSelectionList.h"
#include "VrnDspFormat.h"

VrnDspPickSelection VrnDspSelectPicked(VrnDBClass &Db, const VrnDspPickRecordStruct &Record,
                                       bool Toggle)
{
    // The selection is left alone while objects are being transformed, and also when the database
    // has no selection list.
    const bool transforming = Db.TransformSetRoot != nullptr && !Db.TransformSetRoot->Children.empty();
    if (transforming || Db.ObjectSelection == nullptr)
        return VrnDspPickSelection::Unchanged;
    // Select runs even for a record without a hit, so the list itself decides what a click on
    // empty space does.
    Db.ObjectSelection->Select(Record, Toggle);
    if (Record.SceneObject == nullptr)
        return VrnDspPickSelection::NothingPicked;
    // The outcome is read back from the list after Select, not worked out from Toggle: a plain
    // click that clears the only selected object is thus reported as Deselected.
    return Db.ObjectSelection->ContainsObject(Record) ? VrnDspPickSelection::Selected
                                                      : VrnDspPickSelection::Deselected;
}

std::string VrnDspPickSelectionStatus(VrnDspPickSelection Outcome, const std::string &Name)
{
    switch (Outcome) {
    case VrnDspPickSelection::NothingPicked:
        return "No object was selected.";
    case VrnDspPickSelection::Selected:
        return VrnDspFormatText("Selected object \"%s\".", Name.c_str());
    case VrnDspPickSelection::Deselected:
        return VrnDspFormatText("Deselected object \"%s\".", Name.c_str());
    case VrnDspPickSelection::Unchanged:
        // Leaves the switch for the empty text below.
        break;
    }
    return std::string();
}
