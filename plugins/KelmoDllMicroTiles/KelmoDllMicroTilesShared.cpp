// What the micro-tile functions share: the four-value tables, the uniform
// step, the first run's ranges and the insertion of a tile.
#include "KelmoDllMicroTiles.h"

namespace MicroTiles
{

// Supplies the helpers that the tile handlers share. FourValueTable packs four numbers into a
// one-row table behind a weight slot, and FourValues hands back a pointer past that slot, which
// UniformStep can then overwrite in place. SetRanges applies input limits, and Insert reports the
// builder's text and passes the tile on.
KelmoMdlrDllListValsClass *FourValueTable(const double Values[4])
{
    auto *table = new KelmoMdlrDllListValsClass(VRN_MDLR_2D_TABLE_EXPR, 0);
    CagdCtlPtStruct pt{};
    pt.PtType = CAGD_PT_E4_TYPE;
    pt.Coords[0] = 1.0; // the weight slot
    for (int i = 0; i < 4; i++)
        pt.Coords[i + 1] = Values[i];
    table->Insert(0, &pt);
    return table;
}

double *FourValues(KelmoMdlrDllListValsClass *Table)
{
    if (Table == nullptr || Table->GetLength() < 1)
        return nullptr;
    // Points into the table's own row, so writes change the table and the pointer must not outlive
    // it.
    return Table->GetCtlPt(0)->Coords + 1;
}

void TitleFourWidths(VrnMdlrFuncInfoStruct *FI, int TableIndex)
{
    const char *labels[4] = {"wth1", "wth2", "wth3", "wth4"};
    for (int i = 0; i < 4; i++)
        KelmoMdlrDllSetListTitle(FI, TableIndex, 1, i, labels[i]);
}

void UniformStep(VrnMdlrFuncInfoStruct *FI, double *Values, int Last, int TableIndex,
                 int FlagIndex, bool Uniform)
{
    const int changed = FI->IntermediateWidgetMajor;
    if (FI->RunCount == 0 || changed == FlagIndex)
        for (int i = 1; i <= Last; i++)
            KelmoMdlrDllEnableInputParameter(FI, !Uniform, TableIndex, i);
    // With Last 3 and a first value of 0.05, entries 1 to 3 become 0.05.
    if (Uniform && Values != nullptr && (changed == FlagIndex || changed == TableIndex))
        for (int i = 1; i <= Last; i++)
            Values[i] = Values[0];
}

void SetRanges(VrnMdlrFuncInfoStruct *FI, std::initializer_list<Range> Ranges)
{
    for (const Range &r : Ranges)
        if (r.Integer)
            KelmoMdlrDllSetIntInputDomain(FI, static_cast<int>(r.Lo), static_cast<int>(r.Hi),
                                          r.Param, r.Entry);
        else
            KelmoMdlrDllSetRealInputDomain(FI, r.Lo, r.Hi, r.Param, r.Entry);
}

void Insert(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Tile, const char *ErrStr,
            bool ShowTextWithTile)
{
    // A text that comes with a tile is dropped unless the caller asks for it; without a tile it is
    // shown.
    if (ErrStr != nullptr && (Tile == nullptr || ShowTextWithTile))
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", ErrStr);
    VrnMdlrInsertResult(FI, Tile, FI->LclData()->GetName());
}

} // namespace MicroTiles
