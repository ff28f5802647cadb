// The literal form in which a setting's value is stored: a number as its
// decimal digits, a string in quotes with backslash escapes.
#pragma once

#include <string>
#include <variant>

namespace vem {

// Single quotes, or double ones when s holds a single quote and no double
// quote; a backslash before the quote in use and before each backslash;
// each byte below 32 or from 127 up as a backslash and three octal digits.
std::string stringLiteral(const std::string& s);
std::string numberLiteral(long n);

// s without the blanks, tabs and line ends around it.
std::string trimmed(const std::string& s);

struct BadLiteral {
  std::string why;
};

// The value a literal stands for (white space around it is ignored), or
// what is wrong with it. A backslash before any other character stands for
// that character.
std::variant<long, std::string, BadLiteral> parseLiteral(const std::string& text);

}  // namespace vem
