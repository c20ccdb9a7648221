// A screen of the journey's own: an X server started for this test process
// alone, so that no window of another test (or one left behind by it) lies
// over the places the journey clicks, and no other client holds the pointer.
#ifndef KELMO_JOURNEY_SCREEN_H
#define KELMO_JOURNEY_SCREEN_H

// Starts the private server once per process and points DISPLAY at it; the
// server ends with the process. False when no server could be started (the
// journey then runs on the display it was given).
bool JourneyUsePrivateScreen();

#endif
