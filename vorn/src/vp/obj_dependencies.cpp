// Dependency records of objects: which variables an object's last assignment
// read (parameters), which variables read it (dependents), the text of that
// assignment and the statement bookkeeping of the re-evaluation. A record is
// a list object hung on its owner as the transient attribute "_Dependencies",
// so it is copied and freed with its owner and never written to files.
//
// Members of the record list: 0 the parameter names (a list of strings),
// 1 the dependent names (a list of strings), 2 the assignment text (string),
// 3 the last statement number, 4 the visits under that number (numbers).
#include "vp.h"
#include "common/exception_guard.h"

#include <cstring>

namespace
{

// Reads and edits one record per object, reached through an attribute on that object. The calls
// that add or set something go through RecordOf, which builds and attaches the record on first
// use; the getters and the removing calls use what is there and treat a missing record as empty.
// Ownership moves with attach and detach: an attached record belongs to the object, a detached one
// to the caller. Pointers handed out by the getters stay the record's own.
constexpr const char *kDependencyAttr = "_Dependencies";
enum { kParams = 0, kDependents, kEvalExpr, kLastStatement, kVisits, kNumMembers };

// Tests the type first because VPListObjectGet reports a fatal error for a null or non-list
// argument. Lookups can therefore be nested: Member(Member(record, kParams), 3) quietly gives null
// when the record, the name list or entry 3 is absent.
VPObjectStruct *Member(const VPObjectStruct *Record, int Index)
{
    return Record != nullptr && Record->ObjType == VP_OBJ_LIST_OBJ ? VPListObjectGet(Record, Index)
                                                                   : nullptr;
}

int Length(const VPObjectStruct *List)
{
    return List != nullptr && List->ObjType == VP_OBJ_LIST_OBJ ? VPListObjectLength(List) : 0;
}

VornAttribStruct *FindRecordAttr(const VPObjectStruct *Obj)
{
    return Obj != nullptr ? AttrFindAttribute(Obj->Attr, kDependencyAttr) : nullptr;
}

// The result still belongs to Obj. Removing calls pass Create false, so clearing names on an
// object without a record does not leave an empty one behind.
VPObjectStruct *RecordOf(VPObjectStruct *Obj, bool Create)
{
    if (Obj == nullptr)
        return nullptr;
    if (VornAttribStruct *attr = FindRecordAttr(Obj); attr != nullptr)
        return attr->U.PObj;
    if (!Create)
        return nullptr;
    VPObjectStruct *record = VPODNewDependencies();
    VPODAttachDependencies(Obj, record);
    return record;
}

// Compares with case, so "a" and "A" are two names. A null list counts as empty and gives -1, but
// Name must not be null; the callers test it first.
int FindName(const VPObjectStruct *NameList, const char *Name)
{
    int length = Length(NameList);
    for (int i = 0; i < length; ++i) {
        const VPObjectStruct *entry = Member(NameList, i);
        if (entry != nullptr && entry->ObjType == VP_OBJ_STRING &&
            std::strcmp(entry->U.Str, Name) == 0)
            return i;
    }
    return -1;
}

} // namespace

extern "C" {

VPObjectStruct *VPODNewDependencies(void)
try {
    double zero = 0.0;
    VPObjectStruct *record = VPGenLISTObject(nullptr);
    if (record == nullptr)
        return nullptr;
    // Each append takes the next position, so these calls must follow the enum's order.
    // VPODGetEvalExpr, for one, reads position 2 as a string without checking its type.
    VPListObjectAppend(record, VPGenLISTObject(nullptr));
    VPListObjectAppend(record, VPGenLISTObject(nullptr));
    VPListObjectAppend(record, VPGenSTRObject(""));
    VPListObjectAppend(record, VPGenNUMObject(&zero));
    VPListObjectAppend(record, VPGenNUMObject(&zero));
    return record;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

void VPODFreeDependencies(VPObjectStruct *Record)
try {
    VPFreeObject(Record);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

VPObjectStruct *VPODGetDependencies(const VPObjectStruct *Obj)
{
    VornAttribStruct *attr = FindRecordAttr(Obj);
    return attr != nullptr ? attr->U.PObj : nullptr;
}

// The caller must attach the returned record to an object or free it. Null means there was nothing
// to detach.
VPObjectStruct *VPODDetachDependencies(VPObjectStruct *Obj)
try {
    VornAttribStruct *attr = FindRecordAttr(Obj);
    if (attr == nullptr)
        return nullptr;
    VPObjectStruct *record = attr->U.PObj;
    attr->U.PObj = nullptr; // the attribute's free must leave the record alone
    AttrFreeOneAttribute(&Obj->Attr, kDependencyAttr);
    return record;
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return {};
}

// Takes ownership of Record. A null Record just removes and frees the present one; with a null Obj
// nothing happens and Record stays with the caller.
void VPODAttachDependencies(VPObjectStruct *Obj, VPObjectStruct *Record)
try {
    if (Obj == nullptr)
        return;
    // Attaching the record that Obj already holds must not free it, or the attribute set below
    // would point to freed memory.
    if (VPObjectStruct *old = VPODDetachDependencies(Obj); old != nullptr && old != Record)
        VPFreeObject(old);
    // RecordOf goes on using the pointer after this call, so the attribute has to hold Record
    // itself and not a copy.
    if (Record != nullptr)
        AttrSetObjAttrib(&Obj->Attr, kDependencyAttr, Record, FALSE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void VPODAddDependencyToObj(VPObjectStruct *Obj, const char *Name)
try {
    VPObjectStruct *dependents = Member(RecordOf(Obj, true), kDependents);
    // Names are kept once: adding "b" to a, b leaves the list as it is, so one delete by name is
    // enough to remove it.
    if (dependents != nullptr && Name != nullptr && FindName(dependents, Name) < 0)
        VPListObjectAppend(dependents, VPGenSTRObject(Name));
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void VPODAddParameterToObj(VPObjectStruct *Obj, const char *Name)
try {
    VPObjectStruct *params = Member(RecordOf(Obj, true), kParams);
    if (params != nullptr && Name != nullptr && FindName(params, Name) < 0)
        VPListObjectAppend(params, VPGenSTRObject(Name));
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void VPODDelDependencyFromObj(VPObjectStruct *Obj, const char *Name)
try {
    VPObjectStruct *dependents = Member(RecordOf(Obj, false), kDependents);
    if (dependents == nullptr || Name == nullptr)
        return;
    if (int index = FindName(dependents, Name); index >= 0)
        VPListObjectDelete(dependents, index, TRUE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

void VPODFreeParametersOfObj(VPObjectStruct *Obj)
try {
    VPObjectStruct *params = Member(RecordOf(Obj, false), kParams);
    // Deleting entry 0 moves the others down, so a, b, c becomes b, c, then c, then empty.
    // Dependents, text and statement numbers are kept.
    while (Length(params) > 0)
        VPListObjectDelete(params, 0, TRUE);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

int VPODGetNumParameters(const VPObjectStruct *Obj)
{
    return Length(Member(VPODGetDependencies(Obj), kParams));
}

// Null for an index outside the list. The string lives in the record, so it must be copied if it
// is needed after the parameters are freed.
const char *VPODGetParameter(const VPObjectStruct *Obj, int Index)
{
    const VPObjectStruct *entry = Member(Member(VPODGetDependencies(Obj), kParams), Index);
    return entry != nullptr && entry->ObjType == VP_OBJ_STRING ? entry->U.Str : nullptr;
}

int VPODGetNumDependents(const VPObjectStruct *Obj)
{
    return Length(Member(VPODGetDependencies(Obj), kDependents));
}

const char *VPODGetDependent(const VPObjectStruct *Obj, int Index)
{
    const VPObjectStruct *entry = Member(Member(VPODGetDependencies(Obj), kDependents), Index);
    return entry != nullptr && entry->ObjType == VP_OBJ_STRING ? entry->U.Str : nullptr;
}

const char *VPODGetEvalExpr(const VPObjectStruct *Obj)
{
    const VPObjectStruct *text = Member(VPODGetDependencies(Obj), kEvalExpr);
    // Empty text is reported as null, so callers have a single test for "no expression".
    return text != nullptr && text->U.Str != nullptr && text->U.Str[0] != '\0' ? text->U.Str
                                                                               : nullptr;
}

void VPODSetEvalExpr(VPObjectStruct *Obj, const char *EvalExpr)
try {
    VPObjectStruct *record = RecordOf(Obj, true);
    if (record == nullptr)
        return;
    VPObjectStruct *text = VPGenSTRObject(EvalExpr != nullptr ? EvalExpr : "");
    // VPListObjectInsert does not free the element it replaces, so the old text is fetched before
    // the insert and freed after it.
    VPObjectStruct *old = VPListObjectGet(record, kEvalExpr);
    VPListObjectInsert(record, kEvalExpr, text);
    VPFreeObject(old);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

// Both pointers must be valid, as they are written even without a record, in which case both
// values are 0.
void VPODGetStatement(const VPObjectStruct *Obj, int *LastStatement, int *Visits)
{
    const VPObjectStruct *record = VPODGetDependencies(Obj);
    const VPObjectStruct *last = Member(record, kLastStatement);
    const VPObjectStruct *visits = Member(record, kVisits);
    *LastStatement = last != nullptr ? static_cast<int>(last->U.R) : 0;
    *Visits = visits != nullptr ? static_cast<int>(visits->U.R) : 0;
}

void VPODSetStatement(VPObjectStruct *Obj, int LastStatement, int Visits)
try {
    VPObjectStruct *record = RecordOf(Obj, true);
    VPObjectStruct *last = Member(record, kLastStatement);
    VPObjectStruct *visits = Member(record, kVisits);
    // The numbers are changed in place, as reals; VPODGetStatement casts them back to int.
    if (last != nullptr)
        last->U.R = LastStatement;
    if (visits != nullptr)
        visits->U.R = Visits;
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

} // extern "C"
