// A function component: one registered modelling function as a box whose
// inputs are the function's parameters from the second on and whose output
// is the object it makes. Running it reads its sources' values into a call
// record, runs the function (or re-evaluates the object it made before
// through the object's creator) and then runs every component it feeds,
// depth first. The result lives in the scene under a base name followed by
// "_@%06d".
#ifndef VRN_DSP_AN_FUNC_COMPONENT_H
#define VRN_DSP_AN_FUNC_COMPONENT_H

#include "VrnDspANComponent.h"
#include "VrnMdlrDefs.h"

class VrnDspDbObjectClass;
class VrnDspANComponentAntFuncClass;

class VrnDspANComponentBaseFuncClass : public VrnDspANComponentClass
{
  public:
    VrnDspANComponentBaseFuncClass(VrnMdlrFuncTableStruct *Row, double Left, double Top,
                                   int CommandId, int Kind, const char *Title,
                                   const char *const *Icon, const char *ResultName, int IconKey);
    // A copy has no result of its own until it runs.
    VrnDspANComponentBaseFuncClass(const VrnDspANComponentBaseFuncClass &Other);
    // The result object leaves the scene with the component.
    ~VrnDspANComponentBaseFuncClass() override;

    virtual void BuildToolTip() {}
    bool HasResult() const override { return !ResultName.empty(); }
    void AddTarget(VrnDspANComponentClass *Target, int Index) override;

    // The scene object of ResultName in any scene, or null.
    VrnDspDbObjectClass *GetResultObject() const;
    void UpdateTitle();
    // A result whose name carries an id takes the id + Delta.
    void OffsetInstanceNumber(int64_t Delta);
    // Starts over (and runs) when the result is not in the active scene.
    void ValidateResult();
    bool ResultInActiveScene() const;
    void HideResultObject();
    int CountSourceUses() const;
    // Forgets the result without deleting it: the scene is deleting it.
    void DetachResult();

    // The popup's display commands on the result object and every part of
    // it, each asking through the services; nothing without a result object
    // or on Cancel (VrnDspANResultProps.cpp).
    void EditResultColour();
    void EditResultTransparency();
    void EditResultLineWidth();
    void LoadResultTexture();
    void ShowResultAttributes();

    VrnMdlrFuncTableStruct *FuncRow = nullptr; // the plug-in's
    std::string ResultName;                    // empty until the first run
};

class VrnDspANComponentFuncClass : public VrnDspANComponentBaseFuncClass
{
  public:
    VrnDspANComponentFuncClass(VrnMdlrFuncTableStruct *Row, double Left, double Top,
                               const char *ResultName);
    VrnDspANComponentFuncClass(const VrnDspANComponentFuncClass &Other);
    // Inside an Ant Nest function: the inner function leaves the shared
    // result to the node; a map component leaves an empty entry.
    ~VrnDspANComponentFuncClass() override;
    VrnDspANComponentClass *Clone() const override;
    uint64_t GetInputParamType(int Index) const override;
    void BuildToolTip() override;
    void InitInputSource(int Index) override;
    void Execute() override;
    // Writes the value of input Index's source into the record's parameter
    // Index + 1; false when the run must stop there.
    bool ReadSource(VrnMdlrFuncInfoStruct *Record, int Index);
    // Names the result when it has no name yet and puts the name in the
    // record's name parameter; the name.
    std::string AssignResultName(VrnMdlrFuncInfoStruct *Record);

    // The Ant Nest function this component is part of, or null.
    VrnDspANComponentAntFuncClass *OwnerAntFunc = nullptr;
};

// The colour of an input for a parameter type word, and the message of a
// type no source can feed (null for the others).
int VrnDspANInputColourSlot(uint64_t TypeWord, const char **Message);

#endif
