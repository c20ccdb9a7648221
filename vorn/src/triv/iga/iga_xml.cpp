// Reading the analysis template with expat, refusing what could reach
// outside the file or blow up (entity declarations, external entities),
// and writing XML with every text escaped.
#include "iga_xml.h"

#include <cstdio>
#include <cstring>

#include <expat.h>

namespace iga_xml
{

namespace
{

// State that Read passes to the expat callbacks as user data. Root owns the tree; Stack holds
// plain pointers to the elements still open, innermost last, so Start attaches a new node to the
// top one, Chars adds text to it and End pops it. A callback that stops the parse fills Error,
// which Read prefers to expat's own message.
struct ReadState {
    XML_Parser Parser = nullptr;
    std::unique_ptr<Node> Root;
    std::vector<Node *> Stack;
    std::string Error;
};

void XMLCALL Start(void *Data, const XML_Char *Name, const XML_Char **Attrs)
{
    auto *s = static_cast<ReadState *>(Data);
    auto node = std::make_unique<Node>();
    node->Name = Name;
    // Attrs is a flat run of names and values ended by a null, hence the step of two; document
    // order is kept.
    for (int i = 0; Attrs[i] != nullptr && Attrs[i + 1] != nullptr; i += 2)
        node->Attrs.emplace_back(Attrs[i], Attrs[i + 1]);
    // Taken before the node is moved to its owner, because the stack needs the address afterwards.
    Node *raw = node.get();
    if (s->Stack.empty()) {
        if (s->Root != nullptr) // a second root cannot happen in well-formed XML
            return;
        s->Root = std::move(node);
    }
    else
        s->Stack.back()->Children.push_back(std::move(node));
    s->Stack.push_back(raw);
}

void XMLCALL End(void *Data, const XML_Char *)
{
    auto *s = static_cast<ReadState *>(Data);
    if (!s->Stack.empty())
        s->Stack.pop_back();
}

void XMLCALL Chars(void *Data, const XML_Char *Text, int Len)
{
    auto *s = static_cast<ReadState *>(Data);
    // Expat may deliver one stretch of text in several calls, without a terminating null, so
    // append by length. Text on both sides of a child ends up joined in one string.
    if (!s->Stack.empty())
        s->Stack.back()->Text.append(Text, static_cast<size_t>(Len));
}

// Any entity declaration stops the parse: templates need none, and internal
// ones are how expansion bombs are built.
void XMLCALL EntityDecl(void *Data, const XML_Char *, int, const XML_Char *, int, const XML_Char *,
                        const XML_Char *, const XML_Char *, const XML_Char *)
{
    auto *s = static_cast<ReadState *>(Data);
    // Set before stopping, so that Read reports this reason instead of expat's general abort
    // message.
    s->Error = "entity declarations are not allowed";
    XML_StopParser(s->Parser, XML_FALSE);
}

int XMLCALL ExternalEntity(XML_Parser, const XML_Char *, const XML_Char *, const XML_Char *,
                           const XML_Char *)
{
    // This status is zero, which makes expat fail the parse instead of passing over the reference.
    return XML_STATUS_ERROR; // never read anything from outside the file
}

std::string Trimmed(const std::string &T)
{
    const size_t a = T.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return "";
    const size_t b = T.find_last_not_of(" \t\r\n");
    return T.substr(a, b - a + 1);
}

} // namespace

std::unique_ptr<Node> Read(const char *FileName, std::string &Error)
{
    Error.clear();
    FILE *f = FileName != nullptr ? std::fopen(FileName, "rb") : nullptr;
    if (f == nullptr) {
        Error = "cannot open the file";
        return nullptr;
    }
    ReadState s;
    s.Parser = XML_ParserCreate(nullptr);
    if (s.Parser == nullptr) {
        std::fclose(f);
        Error = "no memory";
        return nullptr;
    }
    XML_SetUserData(s.Parser, &s);
    XML_SetElementHandler(s.Parser, Start, End);
    XML_SetCharacterDataHandler(s.Parser, Chars);
    XML_SetEntityDeclHandler(s.Parser, EntityDecl);
    XML_SetExternalEntityRefHandler(s.Parser, ExternalEntity);
    XML_SetParamEntityParsing(s.Parser, XML_PARAM_ENTITY_PARSING_NEVER);
    char buf[8192];
    bool ok = true;
    for (;;) {
        const size_t n = std::fread(buf, 1, sizeof buf, f);
        // A short read marks the end. When the file size is an exact multiple of 8192, the next
        // read returns 0 bytes and the final call to expat carries no data, which it accepts.
        const bool last = n < sizeof buf;
        if (XML_Parse(s.Parser, buf, static_cast<int>(n), last) == XML_STATUS_ERROR) {
            if (s.Error.empty())
                s.Error = XML_ErrorString(XML_GetErrorCode(s.Parser));
            ok = false;
            break;
        }
        if (last)
            break;
    }
    std::fclose(f);
    XML_ParserFree(s.Parser);
    if (!ok || s.Root == nullptr) {
        Error = s.Error.empty() ? "no document" : s.Error;
        return nullptr;
    }
    return std::move(s.Root);
}

std::string Escape(const std::string &Text)
{
    std::string out;
    // A single pass over the source characters, so the ampersand of an inserted entity is not
    // escaped a second time.
    for (char c : Text)
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    return out;
}

void Write(const Node &N, int Depth, std::string &Out)
{
    const std::string pad(static_cast<size_t>(Depth) * 2, ' ');
    Out += pad + "<" + Escape(N.Name);
    for (const auto &[k, v] : N.Attrs)
        Out += " " + Escape(k) + "=\"" + Escape(v) + "\"";
    // Text is written ahead of the children wherever it stood in the source. Outer white space is
    // dropped, so indentation read from a file does not pile up when the tree is written again.
    const std::string text = Trimmed(N.Text);
    if (N.Children.empty() && text.empty()) {
        Out += "/>\n";
        return;
    }
    Out += ">";
    if (N.Children.empty()) {
        Out += Escape(text) + "</" + Escape(N.Name) + ">\n";
        return;
    }
    Out += "\n";
    if (!text.empty())
        Out += pad + "  " + Escape(text) + "\n";
    for (const auto &c : N.Children)
        Write(*c, Depth + 1, Out);
    Out += pad + "</" + Escape(N.Name) + ">\n";
}

} // namespace iga_xml
