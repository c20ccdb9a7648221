// Curves Arrangement: the closed loops that crossing planar curves bound,
// their corners optionally rounded or chamfered, and surfaces inside them.
// Loops, hanging pieces and surfaces stay in the function's groups (shown as
// temporary objects) until OK exports copies of them.
#include <cassert>
#include <cstdio>
#include <string>
#include <vector>

#include "KelmoDllCrvsArgmnt.h"
#include "VrnMdlrFrameData.h"
#include "KelmoDllCrvsArgmntGroups.h"
#include "KelmoDllCrvsArgmntLoopEnds.h"
#include "attr.h"
#include "cagd.h"
#include "cagd_srf_extra.h"
#include "misc_mutex.h"
#include "mvar.h"
#include "user.h"

namespace
{

constexpr double kInfinity = 2.3197171528332553e25;
constexpr VornAttrIDType kLabelAttr = 565;
constexpr int kGeometryObjects = 0x2;
constexpr VrnMdlrExprType kCrvTable = VRN_MDLR_TABLE_EXPR | VRN_MDLR_CURVE_EXPR;
constexpr VrnMdlrExprType kSrfTable = VRN_MDLR_TABLE_EXPR | VRN_MDLR_SURFACE_EXPR;

// These numbers are the positions of the rows in kCurvesArrangmentParams, with 0 left to the
// result's name. They index ParamPtr and are compared with IntermediateWidgetMajor, so the table
// and this enum change together.
enum Param {
    kInputCrvs = 1, kShowInput = 2, kLoopsOffset = 3, kCornerType = 4, kCornerRadius = 5,
    kExtractButton = 6, kLoopList = 7, kSelectOnlyLoops = 8, kBuildButton = 9, kSrfList = 10,
    kExportLoops = 11, kExportSrfs = 12
};
// kInputGroup must stay first: Reset and Export clear the groups from kLoopGroup upwards, so a
// group placed after it is treated as derived and emptied there.
enum Group { kInputGroup, kLoopGroup, kHangingGroup, kSrfGroup, kNumGroups };
// In the order of the CornerType choice "Regular;Rounded;Chamfer", because the selected index is
// compared with these values.
enum Corner { kRegular, kRounded, kChamfer };

// Loop and hanging-curve names keep growing across calls and panels.
VornEmulatePthreadMutexType NameMutex = VORN_EMULATE_PTHREAD_MUTEX_INITIALIZER;
int LoopCounter = 0, HangingCounter = 0;

// Reading and raising the counter happen under one lock, so two callers cannot draw the same
// number. The first call answers 0 and leaves 1, which makes the first loop "Loop_0".
int NextName(int &Counter)
{
    VornEmulatePthreadMutexLock(&NameMutex);
    const int n = Counter++;
    VornEmulatePthreadMutexUnLock(&NameMutex);
    return n;
}

// The panel's state between runs. The lists Loops and Srfs hold only names, as the user sees them,
// while Groups owns the kernel objects behind those names; Synchronise brings a group back in line
// after its list was changed in the panel.
class ArrangementData : public VrnMdlrLclDataClass
{
  public:
    explicit ArrangementData(const VrnMdlrFuncInfoStruct *FI)
        : VrnMdlrLclDataClass(FI), InputCrvs(new KelmoMdlrDllListValsClass(kCrvTable, 0)),
          CornerType("Regular;Rounded;Chamfer", 0),
          Loops(new KelmoMdlrDllListValsClass(kCrvTable, 0)),
          Srfs(new KelmoMdlrDllListValsClass(kSrfTable, 0))
    {
        // The panel's values reach the fields through these addresses, so the object has to stay
        // where it was built. The two buttons have no entry since they carry no value.
        ParamPtr[kInputCrvs] = InputCrvs;
        ParamPtr[kShowInput] = &ShowInput;
        ParamPtr[kLoopsOffset] = &LoopsOffset;
        ParamPtr[kCornerType] = &CornerType;
        ParamPtr[kCornerRadius] = &CornerRadius;
        ParamPtr[kLoopList] = Loops;
        ParamPtr[kSelectOnlyLoops] = &SelectOnlyLoops;
        ParamPtr[kSrfList] = Srfs;
        ParamPtr[kExportLoops] = &ExportLoops;
        ParamPtr[kExportSrfs] = &ExportSrfs;
    }
    ~ArrangementData() override
    {
        delete InputCrvs;
        delete Loops;
        delete Srfs;
    }
    KelmoMdlrDllListValsClass *InputCrvs;
    int ShowInput = 1;
    double LoopsOffset = 0.0;
    VrnMdlrOptionsParamStruct CornerType;
    double CornerRadius = 0.025;
    KelmoMdlrDllListValsClass *Loops;
    int SelectOnlyLoops = 0;
    KelmoMdlrDllListValsClass *Srfs;
    int ExportLoops = 1;
    int ExportSrfs = 1;
    int Show[kNumGroups] = {0, 0, 0, 0};
    KelmoCrvsArgmntGroup Groups[kNumGroups];
};

// A null string becomes an empty name instead of being dropped, so position i here is still row i
// of the list, which the row passed on by Synchronise relies on.
std::vector<std::string> Names(const KelmoMdlrDllListValsClass *List)
{
    std::vector<std::string> names;
    for (int i = 0; i < List->GetLength(); i++) {
        const char *name = List->GetString(i);
        names.emplace_back(name != nullptr ? name : "");
    }
    return names;
}

// The group's object of that name, else the scene's geometry object.
VPObjectStruct *Lookup(VrnMdlrFuncInfoStruct *FI, ArrangementData &Data, int Group,
                       const std::string &Name)
{
    if (VPObjectStruct *obj = Data.Groups[Group].Object(Name))
        return obj;
    return KelmoMdlrDllGetObjByName(FI, Name.c_str(), kGeometryObjects, false);
}

void UpdateEnabled(VrnMdlrFuncInfoStruct *FI, const ArrangementData &Data)
{
    const bool haveInput = Data.InputCrvs->GetLength() > 0;
    const bool haveLoops = Data.Loops->GetLength() > 0;
    KelmoMdlrDllEnableInputParameter(FI, haveInput, kExtractButton, -1);
    KelmoMdlrDllEnableInputParameter(FI, haveInput, kLoopList, -1);
    KelmoMdlrDllEnableInputParameter(FI, haveLoops, kSrfList, -1);
    KelmoMdlrDllEnableInputParameter(FI, haveLoops, kBuildButton, -1);
}

// Starts a new panel without results from an earlier one. The input list and its group are left
// alone, since they are what the user supplies.
void Reset(VrnMdlrFuncInfoStruct *FI, ArrangementData &Data)
{
    for (int g = 0; g < kNumGroups; g++)
        Data.Show[g] = 0;
    for (int g = kLoopGroup; g < kNumGroups; g++)
        Data.Groups[g].Clear();
    Data.Loops->Reset(0, VRN_MDLR_NO_EXPR);
    Data.Srfs->Reset(0, VRN_MDLR_NO_EXPR);
    UpdateEnabled(FI, Data);
}

// The clicked row comes in as IntermediateWidgetMinor. With rows Loop_0 and Loop_2 and a click on
// row 1, Loop_1 is dropped if still held and Loop_2 alone is highlighted.
void Synchronise(VrnMdlrFuncInfoStruct *FI, ArrangementData &Data, int Group,
                 const KelmoMdlrDllListValsClass *List)
{
    Data.Groups[Group].Synchronise(Names(List), FI->IntermediateWidgetMinor);
}

// The input curves as one curve object holding all of them (null when none
// resolves); a name nothing knows is skipped with a message.
VPObjectStruct *GatherInput(VrnMdlrFuncInfoStruct *FI, ArrangementData &Data)
{
    VPObjectStruct *all = nullptr;
    CagdCrvStruct **tail = nullptr;
    for (const std::string &name : Names(Data.InputCrvs)) {
        VPObjectStruct *obj = Lookup(FI, Data, kInputGroup, name);
        if (obj == nullptr || obj->ObjType != VP_OBJ_CURVE || obj->U.Crvs == nullptr) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Curve \"%s\" not found, skipped.", name.c_str());
            continue;
        }
        if (all == nullptr) {
            all = VPCopyObject(nullptr, obj, true);
            tail = &all->U.Crvs;
        } else {
            *tail = CagdCrvCopy(obj->U.Crvs); // the first curve of every further input
        }
        // The first input was copied with its whole chain, so tail walks to the last link before
        // anything is added; after three curves it is the third one's Pnext.
        while (*tail != nullptr)
            tail = &(*tail)->Pnext;
    }
    return all;
}

// Runs one operation; the arrangement it answers replaces *CA (the old one
// freed when the kernel made a new one). False on failure, *CA then kept.
bool Operate(UserCrvArngmntStruct *&CA, int Operation, void *Params[5])
{
    UserCrvArngmntStruct *next = UserCrvArngmnt(Operation, CA, Params);
    if (next == nullptr)
        return false;
    // The kernel may answer the very arrangement it was given, and freeing that one would destroy
    // the new result.
    if (next != CA && CA != nullptr)
        UserCrvArngmnt(15, CA, nullptr);
    CA = next;
    return true;
}

// The loops (and hanging curves) of the input, as a chain of curve objects.
VPObjectStruct *ArrangementLoops(VPObjectStruct *Input, double LoopsOffset)
{
    // The kernel takes its arguments as untyped addresses, so the values sit in locals that
    // outlive the calls; their types and slots have to match what each operation expects.
    double endTol = 1e-5, planarity = 0.01, one = 1.0, seven = 7.0, splitTol = 1e-10;
    void *params[5] = {Input, &endTol, &planarity, &one, &seven};
    UserCrvArngmntStruct *ca = nullptr;
    VPObjectStruct *result = nullptr;
    if (Operate(ca, 1, params)) {
        params[0] = &splitTol;
        void *none[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
        double kind = 2.0, tol = 0.01, offset = LoopsOffset;
        void *loops[5] = {&kind, &tol, &offset, &one, &seven};
        if (Operate(ca, 7, params) && Operate(ca, 11, none)) {
            Operate(ca, 12, none);
            // Output belongs to the arrangement, which is freed below, so a copy is taken first;
            // flattening turns its tree into the Pnext chain that Extract walks.
            if (Operate(ca, 14, loops) && ca->Output != nullptr)
                result = VPFlattenTree(VPCopyObject(nullptr, ca->Output, true));
        }
    }
    if (ca != nullptr)
        UserCrvArngmnt(15, ca, nullptr);
    return result;
}

// All or nothing: the treated curves collect in a chain of their own, and Obj's curves are
// replaced only after each of them succeeded. One failure frees the partial chain and leaves Obj
// as it was.
void TreatCorners(VPObjectStruct *Obj, int CornerType, double Radius)
{
    if (CornerType != kRounded && CornerType != kChamfer)
        return;
    CagdCrvStruct *treated = nullptr, **tail = &treated;
    for (const CagdCrvStruct *crv = Obj->U.Crvs; crv != nullptr; crv = crv->Pnext) {
        // Null for an open curve or one that cannot be cut; the curve is then treated as it is,
        // with its ends left as ends.
        CagdCrvStruct *opened = KelmoCrvsArgmntMoveSeamToSmoothPoint(crv);
        CagdCrvStruct *round = MvarRoundChamferCrvAtC1Discont(opened != nullptr ? opened : crv,
                                                             CornerType == kRounded ? 2 : 3, Radius);
        if (opened != nullptr)
            CagdCrvFree(opened);
        if (round == nullptr) {
            CagdCrvFreeList(treated);
            return; // the loop keeps its sharp corners
        }
        *tail = round;
        tail = &round->Pnext;
    }
    CagdCrvFreeList(Obj->U.Crvs);
    Obj->U.Crvs = treated;
}

// From the input list to named loops: the curves are gathered into one object, arranged, then each
// piece has its corners treated and is filed as a loop or a hanging curve. The group that receives
// a piece owns it from then on.
void Extract(VrnMdlrFuncInfoStruct *FI, ArrangementData &Data)
{
    Data.Loops->Reset(0, VRN_MDLR_NO_EXPR);
    VPObjectStruct *input = GatherInput(FI, Data);
    if (input == nullptr)
        return;
    KelmoMdlrDllGetInputParameter(FI, kLoopsOffset, &Data.LoopsOffset, 0);
    VPObjectStruct *pieces = ArrangementLoops(input, Data.LoopsOffset);
    VPFreeObject(input);
    Data.Groups[kLoopGroup].Clear();
    Data.Groups[kHangingGroup].Clear();
    if (pieces == nullptr)
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to construct closed loops.");
    while (pieces != nullptr) {
        // The next piece is remembered and this one unlinked first, because obj is either freed or
        // handed to a group, and neither may drag the rest of the chain along.
        VPObjectStruct *obj = pieces;
        pieces = pieces->Pnext;
        obj->Pnext = nullptr;
        if (obj->ObjType != VP_OBJ_CURVE || obj->U.Crvs == nullptr) {
            VPFreeObject(obj);
            continue;
        }
        TreatCorners(obj, Data.CornerType.GetSelected(), Data.CornerRadius);
        char name[64];
        if (CagdIsClosedCrv(obj->U.Crvs)) {
            std::snprintf(name, sizeof(name), "Loop_%d", NextName(LoopCounter));
            // One name serves as object name, group key and list row; Lookup and Synchronise find
            // the held loop only while key and row agree.
            KelmoMdlrDllSetObjectName(FI, obj, name);
            Data.Groups[kLoopGroup].Put(name, obj);
            Data.Loops->Insert(Data.Loops->GetLength(), name);
        } else {
            std::snprintf(name, sizeof(name), "Hanging_%d", NextName(HangingCounter));
            KelmoMdlrDllSetObjectName(FI, obj, name);
            Data.Groups[kHangingGroup].Put(name, obj);
        }
    }
    Data.Show[kLoopGroup] = 1;
    Data.Show[kHangingGroup] = 0;
    if (Data.Loops->GetLength() > 0) {
        Data.ShowInput = 0;
        Data.Show[kInputGroup] = 0;
        // Build with "Select only loops" needs a highlighted entry, and Put leaves entries
        // unhighlighted, so the first loop is chosen here.
        Data.Groups[kLoopGroup].HighlightOnly(Data.Loops->GetString(0));
    }
}

void Build(VrnMdlrFuncInfoStruct *FI, ArrangementData &Data)
{
    Data.Srfs->Reset(0, VRN_MDLR_NO_EXPR);
    Data.Groups[kSrfGroup].Clear();
    for (const std::string &name : Names(Data.Loops)) {
        // Looked up in the group alone, since the highlight is kept there: under "Select only
        // loops" a name known only to the scene has no entry and is passed over.
        const KelmoCrvsArgmntEntry *entry = Data.Groups[kLoopGroup].Find(name);
        if (Data.SelectOnlyLoops != 0 && (entry == nullptr || !entry->Highlighted))
            continue;
        VPObjectStruct *loop = Lookup(FI, Data, kLoopGroup, name);
        if (loop == nullptr || loop->ObjType != VP_OBJ_CURVE) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Loop \"%s\" not found, skipped.", name.c_str());
            continue;
        }
        CagdSrfStruct *srf = CagdSrfFromNBndryCrvs(loop->U.Crvs, false);
        if (srf == nullptr) {
            KelmoMdlrDllStatusPrintf(FI, 0, "No surface inside loop \"%s\", skipped.", name.c_str());
            continue;
        }
        const std::string srfName = "SRF_" + std::string(VPGetObjectName(loop) != nullptr
                                                              ? VPGetObjectName(loop)
                                                              : name.c_str());
        VPObjectStruct *obj = VPGenSRFObject(srf);
        KelmoMdlrDllSetObjectName(FI, obj, srfName.c_str());
        Data.Groups[kSrfGroup].Put(srfName, obj);
        Data.Srfs->Insert(Data.Srfs->GetLength(), srfName.c_str());
    }
    Data.Show[kSrfGroup] = 1;
    if (Data.Srfs->GetLength() > 0)
        Data.Groups[kSrfGroup].HighlightOnly(Data.Srfs->GetString(0));
}

// Redraws from scratch on each run that reaches it: the old temporaries go, then copies of the
// shown groups are added, so the groups keep the originals.
void Display(VrnMdlrFuncInfoStruct *FI, ArrangementData &Data)
{
    KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    for (int g = 0; g < kNumGroups; g++) {
        if (Data.Show[g] == 0)
            continue;
        for (const auto &[name, entry] : Data.Groups[g].All()) {
            VPObjectStruct *copy = VPCopyObject(nullptr, entry.Obj.get(), true);
            if (entry.Highlighted)
                KelmoMdlrDllAddTempDisplayObject(FI, copy, true, 4, 3, false);
            else
                KelmoMdlrDllAddTempDisplayObject(FI, copy, true, 2, 1, false);
        }
    }
}

// A sub-list labelled "Srfs" of copies labelled "Srf1", "Srf2" ... (the
// labels scripts and saved files read); names nothing knows are skipped.
VPObjectStruct *LabelledCopies(VrnMdlrFuncInfoStruct *FI, ArrangementData &Data, int Group,
                               const KelmoMdlrDllListValsClass *List)
{
    VPObjectStruct *sub = VPGenLISTObject(nullptr);
    AttrIDSetObjectStrAttrib(sub, kLabelAttr, "Srfs");
    int i = 0;
    for (const std::string &name : Names(List)) {
        VPObjectStruct *obj = Lookup(FI, Data, Group, name);
        if (obj == nullptr)
            continue;
        VPObjectStruct *copy = VPCopyObject(nullptr, obj, true);
        char label[32];
        // The number rises only for names that were found, so the labels have no gaps: of three
        // names with the second unknown, the copies are Srf1 and Srf2.
        std::snprintf(label, sizeof(label), "Srf%d", ++i);
        AttrIDSetObjectStrAttrib(copy, kLabelAttr, label);
        VPListObjectAppend(sub, copy);
    }
    return sub;
}

void Export(VrnMdlrFuncInfoStruct *FI, ArrangementData &Data)
{
    if (Data.Loops->GetLength() == 0) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to construct closed loops.");
        return;
    }
    if (Data.ExportLoops == 0)
        return;
    VPObjectStruct *result = VPGenLISTObject(nullptr);
    if (Data.ExportSrfs == 1 && Data.Srfs->GetLength() > 0)
        VPListObjectAppend(result, LabelledCopies(FI, Data, kSrfGroup, Data.Srfs));
    VPListObjectAppend(result, LabelledCopies(FI, Data, kLoopGroup, Data.Loops));
    VrnMdlrInsertResult(FI, result, Data.GetName());
    for (int g = kLoopGroup; g < kNumGroups; g++)
        Data.Groups[g].Clear();
}

} // namespace

// One run handles one event: the first run sets the field limits and clears old results, later
// ones act on the widget named by IntermediateWidgetMajor, and then either export on OK or redraw.
void KelmoCrvsArrangement(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<ArrangementData>(FI, VrnMdlrFrame::NotCancel);
    if (data == nullptr)
        return;
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetRealInputDomain(FI, 0.0, kInfinity, kLoopsOffset, -1);
        KelmoMdlrDllSetRealInputDomain(FI, 1e-5, kInfinity, kCornerRadius, -1);
        Reset(FI, *data);
        return;
    }
    switch (FI->IntermediateWidgetMajor) {
    case kInputCrvs: Synchronise(FI, *data, kInputGroup, data->InputCrvs); break;
    case kShowInput: data->Show[kInputGroup] = data->ShowInput == 1; break;
    case kExtractButton: Extract(FI, *data); break;
    case kLoopList:
        // The list is fetched again before the group follows it, or entries the user has just
        // removed would survive.
        KelmoMdlrDllGetInputParameter(FI, kLoopList, data->Loops, 0);
        Synchronise(FI, *data, kLoopGroup, data->Loops);
        break;
    case kBuildButton: Build(FI, *data); break;
    case kSrfList:
        KelmoMdlrDllGetInputParameter(FI, kSrfList, data->Srfs, 0);
        Synchronise(FI, *data, kSrfGroup, data->Srfs);
        break;
    default: break;
    }
    if (FI->Event == VRN_MDLR_EVENT_OK) {
        Export(FI, *data);
        return;
    }
    Display(FI, *data);
    UpdateEnabled(FI, *data);
}
