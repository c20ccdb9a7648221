// printf-style formatting into growable strings, for the interpreter's own
// formats (never for formats typed by a user).
#ifndef KELMO_INTERP_VORN_INTERP_FORMAT_H
#define KELMO_INTERP_VORN_INTERP_FORMAT_H

#include <cstdarg>
#include <string>

std::string VornStringVPrintf(const char *Format, va_list Args);
std::string VornStringPrintf(const char *Format, ...) __attribute__((format(printf, 1, 2)));

#endif
