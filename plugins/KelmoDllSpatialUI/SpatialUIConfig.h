// The icon menus of the spatial user interface as its configuration names
// them, and where their icons sit on the screen. Pure: no host.
//
// The configuration's words: { "BEGIN" menu-name { icon function-id
// placement } "END" }, four menus at least (0 default, 1 polygons and
// surfaces, 2 curves, the last the constraints).
#ifndef KELMO_SPATIAL_UI_CONFIG_H
#define KELMO_SPATIAL_UI_CONFIG_H

#include <array>
#include <string>
#include <vector>

inline constexpr size_t kSpatialUIMaxIconName = 34;
inline constexpr int kSpatialUIMinMenus = 4;

struct SpatialUIIconSpec {
    std::string Name;      // pictures icon_<Name>_{inactive,highlight}.ppm
    std::string FuncStrId; // a function's string id, or a word the menus handle
    std::string Placement; // its first letter: T, B, L or R
};

struct SpatialUIMenuSpec {
    std::string Name;
    std::vector<SpatialUIIconSpec> Icons;
};

// The menus of the words; false with Why when they are not well formed or
// fewer than four.
bool SpatialUIParseMenus(const std::vector<std::string> &Words, std::vector<SpatialUIMenuSpec> &Menus,
                         std::string &Why);

// The screen centres of a menu's icons, in order, in a window of Width x
// Height pixels (the longer side spans -1 to 1): the icons of each edge
// spread evenly along it, 0.1 in from the border. False (nothing placed)
// when a placement begins with a letter other than T, B, L or R.
bool SpatialUILayout(const std::vector<std::string> &Placements, int Width, int Height,
                     std::vector<std::array<double, 3>> &Positions);

#endif
