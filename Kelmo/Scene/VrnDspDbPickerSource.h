// The object pickers' view of the installed scene database: the active
// scene's geometry folder as a tree of objects, and the configuration's
// "Selection On hidden objects". Installed with the database (VrnDspSetDB).
#ifndef VRN_DSP_DB_PICKER_SOURCE_H
#define VRN_DSP_DB_PICKER_SOURCE_H

class VrnDspObjPickerSource;

// The source that reads whichever database is installed; it lives for the
// program's life.
VrnDspObjPickerSource &VrnDspDbPickerSource();

#endif
