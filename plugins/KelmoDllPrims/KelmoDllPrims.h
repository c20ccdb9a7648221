// The group "Polygonal Primitives": three menu widgets (type, rational form,
// fineness), the type/fineness panel and nine constructors, with the mouse
// and spatial placement of polygons, boxes and spheres.
#ifndef KELMO_DLL_PRIMS_H
#define KELMO_DLL_PRIMS_H

#include "VrnMdlrKit.h"

// The plug-in-wide settings new panels start from (never saved).
int &KelmoPrimsFineness();
int &KelmoPrimsRational();
// A fineness as the kernel's resolution: odd values one lower, low 16 bits.
inline int KelmoPrimsResolution(int Fineness)
{
    return Fineness & 0xFFFE;
}

// The three menu widgets and the type/fineness panel.
void KelmoPrimsMenuType(VrnMdlrFuncInfoStruct *FI);
void KelmoPrimsMenuRational(VrnMdlrFuncInfoStruct *FI);
void KelmoPrimsMenuFineness(VrnMdlrFuncInfoStruct *FI);
void KelmoPrimsTypeFineness(VrnMdlrFuncInfoStruct *FI);

// The constructors.
void KelmoPrimsPoint(VrnMdlrFuncInfoStruct *FI);
void KelmoPrimsPoly(VrnMdlrFuncInfoStruct *FI);
void KelmoPrimsBox(VrnMdlrFuncInfoStruct *FI);
void KelmoPrimsGBox(VrnMdlrFuncInfoStruct *FI);
void KelmoPrimsSphere(VrnMdlrFuncInfoStruct *FI);
void KelmoPrimsCylinder(VrnMdlrFuncInfoStruct *FI);
void KelmoPrimsCone(VrnMdlrFuncInfoStruct *FI);
void KelmoPrimsTCone(VrnMdlrFuncInfoStruct *FI);
void KelmoPrimsTorus(VrnMdlrFuncInfoStruct *FI);

// Hands a made object to the host: converted to triangles first when
// TrianglesOnly is set (a non-polygonal object is kept, with the status
// message), renamed to Name, inserted.
void KelmoPrimsInsert(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, const char *Name,
                      bool TrianglesOnly);

#endif
