// The menu tab's pages: windows made from the data of VrnDspMenuTabModel.
#include "VrnDspMenuTabPages.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "AuiTBArt.h"
#include "VrnDspConfigKeys.h"
#include "VrnDspMenuTab.h"
#include "VrnDspMenuTabHost.h"
#include "VrnDspPanel.h"
#include "VrnDspSpin.h"
#include "VrnDspWidgetsListPopup.h"

namespace
{

// The style allows splitting and moving tabs but has no close button: the Controls records hold
// plain pointers to the windows on a page, which a closed page would leave dangling.
constexpr long kTabStyle = wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE |
                           wxAUI_NB_TAB_EXTERNAL_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                           wxAUI_NB_WINDOWLIST_BUTTON;
constexpr double kRealLimit = 1e30;
constexpr double kRealStep = 0.01;
constexpr double kRealCoarseStep = 0.05;
constexpr int kBorder = 3;

wxColour ColourOf(const VrnDspMenuColour &Colour)
{
    return wxColour(Colour.Red, Colour.Green, Colour.Blue);
}

// An alpha of 0 and pure white both mean "not configured": (255, 255, 255) gives false and a label
// keeps its default colour, while (255, 255, 254) with a non-zero alpha counts as set.
bool IsSet(const VrnDspMenuColour &Colour)
{
    return Colour.Alpha != 0 && !(Colour.Red == 255 && Colour.Green == 255 && Colour.Blue == 255);
}

wxString Wide(const std::string &Text)
{
    return wxString::FromUTF8(Text.c_str());
}

// A configured name as a control's label: shown as written, an "&" in it no
// mnemonic.
wxString LabelOf(const std::string &Text)
{
    return wxControl::EscapeMnemonics(Wide(Text));
}

// A thin vertical bar, the picture of a separator tool.
wxBitmap SeparatorBitmap(int Height)
{
    wxImage image(2, Height);
    image.SetRGB(wxRect(0, 0, 2, Height), 128, 128, 128);
    return wxBitmap(image);
}

// The size of a control: the entry's Width and Height, else the defaults.
wxSize ControlSize(const VrnDspMenuEntryStruct &Entry, int DefaultWidth, int DefaultHeight)
{
    // Each dimension falls back on its own: Width 120 with Height 0 gives 120 by DefaultHeight.
    return wxSize(Entry.Width != 0 ? static_cast<int>(Entry.Width) : DefaultWidth,
                  Entry.Height != 0 ? static_cast<int>(Entry.Height) : DefaultHeight);
}

} // namespace

// Reads the tree into page data first, then makes one scrolling panel per page and lets BuildPages
// fill it. The drop-down bars keep pointers to their menu entries after the constructor has
// returned, so those entries must outlive the tab. A null TabName becomes an empty name.
VrnDspMenuTabClass::VrnDspMenuTabClass(wxWindow *Parent, const char *TabName, const wxSize &Size,
                                       VrnDspMenuEntryStruct *Tree, VrnDspMenuTabSource *Source)
    : wxAuiNotebook(Parent, wxID_ANY, wxDefaultPosition, Size, kTabStyle),
      Name(wxString::FromUTF8(TabName != nullptr ? TabName : ""))
{
    // The character size is measured before any page is built, because AddControl and AddVector
    // derive their default control sizes from it: at 8 pixels a character a selection is 14 * 8 =
    // 112 pixels wide.
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    CharWidth = dc.GetCharWidth();
    CharHeight = dc.GetCharHeight();

    VrnDspMenuTabSource programSource;
    const std::vector<VrnDspMenuTabPage> pages =
        VrnDspBuildMenuTabPages(Tree, Name.utf8_string(), Source != nullptr ? *Source : programSource);
    const int width = VrnDspGuiConfig().AppWidth;
    int tallest = 0;
    const int height = VrnDspConfigMain().OutputWinHeight;
    for (const VrnDspMenuTabPage &page : pages) {
        auto *panel = new VrnDspPanelClass(this, wxID_ANY, wxDefaultPosition,
                                           wxSize(width, height),
                                           wxVSCROLL | wxHSCROLL);
        AddPage(panel, Wide(page.Title), false);
        auto *sizer = new wxBoxSizer(wxHORIZONTAL);
        BuildPages(panel, sizer, page.Controls, nullptr);
        panel->SetSizer(sizer);
        // The page's range is its tools' width: a page wider than the window
        // scrolls sideways to its last tools instead of cutting them off.
        panel->SetScrollRate(10, 10);
        panel->FitInside();
        tallest = std::max(tallest, sizer->GetMinSize().GetHeight());
    }
    // A docked tab is as tall as its tallest page (under its tabs) unless
    // the caller gave a height; room for a page's sideways scroll bar below
    // its labels.
    if (Size.GetHeight() <= 0 && !pages.empty()) {
        // With 24 pixels of tabs, a tallest page of 70 and a 17 pixel scroll bar the tab becomes
        // 24 + 70 + 6 + 17 = 117 pixels high.
        const int tabHeight = GetTabCtrlHeight() + tallest + 2 * kBorder +
                              wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
        SetMinSize(wxSize(-1, tabHeight));
        SetSize(wxSize(Size.GetWidth() > 0 ? Size.GetWidth() : GetSize().GetWidth(), tabHeight));
    }
}

long VrnDspMenuTabClass::ToolBarStyle(const VrnDspMenuTabControl &Control) const
{
    // With wxAUI_TB_PLAIN_BACKGROUND a wxAuiToolBar paints a plain background instead of the art
    // provider's regular one, so a control with its own background colour does without the flag
    // and lets the art set in AddControl paint it.
    return Control.Background ? 0 : wxAUI_TB_HORIZONTAL | wxAUI_TB_PLAIN_BACKGROUND;
}

// Walks one list in order and hands each item to the method for its kind. AddGrid calls back into
// it with the grid's children and a Grid, so the two recurse. Grid is null at page level;
// separators and nested grids take no Grid and go to Sizer, which stays the page's own row
// throughout.
void VrnDspMenuTabClass::BuildPages(wxWindow *Page, wxSizer *Sizer,
                                    const std::vector<VrnDspMenuTabControl> &List,
                                    wxFlexGridSizer *Grid)
{
    for (const VrnDspMenuTabControl &control : List) {
        switch (control.Kind) {
        case kVrnDspMenuVector:
            AddVector(Page, Sizer, control, Grid);
            break;
        case kVrnDspMenuSeparator:
            AddSeparator(Page, Sizer, control);
            break;
        case kVrnDspMenuGrid:
            AddGrid(Page, Sizer, control);
            break;
        default:
            AddControl(Page, Sizer, control, Grid);
            break;
        }
    }
}

// Gives the control a tool bar of its own and files a record under the action id with the pointer
// for its kind; the pointers of other kinds stay null. Except for a radio box, bar and label form
// a column that goes into Grid if there is one, else into Sizer.
void VrnDspMenuTabClass::AddControl(wxWindow *Page, wxSizer *Sizer,
                                    const VrnDspMenuTabControl &Control, wxFlexGridSizer *Grid)
{
    const VrnDspMenuEntryStruct &entry = *Control.Entry;
    auto *bar = new VrnDspAuiToolBarClass(Page, ToolBarStyle(Control), Name, wxDefaultPosition,
                                          wxDefaultSize);
    if (Control.Background) {
        auto *art = new AuiTBArt();
        art->SetColours(ColourOf(entry.Background), ColourOf(entry.Background));
        bar->SetArtProvider(art);
    }
    const wxString toolTip = Wide(Control.ToolTip);
    ControlRecord record;
    record.Id = Control.ActionId;
    record.Kind = Control.Kind;
    record.Page = Page;
    const VrnDspMenuControlValue &value = Control.Value;
    switch (Control.Kind) {
    case kVrnDspMenuRegular:
        bar->AddTool(Control.ActionId, wxString(),
                     VrnDspGetMenuTabHost().GetActionIcon(Control.ActionId, Control.IconSize),
                     wxNullBitmap, wxITEM_NORMAL, toolTip + Wide(Control.KeySuffix), wxString(),
                     nullptr);
        record.Tool = bar;
        break;
    case kVrnDspMenuCheckBox: {
        auto *check = new wxCheckBox(bar, Control.ActionId, wxString(), wxDefaultPosition,
                                     wxDefaultSize, 0, wxDefaultValidator, "check");
        check->SetValue(value.Check);
        check->SetToolTip(toolTip);
        bar->AddControl(check, wxString());
        record.Check = check;
        break;
    }
    case kVrnDspMenuRadioBox: {
        wxArrayString choices;
        for (const std::string &choice : Control.Choices)
            choices.Add(Wide(choice));
        // Dimension counts columns for 'C' and rows for anything else: five choices with Dimension
        // 2 and 'C' give two columns, the longer one with three buttons.
        auto *radio = new wxRadioBox(bar, Control.ActionId, Wide(entry.Caption), wxDefaultPosition,
                                     wxDefaultSize, choices, static_cast<int>(entry.Dimension),
                                     entry.RadioMajorDim == 'C' ? wxRA_SPECIFY_COLS
                                                                : wxRA_SPECIFY_ROWS,
                                     wxDefaultValidator, "radioBox");
        // A value outside the choices, such as -1, or 3 with three choices, is skipped, since
        // SetSelection asserts on a bad index; the box then keeps its initial selection.
        if (value.Integer >= 0 && value.Integer < static_cast<int>(radio->GetCount()))
            radio->SetSelection(value.Integer);
        radio->SetToolTip(toolTip);
        bar->AddControl(radio, wxString());
        // This case returns before the shared tail below, so it has to realize, enable, record and
        // place the bar itself.
        bar->Realize();
        bar->Enable(Control.Enabled);
        record.Radio = radio;
        Controls.push_back(record);
        if (Grid != nullptr)
            Grid->Add(bar, 0, wxLEFT | wxRIGHT, kBorder);
        else
            Sizer->Add(bar, 0, wxLEFT | wxRIGHT, kBorder);
        return; // its caption serves as its label
    }
    case kVrnDspMenuSelection: {
        // The combo gets no id of its own; the popup list carries the action id.
        auto *combo = new wxComboCtrl(bar, wxID_ANY, wxString(), wxDefaultPosition,
                                      ControlSize(entry, 14 * CharWidth, CharHeight + 10),
                                      wxCB_READONLY, wxDefaultValidator, "comboBox");
        combo->SetTextCtrlStyle(wxTE_RIGHT);
        auto *list = new VrnDspWxListBoxComboPopupClass(Control.ActionId);
        // SetPopupControl passes the list to the combo and has its window created, so the items
        // are appended after it. The popup sizes below are in turn measured once the items are in,
        // so that the best size covers them.
        combo->SetPopupControl(list);
        for (const std::wstring &choice : value.Choices)
            list->Append(wxString(choice));
        combo->SetValue(value.Choices.empty() ? wxString() : wxString(value.Choices.front()));
        combo->SetPopupMinWidth(entry.PopupWidth != 0 ? static_cast<int>(entry.PopupWidth)
                                                      : list->GetBestSize().GetWidth());
        combo->SetPopupMaxHeight(entry.PopupHeight != 0 ? static_cast<int>(entry.PopupHeight)
                                                        : list->GetBestSize().GetHeight());
        combo->SetToolTip(toolTip);
        bar->AddControl(combo, wxString());
        record.Combo = combo;
        record.List = list;
        break;
    }
    case kVrnDspMenuText: {
        auto *text = new wxTextCtrl(bar, Control.ActionId, wxString(value.Text), wxDefaultPosition,
                                    ControlSize(entry, 12 * CharWidth, CharHeight + 5),
                                    wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
        text->SetToolTip(toolTip);
        bar->AddControl(text, wxString());
        record.Text = text;
        break;
    }
    case kVrnDspMenuInteger: {
        auto *spin = new wxSpinCtrl(bar, Control.ActionId, wxString(), wxDefaultPosition,
                                    ControlSize(entry, 7 * CharWidth, CharHeight + 5),
                                    wxSP_ARROW_KEYS, entry.MinValue, entry.MaxValue, 0, "wxSpinCtrl");
        spin->SetValue(value.Integer);
        spin->SetToolTip(toolTip);
        bar->AddControl(spin, wxString());
        record.Spin = spin;
        break;
    }
    case kVrnDspMenuReal: {
        auto *real = new VrnDspWxRealSpinCtrlClass(
            value.Real, 0.0, -kRealLimit, kRealLimit, kRealStep, kRealCoarseStep, bar,
            Control.ActionId, 0, ControlSize(entry, 10 * CharWidth, CharHeight + 5), 0, false);
        real->SetToolTip(toolTip);
        bar->AddControl(real, wxString());
        // A single real uses the first slot of the array that a vector fills completely; slots 1
        // and 2 stay null, and a loop over Reals has to check for that.
        record.Reals[0] = real;
        break;
    }
    case kVrnDspMenuMenu: {
        // The entry must have a child, as entry.Child is dereferenced for LastAction. The null
        // object asks for a menu tied to no object. The bar takes over the menu and starts with
        // the first child's action as its last one; RecentEntry points at the entry itself, not at
        // a copy.
        auto menu = std::make_unique<wxMenu>();
        VrnDspBuildMenu(menu.get(), entry.Child.get(), nullptr, -1);
        const VrnDspMenuEntryStruct *iconEntry = VrnDspMenuIconEntry(entry.Child.get());
        bar->AddTool(VrnDspAuiToolBarClass::kRecentToolId, wxString(),
                     VrnDspGetMenuTabHost().GetActionIcon(iconEntry != nullptr ? iconEntry->Action : -1,
                                                          Control.IconSize),
                     Wide(Control.Label));
        bar->SetToolDropDown(VrnDspAuiToolBarClass::kRecentToolId, true);
        bar->DropDownMenu = std::move(menu);
        bar->LastAction = entry.Child->Action;
        bar->RecentEntry = &entry;
        record.Tool = bar;
        break;
    }
    default:
        break;
    }
    // Each kind but the radio box arrives here, even an unknown one, whose record then holds no
    // control pointer.
    Controls.push_back(record);

    auto *column = new wxBoxSizer(wxVERTICAL);
    column->Add(bar, 0, wxALIGN_CENTER, 0);
    // CreateLabel has to come first, since GetLabelWindow is used right after it. With ShowText 0
    // the label still exists but is hidden, and a sizer gives hidden windows no room.
    bar->CreateLabel(Wide(Control.Label),
                     IsSet(entry.Foreground) ? ColourOf(entry.Foreground) : wxNullColour);
    column->Add(bar->GetLabelWindow(), 0, wxALIGN_CENTER | wxTOP | wxBOTTOM, kBorder);
    if (entry.ShowText == 0)
        bar->GetLabelWindow()->Hide();
    bar->Realize();
    if (Grid != nullptr)
        Grid->Add(column, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    else
        Sizer->Add(column, 0, wxALL, kBorder);
    if (!Control.Enabled)
        bar->Enable(false);
}

// One record covers the three fields: each has its own bar but the same action id, and Reals holds
// them in the order of Value.Vector. A configured Width counts per field, so 60 gives three fields
// of 60 pixels. The box title serves as the label, so there is no label window.
void VrnDspMenuTabClass::AddVector(wxWindow *Page, wxSizer *Sizer,
                                   const VrnDspMenuTabControl &Control, wxFlexGridSizer *Grid)
{
    const VrnDspMenuEntryStruct &entry = *Control.Entry;
    auto *box = new wxStaticBoxSizer(wxHORIZONTAL, Page, LabelOf(Control.Label));
    ControlRecord record;
    record.Id = Control.ActionId;
    record.Kind = Control.Kind;
    record.Page = Page;
    for (size_t j = 0; j < 3; j++) {
        auto *bar = new VrnDspAuiToolBarClass(box->GetStaticBox(), ToolBarStyle(Control), Name,
                                              wxDefaultPosition, wxDefaultSize);
        auto *real = new VrnDspWxRealSpinCtrlClass(
            Control.Value.Vector[j], 0.0, -kRealLimit, kRealLimit, kRealStep, kRealCoarseStep, bar,
            Control.ActionId, 0, ControlSize(entry, 5 * CharWidth, CharHeight + 5), 0, false);
        real->SetToolTip(Wide(Control.ToolTip));
        bar->AddControl(real, wxString());
        bar->Realize();
        box->Add(bar, 0, wxALIGN_CENTER | wxRIGHT, kBorder);
        if (!Control.Enabled)
            bar->Enable(false);
        record.Reals[j] = real;
    }
    Controls.push_back(record);
    if (Grid != nullptr)
        Grid->Add(box, 0, 0, 0);
    else
        Sizer->Add(box, 0, 0, 0);
}

void VrnDspMenuTabClass::AddSeparator(wxWindow *Page, wxSizer *Sizer,
                                      const VrnDspMenuTabControl &Control)
{
    auto *bar = new wxToolBar(Page, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTB_HORIZONTAL | wxTB_NODIVIDER, "toolbar");
    if (Control.Background)
        bar->SetBackgroundColour(ColourOf(Control.Entry->Background));
    // The bitmap size has to be known before Realize, otherwise the bar would lay out the 2 pixel
    // wide picture at the default tool size.
    bar->SetToolBitmapSize(wxSize(2, Control.IconSize));
    bar->AddTool(Control.ActionId, wxString(), SeparatorBitmap(Control.IconSize));
    bar->SetMinSize(wxSize(2, Control.IconSize));
    bar->Realize();
    Sizer->Add(bar, 0, wxALL, kBorder);
}

// The children fill the grid first, and the column with the grid and its label joins Sizer last. A
// separator or inner grid among the children has by then been added to Sizer and comes before this
// grid in the row.
void VrnDspMenuTabClass::AddGrid(wxWindow *Page, wxSizer *Sizer, const VrnDspMenuTabControl &Control)
{
    const VrnDspMenuEntryStruct &entry = *Control.Entry;
    // Columns 0 means 2. The row count is left open, so the grid grows downwards: five children in
    // two columns take three rows. This constructor takes the vertical gap before the horizontal
    // one.
    auto *grid = new wxFlexGridSizer(entry.Columns != 0 ? static_cast<int>(entry.Columns) : 2,
                                     static_cast<int>(entry.VerticalGap),
                                     static_cast<int>(entry.HorizontalGap));
    wxStaticText *label = nullptr;
    if (entry.ShowText != 0) {
        label = new wxStaticText(Page, wxID_ANY, LabelOf(Control.Label), wxDefaultPosition,
                                 wxDefaultSize, wxALIGN_CENTRE, "staticText");
        if (IsSet(entry.Foreground))
            label->SetForegroundColour(ColourOf(entry.Foreground));
    }
    BuildPages(Page, Sizer, Control.Children, grid);
    auto *column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxALIGN_CENTER, 0);
    if (label != nullptr)
        column->Add(label, 0, wxALIGN_CENTER | wxTOP, kBorder);
    Sizer->Add(column, 0, wxALL, kBorder);
}
