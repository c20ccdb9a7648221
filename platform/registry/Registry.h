// A small per-user registry kept in a text file: keys named by paths of
// backslash-separated parts ("Software\Classes\.ktd"), each holding string
// values by name (the empty name is the key's default value). Key paths and
// value names compare without regard to ASCII case, as the registry they
// stand in for does; they keep the case they were first written with.
//
// The file reads as
//   [Software\Classes\CLSID\{...}]
//   @="Default value"
//   "ThreadingModel"="Apartment"
// with \\, \", \n, \r and \t escaped inside the quotes. Lines starting with
// ";" are comments.
#ifndef KELMO_PLATFORM_REGISTRY_REGISTRY_H
#define KELMO_PLATFORM_REGISTRY_REGISTRY_H

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "RegistryStatus.h"

namespace registry
{

class Registry
{
  public:
    // Replaces the keys with those of the file; a missing file is an empty
    // registry. InvalidData (and no key) when the file does not read.
    Status Load(const std::filesystem::path &File);
    // Writes every key to the file, through a temporary file and a rename.
    Status Save(const std::filesystem::path &File) const;

    // Creates Key and every key above it, and sets its value Name to Data.
    // InvalidData when Key is no well-formed path (empty parts, control
    // characters) or Name or Data holds a zero byte.
    Status SetString(const std::string &Key, const std::string &Name, const std::string &Data);
    std::optional<std::string> GetString(const std::string &Key, const std::string &Name) const;
    bool HasKey(const std::string &Key) const;
    // Key with its values and every key below it; NotFound when there is no Key.
    Status DeleteTree(const std::string &Key);
    // Every key path, as written, parents before their children.
    std::vector<std::string> Keys() const;

  private:
    struct Value {
        std::string Name;
        std::string Data;
    };
    struct Key {
        std::string Path;
        std::map<std::string, Value> Values; // by folded name
    };
    Key &Create(const std::string &Path);
    std::map<std::string, Key> Table; // by folded path
};

// $XDG_CONFIG_HOME/Kelmo/registry, else ~/.config/Kelmo/registry; empty when
// neither an absolute XDG_CONFIG_HOME nor HOME is set.
std::filesystem::path DefaultRegistryFile();

} // namespace registry

#endif
