/*
 * Converts numbers and colours to and from text. The parsers write their results only after all
 * the values they need have been read, so a failure leaves the caller's values untouched.
 */
#include "VrnDspDbCameraLightText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string VrnDspFormatReals(const double *Values, int Count)
{
    std::string text;
    for (int i = 0; i < Count; i++) {
        char number[40];
        // Seven significant digits: 1.0 / 3.0 becomes 0.3333333.
        std::snprintf(number, sizeof(number), "%.7g", Values[i]);
        if (i > 0)
            text += ' ';
        text += number;
    }
    return text;
}

bool VrnDspParseReals(const char *Text, double *Values, int Count)
{
    if (Text == nullptr)
        return false;
    double parsed[4];
    // Four is the size of the local array.
    if (Count > 4)
        return false;
    const char *p = Text;
    for (int i = 0; i < Count; i++) {
        char *end = nullptr;
        errno = 0;
        parsed[i] = std::strtod(p, &end);
        if (end == p || errno == ERANGE || !std::isfinite(parsed[i]))
            return false;
        p = end;
    }
    for (int i = 0; i < Count; i++)
        Values[i] = parsed[i];
    return true;
}

bool VrnDspParseRgbText(const char *Text, unsigned char Rgb[3])
{
    if (Text == nullptr)
        return false;
    unsigned long parsed[3];
    const char *p = Text;
    for (int i = 0; i < 3; i++) {
        while (*p == ' ' || *p == '\t')
            p++;
        // strtoul would accept a sign, so "-1,0,0" is stopped here.
        if (*p < '0' || *p > '9')
            return false;
        char *end = nullptr;
        parsed[i] = std::strtoul(p, &end, 10);
        if (parsed[i] > 255)
            return false;
        p = end;
        // "255, 0,16" is accepted, but a blank before a comma is not.
        if (i < 2) {
            if (*p != ',')
                return false;
            p++;
        }
    }
    for (int i = 0; i < 3; i++)
        Rgb[i] = static_cast<unsigned char>(parsed[i]);
    return true;
}
