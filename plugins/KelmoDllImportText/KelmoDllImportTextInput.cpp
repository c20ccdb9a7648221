// The mouse and the keyboard over the view: the region dragged or
// sketched, the cursor clicked, words selected, the text typed.
#include <cstring>

#include "KelmoDllImportText.h"
#include "VrnMdlrHostWords.h"

namespace
{

// Both handlers get their data through this cast. A null record, or local data of another class,
// gives null, and the handlers then return 0 without touching anything.
VrnMdlrImportTextLclClass *DataOf(VrnMdlrFuncInfoStruct *FI)
{
    return FI != nullptr ? dynamic_cast<VrnMdlrImportTextLclClass *>(FI->LclData()) : nullptr;
}

// Counts open chains and closed rings alike. The n == 0 test lets the walk enter its first vertex;
// after that, meeting that vertex again ends it, so a ring of three gives 3.
int CountVertices(const VPPolygonStruct *Pl)
{
    int n = 0;
    for (const VPVertexStruct *v = Pl->PVertex; v != nullptr && (n == 0 || v != Pl->PVertex);
         v = v->Pnext)
        n++;
    return n;
}

// Nothing is resolved here, as the letters' boxes exist only during the layout pass.
// ImportTextLayout reads the stored event and clears the flag; a second event before that pass
// replaces the first.
void Remember(VrnMdlrImportTextLclClass *Data, const VrnMdlrMouseEventStruct *Event)
{
    Data->LastMouseEvent = *Event;
    Data->MouseClickPending = 1;
}

} // namespace

// ImportTextMouseDecide picks the action from the modifiers, the event type and the drag and
// sketch state; the switch only carries it out. Dragging and Pl must therefore be right after each
// case, since the next event is judged by them.
int ImportTextMouseCallBack(VrnMdlrMouseEventStruct *Event)
{
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    VrnMdlrImportTextLclClass *data = DataOf(FI);
    if (data == nullptr)
        return 0;
    const ImportTextColourByKind colours(FI);
    using A = ImportTextMouseAction;
    const A action = ImportTextMouseDecide(Event->Modifiers, Event->Type, data->Dragging != 0,
                                           data->Pl != nullptr);
    // The rectangle is kept in screen coordinates at depth 0, while the sketch below keeps the
    // event's world coordinates. ImportTextLayout converts each kind accordingly.
    const double current[3] = {Event->WinX, Event->WinY, 0.0};
    switch (action) {
    case A::RectStart:
        KelmoMdlrDllCaptureCursorFocus(FI, Event, true);
        std::memcpy(data->DragStart, current, sizeof(current));
        data->Dragging = 1;
        // Starting a new region cancels both kinds at once, so a layout pass during the drag finds
        // no region and places no text.
        data->HasRectRegion = data->HasFreeformRegion = 0;
        break;
    case A::RectMove:
    case A::RectEnd:
        KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
        if (action == A::RectEnd) {
            KelmoMdlrDllCaptureCursorFocus(FI, Event, false);
            data->Dragging = 0;
            data->HasRectRegion = 1;
            // The two corners are stored as dragged, in any order; ImportTextRectOutline sorts
            // them.
            std::memcpy(data->RegionPt1, data->DragStart, sizeof(current));
            std::memcpy(data->RegionPt2, current, sizeof(current));
        } else {
            KelmoMdlrDllAddTempDisplayObject(
                FI, ImportTextRectOutline(data, data->DragStart, current, true), false, 1, 2,
                false);
        }
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
        break;
    case A::SketchStart:
        KelmoMdlrDllCaptureCursorFocus(FI, Event, true);
        // A sketch that never reached its end may still be held here; it is released before the
        // new, empty polygon takes its place.
        VPFreePolygonList(data->Pl);
        data->Pl = VPAllocPolygon(0, nullptr, nullptr);
        data->Dragging = 1;
        data->HasRectRegion = data->HasFreeformRegion = 0;
        break;
    case A::SketchAdd:
        if (data->Pl != nullptr) {
            // Each point goes in front of the list, so the vertices run from the newest to the
            // oldest.
            VPVertexStruct *v = VPAllocVertex2(data->Pl->PVertex);
            std::memcpy(v->Coord, Event->Coord, sizeof(v->Coord));
            data->Pl->PVertex = v;
            KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
            // The display gets a copy because Pl goes on growing with the next points and later
            // becomes the region itself.
            KelmoMdlrDllAddTempDisplayObject(FI, VPGenPOLYLINEObject(VPCopyPolygon(data->Pl)),
                                             false, 1, 2, false);
            KelmoMdlrDllRequestIntermediateUpdate(FI, false);
        }
        break;
    case A::SketchEnd: {
        KelmoMdlrDllCaptureCursorFocus(FI, Event, false);
        VPPolygonStruct *shape = data->Pl;
        data->Pl = nullptr;
        data->Dragging = 0;
        // Fewer than three points enclose nothing: the old region stays gone.
        if (shape != nullptr && CountVertices(shape) >= 3) {
            // Joining the last vertex to the first makes the ring that RegionPoly is expected to
            // be. Walks over it must stop on returning to the first vertex, not on null alone.
            VPGetLastVrtx(shape->PVertex)->Pnext = shape->PVertex;
            VPUpdatePolyPlane(shape);
            // The previous polygon is given up only once a valid successor exists. After too short
            // a sketch it stays allocated, but the cleared flag keeps the layout from using it.
            VPFreePolygonList(data->RegionPoly);
            data->RegionPoly = shape;
            data->HasFreeformRegion = 1;
        } else {
            VPFreePolygonList(shape);
        }
        KelmoMdlrDllRequestIntermediateUpdate(FI, true);
        break;
    }
    case A::SelectPress:
        data->Dragging = 1;
        Remember(data, Event);
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
        break;
    case A::SelectMove:
        Remember(data, Event);
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
        break;
    case A::SelectRelease:
        // The release is not remembered: the selection rests on the last press or move that was.
        data->Dragging = 0;
        break;
    case A::Click:
        Remember(data, Event);
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
        break;
    case A::PassOn:
    case A::Ignore:
        break;
    }
    return ImportTextMouseConsumes(action) ? 1 : 0;
}

// The edit works on a copy of text, cursor, anchor and mode, which is written back at the end. Key
// logic thus stays in ImportTextApplyKey, and the host's text buffer is replaced only when the
// text changed.
int ImportTextKeyCallBack(VrnMdlrKeyEventStruct *Event)
{
    auto *FI = static_cast<VrnMdlrFuncInfoStruct *>(Event->Data);
    VrnMdlrImportTextLclClass *data = DataOf(FI);
    if (data == nullptr)
        return 0;
    ImportTextEditState state;
    state.Text = data->GetText();
    state.Cursor = data->CursorStringPos;
    state.Anchor = data->SelectionAnchor;
    state.InsertMode = data->InsertMode != 0;
    const ImportTextKeyOutcome out =
        ImportTextApplyKey(&state, Event->KeyCode, static_cast<wchar_t>(Event->UniChar),
                           Event->Modifiers, data->TextFormat.get());
    bool update = out.Update;
    if (out.AskSymbol) {
        int code = 0;
        char *font = nullptr;
        // A cancelled prompt or a code of 0 or less inserts the fallback character instead, so the
        // key press still has an effect.
        if (KelmoMdlrDllGetAsyncInputSymbol(FI, &code, &font) && code > 0) {
            VornFree(font); // the symbol takes the text's font
            ImportTextInsertChar(&state, static_cast<wchar_t>(code));
        } else {
            VornFree(font);
            ImportTextInsertChar(&state, out.Fallback);
        }
        update = true;
    }
    if (out.Status != nullptr)
        KelmoMdlrDllStatusPrintf(FI, 0, "%s", out.Status);
    if (state.TextChanged) {
        data->SetText(state.Text);
        data->TextChanged = 1;
    }
    // Cursor, anchor and mode are written back even when the text is unchanged, since a key may do
    // no more than move or select.
    data->CursorStringPos = state.Cursor;
    data->SelectionAnchor = state.Anchor;
    data->InsertMode = state.InsertMode ? 1 : 0;
    if (update)
        KelmoMdlrDllRequestIntermediateUpdate(FI, false);
    return out.Consumed ? 1 : 0;
}
