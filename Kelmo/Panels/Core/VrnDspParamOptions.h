// What a parameter's name says about its panel controls: the label before
// the last '|', and the option tags after it (widths, rows, steps, fields,
// point type, format, titles). A tag is found at the first occurrence of its
// letter anywhere in the options text and its value is read right after the
// letter; a tag that is missing or does not parse keeps its default.
#ifndef VRN_DSP_PARAM_OPTIONS_H
#define VRN_DSP_PARAM_OPTIONS_H

#include <string>

// Labels are cut to this many characters.
inline constexpr std::size_t VRN_DSP_MAX_LABEL = 255;
// The point type of a table when no E or P tag gives one (E3).
inline constexpr int VRN_DSP_DEFAULT_TABLE_POINT_TYPE = 1104;
inline constexpr const char *VRN_DSP_DEFAULT_CELL_FORMAT = "%.6lg";

struct VrnDspParamNameParts {
    std::string Label;   // at most VRN_DSP_MAX_LABEL characters
    std::string Options; // empty without a '|'
};
VrnDspParamNameParts VrnDspSplitParamName(const char *Name);

// True when the label holds a character other than white space.
bool VrnDspLabelIsShown(const std::string &Label);

struct VrnDspParamOptions {
    int PerRow = 2;          // C n: parameters per shared row (1 or more)
    int Width = -1;          // W n: pixels; -1 keeps the kind's default
    int Lines = 0;           // M n: text lines, or table rows (0: default)
    double Step = -1.0;      // R x: both steps of real fields; -1 keeps 0.01/0.05
    int Fields = 3;          // D n: fields of a point or vector, 1 to 3
    bool SymbolButton = false;  // ST
    bool FixedGrid = false;     // XF: no expanding, no automatic column widths
    int RowLabelWidth = 20;     // L n
    int PointType = VRN_DSP_DEFAULT_TABLE_POINT_TYPE; // E n / P n
    bool PairMode = false;      // A
    std::string Format = VRN_DSP_DEFAULT_CELL_FORMAT; // F text
    std::string RowTitles;      // O text
    std::string ColumnTitles;   // C text

    // The rows a table shows (M below 1 gives 6).
    int TableRows() const { return Lines < 1 ? 6 : Lines; }
};
VrnDspParamOptions VrnDspParseParamOptions(const std::string &Options);

#endif
