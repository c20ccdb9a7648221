/*
 * Keeps numeric ids inside object names, as in "box_@000012", and hands out new ones from a single
 * counter that has no lock. One search finds the id in a name; reading, replacing, releasing and
 * shifting all build on it, so they agree on what counts as an id. An id can stand in an object's
 * name and in quoted names within attribute texts. To shift a hierarchy, both have to be shifted
 * by the same offset, or the texts would refer to the wrong names.
 */
#include "VrnDspDbNames.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <limits>

#include "VrnDspDbAttributes.h"
#include "VrnDspDbKernelWalk.h"
#include "VrnDspDbObject.h"
#include "VrnDspLog.h"
#include "vp.h"

namespace
{

constexpr const char *kIdMarker = "_@";
// The marker's '_' to the end of the run: "_@" and at least five characters.
constexpr size_t kMinMarkedRun = 7;
constexpr size_t kSuffixDigits = 6;

// The last number handed out. It is raised before an ordinary id is returned, so the first is 1,
// and 0 can stand for no usable id in the checks below.
int64_t IdCounter = 0;

bool IsNameChar(unsigned char C)
{
    // The range test keeps bytes above 127 out whatever the locale. C is unsigned because
    // std::isalnum must not be given a negative value.
    return (C < 128 && std::isalnum(C)) || C == '@' || C == '_' || C == '-';
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

std::string FormatId(int64_t Id)
{
    char digits[32];
    // Six is the least width, not a limit: 12 becomes 000012, and 1234567 keeps its seven digits.
    std::snprintf(digits, sizeof digits, "%06" PRId64, Id);
    return digits;
}

// "@" then decimal digits, as "@%d" reads it; -1 without digits or on overflow.
int64_t ReadRunId(const char *Run)
{
    if (Run[0] != '@' || !IsDigit(Run[1]))
        return -1;
    int64_t value = 0;
    for (const char *c = Run + 1; IsDigit(*c); ++c) {
        int digit = *c - '0';
        // Tested before the multiplication, since signed overflow is undefined. The reading stops
        // at the first other character, so "@12@3" gives 12.
        if (value > (std::numeric_limits<int64_t>::max() - digit) / 10)
            return -1;
        value = value * 10 + digit;
    }
    return value;
}

// Removes old six-digit suffixes ("_" and six digits) from the second
// character on; after a removal the search resumes one character further.
void DropSixDigitSuffixes(std::string &Name)
{
    // Starting at 1 keeps the name from becoming empty. "box_000012" becomes "box". In
    // "part_123456_000001" only the first suffix goes, because the step after a removal passes the
    // underscore that moved into its place.
    size_t i = 1;
    while (i < Name.size()) {
        bool suffix = Name[i] == '_' && i + kSuffixDigits < Name.size();
        for (size_t k = 1; suffix && k <= kSuffixDigits; ++k)
            suffix = IsDigit(Name[i + k]);
        if (!suffix) {
            ++i;
            continue;
        }
        Name.erase(i, kSuffixDigits + 1);
        if (i >= Name.size())
            break;
        ++i;
    }
}

// Offset + Id, or -1 when that leaves the id range.
int64_t ShiftedId(int64_t Id, int64_t Offset)
{
    // The overflow test comes first, so the sum is formed only when it fits. An id of 5 shifted by
    // -5 gives 0 and passes; by -6 it is refused.
    if ((Offset > 0 && Id > std::numeric_limits<int64_t>::max() - Offset) || Id + Offset < 0) {
        KelmoLogErrPrintf("Object id %" PRId64 " cannot be shifted by %" PRId64 ".\n", Id, Offset);
        return -1;
    }
    return Id + Offset;
}

template <typename Visit> void ForEachNamedObject(VPObjectStruct *Object, Visit &&Fn)
{
    VrnDspDbForEachInHierarchy(Object, Fn);
}

} // namespace

// Works byte by byte and keeps the length: "a b.c" becomes "a_b_c", and a UTF-8 character of two
// bytes becomes two underscores.
std::string VrnDspDbSanitizeName(const char *Name)
{
    if (Name == nullptr || *Name == '\0')
        return "???";
    std::string clean(Name);
    for (char &c : clean)
        if (!IsNameChar(static_cast<unsigned char>(c)))
            c = '_';
    return clean;
}

const char *VrnDspDbKernelObjName(const VPObjectStruct *KernelObject)
{
    if (KernelObject == nullptr || KernelObject->ObjName == nullptr)
        return "";
    return KernelObject->ObjName;
}

// The result points at the name stored in the kernel object, not at a copy, and may differ from
// Name after sanitising. A null or empty Name removes the name.
const char *VrnDspDbSetKernelObjName(VPObjectStruct *KernelObject, const char *Name)
{
    if (KernelObject == nullptr) {
        KelmoLogPrintMsg("Attempt to set a name to a NULL object ignored.\n", kKelmoLogError);
        return nullptr;
    }
    if (Name == nullptr || *Name == '\0') {
        VPSetObjectName(KernelObject, nullptr);
        return "";
    }
    VPSetObjectName(KernelObject, VrnDspDbSanitizeName(Name).c_str());
    return VrnDspDbKernelObjName(KernelObject);
}

// MarkerStart is the index of the marker's underscore and RunEnd the index just past the run:
// "box_@000012_a" gives 3, 11 and the id 12. Both stay untouched when the result is -1.
int64_t VrnDspDbGetNameIdAt(const char *Name, size_t *MarkerStart, size_t *RunEnd)
{
    if (Name == nullptr)
        return -1;
    // The first marker that is followed by a valid run carries the id: a
    // name like "part_@1_of_2_@000012" has its id in the second.
    for (const char *marker = std::strstr(Name, kIdMarker); marker != nullptr;
         marker = std::strstr(marker + 1, kIdMarker)) {
        const char *run = marker + 1;
        const char *end = std::strchr(run, '_');
        if (end == nullptr)
            end = run + std::strlen(run);
        // A run that is too short does not end the search: "_@1" spans three characters and is
        // passed over for a later marker.
        if (static_cast<size_t>(end - marker) < kMinMarkedRun)
            continue;
        bool valid = true;
        for (const char *c = run; c < end && valid; ++c)
            valid = IsDigit(*c) || *c == '@';
        const int64_t id = valid ? ReadRunId(run) : -1;
        if (id < 0)
            continue;
        if (MarkerStart != nullptr)
            *MarkerStart = static_cast<size_t>(marker - Name);
        if (RunEnd != nullptr)
            *RunEnd = static_cast<size_t>(end - Name);
        return id;
    }
    return -1;
}

int64_t VrnDspDbGetNameId(const char *Name) { return VrnDspDbGetNameIdAt(Name, nullptr, nullptr); }

// An id of 0 is refused like a missing one. Base receives the text before the marker and stays
// untouched when the result is -1.
int64_t VrnDspDbEditableNameId(const std::string &Name, std::string *Base)
{
    size_t markerStart = 0;
    const int64_t id = VrnDspDbGetNameIdAt(Name.c_str(), &markerStart, nullptr);
    if (id <= 0)
        return -1;
    // The system writes six digits: a shorter run is not an id it made.
    const size_t runStart = markerStart + 1;
    const size_t runEnd = Name.find('_', runStart);
    const size_t runLength = (runEnd == std::string::npos ? Name.size() : runEnd) - runStart;
    if (runLength < 6)
        return -1;
    if (Base != nullptr)
        *Base = Name.substr(0, markerStart);
    return id;
}

std::string VrnDspDbMakeUniqueName(const char *Name, int64_t Id, bool Temporary)
{
    if (Name == nullptr || *Name == '\0')
        Name = "None";
    // A negative Id draws a new one and so moves the counter; a caller that only rewrites a name
    // passes its own Id.
    if (Id < 0)
        Id = VrnDspDbNextId(Temporary);
    size_t markerStart = 0, runEnd = 0;
    // An existing id is replaced where it stands and the text behind it is kept: "box_@000012_a"
    // with 15 becomes "box_@000015_a". Otherwise the marker and the id go at the end.
    if (VrnDspDbGetNameIdAt(Name, &markerStart, &runEnd) >= 0)
        return std::string(Name, markerStart) + kIdMarker + FormatId(Id) + (Name + runEnd);
    std::string base(Name);
    DropSixDigitSuffixes(base);
    return base + kIdMarker + FormatId(Id);
}

// Both kinds move the counter. From 7, an ordinary call returns 8 and a temporary one 7 plus the
// offset. The limit leaves room for that offset, so the addition cannot overflow; at the limit the
// counter stays and its values repeat.
int64_t VrnDspDbNextId(bool Temporary)
{
    int64_t previous = IdCounter;
    if (IdCounter < std::numeric_limits<int64_t>::max() - kVrnDspTemporaryIdOffset)
        ++IdCounter;
    else
        KelmoLogPrintMsg("Object id counter exhausted.\n", kKelmoLogError);
    return Temporary ? previous + kVrnDspTemporaryIdOffset : IdCounter;
}

// A value outside the range is ignored, so passing 0 simply reads the counter. The next ordinary
// id is one above the value set here.
int64_t VrnDspDbSetIdCounter(int64_t Value)
{
    if (Value > 0 && Value < std::numeric_limits<int64_t>::max() - kVrnDspTemporaryIdOffset)
        IdCounter = Value;
    return IdCounter;
}

void VrnDspDbReleaseIds(VrnDspDbObjectClass *Object)
{
    if (Object == nullptr)
        return;
    Object->UniqueId = -1;
    const char *name = VrnDspDbKernelObjName(Object->KernelObj);
    // Only a name with a positive id is rewritten; a plain name would otherwise gain a marker it
    // never had.
    if (VrnDspDbGetNameId(name) > 0) {
        std::string placeholder = VrnDspDbMakeUniqueName(name, kVrnDspPlaceholderId, false);
        VrnDspDbSetKernelObjName(Object->KernelObj, placeholder.c_str());
    }
    for (VrnDspDbObjectClass *child : Object->Children)
        VrnDspDbReleaseIds(child);
}

// Min and Max are read as well as written, so the caller must set them first; this lets one range
// grow over several objects.
void VrnDspDbWidenIdRange(const VPObjectStruct *KernelObject, int64_t *Min, int64_t *Max)
{
    ForEachNamedObject(const_cast<VPObjectStruct *>(KernelObject), [&](VPObjectStruct *Object) {
        int64_t id = VrnDspDbGetNameId(Object->ObjName);
        if (id <= 0)
            return;
        if (id < *Min)
            *Min = id;
        if (id > *Max)
            *Max = id;
    });
}

void VrnDspDbGetIdRange(const VPObjectStruct *KernelObject, int64_t *Min, int64_t *Max)
{
    *Min = std::numeric_limits<int64_t>::max();
    *Max = -std::numeric_limits<int64_t>::max();
    // The range starts reversed, so a hierarchy without ids leaves Min above Max, which callers
    // can test for.
    VrnDspDbWidenIdRange(KernelObject, Min, Max);
}

void VrnDspDbShiftKernelIds(VPObjectStruct *KernelObject, int64_t Offset)
{
    ForEachNamedObject(KernelObject, [&](VPObjectStruct *Object) {
        int64_t id = VrnDspDbGetNameId(Object->ObjName);
        if (id <= 0)
            return;
        int64_t shifted = ShiftedId(id, Offset);
        // A refused shift keeps the old name. Ids quoted in attribute texts are not touched here;
        // VrnDspDbShiftAttribIds does those.
        if (shifted >= 0)
            VPSetObjectName(Object, VrnDspDbMakeUniqueName(Object->ObjName, shifted, false).c_str());
    });
}

// Only names between double quotes are changed: with an Offset of 100, "box_@000012" in quotes
// becomes "box_@000112", and a quoted name without an id is copied as it is. Quotes are paired in
// order, with no escape character.
std::string VrnDspDbShiftQuotedIds(const char *Text, int64_t Offset)
{
    if (Text == nullptr)
        return std::string();
    std::string shifted;
    const char *rest = Text;
    while (const char *open = std::strchr(rest, '"')) {
        const char *close = std::strchr(open + 1, '"');
        // Returning Text itself also discards the names already shifted in this call.
        if (close == nullptr)
            return Text; // an unmatched quote: nothing is touched
        std::string name(open + 1, close);
        int64_t id = VrnDspDbGetNameId(name.c_str());
        int64_t newId = id > 0 ? ShiftedId(id, Offset) : -1;
        if (newId >= 0)
            name = VrnDspDbMakeUniqueName(name.c_str(), newId, false);
        shifted.append(rest, open + 1);
        shifted += name;
        shifted += '"';
        rest = close + 1;
    }
    shifted += rest;
    return shifted;
}

void VrnDspDbShiftAttribIds(VPObjectStruct *KernelObject, int64_t Offset)
{
    static constexpr VornAttrIDType kTexts[] = {VRN_DSP_ATTR_PARAMS, VRN_DSP_ATTR_AUX_PARAMS,
                                                VRN_DSP_ATTR_DEPENDENTS};
    ForEachNamedObject(KernelObject, [&](VPObjectStruct *Object) {
        for (VornAttrIDType id : kTexts) {
            const char *text = AttrIDGetObjectStrAttrib(Object, id);
            if (text != nullptr) {
                // The new text is complete in its own string before the attribute is set, since
                // text may point into the value about to be replaced.
                std::string shifted = VrnDspDbShiftQuotedIds(text, Offset);
                AttrIDSetObjectStrAttrib(Object, id, shifted.c_str());
            }
        }
    });
}
