// Colours: the RGB colour attribute and the kernel's 16-entry index colours.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "attr/attr_internal.h"
#include "common/exception_guard.h"

namespace {

struct Rgb {
    int Red, Green, Blue;
};

// Vivid primaries for the plain names, the "light" shades half-way to white.
constexpr Rgb kIndexColors[16] = {
    {0, 0, 0},       // black
    {0, 0, 255},     // blue
    {0, 255, 0},     // green
    {0, 255, 255},   // cyan
    {255, 0, 0},     // red
    {255, 0, 255},   // magenta
    {150, 75, 0},    // brown
    {192, 192, 192}, // lightgray
    {128, 128, 128}, // darkgray
    {128, 128, 255}, // lightblue
    {128, 255, 128}, // lightgreen
    {128, 255, 255}, // lightcyan
    {255, 128, 128}, // lightred
    {255, 128, 255}, // lightmagenta
    {255, 255, 0},   // yellow
    {255, 255, 255}, // white
};
constexpr int kWhiteIndex = 15;

// Reads one decimal int at *Text (leading blanks allowed) and moves past it.
bool ReadInt(const char *&Text, int &Value)
{
    char *end = nullptr;
    errno = 0;
    long v = std::strtol(Text, &end, 10);
    if (end == Text || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    Value = int(v);
    Text = end;
    return true;
}

void SkipBlanks(const char *&Text)
{
    while (std::isspace(static_cast<unsigned char>(*Text)))
        ++Text;
}

// "R,G,B" with optional blanks around the commas, or "R G B".
bool ParseRgb(const char *Text, int &Red, int &Green, int &Blue)
{
    int *parts[3] = {&Red, &Green, &Blue};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            const char *before = Text;
            SkipBlanks(Text);
            if (*Text == ',')
                ++Text;
            else if (Text == before)
                return false; // two numbers must be separated by something
        }
        if (!ReadInt(Text, *parts[i]))
            return false;
    }
    SkipBlanks(Text);
    return *Text == '\0';
}

} // namespace

extern "C" {

// The RGB colour is a string attribute so that it reads as "R,G,B" in files.
void AttrIDSetRGBColor(VornAttribStruct **Attrs, int Red, int Green, int Blue)
try {
    char text[3 * 12 + 3];
    std::snprintf(text, sizeof(text), "%d,%d,%d", Red, Green, Blue);
    AttrIDSetStrAttrib(Attrs, VORN_ATTR_ID_RGB, text);
} catch (...) {
    vorn::ReportEscapingException(__func__);
}

VornBType AttrIDGetRGBColor(const VornAttribStruct *Attrs, int *Red, int *Green, int *Blue)
{
    const char *text = AttrIDGetStrAttrib(Attrs, VORN_ATTR_ID_RGB);
    int r = 0, g = 0, b = 0;
    if (text == nullptr || !ParseRgb(text, r, g, b))
        return FALSE;
    if (Red != nullptr)
        *Red = r;
    if (Green != nullptr)
        *Green = g;
    if (Blue != nullptr)
        *Blue = b;
    return TRUE;
}

void AttrGetIndexColor(int Index, int *Red, int *Green, int *Blue)
{
    const Rgb &c = kIndexColors[Index >= 0 && Index <= kWhiteIndex ? Index : kWhiteIndex];
    if (Red != nullptr)
        *Red = c.Red;
    if (Green != nullptr)
        *Green = c.Green;
    if (Blue != nullptr)
        *Blue = c.Blue;
}

} // extern "C"
