// The save dialog of geometry files, shared by the frame's save commands and
// the object actions of the menu tab.
#ifndef VRN_DSP_FRAME_FILE_COMMANDS_H
#define VRN_DSP_FRAME_FILE_COMMANDS_H

class wxWindow;
class VrnDspDbObjectClass;

// Asks for a file name with Message and saves Object (null: all scenes): the
// export list is offered for an object that carries a kernel object, else
// the two scene formats; the chosen filter selects the save mode. A cancelled
// dialog changes nothing.
void VrnDspSaveGeometryFileDialog(wxWindow *Parent, VrnDspDbObjectClass *Object,
                                  const char *Message);

#endif
