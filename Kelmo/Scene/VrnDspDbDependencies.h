// Dependencies between objects made by modelling functions. The parameter
// coding (attribute 382) names the objects a creator used, each in double
// quotes; the auxiliary parameters (380) name further ones; the dependents
// text (381) of a parameter object names its users. A name matches only as a
// whole quoted name, ignoring case, so "a" is never found inside "ab".
// Dependents are separated by ',' (';' is read too).
#ifndef VRN_DSP_DB_DEPENDENCIES_H
#define VRN_DSP_DB_DEPENDENCIES_H

#include <string>
#include <vector>

struct VPObjectStruct;
class VrnDspDbObjectClass;

// Dependency updates stop at this level (a loop in the graph).
inline constexpr int kVrnDspMaxDependencyLevel = 100;

using VrnDspDbKernelObjects = std::vector<VPObjectStruct *>;

// The query context: the kernel object asked about and, optionally, a kernel
// object tree in which names are looked up instead of the database.
struct VrnDspDbDependencyStruct {
    VPObjectStruct *Object = nullptr;
    VPObjectStruct *Tree = nullptr;

    // The objects named in the parameter coding after the first (the created
    // object's own name); with LinkedOnly only those whose dependents name
    // this object.
    VrnDspDbKernelObjects GetParameters(bool LinkedOnly) const;
    // For each dependent name, the object found, once per text of its (coding
    // and auxiliary parameters) that names this object.
    VrnDspDbKernelObjects GetDependents() const;
    // In the tree, else through the database (all scenes, then temporary objects).
    VPObjectStruct *FindObject(const char *Name) const;
    bool DependsOn(const char *Name, int Depth) const;
    void RenameInParameterObjects(const char *OldName, const char *NewName) const;
};

// Quoted names of a text, in order (an unmatched quote ends the list).
std::vector<std::string> VrnDspDbQuotedNames(const char *Text);
// True when Text holds Name as a whole quoted name, ignoring case.
bool VrnDspDbTextHasQuotedName(const char *Text, const char *Name);

bool VrnDspDbDependsOnByName(const char *Name, const char *ObjectName, int Depth);
// The creator's string id (between the leading F and the first ';'), "" when none.
std::string VrnDspDbGetCreatorStrId(const VPObjectStruct *KernelObject);
// The creator's menu name, "UNKNOWN" when not registered, "" without coding.
std::string VrnDspDbGetCreatorName(const VPObjectStruct *KernelObject);
// The text of a G item directly after the header, "" when none.
std::string VrnDspDbGetCreatorGroup(const VPObjectStruct *KernelObject);

void VrnDspDbAddDependentName(VPObjectStruct *KernelObject, const char *Name);
// Removes the quoted name, ignoring case; the other names keep their case.
void VrnDspDbRemoveDependentName(VPObjectStruct *KernelObject, const char *Name);
void VrnDspDbLinkToParameters(VrnDspDbObjectClass *Object);
void VrnDspDbUnlinkFromParameters(VrnDspDbObjectClass *Object);
// Every quoted occurrence of OldName (ignoring case) becomes NewName.
std::string VrnDspDbReplaceQuotedName(const char *Text, const char *OldName, const char *NewName);
void VrnDspDbReplaceNameInDependents(VPObjectStruct *KernelObject, const char *OldName,
                                     const char *NewName);
void VrnDspDbReplaceNameInParams(VPObjectStruct *KernelObject, const char *OldName,
                                 const char *NewName);
void VrnDspDbReplaceNameInAllDependents(const VrnDspDbDependencyStruct &Context,
                                        const char *OldName, const char *NewName);
// OldName null: the object's kernel name.
bool VrnDspDbRenameInDependencies(VrnDspDbObjectClass *Object, const char *OldName,
                                  const char *NewName);
bool VrnDspDbSetDependentsLevel(VrnDspDbObjectClass *Object, int Level);
// True when the object's parameter coding names linked parameters or it has dependents.
bool VrnDspDbHasLinks(const VrnDspDbObjectClass *Object);

#endif
