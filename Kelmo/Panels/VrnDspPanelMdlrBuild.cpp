// The whole panel of a function: title line, one group of controls per
// parameter (numbers, integers and booleans packed into shared rows), the
// options row in a scrolled area, and the buttons row below it, always in
// view.
#include <algorithm>
#include <string>
#include <vector>

#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "VrnDspCmdLine.h"
#include "VrnDspDbNames.h"
#include "VrnDspLog.h"
#include "VrnDspPanelLayout.h"
#include "VrnDspPanelMdlrFunc.h"
#include "VrnDspParamOptions.h"
#include "VrnDspWidgetsPanelTitle.h"
#include "VrnMdlrFuncCall.h"
#include "VrnMdlrLclData.h"
#include "VrnMdlrRegistry.h"

namespace
{

using Kind = VrnMdlrParamKind;

// The answer is used twice: it tells the planner that the parameter may share a row, and it
// decides whether AddParamControls gets a row sizer or null.
bool IsPacked(Kind K)
{
    return K == Kind::Number || K == Kind::Integer || K == Kind::Boolean;
}

// For these kinds the name is used uncut as the label, with no options split off, and a missing
// help text does not make the parameter be skipped.
bool TakesWholeName(Kind K)
{
    return K == Kind::Separator || K == Kind::Title || K == Kind::Button || K == Kind::ColorMap;
}

// Objects or tables a user may pick in the views (not the plain value tables).
bool IsPickable(VrnMdlrExprType Word)
{
    // The flag bits are masked off first, since the table constants below are compared with the
    // bare kind.
    const VrnMdlrExprType kind = Word & VRN_MDLR_KIND_MASK;
    if (VrnMdlrClassifyParam(Word) == Kind::Object)
        return true;
    if (VrnMdlrClassifyParam(Word) != Kind::Table)
        return false;
    return kind != VRN_MDLR_NUMERIC_TABLE_EXPR && kind != VRN_MDLR_PT_VEC_TABLE_EXPR &&
           kind != VRN_MDLR_STRING_TABLE_EXPR && kind != VRN_MDLR_CTLPT_TABLE_EXPR &&
           kind != VRN_MDLR_2D_TABLE_EXPR;
}

// The proposed name of a new object: the local data's name up to its first
// '_', made unique.
std::string ProposedName(const VrnMdlrFuncInfoStruct *FI)
{
    // An existing object being edited keeps its own name, cut to the label limit, and is not made
    // unique.
    if (FI->ResultName != nullptr)
        return std::string(FI->ResultName).substr(0, VRN_DSP_MAX_LABEL);
    std::string base =
        FI->_LclData != nullptr && FI->_LclData->GetName() != nullptr ? FI->_LclData->GetName()
                                                                      : "";
    // A data name "Sphere_Data" gives "Sphere". Without an underscore the whole name is kept, up
    // to 246 characters; a leading underscore or a missing name leaves nothing, and "None" is
    // used.
    base = base.substr(0, base.find('_')).substr(0, 246);
    return VrnDspDbMakeUniqueName(base.empty() ? "None" : base.c_str(), -1, false);
}

// Returns 0 when the option is not offered, 1 when it is offered but off and 2 when it is offered
// and on. BuildOptionsRow makes no box for 0 and ticks it for 2.
int OptionState(uint32_t Flags, uint32_t Offered, uint32_t On)
{
    if ((Flags & Offered) == 0)
        return 0;
    return (Flags & On) != 0 ? 2 : 1;
}

} // namespace

// Takes over FI. For an unknown function id it is freed here and null is returned; otherwise the
// panel owns it and frees it in its destructor.
VrnDspPanelMdlrFuncClass *VrnDspBuildFuncPanel(wxWindow *Parent, int FuncId,
                                               VrnMdlrFuncInfoStruct *FI, bool NoButtons,
                                               const VrnMdlrPanelNestStruct *Nest)
{
    const VrnMdlrFuncTableStruct *row = VrnMdlrGetFuncTableById(FuncId);
    if (row == nullptr) {
        VrnMdlrFreeFuncInfo(FI);
        delete FI;
        return nullptr;
    }
    // The panel must exist before the parameters are walked, because its constructor makes the
    // local data whose ParamPtr entries supply the starting values.
    auto *panel = new VrnDspPanelMdlrFuncClass(Parent, FI, row, FuncId, Nest);
    wxWindow *body = panel->ControlParent();
    auto *outer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(outer);
    auto *sizer = new wxBoxSizer(wxVERTICAL);
    body->SetSizer(sizer);
    // Proportion 1 gives the scrolled area the spare height; the buttons row is added to the same
    // sizer later with proportion 0.
    outer->Add(body, 1, wxEXPAND);

    const uint32_t flags = row->Flags;
    auto *titleRow = new wxBoxSizer(wxHORIZONTAL);
    const bool settings = (flags & (VRN_MDLR_FLAG_SETTINGS | VRN_MDLR_FLAG_SETTINGS2)) != 0;
    titleRow->Add(new VrnDspWxPanelTitleTextCtrlClass(
                      true, settings, (flags & VRN_MDLR_FLAG_COMMIT) != 0, body, wxID_ANY,
                      wxString::FromUTF8(row->ToolTip != nullptr ? row->ToolTip : ""),
                      wxString::FromUTF8(row->Help != nullptr ? row->Help : ""), wxDefaultPosition,
                      wxSize(200, -1), 0, "text"),
                  0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(titleRow, 0, wxALL, 5);

    // Which parameters get a control, and the rows they go into.
    struct Param {
        int Index;
        VrnMdlrExprType Word;
        std::string Label, Options;
    };
    // Both lists grow together, so position p means the same parameter in each. Index keeps the
    // place in the function table, which differs once something was skipped: if parameter 1 of
    // three is left out, params[1].Index is 2.
    std::vector<Param> params;
    std::vector<VrnDspRowRequest> requests;
    bool pickable = false;
    for (int i = 0; i < row->NumParams; i++) {
        const VrnMdlrExprType word = row->ParamObjType[i];
        const Kind kind = VrnMdlrClassifyParam(word);
        Param param{i, word, "", ""};
        if (TakesWholeName(kind)) {
            param.Label = row->ParamName[i] != nullptr ? row->ParamName[i] : "";
        } else if (row->ParamName[i] == nullptr || row->ParamHelp[i] == nullptr) {
            KelmoLogPrintMsg(wxString::Format("Modeler function \"%s\" has missing information "
                                              "for %d'th param.\n",
                                              row->MenuLabel != nullptr ? row->MenuLabel : "", i)
                                 .utf8_str()
                                 .data(),
                             static_cast<KelmoLogLevel>(2));
            continue;
        } else {
            const VrnDspParamNameParts parts =
                VrnDspSplitParamName(std::string(row->ParamName[i]).substr(0, 511).c_str());
            // A multi-select label is passed on without line wrapping.
            param.Label =
                kind == Kind::MultiSelect ? parts.Label : VrnDspWrapLabelLines(parts.Label);
            param.Options = parts.Options;
        }
        if (kind == Kind::Unknown || kind == Kind::None || kind == Kind::ObjListGrid) {
            KelmoLogPrintMsg(wxString::Format("Modeler function \"%s\" has undefined type "
                                              "detected and ignored, param. %d.\n",
                                              row->MenuLabel != nullptr ? row->MenuLabel : "", i)
                                 .utf8_str()
                                 .data(),
                             static_cast<KelmoLogLevel>(2));
            continue;
        }
        // One pickable parameter is enough to offer the Hide Params option further down.
        pickable = pickable || IsPickable(word);
        requests.push_back({IsPacked(kind), VrnDspParseParamOptions(param.Options).PerRow});
        params.push_back(std::move(param));
    }
    const std::vector<int> rows = VrnDspPlanParamRows(requests);

    wxBoxSizer *shared = nullptr;
    std::string name;
    for (std::size_t p = 0; p < params.size(); p++) {
        const Param &param = params[p];
        const Kind kind = VrnMdlrClassifyParam(param.Word);
        // Null when there is no local data; the control is then built without a starting value.
        void *value = FI->_LclData != nullptr ? FI->_LclData->ParamPtr[param.Index] : nullptr;
        const bool isName = param.Index == 0 && VrnMdlrIsNameParam(row, 0);
        if (isName) {
            // The text lives in a string declared outside the loop, so the pointer stays valid
            // while the controls are being made.
            name = ProposedName(FI);
            value = name.data();
        } else if ((kind == Kind::String || kind == Kind::Font || kind == Kind::Directory) &&
                   value != nullptr) {
            // For these kinds the local data holds a pointer to the text, so one more step is
            // needed to reach the characters.
            value = *static_cast<char **>(value);
        }
        wxBoxSizer *rowSizer = nullptr;
        if (requests[p].Packed) {
            // A new shared row starts at the first parameter, when the planned row number changes,
            // or after an unpacked parameter has ended the previous row. Planned rows 0, 0, 1 for
            // three numbers thus give two sizers.
            if (p == 0 || rows[p] != rows[p - 1] || shared == nullptr)
                shared = new wxBoxSizer(wxHORIZONTAL);
            rowSizer = shared;
        } else {
            shared = nullptr;
        }
        // Must be read before the call below, which may put items into the row.
        const bool opens = rowSizer != nullptr && rowSizer->GetItemCount() == 0;
        panel->AddParamControls(param.Word, param.Label, param.Options,
                                row->ParamHelp[param.Index], sizer, value, rowSizer, isName);
        // A shared row whose first parameter shows no label holds one item:
        // it is placed here so that it is not lost.
        if (opens && rowSizer->GetItemCount() == 1)
            sizer->Add(rowSizer, 0, wxALL, 5);
    }

    // This sets whether changes run the function. If an Update box is offered, BuildOptionsRow
    // replaces the value with the state of that box; otherwise it stays, so a function can be live
    // without showing the box.
    panel->SetUpdatesEnabled((flags & (VRN_MDLR_FLAG_UPDATE_ON | VRN_MDLR_FLAG_INTERMEDIATE)) != 0);
    VrnDspPanelOptionStates states;
    states.Update = OptionState(flags, VRN_MDLR_FLAG_UPDATE, VRN_MDLR_FLAG_UPDATE_ON);
    states.Negate = OptionState(flags, VRN_MDLR_FLAG_NEGATE, VRN_MDLR_FLAG_NEGATE_ON);
    // Without a pickable parameter there is nothing to hide, so the option is dropped whatever the
    // flags say.
    states.HideParams =
        pickable ? OptionState(flags, VRN_MDLR_FLAG_HIDE_PARAMS, VRN_MDLR_FLAG_HIDE_PARAMS_ON) : 0;
    states.WXYZ = OptionState(flags, VRN_MDLR_FLAG_WXYZ, VRN_MDLR_FLAG_WXYZ_ON);
    states.PtSizeShown = (flags & VRN_MDLR_FLAG_POINT_SIZE) != 0;
    states.PointSize = FI->PointSize;
    states.UndoShown = (flags & VRN_MDLR_FLAG_UNDO) != 0;
    states.ResetParamsShown =
        (flags & (VRN_MDLR_FLAG_NO_RESET | VRN_MDLR_FLAG_SETTINGS | VRN_MDLR_FLAG_SETTINGS2)) == 0;
    panel->BuildOptionsRow(sizer, states);

    VrnDspPanelButtonChoice buttons;
    buttons.CommitLabel = (flags & VRN_MDLR_FLAG_COMMIT) != 0;
    buttons.HideOk = NoButtons || (flags & VRN_MDLR_FLAG_NO_OK) != 0;
    buttons.HideApply = NoButtons || (flags & VRN_MDLR_FLAG_NO_APPLY) != 0;
    buttons.HideCancel = NoButtons || (flags & VRN_MDLR_FLAG_NO_CANCEL) != 0;
    // A program started for one single action offers only Apply.
    const VrnDspCmdLineArgs &args = VrnDspGetCmdLineArgs();
    // Comes after the choices made from the flags and NoButtons so that it overrides them.
    if (args.RunDllGiven != 0 && args.RunDllMode == 1) {
        buttons.HideOk = buttons.HideCancel = true;
        buttons.HideApply = false;
    }
    // Must follow the parameters and the options: it marks the panel ready and makes the first
    // run, which can read the controls.
    panel->BuildButtonsRow(outer, buttons);

    // Only the parameters scroll, a line or a character at a time; the
    // buttons row below them keeps its place however small the pane is.
    auto *scrolled = static_cast<wxScrolledWindow *>(body);
    scrolled->SetScrollRate(panel->GetLayoutCharWidth(), panel->GetLineHeight());
    // The minimum is capped so that a large function does not force a large pane. Content of 300
    // by 500 with a line height of 20 gives 100 by 80; content smaller than the caps keeps its own
    // size.
    const wxSize content = sizer->CalcMin();
    body->SetMinSize(wxSize(std::min(content.GetWidth(), 100),
                            std::min(content.GetHeight(), 4 * panel->GetLineHeight())));
    panel->Layout();
    return panel;
}
