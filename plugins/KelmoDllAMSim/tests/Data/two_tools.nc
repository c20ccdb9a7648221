; A square with tool 1, a fast move, a line with tool 2, a rise under G1,
; a line with the unknown tool 9 and a turn of the table.
G21 G90
T1
G0 X10 Y10 Z0.2
G1 X30 F1200
Y30
X10
Y10
G0 X40
T2
G1 X60
Z0.6
T9
G1 Y20
G1 C-10 A5
G1 Y10
M2
