; expect exit 0
; expect file Tests/MERGED.vtd
; expect text [MergeID 0]
; expect text [MergeID 26]
; Packs a 3 x 3 block of rectangular macro-tiles of the 4.8.8 dual as
; surfaces with Merge Neighbors on and saves it: every face carries the id
; of its merged band, three bands a copy, so ids 0 to 26.
Action="VRN_MDLR_SEMI_REG_TILER"
IWidgetMajor=0 String="Merged"
IWidgetMajor=1 Selection=8
IWidgetMajor=2 Selection=2
IWidgetMajor=3 Integer=1
IWidgetMajor=7 Vector=0 0 0
IWidgetMajor=8 Vector=0 0 0
IWidgetMajor=9 Bool=1
IWidgetMajor=11 Bool=1
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="MERGED"
IWidgetMajor=1 Bool=0
IWidgetMajor=2 Bool=1
CnstrctState="OK"
