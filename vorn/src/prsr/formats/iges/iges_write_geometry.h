// Freeform records as IGES entities: curves as 126, surfaces as 128, trimmed
// surfaces as 144 with 142 boundaries whose parameter curves are 126 (a 102
// composite when a loop has several), polylines as 106.
#ifndef VORN_PRSR_FORMATS_IGES_IGES_WRITE_GEOMETRY_H
#define VORN_PRSR_FORMATS_IGES_IGES_WRITE_GEOMETRY_H

#include <string>
#include <vector>

#include "prsr/formats/iges/iges_file_writer.h"
#include "vp.h"

namespace vorn::prsr::formats::iges {

// Each returns the new entity's directory pointer. Trailing are the
// associativity / property fields to append (empty for none).
int WriteCurve(IgesFileWriter &Writer, const CagdCrvStruct *Crv, const EntityMeta &Meta,
               const std::vector<std::string> &Trailing = {});
int WriteSurface(IgesFileWriter &Writer, const CagdSrfStruct *Srf, const EntityMeta &Meta,
                 const std::vector<std::string> &Trailing = {});
int WriteTrimmedSurface(IgesFileWriter &Writer, const TrimSrfStruct *TrimSrf,
                        const EntityMeta &Meta, const std::vector<std::string> &Trailing = {});
// Points (x, y, z each) as a 106 of form 12 (polyline) or 2 (points).
int WritePolyline(IgesFileWriter &Writer, const std::vector<double> &Points, int Form,
                  const EntityMeta &Meta, const std::vector<std::string> &Trailing = {});

} // namespace vorn::prsr::formats::iges

#endif
