// The image and movie import plug-in: its one modelling function, its local
// data, and the units that place a picture (headless: the view comes from
// the host).
#ifndef KELMO_DLL_IMPORT_IMAGE_H
#define KELMO_DLL_IMPORT_IMAGE_H

#include "KelmoDllExtensions.h"
#include "VrnMdlrKitData.h"
#include "geom.h"
#include "vp.h"

inline constexpr const char *kImportImageFilter =
    "RE:All Images files|*.png;*.jpg;*.ppm;*.gif;*.rle|PNG file (*.png)|*.png|JPEG file (*.jpg)|*.jpg|"
    "PPM file (*.ppm)|*.ppm|GIF file (*.gif)|*.gif|RLE file (*.rle)|*.rle|AVI file (*.avi)|*.avi|"
    "MPEG file (*.mpg)|*.mpg|MP4 file (*.mp4)|*.mp4|WMV file (*.wmv)|*.wmv|MKV file (*.mkv)|*.mkv|"
    "All files (*.*)|*.*";
// The file dialog's filter: the parameter's filter without its "RE:".
inline constexpr const char *kImportImageDialogFilter = kImportImageFilter + 3;
// The movies, told from pictures by their extension.
inline constexpr const char *kImportMovieList =
    "AVI file (*.avi)|*.avi|MPEG file (*.mpg)|*.mpg|MP4 file (*.mp4)|*.mp4|WMV file (*.wmv)|*.wmv|"
    "MKV file (*.mkv)|*.mkv|";

// Kernel attributes of the result.
inline constexpr int kImportAttrTexture = 521;
inline constexpr int kImportAttrMovie = 508;
inline constexpr int kImportAttrColour = 544;
inline constexpr int kImportAttrBackColour = 204;
inline constexpr int kImportAttrInvisible = 367;
inline constexpr int kImportAttrVertexUV = 660;
// The renderer's GL texture of a picture, and one it is to delete.
inline constexpr int kImportAttrTextureName = 49;
inline constexpr int kImportAttrTextureToDelete = 50;

// What placing a picture needs.
class VrnMdlrImportImageLclClass : public VrnMdlrKitData
{
  public:
    explicit VrnMdlrImportImageLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrImportImageLclClass() override;

    VrnMdlrObjParamStruct OverlayObj;
    double Scale[3] = {1, 1, 1};     // X, Y, uniform
    double Translate[3] = {0, 0, 0}; // X, Y (the third is not read)
    int PreserveAspectRatio = 0; // the row's default, given by Bind
    int HasRectRegion = 0;
    int HasFreeformRegion = 0;
    GMBBBboxStruct TexBBox = {};     // view-space box of the last polygons given UVs
    double RegionPt1[3] = {}, RegionPt2[3] = {}; // normalised screen (x, y, depth)
    VPPolygonStruct *RegionPoly = nullptr;       // the closed sketched shape, world coordinates
};

// The class the function makes: the file, the second check box and the
// mouse state.
class VrnMdlrImportImageMovieLclClass : public VrnMdlrImportImageLclClass
{
  public:
    explicit VrnMdlrImportImageMovieLclClass(const VrnMdlrFuncInfoStruct *FI);
    ~VrnMdlrImportImageMovieLclClass() override;

    VrnMdlrFileParamStruct ImageFileName{kImportImageFilter, ""};
    int NewPictureEveryTime = 0; // the row's default, given by Bind
    double DragStart[3] = {};
    double DragTexSize[2] = {};
    double DragStartTranslate[2] = {};
    int Dragging = 0;
    VPPolygonStruct *Pl = nullptr; // the polygon being sketched
};

// "Import Image/Movie".
void KelmoMdlrImportImageMovie(VrnMdlrFuncInfoStruct *FI);
// The mouse handler pushed on the first call (data: the call record).
int ImportImageMouseCallBack(VrnMdlrMouseEventStruct *Event);

// Whether the file is attached as a movie (attribute 508) rather than a
// picture (521): its extension, in any case, is one of the movie list's.
bool ImportImageIsMovie(const char *FileName);
// The picture's or the movie's size; false (reported) when it does not read.
bool ImportImageGetSize(VrnMdlrFuncInfoStruct *FI, const char *FileName, int *Width, int *Height);

// The rectangle P1, P2 (normalised screen points) fitted about its middle
// to a picture of Width x Height whose world aspect the projection's x/y
// scale ratio R turns into screen units. Nothing changes for a zero side,
// a zero size or a ratio that is not positive.
void ImportImageFitAspect(double P1[3], double P2[3], double R, int Width, int Height);
// The rectangle P1, P2 as a polygon object on the plane through the origin
// facing the view; fitted first (P1, P2 changed) unless NoFit, when the
// picture keeps its aspect and its size reads.
VPObjectStruct *ImportImageRectPolygon(VrnMdlrFuncInfoStruct *FI, VrnMdlrImportImageLclClass *Data,
                                       double P1[3], double P2[3], const char *FileName, bool NoFit);
// Texture coordinates (attribute 660) of the vertices of Pls and the
// polygons after it, from their places in the view scaled across one box
// of them all, then scaled and shifted by the panel's values; TexBBox is
// that box. A side of no extent gives 0 along it.
void ImportImageSetUVs(VrnMdlrFuncInfoStruct *FI, VrnMdlrImportImageLclClass *Data, VPPolygonStruct *Pls);

// The view's matrices (view, projection), unit matrices where the host has
// none.
void ImportImageViewMatrices(VrnMdlrFuncInfoStruct *FI, VornHmgnMatType View, VornHmgnMatType Proj);

#endif
