/*
 * Keeps two colours and paints a tool bar's background as a gradient between them.
 */
#include "AuiTBArt.h"

#include <wx/dc.h>

wxAuiToolBarArt *AuiTBArt::Clone()
{
    return new AuiTBArt();
}

void AuiTBArt::DrawBackground(wxDC &Dc, wxWindow *, const wxRect &Rect)
{
    Dc.GradientFillLinear(Rect, StartColour, EndColour, wxRIGHT);
}

void AuiTBArt::SetColours(wxColour Start, wxColour End)
{
    // This only stores the colours; they show at the bar's next repaint.
    StartColour = Start;
    EndColour = End;
}
