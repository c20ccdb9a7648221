// Named kernel objects a function holds between its panel's runs (loops,
// hanging curves, surfaces), each with a highlighted flag, ordered by name.
#ifndef KELMO_DLL_CRVS_ARGMNT_GROUPS_H
#define KELMO_DLL_CRVS_ARGMNT_GROUPS_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vp.h"

struct KelmoCrvsArgmntObjFree {
    void operator()(VPObjectStruct *Obj) const { VPFreeObject(Obj); }
};
using KelmoCrvsArgmntObjPtr = std::unique_ptr<VPObjectStruct, KelmoCrvsArgmntObjFree>;

struct KelmoCrvsArgmntEntry {
    KelmoCrvsArgmntObjPtr Obj;
    bool Highlighted = false;
};

class KelmoCrvsArgmntGroup
{
  public:
    // Obj taken over; an entry of the same name is replaced.
    void Put(const std::string &Name, VPObjectStruct *Obj)
    {
        Entries[Name] = KelmoCrvsArgmntEntry{KelmoCrvsArgmntObjPtr(Obj), false};
    }
    // The entry of that name, or null; never creates one.
    KelmoCrvsArgmntEntry *Find(const std::string &Name)
    {
        auto it = Entries.find(Name);
        return it != Entries.end() ? &it->second : nullptr;
    }
    VPObjectStruct *Object(const std::string &Name)
    {
        KelmoCrvsArgmntEntry *entry = Find(Name);
        return entry != nullptr ? entry->Obj.get() : nullptr;
    }
    void Clear() { Entries.clear(); }
    // Drops every entry whose name is not in Names, then highlights only the
    // entry named Names[Row] (Row out of range: the first).
    void Synchronise(const std::vector<std::string> &Names, int Row)
    {
        for (auto it = Entries.begin(); it != Entries.end();) {
            bool listed = false;
            for (const std::string &name : Names)
                listed = listed || name == it->first;
            it = listed ? std::next(it) : Entries.erase(it);
        }
        if (!Names.empty())
            HighlightOnly(Names[Row >= 0 && Row < static_cast<int>(Names.size()) ? Row : 0]);
    }
    void HighlightOnly(const std::string &Name)
    {
        for (auto &[name, entry] : Entries)
            entry.Highlighted = name == Name;
    }
    const std::map<std::string, KelmoCrvsArgmntEntry> &All() const { return Entries; }

  private:
    std::map<std::string, KelmoCrvsArgmntEntry> Entries;
};

#endif
