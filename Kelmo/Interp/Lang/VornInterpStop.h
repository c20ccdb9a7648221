// Stopping a running script. A run checks between statements and at every
// loop step whether the user asked it to stop, and every few tens of
// milliseconds lets the host answer its windows (where the stop request comes
// from). While the host answers, a second script may not start.
#ifndef KELMO_INTERP_VORN_INTERP_STOP_H
#define KELMO_INTERP_VORN_INTERP_STOP_H

// Marks the span of one script's work (a text run statement by statement, or
// one run of the statement loop); spans nest. The stop request lives until
// the outermost span ends.
class VornScriptSpan
{
  public:
    VornScriptSpan();
    ~VornScriptSpan();
    VornScriptSpan(const VornScriptSpan &) = delete;
    VornScriptSpan &operator=(const VornScriptSpan &) = delete;
};

// True while a script is being run.
bool VornScriptRunning();
// Asks the running script to stop at its next check. False, and nothing is
// kept, when no script runs.
bool VornInterpRequestStop();
// True once a stop was asked, until the script's outermost span ends.
bool VornInterpStopRequested();
// The check between statements and at loop steps: lets the host answer its
// windows when the last time is long enough ago; when a stop was asked,
// reports it once, drops the pending input and returns to the innermost run
// with code 1.
void VornInterpCheckStop();
// The same check for an interpreter a plug-in registered, which leaves its
// statement by its own means: lets the host answer its windows when the last
// time is long enough ago (never from inside an answer), and tells whether a
// stop was asked.
bool VornInterpAnswerHost();
// True while the host answers its windows from inside a run. A script
// started then would run inside the one that is running: it is refused
// (reported once per script) and the call returns false.
bool VornInterpMayStartScript();

#endif
