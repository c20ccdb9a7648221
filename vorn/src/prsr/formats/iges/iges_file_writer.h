// Assembles an IGES 5.3 fixed-form file: entities are added children first
// (so that every pointer names an entity already known) and laid out into
// the Start, Global, Directory, Parameter and Terminate sections.
#ifndef VORN_PRSR_FORMATS_IGES_IGES_FILE_WRITER_H
#define VORN_PRSR_FORMATS_IGES_IGES_FILE_WRITER_H

#include <string>
#include <vector>

namespace vorn::prsr::formats::iges {

// A record that IGES cannot hold (a weight that is not positive, a
// coordinate that is not finite ...).
struct IgesWriteError {
    std::string What;
};

// Parameter fields in their written form.
std::string IgesReal(double Value);
std::string IgesInt(long long Value);
std::string IgesString(const std::string &Text);

struct EntityMeta {
    int Subordinate = 0; // 1: physically dependent on its parent
    int Use = 0;         // 5: 2D parametric geometry
    std::string Label;   // at most 8 characters
};

class IgesFileWriter {
public:
    // Adds an entity whose parameters (after the type) are Fields; returns
    // its directory pointer.
    int Add(int Type, int Form, const std::vector<std::string> &Fields, const EntityMeta &Meta);
    // The whole file.
    std::string Finish(const std::string &FileName) const;

private:
    struct Entity {
        int Type, Form;
        EntityMeta Meta;
        std::vector<std::string> Lines; // columns 1-64 of its parameter records
    };
    std::vector<Entity> entities_;
};

} // namespace vorn::prsr::formats::iges

#endif
