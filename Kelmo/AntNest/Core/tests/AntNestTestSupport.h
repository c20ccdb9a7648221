// What the Ant Nest's headless tests share: text set in a fixed-width face
// (every character 7 wide and 10 high, so that widths are known), the
// status messages recorded, and a painter that records what was drawn.
#ifndef KELMO_ANTNEST_TEST_SUPPORT_H
#define KELMO_ANTNEST_TEST_SUPPORT_H

#include <cstring>
#include <string>
#include <vector>

#include "VrnDspANPainter.h"
#include "VrnDspANServices.h"
#include "cagd.h"
#include "vp.h"

class FixedWidthServices : public VrnDspANServices
{
  public:
    static constexpr double kCharWidth = 7.0;
    static constexpr double kCharHeight = 10.0;

    FixedWidthServices() { VrnDspANSetServices(this); }
    ~FixedWidthServices() override { VrnDspANSetServices(nullptr); }
    FixedWidthServices(const FixedWidthServices &) = delete;
    FixedWidthServices &operator=(const FixedWidthServices &) = delete;

    // A diagonal line spanning the text's box.
    VPObjectStruct *MakeTextGeometry(const char *Text, double, double) override
    {
        const size_t length = Text != nullptr ? std::strlen(Text) : 0;
        CagdCrvStruct *line = BzrCrvNew(2, CAGD_PT_E3_TYPE);
        line->Points[1][0] = 0.0;
        line->Points[2][0] = 0.0;
        line->Points[1][1] = kCharWidth * static_cast<double>(length);
        line->Points[2][1] = length > 0 ? kCharHeight : 0.0;
        line->Points[3][0] = line->Points[3][1] = 0.0;
        return VPGenCRVObject(line);
    }
    void StatusPrint(const std::string &Text) override { Statuses.push_back(Text); }
    void RefreshAll() override { Refreshes++; }

    std::vector<std::string> Statuses;
    int Refreshes = 0;
};

// Counts the painter calls by kind and keeps the colours of the polygons.
class RecordingPainter : public VrnDspANPainter
{
  public:
    void Circle(double X, double Y, double Radius, const VrnDspANColour &, bool Filled) override
    {
        Circles.push_back({X, Y, Radius, Filled ? 1.0 : 0.0});
    }
    void Polygon(const std::vector<VrnDspANPoint2> &Points, const VrnDspANColour &Colour, Shape,
                 double) override
    {
        Polygons.push_back(Points);
        PolygonColours.push_back(Colour);
    }
    void GeometryAt(VPObjectStruct *, double X, double Y, const VrnDspANColour &,
                    double) override
    {
        Texts.push_back({X, Y});
    }
    void Image(const char *const *, int Key, const VrnDspANColour &, double, double, double,
               double) override
    {
        Images.push_back(Key);
    }
    bool GroupMode() const override { return Group; }

    std::vector<std::array<double, 4>> Circles;
    std::vector<std::vector<VrnDspANPoint2>> Polygons;
    std::vector<VrnDspANColour> PolygonColours;
    std::vector<VrnDspANPoint2> Texts;
    std::vector<int> Images;
    bool Group = false;
};

#endif
