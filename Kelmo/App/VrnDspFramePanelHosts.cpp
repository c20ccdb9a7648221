/*
 * Turns a function id into an open parameter panel on the frame. A choice in the user interface
 * goes through the dispatch host to the general panel creation call, while the panel request
 * itself looks up the function's row, builds its icon and hands both to the frame.
 */
#include "VrnDspFramePanelHosts.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include "VrnDspFrame.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrRegistry.h"

bool VrnDspFrameOpenFuncPanel(VrnDspFrameClass &Frame, int FuncId,
                              const VrnMdlrPanelNestStruct *Nest, const char *ResultName,
                              VrnMdlrFuncInfoStruct *FI, bool KeepOtherPanels, bool NoButtons)
{
    const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(FuncId);
    if (row == nullptr)
        return false;
    // The icon stays invalid when the row has no picture or it cannot be read; the frame then
    // titles the tab with the function's default name.
    wxBitmap icon;
    if (row->Icon != nullptr) {
        wxImage picture(row->Icon);
        if (picture.IsOk())
            icon = wxBitmap(picture.Rescale(16, 16));
    }
    return Frame.OpenMdlrFuncPanel(FI, FuncId, icon.IsOk() ? &icon : nullptr, Nest,
                                   ResultName, KeepOtherPanels, NoButtons) != nullptr;
}

bool VrnDspFrameDispatchHost::OpenFunctionPanel(int FunctionId)
{
    if (!VrnMdlrCreateFuncPanel(FunctionId, nullptr, nullptr, nullptr, false, false))
        return false;
    // Recorded only after the panel opened, so a failed attempt leaves the earlier id.
    Frame.SetLastFunctionId(FunctionId);
    return true;
}
