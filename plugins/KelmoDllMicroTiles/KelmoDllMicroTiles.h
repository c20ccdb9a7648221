// The micro-structure tile functions and what they share: every function
// reads its panel, hands the values to one kernel tile builder and inserts
// the tile it returns.
#ifndef KELMO_DLL_MICRO_TILES_H
#define KELMO_DLL_MICRO_TILES_H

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

// The uniform-table step: values 1..Last of the table enabled exactly when
// the flag is clear (on the first call and when the flag changed), and made
// equal to value 0 when the flag is set and the flag or the table changed.
void UniformStep(VrnMdlrFuncInfoStruct *FI, double *Values, int Last, int TableIndex,
                 int FlagIndex, bool Uniform);

// The tile named and inserted, or the kernel's text on the status line when
// there is none (or always, with ShowTextWithTile).
void Insert(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Tile, const char *ErrStr,
            bool ShowTextWithTile);

} // namespace MicroTiles

#endif
