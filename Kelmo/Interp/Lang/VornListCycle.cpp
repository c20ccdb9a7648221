#include "VornListCycle.h"

#include <unordered_set>
#include <vector>

namespace {

struct Frame {
    const VPObjectStruct *List;
    int Next;
};

} // namespace

// Depth-first over the list hierarchy with an explicit stack, so that deep but
// acyclic lists cannot overflow the C stack either.
bool VornListHoldsItself(const VPObjectStruct *Obj)
{
    if (Obj == nullptr || Obj->ObjType != VP_OBJ_LIST_OBJ)
        return false;
    std::unordered_set<const VPObjectStruct *> onPath{Obj};
    std::unordered_set<const VPObjectStruct *> finished;
    std::vector<Frame> stack{{Obj, 0}};
    while (!stack.empty()) {
        Frame &top = stack.back();
        const VPObjectStruct *member = VPListObjectGet(top.List, top.Next++);
        if (member == nullptr) {
            onPath.erase(top.List);
            finished.insert(top.List);
            stack.pop_back();
            continue;
        }
        if (member->ObjType != VP_OBJ_LIST_OBJ || finished.count(member) != 0)
            continue;
        if (onPath.count(member) != 0)
            return true;
        onPath.insert(member);
        stack.push_back({member, 0});
    }
    return false;
}
