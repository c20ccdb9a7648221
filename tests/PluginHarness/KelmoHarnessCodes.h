// The items of a parameter coding string, for tests that write one by hand
// (to test the coding itself, or a row read in order): a point, a number,
// a result name and an object reference.
#ifndef KELMO_HARNESS_CODES_H
#define KELMO_HARNESS_CODES_H

#include <array>
#include <cstdio>
#include <string>

// "Vx y z;", each to full precision.
inline std::string KelmoHarnessCodePoint(const std::array<double, 3> &P)
{
    char item[128];
    std::snprintf(item, sizeof(item), "V%.17g %.17g %.17g;", P[0], P[1], P[2]);
    return item;
}

// "Rx;" to full precision.
inline std::string KelmoHarnessCodeNumber(double X)
{
    char item[64];
    std::snprintf(item, sizeof(item), "R%.17g;", X);
    return item;
}

// G"Name"; — a text parameter, the result's name.
inline std::string KelmoHarnessCodeText(const std::string &Text)
{
    return "G\"" + Text + "\";";
}

// O"Name"; — the scene object of that name.
inline std::string KelmoHarnessCodeObject(const std::string &Name)
{
    return "O\"" + Name + "\";";
}

#endif
