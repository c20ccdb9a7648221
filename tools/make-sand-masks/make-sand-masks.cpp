// Writes the sand drop masks shipped in KelmoData/Auxiliary/SandArt/Masks/:
// 25 x 25 binary PPM images whose brightness is the amount of sand a drop
// leaves on each grid vertex (black: none). With --3d, the colour masks of
// KelmoData/Auxiliary/SandArt3D/Masks/ instead: green raises a mesh, red
// lowers it (by green minus red), and both colour the sand.
//   make-sand-masks [--3d] <folder>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace
{

constexpr int kSize = 25;

// Brightness 0..1 at (x, y), both -1..1 across the picture, y upwards.
using Shape = std::function<double(double, double)>;

// Red and green 0..1 at (x, y).
using ColourShape = std::function<void(double, double, double &, double &)>;

bool WriteColour(const std::string &Path, const ColourShape &Colour)
{
    FILE *f = std::fopen(Path.c_str(), "wb");
    if (f == nullptr)
        return false;
    std::fprintf(f, "P6\n%d %d\n255\n", kSize, kSize);
    for (int row = 0; row < kSize; row++) {
        for (int col = 0; col < kSize; col++) {
            const double x = (col + 0.5) / kSize * 2 - 1, y = 1 - (row + 0.5) / kSize * 2;
            double red = 0, green = 0;
            Colour(x, y, red, green);
            auto byte = [](double V) { return static_cast<unsigned char>(std::lround(255 * std::fmax(0.0, std::fmin(1.0, V)))); };
            const unsigned char rgb[3] = {byte(red), byte(green), 0};
            std::fwrite(rgb, 1, 3, f);
        }
    }
    return std::fclose(f) == 0;
}

// The 3D masks: a nose (a long green bell), a dent (a red disc) and a cup
// (a green middle in a red ring).
bool WriteColourMasks(const std::string &Folder)
{
    const ColourShape nose = [](double x, double y, double &, double &green) {
        const double g = std::exp(-(x * x / (2 * 0.3 * 0.3) + y * y / (2 * 0.55 * 0.55)));
        green = g < 0.03 ? 0.0 : g;
    };
    const ColourShape dent = [](double x, double y, double &red, double &) {
        red = x * x + y * y <= 0.8 * 0.8 ? 1.0 : 0.0;
    };
    const ColourShape cup = [](double x, double y, double &red, double &green) {
        const double r = std::sqrt(x * x + y * y);
        green = r <= 0.45 ? 1.0 : 0.0;
        red = r > 0.6 && r <= 0.9 ? 1.0 : 0.0;
    };
    bool ok = WriteColour(Folder + "/nose1.ppm", nose);
    ok = WriteColour(Folder + "/dent1.ppm", dent) && ok;
    return WriteColour(Folder + "/cup1.ppm", cup) && ok;
}

bool Write(const std::string &Path, const Shape &Brightness)
{
    FILE *f = std::fopen(Path.c_str(), "wb");
    if (f == nullptr)
        return false;
    std::fprintf(f, "P6\n%d %d\n255\n", kSize, kSize);
    for (int row = 0; row < kSize; row++) {
        for (int col = 0; col < kSize; col++) {
            const double x = (col + 0.5) / kSize * 2 - 1, y = 1 - (row + 0.5) / kSize * 2;
            const double b = std::fmax(0.0, std::fmin(1.0, Brightness(x, y)));
            const auto v = static_cast<unsigned char>(std::lround(255 * b));
            const unsigned char rgb[3] = {v, v, v};
            std::fwrite(rgb, 1, 3, f);
        }
    }
    return std::fclose(f) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    const bool colour = argc == 3 && std::string(argv[1]) == "--3d";
    if (argc != 2 && !colour) {
        std::fprintf(stderr, "usage: make-sand-masks [--3d] <folder>\n");
        return 2;
    }
    const std::string folder = argv[argc - 1];
    if (colour) {
        if (WriteColourMasks(folder))
            return 0;
        std::fprintf(stderr, "make-sand-masks: could not write the masks into %s\n", folder.c_str());
        return 1;
    }
    // A bell whose rim fades to nothing: sand piles up softly.
    const Shape gaussian = [](double x, double y) {
        const double g = std::exp(-(x * x + y * y) / (2 * 0.35 * 0.35));
        return g < 0.02 ? 0.0 : g;
    };
    const Shape disc = [](double x, double y) { return x * x + y * y <= 0.9 * 0.9 ? 1.0 : 0.0; };
    // The heart curve (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, scaled into the picture.
    const Shape heart = [](double x, double y) {
        const double u = x * 1.25, v = y * 1.25 - 0.15;
        const double a = u * u + v * v - 1;
        return a * a * a - u * u * v * v * v <= 0 ? 1.0 : 0.0;
    };
    bool ok = Write(folder + "/GaussianFull25.ppm", gaussian);
    ok = Write(folder + "/DiscFull25.ppm", disc) && ok;
    ok = Write(folder + "/HeartFull25.ppm", heart) && ok;
    if (!ok) {
        std::fprintf(stderr, "make-sand-masks: could not write the masks into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
