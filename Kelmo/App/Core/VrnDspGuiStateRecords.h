// The settings records of the GUI state between the configuration keys and
// the scene database: ConfigPanel, GridShadowPanel, AxesPanel,
// MouseSensePanel and OpenGLObjDefValPanel (hex images, see the records'
// own headers), and the key texts and lists themselves, which live in the
// configuration facility's memory.
#ifndef VRN_DSP_GUI_STATE_RECORDS_H
#define VRN_DSP_GUI_STATE_RECORDS_H

#include <string>
#include <vector>

class VrnDBClass;
class VrnDspOglObjectPropsClass;
class VrnDspOglWindowPropsClass;

// A text key gets a copy of Text (an empty text empties it); a list key gets
// copies of the items (none empties it).
void VrnDspSetGuiKeyText(char *&Key, const std::string &Text);
void VrnDspSetGuiKeyList(char **&Key, const std::vector<std::string> &Items);
std::vector<std::string> VrnDspGetGuiKeyList(char *const *Key);

// Start-up: every record key that holds a text is decoded over the record's
// defaults and emptied, and the record goes into the database. A refused
// image is reported and its record takes the defaults. The configuration
// panel keeps only the selectable object kinds a user can pick and no image
// file name; the axes are rebuilt from their record.
void VrnDspApplyGuiStateRecords(VrnDBClass &Db);

// Saving: the database's records into the keys. The object display
// properties are SceneProps (the active scene's) without their animations,
// each dropped animation reported; the database's defaults without a scene.
void VrnDspStoreGuiStateRecords(VrnDBClass &Db, const VrnDspOglObjectPropsClass *SceneProps);

// The image of a view window's display properties; each animated member is
// reported as ignored (its curve is not part of an image).
std::string VrnDspWindowPropsImage(const VrnDspOglWindowPropsClass &Props);

// Empties the record keys that saving filled, once the file is written.
void VrnDspClearGuiStateRecordKeys();

#endif
