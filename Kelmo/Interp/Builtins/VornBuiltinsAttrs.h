// Built-ins on attributes: COLOR, AWIDTH, ADWIDTH, ATTRIB, ATTRPROP, ATTRVPROP,
// CPATTR, RMATTR (procedures that change their first argument), GETATTR,
// MERGEATTR, FINDATTR, and the vertex forms PNORMAL and PATTRIB.
//
// Values become attributes by one rule: a string a string attribute, a number
// equal to its truncation to a 32-bit integer an integer attribute, any other
// number a real one, any other object a copy of it.
#ifndef KELMO_INTERP_VORN_BUILTINS_ATTRS_H
#define KELMO_INTERP_VORN_BUILTINS_ATTRS_H

#include "vp.h"

void SetObjectAttrColor(VPObjectStruct *Obj, const double *Color);
void SetObjectAttrWidth(VPObjectStruct *Obj, const double *Width);
void SetObjectAttrDWidth(VPObjectStruct *Obj, const double *Width);
void SetObjectAttrib(VPObjectStruct *Obj, const char *Name, VPObjectStruct *Value);
void SetObjectAttribProp(VPObjectStruct *Obj, const char *Name, VPObjectStruct *Value);
void SetObject2VrtcsAttribProp(VPObjectStruct *Obj, const char *Name);
void CopyObjectAllAttribs(VPObjectStruct *Obj, VPObjectStruct *Src);
// Flags: 1 recurse into list members, 2 also every record of the geometry.
void RemoveObjectAttrib(VPObjectStruct *Obj, const char *Name, const double *Flags);
VPObjectStruct *GetObjectAttrib(VPObjectStruct *Obj, const char *Name);
VPObjectStruct *MergeObjectSimilarAttrs(VPObjectStruct *List, const char *Name,
                                        const double *KeepOthers);
VPObjectStruct *FindObjsWithAttrs(VPObjectStruct *List, const char *Name, VPObjectStruct *Value,
                                  const double *Min, const double *Max);
VPObjectStruct *SetPolyVrtxNormal(VPObjectStruct *Poly, const double *Index,
                                  VPObjectStruct *Normal);
VPObjectStruct *SetGetPolyVrtxAttrib(VPObjectStruct *Poly, const double *Index, const char *Name,
                                     VPObjectStruct *Value);

#endif
