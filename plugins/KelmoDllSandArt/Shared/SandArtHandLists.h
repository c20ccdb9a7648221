// The hand cursors and gesture subtitles a sand-art panel shows for one
// spatial event, for either sand art's local data (CursorGeom, HandLine,
// CursorScale, SandArtParams, MaskColor, ShowSubtitles, CursorList,
// SubtitleList). The host owns a list once shown.
#ifndef SAND_ART_HAND_LISTS_H
#define SAND_ART_HAND_LISTS_H

#include <cstring>

#include "SandArtHands.h"
#include "VrnDspAttrIds.h"
#include "VrnDspBasicDefs.h"
#include "attr.h"

// Whether Obj is shown by the host (it carries the scene's back pointer).
inline bool SandArtShown(const VPObjectStruct *Obj)
{
    return Obj != nullptr && AttrIDGetObjectRefPtrAttrib(Obj, VRN_DSP_ATTR_DB_OBJ_PTR) != nullptr;
}

// Removes and frees one of the host-owned hand lists.
inline void SandArtDropHandList(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *&List, const char *Name)
{
    if (List != nullptr && VP_IS_OLST_OBJ(List) && List->ObjName != nullptr &&
        std::strcmp(List->ObjName, Name) == 0 && SandArtShown(List))
        KelmoMdlrDllRemoveTempDisplayObject(FI, List, true);
    List = nullptr;
}

template <class Data> void SandArtRemoveHandLists(VrnMdlrFuncInfoStruct *FI, Data *D)
{
    SandArtDropHandList(FI, D->CursorList, kSandCursorListName);
    SandArtDropHandList(FI, D->SubtitleList, kSandSubtitleListName);
}

// The cursor list (in the mask's colour) and, when asked for, the subtitle
// list in place of the previous ones; Failure (level 1) and false when no
// cursor list could be made, the previous lists then staying.
template <class Data>
bool SandArtShowHandLists(VrnMdlrFuncInfoStruct *FI, Data *D, const VrnMdlrSpatialMMouseEventStruct &Event,
                          const double (*Points)[3], const char *Failure)
{
    const SandArtHandsView view{D->CursorGeom, D->HandLine, D->CursorScale, D->SandArtParams[1], Points};
    VPObjectStruct *cursors = SandArtBuildCursorList(FI, Event, view);
    if (cursors == nullptr) {
        KelmoMdlrDllPrintf(FI, 1, "%s", Failure);
        return false;
    }
    SandArtRemoveHandLists(FI, D);
    VrnDspSetObjRGBAttr(cursors, D->MaskColor);
    D->CursorList = cursors;
    KelmoMdlrDllAddTempDisplayObject(FI, cursors, false, 3, 3, true);
    if (D->ShowSubtitles) {
        D->SubtitleList = SandArtBuildSubtitleList(FI, Event, view);
        if (D->SubtitleList != nullptr)
            KelmoMdlrDllAddTempDisplayObject(FI, D->SubtitleList, false, 3, 3, true);
    }
    return true;
}

#endif
