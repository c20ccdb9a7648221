// The headless rules of view and marker sharing: when a view may be sent,
// when a received one differs, and the marker's text.
#ifndef KELMO_DLL_NETCOM_VIEW_H
#define KELMO_DLL_NETCOM_VIEW_H

#include <string>

// At most one view per MinInterval seconds of a monotonic clock (the
// kernel's CPU time hardly moves while the program idles).
class KelmoNetcomViewThrottle
{
  public:
    using ClockFunc = double (*)();
    static constexpr double kMinInterval = 0.1;
    explicit KelmoNetcomViewThrottle(ClockFunc Clock = SteadySeconds) : Now(Clock) {}
    // True, and the time kept, when a view may go now.
    bool Due();
    static double SteadySeconds();

  private:
    ClockFunc Now;
    bool Sent = false;
    double Last = 0;
};

// Every one of the 16 entries within 1e-5.
bool KelmoNetcomSameMatrix(const double A[16], const double B[16]);

// "%14.7f %14.7f %14.7f " of P, and its reading back (false unless three
// finite reals).
std::string KelmoNetcomMarkerText(const double P[3]);
bool KelmoNetcomReadMarker(const std::string &Text, double P[3]);

#endif
