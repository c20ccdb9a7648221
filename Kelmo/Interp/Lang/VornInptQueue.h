// The interpreter's single input reader: a character pushed back by the
// lexer, the rest of the current line, the input queue of texts (statement
// entry, EXEC, dependency re-evaluation) and the stack of open include files.
#ifndef KELMO_INTERP_VORN_INPT_QUEUE_H
#define KELMO_INTERP_VORN_INPT_QUEUE_H

#include <string>

inline constexpr int kVornInputQueueSize = 1000;
inline constexpr int kVornMaxIncludeDepth = 10;

// Source of the current line.
inline constexpr int kVornLineFromInclude = 1;
inline constexpr int kVornLineFromQueue = 2;

// Appends a copy of the text to the queue. A full queue is reported with
// "Reevaluation input line queue is full", which empties it.
void InptPrsrQueueLine(const char *Text);
// Appends a line that the dependency update re-evaluates: such lines do not
// advance the statement number when they run.
void InptPrsrQueueReevalLine(const char *Text);
// True when the queue is not empty, an include file is open, or the current
// line is not used up.
bool InptPrsrInputPending();
// The next input character. With KeepHash 0 a "#" ends the line and a blank
// is returned. At the end of all input inside a statement it returns to the
// active run with code 1.
int InptPrsrGetChar(int KeepHash);
// The lexer's pushed-back character (0 when none).
void InptPrsrUnGetChar(int Chr);
// Error recovery: empties the queue and closes every include file; without
// include files and with ToStatementEnd set, skips to the end of the current
// statement unless the lexer's last token was ";".
void InptPrsrFlushInput(int ToStatementEnd);
// A stopped script: drops everything not yet read (queue, include files, the
// rest of the current line and a pushed-back character).
void InptPrsrDropAllInput();
// The handler of INCLUDE.
void InptPrsrFileInclude(const char *Name);
// Closes every open include file.
void InptPrsrCloseAllIncludes();
int InptPrsrIncludeDepth();
// Source of the current line (kVornLineFromInclude / kVornLineFromQueue, 0
// before the first line).
int InptPrsrCurrentLineSource();
// True when the current line came from the queue as a re-evaluation line.
bool InptPrsrCurrentLineIsReeval();

// The lexer's previous token, which the flush consults (1025 at a statement
// start). The lexer keeps it current through these.
int InptPrsrGetPrevToken();
void InptPrsrSetPrevToken(int Token);

#endif
