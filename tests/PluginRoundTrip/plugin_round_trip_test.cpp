// Every modelling function of every shipped plug-in, run headless with its
// default parameters and the round trip's inputs (RoundTripInputs.h): what
// it makes is saved through the program's own saves, as a scene file and as
// data files of both forms, opened again through the program's loader, and
// must come back as it was made. A function that makes nothing headless is
// listed below with the reason, so that one that stops making its result is
// caught too. One test per plug-in.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoHarnessScratch.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "RoundTripCompare.h"
#include "RoundTripInputs.h"
#include "vp.h"

namespace
{

// One plug-in under test. Name ends up in the test's name, so it must be unique and hold only
// letters, digits and underscores, as googletest demands; Path is what the hosts load.
struct PluginFile {
    std::string Name;
    std::string Path;
};

// Splits KELMO_ROUND_TRIP_PLUGINS, a list such as "a=/x/a.so,b=/x/b.so", into names and paths.
// Only the first '=' of an entry divides it, so a path may hold another one but no comma. An entry
// without '=' is skipped.
std::vector<PluginFile> ShippedPlugins()
{
    std::vector<PluginFile> plugins;
    std::stringstream entries(KELMO_ROUND_TRIP_PLUGINS);
    std::string entry;
    while (std::getline(entries, entry, ',')) {
        const size_t equals = entry.find('=');
        if (equals != std::string::npos)
            plugins.push_back({entry.substr(0, equals), entry.substr(equals + 1)});
    }
    return plugins;
}

// Saved reals read back exactly; a data file applies the object's (unit)
// matrix, which may leave a rounding behind.
constexpr double kEps = 1e-9;

// Values a function needs besides its defaults to make its result from the
// inputs ("@role" names an input).
const std::map<std::string, KelmoHarnessArgs> kGiven = {
    {"VRN_MDLR_CTRL_CYCLIC_PATH",
     {{"Curve", "@map"}, {"Cycle Length", 2}, {"Numeric tolerance", 1e-10}}},
    {"VRN_MDLR_CRV_DIVIDE", {{"Divide Param.", 0.5}}},
    {"VRN_MDLR_CRV_REFINE", {{"Knot Value", 0.5}}},
    {"VRN_MDLR_SRF_DIVIDE", {{"Divide Param.", 0.5}}},
    {"VRN_MDLR_SRF_REFINE", {{"Knot Value", 0.5}}},
    {"VRN_MDLR_TRIVAR_DIVIDE", {{"Parameter value", 0.5}}},
    {"VRN_MDLR_TRIVAR_REFINE", {{"Parameter value", 0.5}}},
    {"VRN_MDLR_CRV_CRV_COMPOSE",
     {{"First curve to compose", "@map"}, {"Second curve to compose", "@curve"}}},
    {"VRN_MDLR_CRV_SRF_COMPOSE", {{"First curve to compose", "@map"}}},
    {"VRN_MDLR_SRF_EVAL_SILH", {{"View Dir", std::array<double, 3>{1, 0, 0.2}}}},
    {"VRN_MDLR_QUERY_AREA", {{"object", "@sphere"}}},
    {"VRN_MDLR_QUERY_VOLUME", {{"object", "@sphere"}}},
    {"VRN_MDLR_TV_ALG_CRVSRF", {{"Alg. Sum. Trivar", true}}},
};

// The functions that make no new scene object when run headless with the
// round trip's inputs, and why.
constexpr const char *kTable = "made from the rows of a table (points, objects) filled in its panel";
constexpr const char *kFile = "made from an image, movie or data file named in its panel";
constexpr const char *kShipped = "reads files of the shipped data folder, which the host lacks";
constexpr const char *kView = "works in the view (mouse, hands, a device or another program)";
constexpr const char *kInPlace = "changes the objects it is given (attributes, animation, settings)";
// Ids that are expected to leave nothing new in the scene. The test holds the list to both
// directions: an unlisted id without a result fails, and so does a listed id with one, so an entry
// has to go once its function makes something. The reasons are only printed. An id may be in
// kGiven as well; its values are still passed.
const std::map<std::string, std::string> kNoResultHeadless = {
    {"VRN_MDLR_CRV_BEZIER", kTable},
    {"VRN_MDLR_CRV_BSPLINE", kTable},
    {"VRN_MDLR_CRV_INTERPOL", kTable},
    {"VRN_MDLR_CRV_LEAST_SQR_CIRCLE", kTable},
    {"VRN_MDLR_CRV_PROFILE", kTable},
    {"VRN_MDLR_SRF_BEZIER", kTable},
    {"VRN_MDLR_SRF_BSPLINE", kTable},
    {"VRN_MDLR_SRF_INTERPOL", kTable},
    {"VRN_MDLR_SRF_FROM_CRVS", kTable},
    {"VRN_MDLR_TRIVAR_FROM_SRFS", kTable},
    {"VRN_MDLR_PRIM_POLY", kTable},
    {"VRN_MDLR_OBJS_MERGE", kTable},
    {"VRN_MDLR_BELT_CURVE", kTable},
    {"VRN_MDLR_RAY_TRAPS", kTable},
    {"VRN_MDLR_CURVES_ARRANGMENT", kTable},
    {"VRN_MDLR_CURVES_NET_2_TILE", kTable},
    {"VRN_MDLR_TWO_CONTACT", "solves only on its Solve button, with obstacles from a table"},
    {"VRN_MDLR_ISO_GEOM_ANALYSIS", "exports its tables to a file on its Save button"},
    {"VRN_MDLR_3DPIXELS_IMAGES", kFile},
    {"VRN_MDLR_3DSTATUE_IMAGES", kFile},
    {"VRN_MDLR_DITHER_BY_CRVS", kFile},
    {"VRN_MDLR_WIRE_DITHER", kFile},
    {"VRN_MDLR_IMPORT_IMAGE_MOVIE", kFile},
    {"VRN_MDLR_IMPORT_VTS", kFile},
    {"VRN_MDLR_LOAD_VOLUME_TRIVAR", kFile},
    {"VRN_MDLR_AM_SIM", kFile},
    {"VRN_MDLR_AXES_ICON", kShipped},
    {"VRN_MDLR_CURVE_TILER", kShipped},
    {"VRN_MDLR_OBJ_MEASURE", kShipped},
    {"VRN_MDLR_SAND_ART", kShipped},
    {"VRN_MDLR_SAND_ART_3D", kShipped},
    {"VRN_MDLR_SPATIAL_UI", kShipped},
    {"VRN_MDLR_CRV_SKTCH", kView},
    {"VRN_MDLR_PAINT_ON_SRF", kView},
    {"VRN_MDLR_POLY_MESH_EDIT", kView},
    {"VRN_MDLR_DEFORM_GEOM_2D", kView},
    {"VRN_MDLR_GRAPH_SELECTION", "selects, copies or sets attributes on its buttons"},
    {"VRN_MDLR_DEPTH_EXAMINER", "renders the view into image files"},
    {"VRN_MDLR_VOLUMETRIC_VISUAL", "shows a property as a texture on the geometry it is given"},
    {"VRN_MDLR_LEAP_MOTION_INPUT", kView},
    {"VRN_MDLR_NET_COM", kView},
    {"VRN_MDLR_OBJ_RANDOM_RGB_ATTR", kInPlace},
    {"VRN_MDLR_OBJ_EXPLODED_VIEW", kInPlace},
    {"VRN_MDLR_EXPLOSION_ANIMATION", kInPlace},
    {"VRN_MDLR_MELTING_ANIMATION", kInPlace},
    {"VRN_MDLR_SET_AXES_FIELDS", kInPlace},
    {"VRN_MDLR_PRIM_TYPE_FINENESS", kInPlace},
    {"VRN_MDLR_CRV_CRV_COMPOSE", "needs a scalar curve whose values lie in the other's domain"},
    {"VRN_MDLR_CRV_SRF_COMPOSE", "needs a curve inside the surface's parameter domain"},
    {"VRN_MDLR_SRF_HERMITE", "needs four curves of one order and length"},
    {"VRN_MDLR_SRF_SKTCH_CRV_TRANS", "needs a curve sketched on a surface"},
    {"VRN_MDLR_SRF_SKTCH_TRIM", "needs a curve sketched on a surface"},
};

// What became of one function, kept for the checks and the log table. Results counts the new scene
// objects and stays 0 when the plug-in did not load.
struct Outcome {
    std::string StrId;
    size_t Results = 0;
    // Without a result, the last error or status text of the host; otherwise how the way through
    // the files ended.
    std::string Note;
    // Wall time of the run, without the saving and opening that follow.
    double Seconds = 0;
};

// Puts the texts one after the other, each ended by one line break: "a" and "b\n" give "a\nb\n".
// An empty text adds nothing, and is tested first because back() needs a character.
std::string Joined(const std::vector<std::string> &Texts)
{
    std::string all;
    for (const std::string &text : Texts)
        all += text.empty() || text.back() == '\n' ? text : text + "\n";
    return all;
}

// Where the round trip of one file lost the objects Made; "" when it did not.
std::string CompareOpened(const std::vector<VPObjectStruct *> &Made,
                          const std::vector<const VPObjectStruct *> &Opened)
{
    // Unequal counts end the comparison here, so Opened[i] below exists for each i. Objects are
    // paired by position: a file has to give them back in the order they were saved.
    if (Opened.size() != Made.size())
        return std::to_string(Made.size()) + " object(s) saved, " + std::to_string(Opened.size()) +
               " opened";
    for (size_t i = 0; i < Made.size(); i++) {
        const std::string why = KelmoRoundTripDifference(Made[i], Opened[i], kEps);
        if (!why.empty())
            return "object " + std::to_string(i) + " (" +
                   (Made[i]->ObjName != nullptr ? Made[i]->ObjName : "") + "): " + why;
    }
    return "";
}

// Found by googletest through the argument's namespace; without it a failing test would show the
// parameter as raw bytes.
void PrintTo(const PluginFile &Plugin, std::ostream *Out)
{
    *Out << Plugin.Name;
}

// The fixture for one plug-in. Its scratch directory is shared by all functions of that plug-in,
// so file names carry the function's id to keep them apart.
class PluginRoundTrip : public testing::TestWithParam<PluginFile>
{
  protected:
    // Runs StrId on a fresh host and takes its results through the files.
    Outcome RunOne(const std::string &StrId)
    {
        Outcome outcome;
        outcome.StrId = StrId;
        // A host for this function alone: objects left by an earlier one would otherwise be
        // counted as its results.
        KelmoPluginHarness host;
        if (!host.Load(GetParam().Path)) {
            // ASSERT_TRUE is no choice here, as it can only be used in a function returning void.
            ADD_FAILURE() << "the plug-in does not load again";
            return outcome;
        }
        const std::vector<KelmoRoundTripInput> inputs = KelmoRoundTripAddInputs(host);
        // StrId must be a row of this plug-in, since row is used without a null test; the test
        // body takes its ids from the rows of the same file.
        const VrnMdlrFuncTableStruct *row = host.Row(StrId);
        const auto given = kGiven.find(StrId);
        const KelmoHarnessArgs args =
            KelmoRoundTripArgs(*row, inputs, given != kGiven.end() ? given->second : KelmoHarnessArgs{});
        const auto start = std::chrono::steady_clock::now();
        // A false Run is not a failure by itself. It is reported as unfitting values only if
        // Coding also returns nothing for the same arguments; in other cases the scene decides
        // below.
        if (!host.Run(StrId, args, {VRN_MDLR_EVENT_OK}) && host.Coding(StrId, args).empty())
            ADD_FAILURE() << StrId << ": the given values do not fit its parameters";
        outcome.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::vector<std::string> names = host.SceneNames();
        std::vector<std::string> made;
        // A result is an object under a name that none of the inputs has, so an input changed
        // under its own name does not count.
        for (const std::string &name : names)
            if (std::none_of(inputs.begin(), inputs.end(),
                             [&name](const KelmoRoundTripInput &In) { return In.Name == name; }))
                made.push_back(name);
        outcome.Results = made.size();
        if (made.empty()) {
            // Nothing to save. The last of Messages(2) explains it best, then the last status
            // text; with neither, the note stays empty.
            const std::vector<std::string> status = host.StatusTexts();
            const std::vector<std::string> errors = host.Messages(2);
            outcome.Note = !errors.empty() ? errors.back() : !status.empty() ? status.back() : "";
            return outcome;
        }

        // What the scene holds, and each result as a data file writes it.
        std::vector<VPObjectStruct *> scene, results;
        // Copied before anything is saved, so that saving and opening cannot alter what the files
        // are compared with. The scene file must give back the inputs too, hence all names and not
        // just the made ones.
        for (const std::string &name : names)
            scene.push_back(VPCopyObject(nullptr, host.SceneObject(name), TRUE));
        // results[i] belongs to made[i]; the loop over the data files relies on the shared index.
        for (const std::string &name : made)
            results.push_back(host.TransformedObject(name));
        // Frees both lists on every way out of the function from here on. It holds references, so
        // it has to be declared after the vectors: destruction runs backwards, and they still
        // exist when it loops over them.
        struct FreeAll {
            std::vector<VPObjectStruct *> &A, &B;
            ~FreeAll()
            {
                for (VPObjectStruct *obj : A)
                    VPFreeObject(obj);
                for (VPObjectStruct *obj : B)
                    VPFreeObject(obj);
            }
        } freeAll{scene, results};

        // Empty while all is well. The first loss fills it, and nothing further is saved after
        // that.
        std::string lost;
        const std::string ktd = Scratch.Path(StrId + ".ktd");
        // The objects OpenFile returns are compared at once and not freed here, unlike the copies
        // in scene and results.
        if (!host.SaveScenes(ktd))
            lost = "the scene file was not saved";
        else if (const std::string why = CompareOpened(scene, host.OpenFile(ktd)); !why.empty())
            lost = "scene file: " + why;
        for (size_t i = 0; i < made.size() && lost.empty(); i++) {
            // Each result goes through both forms: the second result of an id X is written to
            // X_1.vtd and X_1.vbd. A break leaves only this inner loop; the test of lost in the
            // outer condition stops the remaining results.
            for (const char *extension : {".vtd", ".vbd"}) {
                const std::string path = Scratch.Path(StrId + "_" + std::to_string(i) + extension);
                if (!host.SaveObject(made[i], path)) {
                    lost = std::string(extension) + " was not saved";
                    break;
                }
                const std::string why = CompareOpened({results[i]}, host.OpenFile(path));
                if (!why.empty()) {
                    lost = std::string(extension) + " file: " + why;
                    break;
                }
            }
        }
        // An expectation, not an assertion, so the plug-in's remaining functions still run and
        // appear in the table.
        EXPECT_EQ(lost, "") << StrId << " lost its result on the way through a file.\n"
                            << Joined(host.Messages(1)) << Joined(host.Messages(2));
        outcome.Note = lost.empty() ? "saved and opened again" : lost;
        return outcome;
    }

    KelmoHarnessScratchDir Scratch{"kelmo-round-trip"};
};

} // namespace

// Collects the ids of the plug-in's functions with one host, runs each on a host of its own, holds
// the number of results against kNoResultHeadless, and prints a table at the end whether or not
// something failed on the way.
TEST_P(PluginRoundTrip, EveryResultOpensAgainAsItWasMade)
{
    ASSERT_FALSE(Scratch.Root.empty());
    std::vector<std::string> ids;
    {
        // This host only lists the functions and ends with the block. The ids are copied into
        // strings so that none of them depends on its rows afterwards.
        KelmoPluginHarness lister;
        ASSERT_TRUE(lister.Load(GetParam().Path)) << GetParam().Path;
        // A row lacking an icon, a function or an id is passed over: it is neither run nor
        // reported.
        for (const VrnMdlrFuncTableStruct *row : lister.Rows())
            if (row->Icon != nullptr && row->ModelingFunc != nullptr && row->StrId != nullptr)
                ids.push_back(row->StrId);
    }
    std::vector<Outcome> outcomes;
    for (const std::string &id : ids) {
        outcomes.push_back(RunOne(id));
        // Valid until the next push_back, which may move the elements; it is not used beyond this
        // turn of the loop.
        const Outcome &o = outcomes.back();
        const bool listed = kNoResultHeadless.count(id) != 0;
        // The text after an expectation is only built when it fails. The at() below is therefore
        // reached only for a listed id and cannot throw.
        if (o.Results == 0)
            EXPECT_TRUE(listed) << id << " made no result (\"" << o.Note
                                << "\") and is not listed as one that cannot";
        else
            EXPECT_FALSE(listed) << id << " is listed as making no result headless ("
                                 << kNoResultHeadless.at(id) << ") but made " << o.Results;
    }
    // The table of this plug-in's functions, for the log.
    std::printf("%-40s %7s %8s  %s\n", "function", "results", "seconds", "note");
    // The joined reason is a temporary string; it lives until printf returns, so its c_str() may
    // be passed. A listed function shows its reason only if it made nothing, otherwise its note.
    for (const Outcome &o : outcomes)
        std::printf("%-40s %7zu %8.2f  %s\n", o.StrId.c_str(), o.Results, o.Seconds,
                    o.Results == 0 && kNoResultHeadless.count(o.StrId) != 0
                        ? ("cannot run headless: " + kNoResultHeadless.at(o.StrId)).c_str()
                        : o.Note.c_str());
}

// The name function puts the plug-in's name at the end of the test's name in place of an index, so
// a single plug-in can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Shipped, PluginRoundTrip, testing::ValuesIn(ShippedPlugins()),
                         [](const testing::TestParamInfo<PluginFile> &Info) { return Info.param.Name; });
