// What the foreign-format readers and writers share.
#ifndef VORN_PRSR_FORMATS_FORMAT_SUPPORT_H
#define VORN_PRSR_FORMATS_FORMAT_SUPPORT_H

#include <array>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "prsr/owned.h"
#include "vp.h"

namespace vorn::prsr::formats {

// The polygon objects (polygons, polylines, point lists) that Obj stands for,
// in order: list members at any depth, freeforms converted with the installed
// freeform-to-polygon state, every result transformed by Mat when Mat is not
// null. Kinds with no polygon form (numbers, strings, matrices ...) are
// skipped. Converted freeforms keep the source object's name and attributes;
// their tessellation leaves out the zero-area triangles of poles.
std::vector<OwnedObject> CollectPolyObjects(const VPObjectStruct *Obj, VornHmgnMatType Mat);

// The vertices of a ring or a null-ended chain, in order, each once.
std::vector<const VPVertexStruct *> PolygonVertices(const VPPolygonStruct *Pl);

// Triangles of a simple (possibly concave) planar polygon, as indices into
// PolygonVertices(Pl), oriented as the polygon runs. Ear clipping in the
// plane of the polygon's Newell normal; degenerate polygons give none.
std::vector<std::array<int, 3>> TriangulatePolygon(const VPPolygonStruct *Pl);

// The unit normal of Pl by Newell's method, or zero for a degenerate polygon.
std::array<double, 3> PolygonNormal(const VPPolygonStruct *Pl);

// Format, or "%.6f" when Format is null or empty. A format that is not exactly
// one real conversion is refused (reported naming Caller): false.
bool CheckRealFormat(const char *Format, const char *Caller, std::string &Checked);
// One real printed with a checked format.
std::string FormatReal(const std::string &Format, double Value);

// Writes Bytes as the whole file (replacing it), or false with a report.
bool WriteWholeFile(const char *FileName, const char *Caller, const std::string &Bytes);

// "<Caller>: <FileName>, line <Line>: <What>\n" through the kernel's reports.
void ReportLineError(const char *Caller, const char *FileName, long Line, const std::string &What);

// "<Caller>: <FileName>: <What>\n" through the kernel's reports.
void ReportFileFailure(const char *Caller, const char *FileName, const std::string &What);

// Run(), or Failed after reporting when it throws: the entry points of the
// readers and writers run their work through this, so that no C++ exception
// (out of memory, a library's own) ever leaves the kernel.
template <typename Result, typename Body>
Result Guarded(const char *Caller, const char *FileName, Result Failed, Body &&Run) noexcept
{
    try {
        return Run();
    } catch (const std::bad_alloc &) {
        ReportFileFailure(Caller, FileName, "not enough memory");
    } catch (const std::exception &Error) {
        ReportFileFailure(Caller, FileName, Error.what());
    } catch (...) {
        ReportFileFailure(Caller, FileName, "failed unexpectedly");
    }
    return Failed;
}

} // namespace vorn::prsr::formats

#endif
