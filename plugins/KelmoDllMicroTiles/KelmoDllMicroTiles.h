// The micro-structure tile functions and what they share: every function
// reads its panel, hands the values to one kernel tile builder and inserts
// the tile it returns.
#ifndef KELMO_DLL_MICRO_TILES_H
#define KELMO_DLL_MICRO_TILES_H

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <tuple>

#include "VrnMdlrKit.h"

void VrnMdlrMicro3DCrossTile(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrBifurcate1to2Tile(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrMicroZSpringTile(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrMicroDiagTile(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrMicroAuxeticTile(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrMicroBiStableTile(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrShearTwistTile(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrMicroBendingTile(VrnMdlrFuncInfoStruct *FI);
void VrnMdlrMicroBiStableCollapse2D(VrnMdlrFuncInfoStruct *FI);

namespace MicroTiles
{

constexpr double kInfinity = 2.3197171528332553e25;
constexpr VrnMdlrExprType kCheckBox = VRN_MDLR_BOOLEAN_EXPR;
constexpr VrnMdlrExprType kInteger = VRN_MDLR_INTEGER_EXPR;
constexpr VrnMdlrExprType kChoice = VRN_MDLR_SELECT_EXPR;

// A new table of one control point (E4, weight 1) holding Values.
KelmoMdlrDllListValsClass *FourValueTable(const double Values[4]);
// The four values of such a table's entry.
double *FourValues(KelmoMdlrDllListValsClass *Table);

// The four columns of a table of widths titled "wth1" to "wth4".
void TitleFourWidths(VrnMdlrFuncInfoStruct *FI, int TableIndex);

// The uniform-table step: values 1..Last of the table enabled exactly when
// the flag is clear (on the first call and when the flag changed), and made
// equal to value 0 when the flag is set and the flag or the table changed.
void UniformStep(VrnMdlrFuncInfoStruct *FI, double *Values, int Last, int TableIndex,
                 int FlagIndex, bool Uniform);

// A numeric parameter's range, set on the panel's first run: the whole
// parameter (Entry -1) or one entry of a vector.
struct Range {
    double Lo;
    double Hi;
    int Param;
    int Entry;
    bool Integer;
};
constexpr Range RealRange(double Lo, double Hi, int Param, int Entry = -1)
{
    return {Lo, Hi, Param, Entry, false};
}
constexpr Range IntRange(int Lo, int Hi, int Param, int Entry = 0)
{
    return {static_cast<double>(Lo), static_cast<double>(Hi), Param, Entry, true};
}
void SetRanges(VrnMdlrFuncInfoStruct *FI, std::initializer_list<Range> Ranges);

// A tile function's panel data (null when the call is a cancel), with the
// parameters' ranges set on the first run.
template <class Data>
Data *TileData(VrnMdlrFuncInfoStruct *FI, std::initializer_list<Range> FirstRunRanges)
{
    auto *d = VrnMdlrFrameData<Data>(FI, VrnMdlrFrame::NotCancel);
    if (d != nullptr && FI->RunCount == 0)
        SetRanges(FI, FirstRunRanges);
    return d;
}

// The tile named and inserted, or the kernel's text on the status line when
// there is none (or always, with ShowTextWithTile).
void Insert(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Tile, const char *ErrStr,
            bool ShowTextWithTile);

// A panel member and the field of a face record that keeps its value (a
// number, or an array of numbers of the same length).
template <class Panel, class Record, class T> struct FaceField {
    T Panel::*OnPanel;
    T Record::*InRecord;
};

template <class T> void CopyFaceValue(T &To, const T &From)
{
    To = From;
}
template <class T, std::size_t N> void CopyFaceValue(T (&To)[N], const T (&From)[N])
{
    std::copy(From, From + N, To);
}

// The panel's values written into a cleared record, by a tuple of FaceFields
// written once for both directions.
template <class Data, class Record, class Fields>
void StoreFields(const Data &D, Record &R, const Fields &Map)
{
    std::memset(&R, 0, sizeof(R));
    std::apply([&](const auto &...f) { (CopyFaceValue(R.*(f.InRecord), D.*(f.OnPanel)), ...); },
               Map);
}
// The record's values read back into the panel's members.
template <class Data, class Record, class Fields>
void LoadFields(Data &D, const Record &R, const Fields &Map)
{
    std::apply([&](const auto &...f) { (CopyFaceValue(D.*(f.OnPanel), R.*(f.InRecord)), ...); },
               Map);
}

// The tiles whose panel shows one face's record at a time keep Records[0..N-1]
// and offer N as "All". Each tile writes StoreFace(Data, Record) (panel to
// record) and LoadFace(Data, Record) (record to panel) next to its local
// data; these templates find them by the local data's type.
template <class Data, class Record, int N> void StoreAllFaces(Data &D, Record (&Records)[N])
{
    for (Record &r : Records)
        StoreFace(D, r);
}

enum class FaceStep { Loaded, Stored, All, Invalid };

// One call's face step: a face just chosen (or any face when LoadNow) is
// loaded into the panel and the panel refreshed, other changes of a single
// face go to its record, "All" goes to every record. Invalid, touching
// nothing, for a selection out of range.
template <class Data, class Record, int N>
FaceStep StepFaceRecords(VrnMdlrFuncInfoStruct *FI, Data &D, Record (&Records)[N], int Face,
                         int FaceParam, bool LoadNow)
{
    if (Face >= 0 && Face < N) {
        if (FI->IntermediateWidgetMajor == FaceParam || LoadNow) {
            LoadFace(D, Records[Face]);
            KelmoMdlrDllSetInputParameters(FI);
            return FaceStep::Loaded;
        }
        StoreFace(D, Records[Face]);
        return FaceStep::Stored;
    }
    if (Face == N) {
        StoreAllFaces(D, Records);
        return FaceStep::All;
    }
    return FaceStep::Invalid;
}

} // namespace MicroTiles

#endif
