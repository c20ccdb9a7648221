// Reports of what keeps happening (messages dropped, objects refused,
// messages that make no sense), gathered so that a flood costs the GUI one
// line per burst instead of one per event. Times are seconds of a monotonic
// clock, handed in (tested alone).
#ifndef KELMO_DLL_NETCOM_BURST_H
#define KELMO_DLL_NETCOM_BURST_H

// Events of one kind: a line is due once they have stopped for kQuiet
// seconds, and every kLongest seconds while they go on.
class KelmoNetcomBurst
{
  public:
    static constexpr double kQuiet = 1.0;
    static constexpr double kLongest = 30.0;

    void Add(double Now, int Events = 1);
    // The number of events the line due now reports (they are then
    // forgotten), or 0 when no line is due.
    int Due(double Now);
    bool Empty() const { return Count == 0; }

  private:
    int Count = 0;
    double First = 0, Last = 0;
};

// At most kPerSecond lines a second, for lines that come one per event of
// their own (a peer joined, a peer left).
class KelmoNetcomLineBudget
{
  public:
    static constexpr double kPerSecond = 20;
    // Whether one more line may go now (the budget is then spent by one).
    bool Take(double Now);

  private:
    double Left = kPerSecond;
    double Since = 0;
};

#endif
