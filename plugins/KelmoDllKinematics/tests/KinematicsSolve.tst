; expect exit 0
; expect file Tests/FourBar.vtd
; expect text KnmtcsPts_@
; expect text KnmtcsBars_@
; expect text KnmtcsCrvTraces_@
; expect text Bar10005 Point10001 Point10002 NONE ;
; expect text Constraint10008 1 Point10001 Point10002 0 3.500000 ;
; A crank-rocker entered row by row in the three grids (ground A and D
; fixed, crank 1, coupler 3.5, rocker 3), solved with its traces, kept by
; OK and saved: the result lists the spheres, the bars and the traces and
; carries the bars and constraints tables as written.
Action="VRN_MDLR_KINEMATICS"
IWidgetMajor=0 String="FourBar"
IWidgetMajor=2 KeyCode= a
IWidgetMajor=4 Selection=1
IWidgetMajor=3 Vector=0 0 0
IWidgetMajor=2 KeyCode= a
IWidgetMajor=4 Selection=2
IWidgetMajor=3 Vector=1 0 0
IWidgetMajor=2 KeyCode= a
IWidgetMajor=4 Selection=2
IWidgetMajor=3 Vector=3 2.8 0
IWidgetMajor=2 KeyCode= a
IWidgetMajor=4 Selection=1
IWidgetMajor=3 Vector=4 0 0
IWidgetMajor=10 KeyCode= a
IWidgetMajor=11 Selection=1
IWidgetMajor=12 Selection=2
IWidgetMajor=10 KeyCode= a
IWidgetMajor=11 Selection=2
IWidgetMajor=12 Selection=3
IWidgetMajor=10 KeyCode= a
IWidgetMajor=11 Selection=3
IWidgetMajor=12 Selection=4
IWidgetMajor=15 KeyCode= a
IWidgetMajor=16 Selection=1
IWidgetMajor=17 Selection=1
IWidgetMajor=18 Selection=2
IWidgetMajor=20 Numeric=1.0
IWidgetMajor=15 KeyCode= a
IWidgetMajor=16 Selection=1
IWidgetMajor=17 Selection=2
IWidgetMajor=18 Selection=3
IWidgetMajor=20 Numeric=3.5
IWidgetMajor=15 KeyCode= a
IWidgetMajor=16 Selection=1
IWidgetMajor=17 Selection=3
IWidgetMajor=18 Selection=4
IWidgetMajor=20 Numeric=3.0
IWidgetMajor=29 Bool=1
IWidgetMajor=25
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="FourBar"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
