// Reading a document or DTD: a local file, or an http(s) URL.
#pragma once

#include <string>

namespace xml {

bool isWebName(const std::string& name);  // "http:" or "https:"

// A "file:///abs/path" URL as its path (the leading "/" stays); other names unchanged.
std::string withoutFileScheme(std::string name);

// The bytes of the file or URL; throws Error naming it and the reason.
std::string fetch(const std::string& name);

}  // namespace xml
