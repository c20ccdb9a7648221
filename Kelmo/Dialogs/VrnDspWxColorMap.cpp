/*
 * Lets the user build a colour map by dragging over an image, and previews it as a path on the
 * image and a bar below. The button opens the editor on the pair it owns; mouse events add colours
 * to that pair, the skip controls thin it, and the paint handler draws path and bar from its Map.
 * Editing happens in place, so ShowModal puts back the copy taken at construction unless the
 * dialog ended with Ok.
 */
#include "VrnDspWxColorMap.h"

#include <array>
#include <string>

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "VrnDspDialogsHost.h"
#include "VrnDspUtf8Wx.h"
#include "misc.h"

namespace
{

constexpr int kSearchPathSize = 4096;

// The colour image: the auxiliary data folder found on the search path.
wxString ColorImagePath()
{
    std::array<char, kSearchPathSize> folder{};
    // The empty path makes the constructor carry on without an image.
    if (searchpath("KelmoData/Auxiliary", folder.data()) == nullptr)
        return wxString();
    return VrnDspUtf8ToWx((std::string(folder.data()) + "/" + kVrnDspColorImageName).c_str());
}

// Every image type the toolkit knows can be read (once per process).
void EnsureImageHandlers()
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxInitAllImageHandlers();
}

} // namespace

// Maps is dereferenced for the Original copy, so it must not be null. Without a readable image the
// dialog still opens, but the image size stays 0 by 0, so nothing is painted and no colour is
// sampled.
VrnDspWxDlgMapColorClass::VrnDspWxDlgMapColorClass(wxWindow *Caller, VrnDspColorMapPairStruct *Maps)
    : VrnDspWxDlgClass(VrnDspMainFrameWindow(), wxID_ANY, "Color"), Maps(Maps), Original(*Maps)
{
    (void)Caller;
    auto *controls = new wxBoxSizer(wxHORIZONTAL);
    auto *top = new wxBoxSizer(wxVERTICAL);
    Centre(wxBOTH);

    EnsureImageHandlers();
    const wxString path = ColorImagePath();
    if (!path.empty() && wxFileExists(path) && Image.LoadFile(path, wxBITMAP_TYPE_ANY)) {
        Bitmap = wxBitmap(Image);
        ImageWidth = Image.GetWidth();
        ImageHeight = Image.GetHeight();
    }
    // Reserves blank space for what OnPaint draws by hand. An image of 300 by 200 gets 380 by 290;
    // its bar ends at 30 + 200 + 25 + 20 = 275, inside that height.
    top->Add(ImageWidth + 80, ImageHeight + 90);

    SkipCheck = new wxCheckBox(this, kSkipCheckId, wxString(), wxDefaultPosition, wxDefaultSize,
                               0, wxDefaultValidator, "check");
    SkipCheck->SetToolTip(
        "Check to skip every n'th color\nUncheck to use all sampled colors.");
    SkipCheck->Bind(wxEVT_CHECKBOX, &VrnDspWxDlgMapColorClass::OnSkipToggle, this);
    SkipCount = new wxSpinCtrl(this, kSkipCountId, wxString(), wxDefaultPosition,
                               wxDefaultSize, wxSP_ARROW_KEYS, 2, 1000, 4,
                               "wxSpinCtrl");
    SkipCount->SetToolTip("Sets the index of the colors sampels to skip.");
    SkipCount->Bind(wxEVT_TEXT, &VrnDspWxDlgMapColorClass::OnSkipCount, this);
    SkipCount->Bind(wxEVT_SPINCTRL, &VrnDspWxDlgMapColorClass::OnSkipCount, this);
    // The check box starts cleared, so the count starts disabled; OnSkipToggle keeps the two in
    // step.
    SkipCount->Disable();
    controls->Add(SkipCheck, 0, wxBOTTOM | wxALIGN_CENTER_VERTICAL, 10);
    controls->Add(VrnDspNewStaticText(this, "Skip every:"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 10);
    controls->Add(SkipCount, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 5);
    controls->Add(VrnDspNewStaticText(this, "Sample"), 0,
                  wxLEFT | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
    top->Add(controls, 0, wxLEFT, 30);

    SetToolTip("Click and drag the mouse on the colored image to create the desired color map.");

    auto *ok = new wxButton(this, wxID_OK, "Ok");
    auto *cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    ok->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnOK, this);
    cancel->Bind(wxEVT_BUTTON, &VrnDspWxDlgClass::OnCancel, this);
    VrnDspAddRightButtonRow(top, ok, cancel);
    SetSizerAndFit(top);

    Bind(wxEVT_PAINT, &VrnDspWxDlgMapColorClass::OnPaint, this);
    Bind(wxEVT_MOTION, &VrnDspWxDlgMapColorClass::OnMouse, this);
    Bind(wxEVT_LEFT_DOWN, &VrnDspWxDlgMapColorClass::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &VrnDspWxDlgMapColorClass::OnMouse, this);
}

int VrnDspWxDlgMapColorClass::ShowModal()
{
    const int code = VrnDspWxDlgClass::ShowModal();
    if (code != wxID_OK)
        *Maps = Original;
    return code;
}

wxRect VrnDspWxDlgMapColorClass::BarRect() const
{
    // The 25 pixels below the image leave room for the caption that OnPaint draws 5 pixels under
    // it.
    return {kImageLeft, kImageTop + ImageHeight + 25, ImageWidth, kBarHeight};
}

void VrnDspWxDlgMapColorClass::OnPaint(wxPaintEvent &)
{
    // The paint DC has to be created even when nothing is drawn, since on some platforms the
    // window otherwise stays marked for repainting.
    wxPaintDC dc(this);
    if (!Bitmap.IsOk())
        return;
    dc.DrawBitmap(Bitmap, kImageLeft, kImageTop);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText("Colors Bar:", kImageLeft, kImageTop + ImageHeight + 5);
    const wxRect bar = BarRect();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // The frame lies one pixel outside the bar, so the colour columns do not cover it.
    dc.DrawRectangle(bar.x - 1, bar.y - 1, bar.width + 2, bar.height + 2);
    DrawPath(dc);
    DrawColorBar(dc);
}

void VrnDspWxDlgMapColorClass::DrawPath(wxDC &Dc)
{
    Dc.SetPen(*wxWHITE_PEN);
    std::optional<wxPoint> previous;
    const VrnDspColorMapStruct &map = Maps->Map;
    for (uint32_t i = 0; i < map.Count(); i++) {
        // The map stores colours without positions, so each point is looked up again as the first
        // pixel of that colour. A colour absent from the image is left out and its neighbours are
        // joined directly.
        const auto found = VrnDspFindFirstPixel(Image.GetData(), ImageWidth, ImageHeight, map[i]);
        if (!found)
            continue;
        const wxPoint point(kImageLeft + found->first, kImageTop + found->second);
        if (previous)
            Dc.DrawLine(*previous, point);
        previous = point;
    }
}

void VrnDspWxDlgMapColorClass::DrawColorBar(wxDC &Dc)
{
    const wxRect bar = BarRect();
    if (Maps->Map.Empty()) {
        Dc.SetPen(*wxWHITE_PEN);
        Dc.SetBrush(*wxWHITE_BRUSH);
        Dc.DrawRectangle(bar);
        return;
    }
    for (int j = 0; j < bar.width; j++) {
        // Maps the first column to 0 and the last to 1: with a width of 101, column 50 gives 0.5.
        // A width of 1 would divide by zero, hence the separate case.
        const double t = bar.width > 1 ? static_cast<double>(j) / (bar.width - 1) : 0.0;
        const std::optional<VrnDspRGB> colour = Maps->Map.Eval(t);
        if (!colour)
            continue;
        const wxColour c((*colour)[0], (*colour)[1], (*colour)[2]);
        Dc.SetPen(wxPen(c, 1));
        Dc.SetBrush(wxBrush(c));
        Dc.DrawRectangle(bar.x + j, bar.y, 1, bar.height);
    }
}

void VrnDspWxDlgMapColorClass::ApplySkip()
{
    // The spin control's range of 2 to 1000 keeps the cast to unsigned from seeing a negative
    // count.
    VrnDspColorMapApplySkip(*Maps, SkipCheck->GetValue(),
                            static_cast<uint32_t>(SkipCount->GetValue()));
}

void VrnDspWxDlgMapColorClass::OnMouse(wxMouseEvent &Event)
{
    // Events go on to the default handling unless they turn out to be a press on the image, which
    // is consumed below.
    Event.Skip();
    if (!Event.LeftIsDown())
        return;
    const int x = Event.GetX() - kImageLeft;
    const int y = Event.GetY() - kImageTop;
    // The pixel reads further down need coordinates inside the image.
    if (x < 0 || y < 0 || x >= ImageWidth || y >= ImageHeight)
        return;
    // The press itself adds no colour; sampling begins with the first movement while the button is
    // held.
    if (Event.GetEventType() == wxEVT_LEFT_DOWN) {
        Event.Skip(false);
        // A press starts the map over.
        if (Maps->Map.Empty())
            return;
        Maps->Map.Clear();
        // The samples must go together with the map, because ApplySkip works from them and would
        // bring old colours back.
        Maps->Samples.Clear();
        LastPoint.reset();
        Refresh();
        return;
    }
    const VrnDspRGBColorStruct colour(Image.GetRed(x, y), Image.GetGreen(x, y), Image.GetBlue(x, y));
    // Thinning again during the drag keeps the preview in line with the skip count.
    if (VrnDspColorMapSample(*Maps, colour, LastColor) && SkipCheck->GetValue())
        ApplySkip();
    LastPoint = Event.GetPosition();
    Refresh();
}

void VrnDspWxDlgMapColorClass::OnSkipToggle(wxCommandEvent &)
{
    SkipCount->Enable(SkipCheck->GetValue());
    // This also runs when the box has just been cleared, so that the map returns to all samples.
    // OnSkipCount, in contrast, has nothing to apply while the box is clear.
    ApplySkip();
    Refresh();
}

void VrnDspWxDlgMapColorClass::OnSkipCount(wxCommandEvent &)
{
    if (SkipCheck->GetValue())
        ApplySkip();
    Refresh();
}

VrnDspWxColorMapButtonClass::VrnDspWxColorMapButtonClass(wxWindow *Parent, int Id,
                                                         const wxString &Label)
    : wxButton(Parent, Id, Label), Maps(std::make_unique<VrnDspColorMapPairStruct>())
{
    Bind(wxEVT_BUTTON, &VrnDspWxColorMapButtonClass::OnClick, this);
}

void VrnDspWxColorMapButtonClass::OnClick(wxCommandEvent &Event)
{
    {
        VrnDspWxDlgMapColorClass editor(this, Maps.get());
        editor.Update();
        // Any code other than wxID_OK counts as cancel, matching the rule by which ShowModal
        // restores the pair.
        Result = editor.ShowModal() == wxID_OK ? kVrnDspDialogOk : kVrnDspDialogCancel;
    }
    // The panel that owns the button sees the click too.
    Event.Skip();
}
