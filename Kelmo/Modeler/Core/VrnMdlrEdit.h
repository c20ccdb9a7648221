// Editing and re-evaluating objects that modelling functions made: the
// object's coding string names its creator and holds its parameters, so the
// creator's panel can be reopened on it (edit) or the creator run again with
// event 6 (re-evaluation, when an object it depends on changed). GUI thread
// only.
#ifndef VRN_MDLR_EDIT_H
#define VRN_MDLR_EDIT_H

#include <vector>

struct VPObjectStruct;
class VrnDspDbObjectClass;
struct VrnMdlrFuncInfoStruct;

// With InPanel the creator's panel opens on the object; otherwise the
// creator runs once with event 6 and the object's stored parameters
// (Status is the record's first status, UserInitiated its flag). False, with
// a message, when the object has no coding, its creator is not registered or
// its parameters do not read, when the user refused to go on, or (without a
// panel) when the creator failed.
bool VrnMdlrEditObjectByCreator(VrnDspDbObjectClass *Object, int Status, bool InPanel,
                                bool UserInitiated);

// Writes a new coding string on Obj from a list of values, one per parameter
// of the function StrId (the name parameter takes the object's name), without
// running the function. False, with nothing changed, when the function is
// not registered or a check-group value is not a list of numbers.
bool VrnMdlrUpdateObjParams(VPObjectStruct *Obj, const VPObjectStruct *Values,
                            const char *StrId);

// Puts the values, one per parameter in order, into the record's local data
// (which must exist); the name parameter takes Name (when given) and no
// value. False when a check-group value is not a list of digits.
bool VrnMdlrSetParamsFromValues(VrnMdlrFuncInfoStruct *FI, const char *Name,
                                const std::vector<const VPObjectStruct *> &Values);

// The record of an open function panel whose name parameter holds Name
// (ignoring case), or null.
VrnMdlrFuncInfoStruct *VrnMdlrFindPanelRecordOfName(const char *Name);

#endif
