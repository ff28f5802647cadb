// Fixed texts shared by the whole editor.
#pragma once

namespace vem {

inline constexpr const char* kProgramTitle = "VEM 0.5";
inline constexpr const char* kDisabledNote = "Use New, Open or Insert to start editing";

}  // namespace vem
