// The information window: a resizable, modeless dialog that shows one HTML
// page in a web view, with a find bar (Next, Previous, options), "Print" and
// "OK" (which hides it). Its page is written with the page builder and shown
// with ShowPage; the window lives until the program ends.
#ifndef VRN_DSP_WX_DLG_BIND_INFO_H
#define VRN_DSP_WX_DLG_BIND_INFO_H

#include <string>

#include "VrnDspHtmlPage.h"
#include "VrnDspWxDlg.h"

class wxMenu;
class wxMenuItem;
class wxTextCtrl;
class wxToolBar;
class wxWebView;
class wxWebViewEvent;

class VrnDspWxDlgBindInfoClass : public VrnDspWxDlgClass
{
  public:
    static constexpr int kOptionsToolId = 3;
    static constexpr int kHighlightItemId = 500;
    static constexpr int kWrapItemId = 501;

    // Hangs on the main frame; Width x Height pixels.
    VrnDspWxDlgBindInfoClass(const char *Title, int Width, int Height);

    // The page being written (appends take effect at the next ShowPage).
    VrnDspHtmlPageBuilder Page;
    // Loads the whole page into the web view; relative references resolve in
    // the data folder's Temp folder.
    void ShowPage();
    // Whether the web view has finished loading what ShowPage gave it.
    bool IsPageLoaded() const { return PageLoaded; }

    // Searches the page for the find field's text (Backwards: "Previous").
    void OnFind(bool Backwards);
    // The result of the first search for the current text (its match count).
    int GetLastMatchCount() const { return LastMatchCount; }
    // The text of the status line of the last search.
    const std::string &GetLastStatus() const { return LastStatus; }

    wxWebView *GetWebView() const { return WebView; }
    wxTextCtrl *GetFindField() const { return FindField; }
    wxMenuItem *GetOptionItem(const char *Label) const;

  private:
    void OnNavigating(wxWebViewEvent &Event);
    void OnLoaded(wxWebViewEvent &Event);
    void OnCharHook(wxKeyEvent &Event);
    void OnMouse(wxMouseEvent &Event);
    void OnPrint(wxCommandEvent &Event);

    wxWebView *WebView = nullptr;
    wxTextCtrl *FindField = nullptr;
    wxToolBar *FindBar = nullptr;
    wxMenu *Options = nullptr; // owned by the tool bar's drop-down tool
    int LastMatchCount = 0;
    wxString LastFindText;
    std::string LastStatus;
    bool PageLoaded = false;
};

// The window of the key-binding page, set once when that page makes it; the
// table operations below append to its page and do nothing without one.
void VrnDspSetCurrentKeyBindingDialog(VrnDspWxDlgBindInfoClass *Dialog);
VrnDspWxDlgBindInfoClass *VrnDspGetCurrentKeyBindingDialog();
void VrnDspWxDlgBindInfoBeginTable(int Border);
void VrnDspWxDlgBindInfoEndTable();
void VrnDspWxDlgBindInfoBeginRow();
void VrnDspWxDlgBindInfoEndRow();
void VrnDspWxDlgBindInfoBeginCell(unsigned Width);
void VrnDspWxDlgBindInfoEndCell();
void VrnDspWxDlgBindInfoAddEmptyRow();
void VrnDspWxDlgBindInfoStripEmptyRows();
void VrnDspWxDlgBindInfoAddSpaces(int Count);

#endif
