// Integers out of short setting texts ("30,50,115", "5 7 9", "256, 90").
#ifndef VRN_DSP_SCAN_INTEGERS_H
#define VRN_DSP_SCAN_INTEGERS_H

// Reads up to Count integers as sscanf would with "%d %d ..." (Separator ' ':
// any blanks between them, also none) or "%d,%d,..." (Separator ',': one
// comma, blanks allowed after it), but a number out of int range ends the
// scan instead of being undefined. Returns how many were read into Values.
int VrnDspScanIntegers(const char *Text, char Separator, int Count, int *Values);

#endif
