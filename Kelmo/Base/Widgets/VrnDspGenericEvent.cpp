/*
 * Defines the event type's one object, which the header only declares.
 */
#include "VrnDspGenericEvent.h"

wxDEFINE_EVENT(wxEVT_KELMO_GENERIC, wxKelmoGenericEventClass);
