/*
 * Limits how often a view is sent, compares view matrices, and turns a marker's point into text
 * and back. A view refused by Due leaves Last alone, so the interval runs from the last one
 * allowed.
 */
#include "KelmoDllNetcomView.h"

#include <chrono>
#include <cmath>
#include <cstdio>

bool KelmoNetcomViewThrottle::Due()
{
    const double t = Now();
    // Without Sent, a clock still below 0.1 would hold back the first view.
    if (Sent && t - Last < kMinInterval)
        return false;
    Sent = true;
    Last = t;
    return true;
}

double KelmoNetcomViewThrottle::SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool KelmoNetcomSameMatrix(const double A[16], const double B[16])
{
    for (int i = 0; i < 16; ++i) {
        // Negated so that a NaN entry counts as a difference.
        if (!(std::fabs(A[i] - B[i]) < 1e-5))
            return false;
    }
    return true;
}

std::string KelmoNetcomMarkerText(const double P[3])
{
    char text[128];
    std::snprintf(text, sizeof(text), "%14.7f %14.7f %14.7f ", P[0], P[1], P[2]);
    return text;
}

bool KelmoNetcomReadMarker(const std::string &Text, double P[3])
{
    double p[3];
    if (std::sscanf(Text.c_str(), "%lf %lf %lf", &p[0], &p[1], &p[2]) != 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(p[i]))
            return false;
        P[i] = p[i];
    }
    return true;
}
