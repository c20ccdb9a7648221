// The items of a parameter coding string, for tests that write one by hand
// (to test the coding itself, or a row read in order): a point, a number,
// a result name and an object reference.
#ifndef KELMO_HARNESS_CODES_H
#define KELMO_HARNESS_CODES_H

#include <array>
#include <cstdio>
#include <map>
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

// Coding with each "$BASE" reference (a name's text before its closing
// quote) replaced by the scene name Names gives BASE: the scene adds ids to
// the names, known only once the objects are in.
inline std::string KelmoHarnessCodeNames(std::string Coding,
                                         const std::map<std::string, std::string> &Names)
{
    for (const auto &[base, given] : Names) {
        const std::string token = "$" + base + "\"";
        for (size_t at = Coding.find(token); at != std::string::npos;
             at = Coding.find(token, at + given.size()))
            Coding.replace(at, token.size(), given + "\"");
    }
    return Coding;
}

#endif
