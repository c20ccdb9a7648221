// A small XML tree for the analysis files: read safely with expat (no
// entity declarations, no external entities) and written with escaping.
#ifndef VORN_TRIV_IGA_XML_H
#define VORN_TRIV_IGA_XML_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace iga_xml
{

struct Node {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Attrs;
    std::string Text;
    std::vector<std::unique_ptr<Node>> Children;
};

// The document's root, or null (Error says why) when the file does not read
// or declares entities.
std::unique_ptr<Node> Read(const char *FileName, std::string &Error);
// Text escaped for an attribute value or element content.
std::string Escape(const std::string &Text);
// The node and its children as indented XML.
void Write(const Node &N, int Depth, std::string &Out);

} // namespace iga_xml

#endif
