// The four functions of the group "Kelmo Testing", which test scripts drive
// to save what they made, load data and move objects.
#ifndef KELMO_DLL_TESTING_H
#define KELMO_DLL_TESTING_H

#include "KelmoDllExtensions.h"

void KelmoTestingSetSaveFilesPath(VrnMdlrFuncInfoStruct *FI);
void KelmoTestingSave(VrnMdlrFuncInfoStruct *FI);
void KelmoTestingLoad(VrnMdlrFuncInfoStruct *FI);
void KelmoTestingTransform(VrnMdlrFuncInfoStruct *FI);

// The matrix of a transformation request (row vectors): 0 translation by
// (X, Y, Z); 1 scaling by (X, Y, Z) about (cx, cy, 0); 2 rotation by X, Y and
// Z degrees about the x, y and z axes through Center.
void KelmoTestingTransformMatrix(int Type, const double Center[3], double X, double Y, double Z,
                                 VornHmgnMatType Result);

#endif
