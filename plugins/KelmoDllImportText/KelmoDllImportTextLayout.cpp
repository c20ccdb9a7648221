// The layout pass: the text squeezed, its words made by the kernel and
// placed inside the region on the screen's plane, then mapped into the
// world; the text positions of the placed words, the click turned into a
// cursor or a selection, the cursor marker and the selection's colours.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

#include "KelmoDllImportText.h"
#include "VrnDspSettingsProps.h"
#include "attr.h"
#include "cagd.h"
#include "geom.h"
#include "symb.h"

namespace
{

// Point times a 4 x 4 matrix (row vector), divided by its weight.
void MapPoint(const double In[3], const double M[4][4], double Out[3])
{
    // The sums go to a temporary first, so In and Out may be the same array.
    double r[4];
    for (int j = 0; j < 4; j++)
        r[j] = In[0] * M[0][j] + In[1] * M[1][j] + In[2] * M[2][j] + M[3][j];
    // A weight of 0 is replaced by 1 to avoid dividing by zero. Otherwise (2, 4, 6) with weight 2
    // becomes (1, 2, 3).
    const double w = r[3] != 0.0 ? r[3] : 1.0;
    for (int j = 0; j < 3; j++)
        Out[j] = r[j] / w;
}

// The result is a new object; the source stays with the caller, who still has to free it.
VPObjectStruct *MapObject(const VPObjectStruct *Obj, const double M[4][4])
{
    VornHmgnMatType mat;
    std::memcpy(mat, M, sizeof(mat));
    return GMTransformObject(Obj, mat);
}

// Null and anything that is not a list count as 0. The end of a list is the first index that
// yields null.
int MemberCount(const VPObjectStruct *List)
{
    int n = 0;
    if (List != nullptr && VP_IS_OLST_OBJ(List))
        while (VPListObjectGet(List, n) != nullptr)
            n++;
    return n;
}

// The polygon through the vertices of Pl (a ring or a chain), mapped.
VPPolygonStruct *MappedPolygon(const VPPolygonStruct *Pl, const double M[4][4], int *Count)
{
    // Vertices are appended at the tail, so the order of Pl is kept. The copy is an open chain
    // even when Pl is a ring: a triangle gives three vertices, with the first not repeated.
    VPVertexStruct *head = nullptr, *tail = nullptr;
    *Count = 0;
    const VPVertexStruct *v = Pl->PVertex;
    while (v != nullptr) {
        VPVertexStruct *copy = VPAllocVertex2(nullptr);
        MapPoint(v->Coord, M, copy->Coord);
        // The depth is dropped because the layout works on the flat screen plane.
        copy->Coord[2] = 0.0;
        (tail != nullptr ? tail->Pnext : head) = copy;
        tail = copy;
        ++*Count;
        v = v->Pnext;
        if (v == Pl->PVertex)
            break;
    }
    return VPAllocPolygon(0, head, nullptr);
}

// Empty lists are turned away before the box is computed, and a box whose x range is inverted
// counts as none. Box may be used only when this returns true.
bool HasBox(const VPObjectStruct *Obj, GMBBBboxStruct *Box)
{
    if (Obj == nullptr || (VP_IS_OLST_OBJ(Obj) && MemberCount(Obj) == 0))
        return false;
    GMBBComputeBboxObject(Obj, Box, FALSE);
    return Box->Max[0] >= Box->Min[0];
}

// The placed character at a text position, or null; Right says the
// position stands just after the word's last character.
const VPObjectStruct *CharAt(const VPObjectStruct *Placed, int Position, bool *Right)
{
    // The word lengths are read from the placed object, not from the text, so the position is
    // matched to the letters really there.
    std::vector<int> lengths;
    for (const ImportTextPlacedWord &w : ImportTextPlacedWords(Placed))
        lengths.push_back(w.Length);
    int word = 0, index = 0;
    if (!ImportTextFindWord(lengths, Position, &word, &index) ||
        lengths[static_cast<size_t>(word)] == 0)
        return nullptr;
    *Right = index == lengths[static_cast<size_t>(word)];
    // In a word of five characters, index 5 is the place after its end: Right is set and character
    // 4 is returned, for the caller to step past.
    return VPListObjectGet(VPListObjectGet(Placed, word), *Right ? index - 1 : index);
}

// The underline under the cursor's character (screen coordinates).
VPObjectStruct *CursorMarker(const VrnMdlrImportTextLclClass *Data, const VPObjectStruct *Placed,
                             double HeightUnit)
{
    bool right = false;
    const VPObjectStruct *c = CharAt(Placed, Data->CursorStringPos, &right);
    GMBBBboxStruct box;
    if (c == nullptr || !HasBox(c, &box))
        return nullptr;
    const double width = box.Max[0] - box.Min[0];
    // Behind a word's last character the marker moves one character width on. With a box from 2 to
    // 4 the centre is 3, and the marker is centred on 5.
    const double x = (box.Min[0] + box.Max[0]) / 2.0 + (right ? width : 0.0);
    const double y = box.Min[1] - 0.05 * width;
    // This is half the line's length, as it reaches k to either side of x. At font size 1 the
    // height unit is 0.03, so k is 0.0225 times the layout's width unit.
    const double k = 0.75 * HeightUnit * Data->LayoutParams.WidthUnit;
    VornPointType p1 = {x - k, y, 0.0}, p2 = {x + k, y, 0.0};
    CagdCrvStruct *line = CagdMergePtPt2(p1, p2);
    if (line == nullptr)
        return nullptr;
    VPObjectStruct *marker = VPGenCRVObject(line);
    // The colour tells insert mode from overwrite mode. It is set on the object itself, which is
    // why the layout pass shows the marker with colour kind 4.
    if (Data->InsertMode)
        AttrIDSetObjectRGBColor(marker, 150, 255, 150);
    else
        AttrIDSetObjectRGBColor(marker, 150, 155, 255);
    return marker;
}

// The click's text position: the character whose box centre lies nearest
// the line of sight through the clicked point.
int NearestChar(VrnMdlrFuncInfoStruct *FI, const VrnMdlrMouseEventStruct &Event,
                const VPObjectStruct *World)
{
    // The distance below needs a line with a direction, so a failed query or a zero vector falls
    // back to the z axis.
    double dir[3] = {0, 0, 1};
    if (!KelmoMdlrDllGetViewDir(FI, dir) || (dir[0] == 0 && dir[1] == 0 && dir[2] == 0))
        dir[0] = 0, dir[1] = 0, dir[2] = 1;
    std::vector<std::vector<double>> distances;
    for (int w = 0; const VPObjectStruct *word = VPListObjectGet(World, w); w++) {
        // Each word gets its row even if it has no characters, and a character without a box gets
        // a huge distance instead of being skipped. Otherwise the indices would no longer match
        // the text positions.
        distances.emplace_back();
        for (int c = 0; const VPObjectStruct *ch = VPListObjectGet(word, c); c++) {
            GMBBBboxStruct box;
            double d = kImportTextInfinity;
            if (HasBox(ch, &box)) {
                VornPointType centre = {(box.Min[0] + box.Max[0]) / 2,
                                        (box.Min[1] + box.Max[1]) / 2,
                                        (box.Min[2] + box.Max[2]) / 2};
                VornPointType at = {Event.Coord[0], Event.Coord[1], Event.Coord[2]};
                VornVecType along = {dir[0], dir[1], dir[2]};
                // Measuring to the line along the view, not to the clicked point, makes the depth
                // of the click irrelevant: the letter that appears nearest on the screen wins.
                d = GMDistPointLine(at, centre, along);
            }
            distances.back().push_back(d);
        }
    }
    return ImportTextNearestPosition(distances);
}

// The selection widened to words; SelectedWords gets their records.
void SelectWords(VrnMdlrFuncInfoStruct *FI, VrnMdlrImportTextLclClass *Data)
{
    // Records and lengths are filled side by side, so an index chosen by ImportTextSelectWords is
    // also the index of the word's record.
    std::vector<UserFontWordStruct *> records;
    std::vector<int> lengths;
    for (UserFontWordStruct *w = Data->WordsLayout; w != nullptr; w = w->Pnext) {
        records.push_back(w);
        lengths.push_back(static_cast<int>(std::wcslen(w->Text)));
    }
    std::vector<int> selected;
    int beyond = 0;
    // Cursor and anchor are passed by address and are changed in place when the selection is
    // widened.
    ImportTextSelectWords(lengths, &Data->CursorStringPos, &Data->SelectionAnchor, &selected,
                          &beyond);
    for (int i = 0; i < beyond; i++)
        KelmoMdlrDllStatusPrintf(FI, 0, "Limited to the selection of %d words.",
                                 kImportTextSelectionCap);
    // These pointers are borrowed from the WordsLayout list. Whoever frees that list must clear
    // them too, as GenerateWords does.
    Data->SelectedWords.clear();
    for (int i : selected)
        Data->SelectedWords.push_back(records[static_cast<size_t>(i)]);
}

// New words of Text (the layout's arguments); Error gets the kernel's text.
// Over a surface the letters are outlines: the surface assembly composes or
// trims with them whatever the output kind.
UserFontWordStruct *GenWords(VrnMdlrImportTextLclClass *Data, const wchar_t *Text,
                             const double Spacing[3], const VPPolygonStruct *Bounds,
                             const char *Name, bool OverSurface, std::string *Error)
{
    // The kernel's kinds lie one above the option's index, so kOutputSolid, index 3, is passed as
    // 4.
    const int kind = OverSurface ? USER_FONT_OUT_OUTLINE : Data->OutputType.GetSelected() + 1;
    char *error = nullptr;
    UserFontWordStruct *words = UserFontLayoutOverShapeGenWords(
        Text, Data->FontName, Data->FontStyle.GetSelected(), Data->FontSize, Spacing,
        Data->Tolerance, Data->EdgeType.GetSelected(), Data->Font3DOptions,
        Data->Alignment.GetSelected(), Bounds, kind, TRUE, Name, &Data->LayoutParams, &error);
    // The first message is kept. When several selected words fail in turn, later texts are freed
    // without being reported.
    if (error != nullptr && Error->empty())
        *Error = error;
    VornFree(error);
    return words;
}

// The words anew, or with a selection only the selected words anew in
// their places (the others keep their own fonts).
void GenerateWords(VrnMdlrImportTextLclClass *Data, const std::wstring &Text,
                   const double Spacing[3], const VPPolygonStruct *Bounds, const char *Name,
                   bool OverSurface, std::string *Error)
{
    if (Data->SelectedWords.empty() || Data->WordsLayout == nullptr) {
        // The whole list goes, so the selection's pointers into it are cleared in the same step,
        // before new words are made.
        UserFontLayoutOverShapeFree(Data->WordsLayout);
        Data->SelectedWords.clear();
        Data->WordsLayout = GenWords(Data, Text.c_str(), Spacing, Bounds, Name, OverSurface, Error);
        return;
    }
    for (UserFontWordStruct *old : Data->SelectedWords) {
        // Each selected word is laid out from its own stored text, not from the Text argument.
        // Font, style and size come from the current parameters, which is how one word gets a
        // different look from its neighbours.
        UserFontWordStruct *fresh =
            GenWords(Data, old->Text, Spacing, Bounds, Name, OverSurface, Error);
        // If the kernel makes nothing, the old word stays whole.
        if (fresh == nullptr)
            continue;
        // The record keeps its place in the list and its line break.
        UserFontLayoutOverShapeFree(fresh->Pnext);
        std::free(old->Text);
        VPFreeObject(old->Geom);
        VornFree(old->Metrics);
        // Text, geometry and metrics move over to the old record, which now owns them. Only the
        // emptied shell of the fresh record is freed afterwards; freeing it as a word list would
        // destroy what was just handed over.
        old->Text = fresh->Text;
        old->Geom = fresh->Geom;
        old->Metrics = fresh->Metrics;
        VornFree(fresh);
    }
}

// The null test lets callers pass a marker that could not be made. An object passed on is not
// freed here or by the caller afterwards.
void ShowTemporary(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Obj, int LineWidth, int Colour)
{
    if (Obj != nullptr)
        KelmoMdlrDllAddTempDisplayObject(FI, Obj, false, LineWidth, Colour, false);
}

} // namespace

void ImportTextUpdateViewMats(VrnMdlrFuncInfoStruct *FI, VrnMdlrImportTextLclClass *Data,
                              bool OverSurface)
{
    VornHmgnMatType unit;
    MatGenUnitMat(unit);
    // Both matrices start as unit matrices, so the early returns, over a surface or with a matrix
    // that has no inverse, leave a matching pair and not one new and one stale.
    std::memcpy(Data->ViewTransMat, unit, sizeof(unit));
    std::memcpy(Data->InvViewTransMat, unit, sizeof(unit));
    if (OverSurface)
        return;
    VornHmgnMatType view, proj, both, inverse;
    if (!KelmoMdlrDllGetViewMat(FI, &view[0][0]))
        MatGenUnitMat(view);
    if (!KelmoMdlrDllGetProjMat(FI, &proj[0][0]))
        MatGenUnitMat(proj);
    // Points are row vectors multiplied from the left, so the view comes first and the projection
    // second.
    MatMultTwo4by4(both, view, proj);
    if (!MatInverseMatrix(both, inverse))
        return;
    // Screen depth 0 on the plane through the world's origin facing the view.
    double origin[3] = {0, 0, 0}, o[3], dir[3] = {0, 0, 1};
    MapPoint(origin, inverse, o);
    if (!KelmoMdlrDllGetViewDir(FI, dir))
        dir[0] = 0, dir[1] = 0, dir[2] = 1;
    // The screen's centre at depth 0 maps to o, and s is how far o lies from the world's origin
    // along the view direction. With o = (1, 2, 5) and direction (0, 0, 1), s is 5 and the shift
    // of -5 brings the point to (1, 2, 0).
    const double s = o[0] * dir[0] + o[1] * dir[1] + o[2] * dir[2];
    VornHmgnMatType shift, moved;
    MatGenMatTrans(-s * dir[0], -s * dir[1], -s * dir[2], shift);
    // The shift is multiplied in after the inverse because it is a movement in world space.
    MatMultTwo4by4(moved, inverse, shift);
    // The forward matrix stays without the shift. MappedPolygon, which uses it for the sketched
    // region, sets the depth to 0 anyway.
    std::memcpy(Data->ViewTransMat, both, sizeof(both));
    std::memcpy(Data->InvViewTransMat, moved, sizeof(moved));
}

VPObjectStruct *ImportTextRectOutline(const VrnMdlrImportTextLclClass *Data, const double P1[3],
                                      const double P2[3], bool Map)
{
    // Sorting makes the outline independent of the drag's direction. Points (0.5, -0.2) and (-0.1,
    // 0.4) give x from -0.1 to 0.5 and y from -0.2 to 0.4.
    const double x0 = std::min(P1[0], P2[0]), x1 = std::max(P1[0], P2[0]);
    const double y0 = std::min(P1[1], P2[1]), y1 = std::max(P1[1], P2[1]);
    const double corners[5][3] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
    VPVertexStruct *vertices = nullptr;
    // VPAllocVertex2 puts the new vertex in front of the given list, so the corners are taken
    // backwards to end up in order. The fifth repeats the first, which closes the outline without
    // making a ring.
    for (int i = 4; i >= 0; i--) {
        vertices = VPAllocVertex2(vertices);
        if (Map)
            MapPoint(corners[i], Data->InvViewTransMat, vertices->Coord);
        else
            std::memcpy(vertices->Coord, corners[i], sizeof(corners[i]));
    }
    return VPGenPOLYLINEObject(VPAllocPolygon(0, vertices, nullptr));
}

std::vector<ImportTextPlacedWord> ImportTextPlacedWords(const VPObjectStruct *Placed)
{
    std::vector<ImportTextPlacedWord> words;
    for (int w = 0; const VPObjectStruct *word = VPListObjectGet(Placed, w); w++) {
        // A word without the line attribute gets line -1, so that it cannot be mistaken for a word
        // on a real line.
        const int line = AttrIDGetObjectIntAttrib(word, USER_FONT_ATTR_LINE);
        words.push_back({line == VORN_ATTR_MISSING_INT ? -1 : line, MemberCount(word)});
    }
    return words;
}

void ImportTextHighlightSelection(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Placed, int Cursor,
                                  int Anchor)
{
    // A negative anchor means no selection; the colours are then left as they are.
    if (Anchor < 0 || Placed == nullptr)
        return;
    const int lo = std::min(Cursor, Anchor), hi = std::max(Cursor, Anchor);
    // Yellow serves when the host gives no configuration.
    int red = 255, green = 255, blue = 0;
    if (const VrnDspConfigPanelPropsStruct *config = KelmoMdlrDllGetConfigProps(FI)) {
        red = config->HighlightColor[0].Red;
        green = config->HighlightColor[0].Green;
        blue = config->HighlightColor[0].Blue;
    }
    int position = 0;
    for (int w = 0; VPObjectStruct *word = VPListObjectGet(Placed, w); w++) {
        for (int c = 0; VPObjectStruct *ch = VPListObjectGet(word, c); c++, position++) {
            // Both ends are included, and the selection may run in either direction. Letters
            // outside lose the colour, which removes the highlight of an earlier selection.
            if (position >= lo && position <= hi)
                AttrIDSetObjectRGBColor(ch, red, green, blue);
            else
                AttrIDFreeObjectAttribute(ch, kImportTextAttrColour);
        }
        // The separator between two words takes a text position of its own. Words of 3 and 2
        // letters cover 0 to 2 and 4 to 5, so a selection from 2 to 4 colours the last letter of
        // the first and the first of the second.
        position++;
    }
}

VPObjectStruct *ImportTextLayout(VrnMdlrFuncInfoStruct *FI, VrnMdlrImportTextLclClass *Data,
                                 const char *Name, bool OverSurface, bool Regenerate, bool Final)
{
    // Single separators: the stored text changes too, so the panel shows them.
    const std::wstring text = ImportTextSqueeze(Data->GetText(), &Data->CursorStringPos);
    // The squeeze has also corrected the cursor, so text and cursor must be stored together; from
    // here on positions refer to the squeezed text.
    Data->SetText(text);
    // Without words there is nothing to place again, whatever the caller asked for.
    if (Data->WordsLayout == nullptr)
        Regenerate = true;
    if (text.empty())
        return nullptr;

    VPObjectStruct *world = nullptr; // the region shown
    VPPolygonStruct *screen = nullptr;
    if (Data->HasRectRegion) {
        // Two versions of the region are made: world, to be shown, and screen, the flat polygon
        // the kernel fits words into. Over a surface the corners are used unmapped.
        world = ImportTextRectOutline(Data, Data->RegionPt1, Data->RegionPt2, !OverSurface);
        VPObjectStruct *flat = ImportTextRectOutline(Data, Data->RegionPt1, Data->RegionPt2, false);
        screen = VPCopyPolygon(flat->U.Pl);
        VPFreeObject(flat);
        // LayoutRegion records the region as a table: two points for a rectangle, in screen
        // coordinates, or one point per vertex for a sketch, in world coordinates.
        Data->LayoutRegion->Reset(2, VRN_MDLR_PT_VEC_TABLE_EXPR);
        Data->LayoutRegion->SetPtVec(0, Data->RegionPt1);
        Data->LayoutRegion->SetPtVec(1, Data->RegionPt2);
    } else if (Data->HasFreeformRegion && Data->RegionPoly != nullptr) {
        world = VPGenPOLYLINEObject(VPCopyPolygon(Data->RegionPoly));
        int count = 0;
        screen = MappedPolygon(Data->RegionPoly, Data->ViewTransMat, &count);
        Data->LayoutRegion->Reset(count, VRN_MDLR_PT_VEC_TABLE_EXPR);
        int i = 0;
        const VPVertexStruct *v = Data->RegionPoly->PVertex;
        // The ring's start is also its end, so the test comes after the first step. The limit i <
        // count keeps the writes inside the table just sized.
        do {
            Data->LayoutRegion->SetPtVec(i++, v->Coord);
            v = v->Pnext;
        } while (v != nullptr && v != Data->RegionPoly->PVertex && i < count);
    } else {
        KelmoMdlrDllStatusPrintf(FI, 0, "No region is selected to insert existing text.");
        return nullptr;
    }

    // Only the first spacing value is scaled: 0.02 becomes 1.4. The same array goes to making and
    // to placing the words, so the two steps agree.
    double spacing[3] = {Data->Spacing[0] * 70.0, Data->Spacing[1], Data->Spacing[2]};
    // Making words is skipped when only their places have to change; placing below runs in every
    // pass that has words.
    if (Regenerate || Data->WordsLayout == nullptr) {
        std::string error;
        GenerateWords(Data, text, spacing, screen, Name, OverSurface, &error);
        if (!error.empty())
            KelmoMdlrDllStatusPrintf(FI, 0, "Failed to create the laid out text: %s",
                                     error.c_str());
    }
    VPObjectStruct *placed = nullptr, *result = nullptr, *marker = nullptr;
    if (Data->WordsLayout != nullptr &&
        !UserFontLayoutOverShapePlaceWords(Data->WordsLayout, kImportTextScreenScale, spacing,
                                           Data->Alignment.GetSelected(), &Data->LayoutParams,
                                           screen, &placed))
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to fit the laid out text into bounding region");
    if (placed != nullptr) {
        // The world copy becomes the result, while the screen version is kept a little longer for
        // the marker, which is built in screen coordinates.
        result = MapObject(placed, Data->InvViewTransMat);
        // The format is rebuilt with each successful placement because the key handler passes it
        // to ImportTextApplyKey, and line breaks may have moved.
        Data->TextFormat = std::make_unique<ImportTextFormat>(
            ImportTextBuildFormat(ImportTextPlacedWords(placed)));
        if (Data->MouseClickPending) {
            // A press sets the cursor and drops the selection; a motion sets the anchor and widens
            // the range to whole words. This must precede the marker, which is drawn at the new
            // cursor.
            const int p = NearestChar(FI, Data->LastMouseEvent, result);
            if (p >= 0 && Data->LastMouseEvent.Type == kImportTextMousePress) {
                Data->CursorStringPos = p;
                Data->SelectionAnchor = -1;
            } else if (p >= 0 && Data->LastMouseEvent.Type == kImportTextMouseMotion) {
                Data->SelectionAnchor = p;
                SelectWords(FI, Data);
            }
            // The event is used up even if no letter was found, so it is not tried again in the
            // next pass.
            Data->MouseClickPending = 0;
        }
        if (VPObjectStruct *screenMarker =
                CursorMarker(Data, placed, Data->FontSize * kImportTextScreenScale)) {
            marker = MapObject(screenMarker, Data->InvViewTransMat);
            VPFreeObject(screenMarker);
        }
        VPFreeObject(placed);
    } else {
        KelmoMdlrDllStatusPrintf(FI, 0, "Failed to place the laid out text");
    }
    // Making and placing the words both read this polygon, so it can go only now.
    VPFreePolygonList(screen);

    // The old region and marker are removed before new ones are added; otherwise each pass would
    // leave another set on the screen.
    KelmoMdlrDllClearThisModelingFuncTempDisplayObjs(FI, true);
    if (Final) {
        // In the final pass nothing is shown, so the two objects have to be freed here.
        VPFreeObject(marker);
        VPFreeObject(world);
    } else {
        ShowTemporary(FI, world, 1, 2);
        ShowTemporary(FI, marker, 2, 4);
    }
    if (result != nullptr) {
        // Only the attributes of the outer list are removed; those of its words and letters stay.
        // The name is given afterwards, so the removal cannot touch it.
        AttrFreeAttributes(&result->Attr);
        KelmoMdlrDllSetObjectName(FI, result, Name);
    }
    return result;
}

// The returned list belongs to the caller, and Obj is not changed. Null means that nothing was
// found or nothing fitted.
CagdCrvStruct *ImportTextCollectCurves(const VPObjectStruct *Obj, const CagdSrfStruct *Srf)
{
    if (Obj == nullptr)
        return nullptr;
    CagdCrvStruct *all = nullptr;
    if (VP_IS_OLST_OBJ(Obj)) {
        for (int i = 0; const VPObjectStruct *m = VPListObjectGet(Obj, i); i++) {
            CagdCrvStruct *part = ImportTextCollectCurves(m, Srf);
            if (part != nullptr) {
                // Each part is put in front as a whole, so members come out in reverse order while
                // curves inside a part keep theirs: members (a1, a2) and (b1) give b1, a1, a2.
                CagdCrvStruct *last = part;
                while (last->Pnext != nullptr)
                    last = last->Pnext;
                last->Pnext = all;
                all = part;
            }
        }
        return all;
    }
    if (!VP_IS_CRV_OBJ(Obj) || Obj->U.Crvs == nullptr)
        return nullptr;
    if (Srf != nullptr) {
        double u0, u1, v0, v1;
        CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
        CagdBBoxStruct box;
        // The box starts inside out, so the first curve sets all its limits.
        box.Min[0] = box.Min[1] = kImportTextInfinity;
        box.Max[0] = box.Max[1] = -kImportTextInfinity;
        for (const CagdCrvStruct *c = Obj->U.Crvs; c != nullptr; c = c->Pnext) {
            CagdBBoxStruct one;
            CagdCrvBBox(c, &one);
            for (int k = 0; k < 2; k++) {
                box.Min[k] = std::min(box.Min[k], one.Min[k]);
                box.Max[k] = std::max(box.Max[k], one.Max[k]);
            }
        }
        // The test covers the object's curves together, so a letter with a hole is kept or dropped
        // as one. With a domain of 0 to 1, a single curve reaching 1.02 drops them all, while one
        // ending exactly at 1 passes.
        if (box.Min[0] < u0 || box.Max[0] > u1 || box.Min[1] < v0 || box.Max[1] > v1)
            return nullptr;
    }
    return CagdCrvCopyList(Obj->U.Crvs);
}

// Works in place: lists are followed down to their curve objects, whose curves are exchanged.
// Objects of other types stay unchanged.
void ImportTextComposeOnSrf(VPObjectStruct *Obj, const CagdSrfStruct *Srf)
{
    if (Obj == nullptr)
        return;
    if (VP_IS_OLST_OBJ(Obj)) {
        for (int i = 0; VPObjectStruct *m = VPListObjectGet(Obj, i); i++)
            ImportTextComposeOnSrf(m, Srf);
        return;
    }
    if (!VP_IS_CRV_OBJ(Obj))
        return;
    double u0, u1, v0, v1;
    CagdSrfDomain(Srf, &u0, &u1, &v0, &v1);
    CagdCrvStruct *composed = nullptr;
    for (const CagdCrvStruct *c = Obj->U.Crvs; c != nullptr; c = c->Pnext) {
        CagdBBoxStruct box;
        CagdCrvBBox(c, &box);
        // Here every curve is tested alone, unlike in ImportTextCollectCurves, so one contour of a
        // letter can drop out while the others remain.
        if (box.Min[0] < u0 || box.Max[0] > u1 || box.Min[1] < v0 || box.Max[1] > v1)
            continue;
        if (CagdCrvStruct *on = SymbComposeSrfCrv(Srf, c, 0, 0.0)) {
            // Images are put in front, which reverses the order of the curves. A composition that
            // yields null is left out like a curve outside the domain.
            on->Pnext = composed;
            composed = on;
        }
    }
    // The old curves are freed only after the loop, which still reads them. If none fitted, the
    // object keeps its type with an empty curve list, which ImportTextCollectCurves treats as
    // nothing.
    CagdCrvFreeList(Obj->U.Crvs);
    Obj->U.Crvs = composed;
}
