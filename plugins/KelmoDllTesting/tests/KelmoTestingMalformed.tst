; expect exit 1
; A malformed value stops the run before anything is saved.
Action="VRN_MDLR_TESTING_TRANSFORM"
IWidgetMajor=2 Numeric=wide
CnstrctState="OK"
