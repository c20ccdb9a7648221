// The on-assignment hook: top-level assignments, after start-up and while the
// scene database's option is on, hand a copy of the object to the host.
#include <string>

#include "VornInterpEntry.h"
#include "VornObjDB.h"
#include "VrnDspFormat.h"
#include "VrnInterpHost.h"

namespace
{

// Offers a copy of an assigned object to the host, stripped of the parameter attributes of its
// list members. VrnDspOnAssignment drops the cases that are not to be stored, then settles the
// name before the insertion, so that copy, script and original agree.
constexpr int kStartupDone = 2;
constexpr int kMaxStripDepth = 1000;

void StripMembers(VPObjectStruct *Obj, int Depth)
{
    // The depth limit ends the recursion even if a list contains itself. The outermost object's
    // own attributes stay, since only members are stripped.
    if (Obj == nullptr || Obj->ObjType != VP_OBJ_LIST_OBJ || Depth > kMaxStripDepth)
        return;
    int length = VPListObjectLength(Obj);
    for (int i = 0; i < length; ++i) {
        VPObjectStruct *member = VPListObjectGet(Obj, i);
        AttrIDFreeOneAttribute(&member->Attr, VORN_ATTR_ID_PARAMS);
        AttrIDFreeOneAttribute(&member->Attr, VORN_ATTR_ID_AUX_PARAMS);
        StripMembers(member, Depth + 1);
    }
}

} // namespace

void VrnDspStripParamAttrs(VPObjectStruct *Obj) { StripMembers(Obj, 0); }

void VrnDspOnAssignment(VPObjectStruct *Obj, int UserCallDepth)
{
    VrnInterpHost &host = VrnInterpGetHost();
    std::string name = VPGetObjectName(Obj);
    if (host.StartupStage() < kStartupDone)
        return;
    if (Obj->ObjType == VP_OBJ_LIST_OBJ && VPListObjectLength(Obj) == 0)
        return;
    VPObjectStruct *copy = VPCopyObject(nullptr, Obj, TRUE);
    if (copy == nullptr)
        return;
    if (copy->ObjType == VP_OBJ_LIST_OBJ)
        VrnDspStripParamAttrs(copy);
    // The copy belongs to this function until it is inserted, so this exit must free it.
    if (UserCallDepth != 0 || !host.InsertObjsToDB()) {
        VPFreeObject(copy);
        return;
    }
    // A name the host does not know yet is made unique. The old name was saved at the top, so
    // ReplaceInScript can still find it.
    if (host.NameId(name) < 0 && !VornIsSystemVariable(name.c_str())) {
        std::string unique = host.MakeUniqueName(name);
        VPSetObjectName(copy, unique.c_str());
        host.ReplaceInScript(name, unique);
        VPSetObjectName(Obj, unique.c_str());
    }
    host.InsertResultObject(copy);
}

std::string VornInterpGenViewLine(const char *Name)
{
    return VrnDspFormatText("viewobj(%s);\n", Name);
}

std::string VornInterpGenAssignLine(const char *Name, const char *Expression)
{
    return VrnDspFormatText("\n%s = %s;", Name, Expression);
}
