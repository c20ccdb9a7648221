// The slotted tube puzzle: the object cut across at a height into a lower
// piece carrying a tube whose outer teeth are cut away along the maze of
// the route grid, and an upper piece with a hole for the tube and a pin
// that rides in the slots.
#include <algorithm>
#include <cmath>
#include <string>

#include "KelmoDllPuzzleMaze.h"
#include "KelmoDllPuzzles.h"
#include "VrnMdlrFrameData.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrInsertResult.h"
#include "attr.h"
#include "geom.h"
#include "mvar.h"
#include "prim.h"
#include "triv_bndry_list.h"
#include "user_micro_compose.h"

VrnMdlrPuzzleSlottedTubeLclClass::VrnMdlrPuzzleSlottedTubeLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI)
{
    Routes = new KelmoMdlrDllListValsClass(VRN_MDLR_STRING_TABLE_EXPR, 0);
    BindInOrder(1, &Object, &ShiftVector, &NumRows, &NumCols, Routes);
    BindInOrder(7, &Spacing, &TubeRadius, &SlotsDepth, &TubeHeight);
}

VrnMdlrPuzzleSlottedTubeLclClass::~VrnMdlrPuzzleSlottedTubeLclClass()
{
    delete Routes;
}

namespace
{

constexpr int kRoutesParam = 5, kResetParam = 6, kRowsParam = 3, kColsParam = 4, kObjectParam = 1;

// The tube's shape in the normalised frame, after the clamps of this run.
struct TubeShape {
    double X, Y, Z; // the axis through (X, Y), the base at Z
    double R, D, H, G;
    unsigned Rows, Cols;
};

std::vector<std::string> RouteRows(const KelmoMdlrDllListValsClass *Routes)
{
    std::vector<std::string> rows;
    for (int i = 0; Routes != nullptr && i < Routes->GetLength(); i++) {
        const char *text = Routes->GetString(i);
        rows.emplace_back(text != nullptr ? text : "");
    }
    return rows;
}

void ColourRows(VrnMdlrFuncInfoStruct *FI, unsigned Rows, int R, int G, int B)
{
    for (unsigned i = 0; i < Rows; i++)
        KelmoMdlrDllSetListEntryColor(FI, kRoutesParam, static_cast<int>(i), R, G, B);
}

void EmptyRoutes(KelmoMdlrDllListValsClass *Routes, unsigned Rows)
{
    while (Routes->GetLength() > 0)
        Routes->Delete(0);
    for (unsigned i = 0; i < Rows; i++)
        Routes->Insert(static_cast<int>(i), "");
}

// Keeps the grid's titles and rows in step with the counts; the first run
// starts with the default maze.
void KeepGrid(VrnMdlrFuncInfoStruct *FI, VrnMdlrPuzzleSlottedTubeLclClass *D, unsigned Rows,
              unsigned Cols)
{
    const bool first = FI->RunCount == 0;
    const int changed = FI->IntermediateWidgetMajor;
    if (first || changed == kColsParam) {
        const std::wstring titles = PzlGridTitles(Cols);
        KelmoMdlrDllEnableIntermediateUpdate(FI, 0);
        KelmoMdlrDllSetListGridParams(FI, kRoutesParam, VRN_MDLR_LIST_COLUMN_TITLES, titles.c_str(), 25);
        if (!first)
            KelmoMdlrDllGetInputParameter(FI, kRoutesParam, D->Routes, 0);
        KelmoMdlrDllEnableIntermediateUpdate(FI, 1);
    }
    if (first || changed == kRowsParam) {
        const std::wstring titles = PzlGridTitles(Rows);
        KelmoMdlrDllEnableIntermediateUpdate(FI, 0);
        KelmoMdlrDllSetListGridParams(FI, kRoutesParam, VRN_MDLR_LIST_ROW_TITLES, titles.c_str(), 25);
        if (!first)
            KelmoMdlrDllGetInputParameter(FI, kRoutesParam, D->Routes, 0);
        KelmoMdlrDllEnableIntermediateUpdate(FI, 1);
        if (first) {
            D->Routes->Reset(0, VRN_MDLR_NO_EXPR);
            for (int i = 0; i < 12; i++)
                D->Routes->Insert(i, kPzlTubeDefaultRoutes[i]);
            ColourRows(FI, 12, 0, 150, 0);
        }
    }
    if (first || changed == kRowsParam || changed == kColsParam) {
        if (static_cast<unsigned>(D->Routes->GetLength()) != Rows)
            EmptyRoutes(D->Routes, Rows);
        KelmoMdlrDllSetInputParameter(FI, kRoutesParam, D->Routes);
    }
}

// The scene's default display settings while a puzzle is built: the tube
// and pieces shown or inserted meanwhile take them (fine polygons, no
// isolines, which on the tube's many small faces would hide it); the
// user's own defaults come back when the call ends, whichever way.
class PuzzleDisplayDefaults
{
  public:
    explicit PuzzleDisplayDefaults(VrnMdlrFuncInfoStruct *FI)
        : FI(FI), Props(KelmoMdlrDllGetDefaultOGLProps(FI))
    {
        if (Props == nullptr)
            return;
        for (Real &r : Reals)
            r.Saved = KelmoMdlrDllGetOGLProp(FI, Props, r.Name, VRN_MDLR_OGL_PROP_REAL, &r.Old) &&
                      KelmoMdlrDllSetOGLProp(FI, Props, r.Name, VRN_MDLR_OGL_PROP_REAL, &r.New);
        for (Flag &f : Flags)
            f.Saved = KelmoMdlrDllGetOGLProp(FI, Props, f.Name, VRN_MDLR_OGL_PROP_BOOL, &f.Old) &&
                      KelmoMdlrDllSetOGLProp(FI, Props, f.Name, VRN_MDLR_OGL_PROP_BOOL, &f.New);
    }
    ~PuzzleDisplayDefaults()
    {
        if (Props == nullptr)
            return;
        for (const Real &r : Reals)
            if (r.Saved)
                KelmoMdlrDllSetOGLProp(FI, Props, r.Name, VRN_MDLR_OGL_PROP_REAL, &r.Old);
        for (const Flag &f : Flags)
            if (f.Saved)
                KelmoMdlrDllSetOGLProp(FI, Props, f.Name, VRN_MDLR_OGL_PROP_BOOL, &f.Old);
    }
    PuzzleDisplayDefaults(const PuzzleDisplayDefaults &) = delete;
    PuzzleDisplayDefaults &operator=(const PuzzleDisplayDefaults &) = delete;

  private:
    struct Real {
        const char *Name;
        double New, Old = 0.0;
        bool Saved = false;
    };
    struct Flag {
        const char *Name;
        bool New, Old = false;
        bool Saved = false;
    };
    VrnMdlrFuncInfoStruct *FI;
    VrnDspOglObjectPropsClass *Props;
    Real Reals[4] = {{"NumIsosU", 0.0}, {"NumIsosV", 0.0}, {"PlgnFnns", 0.001}, {"PllnFnns", 0.001}};
    Flag Flags[2] = {{"PgnOAprx", true}, {"PlnOAprx", true}};
};

VornHmgnMatType &Scale(double K, VornHmgnMatType &M)
{
    MatGenMatUnifScale(K, M);
    return M;
}

// A flat square sheet at height Z over the box (0.1 beyond it), its normal
// up or down.
VPObjectStruct *Sheet(const double Min[3], const double Max[3], double Z, bool Up)
{
    CagdSrfStruct *srf = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
    if (srf == nullptr)
        return nullptr;
    const double xs[2] = {Min[0] - 0.1, Max[0] + 0.1}, ys[2] = {Min[1] - 0.1, Max[1] + 0.1};
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            // u along x and v along y face up; v along -y faces down.
            const int v = Up ? j : 1 - j;
            srf->Points[1][j * 2 + i] = xs[i];
            srf->Points[2][j * 2 + i] = ys[v];
            srf->Points[3][j * 2 + i] = Z;
        }
    return VPGenSRFObject(srf);
}

// NumRows x NumCols ring tiles filling radii Ro - T to Ro, in the tube's
// order; null on failure.
VPObjectStruct *RingTiles(const TubeShape &S, double Ro, double T)
{
    TrivTVStruct *box = TrivNSPrimBox(0, 0, 0, 1, 1, 1);
    if (box == nullptr)
        return nullptr;
    const double centre[3] = {S.X, S.Y, S.Z};
    CagdCrvStruct *inner = BspCrvCreateCircle(centre, Ro - T);
    CagdCrvStruct *outer = BspCrvCreateCircle(centre, Ro);
    CagdSrfStruct *ring = inner != nullptr && outer != nullptr ? CagdRuledSrf(inner, outer, 2, 2) : nullptr;
    CagdCrvFree(inner);
    CagdCrvFree(outer);
    const VornVecType up = {0.0, 0.0, S.H};
    TrivTVStruct *volume = ring != nullptr ? TrivExtrudeTV(ring, up, 2) : nullptr;
    CagdSrfFree(ring);
    MvarMVStruct *mv = volume != nullptr ? MvarCnvrtTVToMV(volume) : nullptr;
    TrivTVFree(volume);
    if (mv == nullptr) {
        TrivTVFree(box);
        return nullptr;
    }
    // The circle is four quarter pieces: the tiles repeat in each, a quarter
    // of the columns apiece.
    UserMicroStructParamStruct prm{};
    prm.DeformMV = mv;
    prm.TilingType = 1;
    UserMicroRegularParamStruct &reg = prm.Regular;
    reg.Tile = UserMicroParseTileFromObj(VPGenTrivarObject(nullptr, box, nullptr));
    reg.ComposeExactly = 1;
    const double counts[3] = {S.Cols / 4.0, 1.0, static_cast<double>(S.Rows)};
    for (int d = 0; d < 3; d++) {
        auto *steps = static_cast<double *>(VornMalloc(2 * sizeof(double)));
        steps[0] = counts[d];
        steps[1] = 0.0;
        reg.TilingSteps[d].NumOfSteps = 1;
        reg.TilingSteps[d].Steps = steps;
    }
    reg.GlobalPlacement = 0;
    VPObjectStruct *all = UserMicroStructComposition(&prm);
    UserMicroStructParamFree(&prm, 0);
    if (all == nullptr)
        return nullptr;
    VPObjectStruct *tiles = VPGenListObject(nullptr, nullptr, nullptr);
    for (unsigned i = 0; i < S.Rows * S.Cols; i++) {
        const VPObjectStruct *tile = VPListObjectGet(all, static_cast<int>(i));
        if (tile == nullptr || !VP_IS_TRIVAR_OBJ(tile))
            break;
        VPListObjectAppend(tiles, VPCopyObject(nullptr, tile, false));
    }
    VPFreeObject(all);
    return tiles;
}

// The pin: the ring sector of the exit column, a spacing inside the slot.
VPObjectStruct *ExitPin(const TubeShape &S, int ExitCol)
{
    const double step = 360.0 / S.Cols;
    const double alpha = ExitCol * step;
    const double delta = S.G / ((S.R - S.D) + S.G) * 180.0 / M_PI;
    const double centre[3] = {S.X, S.Y, S.Z + S.G};
    CagdCrvStruct *inner = CagdCrvCreateArc(centre, S.R - S.D + S.G, alpha + delta, alpha + step - delta);
    CagdCrvStruct *outer = CagdCrvCreateArc(centre, S.R + S.G, alpha + delta, alpha + step - delta);
    CagdSrfStruct *patch = inner != nullptr && outer != nullptr ? CagdRuledSrf(inner, outer, 2, 2) : nullptr;
    CagdCrvFree(inner);
    CagdCrvFree(outer);
    const VornVecType up = {0.0, 0.0, S.H / S.Rows / 1.2};
    TrivTVStruct *pin = patch != nullptr ? TrivExtrudeTV(patch, up, 2) : nullptr;
    CagdSrfFree(patch);
    return pin != nullptr ? VPGenTrivarObject(nullptr, pin, nullptr) : nullptr;
}

// The tooth tiles of the grid's teeth joined to the core's tiles, their
// outer skin as one surface list object.
VPObjectStruct *TubeSurfaces(const TubeShape &S, const std::vector<unsigned char> &Cells,
                             VPObjectStruct *Core, VPObjectStruct *Teeth)
{
    TrivTVStruct *kept = nullptr, *last = nullptr;
    auto keep = [&](const TrivTVStruct *Tv) {
        TrivTVStruct *copy = TrivTVCopy(Tv);
        copy->Pnext = nullptr;
        (last != nullptr ? last->Pnext : kept) = copy;
        last = copy;
    };
    for (int i = 0; const VPObjectStruct *tile = VPListObjectGet(Core, i); i++)
        keep(tile->U.Trivars);
    for (int i = 0; const VPObjectStruct *tile = VPListObjectGet(Teeth, i); i++) {
        // Each tooth's cell from where it lies: its middle's angle and height.
        double mid[CAGD_MAX_PT_SIZE];
        const TrivTVStruct *tv = tile->U.Trivars;
        double u0, u1, v0, v1, w0, w1;
        TrivTVDomain(tv, &u0, &u1, &v0, &v1, &w0, &w1);
        TrivTVEvalToData(tv, (u0 + u1) / 2, (v0 + v1) / 2, (w0 + w1) / 2, mid);
        const bool rational = CAGD_IS_RATIONAL_PT(tv->PType);
        const double w = rational ? mid[0] : 1.0;
        const double *p = rational ? mid + 1 : mid;
        unsigned row, col;
        PzlTubeToothCell(std::atan2(p[1] / w - S.Y, p[0] / w - S.X), p[2] / w - S.Z, S.H, S.Rows,
                         S.Cols, row, col);
        if (Cells[static_cast<size_t>(row) * S.Cols + col] == 0)
            keep(tv);
    }
    CagdSrfStruct *skin = TrivBndrySrfsFromTVs(kept, 1e-4, 1, 1, 1);
    TrivTVFreeList(kept);
    return skin != nullptr ? VPGenSRFObject(skin) : nullptr;
}

void Build(VrnMdlrFuncInfoStruct *FI, VrnMdlrPuzzleSlottedTubeLclClass *D,
           const std::vector<unsigned char> &Cells, unsigned Rows, unsigned Cols)
{
    auto *obj = static_cast<VPObjectStruct *>(D->Object.Obj);
    if (VPObjectStruct *scene = KelmoMdlrDllGetObjByName(FI, D->Object.Name, 2, false))
        KelmoMdlrDllSetObjectVisible(FI, scene, false);
    const PuzzleDisplayDefaults displayDefaults(FI);
    double mn[3], mx[3];
    if (!PzlBox(obj, mn, mx))
        return;
    // The normalised frame: no taller than 2, centred at the origin.
    const double height = mx[2] - mn[2];
    const double k = height > 0.0 ? std::min(1.0, 2.0 / height) : 1.0;
    VornHmgnMatType m;
    VPObjectStruct *o2 = GMTransformObject(obj, Scale(k, m));
    if (o2 == nullptr)
        return;
    double c[3];
    PzlBox(o2, mn, mx);
    for (int j = 0; j < 3; j++)
        c[j] = (mn[j] + mx[j]) / 2.0;
    MatGenMatTrans(-c[0], -c[1], -c[2], m);
    GMTransformObjectInPlace(o2, m);
    PzlBox(o2, mn, mx);

    TubeShape s{};
    s.Rows = Rows;
    s.Cols = Cols;
    s.R = D->TubeRadius;
    s.D = std::min(D->SlotsDepth, s.R - 0.0001);
    // The largest spacing (model units) that leaves the pin a width.
    const double gmax = (s.R - s.D) * M_PI / (Cols - M_PI) / k - 0.0001;
    double spacing = FI->IntermediateWidgetMajor == kObjectParam ? gmax / 4.0 : D->Spacing;
    spacing = std::min(spacing, gmax);
    if (spacing < 0.0) {
        KelmoMdlrDllStatusPrintf(FI, 0, "PzlSlc: The tube is too thin for a spacing; spacing 0 is used.");
        spacing = 0.0;
    }
    // The tube stays inside the object's box across its axis.
    s.X = std::clamp(D->ShiftVector[0], std::min(mn[0] + s.R, mx[0] - s.R), mx[0] - s.R);
    s.Y = std::clamp(D->ShiftVector[1], std::min(mn[1] + s.R, mx[1] - s.R), mx[1] - s.R);
    s.Z = std::clamp(D->ShiftVector[2], -0.9999, 0.9999);
    s.H = std::clamp(D->TubeHeight, -0.99995 - s.Z, 0.99995 - s.Z);
    s.G = spacing * k;

    // The hole's cylinder close to round; the kernel's setting is put back.
    const int resolution = PrimSetResolution(100);
    VPObjectStruct *core = RingTiles(s, s.R - s.D, (s.R - s.D) / 2.0);
    VPObjectStruct *teeth = RingTiles(s, s.R, s.D);
    VPObjectStruct *tube = core != nullptr && teeth != nullptr ? TubeSurfaces(s, Cells, core, teeth) : nullptr;
    VPFreeObject(core);
    VPFreeObject(teeth);

    VPObjectStruct *plane1 = Sheet(mn, mx, s.Z, false);
    VPObjectStruct *lower = PzlBoolean(PzlBoolOp::And, o2, plane1);
    VPFreeObject(plane1);
    // Unnamed: the puzzle's list carries the result name, and a scene
    // lookup by that name must find the puzzle, not its first piece.
    VPObjectStruct *piece1 = VPGenListObject(nullptr, nullptr, nullptr);
    if (tube != nullptr)
        VPListObjectAppend(piece1, tube);
    if (lower != nullptr)
        VPListObjectAppend(piece1, lower);

    VPObjectStruct *plane2 = Sheet(mn, mx, s.Z + s.G, true);
    VPObjectStruct *pin = ExitPin(s, PzlMazeExitColumn(Cells, Rows, Cols));
    VPObjectStruct *pinList = VPGenListObject(nullptr, nullptr, nullptr);
    if (pin != nullptr)
        VPListObjectAppend(pinList, pin);
    VPObjectStruct *upper = PzlBoolean(PzlBoolOp::And, o2, plane2);
    VPFreeObject(plane2);
    VPFreeObject(o2);
    VPObjectStruct *piece2 = nullptr;
    if (upper != nullptr) {
        const VornVecType base = {s.X, s.Y, s.Z - 0.0001}, axis = {0.0, 0.0, s.H};
        VPObjectStruct *hole = PrimGenCYLINObject(base, axis, s.R + s.G, PRIM_CAP_BOTTOM | PRIM_CAP_TOP);
        piece2 = hole != nullptr ? PzlBoolean(PzlBoolOp::Sub, upper, hole) : nullptr;
        VPFreeObject(hole);
        VPFreeObject(upper);
    }
    if (piece2 != nullptr)
        VPListObjectAppend(pinList, piece2);

    // Back to the model: the centre restored, then the scale undone.
    VornHmgnMatType back, unscale;
    MatGenMatTrans(c[0], c[1], c[2], back);
    MatMultTwo4by4(back, back, Scale(1.0 / k, unscale));

    PrimSetResolution(resolution);
    const bool results = FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_APPLY;
    if (results) {
        // A puzzle missing a piece is not a puzzle: nothing is inserted.
        if (tube == nullptr || lower == nullptr || pin == nullptr || piece2 == nullptr) {
            KelmoMdlrDllPrintf(FI, 1, "PzlSlc: Boolean operation failed.");
        } else {
            VPObjectStruct *result = VPGenListObject(D->GetName(), piece1, nullptr);
            VPListObjectAppend(result, pinList);
            VPObjectStruct *placed = GMTransformObjectList(result, back);
            VPFreeObject(result);
            VrnMdlrInsertResultAsNamed(FI, placed);
            return;
        }
    } else {
        // The preview: the lower piece with its tube and the yellow pin.
        KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
        VPObjectStruct *shown = VPCopyObject(nullptr, piece1, true);
        if (pin != nullptr) {
            VPObjectStruct *yellow = VPCopyObject(nullptr, pin, false);
            AttrIDSetObjectRGBColor(yellow, 255, 255, 0);
            VPListObjectAppend(shown, yellow);
        }
        VPObjectStruct *placed = GMTransformObjectList(shown, back);
        VPFreeObject(shown);
        if (placed != nullptr)
            KelmoMdlrDllAddTempDisplayObject(FI, placed, false, 3, 3, false);
    }
    VPFreeObject(piece1);
    VPFreeObject(pinList);
}

} // namespace

void PzlSlottedTube(VrnMdlrFuncInfoStruct *FI)
{
    auto *d = VrnMdlrFrameData<VrnMdlrPuzzleSlottedTubeLclClass>(FI, VrnMdlrFrame::Read);
    if (d == nullptr || FI->Event == VRN_MDLR_EVENT_CANCEL)
        return;
    if (FI->RunCount == 0) {
        KelmoMdlrDllSetIntInputDomain(FI, 4, 2147483647, kRowsParam, 0);
        KelmoMdlrDllSetIntInputDomain(FI, 8, 2147483647, kColsParam, 0);
        for (int p = 7; p <= 10; p++)
            KelmoMdlrDllSetRealInputDomain(FI, 0.0001, kPzlInfinity, p, 0);
    }
    const unsigned rows = static_cast<unsigned>(std::max(4, d->NumRows));
    const unsigned cols = PzlRoundNumCols(static_cast<unsigned>(std::max(0, d->NumCols)));
    d->NumCols = static_cast<int>(cols);
    if (rows > kPzlMazeMaxSide || cols > kPzlMazeMaxSide) {
        KelmoMdlrDllStatusPrintf(FI, 0, "PzlSlc: A maze of at most %u rows and columns is supported.",
                                 kPzlMazeMaxSide);
        return;
    }
    KeepGrid(FI, d, rows, cols);
    const std::vector<unsigned char> cells = PzlGridCells(RouteRows(d->Routes), rows, cols);
    if (!PzlMazeIsSolvable(cells, rows, cols)) {
        // No puzzle for this maze: the last preview goes too.
        ColourRows(FI, rows, 255, 0, 0);
        KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
        return;
    }
    ColourRows(FI, rows, 0, 150, 0);
    if (FI->IntermediateWidgetMajor == kResetParam) {
        EmptyRoutes(d->Routes, rows);
        KelmoMdlrDllSetInputParameter(FI, kRoutesParam, d->Routes);
        return;
    }
    if (d->Object.Obj != nullptr)
        Build(FI, d, cells, rows, cols);
}
