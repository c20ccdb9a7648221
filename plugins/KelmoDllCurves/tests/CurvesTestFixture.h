// The fixture of the curve plug-in's headless tests: the plug-in loaded on
// the harness, scene results found by the name they were given, status texts,
// and a curve's points sampled over its domain.
#ifndef KELMO_DLL_CURVES_TEST_FIXTURE_H
#define KELMO_DLL_CURVES_TEST_FIXTURE_H

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KelmoHarnessCurves.h"
#include "KelmoHarnessPluginTest.h"
#include "KelmoHarnessTexts.h"
#include "KelmoPluginHarness.h"
#include "cagd.h"

class CurvesFixture : public KelmoHarnessPluginTest
{
  protected:
    // The scene object a result named Name became ("Name_@000012").
    const VPObjectStruct *Obj(const std::string &Name) { return Host.Result(Name); }
    const CagdCrvStruct *Curve(const std::string &Name)
    {
        return KelmoHarnessCurveOf(Obj(Name));
    }
};

// Crv's points at N + 1 evenly spaced parameters of its domain, ends included.
inline std::vector<std::array<double, 3>> CurvePoints(const CagdCrvStruct *Crv, int N)
{
    std::vector<std::array<double, 3>> points;
    for (double t : KelmoHarnessEvenParams(Crv, N))
        CagdCrvEvalToE3(Crv, t, points.emplace_back().data());
    return points;
}

#endif
