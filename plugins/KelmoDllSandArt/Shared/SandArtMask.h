// A drop's shape: a small matrix of weights read from a grey-level image,
// cropped to its bright part. A pixel weighs its brightness / 25500 (0 to
// 0.01); a pixel of brightness at most 2 is dark, and dark border rows and
// columns are cut away.
#ifndef SAND_ART_MASK_H
#define SAND_ART_MASK_H

class VrnMdlrSandArtMaskClass
{
  public:
    // XRes + 1 columns and YRes + 1 rows of weight 0 ((0, 0) is the single
    // pixel of weight 0 used when no mask file exists).
    VrnMdlrSandArtMaskClass(int XRes, int YRes);
    // The image's bright part; (0, 0) with a message when the file does
    // not read, a mask without rows (YRes -1) when no pixel is bright.
    explicit VrnMdlrSandArtMaskClass(const char *FileName);
    ~VrnMdlrSandArtMaskClass();
    VrnMdlrSandArtMaskClass(const VrnMdlrSandArtMaskClass &) = delete;
    VrnMdlrSandArtMaskClass &operator=(const VrnMdlrSandArtMaskClass &) = delete;

    int GetXRes() const { return XRes; }
    int GetYRes() const { return YRes; }
    // Row r (0 .. YRes) of XRes + 1 weights. Row 0 is the picture's top.
    float *const *GetWeights() const { return Weights; }

  private:
    void SetSize(int NewXRes, int NewYRes);
    void Free();

    int XRes = 0;
    int YRes = -1;
    float **Weights = nullptr;
};

#endif
