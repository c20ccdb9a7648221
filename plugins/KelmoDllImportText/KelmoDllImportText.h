// The text import and overlay plug-in: its one modelling function, its
// local data, the layout pass and the mouse and keyboard handlers.
#ifndef KELMO_DLL_IMPORT_TEXT_H
#define KELMO_DLL_IMPORT_TEXT_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KelmoDllExtensions.h"
#include "KelmoDllImportTextModel.h"
#include "VrnMdlrKitData.h"
#include "user_font_layout.h"
#include "vp.h"

inline constexpr const char *kImportTextFileFilter =
    "RE:TEXT file (*.txt)|*.txt|All files (*.*)|*.*";
inline constexpr double kImportTextInfinity = 2.3197171528332553e25;
// Placed words are this fraction of the font size in normalised screen units.
inline constexpr double kImportTextScreenScale = 0.03;
// Kernel attributes: the colour, the part of a surface result.
inline constexpr int kImportTextAttrColour = 544;
inline constexpr int kImportTextAttrPart = 565;

// Parameters by index.
enum ImportTextParam {
    kTextParamName = 0,
    kTextParamText,
    kTextParamFile,
    kTextParamSurface,
    kTextParamFont,
    kTextParamStyle,
    kTextParamSize,
    kTextParamSpacing,
    kTextParamAlignment,
    kTextParamOutput,
    kTextParamEdge,
    kTextParam3DOptions,
    kTextParamTolerance,
    kTextParamRegion,
};
enum ImportTextOutput { kOutputOutline = 0, kOutputFilled, kOutputBoth, kOutputSolid };

class VrnMdlrImportTextLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrImportTextLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrImportTextLclClass() override;

    VrnMdlrFileParamStruct TextFile{kImportTextFileFilter, ""};
    VrnMdlrObjParamStruct OverlaySrf;
    wchar_t *Text = nullptr; // kernel allocator, as the host replaces it
    char *FontName = nullptr;
    VrnMdlrOptionsParamStruct FontStyle, Alignment, OutputType, EdgeType;
    double FontSize = 1.0;
    double Spacing[3] = {0, 0, 0};
    double Font3DOptions[3] = {0.005, 0.01, 0};
    double Tolerance = 0.002;
    KelmoMdlrDllListValsClass *LayoutRegion;

    int CursorStringPos = 0;
    int SelectionAnchor = -1;
    int TextChanged = 0;
    int HasRectRegion = 0;
    int HasFreeformRegion = 0;
    double RegionPt1[3] = {}, RegionPt2[3] = {};
    VPPolygonStruct *RegionPoly = nullptr; // closed sketched region, world coordinates
    VrnMdlrMouseEventStruct LastMouseEvent = {};
    int MouseClickPending = 0;
    std::unique_ptr<ImportTextFormat> TextFormat;
    std::vector<UserFontWordStruct *> SelectedWords;
    UserFontWordStruct *WordsLayout = nullptr;
    UserFontLayoutParamsStruct LayoutParams = {};
    VPPolygonStruct *Pl = nullptr; // the polygon being sketched
    int Dragging = 0;
    int InsertMode = 1;
    double DragStart[3] = {};
    double ViewTransMat[4][4] = {};
    double InvViewTransMat[4][4] = {};

    // The text as a wide string, and replaced by one.
    std::wstring GetText() const;
    void SetText(const std::wstring &NewText);
    // Frees the region, the words and the format; the cursor and the
    // selection back at their start.
    void ResetEditing();
};

// While one lives, the temporary objects the function shows take the colour
// kind they are given (1 to 3 the highlight colours, 4 their own) instead of
// the host's default: the preview (kind 2) then differs from its selected
// letters, which carry the first highlight colour as their own.
class ImportTextColourByKind
{
  public:
    explicit ImportTextColourByKind(VrnMdlrFuncInfoStruct *Record)
        : FI(Record), Saved(Record->TempColorMode)
    {
        FI->TempColorMode = 4;
    }
    ~ImportTextColourByKind() { FI->TempColorMode = Saved; }
    ImportTextColourByKind(const ImportTextColourByKind &) = delete;
    ImportTextColourByKind &operator=(const ImportTextColourByKind &) = delete;

  private:
    VrnMdlrFuncInfoStruct *FI;
    int32_t Saved;
};

// "Import/overlay text".
void KelmoMdlrImportText(VrnMdlrFuncInfoStruct *FI);
// The handlers pushed on the first call (data: the call record).
int ImportTextMouseCallBack(VrnMdlrMouseEventStruct *Event);
int ImportTextKeyCallBack(VrnMdlrKeyEventStruct *Event);

// The view's matrices into the local data: world to normalised screen and
// back (screen depth 0 on the plane through the origin facing the view);
// unit matrices over a surface.
void ImportTextUpdateViewMats(VrnMdlrFuncInfoStruct *FI, VrnMdlrImportTextLclClass *Data,
                              bool OverSurface);
// The layout pass: the placed text (a list object in world coordinates,
// named Name) or null; shows the region and the cursor unless Final.
VPObjectStruct *ImportTextLayout(VrnMdlrFuncInfoStruct *FI, VrnMdlrImportTextLclClass *Data,
                                 const char *Name, bool OverSurface, bool Regenerate, bool Final);
// The closed outline of the rectangle of two points, mapped by
// InvViewTransMat when Map.
VPObjectStruct *ImportTextRectOutline(const VrnMdlrImportTextLclClass *Data, const double P1[3],
                                      const double P2[3], bool Map);
// Characters whose text position lies between the cursor and the anchor get
// the highlight colour, the others none.
void ImportTextHighlightSelection(VrnMdlrFuncInfoStruct *FI, VPObjectStruct *Placed, int Cursor,
                                  int Anchor);
// The placed words' character counts and lines, in order.
std::vector<ImportTextPlacedWord> ImportTextPlacedWords(const VPObjectStruct *Placed);
// The curves of Obj (lists followed) as copies; with Srf, only curve objects
// whose curves' box lies inside its domain.
CagdCrvStruct *ImportTextCollectCurves(const VPObjectStruct *Obj, const CagdSrfStruct *Srf);
// Every curve of Obj (lists followed) whose box lies inside Srf's domain
// replaced by its image on Srf; the others dropped.
void ImportTextComposeOnSrf(VPObjectStruct *Obj, const CagdSrfStruct *Srf);

#endif
