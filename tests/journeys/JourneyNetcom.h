// What the network journeys do with the Netcom plug-in's panel on the real
// program: the page and its one tool, the fields typed, Server set, Apply;
// and how quickly the program answers a click meanwhile.
#ifndef KELMO_TESTS_JOURNEY_NETCOM_H
#define KELMO_TESTS_JOURNEY_NETCOM_H

#include <string>

#include "JourneySupport.h"

// The field of a panel row: the widget of ClassPart right of the label that
// shows Label's first line, in its row.
const JourneyWidget *JourneyNetcomField(const JourneyWidgetMap &Map, const std::string &Label,
                                        const std::string &ClassPart);

// Empties the field of the row labelled Label and types Text into it, until
// the field shows exactly Text (up to three tries: a click on a loaded
// machine can take effect after the keys that follow it).
bool JourneyNetcomType(KelmoJourney &Journey, const std::string &Label, const std::string &ClassPart,
                       const std::string &Text);

// The Netcom page shown and its tool clicked: the panel's map once its
// address, port and Apply are shown; Failure says what did not come.
bool JourneyNetcomOpenPanel(KelmoJourney &Journey, std::string &Failure);

// In the open panel: this side a server on 127.0.0.1 (or a client of it),
// Port typed, Apply, and the session's first line awaited ("Server is
// ready." or "Connected to server.").
bool JourneyNetcomApply(KelmoJourney &Journey, int Port, bool Server, std::string &Failure);

// Clicks the output tab Title and returns the seconds until the program
// shows its page (a value past Limit when it did not within Limit).
double JourneyNetcomClickAnswer(KelmoJourney &Journey, const std::string &Title, double Limit);

// The program's resident memory in bytes (from /proc), 0 when unknown.
long long JourneyResidentBytes(int Pid);

#endif
