/*
 * Gives the log a wxWidgets outlet for texts that arrive while no frame exists, and turns log
 * colours into toolkit colours.
 */
#include "VrnDspLogWx.h"

#include <cstdio>

#include <wx/app.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include "VrnDspUtf8Wx.h"

namespace
{

class ToolkitOutput : public KelmoLogNoFrameOutput
{
  public:
    void LogText(const char *Text) override { wxLogError("%s", VrnDspUtf8ToWx(Text)); }

    // A box only when a person can close it.
    void ShowText(const char *Text) override
    {
        // Without a GUI application object there is nothing to show a box with.
        if (wxApp::GetGUIInstance() == nullptr) {
            std::fputs(Text, stderr);
            return;
        }
        wxMessageBox(VrnDspUtf8ToWx(Text), kKelmoLogNoFrameTitle,
                     wxOK | wxICON_EXCLAMATION | wxSTAY_ON_TOP, nullptr);
    }
};

} // namespace

wxColour KelmoLogToWxColour(const KelmoLogColour &Colour)
{
    if (!Colour.IsSet)
        return wxColour();
    return wxColour(Colour.Red, Colour.Green, Colour.Blue, Colour.Alpha);
}

void KelmoLogInstallToolkitOutput()
{
    // The log is handed a pointer, so the object has to outlive this call.
    static ToolkitOutput output;
    KelmoLogSetNoFrameOutput(&output);
}
