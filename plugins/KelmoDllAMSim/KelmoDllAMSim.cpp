// "AM Sim": the panel's handler, the reading of the G-code file and the
// window of G-code lines around the one being played.
#include "KelmoDllAMSim.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "VrnMdlrFrameData.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrInsertResult.h"
#include "prim.h"

namespace
{

// Runs the simulator's panel: host events enter AMSimModelingFunc, which does the setup on the
// first run and then acts on the number of the input that changed. The panel object holds the
// input values and the simulator record; the record points back to the panel and to the host's FI,
// so loading and listing need nothing else, but FI must be set before either. Loading feeds the
// file to the parser with the line callback off, builds the geometry and then turns the callback
// on. From there the callback only raises LineChanged, and AMSimUpdateLinesList redraws the lines
// when it finds the flag set.
constexpr AMSimDisplayRow kDefaultRows[kAMSimNumRows] = {
    {35, 255, 135, 0.1, 1.0}, {255, 35, 35, 0, 1.0},  {35, 100, 255, 0, 1.0},
    {35, 155, 75, 0, 1.0},    {155, 155, 75, 0, 1.0}, {55, 55, 155, 0, 1.0},
    {155, 55, 75, 0, 1.0},    {200, 255, 255, 0, 1.0}, {255, 255, 0, 0, 1.0},
    {0, 255, 0, 0, 1.0},      {0, 155, 0, 0, 1.0},    {100, 100, 0, 0, 0}};
// Titles of table rows 8 to 11; the order must follow kRowFI, kRowFO, kRowGG and kRowBS, as
// FirstCall adds the index here to kRowFI.
constexpr const char *kRowTitles[] = {"FI", "FO", "GG", "BS"};
constexpr int kReadBuffer = 1024;
constexpr int kAltClickOnRow = 15;

// Player buttons as the host reports them.
enum PlayerButton {
    kFastBackward = 1, kStepBackward, kPlayBackward, kStop, kPause, kPlay, kStepForward, kFastForward
};

// Packs a row into one table entry. The five columns sit in Coords[1] to Coords[5], and Row()
// reads them back from the same places, so the two must change together.
CagdCtlPtStruct RowPoint(const AMSimDisplayRow &Row)
{
    CagdCtlPtStruct pt{};
    pt.PtType = CAGD_PT_E5_TYPE;
    pt.Coords[0] = 1.0;
    pt.Coords[1] = Row.R;
    pt.Coords[2] = Row.G;
    pt.Coords[3] = Row.B;
    pt.Coords[4] = Row.Transp;
    pt.Coords[5] = Row.RelSpd;
    return pt;
}

// unique_ptr does not call its deleter on a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE *File) const { std::fclose(File); }
};

void NoteParserError(const char *, int)
{
    // The parser's own warning names the line; the load reports the file.
}

void StartTraversal(VrnMdlrAMSimStruct *Sim, double FastSpeed)
{
    VPNCGCodeTraverseInit(Sim->Parser, 0.0, FastSpeed, 1.0);
    VPNCGCodeUpdateGCodeIndexCBFunc(Sim->Parser, AMSimGCodeIndexChanged, Sim);
}

// The fast buttons double the speed and set its direction: from 1.0, fast backward gives -2 and
// then -4, and fast forward from -4 gives 8. The step buttons use plain 1.0 or -1.0, so a speed
// built up before is lost. SingleStep is cleared first, which ends stepping for the buttons that
// do not set it again.
void PressPlayer(VrnMdlrAMSimLclClass *Data, VrnMdlrFuncInfoStruct *FI, int Button)
{
    VrnMdlrAMSimStruct *sim = &Data->Sim;
    Data->SingleStep = 0;
    // Stop is left out because a refused stop must find the earlier state still in place; pause
    // sets its own below.
    if (Button != kStop && Button != kPause)
        Data->State = 0;
    switch (Button) {
    case kFastBackward: Data->SpeedFactor *= Data->SpeedFactor > 0.0 ? -2.0 : 2.0; break;
    case kStepBackward: Data->SingleStep = 1; Data->SpeedFactor = -1.0; break;
    case kPlayBackward: Data->SpeedFactor = -1.0; break;
    // State is 1 while the question is open and returns to its earlier value when the user
    // declines. A confirmed stop empties the line list, sets up the geometry anew, restarts the
    // traversal if there is a parser, and ends in state 2.
    case kStop: {
        const int state = Data->State;
        Data->State = 1;
        if (!KelmoMdlrDllGetAsyncInputConfirm(FI, "Confirm Stop.",
                                              "Are you sure you want to stop the animation?")) {
            Data->State = state;
            break;
        }
        Data->AnimCtrl = 0.0;
        Data->GCodeLines->Reset(0, VRN_MDLR_STRING_TABLE_EXPR);
        sim->TempObjs.clear();
        AMSimClearTempObjs(sim);
        AMSimInitGeom(sim);
        if (sim->Parser != nullptr)
            StartTraversal(sim, 10.0);
        Data->State = 2;
        break;
    }
    case kPause: Data->State = 2; break;
    case kPlay: Data->SpeedFactor = 1.0; break;
    case kStepForward: Data->SingleStep = 1; Data->SpeedFactor = 1.0; break;
    case kFastForward: Data->SpeedFactor *= Data->SpeedFactor > 0.0 ? 2.0 : -2.0; break;
    default: break;
    }
}

// Changes only the colour of a table row; transparency and relative speed are carried over. A row
// outside the table or a dismissed colour dialog changes nothing.
void PickRowColour(VrnMdlrAMSimLclClass *Data, VrnMdlrFuncInfoStruct *FI, int Row)
{
    if (Row < 0 || Row >= Data->DispProps->GetLength())
        return;
    unsigned char r = 0, g = 0, b = 0;
    if (!KelmoMdlrDllGetAsyncInputColor(FI, &r, &g, &b, -1))
        return;
    KelmoMdlrDllPrintf(FI, 0, "Color selection: %u, %u, %u.\n", r, g, b);
    AMSimDisplayRow row = Data->Row(Row);
    row.R = r;
    row.G = g;
    row.B = b;
    const CagdCtlPtStruct pt = RowPoint(row);
    // Deleting and inserting at the same index keeps the rows below at their numbers, which matter
    // because tools and the four titled rows are found by index.
    Data->DispProps->Delete(Row);
    Data->DispProps->Insert(Row, &pt);
}

void TitleLineWindow(VrnMdlrFuncInfoStruct *FI)
{
    KelmoMdlrDllSetListTitle(FI, 5, VRN_MDLR_LIST_COLUMN_TITLES, 0, "G-Code Lines");
}

// Setup for a new panel, run once when RunCount is 0. ResolutionBefore is the kernel's resolution
// from before the panel changed it, kept so that OK and Cancel can restore it.
void FirstCall(VrnMdlrAMSimLclClass *Data, VrnMdlrFuncInfoStruct *FI, int ResolutionBefore)
{
    VrnMdlrAMSimStruct *sim = &Data->Sim;
    // A table that already has all twelve rows keeps its values; a shorter one is refilled
    // completely with the defaults.
    if (Data->DispProps->GetLength() < kAMSimNumRows) {
        Data->DispProps->Reset(0, VRN_MDLR_2D_TABLE_EXPR);
        for (int i = 0; i < kAMSimNumRows; i++) {
            const CagdCtlPtStruct pt = RowPoint(kDefaultRows[i]);
            Data->DispProps->Insert(i, &pt);
        }
    }
    // The load at the end of this function prints its messages through Sim->FI, so it has to be
    // set by then.
    sim->FI = FI;
    if (FI->HasResultName())
        if (VPObjectStruct *old = KelmoMdlrDllGetObjByName(FI, FI->ResultName, 2, false))
            KelmoMdlrDllSetObjectVisible(FI, old, false);
    KelmoMdlrDllEnableInputParameter(FI, false, 4, 0);
    KelmoMdlrDllEnableInputParameter(FI, false, 5, -1);
    KelmoMdlrDllSetIntInputDomain(FI, 1, 2147483647, 1, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 0.00001, kAMSimInfinity, 2, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 0.00001, kAMSimInfinity, 16, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 0.0, kAMSimInfinity, 17, 0);
    KelmoMdlrDllSetRealInputDomain(FI, -90.0, 90.0, 18, 0);
    KelmoMdlrDllSetRealInputDomain(FI, -90.0, 90.0, 19, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 0.0, 360.0, 20, 0);
    KelmoMdlrDllSetRealInputDomain(FI, 0.00001, 90.0, 21, 0);
    // Within input 6 the last number is the column, counted from 0: transparency stays within 0 to
    // 1, relative speed is 0 or more.
    KelmoMdlrDllSetRealInputDomain(FI, 0.0, 1.0, 6, 3);
    KelmoMdlrDllSetRealInputDomain(FI, 0.0, kAMSimInfinity, 6, 4);
    TitleLineWindow(FI);
    // The grid takes its default titles again with new values: the table's
    // titles come after them.
    KelmoMdlrDllSetInputParameter(FI, 6, Data->DispProps);
    const char *columns[] = {"R", "G", "B", "Transp", "RelSpd"};
    for (int i = 0; i < 5; i++)
        KelmoMdlrDllSetListTitle(FI, 6, VRN_MDLR_LIST_COLUMN_TITLES, i, columns[i]);
    for (int i = 0; i < 4; i++)
        KelmoMdlrDllSetListTitle(FI, 6, VRN_MDLR_LIST_ROW_TITLES, kRowFI + i, kRowTitles[i]);
    Data->SavedResolution = ResolutionBefore;
    KelmoMdlrDllRegisterIdleFunc(FI, AMSimIdleFunc, false, sim);
    AMSimLoadGCodeFile(sim);
}

} // namespace

// Returned by reference because the constructor stores its address as input 14; the host's edits
// therefore reach every open panel and the next one.
int &AMSimFineness()
{
    static int fineness = 4;
    return fineness;
}

// The numbers given here are the input numbers used throughout: the domains and titles in
// FirstCall and the cases in AMSimModelingFunc. Inserting an input means renumbering all of them.
VrnMdlrAMSimLclClass::VrnMdlrAMSimLclClass(const VrnMdlrFuncInfoStruct *FI) : VrnMdlrKitData(FI)
{
    GCodeLines = new KelmoMdlrDllListValsClass(VRN_MDLR_STRING_TABLE_EXPR, 0);
    DispProps = new KelmoMdlrDllListValsClass(VRN_MDLR_2D_TABLE_EXPR, 0);
    BindInOrder(1, &Speed, &ScaleXYZ, &NCFile);
    PointParams(4, &AnimCtrl, GCodeLines, DispProps);
    BindInOrder(7, &DrawG0Lines, &FixPrintLocation, &RandomRGB, &DrawPrintBed, &StitchPolys,
                &DrawHeadCone, &ExceedABC);
    // Not bound through the row: the fineness outlives the panel.
    ParamPtr[14] = &AMSimFineness();
    BindInOrder(15, &RotOrders, &Radius, &ZOffset);
    PointParams(18, AAxisRange, BAxisRange, CAxisRange);
    Bind(21, &ApexAngle);
    // The record keeps the address of this object, so a copy of the panel would carry a record
    // that still points to the first one.
    Sim.Data = this;
}

VrnMdlrAMSimLclClass::~VrnMdlrAMSimLclClass()
{
    // A panel closed with a file loaded still holds its parser and geometry;
    // what the display was handed is the display's to free, and it is not
    // asked to let go of anything now (it may be closing itself).
    Sim.FI = nullptr;
    AMSimClearTempObjs(&Sim);
    AMSimFreeAll(&Sim);
    // The constructor made both lists with new, and this is where they are freed.
    delete GCodeLines;
    delete DispProps;
}

// Falls back to the built-in row when the table is too short: index 9 in an empty table gives
// default row 9. An index outside 0 to 11 that the table lacks gives default row 0, so callers
// always get usable values.
AMSimDisplayRow VrnMdlrAMSimLclClass::Row(int Index) const
{
    if (DispProps == nullptr || Index < 0 || Index >= DispProps->GetLength())
        return kDefaultRows[Index >= 0 && Index < kAMSimNumRows ? Index : 0];
    const double *c = DispProps->GetCtlPt(Index)->Coords;
    return {c[1], c[2], c[3], c[4], c[5]};
}

// Called by the parser during a traversal. It only sets a flag, so many line changes between two
// updates cost one redraw of the list.
void AMSimGCodeIndexChanged(void *Sim)
{
    static_cast<VrnMdlrAMSimStruct *>(Sim)->LineChanged = 1;
}

// Dividing by NumLines - 1 makes the last index the full 1.0: index 50 of 101 lines gives 0.5,
// index 100 gives 1.0. The test also keeps a single line from dividing by zero.
double AMSimProgress(int CurLine, int NumLines)
{
    return NumLines > 1 ? static_cast<double>(CurLine) / (NumLines - 1) : 0.0;
}

void AMSimLineWindow(int CurLine, int NumLines, int &First, int &Count)
{
    if (CurLine > 5) {
        First = CurLine - 5;
        Count = 11;
    } else {
        First = 1;
        Count = CurLine + 5;
    }
    // With no lines, NumLines - First + 1 is 0, and for a CurLine far past the end it is negative;
    // the outer max turns that into an empty window.
    Count = std::max(0, std::min(Count, NumLines - First + 1));
}

// fgets delivers at most 1023 characters at a time, so a longer line becomes several entries, each
// with its own number. Lines and the parser get the same pieces, so the parser's numbers match
// positions in Lines, counted from 1.
bool AMSimReadLines(std::FILE *File, VrnMdlrAMSimStruct *Sim)
{
    char line[kReadBuffer];
    int number = 0;
    while (std::fgets(line, sizeof(line), File) != nullptr) {
        ++number;
        Sim->Lines.emplace_back(line);
        VPNCGCodeParserParseLine(Sim->Parser, line, number);
    }
    Sim->NumLines = number;
    // fgets returns null both at the end and on an error; only the end of the file without an
    // error counts as success.
    return std::feof(File) != 0 && std::ferror(File) == 0;
}

void AMSimLoadGCodeFile(VrnMdlrAMSimStruct *Sim)
{
    VrnMdlrAMSimLclClass *data = Sim->Data;
    VrnMdlrFuncInfoStruct *FI = Sim->FI;
    AMSimReset(Sim);
    const char *name = data->NCFile.GetFileName();
    if (name == nullptr || *name == '\0')
        return;
    Sim->Parser = VPNCGCodeParserInit(0, 0.5, 4000.0, 1, 0, 1, NoteParserError);
    // No line changes are to be reported while the file is parsed; the callback is set at the end
    // of a successful load.
    if (Sim->Parser != nullptr)
        VPNCGCodeUpdateGCodeIndexCBFunc(Sim->Parser, nullptr, nullptr);
    AMSimInitGeom(Sim);
    if (Sim->Parser == nullptr)
        return;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name, "r"));
    if (!file) {
        // The user asked for this file: say why nothing plays.
        KelmoMdlrDllPrintf(FI, 2, "Cannot open file \"%s\".\n", name);
        return;
    }
    const bool read = AMSimReadLines(file.get(), Sim);
    // ParserDone runs only after a complete read. Either failure frees the parser and clears the
    // pointer, which PressPlayer tests before it starts a traversal.
    if (!read || VPNCGCodeParserDone(Sim->Parser) == 0) {
        VPNCGCodeParserFree(Sim->Parser);
        Sim->Parser = nullptr;
        KelmoMdlrDllPrintf(FI, 2, "Invalid file - premature termination of file \"%s\" during reading!?\n",
                           name);
        return;
    }
    file.reset();
    VPNCGCodeTraverseInit(Sim->Parser, 0.0, data->Row(kRowFO).RelSpd, 1.0);
    Sim->NCGeom = VPNCGCode2Geometry(Sim->Parser);
    if (data->DrawPrintBed) {
        AMSimMakePrintBed(Sim);
        AMSimShowTempObj(Sim, Sim->PrintBed, true);
    } else if (Sim->PrintBed != nullptr) {
        VPFreeObject(Sim->PrintBed);
        Sim->PrintBed = nullptr;
    }
    if (data->DrawHeadCone) {
        AMSimMakeHeadCone(Sim);
        AMSimShowTempObj(Sim, Sim->PrintHeadCone, false);
    } else if (Sim->PrintHeadCone != nullptr) {
        VPFreeObject(Sim->PrintHeadCone);
        Sim->PrintHeadCone = nullptr;
    }
    double fast = 0.0;
    // The feed length is the return value, and the length of the fast moves comes back through the
    // pointer.
    const double feed = VPNCGCodeLength(Sim->Parser, &fast);
    char text[128];
    std::snprintf(text, sizeof(text), "G1 Total Length: %f", feed);
    KelmoMdlrDllStatusPrintf(FI, 0, text);
    std::snprintf(text, sizeof(text), "G0 Total Length: %f", fast);
    KelmoMdlrDllStatusPrintf(FI, 0, text);
    // Cleared before the callback is set, so that only changes from the playback itself raise it.
    Sim->LineChanged = 0;
    VPNCGCodeUpdateGCodeIndexCBFunc(Sim->Parser, AMSimGCodeIndexChanged, Sim);
    KelmoMdlrDllPrintf(FI, 0, "NC parser: reading file \"%s\" complete.\n", name);
}

void AMSimUpdateLinesList(VrnMdlrAMSimStruct *Sim)
{
    if (!Sim->LineChanged)
        return;
    // Cleared before the work, so a change reported during the redraw brings another one and is
    // not lost.
    Sim->LineChanged = 0;
    VrnMdlrAMSimLclClass *data = Sim->Data;
    VrnMdlrFuncInfoStruct *FI = Sim->FI;
    int first = 1, count = 0;
    AMSimLineWindow(Sim->CurLine, static_cast<int>(Sim->Lines.size()), first, count);
    data->GCodeLines->Reset(0, VRN_MDLR_STRING_TABLE_EXPR);
    // first counts from 1 and Lines from 0, hence first - 1 + i.
    for (int i = 0; i < count; i++)
        data->GCodeLines->Insert(i, Sim->Lines[static_cast<size_t>(first - 1 + i)].c_str());
    KelmoMdlrDllSetInputParameter(FI, 5, data->GCodeLines);
    TitleLineWindow(FI);
    for (int i = 0; i < count; i++) {
        char title[16];
        std::snprintf(title, sizeof(title), "%d", first + i);
        KelmoMdlrDllSetListTitle(FI, 5, VRN_MDLR_LIST_ROW_TITLES, i, title);
    }
    // Colours after every title: a title redraws the rows in their plain colours.
    for (int i = 0; i < count; i++)
        KelmoMdlrDllSetListEntryColor(FI, 5, i, 128, 128, 128);
    const int current = Sim->CurLine - first;
    if (current >= 0 && current < count)
        KelmoMdlrDllSetListEntryColor(FI, 5, current, 200, 0, 0);
}

// The host calls this for each event of the panel. Cancel is handled before the resolution is
// touched, so it leaves the kernel as the panel found it.
void AMSimModelingFunc(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrAMSimLclClass>(FI, VrnMdlrFrame::Readable);
    if (data == nullptr)
        return;
    VrnMdlrAMSimStruct *sim = &data->Sim;
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        AMSimReset(sim);
        KelmoMdlrDllRegisterIdleFunc(FI, AMSimIdleFunc, true, nullptr);
        PrimSetResolution(data->SavedResolution);
        return;
    }
    // The kernel's tubes want an even resolution.
    const int before = PrimSetResolution(AMSimFineness() & 0xFFFE);
    if (FI->RunCount == 0)
        FirstCall(data, FI, before);

    const char *name = data->NCFile.GetFileName();
    if (name != nullptr && *name != '\0') {
        switch (FI->IntermediateWidgetMajor) {
        case 3: AMSimLoadGCodeFile(sim); break;
        case 4: PressPlayer(data, FI, FI->IntermediateWidgetMinor); break;
        case 6:
            // Other changes in the table need no action here, because the rows are read from it
            // whenever Row() is called.
            if (FI->ChangedValue == kAltClickOnRow)
                PickRowColour(data, FI, FI->IntermediateWidgetMinor);
            break;
        case 8:
            AMSimShowHeadCone(sim, false, nullptr);
            if (data->DrawHeadCone)
                AMSimShowHeadCone(sim, true, nullptr);
            break;
        case 10: AMSimShowPrintBed(sim, data->DrawPrintBed != 0); break;
        case 12: AMSimShowHeadCone(sim, data->DrawHeadCone != 0, nullptr); break;
        case 21:
            AMSimShowHeadCone(sim, false, nullptr);
            AMSimShowHeadCone(sim, data->DrawHeadCone != 0, nullptr);
            break;
        default: break;
        }
        if (FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_APPLY) {
            // The result is made while the record still holds the playback; for OK the reset
            // follows.
            VPObjectStruct *result = AMSimMakeResult(sim);
            VrnMdlrResultOptions options;
            options.PropagateNames = false; // the members keep their tool names
            if (FI->Event == VRN_MDLR_EVENT_OK) {
                AMSimReset(sim);
                KelmoMdlrDllGetInputParameter(FI, 5, data->GCodeLines, 0);
                KelmoMdlrDllRegisterIdleFunc(FI, AMSimIdleFunc, true, nullptr);
                PrimSetResolution(data->SavedResolution);
            } else {
                // Apply leaves the printing part on display.
                options.ClearTemporaries = false;
            }
            if (result != nullptr)
                VrnMdlrInsertResult(FI, result, data->GetName(), options);
        }
    }
    // The option list has seven entries, the empty first one being 0, so valid choices are 0 to 6
    // and anything else falls back to 0.
    const int order = data->RotOrders.Selected;
    data->RotOrder = order >= 0 && order <= 6 ? order : 0;
}
