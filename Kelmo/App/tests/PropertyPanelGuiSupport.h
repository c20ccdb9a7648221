// The real main frame for tests of the property panels: their controls
// used as the toolkit reports them (a box checked, a radio choice, a button
// clicked, the notebook tab's cancel request).
#ifndef KELMO_APP_TESTS_PROPERTY_PANEL_GUI_SUPPORT_H
#define KELMO_APP_TESTS_PROPERTY_PANEL_GUI_SUPPORT_H

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobox.h>

#include "SceneFrameGuiSupport.h"
#include "VrnDspFramePropertyPanels.h"

class PropertyPanelGuiTest : public SceneFrameGuiTest
{
  protected:
    VrnDspPropertyPanelsClass &Panels() { return Frame->PropertyPanels(); }

    template <typename T> static T *Control(wxWindow *Panel, int Id)
    {
        return dynamic_cast<T *>(Panel->FindWindow(Id));
    }
    static void Choose(wxWindow *Panel, int Id, int Item)
    {
        auto *box = Control<wxRadioBox>(Panel, Id);
        ASSERT_NE(box, nullptr) << Id;
        box->SetSelection(Item);
        wxCommandEvent event(wxEVT_RADIOBOX, Id);
        event.SetInt(Item);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
    static void Check(wxWindow *Panel, int Id, bool On)
    {
        auto *box = Control<wxCheckBox>(Panel, Id);
        ASSERT_NE(box, nullptr) << Id;
        box->SetValue(On);
        wxCommandEvent event(wxEVT_CHECKBOX, Id);
        event.SetInt(On ? 1 : 0);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
    static void Click(wxWindow *Panel, int Id)
    {
        auto *button = dynamic_cast<wxButton *>(Panel->FindWindow(Id));
        ASSERT_NE(button, nullptr) << Id;
        wxCommandEvent click(wxEVT_BUTTON, Id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        Flush();
    }
    // The close request of the panel's notebook tab.
    static void TabCancel(VrnDspPanelClass *Panel)
    {
        wxCommandEvent request(wxEVT_AUINOTEBOOK_PAGE_CLOSE);
        Panel->CancelAndClose(request);
        Flush();
    }
};

#endif
