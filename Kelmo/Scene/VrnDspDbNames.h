// Object names and unique ids. A name holds only ASCII letters, digits, '@',
// '_' and '-'. The name of a geometry object carries a unique id: the marker
// "_@" followed by at least five characters, each a digit or '@' (the system
// writes six digits or more). Ids come from one process-wide counter and are
// never reused while the program runs. Names have no length limit; ids are
// 64-bit and shifted ids are checked against overflow.
#ifndef VRN_DSP_DB_NAMES_H
#define VRN_DSP_DB_NAMES_H

#include <cstddef>
#include <cstdint>
#include <string>

struct VPObjectStruct;
class VrnDspDbObjectClass;

// Objects outside the database keep this id in their name until reinserted.
inline constexpr int64_t kVrnDspPlaceholderId = 999999;
// Preview objects take the counter plus this.
inline constexpr int64_t kVrnDspTemporaryIdOffset = 900001;

// Every character outside the allowed set becomes '_'; "" gives "???".
std::string VrnDspDbSanitizeName(const char *Name);
// The kernel object's name, "" when it has none (or there is no object).
const char *VrnDspDbKernelObjName(const VPObjectStruct *KernelObject);
// Sets the sanitised name (an empty name removes it) and returns the new name,
// "" for none; null, with a message, when there is no kernel object.
const char *VrnDspDbSetKernelObjName(VPObjectStruct *KernelObject, const char *Name);

// The name's id, -1 when it has none.
int64_t VrnDspDbGetNameId(const char *Name);
// The same; also where the marker starts and where the id run ends (the
// name's length when no '_' follows). Both are left alone without an id.
int64_t VrnDspDbGetNameIdAt(const char *Name, size_t *MarkerStart, size_t *RunEnd);

// The id a user keeps while editing a name: the name's id when its run (from
// '@' to the next '_' or the end) is at least six characters, with Base set
// to the part before the marker; -1, Base untouched, otherwise.
int64_t VrnDspDbEditableNameId(const std::string &Name, std::string *Base);

// The name with the id written in: a negative Id takes the next one (the
// counter + 900001 when Temporary). Null or "" is taken as "None".
std::string VrnDspDbMakeUniqueName(const char *Name, int64_t Id, bool Temporary);

// Advances the counter and returns the new value, or the old value + 900001
// when Temporary.
int64_t VrnDspDbNextId(bool Temporary);
// A positive value becomes the counter; returns the counter.
int64_t VrnDspDbSetIdCounter(int64_t Value);

// The object and its descendants leave the database: UniqueId -1 and names
// that carry an id get the placeholder id.
void VrnDspDbReleaseIds(VrnDspDbObjectClass *Object);

// Ids above 0 in the names of the object and, for lists, of all elements.
void VrnDspDbGetIdRange(const VPObjectStruct *KernelObject, int64_t *Min, int64_t *Max);
void VrnDspDbWidenIdRange(const VPObjectStruct *KernelObject, int64_t *Min, int64_t *Max);
// Every id b above 0 in those names becomes Offset + b.
void VrnDspDbShiftKernelIds(VPObjectStruct *KernelObject, int64_t Offset);
// The same inside every double-quoted name of Text; a text with an unmatched
// quote comes back unchanged.
std::string VrnDspDbShiftQuotedIds(const char *Text, int64_t Offset);
// The same on the parameter coding, auxiliary parameters and dependents.
void VrnDspDbShiftAttribIds(VPObjectStruct *KernelObject, int64_t Offset);

#endif
