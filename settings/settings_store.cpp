#include "settings/settings_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "settings/literal.h"
#include "xml/fetch.h"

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
    {"validateLive", &Settings::validateLive, true},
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

// A line's setting name and the text after it, both trimmed.
std::pair<std::string, std::string> nameAndText(const std::string& line) {
  const std::string trimmedLine = trimmed(line);
  const size_t blank = trimmedLine.find_first_of(" \t");
  if (blank == std::string::npos) return {trimmedLine, ""};
  return {trimmedLine.substr(0, blank), trimmed(trimmedLine.substr(blank + 1))};
}

std::string storedLine(const Settings& settings, const Field& field) {
  return std::string(field.name) + " " + literalOf(settings, field.member) + "\n";
}

// The old file's lines with each stored setting written anew where it stood
// (a second line of it dropped) and every other line kept in order; the
// stored settings it lacked follow at the end.
std::string mergedContent(const Settings& settings, const std::string& old) {
  std::string content;
  std::set<std::string> written;
  std::istringstream in(old);
  for (std::string line; std::getline(in, line);) {
    const Field* field = fieldNamed(nameAndText(line).first);
    if (!field || !field->stored)
      content += line + "\n";
    else if (written.insert(field->name).second)
      content += storedLine(settings, *field);
  }
  for (const Field& field : kFields)
    if (field.stored && !written.contains(field.name)) content += storedLine(settings, field);
  return content;
}

// Makes each missing folder of path's parent, for this user only.
void makeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
      throw std::runtime_error("cannot make " + folder + ": " + std::strerror(errno));
  }
}

// Far more than a settings file ever holds: a link to /dev/zero or a huge
// file is refused instead of read until memory runs out.
constexpr std::uintmax_t kMostSettingsBytes = 1 << 20;

// Why the file at path is not to be read, or nothing (also when there is none).
std::optional<std::string> whyNotRead(const std::string& path) {
  if (std::optional<std::string> why = xml::whyNotARegularFile(path)) return why;
  std::error_code ignored;
  const std::uintmax_t size = std::filesystem::file_size(path, ignored);
  if (size != static_cast<std::uintmax_t>(-1) && size > kMostSettingsBytes) return std::string("larger than 1 MB");
  return std::nullopt;
}

}  // namespace

std::string settingsPath() { return platform::xdgFile("XDG_CONFIG_HOME", ".config", "settings"); }

void userInit(Settings& settings, const std::string& path, std::ostream& out) {
  if (const std::optional<std::string> why = whyNotRead(path)) {
    out << path << ": settings not read - " << *why << "\n\n" << std::flush;
    return;
  }
  std::ifstream in(path);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const auto [name, text] = nameAndText(line);
    const Field* field = fieldNamed(name);
    if (!field) continue;  // no setting of ours
    Settings candidate = settings;
    std::optional<std::string> why = assign(candidate, *field, text);
    if (!why && candidate.attrQuote != "'" && candidate.attrQuote != "\"")
      why = "the attribute quote is ' or \"";
    if (!why) settings = candidate;
    if (why)
      out << path << ":" << number << ": bad init - '" << name << "=" << text << "' - " << *why << "\n\n" << std::flush;
  }
  settings.attrEnt = settings.attrQuote == "\"" ? "quot" : "apos";
}

void saveInit(const Settings& settings, const std::string& path) {
  // The lines it keeps must be read first: a file that cannot be is left alone.
  if (const std::optional<std::string> why = whyNotRead(path))
    throw std::runtime_error("cannot write " + path + ": " + *why);
  std::string old;
  std::error_code ignored;
  if (std::filesystem::exists(path, ignored)) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    old.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::string content = mergedContent(settings, old);
  makeFolders(path);
  try {
    platform::writeFileSafely(path, content);
  } catch (const std::runtime_error& failure) {
    throw std::runtime_error("cannot write " + path + ": " + failure.what());
  }
}

}  // namespace vem
