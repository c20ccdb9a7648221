// The interpreter's object data base: every script variable is a kernel object
// named after it, kept in a stack of at most 100 scopes (the global scope at
// the bottom). Names resolve from the innermost scope outwards. A scope is a
// chain of objects linked through their Pnext; the data base holds one
// reference to every object linked into a scope.
#ifndef KELMO_INTERP_VORN_OBJ_DB_H
#define KELMO_INTERP_VORN_OBJ_DB_H

#include "vp.h"

inline constexpr int kVornObjDBMaxScopes = 100;

struct VornObjDBStack {
    int NumScopes = 1;
    VPObjectStruct *Scopes[kVornObjDBMaxScopes] = {};
};

namespace vorn_objdb
{
extern VornObjDBStack Database;
}
// The one data base of the interpreter.
inline VornObjDBStack &VornObjDB() { return vorn_objdb::Database; }

// What the objects found by name depend on, beside the objects' own names:
// while the mark stays equal, a name finds the object it found when the mark
// was taken, so a caller may keep that object instead of searching again
// (keeping its name pointer too: renaming the object gives it a new one).
// Changes bumps on every object created, linked, unlinked or removed;
// InnermostPush tells the innermost scope's push apart from another pushed
// at the same depth after a pop. Pushes and pops themselves change neither,
// so a call's scopes come and go without the marks of outer scopes moving.
struct VornDBBindingMark {
    unsigned long long Changes = 0;
    unsigned long long InnermostPush = 0;
    int NumScopes = 0;
    bool operator==(const VornDBBindingMark &) const = default;
};
namespace vorn_objdb
{
// The counts behind VornDBCurrentMark (VornObjDB.cpp keeps them).
extern unsigned long long Changes;
extern unsigned long long PushedAs[kVornObjDBMaxScopes];
} // namespace vorn_objdb
inline VornDBBindingMark VornDBCurrentMark()
{
    const int scopes = VornObjDB().NumScopes;
    return {vorn_objdb::Changes, vorn_objdb::PushedAs[scopes - 1], scopes};
}

// The object of that name in the innermost scope that holds one, or null.
VPObjectStruct *VornDBFindObject(const char *Name);
// The same, searched only in the innermost scope.
VPObjectStruct *VornDBFindObjectInnermost(const char *Name);
// A new object of undefined type with the name, linked at the head of the
// innermost scope (the scope holds its one reference).
VPObjectStruct *VornDBCreateUndefined(const char *Name);
// Puts Obj at the head of the innermost scope and raises its count by one.
void VornDBLinkObject(VPObjectStruct *Obj);
// Finds the scope that holds Obj (innermost first), takes it out and frees
// it (the free honours the reference count). False when no scope holds it.
bool VornDBUnlinkObject(VPObjectStruct *Obj);
// Takes Obj out of the scope that holds it without freeing it; the caller
// takes over the data base's reference. False when no scope holds it.
bool VornDBDetachObject(VPObjectStruct *Obj);
// Finds the object of that name in the innermost scope that holds one and,
// only when it is of undefined type, unlinks and frees it.
void VornDBRemoveUndefinedByName(const char *Name);
// Pushes a chain as the new innermost scope. False (with "Error: Stack of
// Object DB is full.\n" printed) when 100 scopes are in use; the chain then
// stays the caller's.
bool VornDBPushScope(VPObjectStruct *ObjList);
// Frees the innermost scope's objects and drops the scope; never drops the
// global one.
void VornDBPopScope();
// Drops the innermost scope (never the global one) and hands its chain, with
// the data base's references, to the caller.
VPObjectStruct *VornDBTakeScope();
// Creates the system variables in the innermost scope.
void VornSetSystemVariables();
// Frees every scope, leaves one empty global scope.
void VornDBClearAll();
// Removes every object of undefined type from all scopes, reporting each.
void VornDBRemoveUndefined();
// True when the name is one of the twelve system variables (any case).
bool VornIsSystemVariable(const char *Name);

// The value of MACHINE on this platform (LINUX).
inline constexpr int kVornMachineLinux = 12;

#endif
