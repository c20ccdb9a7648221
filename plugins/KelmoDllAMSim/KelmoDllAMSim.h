// The additive-manufacturing simulator: a G-code program played back in the
// views as the part it prints. The local data (the panel's values and the
// simulator record) and the operations its units share.
#ifndef KELMO_DLL_AM_SIM_H
#define KELMO_DLL_AM_SIM_H

#include <cstdio>
#include <string>
#include <vector>

#include "KelmoDllExtensions.h"
#include "VrnMdlrKitData.h"
#include "vp_formats.h"

inline constexpr double kAMSimInfinity = 2.3197171528332553e25;
inline constexpr int VRN_MDLR_AM_SIM_NUM_OF_TOOLS = 8;
// A container holds about this many polygons before the next one opens, so
// that a growing print redraws one small object, not the whole part.
inline constexpr int kAMSimContainerSize = 5000;
// Rows of the display table past the eight tools.
enum AMSimRow { kRowFI = 8, kRowFO = 9, kRowGG = 10, kRowBS = 11, kAMSimNumRows = 12 };
// Kernel attributes: the time a piece was laid, a container's tool, transparency, colour text.
inline constexpr int kAttrLaidAt = 531;
inline constexpr int kAttrToolIdx = 613;
inline constexpr int kAttrTransp = 620;
inline constexpr int kAttrColourText = 204;

inline constexpr const char *kAMSimFileFilter =
    "RE:CNC files (*.(c)nc)|*.nc;*.cnc;*.gcode|All files (*.*)|*.*";

struct AMSimDisplayRow {
    double R, G, B, Transp, RelSpd;
};

class VrnMdlrAMSimLclClass;

// The simulator record: the parser and what the playback has built. The
// containers are shown as temporaries of the function; the host owns them
// once shown, the record keeps its pointers to reach them again.
struct VrnMdlrAMSimStruct {
    VPNCGCodeParserStruct *Parser = nullptr;
    VPObjectStruct *NCGeom = nullptr;
    VPObjectStruct *G0GeomAll = nullptr;
    VPObjectStruct *G1GeomAll = nullptr;
    VPObjectStruct *G0Geom = nullptr;
    VPObjectStruct *G1Geom = nullptr;
    VPObjectStruct *PrintBed = nullptr;
    VPObjectStruct *PrintHeadCone = nullptr;
    std::vector<VPObjectStruct *> TempObjs; // displayed, following the part's orientation
    std::vector<VPObjectStruct *> Shown;    // every object handed to the display
    std::vector<VPObjectStruct *> G1Containers, G0Containers; // by their numbers
    int NumLines = 0;
    int CurLine = 0;
    int G1Count = 0;
    int G0Count = 0;
    int CurToolIdx = -1;
    int LineChanged = 0;
    double RelSpeed = 1.0;
    double PrevPos[3] = {kAMSimInfinity, 0.0, 0.0};
    double PrevDir[3] = {kAMSimInfinity, 0.0, 0.0};
    double PrevNrml[3] = {0.0, 0.0, 0.0};
    double PrevBiNrml[3] = {0.0, 0.0, 0.0};
    int PrevMotionType = 7;
    std::vector<std::string> Lines;
    VrnMdlrFuncInfoStruct *FI = nullptr;
    VrnMdlrAMSimLclClass *Data = nullptr;
};

class VrnMdlrAMSimLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrAMSimLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrAMSimLclClass() override;

    AMSimDisplayRow Row(int Index) const;

    int Speed = 100;
    double ScaleXYZ = 0.03;
    VrnMdlrFileParamStruct NCFile{kAMSimFileFilter, ""};
    double AnimCtrl = 0.0;
    KelmoMdlrDllListValsClass *GCodeLines = nullptr;
    KelmoMdlrDllListValsClass *DispProps = nullptr;
    int DrawG0Lines = 0;
    int FixPrintLocation = 1;
    int RandomRGB = 0;
    int DrawPrintBed = 1;
    int ExceedABC = 1;
    double Radius = 0.5;
    int StitchPolys = 1;
    VrnMdlrOptionsParamStruct RotOrders{";AB;AC;BC;BA;CA;CB:6", 0};
    int SingleStep = 0;
    double SpeedFactor = 1.0;
    VrnMdlrAMSimStruct Sim;
    int RotOrder = 0;
    double ZOffset = 0.5;
    int DrawHeadCone = 1;
    double AAxisRange[3] = {-90.0, 90.0, 0.0};
    double BAxisRange[3] = {-90.0, 90.0, 0.0};
    double CAxisRange[3] = {0.0, 360.0, 0.0};
    double ApexAngle = 30.0;
    int SavedResolution = 0;
    int State = 1; // 0 playing, 1 stopped, 2 paused
};

// The handler of VRN_MDLR_AM_SIM.
void AMSimModelingFunc(VrnMdlrFuncInfoStruct *FI);
// The fineness shared by every panel of the function (one value for the library).
int &AMSimFineness();

// The file and the line window.
void AMSimLoadGCodeFile(VrnMdlrAMSimStruct *Sim);
void AMSimUpdateLinesList(VrnMdlrAMSimStruct *Sim);
void AMSimGCodeIndexChanged(void *Sim);
// The first row and the number of rows of the line window around CurLine.
void AMSimLineWindow(int CurLine, int NumLines, int &First, int &Count);
// The progress of the player: CurLine of NumLines, 0 for a file of one line or none.
double AMSimProgress(int CurLine, int NumLines);
// Reads the lines of File into the parser as the 1024-byte buffer delivers
// them; false when the file did not read to its end. NumLines gets their count.
bool AMSimReadLines(std::FILE *File, VrnMdlrAMSimStruct *Sim);

// The playback.
void AMSimIdleFunc(void *Sim);
void AMSimReset(VrnMdlrAMSimStruct *Sim);
void AMSimInitGeom(VrnMdlrAMSimStruct *Sim);
void AMSimClearTempObjs(VrnMdlrAMSimStruct *Sim);
void AMSimFreeAll(VrnMdlrAMSimStruct *Sim);
void AMSimShowTempObj(VrnMdlrAMSimStruct *Sim, VPObjectStruct *Obj, bool Track);
void AMSimRemoveTempObj(VrnMdlrAMSimStruct *Sim, VPObjectStruct *Obj);
void AMSimShowPrintBed(VrnMdlrAMSimStruct *Sim, bool On);
void AMSimShowHeadCone(VrnMdlrAMSimStruct *Sim, bool On, const double *Pos);
void AMSimMakePrintBed(VrnMdlrAMSimStruct *Sim);
void AMSimMakeHeadCone(VrnMdlrAMSimStruct *Sim);
void AMSimOrientMatrix(VrnMdlrAMSimStruct *Sim, const double Pos[3], const double Orient[3],
                       VornHmgnMatType Mat);
VPObjectStruct *AMSimAddMotion(VrnMdlrAMSimStruct *Sim, int MotionType, double Dt, double Time,
                               const double Pos[3], int ToolIdx);
void AMSimCommitStep(VrnMdlrAMSimStruct *Sim, VPObjectStruct *NewG1, VornHmgnMatType Mat,
                     const double Orient[3], int ToolIdx);
void AMSimJoinEdgeEnds(VrnMdlrAMSimStruct *Sim, double P1[3], const double T1[3], double P2[3],
                       const double T2[3]);
void AMSimSetToolAttrs(VrnMdlrAMSimStruct *Sim, VPObjectStruct *Obj, int ToolIdx);
VPObjectStruct *AMSimMakeResult(VrnMdlrAMSimStruct *Sim);
// C below 0 tested as C + 360 against its range, as the machine's table turns.
bool AMSimAnglesOutside(const double ARange[2], const double BRange[2], const double CRange[2],
                        const double Orient[3]);

#endif
