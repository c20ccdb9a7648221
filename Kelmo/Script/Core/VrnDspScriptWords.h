// Finding names and statements in script text: whole-word search, the
// statement that assigns a name, the statement that transforms it, its
// viewobj line and the word under a position. Positions are byte indices,
// -1 for "none".
//
// Identifier characters are letters, digits, '_' and '@': the lexer's set,
// so a unique name such as "A_@000001" is one word here as in the language.
#ifndef VRN_DSP_SCRIPT_WORDS_H
#define VRN_DSP_SCRIPT_WORDS_H

#include <string>
#include <vector>

bool VrnDspScriptIsIdentChar(char C);
// A name that generated code may embed: a letter, then identifier
// characters. Anything else (quotes, ';', calls) could change what the
// generated statement does, so it is never written.
bool VrnDspScriptIsSafeName(const std::string &Name);

// The first occurrence of Word at or after From; with Whole only one whose
// neighbours are no identifier characters.
int VrnDspScriptFindWordFrom(const std::string &Text, const std::string &Word, int From, bool Whole);
// Every whole-word occurrence of Name, in text order.
std::vector<int> VrnDspScriptFindAllWords(const std::string &Text, const std::string &Name);
// The first whole-word Name followed, after blanks, by "=".
int VrnDspScriptFindAssignment(const std::string &Text, const std::string &Name);
// The first "Name = Name *" statement (blanks allowed around "=" and "*").
int VrnDspScriptFindTransformStatement(const std::string &Text, const std::string &Name);
// The first "viewobj(Name);\n".
int VrnDspScriptFindViewObj(const std::string &Text, const std::string &Name);
// The word at Position: the identifier run there, else the one that ends
// just before it, else the one that starts just after it (not across a line
// break); empty when none. Start gets its first position (-1 when empty).
std::string VrnDspScriptWordAt(const std::string &Text, int Position, int *Start);

#endif
