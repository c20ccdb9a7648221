// A drop's shape for sand on a mesh: a small matrix of weights read from a
// colour image, cropped to its bright part. A pixel weighs (G - R) / 25500
// (-0.01 to 0.01): with the add operation green raises the surface and red
// lowers it. The red and green values are kept as the sand's own colour. A
// pixel with |G - R| at most 2 is dark; dark border rows and columns are
// cut away.
#ifndef KELMO_DLL_SAND_ART_3D_MASK_H
#define KELMO_DLL_SAND_ART_3D_MASK_H

#include <cstddef>
#include <vector>

class VrnMdlrSandArt3DMaskClass
{
  public:
    // XRes + 1 columns and YRes + 1 rows of zeros ((0, 0): the single pixel
    // of weight 0 used when no mask file exists).
    VrnMdlrSandArt3DMaskClass(int XRes, int YRes);
    // The image's bright part; (0, 0) with a message when the file does not
    // read, a mask without rows (YRes -1) when no pixel is bright.
    explicit VrnMdlrSandArt3DMaskClass(const char *FileName);

    int GetXRes() const { return XRes; }
    int GetYRes() const { return YRes; }
    // Row r (0 .. YRes), column c (0 .. XRes). Row 0 is the picture's top.
    float Weight(int Col, int Row) const { return Weights[Index(Col, Row)]; }
    float Red(int Col, int Row) const { return Reds[Index(Col, Row)]; }
    float Green(int Col, int Row) const { return Greens[Index(Col, Row)]; }

  private:
    void SetSize(int NewXRes, int NewYRes);
    std::size_t Index(int Col, int Row) const
    {
        return static_cast<std::size_t>(Row) * static_cast<std::size_t>(XRes + 1) + static_cast<std::size_t>(Col);
    }

    int XRes = 0;
    int YRes = -1;
    std::vector<float> Weights, Reds, Greens;
};

#endif
