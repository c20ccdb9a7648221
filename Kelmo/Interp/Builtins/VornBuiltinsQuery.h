// Built-ins through which a script asks the interpreter about itself: IQUERY
// (the vocabulary on the standard output), HELP (topics of the help file) and
// THISOBJ (the type of a named variable).
#ifndef KELMO_INTERP_VORN_BUILTINS_QUERY_H
#define KELMO_INTERP_VORN_BUILTINS_QUERY_H

#include <string>

// 1: every function, procedure, user function and constant with its masks;
// 2: the names of the built-ins and constants only. Other values do nothing.
void VornQuery(const double *What);
// Prints the help text of Topic ("Commands" when empty).
void InptEvalPrintHelp(const char *Topic);
// The object type number of the variable of that name (any case), or 0.
double ThisObjectIs(const char *Name);

// The help file HELP reads, found on the kernel's search path (default
// "vorn.hlp").
void VornSetHelpFileName(const std::string &Name);
const std::string &VornGetHelpFileName();

#endif
