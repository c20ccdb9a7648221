// The leaves of an object tree in order, lists opened at every depth: the
// visualisations pair geometry and property leaf by leaf.
#ifndef VORN_USER_OBJ_LEAVES_H
#define VORN_USER_OBJ_LEAVES_H

#include <vector>

#include "vp.h"

namespace vorn_user
{

inline void Leaves(const VPObjectStruct *Obj, std::vector<const VPObjectStruct *> &Out)
{
    if (Obj == nullptr)
        return;
    if (Obj->ObjType == VP_OBJ_LIST_OBJ) {
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); i++)
            Leaves(m, Out);
        return;
    }
    Out.push_back(Obj);
}

} // namespace vorn_user

#endif
