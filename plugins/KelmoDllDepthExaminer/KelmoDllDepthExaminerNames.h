// The depth examiner's rules that need neither OpenGL nor the host: view
// point and camera names, output file names, the panel's corrections, the
// false colours and the distance histogram. Tested alone.
#ifndef KELMO_DLL_DEPTH_EXAMINER_NAMES_H
#define KELMO_DLL_DEPTH_EXAMINER_NAMES_H

#include <cstddef>
#include <string>
#include <vector>

namespace DepthExaminer
{

// The camera name of a view point: "Cam_" and the object's name when that
// begins with "viewpoint" (any case), else the text of Attribute from its
// first "viewpoint" (any case) on; cut at the first white space and before
// the scene's "_@<id>" suffix. "" when the object is no view point
// (Attribute may be null).
std::string ViewPointCameraName(const char *ObjectName, const char *Attribute);

// The text after the last '.' of a path's file name, "" when it has none.
std::string Extension(const std::string &Path);

// A file of one view point's render: Name less its extension, the camera
// name less its first three characters, then Name's extension or, when it
// has none, DefaultExtension (".txt", ".ppm"), named in *Substituted (else
// "" there). An empty Name stays empty.
std::string PerCameraFileName(const std::string &Name, const std::string &CameraName,
                              const char *DefaultExtension, std::string *Substituted);

// The names of the two views of a wide render: "1" and "2" before the
// extension's '.'; a name without extension (or empty) is used by both.
std::string TwoViewFileName(const std::string &Name, int View);

// The image width the framebuffer takes: the next multiple of 4.
int RoundedWidth(int Width);
// The near distance when it is not above Far: the smaller of Far/2 and 1e-5.
double NearBelowFar(double Near, double Far);

// The false colour of a relative depth t (0 nearest, red; 1 farthest,
// green); t is clamped to [0, 1], and a t that is not a number counts as 0.
void FalseColour(double T, unsigned char Rgb[3]);

// The histogram of distances over [Min, Max] in Size bins (a size below 2
// counts as 2): each distance adds 1/Count to its bin, those outside clamped
// to the first or last bin, one that is not a number to the first. False
// (Bins untouched) when Max is not above Min.
bool HistogramBins(const std::vector<double> &Distances, double Min, double Max, int Size,
                   std::vector<double> &Bins);
// A histogram range of 0 to 0 (the panel's default) asks for the scene's
// depth range in the view.
inline bool IsSceneDepthRange(double Min, double Max) { return Min == 0 && Max == 0; }
// The scene's depth range: from the nearest of Hits (the distances of the
// pixels that show the scene; non-numbers skipped) to just past the
// farthest, so that the farthest falls into the last written bin. False
// when there is no hit.
bool SceneDepthRange(const std::vector<double> &Hits, double &Min, double &Max);
// How many of Hits lie in [Min, Max).
size_t CountInRange(const std::vector<double> &Hits, double Min, double Max);
// The histogram's text: the header line, then one line per bin but the
// last, with its share in percent and its lower and upper distance.
std::string HistogramText(const std::vector<double> &Bins, double Min, double Max);
// Writes Text as the file Path through a new file beside it that takes the
// old one's place only once complete: a full disk or a failed write leaves
// the old file as it was. False, with the system's reason in Reason, when
// it was not saved.
bool SaveHistogramText(const std::string &Path, const std::string &Text, std::string &Reason);

// The up vector a view from Eye to LookAt is made with: Up, or, when Up
// runs (nearly) along the line of sight (a view point looking straight
// down under the up vector (0, 0, 1)), the axis most across it.
void UpAcross(const double Eye[3], const double LookAt[3], const double Up[3], double Result[3]);

// The number of the next camera made by a click: 1 first, for the life of
// the library, taken under a lock.
int NextClickCameraNumber();

} // namespace DepthExaminer

#endif
