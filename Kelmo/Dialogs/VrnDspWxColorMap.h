// The colour-map editor and the button that owns a colour-map parameter. The
// user builds a map by dragging across a colour image ("color.png" of the
// auxiliary data folder): every new colour under the pointer is appended; the
// map can be thinned by skipping every n-th sample. The editor changes the
// pair it is given in place while it is open; closed other than by "Ok" it
// puts back the pair it was given.
#ifndef VRN_DSP_WX_COLOR_MAP_H
#define VRN_DSP_WX_COLOR_MAP_H

#include <memory>
#include <optional>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/image.h>

#include "VrnDspColorMap.h"
#include "VrnDspWxDlg.h"

class wxCheckBox;
class wxDC;
class wxSpinCtrl;

// The colour image's file in the auxiliary data folder.
inline constexpr const char *kVrnDspColorImageName = "color.png";

class VrnDspWxDlgMapColorClass : public VrnDspWxDlgClass
{
  public:
    static constexpr int kImageLeft = 30;
    static constexpr int kImageTop = 30;
    static constexpr int kBarHeight = 20;
    static constexpr int kSkipCountId = 0;
    static constexpr int kSkipCheckId = 1;

    // Caller is not used: the editor hangs on the main frame. Maps must
    // outlive the editor.
    VrnDspWxDlgMapColorClass(wxWindow *Caller, VrnDspColorMapPairStruct *Maps);

    // Cancel (or closing the window) restores the maps as they were when
    // the editor was made.
    int ShowModal() override;

    // Where the bar is drawn, in the dialog's client coordinates.
    wxRect BarRect() const;
    bool HasImage() const { return Image.IsOk(); }
    wxSize ImageSize() const { return {ImageWidth, ImageHeight}; }

  private:
    void OnPaint(wxPaintEvent &Event);
    void OnMouse(wxMouseEvent &Event);
    void OnSkipToggle(wxCommandEvent &Event);
    void OnSkipCount(wxCommandEvent &Event);
    void DrawPath(wxDC &Dc);
    void DrawColorBar(wxDC &Dc);
    // The map in use from the samples and the skip controls.
    void ApplySkip();

    wxBitmap Bitmap;
    wxImage Image;
    int ImageWidth = 0;
    int ImageHeight = 0;
    wxSpinCtrl *SkipCount = nullptr;
    wxCheckBox *SkipCheck = nullptr;
    VrnDspColorMapPairStruct *Maps;
    const VrnDspColorMapPairStruct Original;
    std::optional<VrnDspRGBColorStruct> LastColor;
    std::optional<wxPoint> LastPoint;
};

class VrnDspWxColorMapButtonClass : public wxButton
{
  public:
    // The panel's control id of colour-map parameters.
    static constexpr int kControlId = 20526;

    VrnDspWxColorMapButtonClass(wxWindow *Parent, int Id, const wxString &Label);

    // The parameter's value, owned by the button.
    std::unique_ptr<VrnDspColorMapPairStruct> Maps;
    // 5101 at first, then the result of the last editing (5100 after "Ok").
    int Result = kVrnDspDialogCancel;

  private:
    void OnClick(wxCommandEvent &Event);
};

#endif
