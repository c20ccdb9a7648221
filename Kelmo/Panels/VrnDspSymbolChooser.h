// The symbol picker as panels and plug-ins use it: opened on "*" with the
// font chosen last (kept for the program's run), "Times New Roman" for
// normal text.
#ifndef VRN_DSP_SYMBOL_CHOOSER_H
#define VRN_DSP_SYMBOL_CHOOSER_H

#include <string>

#include <wx/string.h>

class wxWindow;

// True when the user accepted a symbol: Symbol and its Font (the remembered
// one, "Times New Roman" when none) are set. Ok makes the dialog's font the
// remembered one.
bool VrnDspAskSymbol(wxWindow *Parent, wxString *Symbol, std::string *Font);

#endif
