// The objects a function of any plug-in is given when the round trip runs it:
// a few small scene objects of each kind a parameter may ask for, and the
// named values that hand them to a function's object parameters.
#ifndef KELMO_ROUND_TRIP_INPUTS_H
#define KELMO_ROUND_TRIP_INPUTS_H

#include <string>
#include <vector>

#include "KelmoPluginHarness.h"

struct KelmoRoundTripInput {
    VPObjStructType Type;
    std::string Role; // what the round trip calls it: "curve", "map", "sphere" ...
    std::string Name; // as the scene named it
};

// Adds the inputs to the harness's scene, in this order: four curves in the
// plane z = 0 ("curve" an open cubic, "arc" a quadratic arc, "map" the graph
// of y = 3.2 x (1 - x) over [0, 1], all polynomial, and "circle" the rational
// unit circle), two surfaces ("bump" a bicubic bump, "sphere"), "box" of
// polygons, "polyline", "trivariate" (the unit box), "trimmed" (the bump
// trimmed to a disc), "point", "vector", "ctlpt", "number" and "list" (two
// curves).
std::vector<KelmoRoundTripInput> KelmoRoundTripAddInputs(KelmoPluginHarness &Host);

// For each object parameter of Row an input of a type it accepts (the first
// in the order above, another one for each further parameter of that type
// while there is one); then Given, whose values replace or add to those,
// a text "@role" standing for the scene name of that input.
KelmoHarnessArgs KelmoRoundTripArgs(const VrnMdlrFuncTableStruct &Row,
                                    const std::vector<KelmoRoundTripInput> &Inputs,
                                    const KelmoHarnessArgs &Given = {});

#endif
