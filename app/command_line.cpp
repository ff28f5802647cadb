/*
 * Turns the arguments into at most one file name, then into the names and directories the editor
 * starts with. The fileName found by scanArguments is what resolveFileName takes. A bad option is
 * reported through err and the invalid flag, a missing file through an empty inFileName.
 */
#include "app/command_line.h"

#include <filesystem>
#include <system_error>

#include "model/constants.h"
#include "platform/paths.h"

namespace vem {
namespace fs = std::filesystem;

Invocation scanArguments(const std::vector<std::string>& args, std::ostream& err) {
  Invocation result;
  for (const std::string& arg : args) {
    if (arg.starts_with("-")) {
      // "-help" takes the invalid path too, so it prints the usage text without a complaint.
      if (arg != "-help") err << "Invalid argument '" << arg << "'\n";
      result.invalid = true;
      break;
    }
    // A second name is reported but does not make the invocation invalid: the first stays in use.
    if (result.fileName)
      err << "Maximum of one filename allowed\n";
    else
      result.fileName = arg;
  }
  if (result.invalid) err << kUsage;
  return result;
}

namespace {

bool isDirectory(const std::string& path) {
  std::error_code failure;
  return !path.empty() && fs::is_directory(path, failure);
}

// Anything by that name, a folder or a device too: reading it says what it is.
bool exists(const std::string& path) {
  // With an error_code a failed lookup gives false instead of throwing.
  std::error_code failure;
  return fs::exists(path, failure);
}

}  // namespace

InitDict resolveFileName(const std::optional<std::string>& given, const std::string& cwd) {
  InitDict dict;
  dict.windowTitle = given ? std::string(kProgramTitle) + ": " + *given : kProgramTitle;
  dict.inFileName = dict.outFileName = "";
  if (!given) {
    dict.infileDir = cwd;
    return dict;
  }
  std::string name = *given;
  // A web document leaves outFileName empty, so it has no file to save to yet.
  if (name.starts_with("http:")) {
    dict.inFileName = name;
    dict.infileDir = dict.outfileDir = cwd;
    return dict;
  }
  // A file URL is "file:///abs/path": the path keeps its leading "/".
  if (name.starts_with("file://")) name.erase(0, 7);
  else if (name.starts_with("file:")) name.erase(0, 5);
  // Set before the existence check: a file not there yet keeps its save target while inFileName
  // stays empty.
  dict.outFileName = name;
  std::string directory = platform::directoryPart(name);
  if (exists(name)) {
    dict.inFileName = name;
  } else if (!isDirectory(directory)) {
    directory = cwd;
  }
  dict.infileDir = dict.outfileDir = directory;
  return dict;
}

}  // namespace vem
