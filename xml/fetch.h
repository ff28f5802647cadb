// Reading a document or DTD: a local file, or an http(s) URL.
#pragma once

#include <optional>
#include <string>

namespace xml {

bool isWebName(const std::string& name);  // "http:" or "https:"

// A "file:///abs/path" URL as its path (the leading "/" stays); other names unchanged.
std::string withoutFileScheme(std::string name);
// A failure's message about name ("name: reason") without the name: the
// reason alone, or the message as it is when it names something else.
std::string reasonAbout(const std::string& message, const std::string& name);

// Why the local path is not to be read, or nothing for a regular file (or
// none at all): only regular files are read, as a pipe would block and a
// device (/dev/zero) never end.
std::optional<std::string> whyNotARegularFile(const std::string& path);

// The bytes of the file or URL; throws Error naming it and the reason. A
// web transfer gives up when it cannot connect within 10 s or nothing
// arrives for 15 s.
std::string fetch(const std::string& name);

// Ends the web transfer under way, if any, at once: safe to call from a
// signal handler.
void cancelTransfers();

}  // namespace xml
