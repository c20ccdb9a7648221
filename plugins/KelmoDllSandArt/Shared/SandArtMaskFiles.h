// The mask files a sand-art panel offers and the mask it pours with, for
// either sand art's local data (MaskFiles, CurrentMask, MaskName, Undo) and
// mask class.
#ifndef SAND_ART_MASK_FILES_H
#define SAND_ART_MASK_FILES_H

#include <algorithm>
#include <string>

#include "KelmoDllExtensions.h"
#include "VrnDspBasicDefs.h"
#include "VrnMdlrAuxiliaryFiles.h"

// The mask of file Index becomes the current one; the old one stays while
// the newest undo record uses it.
template <class Mask, class Data> void SandArtTakeMask(Data *D, int Index)
{
    if (!D->Undo.LastUses(D->CurrentMask))
        delete D->CurrentMask;
    D->CurrentMask = new Mask(D->MaskFiles[static_cast<size_t>(Index)].c_str());
}

// The masks of the data folder's Folder (by name, whatever order the
// folder lists them in) offered in parameter Param, the first whose name
// holds FirstChoice chosen when nothing valid is; the current mask read from
// the chosen one (a zero-weight mask, whose drops change nothing, when none
// is found).
template <class Mask, class Data>
void SandArtListMasks(VrnMdlrFuncInfoStruct *FI, Data *D, const char *Folder, const char *Patterns,
                      const char *FirstChoice, int Param)
{
    const VrnMdlrAuxiliaryFiles files = VrnMdlrListAuxiliaryFiles(FI, Folder, Patterns);
    D->MaskFiles = files.Paths;
    std::sort(D->MaskFiles.begin(), D->MaskFiles.end());
    if (D->CurrentMask == nullptr)
        D->CurrentMask = new Mask(0, 0);
    if (D->MaskFiles.empty()) {
        KelmoMdlrDllPrintf(FI, 2, "Masks files were not found. Check directory: \"%s\"\n", files.Folder.c_str());
        return;
    }
    int selected = D->MaskName.GetSelected();
    if (selected >= static_cast<int>(D->MaskFiles.size()))
        selected = -1;
    std::string items;
    for (size_t i = 0; i < D->MaskFiles.size(); i++) {
        const std::string &path = D->MaskFiles[i];
        std::string name = path.substr(path.find_last_of('/') + 1);
        name = name.substr(0, name.find('.'));
        if (selected == -1 && name.find(FirstChoice) != std::string::npos)
            selected = static_cast<int>(i);
        items += name + ";";
    }
    if (selected < 0)
        selected = 0;
    SandArtTakeMask<Mask>(D, selected);
    D->MaskName.SetIndex(selected);
    KelmoMdlrDllSetSelectionParamData(FI, Param, selected, items.c_str(), nullptr);
}

// The mask of the newly chosen file (nothing for a choice out of range).
template <class Mask, class Data> void SandArtChangeMask(Data *D)
{
    const int selected = D->MaskName.GetSelected();
    if (selected >= 0 && selected < static_cast<int>(D->MaskFiles.size()))
        SandArtTakeMask<Mask>(D, selected);
}

// Says (at level 0) when the current mask has more pixels across than the
// grid has cells: the drops then lose the mask's detail.
template <class Data> void SandArtWarnMaskBeyondGrid(VrnMdlrFuncInfoStruct *FI, const Data *D)
{
    if (D->CurrentMask != nullptr &&
        (D->CurrentMask->GetXRes() > D->GridRes[0] || D->CurrentMask->GetYRes() > D->GridRes[1]))
        KelmoMdlrDllPrintf(FI, 0, "Mask size: %d x %d is greater than Grid resolution: %d.\n",
                           D->CurrentMask->GetXRes(), D->CurrentMask->GetYRes(),
                           static_cast<int>(D->GridRes[0]));
}

// The colour the person picks with the colour button Param becomes the
// mask's colour (said at level 0); unchanged when none is picked.
inline void SandArtPickMaskColor(VrnMdlrFuncInfoStruct *FI, int Param, VrnDspRGBColorStruct &Color)
{
    unsigned char r = 0, g = 0, b = 0;
    if (KelmoMdlrDllGetAsyncInputColor(FI, &r, &g, &b, Param)) {
        KelmoMdlrDllPrintf(FI, 0, "Color selection: %u, %u, %u.\n", r, g, b);
        Color = VrnDspRGBColorStruct(r, g, b, 0, 1);
    }
}

#endif
