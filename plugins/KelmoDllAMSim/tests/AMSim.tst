; expect exit 0
; expect file Tests/Print.vtd
; expect text FVRN_MDLR_AM_SIM;
; expect text G0Pllns
; expect text G1Plgns
; expect text "35,255,135"
; expect text "255,35,35"
; The two-tool fixture played to its end from the panel's player (fast, so
; that the idle turns below finish it), kept with OK and saved by its name:
; the fast-move lines and one deposition object per tool, each in its
; tool's colour of the default table (tool 1 green, tool 2 red).
Action="VRN_MDLR_AM_SIM"
IWidgetMajor=0 String="Print"
IWidgetMajor=1 Integer=10000
IWidgetMajor=2 Numeric=1
IWidgetMajor=7 Bool=1
IWidgetMajor=3 FileName="Testing/Data/two_tools.nc"
IWidgetMajor=4 AnimPlayer=0 IWidgetMinor=6
IdleEvents=400
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="Print"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
