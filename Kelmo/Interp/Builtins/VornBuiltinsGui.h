// The built-ins that connect a script with the program around it: VARLIST and
// FREE (which also reach the scene), GUPDATEPARAMS, GETLINE, LOGFILE, CHDIR,
// SYSTEM, TIME, MSLEEP, the view procedures (ignored) and the client
// procedures (CLNTWRITE puts the object into the scene, the others do
// nothing). Everything outside the interpreter goes through VrnInterpHost.
#ifndef KELMO_INTERP_VORN_BUILTINS_GUI_H
#define KELMO_INTERP_VORN_BUILTINS_GUI_H

#include "vp.h"

void VornDBPrintAllObjs(const double *Full);
// Takes over the reference its argument node held.
void VornDBFreeObject(VPObjectStruct *Obj);
void VornDBUpdateParams(VPObjectStruct *Obj, const char *FuncId, VPObjectStruct *Values);
VPObjectStruct *VornInputStdinObject(const double *Kind);
void VornLogPrintSetup(VPObjectStruct *Arg);
void DosChangeDir(const char *Dir);
void DosSystem(const char *Command);
double DosGetTime(double Reset);
void MilisecondSleep(const double *MilliSeconds);
void VornDispViewObjectClear(VPObjectStruct *Obj, const double *Flags);
void VornDispViewObject(VPObjectStruct *Obj);
void VornDispSetCrntDisplay(const double *Display);
void VornClientWrite(const double *Handle, VPObjectStruct *Obj);
VPObjectStruct *VornClientRead(const double *Handle, const double *Timeout);
VPObjectStruct *VornClientCursor(const double *Handle);
void VornClientClose(const double *Handle, const double *Kill);
double VornClientExecute(const char *Program);

// The log file's name and state (for tests): the name set last, and whether
// a log file is open.
const char *VornLogFileName();
bool VornLogFileOpen();

#endif
