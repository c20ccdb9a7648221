// GUI-side built-ins of the script language.
#include "VornBuiltinsGui.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "VornInterpErrors.h"
#include "VrnDspFormat.h"
#include "VornInterpState.h"
#include "VornObjDB.h"
#include "VornReplacingFile.h"
#include "VrnInterpHost.h"
#include "geom.h"

namespace
{

constexpr int kInfoLevel = 3, kInterpLevel = 4;
constexpr int kSceneBackLinkId = 479;
constexpr double kTimeResetTol = 1e-5;
constexpr int kNumber = 2, kPoint = 3, kVector = 4, kPlane = 5;

// The name outlives the file: it is kept when a log is closed, and a later nonzero number opens a
// log under it.
std::string LogName;
// The log takes its target's place when it is closed (a new name, or the
// program's end); until then the old file stays as it was.
std::unique_ptr<VornReplacingFile> LogFile;

void Out(int Level, const std::string &Text) { VrnInterpGetHost().Output(Level, Text); }

// Numbers of the text read with the blank-separated form, else the
// comma-separated one; false unless Count of them are there.
bool ReadNumbers(const std::string &Text, int Count, double *Values)
{
    // Both tables are indexed by Count - 1, so Count must be 1 to 4. Each call passes four
    // pointers; sscanf ignores those its format does not use, so Values needs room for Count
    // numbers only.
    static const char *const kBlank[] = {"%lf", "%lf %lf", "%lf %lf %lf", "%lf %lf %lf %lf"};
    static const char *const kComma[] = {"%lf", "%lf,%lf", "%lf,%lf,%lf", "%lf,%lf,%lf,%lf"};
    const char *text = Text.c_str();
    double *v = Values;
    // On "1,2,3" the blank form stops at the first comma and returns 1 instead of 3, so the comma
    // form is tried. Text after the last number is ignored. When both forms fail, Values may
    // already be partly overwritten.
    if (std::sscanf(text, kBlank[Count - 1], &v[0], &v[1], &v[2], &v[3]) == Count)
        return true;
    return Count > 1 && std::sscanf(text, kComma[Count - 1], &v[0], &v[1], &v[2], &v[3]) == Count;
}

// A copy ready for the scene: unlinked, polygons as rings, members likewise.
void PrepareForScene(VPObjectStruct *Obj, int Depth)
{
    constexpr int kMaxDepth = 1000;
    // Bounds the recursion on very deeply nested lists; members below this depth are left as they
    // are.
    if (Depth > kMaxDepth)
        return;
    Obj->Pnext = nullptr;
    if (Obj->ObjType == VP_OBJ_POLY && VP_IS_POLYGON_OBJ(Obj))
        GMVrtxListToCircOrLin(Obj->U.Pl, TRUE);
    else if (Obj->ObjType == VP_OBJ_LIST_OBJ)
        for (int i = 0; VPObjectStruct *member = VPListObjectGet(Obj, i); ++i)
            PrepareForScene(member, Depth + 1);
}

void StopLogging(bool Close)
{
    // Logging is switched off first while the stream stays known, so LOGFILE(0) flushes the file
    // but keeps it open.
    VornInterpSetLogFile(LogFile != nullptr ? LogFile->Stream() : nullptr, false);
    if (LogFile == nullptr)
        return;
    LogFile->Flush();
    if (!Close)
        return;
    // Moving the file out leaves LogFile null at once, so the log counts as closed whether or not
    // Close succeeds. The interpreter drops its stream pointer before the stream is closed and
    // cannot write to a dead one.
    std::unique_ptr<VornReplacingFile> file = std::move(LogFile);
    VornInterpSetLogFile(nullptr, false);
    std::string reason;
    if (!file->Close(reason))
        VornInterpPrintf("Failed to save log file \"%s\" (%s); the old file is kept", LogName.c_str(),
                         reason.c_str());
}

} // namespace

void VornDBPrintAllObjs(const double *Full)
{
    const bool full = VornRoundToInt(*Full) != 0;
    Out(kInterpLevel, "VORN Interpreter objects:\n\n");
    const VornObjDBStack &db = VornObjDB();
    // Goes through each scope in turn and follows the objects linked in it. The full form adds an
    // indent before the name and the host's description after it.
    for (int s = 0; s < db.NumScopes; ++s)
        for (const VPObjectStruct *obj = db.Scopes[s]; obj != nullptr; obj = obj->Pnext) {
            if (full)
                Out(kInfoLevel, "    ");
            Out(kInfoLevel, VrnDspFormatText("Object \"%s\", type \"%s\".\n", VPGetObjectName(obj),
                                             VPObjTypeAsString(obj)));
            if (full)
                Out(kInterpLevel, VrnInterpGetHost().DescribeObject(obj));
        }
}

void VornDBFreeObject(VPObjectStruct *Obj)
{
    if (Obj == nullptr)
        return;
    // The order matters: the scene entry is deleted by name while the object still exists to give
    // it, then the object leaves the database, and only then is it freed, so the database never
    // links to freed memory.
    VrnInterpGetHost().DeleteSceneObject(VPGetObjectName(Obj));
    VornDBUnlinkObject(Obj);
    VPFreeObject(Obj); // the reference the argument held
}

void VornDBUpdateParams(VPObjectStruct *Obj, const char *FuncId, VPObjectStruct *Values)
{
    VrnInterpGetHost().UpdateObjParams(Obj, Values, FuncId);
    Out(kInfoLevel, VrnDspFormatText("GUpdateParams invoked on object \"%s\", Kelmo ID \"%s\"\n",
                                     VPGetObjectName(Obj), FuncId));
}

VPObjectStruct *VornInputStdinObject(const double *Kind)
{
    std::string line;
    // A prompt that gives no line counts as an empty one.
    if (!VrnInterpGetHost().AskLine("Vorn Interpreter get line:", line))
        line.clear();
    double v[4] = {};
    switch (VornRoundToInt(*Kind)) {
    case kNumber:
        if (ReadNumbers(line, 1, v))
            return VPGenNUMValObject(v[0]);
        break;
    case kPoint:
        if (ReadNumbers(line, 3, v))
            return VPGenPTObject(&v[0], &v[1], &v[2]);
        break;
    case kVector:
        if (ReadNumbers(line, 3, v))
            return VPGenVECObject(&v[0], &v[1], &v[2]);
        break;
    case kPlane:
        if (ReadNumbers(line, 4, v))
            return VPGenPLANEObject(&v[0], &v[1], &v[2], &v[3]);
        break;
    default:
        break;
    }
    // Reached for an unknown kind and for text that does not fit the kind asked for: "1 2"
    // requested as a point comes back as the string "1 2". A script can tell by the type of the
    // result.
    return VPGenSTRObject(line.c_str());
}

void VornLogPrintSetup(VPObjectStruct *Arg)
{
    if (Arg->ObjType == VP_OBJ_STRING) {
        // The old log is closed before the name changes, because its error message uses LogName.
        // Setting a name opens nothing; that waits for a nonzero number.
        StopLogging(true);
        LogName = Arg->U.Str;
        return;
    }
    if (VornRoundToInt(Arg->U.R) == 0) {
        StopLogging(false);
        return;
    }
    if (LogFile != nullptr)
        return; // a number does not resume a log stopped by LOGFILE(0)
    std::string reason;
    LogFile = VornReplacingFile::Open(LogName, reason);
    if (LogFile == nullptr) {
        VornInterpPrintf("Failed to open log file \"%s\"", LogName.c_str());
        VornInterpPrintf("(%s)", reason.c_str());
        return;
    }
    // Writing to the log starts only once the file is open, so a failed open leaves the
    // interpreter without a log.
    VornInterpSetLogFile(LogFile->Stream(), true);
}

const char *VornLogFileName() { return LogName.c_str(); }

bool VornLogFileOpen() { return LogFile != nullptr; }

void DosChangeDir(const char *Dir)
{
    if (chdir(Dir) != 0) {
        // Not reported, as the script language has it.
    }
}

void DosSystem(const char *Command)
{
    // Text still buffered in this process is written out first, so it appears before the command's
    // own output.
    std::fflush(stdout);
    const int status = std::system(Command);
    if (status == 0)
        return;
    VornInterpPutStr("Undefined error in attempt to run command");
    // std::system gives -1 when no child process could be made; otherwise the value is a wait
    // status that the macros take apart. A command the shell cannot find counts as started and
    // ends with exit status 127.
    if (status == -1)
        VornInterpPutStr("The command could not be started.");
    else if (WIFEXITED(status))
        VornInterpPrintf("Exit status %d.", WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
        VornInterpPrintf("Ended by signal %d.", WTERMSIG(status));
}

double DosGetTime(double Reset)
{
    // Only the size of Reset counts: 1 and -1 both pass TRUE, while 0 or a value within 1e-5 of it
    // passes FALSE.
    return VornCPUTime(std::fabs(Reset) > kTimeResetTol ? TRUE : FALSE);
}

void MilisecondSleep(const double *MilliSeconds) { VornSleep(VornRoundToInt(*MilliSeconds)); }

void VornDispViewObjectClear(VPObjectStruct *Obj, const double *Flags)
{
    (void)Obj, (void)Flags;
    Out(kInterpLevel, "Warning: VORN view commands are ignored.\n");
}

void VornDispViewObject(VPObjectStruct *Obj)
{
    (void)Obj;
    Out(kInterpLevel, "Warning: VORN view commands are ignored.\n");
}

void VornDispSetCrntDisplay(const double *Display) { (void)Display; }

void VornClientWrite(const double *Handle, VPObjectStruct *Obj)
{
    (void)Handle;
    // The scene gets a deep copy, so the relinking and attribute changes below do not touch the
    // script's own object. The copy is handed to the host at the end and is not freed here.
    VPObjectStruct *copy = VPCopyObject(nullptr, Obj, TRUE);
    if (copy == nullptr)
        return;
    PrepareForScene(copy, 0);
    // The deep copy can bring the original's scene back-link along; it is removed so that the new
    // object does not carry a link belonging to another.
    AttrIDFreeObjectAttribute(copy, kSceneBackLinkId);
    if (VornStatePropagateNames() != 0)
        VPPropagateObjectName(copy, VPGetObjectName(copy));
    VrnInterpGetHost().InsertResultObject(copy);
}

VPObjectStruct *VornClientRead(const double *Handle, const double *Timeout)
{
    (void)Handle, (void)Timeout;
    return nullptr;
}

VPObjectStruct *VornClientCursor(const double *Handle)
{
    (void)Handle;
    return nullptr;
}

void VornClientClose(const double *Handle, const double *Kill) { (void)Handle, (void)Kill; }

double VornClientExecute(const char *Program)
{
    (void)Program;
    return 0.0;
}
