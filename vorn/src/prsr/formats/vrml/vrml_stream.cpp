// VPOpenVrmlFile: a write stream whose objects become VRML 2.0 shapes. The
// stream table (prsr/streams.cpp) owns the file; this encoder turns each
// object put to it into nodes.
#include <cmath>
#include <memory>
#include <string>

#include "prsr/formats/format_support.h"
#include "prsr/stream_encoder.h"
#include "prsr/formats/vrml/vrml_names.h"
#include "prsr/formats/vrml/vrml_shape.h"
#include "prsr/read_errors.h"
#include "vp.h"
#include "common/exception_guard.h"

namespace vorn::prsr::formats::vrml {

namespace {

// Installs the conversion state with the stream's curve sample count for as
// long as it lives, then puts the caller's state back.
class CurveSamplesScope {
public:
    explicit CurveSamplesScope(int Samples) : saved_(*VPFreeForm2PolysSetCState(nullptr))
    {
        VPFFCState state = saved_;
        if (state.CrvApproxMethod == 0) // samples, not a tolerance
            state.CrvApproxTolSamples = Samples;
        VPFreeForm2PolysSetCState(&state);
    }
    ~CurveSamplesScope() { VPFreeForm2PolysSetCState(&saved_); }
    CurveSamplesScope(const CurveSamplesScope &) = delete;
    CurveSamplesScope &operator=(const CurveSamplesScope &) = delete;

private:
    VPFFCState saved_;
};

class VrmlEncoder : public StreamEncoder {
public:
    explicit VrmlEncoder(int CurveSamples) : curveSamples_(CurveSamples) {}

    std::string Header() override { return "#VRML V2.0 utf8\n\n"; }
    std::string Trailer() override { return std::string(); }

    bool Encode(const VPObjectStruct *Obj, std::string &Out) override
    {
        if (Obj == nullptr) {
            ReportFileError("VPPutObjectToHandler: no object to write\n");
            return false;
        }
        std::vector<OwnedObject> leaves;
        {
            CurveSamplesScope samples(curveSamples_);
            leaves = CollectPolyObjects(Obj, nullptr);
        }
        std::string nodes;
        for (const OwnedObject &leaf : leaves)
            if (!AppendShape(nodes, leaf.get(), names_.Make(VPGetObjectName(leaf.get()))))
                return false;
        Out += nodes;
        return true;
    }

private:
    int curveSamples_;
    DefNames names_;
};

// Callers pass an even count >= 2 (or 50); anything below 2 (or not a
// number) still samples each curve at its two ends.
int CurveSamplesOf(double Resolution)
{
    if (!(Resolution >= 2.0))
        return 2;
    return Resolution > 1e5 ? 100000 : static_cast<int>(std::lround(Resolution));
}

} // namespace

} // namespace vorn::prsr::formats::vrml

extern "C" int VPOpenVrmlFile(const char *FileName, VornBType Messages, double Resolution)
try {
    using namespace vorn::prsr;
    using namespace vorn::prsr::formats::vrml;
    ClearFileError();
    return formats::Guarded("VPOpenVrmlFile", FileName, -1, [&] {
        return OpenEncodedStream(FileName,
                                 std::make_unique<VrmlEncoder>(CurveSamplesOf(Resolution)),
                                 Messages != FALSE);
    });
} catch (...) {
    vorn::ReportEscapingException(__func__);
    return -1;
}
