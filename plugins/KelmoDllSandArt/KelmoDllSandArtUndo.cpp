// Undo and redo of drops: a drop taken back is stamped again with the
// inverse operation and the touched vertices get their old colours back.
#include "KelmoDllSandArt.h"

namespace
{

int Inverse(int Operation)
{
    // Codes 0 and 1 undo each other; another code gives -1, which goes to DropMask as it is.
    return Operation == 0 ? 1 : (Operation == 1 ? 0 : -1);
}

void Refresh(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data, const VrnMdlrSandArtUndoStruct &R)
{
    // A drop made without a colour, or a model with a texture, leaves the colours out of the
    // geometry update.
    const bool colours = !Data->HasTexture() && R.Color.IsSet;
    Data->Model = Data->Grid->UpdateGeometry(FI, Data->Model, colours);
    KelmoMdlrDllRedrawScreen(FI);
}

} // namespace

void SandArtUndo(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data)
{
    VrnMdlrSandArtUndoStruct *r = Data->Undo.Undo();
    if (r == nullptr) {
        KelmoMdlrDllStatusPrintf(FI, 0, "Undo list is empty.");
        return;
    }
    KelmoMdlrDllEnableInputParameter(FI, true, kSandRedo, -1);
    // A record without a mask stamps nothing but still gets the refresh. Null stands for "no saved
    // colours", as data() of an empty vector need not be null.
    if (r->Mask != nullptr)
        Data->Grid->DropMask(*r->Mask, r->Col, r->Row, Inverse(r->OpType), r->HeightScale, r->Color, nullptr,
                             r->DropColors.empty() ? nullptr : r->DropColors.data());
    Refresh(FI, Data, *r);
}

void SandArtRedo(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data)
{
    VrnMdlrSandArtUndoStruct *r = Data->Undo.Redo();
    if (r == nullptr)
        return;
    if (r->Mask != nullptr)
        Data->Grid->DropMask(*r->Mask, r->Col, r->Row, r->OpType, r->HeightScale, r->Color, nullptr, nullptr);
    Refresh(FI, Data, *r);
    // Asked after Redo(), so that redoing the last record switches the input off.
    if (!Data->Undo.CanRedo())
        KelmoMdlrDllEnableInputParameter(FI, false, kSandRedo, -1);
}

void SandArtClearUndo(VrnMdlrFuncInfoStruct *FI, VrnMdlrSandArtLclClass *Data)
{
    Data->Undo.Clear(Data->CurrentMask);
    // A cleared list has nothing left to redo.
    KelmoMdlrDllEnableInputParameter(FI, false, kSandRedo, -1);
}
