#include "VrnDspMdlrDialogs.h"

#include <wx/textctrl.h>

#include "VrnDspUtf8Wx.h"
#include "VrnDspWxDlg.h"
#include "VrnDspWxDlgChoosers.h"
#include "VrnDspWxDlgMessages.h"
#include "VrnDspWxDlgPrompts.h"

void VrnDspMdlrDialogs::ShowError(const std::string &Text)
{
    VrnDspWxDlgErrorClass dialog(Text.c_str());
    dialog.ShowModal();
}

bool VrnDspMdlrDialogs::AskReal(const std::string &Title, const std::string &Message, double &Value)
{
    VrnDspWxDlgGetRealClass dialog(Parent, Title.c_str(), Message.c_str(), &Value);
    if (dialog.ShowModal() != kVrnDspDialogOk)
        return false;
    Value = dialog.Value;
    return true;
}

bool VrnDspMdlrDialogs::AskPoint(const std::string &Title, const std::string &Message,
                                 double Point[3])
{
    VrnDspWxDlgGetPointClass dialog(Parent, Title.c_str(), Message.c_str(), nullptr, Point, 3);
    if (dialog.ShowModal() != kVrnDspDialogOk)
        return false;
    for (int i = 0; i < 3; i++)
        Point[i] = dialog.Point[i];
    return true;
}

bool VrnDspMdlrDialogs::EditText(const std::string &Title, std::wstring &Text)
{
    VrnDspWxDlgEditStrClass dialog(Parent, VrnDspUtf8ToWx(Title.c_str()), wxString(),
                                   wxString(Text.c_str()));
    if (dialog.ShowModal() != kVrnDspDialogOk)
        return false;
    Text = dialog.TextCtrl->GetValue().ToStdWstring();
    return true;
}

bool VrnDspMdlrDialogs::AskFolder(const std::string &Message, std::string &Path)
{
    VrnDspWxDlgDirClass dialog(Parent, Message.c_str(), nullptr);
    if (dialog.ShowModal() != kVrnDspDialogOk)
        return false;
    Path = dialog.GetPath().utf8_string();
    return true;
}
