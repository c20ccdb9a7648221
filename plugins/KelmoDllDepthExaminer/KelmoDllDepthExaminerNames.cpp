/*
 * Does the examiner's string, number and vector work, with no drawing. A view point's name or
 * attribute becomes a camera name in ViewPointCameraName, and PerCameraFileName can put the tail
 * of such a name into an output file name. For the histogram, SceneDepthRange can supply the
 * limits, HistogramBins fills the bins, HistogramText formats them and SaveHistogramText stores
 * the result; the bins and the text need the same Min and Max, or the printed limits do not fit
 * the shares. The click counter is the one state kept between calls, and a lock guards it.
 */
#include "KelmoDllDepthExaminerNames.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "misc_file_replace.h"
#include "misc_mutex.h"

namespace DepthExaminer
{

namespace
{

constexpr const char *kViewPoint = "viewpoint";
// Has to equal the length of kViewPoint. At 10 the comparison would take in the closing null and
// accept only the bare word, not "viewpoint3".
constexpr size_t kViewPointLength = 9;
constexpr const char *kCameraPrefix = "Cam_";
constexpr size_t kCameraPrefixLength = 3; // "Cam" goes, "_" stays
constexpr double kSmallestNear = 1e-5;

// The name up to its first white space, without the scene's "_@<id>"
// suffix: cameras and files are named as the user named the view point.
std::string CutAtSpace(const char *Text)
{
    size_t length = 0;
    // The cast is needed because isspace is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    while (Text[length] != '\0' && !std::isspace(static_cast<unsigned char>(Text[length])))
        length++;
    std::string name(Text, length);
    const size_t id = name.find("_@");
    // A suffix at the very start would leave an empty name, so such a text stays whole.
    // "viewpoint3_@17 left" is cut to "viewpoint3_@17" above and to "viewpoint3" here.
    return id == std::string::npos || id == 0 ? name : name.substr(0, id);
}

// The position of the extension's '.', or npos.
size_t ExtensionDot(const std::string &Path)
{
    const size_t dot = Path.rfind('.');
    const size_t slash = Path.rfind('/');
    // A dot before the last slash belongs to a directory: "out.d/hist" has its dot at 3 and its
    // slash at 5, so it has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string::npos;
    return dot;
}

} // namespace

std::string ViewPointCameraName(const char *ObjectName, const char *Attribute)
{
    // The object's own name wins; the attribute is looked at only when the name does not begin
    // with the word.
    if (ObjectName != nullptr && strncasecmp(ObjectName, kViewPoint, kViewPointLength) == 0)
        return kCameraPrefix + CutAtSpace(ObjectName);
    if (Attribute != nullptr)
        if (const char *found = VornStrIStr(Attribute, kViewPoint))
            return kCameraPrefix + CutAtSpace(found);
    return "";
}

std::string Extension(const std::string &Path)
{
    const size_t dot = ExtensionDot(Path);
    return dot == std::string::npos ? "" : Path.substr(dot + 1);
}

std::string PerCameraFileName(const std::string &Name, const std::string &CameraName,
                              const char *DefaultExtension, std::string *Substituted)
{
    // Cleared before the early return, so the caller can test it after any outcome without setting
    // it first.
    if (Substituted != nullptr)
        Substituted->clear();
    if (Name.empty())
        return "";
    // "Cam_viewpoint1" leaves "_viewpoint1", so "out.ppm" becomes "out_viewpoint1.ppm". A camera
    // name of three characters or fewer adds nothing.
    const std::string suffix =
        CameraName.size() > kCameraPrefixLength ? CameraName.substr(kCameraPrefixLength) : "";
    const size_t dot = ExtensionDot(Name);
    if (dot != std::string::npos)
        return Name.substr(0, dot) + suffix + Name.substr(dot);
    if (Substituted != nullptr)
        *Substituted = DefaultExtension;
    return Name + suffix + DefaultExtension;
}

std::string TwoViewFileName(const std::string &Name, int View)
{
    const size_t dot = ExtensionDot(Name);
    if (dot == std::string::npos)
        return Name;
    // "depth.ppm" becomes "depth2.ppm" for view 2.
    return Name.substr(0, dot) + std::to_string(View) + Name.substr(dot);
}

int RoundedWidth(int Width)
{
    // Integer division drops the remainder: 801 gives 804 / 4 * 4 = 804, while 800 gives 803 / 4 *
    // 4 = 800 and so stays.
    return (Width + 3) / 4 * 4;
}

double NearBelowFar(double Near, double Far)
{
    // The constant is a ceiling here, not a floor: a Far of 1e-5 gives 5e-6, which is still below
    // Far.
    return Near > Far ? std::min(Far / 2, kSmallestNear) : Near;
}

void FalseColour(double T, unsigned char Rgb[3])
{
    // Written as a negation so that a T that is not a number is caught too; converting one to
    // unsigned char would be undefined.
    if (!(T > 0))
        T = 0;
    if (T > 1)
        T = 1;
    Rgb[0] = static_cast<unsigned char>(std::floor((1 - T) * (1 - T) * 255));
    Rgb[1] = static_cast<unsigned char>(std::floor(T * T * 255));
    // 1020 is 4 * 255, so blue peaks at 255 for T = 0.5, where red and green are both 63, and
    // falls to 0 at either end.
    Rgb[2] = static_cast<unsigned char>(std::floor(1020 * T * (1 - T)));
}

bool HistogramBins(const std::vector<double> &Distances, double Min, double Max, int Size,
                   std::vector<double> &Bins)
{
    // The negated test also refuses a limit that is not a number.
    if (!(Max > Min))
        return false;
    const int size = std::max(Size, 2);
    Bins.assign(size, 0.0);
    if (Distances.empty())
        return true;
    // Distances out of range are clamped and not dropped, so the bins add up to 1 apart from
    // rounding.
    const double share = 1.0 / static_cast<double>(Distances.size());
    for (double distance : Distances) {
        // With 101 bins over 0 to 10, a distance of 2.57 gives 25.7 and goes to bin 25. Only a
        // distance of Max or more reaches the last bin.
        double e = (size - 1) * (distance - Min) / (Max - Min);
        if (!(e > 0))
            e = 0;
        if (e > size - 1)
            e = size - 1;
        Bins[static_cast<size_t>(e)] += share;
    }
    return true;
}

bool SceneDepthRange(const std::vector<double> &Hits, double &Min, double &Max)
{
    bool any = false;
    for (double d : Hits) {
        if (!std::isfinite(d))
            continue;
        // The first finite distance replaces whatever the caller had in Min and Max; on a false
        // return both are left as they were.
        Min = any ? std::min(Min, d) : d;
        Max = any ? std::max(Max, d) : d;
        any = true;
    }
    // A farthest hit exactly at Max would land in the bin HistogramText leaves out. The step also
    // keeps Max above Min when the hits are all equal: a single hit at 5 gives 5 to 5.000000005,
    // which HistogramBins accepts.
    if (any)
        Max += 1e-9 * std::max(1.0, std::fabs(Max));
    return any;
}

size_t CountInRange(const std::vector<double> &Hits, double Min, double Max)
{
    size_t count = 0;
    for (double d : Hits)
        count += d >= Min && d < Max ? 1 : 0;
    return count;
}

std::string HistogramText(const std::vector<double> &Bins, double Min, double Max)
{
    std::string text = " Percents    :  Depth from ....... to\n";
    const int size = static_cast<int>(Bins.size());
    char line[128];
    // Line k shows bin k - 1: with 101 bins over 0 to 10, k = 26 prints bin 25 as 2.5 to 2.6. The
    // last bin holds what lies at or beyond Max and gets no line, so the percents can add up to
    // less than 100.
    for (int k = 1; k < size; k++) {
        std::snprintf(line, sizeof(line), " %7.4f       %9.5f     %9.5f\n", Bins[k - 1] * 100,
                      Min + (k - 1) * (Max - Min) / (size - 1), Min + k * (Max - Min) / (size - 1));
        text += line;
    }
    return text;
}

bool SaveHistogramText(const std::string &Path, const std::string &Text, std::string &Reason)
{
    if (const int reason = VornFileReplaceWhole(Path.c_str(), Text.data(), Text.size()); reason != 0) {
        Reason = VornFileReplaceDescribe(reason);
        return false;
    }
    return true;
}

void UpAcross(const double Eye[3], const double LookAt[3], const double Up[3], double Result[3])
{
    const double d[3] = {LookAt[0] - Eye[0], LookAt[1] - Eye[1], LookAt[2] - Eye[2]};
    // The squared length of the cross product is dd * uu times the squared sine of the angle, so
    // the test below does not depend on how long the vectors are. An Eye equal to LookAt, or a
    // zero Up, compares 0 with 0 and goes on to the axis.
    const double cross[3] = {d[1] * Up[2] - d[2] * Up[1], d[2] * Up[0] - d[0] * Up[2],
                             d[0] * Up[1] - d[1] * Up[0]};
    const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double uu = Up[0] * Up[0] + Up[1] * Up[1] + Up[2] * Up[2];
    const double cc = cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2];
    for (int i = 0; i < 3; i++)
        Result[i] = Up[i];
    // Sines below 1e-6 leave the view's sideways direction undefined.
    if (cc > 1e-12 * dd * uu)
        return;
    // The axis with the smallest share of the view direction is the one most across it; a tie
    // keeps the lower index. Looking along (0, 0, -1) gives (1, 0, 0).
    int across = 0;
    for (int i = 1; i < 3; i++)
        if (std::fabs(d[i]) < std::fabs(d[across]))
            across = i;
    for (int i = 0; i < 3; i++)
        Result[i] = i == across ? 1 : 0;
}

int NextClickCameraNumber()
{
    static VornEmulatePthreadMutexType lock = VORN_EMULATE_PTHREAD_MUTEX_INITIALIZER;
    static int counter = 1;
    VornEmulatePthreadMutexLock(&lock);
    // Read and stepped under one lock, so two threads cannot get the same number.
    const int number = counter++;
    VornEmulatePthreadMutexUnLock(&lock);
    return number;
}

} // namespace DepthExaminer
