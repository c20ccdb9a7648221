// The arrangements behind triv_iga.h, shared by the files of this folder:
// materials, fields with their trivariates, boundary faces and the
// control-point numbering, all under one lock.
#ifndef VORN_TRIV_IGA_STORE_H
#define VORN_TRIV_IGA_STORE_H

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "triv_iga.h"
#include "vp.h"

namespace iga_store
{

struct Field {
    int Id = 0, Material = 0;
    std::vector<std::pair<std::string, std::string>> Attrs;
    std::vector<VPObjectStruct *> TVs; // owned; the same objects as the Tv records'
};

struct Bndry {
    std::string TVName;
    int Face = 0, Type = 0;
    std::string Axes;
    double Value = 0;
};

// One trivariate of a field: its id, material and control-point ids (one
// per control point, u fastest; empty until numbered).
struct Tv {
    int Id = 0, FieldId = 0, Material = -1;
    VPObjectStruct *Obj = nullptr;
    std::vector<int> CtlIds;
};

struct Defaults {
    double DomainMin = 0, DomainMax = 0, MaxSpan = 0;
    int Order = 0;
};

struct Arrangement {
    std::map<int, TrivIGAMaterialStruct> Materials;
    std::vector<Field> Fields;
    std::vector<Bndry> Bndries;
    std::vector<Tv> Tvs;
    Defaults Dflt[3];
    bool Complete = false;
    int MaxCtlId = 0;
    int LastError = TRIV_IGA_ERR_NONE;
    ~Arrangement()
    {
        for (Field &f : Fields)
            for (VPObjectStruct *o : f.TVs)
                VPFreeObject(o);
    }
    Tv *FindTv(int TVId)
    {
        for (Tv &t : Tvs)
            if (t.Id == TVId)
                return &t;
        return nullptr;
    }
    Tv *FindTv(const VPObjectStruct *Obj)
    {
        for (Tv &t : Tvs)
            if (Obj != nullptr && t.Obj == Obj)
                return &t;
        return nullptr;
    }
    // A change of geometry voids the numbering.
    void Changed()
    {
        Complete = false;
        MaxCtlId = 0;
        for (Tv &t : Tvs)
            t.CtlIds.clear();
    }
};

// The lock every entry holds while it reads or changes the store.
std::mutex &Lock();
Arrangement *Find(int Id);
// The arrangement that holds trivariate TVId, or null.
Arrangement *FindByTv(int TVId, Tv **Rec);
// The id of the arrangements' trivariate object Obj, or 0.
int FindIdOf(const VPObjectStruct *Obj);
// A new trivariate id, unique over all arrangements.
int NextTvId();

inline bool Fail(Arrangement *A, int Code)
{
    if (A != nullptr)
        A->LastError = Code;
    return false;
}

// Joins a B-spline trivariate (taken over) to the newest field as a new
// object named Name (or "tv<id>"), the arrangement's defaults applied; its
// id, or 0 with the last error set (Tv is freed then).
int AddTv(Arrangement &A, TrivTVStruct *Tv, const char *Name, int Material);

// A boundary condition on face Face (a TRIV_*_BNDRY code) of the field
// trivariate named Name; Replace: one already on that face is overwritten.
bool AddBndry(Arrangement &A, const std::string &Name, int Face, int Type, const char *Axes,
              double Value, bool Replace);
// Numbers the control points (see TrivIGAArrangementComplete).
void Number(Arrangement &A);

// 0, 1, 2 for the u, v, w direction codes, else -1.
inline int DirIndex(CagdSrfDirType Dir)
{
    return Dir == CAGD_CONST_V_DIR ? 1 : Dir == CAGD_CONST_W_DIR ? 2 : Dir == CAGD_CONST_U_DIR ? 0 : -1;
}

// The attribute that names an object's material.
constexpr int kMaterialAttr = 341;

} // namespace iga_store

#endif
