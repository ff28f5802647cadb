// Reading a document or DTD: a local file, or an http(s) URL.
#pragma once

#include <string>

namespace xml {

bool isWebName(const std::string& name);  // "http:" or "https:"

// A "file:///abs/path" URL as its path (the leading "/" stays); other names unchanged.
std::string withoutFileScheme(std::string name);

// The bytes of the file or URL; throws Error naming it and the reason. A
// web transfer gives up when it cannot connect within 10 s or nothing
// arrives for 15 s.
std::string fetch(const std::string& name);

// Ends the web transfer under way, if any, at once: safe to call from a
// signal handler.
void cancelTransfers();

}  // namespace xml
