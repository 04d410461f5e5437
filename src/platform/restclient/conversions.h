// Conversions between the client's wide texts and the UTF-8 bytes that go
// over the wire and into exception texts.
#pragma once

#include <string>

namespace utility::conversions {

std::string to_utf8string(const std::wstring& text);
std::wstring utf8_to_utf16(const std::string& bytes);
std::wstring latin1_to_utf16(const std::string& bytes);

}  // namespace utility::conversions
