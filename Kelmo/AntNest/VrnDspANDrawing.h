// The Ant Nest's drawing services on a fixed-function (compatibility)
// context: kernel geometry (a curve's polylines made once and kept on it as
// attribute 63), circles, XPM pictures as textures cached by key, and the
// painter components draw through.
#ifndef VRN_DSP_AN_DRAWING_H
#define VRN_DSP_AN_DRAWING_H

#include "VrnDspANPainter.h"

// The kernel object attribute that keeps a curve's polylines.
inline constexpr int VRN_DSP_ATTR_POLYLINE_CACHE = 63;

// Polygons filled, curves as line strips (their polylines cached), lists
// item by item; other objects draw nothing.
void VrnDspANDrawGeometry(VPObjectStruct *Object, double Tolerance);
void VrnDspANDrawGeometryAt(VPObjectStruct *Object, double X, double Y, const VrnDspANColour &Colour,
                            double LineWidth);
void VrnDspANDrawCircle(double X, double Y, double Radius, const VrnDspANColour &Colour,
                        bool Filled);
// The picture as a textured rectangle, its first row at Y0; the mask colour
// becomes Background when the key is first uploaded.
void VrnDspANDrawImageQuad(const char *const *Xpm, int Key, const VrnDspANColour &Background,
                           double X0, double Y0, double X1, double Y1);

class VrnDspANGLPainter : public VrnDspANPainter
{
  public:
    explicit VrnDspANGLPainter(bool Group) : Group(Group) {}
    void Circle(double X, double Y, double Radius, const VrnDspANColour &Colour,
                bool Filled) override;
    void Polygon(const std::vector<VrnDspANPoint2> &Points, const VrnDspANColour &Colour,
                 Shape Kind, double LineWidth) override;
    void GeometryAt(VPObjectStruct *Geometry, double X, double Y, const VrnDspANColour &Colour,
                    double LineWidth) override;
    void Text(VPObjectStruct *Outline, const std::string &Characters, double X, double Y,
              double Size, const VrnDspANColour &Colour, double LineWidth, bool Centre,
              double MaxWidth) override;
    void Image(const char *const *Xpm, int Key, const VrnDspANColour &Background, double X0,
               double Y0, double X1, double Y1) override;
    bool GroupMode() const override { return Group; }

  private:
    bool Group;
};

#endif
