// A pre-order walk over a kernel object and, for lists, all their elements
// at any depth (lists themselves included).
#ifndef VRN_DSP_DB_KERNEL_WALK_H
#define VRN_DSP_DB_KERNEL_WALK_H

#include "vp.h"

template <typename Visit> void VrnDspDbForEachInHierarchy(VPObjectStruct *Object, Visit &&Fn)
{
    if (Object == nullptr)
        return;
    Fn(Object);
    if (Object->ObjType == VP_OBJ_LIST_OBJ)
        for (int i = 0; VPObjectStruct *element = VPListObjectGet(Object, i); ++i)
            VrnDspDbForEachInHierarchy(element, Fn);
}

#endif
