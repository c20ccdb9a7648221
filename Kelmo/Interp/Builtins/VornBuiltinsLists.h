// Built-ins that take lists apart and build them up: NIL, NTH, NREF,
// GETNAME, SETNAME, SNOC, SPLITLST and INSTANCE. List indices of NTH, NREF,
// GETNAME and SETNAME count from 1.
#ifndef KELMO_INTERP_VORN_BUILTINS_LISTS_H
#define KELMO_INTERP_VORN_BUILTINS_LISTS_H

#include "vp.h"

VPObjectStruct *GetNilList();
// A copy of member N; NREF gives the member itself.
VPObjectStruct *GetNthList(VPObjectStruct *List, const double *N);
VPObjectStruct *RefNthList(VPObjectStruct *List, const double *N);
VPObjectStruct *GetSubObjectName(VPObjectStruct *List, const double *N);
void SetSubObjectName(VPObjectStruct *List, const double *N, const char *Name);
void SnocList(VPObjectStruct *Obj, VPObjectStruct *List);
VPObjectStruct *SplitLnkList2ObjList(VPObjectStruct *Obj);
VPObjectStruct *GenerateInstance(const char *Name, VPObjectStruct *MatObj);

#endif
