/*
 * Walks the packed records with one running offset and turns the texts for the wanted combo box
 * into wide strings through the ANSI code page. Records for other controls or messages are stepped
 * over by their byte count.
 */
#include "belqora/ndplot/DialogInit.h"

#include <cstdint>
#include <cstring>

namespace {

// The message a combo box's initial data names for "add a string".
constexpr unsigned kInitAddString = 0x0403;

}  // namespace

std::vector<std::wstring> DialogInitStrings(const unsigned char* data, std::size_t size, int controlId) {
  std::vector<std::wstring> texts;
  std::size_t at = 0;
  // at never passes size, so the unsigned difference cannot wrap. Two bytes are enough for the
  // closing id, a whole record header takes eight.
  while (data && size - at >= 2) {
    std::uint16_t id = 0;
    std::memcpy(&id, data + at, 2);
    if (id == 0 || size - at < 8)
      break;
    std::uint16_t message = 0;
    std::uint32_t length = 0;
    std::memcpy(&message, data + at + 2, 2);
    std::memcpy(&length, data + at + 4, 4);
    at += 8;
    if (length > size - at)
      break;
    if (id == controlId && message == kInitAddString) {
      const char* text = reinterpret_cast<const char*>(data + at);
      std::size_t n = 0;
      // Stops at the first zero byte, so a terminator counted in length stays out of the entry.
      while (n < length && text[n])
        ++n;
      const int wide = ::MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(n), nullptr, 0);
      std::wstring entry(static_cast<std::size_t>(wide), L'\0');
      if (wide > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(n), &entry[0], wide);
      texts.push_back(entry);
    }
    at += length;
  }
  return texts;
}

