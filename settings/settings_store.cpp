#include "settings/settings_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <variant>

#include "platform/atomic_file.h"
#include "settings/literal.h"

namespace vem {
namespace {

using Member = std::variant<bool Settings::*, int Settings::*, std::string Settings::*>;

struct Field {
  const char* name;
  Member member;
  bool stored;     // written by saveInit; the others can be set by hand
  int least = 0;   // of a number field: the smallest value that works
};

// In the order they are written.
const Field kFields[] = {
    {"unixKeys", &Settings::unixKeys, true},      {"autoFill", &Settings::autoFill, true},
    {"autoEol", &Settings::autoEol, true},        {"autoIndent", &Settings::autoIndent, true},
    {"caseFold", &Settings::caseFold, true},      {"autoSave", &Settings::autoSave, true},
    {"attrQuote", &Settings::attrQuote, true},    {"attrEnt", &Settings::attrEnt, true},
    {"fontSize", &Settings::fontSize, true, 1},   {"procCommand", &Settings::procCommand, true},
    {"autoSaveInt", &Settings::autoSaveInt, false, 1}, {"udLimit", &Settings::udLimit, false, 1},
};

const Field* fieldNamed(const std::string& name) {
  for (const Field& field : kFields)
    if (name == field.name) return &field;
  return nullptr;
}

std::string literalOf(const Settings& settings, const Member& member) {
  if (const auto* flag = std::get_if<bool Settings::*>(&member)) return numberLiteral(settings.**flag ? 1 : 0);
  if (const auto* number = std::get_if<int Settings::*>(&member)) return numberLiteral(settings.**number);
  return stringLiteral(settings.*std::get<std::string Settings::*>(member));
}

// Sets the field from the literal's value; what is wrong otherwise.
std::optional<std::string> assign(Settings& settings, const Field& field, const std::string& text) {
  const Member& member = field.member;
  const auto value = parseLiteral(text);
  if (const auto* bad = std::get_if<BadLiteral>(&value)) return bad->why;
  const auto* string = std::get_if<std::string>(&value);
  if (const auto* target = std::get_if<std::string Settings::*>(&member)) {
    if (!string) return std::string("a quoted string is wanted");
    settings.**target = *string;
    return std::nullopt;
  }
  if (string) return std::string("a number is wanted");
  const long number = std::get<long>(value);
  if (const auto* flag = std::get_if<bool Settings::*>(&member)) {
    settings.**flag = number != 0;
  } else {
    if (number < field.least || number > INT32_MAX) return "a number from " + std::to_string(field.least) + " is wanted";
    settings.*std::get<int Settings::*>(member) = static_cast<int>(number);
  }
  return std::nullopt;
}

// Makes each missing folder of path's parent, for this user only.
void makeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
      throw std::runtime_error("cannot make " + folder + ": " + std::strerror(errno));
  }
}

}  // namespace

std::string settingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return std::string(config) + "/vem/settings";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config/vem/settings";
}

void userInit(Settings& settings, const std::string& path, std::ostream& out) {
  std::ifstream in(path);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    line = trimmed(line);
    if (line.empty()) continue;
    const size_t blank = line.find_first_of(" \t");
    const std::string name = line.substr(0, blank), text = blank == std::string::npos ? "" : line.substr(blank + 1);
    const Field* field = fieldNamed(name);
    if (!field) continue;  // no setting of ours
    Settings candidate = settings;
    std::optional<std::string> why = assign(candidate, *field, text);
    if (!why && candidate.attrQuote != "'" && candidate.attrQuote != "\"")
      why = "the attribute quote is ' or \"";
    if (!why) settings = candidate;
    if (why)
      out << path << ":" << number << ": bad init - '" << name << "=" << trimmed(text) << "' - " << *why << "\n\n" << std::flush;
  }
  settings.attrEnt = settings.attrQuote == "\"" ? "quot" : "apos";
}

void saveInit(const Settings& settings, const std::string& path) {
  std::string content;
  for (const Field& field : kFields)
    if (field.stored) content += std::string(field.name) + " " + literalOf(settings, field.member) + "\n";
  makeFolders(path);
  try {
    platform::writeFileSafely(path, content);
  } catch (const std::runtime_error& failure) {
    throw std::runtime_error("cannot write " + path + ": " + failure.what());
  }
}

}  // namespace vem
