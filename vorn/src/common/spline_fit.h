// Least-squares fitting of B-spline control points to samples, shared by the
// fitting and interpolation functions, degree reduction and the
// approximations of the symbolic family (offsets, curvature fields).
//
// The spline is given by its knots (Len + Order of them, open or not); a
// sample is a parameter inside the domain and a point of Size coordinates.
// With as many independent samples as points it interpolates.
#ifndef VORN_COMMON_SPLINE_FIT_H
#define VORN_COMMON_SPLINE_FIT_H

#include <vector>

#include "cagd.h"

namespace vorn::fit
{

struct Samples {
    std::vector<double> Params;
    std::vector<double> Coords[CAGD_MAX_PT_SIZE]; // Coords[c][i]: coordinate c of sample i
    int Size = 0;

    int Count() const { return static_cast<int>(Params.size()); }
    void Add(double t, const double *Pt)
    {
        Params.push_back(t);
        for (int c = 0; c < Size; ++c)
            Coords[c].push_back(Pt[c]);
    }
};

struct Options {
    // The first and last control points take the first and last samples
    // (which then must lie at the domain's ends) and the rest is fitted.
    bool ClampEnds = false;
    // A periodic spline: KV holds Len + 2 Order - 1 knots and the basis
    // functions past the last point wrap to the first ones.
    bool Periodic = false;
    // Samples the result must pass through exactly (Exact[i] true); the
    // others are fitted in the least-squares sense. Empty: none.
    std::vector<bool> Exact;
    // Weight of a penalty on the second differences of the control points
    // (0: none); keeps an under-determined fit well posed.
    double Smoothing = 0.0;
};

// A fit of more control points or samples than these is a mistyped count:
// the samples alone would be evaluated for seconds and the system would not
// fit beside a session. Entries check before they sample.
inline constexpr long long kMaxFitPoints = 1LL << 16;
inline constexpr long long kMaxFitSamples = 1LL << 20;

// True when a fit of SampleCount samples to PointCount control points may be
// attempted; otherwise a warning naming Who and both counts, and false.
bool FitSizeAllowed(const char *Who, long long SampleCount, long long PointCount);

// Out[c] receives Len values per coordinate. False when the system is
// singular (fewer independent samples than free points) or a parameter lies
// outside the domain.
bool FitCtlPoints(const double *KV, int Len, int Order, const Samples &S, const Options &Opt,
                  std::vector<double> *Out);

// Many coordinates at once over one set of parameters (one factorisation
// for all): Columns[k][i] is coordinate k of sample i; Out[k] receives Len
// control values. ClampEnds as in Options. False as FitCtlPoints.
bool FitColumns(const double *KV, int Len, int Order, const std::vector<double> &Params,
                const std::vector<std::vector<double>> &Columns, bool ClampEnds,
                std::vector<std::vector<double>> &Out);

// Scattered data over a tensor-product domain of Dims (2 or 3) directions:
// sample i has parameters Params[d][i] and a point in Pts.Coords (Pts.Params
// unused). The spline has, per direction, the knots KV[d] (open), Len[d]
// points and Order[d]; Out[c] receives the mesh, direction 0 fastest.
// Smoothing (a penalty on second differences along every direction) keeps
// the fit well posed where samples are sparse. Fixed[i] (when given) marks
// mesh points whose value is already in Out and must stay.
bool FitScattered(int Dims, const std::vector<double> *KV, const int *Len, const int *Order,
                  const std::vector<double> *Params, const Samples &Pts, double Smoothing,
                  const std::vector<bool> *Fixed, std::vector<double> *Out);

// The largest Euclidean distance (over the Size coordinates) between the
// samples and the spline (KV, Len, Order) with control points Pts.
double MaxSampleError(const double *KV, int Len, int Order, const std::vector<double> *Pts,
                      const Samples &S);

// Parameters for a sequence of points by the given method (the cagd.h
// parametrisation codes: uniform, centripetal, chord length, Nielson-Foley;
// nodal counts as uniform), normalised to [0, 1]. Points are Num rows of Dim
// coordinates.
std::vector<double> ParamsOfPoints(const double *const *Pts, int Num, int Dim, int Method);

// Knots of an open spline of Order and Len points for the sample parameters
// (sorted, in [0, 1]) by averaging, so that every span holds samples.
std::vector<double> KnotsByAveraging(const std::vector<double> &Params, int Len, int Order);

} // namespace vorn::fit

#endif
