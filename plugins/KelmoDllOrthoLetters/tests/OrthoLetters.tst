; expect exit 0
; expect file Tests/Letters.vtd
; expect text FVRN_MDLR_ORTHO_LETTERS;
; expect text V0.01 1e-08 0.1;
; expect text [POLYGON
; expect text LETTERS_4_
; "Love" and "Amor" as solid letter sculptures made by the panel's OK and
; saved by their name: choosing Solid set the first tolerance to 0.01, and
; the diagonal pairs gave four members.
Action="VRN_MDLR_ORTHO_LETTERS"
IWidgetMajor=0 String="Letters"
IWidgetMajor=1 Selection=2
CnstrctState="OK"
Action="VRN_MDLR_TESTING_SAVE"
IWidgetMajor=0 String="Letters"
IWidgetMajor=1 Bool=0
CnstrctState="OK"
