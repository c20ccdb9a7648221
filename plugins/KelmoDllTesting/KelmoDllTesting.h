// The functions of the group "Kelmo Testing", which test scripts drive to
// save what they made, load data, move objects and play recorded events.
#ifndef KELMO_DLL_TESTING_H
#define KELMO_DLL_TESTING_H

#include <istream>
#include <vector>

#include "KelmoDllExtensions.h"

void KelmoTestingSetSaveFilesPath(VrnMdlrFuncInfoStruct *FI);
void KelmoTestingSave(VrnMdlrFuncInfoStruct *FI);
void KelmoTestingLoad(VrnMdlrFuncInfoStruct *FI);
void KelmoTestingTransform(VrnMdlrFuncInfoStruct *FI);
void KelmoTestingPlayEvents(VrnMdlrFuncInfoStruct *FI);

// One recorded spatial event of the first hand: its code and position.
struct KelmoTestingSpatialEvent {
    int Code = 0;
    double Pos[3] = {0, 0, 0};
};
// The events of a recording, one a line: "3 code x y z" (3 is the spatial
// kind); blank lines and text after "#" are skipped. False, with no events
// and the line's number in BadLine, at the first line of another form.
bool KelmoTestingReadSpatialEvents(std::istream &In, std::vector<KelmoTestingSpatialEvent> *Events,
                                   int *BadLine);

// The matrix of a transformation request (row vectors): 0 translation by
// (X, Y, Z); 1 scaling by (X, Y, Z) about (cx, cy, 0); 2 rotation by X, Y and
// Z degrees about the x, y and z axes through Center.
void KelmoTestingTransformMatrix(int Type, const double Center[3], double X, double Y, double Z,
                                 VornHmgnMatType Result);

#endif
