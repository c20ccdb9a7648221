// The mechanism's entities, their name counter and their text tables.
#include "KelmoDllKinematicsModel.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "cagd.h"
#include "misc.h"

namespace
{

// Turns a mechanism's points, bars and constraints into text tables and back, and names the
// entities. Each writer ends its rows with ";" and separates fields with blanks, and the matching
// reader takes the same fields in the same order, so the two must change together. A reader
// allocates an entity per row and puts it in the caller's list. The name counter below is shared
// state: new names advance it, the points table stores it ahead of its rows, and reading that
// table replaces it. Bars and constraints refer to other entities by name only, as text.
int NameCounter = 10000;

// Stored tables come from files: a table never yields more rows than this.
constexpr int kMaxRows = 1000000;

const char *OrNone(const char *Name)
{
    // An empty field would vanish between two blanks and the reader's "%s" would take the next
    // field instead, so a word stands in for it and FromNone turns it back.
    return Name[0] == '\0' ? "NONE" : Name;
}

void FromNone(char *Field)
{
    if (std::strcmp(Field, "NONE") == 0)
        Field[0] = '\0';
}

char *ToKernelString(const std::string &Text)
{
    char *out = static_cast<char *>(VornMalloc(Text.size() + 1));
    // The extra byte copies the terminating zero, so even an empty table comes back as a valid
    // string to free.
    std::memcpy(out, Text.c_str(), Text.size() + 1);
    return out;
}

void AppendF(std::string &Out, const char *Format, ...) __attribute__((format(printf, 2, 3)));
void AppendF(std::string &Out, const char *Format, ...)
{
    char buf[2048];
    va_list args;
    va_start(args, Format);
    std::vsnprintf(buf, sizeof(buf), Format, args);
    va_end(args);
    Out += buf;
}

// The text after the row that starts at Row: just past its ';', or null.
const char *NextRow(const char *Row)
{
    const char *semi = std::strchr(Row, ';');
    return semi == nullptr ? nullptr : semi + 1;
}

// True when only white space is left.
bool AtEnd(const char *Text)
{
    // Every row is written with its ";" at the end, so after the last one nothing or only white
    // space remains. This test ends the table there instead of trying to convert an empty row.
    while (*Text == ' ' || *Text == '\t' || *Text == '\n' || *Text == '\r')
        ++Text;
    return *Text == '\0';
}

} // namespace

KnmtcBasicInfoStruct::KnmtcBasicInfoStruct(const char *EntityName)
{
    KnmtcsSetName(Name, EntityName);
}

KnmtcPointStruct::KnmtcPointStruct(const char *EntityName) : KnmtcBasicInfoStruct(EntityName)
{
    KnmtcPt.Crv = nullptr;
}

KnmtcPointStruct::~KnmtcPointStruct()
{
    FreeCrvSrf();
}

void KnmtcPointStruct::FreeCrvSrf()
{
    // The record's one slot holds a curve or a surface: its kind says which.
    if (KnmtcPt.Crv != nullptr) {
        // The kind tested is the one in the kernel record, not the entity's own Type. It must
        // still describe what the slot holds, so call this before changing the record's kind.
        if (KnmtcPt.Type == USER_KNMTCS_PT_ON_SRF)
            CagdSrfFree(KnmtcPt.Srf);
        else
            CagdCrvFree(KnmtcPt.Crv);
    }
    // Clearing the slot lets a caller free the geometry early: the destructor calls this method
    // again and then finds nothing to free.
    KnmtcPt.Crv = nullptr;
}

void KnmtcsSetName(char *Field, const char *Text)
{
    size_t i = 0;
    // The loop stops with i at most 255, which leaves room for the terminator in a 256-character
    // field. A null Text gives an empty name, and "Point 1" becomes "Point_1".
    for (; Text != nullptr && Text[i] != '\0' && i < kKnmtcsNameLen - 1; ++i)
        Field[i] = (Text[i] == ' ' || Text[i] == '\t' || Text[i] == '\n' || Text[i] == '\r') ? '_' : Text[i];
    Field[i] = '\0';
}

int KnmtcsNameCounter()
{
    return NameCounter;
}

void KnmtcsSetNameCounter(int Value)
{
    NameCounter = Value;
}

std::string KnmtcsNewName(const char *Kind)
{
    return std::string(Kind) + std::to_string(NameCounter++);
}

char *KnmtcsPointsToStr(const KnmtcsPointList &Points)
{
    std::string out;
    // The header is written even for an empty list: "10000 |" reads back as no points but still
    // restores the counter.
    AppendF(out, "%d |", NameCounter);
    for (uint32_t i = 0; i < Points.GetNumItems(); ++i) {
        const KnmtcPointStruct *p = Points[i];
        // The blank before ";" matters: without it the reader's last "%255s" would take the
        // semicolon into the attached name. "%f" keeps six decimals, so 0.12345678 is stored as
        // 0.123457. An unnamed point gets a placeholder, so that the row always has ten fields.
        // The kernel record is not stored.
        AppendF(out, "%s %f %f %f %d %f %f %f %s %s ;", p->Name[0] ? p->Name : "POINT", p->Pos[0],
                p->Pos[1], p->Pos[2], p->Type, p->Center[0], p->Center[1], p->Center[2],
                OrNone(p->CrvSrfName), OrNone(p->AttachName));
    }
    return ToKernelString(out);
}

char *KnmtcsBarsToStr(const KnmtcsBarList &Bars)
{
    std::string out;
    for (uint32_t i = 0; i < Bars.GetNumItems(); ++i) {
        const KnmtcBarStruct *b = Bars[i];
        // There is no header here, so an empty list gives an empty string, which the reader takes
        // as zero bars.
        AppendF(out, "%s %s %s %s ;", b->Name[0] ? b->Name : "BAR", OrNone(b->Pt1Name),
                OrNone(b->Pt2Name), OrNone(b->AttachName));
    }
    return ToKernelString(out);
}

char *KnmtcsConstraintsToStr(const KnmtcsConstraintList &Constraints)
{
    std::string out;
    for (uint32_t i = 0; i < Constraints.GetNumItems(); ++i) {
        const KnmtcConstraintStruct *c = Constraints[i];
        // Six fields, in the order KnmtcsStrToConstraints converts them. The elements are stored
        // by name, so reordering the points or bars does not affect the row.
        AppendF(out, "%s %d %s %s %d %f ;", c->Name[0] ? c->Name : "CNSTRNT", c->Type,
                OrNone(c->Elem1Name), OrNone(c->Elem2Name), c->DistToCrvSrf, c->Value);
    }
    return ToKernelString(out);
}

int KnmtcsStrToPoints(const char *Table, KnmtcsPointList &Points, const KnmtcsNameFixer &Fix)
{
    int counter = 0;
    // Without a leading number nothing is touched: neither the list nor the counter changes.
    if (Table == nullptr || std::sscanf(Table, "%d", &counter) != 1)
        return 0;
    // Set before any row is read, so the counter is restored even when the first row fails to
    // convert.
    NameCounter = counter;
    const char *row = std::strchr(Table, '|');
    int count = 0;
    // Without a "|" row stays null and no points are read. Otherwise reading starts just past it,
    // so the counter is not taken for a point's name.
    for (row = row == nullptr ? nullptr : row + 1; row != nullptr && !AtEnd(row) && count < kMaxRows;
         row = NextRow(row)) {
        auto *p = new KnmtcPointStruct("");
        // The width 255 leaves room for the terminator in the 256-character fields. Unless all ten
        // fields convert, the entity is deleted and reading stops, while the rows already appended
        // stay in the list.
        if (std::sscanf(row, "%255s %lf %lf %lf %d %lf %lf %lf %255s %255s", p->Name, &p->Pos[0],
                        &p->Pos[1], &p->Pos[2], &p->Type, &p->Center[0], &p->Center[1],
                        &p->Center[2], p->CrvSrfName, p->AttachName) != 10) {
            delete p;
            break;
        }
        FromNone(p->CrvSrfName);
        FromNone(p->AttachName);
        // Calling an empty std::function would throw, hence the test. The fixer is also called for
        // fields that FromNone has just emptied, so it must accept an empty name.
        if (Fix) {
            Fix(p->CrvSrfName);
            Fix(p->AttachName);
        }
        Points.Append(p);
        ++count;
    }
    return count;
}

int KnmtcsStrToBars(const char *Table, KnmtcsBarList &Bars, const KnmtcsNameFixer &Fix)
{
    int count = 0;
    for (const char *row = Table; row != nullptr && !AtEnd(row) && count < kMaxRows; row = NextRow(row)) {
        auto *b = new KnmtcBarStruct("");
        if (std::sscanf(row, "%255s %255s %255s %255s", b->Name, b->Pt1Name, b->Pt2Name, b->AttachName) != 4) {
            delete b;
            break;
        }
        // The two point names refer to entities of the mechanism and are left as stored. Only the
        // attached object's name goes through the fixer.
        FromNone(b->Pt1Name);
        FromNone(b->Pt2Name);
        FromNone(b->AttachName);
        if (Fix)
            Fix(b->AttachName);
        Bars.Append(b);
        ++count;
    }
    return count;
}

int KnmtcsStrToConstraints(const char *Table, KnmtcsConstraintList &Constraints)
{
    int count = 0;
    for (const char *row = Table; row != nullptr && !AtEnd(row) && count < kMaxRows; row = NextRow(row)) {
        auto *c = new KnmtcConstraintStruct("");
        // As with the points, a row with fewer than six converted fields is dropped and ends the
        // table, and the count covers just the rows appended.
        if (std::sscanf(row, "%255s %d %255s %255s %d %lf", c->Name, &c->Type, c->Elem1Name,
                        c->Elem2Name, &c->DistToCrvSrf, &c->Value) != 6) {
            delete c;
            break;
        }
        FromNone(c->Elem1Name);
        FromNone(c->Elem2Name);
        Constraints.Append(c);
        ++count;
    }
    return count;
}

// An empty result has two meanings the caller can't tell apart: the name is present in the scene,
// or no candidate was found. For "Crv_12" with the scene names "Srf_3" and "Crv_40", the exact
// search fails, the base is "Crv", and "Crv_40" is returned.
std::string KnmtcsRepairLinkedName(const char *Name, const std::vector<std::string> &SceneNames)
{
    if (Name == nullptr || Name[0] == '\0')
        return "";
    for (const std::string &n : SceneNames)
        if (n == Name)
            return "";
    const char *bar = std::strchr(Name, '_');
    // The range ends at the underscore and leaves it out. A name without one is used whole as the
    // prefix.
    const std::string base = bar == nullptr ? std::string(Name) : std::string(Name, bar);
    // The first match in SceneNames wins, so the order of that list decides between several
    // candidates. Only the beginning is compared, so the base "Crv" also accepts "Crvs_1".
    for (const std::string &n : SceneNames)
        if (n.compare(0, base.size(), base) == 0)
            return n;
    return "";
}
