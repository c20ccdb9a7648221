// The mechanism: named points, bars and constraints, each holding the
// kernel record the solver reads and writes in place; the name counter
// shared by the three kinds; the three text tables a result keeps them in.
#ifndef KELMO_DLL_KINEMATICS_MODEL_H
#define KELMO_DLL_KINEMATICS_MODEL_H

#include <functional>
#include <string>
#include <vector>

#include "VrnDspBsList.h"
#include "user_kinematics.h"

inline constexpr int kKnmtcsNameLen = 256;

struct KnmtcBasicInfoStruct {
    explicit KnmtcBasicInfoStruct(const char *EntityName);
    virtual ~KnmtcBasicInfoStruct() = default;
    KnmtcBasicInfoStruct(const KnmtcBasicInfoStruct &) = delete;
    KnmtcBasicInfoStruct &operator=(const KnmtcBasicInfoStruct &) = delete;

    char Name[kKnmtcsNameLen] = {};
};

struct KnmtcPointStruct : KnmtcBasicInfoStruct {
    explicit KnmtcPointStruct(const char *EntityName);
    ~KnmtcPointStruct() override;
    // Frees the curve or surface copy the kernel record holds.
    void FreeCrvSrf();

    double Pos[3] = {0, 0, 0};
    int Type = 0;
    double Center[3] = {0, 0, 0};
    char CrvSrfName[kKnmtcsNameLen] = {};
    char AttachName[kKnmtcsNameLen] = {};
    UserKnmtcsPtStruct KnmtcPt{};
};

struct KnmtcBarStruct : KnmtcBasicInfoStruct {
    explicit KnmtcBarStruct(const char *EntityName) : KnmtcBasicInfoStruct(EntityName) {}

    char Pt1Name[kKnmtcsNameLen] = {};
    char Pt2Name[kKnmtcsNameLen] = {};
    char AttachName[kKnmtcsNameLen] = {};
    UserKnmtcsBarStruct KnmtcBar{};
};

struct KnmtcConstraintStruct : KnmtcBasicInfoStruct {
    explicit KnmtcConstraintStruct(const char *EntityName) : KnmtcBasicInfoStruct(EntityName) {}

    int Type = 0;
    char Elem1Name[kKnmtcsNameLen] = {};
    char Elem2Name[kKnmtcsNameLen] = {};
    int DistToCrvSrf = 0;
    double Value = 0;
    UserKnmtcsConstraintStruct KnmtcCon{};
};

using KnmtcsPointList = VrnDspBsList<KnmtcPointStruct *>;
using KnmtcsBarList = VrnDspBsList<KnmtcBarStruct *>;
using KnmtcsConstraintList = VrnDspBsList<KnmtcConstraintStruct *>;

// Copies Text into a name field: cut to 255 characters, blanks as "_" so
// that the stored tables, whose fields are separated by blanks, keep it whole.
void KnmtcsSetName(char *Field, const char *Text);

// The first entity of that name (and its index), or null.
template <class T> T *KnmtcsFindByName(const VrnDspBsList<T *> &List, const char *Name, int *Index = nullptr)
{
    if (Name == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < List.GetNumItems(); ++i)
        if (std::string(List[i]->Name) == Name) {
            if (Index != nullptr)
                *Index = static_cast<int>(i);
            return List[i];
        }
    return nullptr;
}

// Destroys every entity of the list and empties it.
template <class T> void KnmtcsDeleteAll(VrnDspBsList<T *> &List)
{
    List.DeleteAll(true);
}

// The process-wide name counter: "Point10000", then "Bar10001" and so on.
int KnmtcsNameCounter();
void KnmtcsSetNameCounter(int Value);
std::string KnmtcsNewName(const char *Kind);

// The tables, as new strings (VornMalloc; the caller frees with VornFree).
char *KnmtcsPointsToStr(const KnmtcsPointList &Points);
char *KnmtcsBarsToStr(const KnmtcsBarList &Bars);
char *KnmtcsConstraintsToStr(const KnmtcsConstraintList &Constraints);

// Repairs a linked object's name in place (the numeric suffix of a reloaded
// object may have changed).
using KnmtcsNameFixer = std::function<void(char *Field)>;

// The readers append to empty lists and return how many entities they read;
// a row that does not convert ends the table. The points table's header
// sets the name counter.
int KnmtcsStrToPoints(const char *Table, KnmtcsPointList &Points, const KnmtcsNameFixer &Fix);
int KnmtcsStrToBars(const char *Table, KnmtcsBarList &Bars, const KnmtcsNameFixer &Fix);
int KnmtcsStrToConstraints(const char *Table, KnmtcsConstraintList &Constraints);

// The linked-name repair on a given list of scene names: the name itself
// when present, else the first name beginning with the part before its
// first "_". Returns the new name, or "" when the name stays.
std::string KnmtcsRepairLinkedName(const char *Name, const std::vector<std::string> &SceneNames);

#endif
