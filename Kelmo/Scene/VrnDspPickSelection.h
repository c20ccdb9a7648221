// The selection rule of a mouse click: what a pick does to the object
// selection, and the status line it leaves.
#ifndef KELMO_SCENE_VRN_DSP_PICK_SELECTION_H
#define KELMO_SCENE_VRN_DSP_PICK_SELECTION_H

#include <string>

class VrnDBClass;
struct VrnDspPickRecordStruct;

enum class VrnDspPickSelection { Unchanged, NothingPicked, Selected, Deselected };

// Toggle flips the picked object; otherwise it becomes the only one (or the
// selection clears when it already was). Objects under interactive
// transformation keep the selection as it is.
VrnDspPickSelection VrnDspSelectPicked(VrnDBClass &Db, const VrnDspPickRecordStruct &Record,
                                       bool Toggle);

// "No object was selected.", "Selected object "N".", "Deselected object
// "N"."; empty when the selection stayed.
std::string VrnDspPickSelectionStatus(VrnDspPickSelection Outcome, const std::string &Name);

#endif
