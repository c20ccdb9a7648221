// Reading the menus' words and laying out their icons.
#include "SpatialUIConfig.h"

#include <algorithm>

// A single index walks the words, and every branch either moves it forward or returns, so the loop
// ends. On failure Menus still holds the menus completed before the error, so callers must go by
// the result and not by Menus being empty. Why is written only on failure.
bool SpatialUIParseMenus(const std::vector<std::string> &Words, std::vector<SpatialUIMenuSpec> &Menus,
                         std::string &Why)
{
    Menus.clear();
    size_t i = 0;
    while (i < Words.size()) {
        if (Words[i] != "BEGIN") {
            Why = "a menu must begin with BEGIN, not \"" + Words[i] + "\"";
            return false;
        }
        if (++i >= Words.size()) {
            Why = "a menu name must follow BEGIN";
            return false;
        }
        SpatialUIMenuSpec menu;
        menu.Name = Words[i++];
        bool ended = false;
        while (i < Words.size()) {
            // END counts only where an icon name would stand, so no icon can be called END.
            if (Words[i] == "END") {
                ended = true;
                i++;
                break;
            }
            // Words i, i + 1 and i + 2 must exist: with 10 words and i = 8, 11 > 10 is refused
            // before anything is read past the end.
            if (i + 3 > Words.size()) {
                Why = "menu \"" + menu.Name + "\": an icon takes a name, a function and a placement";
                return false;
            }
            SpatialUIIconSpec icon{Words[i], Words[i + 1], Words[i + 2]};
            if (icon.Name.empty() || icon.Name.size() > kSpatialUIMaxIconName) {
                Why = "menu \"" + menu.Name + "\": an icon name has 1 to 34 characters";
                return false;
            }
            menu.Icons.push_back(icon);
            i += 3;
        }
        if (!ended) {
            Why = "menu \"" + menu.Name + "\" has no END";
            return false;
        }
        Menus.push_back(menu);
    }
    // An empty word list never enters the loop and is refused here.
    if (static_cast<int>(Menus.size()) < kSpatialUIMinMenus) {
        Why = "four menus are needed (default, polygons and surfaces, curves, constraints)";
        return false;
    }
    return true;
}

// Icons are first grouped by edge, because the spacing along an edge depends on how many share it.
// Positions keeps the order of Placements, and after a refusal it holds only zeros.
bool SpatialUILayout(const std::vector<std::string> &Placements, int Width, int Height,
                     std::vector<std::array<double, 3>> &Positions)
{
    Positions.assign(Placements.size(), {0.0, 0.0, 0.0});
    // The four edges, each with its icons in order.
    std::vector<size_t> edge[4];
    // The order of the letters must match the cases of the switch below: T is 0, B is 1, R is 2, L
    // is 3.
    const char letters[4] = {'T', 'B', 'R', 'L'};
    for (size_t k = 0; k < Placements.size(); k++) {
        const char c = Placements[k].empty() ? '\0' : Placements[k][0];
        const char *at = std::find(letters, letters + 4, c);
        if (at == letters + 4)
            return false;
        edge[at - letters].push_back(k);
    }
    // The floor of 1 avoids dividing by zero for a window without size.
    const double m = std::max(std::max(Width, Height), 1);
    // A 1600 x 800 window gives a = 0.9 and b = 0.4.
    const double a = Width / m - 0.1, b = Height / m - 0.1;
    for (int e = 0; e < 4; e++) {
        const size_t n = edge[e].size();
        for (size_t k = 0; k < n; k++) {
            // The middle of the k-th of n equal cells. Two top icons with a = 0.9 get t = 0.25 and
            // 0.75, so x = -0.45 and 0.45; a single icon lands in the centre.
            const double t = (static_cast<double>(k) + 0.5) / static_cast<double>(n);
            std::array<double, 3> &p = Positions[edge[e][k]];
            switch (e) {
            case 0: p = {a * (2 * t - 1), b, 0}; break;
            case 1: p = {a * (2 * t - 1), -b, 0}; break;
            case 2: p = {a, b * (2 * t - 1), 0}; break;
            default: p = {-a, b * (2 * t - 1), 0}; break;
            }
        }
    }
    return true;
}
