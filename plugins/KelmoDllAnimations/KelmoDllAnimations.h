// The two functions of "Special Animations" and their playback callbacks.
#ifndef KELMO_DLL_ANIMATIONS_H
#define KELMO_DLL_ANIMATIONS_H

#include "KelmoDllExtensions.h"

// The handlers: pick the object, store its places, register the playback
// callback once and start playback. They take no parameters and ignore the
// event code.
void ExplosionAnimFunc(VrnMdlrFuncInfoStruct *FI);
void MeltingAnimFunc(VrnMdlrFuncInfoStruct *FI);

// Called at each playback step: move the object named at the start; at the
// end time (or without timing) restore it, unregister and redraw. False when
// no object has the stored name (the callback stays registered).
bool ExplosionAnimUpdate(const VrnMdlrAnimTimingStruct *Timing, void *Unused);
bool MeltingAnimUpdate(const VrnMdlrAnimTimingStruct *Timing, void *Unused);

#endif
