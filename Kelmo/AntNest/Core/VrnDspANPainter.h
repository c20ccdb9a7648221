// How components draw: the canvas hands each component a painter that
// turns these calls into OpenGL; tests hand a recording one.
#ifndef VRN_DSP_AN_PAINTER_H
#define VRN_DSP_AN_PAINTER_H

#include <array>
#include <string>
#include <vector>

#include "VrnDspANColours.h"

struct VPObjectStruct;

using VrnDspANPoint2 = std::array<double, 2>;

class VrnDspANPainter
{
  public:
    enum class Shape { Filled, Loop, Strip };
    virtual ~VrnDspANPainter() = default;
    // A circle of 60 segments, line width 2.
    virtual void Circle(double X, double Y, double Radius, const VrnDspANColour &Colour,
                        bool Filled) = 0;
    virtual void Polygon(const std::vector<VrnDspANPoint2> &Points, const VrnDspANColour &Colour,
                         Shape Kind, double LineWidth) = 0;
    // Kernel geometry (polygons filled, curves as polylines) moved by (X, Y).
    virtual void GeometryAt(VPObjectStruct *Geometry, double X, double Y,
                            const VrnDspANColour &Colour, double LineWidth) = 0;
    // Characters whose outline geometry (as GeometryAt places it) holds
    // the layout's place: a painter that sets type draws the characters
    // there instead, Size units high, starting at the outline's left or
    // centred on it, no wider than MaxWidth.
    virtual void Text(VPObjectStruct *Outline, const std::string &Characters, double X, double Y,
                      double Size, const VrnDspANColour &Colour, double LineWidth, bool Centre,
                      double MaxWidth)
    {
        (void)Characters, (void)Size, (void)Centre, (void)MaxWidth;
        GeometryAt(Outline, X, Y, Colour, LineWidth);
    }
    // An XPM picture in the rectangle, its mask colour replaced by Background;
    // Key names its cached texture.
    virtual void Image(const char *const *Xpm, int Key, const VrnDspANColour &Background, double X0,
                       double Y0, double X1, double Y1) = 0;
    // The canvas is selecting a group: selected boxes take the group colour.
    virtual bool GroupMode() const = 0;
};

#endif
