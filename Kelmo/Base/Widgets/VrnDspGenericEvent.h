// The program's own toolkit event: it carries a plug-in's generic event
// record (hand tracking, several mice, notices of worker threads) to the view
// windows. Its type is a new toolkit event type made when the program starts;
// the main frame and the view windows bind it. A copy shares the record.
#ifndef VRN_DSP_GENERIC_EVENT_H
#define VRN_DSP_GENERIC_EVENT_H

#include <wx/event.h>

class wxKelmoGenericEventClass;
wxDECLARE_EVENT(wxEVT_KELMO_GENERIC, wxKelmoGenericEventClass);

class wxKelmoGenericEventClass : public wxEvent
{
  public:
    explicit wxKelmoGenericEventClass(void *Record = nullptr, int WindowId = wxID_ANY)
        : wxEvent(WindowId, wxEVT_KELMO_GENERIC), GenericRecord(Record)
    {
    }
    wxEvent *Clone() const override { return new wxKelmoGenericEventClass(*this); }

    // The plug-in's record (owned by the service that dispatches it).
    void *Record() const { return GenericRecord; }

  private:
    void *GenericRecord;
};

#endif
