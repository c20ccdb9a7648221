// "Import/overlay text": text laid out in a dragged rectangle, a sketched
// shape or a surface's domain, re-laid after every key, click or change.
#include "KelmoDllImportText.h"

#include <cstring>

#include "VrnMdlrFrameData.h"
#include "VrnMdlrHostWords.h"
#include "VrnMdlrInsertResult.h"
#include "attr.h"
#include "cagd.h"
#include "trim.h"

namespace
{

// In the order of choices[] in CheckChoices, which picks the message by the same index. Each text
// names the option at index 0, the one fallen back to.
const char *const kChoiceMessages[] = {
    "Invalid font style.  Regular font style was selected instead.",
    "Invalid alignment.  Left alignment selected instead.",
    "Invalid font output.  Outline font output was selected instead.",
    "Invalid 3D Edge style.  Normal 3D edge style was selected instead.",
};

// Runs on each call that is not a cancel, before the output type is read, so that the layout sees
// only indices in range.
void CheckChoices(VrnMdlrFuncInfoStruct *FI, VrnMdlrImportTextLclClass *Data)
{
    VrnMdlrOptionsParamStruct *choices[] = {&Data->FontStyle, &Data->Alignment, &Data->OutputType,
                                            &Data->EdgeType};
    // The edge type has three options, the others four: an edge index of 3 is reset to 0, while an
    // alignment of 3 stands.
    const int counts[] = {4, 4, 4, 3};
    for (int i = 0; i < 4; i++)
        if (choices[i]->GetSelected() < 0 || choices[i]->GetSelected() >= counts[i]) {
            choices[i]->SetIndex(0);
            KelmoMdlrDllStatusPrintf(FI, 0, "%s", kChoiceMessages[i]);
        }
}

// The region a re-evaluated or edited object had, from its table.
void RegionFromTable(VrnMdlrImportTextLclClass *Data)
{
    // Two points are the corners of a rectangle, more are the outline of a free shape, and none or
    // one gives no region.
    const int n = Data->LayoutRegion->GetLength();
    if (n == 2) {
        std::memcpy(Data->RegionPt1, Data->LayoutRegion->GetPtVec(0), 3 * sizeof(double));
        std::memcpy(Data->RegionPt2, Data->LayoutRegion->GetPtVec(1), 3 * sizeof(double));
        Data->HasRectRegion = 1;
    } else if (n > 2) {
        VPVertexStruct *head = nullptr;
        // Backwards, because each new vertex is put in front of head; the finished list then runs
        // in the table's order.
        for (int i = n - 1; i >= 0; i--) {
            head = VPAllocVertex2(head);
            std::memcpy(head->Coord, Data->LayoutRegion->GetPtVec(i), 3 * sizeof(double));
        }
        // Closes the chain into a ring, the last vertex leading to the first, before the polygon
        // is built on it.
        VPGetLastVrtx(head)->Pnext = head;
        VPFreePolygonList(Data->RegionPoly);
        Data->RegionPoly = VPAllocPolygon(0, head, nullptr);
        // The plane depends on the points, so it is computed once they are all in place.
        VPUpdatePolyPlane(Data->RegionPoly);
        Data->HasFreeformRegion = 1;
    }
}

// Both members refer to the text as it was, so they are dropped when it changes. The cursor
// position is left alone.
void ClearSelection(VrnMdlrImportTextLclClass *Data)
{
    Data->SelectionAnchor = -1;
    Data->SelectedWords.clear();
}

// Whether the words are made anew, by the control that changed.
bool Regenerate(VrnMdlrFuncInfoStruct *FI, VrnMdlrImportTextLclClass *Data)
{
    // Called once per evaluation, ahead of the layout: besides answering, it may append a file's
    // text, drop the selection, and it clears TextChanged.
    const int major = FI->IntermediateWidgetMajor;
    bool regenerate = false;
    switch (major) {
    // A new name or alignment leaves the words as they are; the layout still runs, without making
    // them anew.
    case kTextParamName:
    case kTextParamAlignment:
        break;
    case kTextParamText:
    case kTextParamSurface:
        regenerate = true;
        ClearSelection(Data);
        break;
    // The file's text is added to the end of the present text, not put in its place. If reading
    // fails, text and selection stay and the user sees the reason.
    case kTextParamFile: {
        regenerate = true;
        std::wstring appended;
        std::string message;
        if (ImportTextReadFileText(Data->TextFile.GetFileName(), &appended, &message)) {
            Data->SetText(Data->GetText() + appended);
            ClearSelection(Data);
        } else {
            KelmoMdlrDllStatusPrintf(FI, 0, "%s", message.c_str());
        }
        break;
    }
    case kTextParamSpacing:
        // Only the first spacing component asks for new words; the others are left to the layout.
        regenerate = FI->IntermediateWidgetMinor == 0;
        break;
    case kTextParamFont:
    case kTextParamStyle:
    case kTextParamSize:
    case kTextParamOutput:
    case kTextParamEdge:
    case kTextParam3DOptions:
    case kTextParamTolerance:
        regenerate = true;
        break;
    default: // no control, the table or beyond: a key or a file changed the text
        regenerate = Data->TextChanged != 0;
        ClearSelection(Data);
        break;
    }
    // Cleared on every path, so that one change of the text does not ask for new words again at
    // the next evaluation.
    Data->TextChanged = 0;
    return regenerate;
}

// The placed text over the surface: curves composed onto it, a trimmed
// surface cut by the letters, or both.
VPObjectStruct *OverSurface(VrnMdlrFuncInfoStruct *FI, VrnMdlrImportTextLclClass *Data,
                            VPObjectStruct *Placed, const CagdSrfStruct *Srf, int Kind, bool Final)
{
    const char *name = Data->GetName();
    // Gathered before ImportTextComposeOnSrf changes Placed, so the preview also shows the letters
    // flat in the surface's domain.
    if (!Final)
        if (CagdCrvStruct *all = ImportTextCollectCurves(Placed, nullptr))
            KelmoMdlrDllAddTempDisplayObject(FI, VPGenCRVObject(all), false, 1, 2, false);
    // Kind was read before the caller switched solid text to outline, so kOutputSolid arrives here
    // too and is composed like an outline.
    if (Kind != kOutputFilled && Kind != kOutputBoth) {
        ImportTextComposeOnSrf(Placed, Srf);
        return Placed;
    }
    VPObjectStruct *result = VPGenLISTObject(nullptr);
    if (Kind == kOutputBoth) {
        // Composing works on the object itself, and the trimming loops below need the letters
        // still in the domain; hence a copy.
        VPObjectStruct *composed = VPCopyObject(nullptr, Placed, FALSE);
        ImportTextComposeOnSrf(composed, Srf);
        AttrIDSetObjectStrAttrib(composed, kImportTextAttrPart, "CO");
        VPSetObjectName(composed, nullptr); // a part, named after the result by the host
        VPListObjectAppend(result, composed);
    }
    // The loops are collected while Placed exists; it is not returned on this path and has to be
    // freed here.
    CagdCrvStruct *loops = ImportTextCollectCurves(Placed, Srf);
    VPFreeObject(Placed);
    // Srf still belongs to the overlay object, so the trimmed surface is built on a copy. If
    // trimming fails, the list goes back without that part.
    if (TrimSrfStruct *trimmed = TrimSrfNew2(CagdSrfCopy(Srf), loops, TRUE)) {
        VPObjectStruct *cut = VPGenTRIMSRFObject(trimmed);
        AttrIDSetObjectStrAttrib(cut, kImportTextAttrPart, "TSrf");
        VPListObjectAppend(result, cut);
    }
    KelmoMdlrDllSetObjectName(FI, result, name);
    return result;
}

// The object being edited (hidden while the panel runs), or null.
VPObjectStruct *EditedObject(VrnMdlrFuncInfoStruct *FI)
{
    return FI->HasResultName() ? KelmoMdlrDllGetObjByName(FI, FI->ResultName, 2, false) : nullptr;
}

void FirstCall(VrnMdlrFuncInfoStruct *FI)
{
    // Refresh is off while the limits are set and on again before the callbacks are registered.
    KelmoMdlrDllEnableIntermediateRefresh(FI, 0);
    // Pairs of parameter and component. The lower limit of 1e-5 keeps zero and negative values out
    // of the size, both 3D options and the tolerance.
    const int ranged[][2] = {{kTextParamSize, 0},
                             {kTextParam3DOptions, 0},
                             {kTextParam3DOptions, 1},
                             {kTextParamTolerance, 0}};
    for (const auto &r : ranged)
        KelmoMdlrDllSetRealInputDomain(FI, 1e-5, kImportTextInfinity, r[0], r[1]);
    KelmoMdlrDllEnableIntermediateRefresh(FI, 1);
    KelmoMdlrDllPushMouseEventFunc(FI, ImportTextMouseCallBack, VRN_MDLR_MOUSE_EVENT_MASK, 15, FI);
    KelmoMdlrDllPushKeyEventFunc(FI, ImportTextKeyCallBack, FI);
    if (VPObjectStruct *edited = EditedObject(FI))
        KelmoMdlrDllSetObjectVisible(FI, edited, false);
}

} // namespace

// Slots are filled by the kTextParam constants, the same ones Regenerate switches on, so both must
// agree with the panel's order. Spacing and Font3DOptions are arrays and go in directly.
// LayoutRegion is owned here and deleted by the destructor.
VrnMdlrImportTextLclClass::VrnMdlrImportTextLclClass(const VrnMdlrFuncInfoStruct *FI)
    : VrnMdlrKitData(FI), LayoutRegion(new KelmoMdlrDllListValsClass(VRN_MDLR_PT_VEC_TABLE_EXPR, 0))
{
    Bind(kTextParamText, &Text);
    Bind(kTextParamFile, &TextFile);
    Bind(kTextParamSurface, &OverlaySrf);
    Bind(kTextParamFont, &FontName);
    Bind(kTextParamStyle, &FontStyle);
    Bind(kTextParamSize, &FontSize);
    ParamPtr[kTextParamSpacing] = Spacing;
    Bind(kTextParamAlignment, &Alignment);
    Bind(kTextParamOutput, &OutputType);
    Bind(kTextParamEdge, &EdgeType);
    ParamPtr[kTextParam3DOptions] = Font3DOptions;
    Bind(kTextParamTolerance, &Tolerance);
    ParamPtr[kTextParamRegion] = LayoutRegion;
}

// The region, the words and the format go too when the panel ends without
// OK or Cancel.
VrnMdlrImportTextLclClass::~VrnMdlrImportTextLclClass()
{
    // May already have run for OK or Cancel; it nulls what it frees, so nothing is freed twice.
    ResetEditing();
    VPFreePolygonList(Pl);
    delete LayoutRegion;
    VornFree(Text);
    VornFree(FontName);
}

// A null Text reads as empty. The caller gets a copy, which stays valid after SetText frees the
// buffer.
std::wstring VrnMdlrImportTextLclClass::GetText() const
{
    return Text != nullptr ? std::wstring(Text) : std::wstring();
}

void VrnMdlrImportTextLclClass::SetText(const std::wstring &NewText)
{
    // One character more than the length, for the terminating zero: "Hi" needs three wchar_t.
    // VornMalloc is used because the buffer is released with VornFree.
    auto *copy = static_cast<wchar_t *>(VornMalloc((NewText.size() + 1) * sizeof(wchar_t)));
    std::memcpy(copy, NewText.c_str(), (NewText.size() + 1) * sizeof(wchar_t));
    VornFree(Text);
    Text = copy;
}

// Drops the region, words, format, cursor and selection, but keeps the text and the panel's
// parameters.
void VrnMdlrImportTextLclClass::ResetEditing()
{
    HasRectRegion = HasFreeformRegion = 0;
    VPFreePolygonList(RegionPoly);
    RegionPoly = nullptr;
    SelectedWords.clear();
    UserFontLayoutOverShapeFree(WordsLayout);
    WordsLayout = nullptr;
    TextFormat.reset();
    MouseClickPending = 0;
    CursorStringPos = 0;
    SelectionAnchor = -1;
}

// Each event runs the whole chain: choices checked, region settled, words laid out, result put
// over the surface if there is one, then inserted or shown as a preview.
void KelmoMdlrImportText(VrnMdlrFuncInfoStruct *FI)
{
    auto *data = VrnMdlrFrameData<VrnMdlrImportTextLclClass>(FI, VrnMdlrFrame::Read);
    if (data == nullptr)
        return;
    // Handled before anything is laid out, so that cancelling makes no new preview.
    if (FI->Event == VRN_MDLR_EVENT_CANCEL) {
        data->ResetEditing();
        // The edited object comes back and the preview goes.
        KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
        if (VPObjectStruct *edited = EditedObject(FI))
            KelmoMdlrDllSetObjectVisible(FI, edited, true);
        return;
    }
    const ImportTextColourByKind colours(FI);
    if (FI->RunCount == 0)
        FirstCall(FI);
    CheckChoices(FI, data);
    if (FI->RunCount == 0) {
        // A region already set is not overwritten by the table's.
        if (!data->HasRectRegion && !data->HasFreeformRegion)
            RegionFromTable(data);
        KelmoMdlrDllEnableInputParameter(FI, false, kTextParamRegion, -1);
        KelmoMdlrDllSetListSemanticSize(FI, kTextParamRegion, -2, -2);
    }

    const auto *srf = static_cast<const CagdSrfStruct *>(data->OverlaySrf.GetObj());
    ImportTextUpdateViewMats(FI, data, srf != nullptr);
    // Read before solid may be switched to outline below; OverSurface gets this earlier value.
    const int kind = data->OutputType.GetSelected();
    if (srf != nullptr) {
        double u0, u1, v0, v1;
        CagdSrfDomain(srf, &u0, &u1, &v0, &v1);
        // Over a surface the rectangle is its parameter domain, replacing any dragged one: u from
        // 0 to 1 and v from 0 to 2 give the corners (0, 0) and (1, 2). It is set on each call,
        // since a final event clears the flag.
        const double p1[3] = {u0, v0, 0}, p2[3] = {u1, v1, 0};
        std::memcpy(data->RegionPt1, p1, sizeof(p1));
        std::memcpy(data->RegionPt2, p2, sizeof(p2));
        data->HasRectRegion = 1;
        // Filled and outlined-and-filled text stay chosen, so that OK inserts
        // what the preview shows; solid letters cannot lie on a surface.
        if (kind == kOutputSolid) {
            KelmoMdlrDllStatusPrintf(FI, 0, "Only 2D text is allowed over surfaces.");
            data->OutputType.SetIndex(kOutputOutline);
        }
    }
    // Asked again rather than taken from kind, so that the edge and 3D controls are disabled at
    // once after the switch to outline.
    const bool solid = data->OutputType.GetSelected() == kOutputSolid;
    KelmoMdlrDllEnableInputParameter(FI, solid, kTextParamEdge, -1);
    KelmoMdlrDllEnableInputParameter(FI, solid, kTextParam3DOptions, -1);

    const bool regenerate = Regenerate(FI, data);
    const bool final = FI->Event == VRN_MDLR_EVENT_OK || FI->Event == VRN_MDLR_EVENT_APPLY;
    VPObjectStruct *result =
        ImportTextLayout(FI, data, data->GetName(), srf != nullptr, regenerate, final);
    if (result != nullptr && srf != nullptr)
        result = OverSurface(FI, data, result, srf, kind, final);

    if (final) {
        if (result != nullptr) {
            VrnMdlrResultOptions options;
            VrnMdlrInsertResult(FI, result, data->GetName(), options);
        }
        // OK frees words, region and format. Apply keeps the words and the cursor, but the flags
        // below are cleared for both, so neither leaves an active region.
        if (FI->Event == VRN_MDLR_EVENT_OK)
            data->ResetEditing();
        data->HasRectRegion = data->HasFreeformRegion = 0;
        KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    } else if (result != nullptr) {
        // Only the preview is highlighted; an inserted result never carries the selection or
        // cursor.
        ImportTextHighlightSelection(FI, result, data->CursorStringPos, data->SelectionAnchor);
        KelmoMdlrDllAddTempDisplayObject(FI, result, false, 0, 2, true);
    } else if (VPObjectStruct *stale = KelmoMdlrDllGetObjByName(FI, data->GetName(), 2048, false)) {
        // Without a result, an earlier preview of that name would otherwise stay on the screen.
        KelmoMdlrDllRemoveTempDisplayObject(FI, stale, true);
    }
    // FirstCall hid the edited object. OK shows it again after the insertion, as Cancel does
    // above; Apply does not.
    if (FI->Event == VRN_MDLR_EVENT_OK)
        if (VPObjectStruct *edited = EditedObject(FI))
            KelmoMdlrDllSetObjectVisible(FI, edited, true);
}
