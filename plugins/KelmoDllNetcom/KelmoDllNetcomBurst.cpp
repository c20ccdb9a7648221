/*
 * Counts repeated events into one report and rations single lines, both by times the caller passes
 * in.
 */
#include "KelmoDllNetcomBurst.h"

#include <algorithm>

void KelmoNetcomBurst::Add(double Now, int Events)
{
    if (Events <= 0)
        return;
    if (Count == 0)
        First = Now;
    Count += Events;
    Last = Now;
}

int KelmoNetcomBurst::Due(double Now)
{
    if (Count == 0 || (Now - Last < kQuiet && Now - First < kLongest))
        return 0;
    const int due = Count;
    Count = 0;
    return due;
}

bool KelmoNetcomLineBudget::Take(double Now)
{
    // Refills for the time passed, capped at 20: 0.05 seconds earn one line.
    Left = std::min(kPerSecond, Left + (Now - Since) * kPerSecond);
    Since = Now;
    if (Left < 1)
        return false;
    Left -= 1;
    return true;
}
