// The program's modal dialogs offered to plug-ins through the host: error
// message, real number, point, text and folder prompts on the main frame.
#ifndef VRN_DSP_MDLR_DIALOGS_H
#define VRN_DSP_MDLR_DIALOGS_H

#include "VrnMdlrDialogServices.h"

class wxWindow;

class VrnDspMdlrDialogs : public VrnMdlrDialogHost
{
  public:
    explicit VrnDspMdlrDialogs(wxWindow *Parent) : Parent(Parent) {}
    void ShowError(const std::string &Text) override;
    bool AskReal(const std::string &Title, const std::string &Message, double &Value) override;
    bool AskPoint(const std::string &Title, const std::string &Message, double Point[3]) override;
    bool EditText(const std::string &Title, std::wstring &Text) override;
    bool AskFolder(const std::string &Message, std::string &Path) override;
    bool AskFile(const std::string &Message, const std::string &Wildcard,
                 std::string &Path) override;
    bool AskColour(unsigned char Rgb[3]) override;
    bool EditColourMap(VrnMdlrColorMapList &Map, VrnMdlrColorMapList &Samples) override;
    bool AskSymbol(int &Code, std::string &Font) override;

  private:
    wxWindow *Parent;
};

#endif
