// The files the program keeps between runs in $XDG_STATE_HOME/vem/
// (~/.local/state/vem/). One is read only when it is a regular file of a
// sane size and written atomically, its folder made; one that cannot be
// read or written costs nothing but what it keeps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vem {

std::string statePath(const std::string& name);
// The contents of the file at path; nothing when it is missing, not a
// regular file or larger than mostBytes.
std::optional<std::string> readStateFile(const std::string& path, std::uintmax_t mostBytes);
// false when it could not be written.
bool writeStateFile(const std::string& path, const std::string& contents);

}  // namespace vem
