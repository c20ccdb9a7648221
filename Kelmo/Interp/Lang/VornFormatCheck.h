// Validation of printf formats that come from users (PRINTF directives and the
// float format), so that user text never reaches the C formatter unchecked.
#ifndef KELMO_INTERP_VORN_FORMAT_CHECK_H
#define KELMO_INTERP_VORN_FORMAT_CHECK_H

#include <string>

// What a directive formats: the argument type the C formatter will read.
enum class VornFormatArg {
    Integer, // d i o u x X, an int
    Char,    // c, an int
    Real,    // e f g E G (F too), a double
    String,  // s, a char pointer
};

// Checks one directive, from its '%' to its conversion letter inclusive:
// flags "-+ #0", a width and a precision of at most kVornMaxFieldDigits
// digits each, an 'l' only before a real conversion (where it changes
// nothing), then a conversion letter of Arg's kind. No '*', no 'n', no other
// length modifier. On refusal *Why (when given) names the reason.
constexpr int kVornMaxFieldDigits = 3;
bool VornCheckDirective(const std::string &Directive, VornFormatArg Arg,
                        std::string *Why = nullptr);

// A float format: exactly one real directive, other '%' only as "%%".
bool VornIsValidFloatFormat(const std::string &Format);

// Formats one value with a directive already checked by VornCheckDirective.
std::string VornFormatInt(const std::string &Directive, int Value);
std::string VornFormatReal(const std::string &Directive, double Value);
std::string VornFormatString(const std::string &Directive, const char *Value);

#endif
