/*
 * Turns the raw bytes of the two chunk header forms into structs and judges whether they can be
 * headers at all. Fields are read through LoadU32, so the result does not depend on the machine's
 * byte order. The type test rests on IsDTypeChar for each of four bytes, while TextToMagic yields
 * the code that a 16-byte header carries in magic.
 */
#include "varnholt/format/ChunkHeader.h"

#include <cstring>
#include <string>

std::uint32_t DTypeFromText(const char dtype[4]) {
  return LoadU32(reinterpret_cast<const std::uint8_t*>(dtype));
}

// Undoes DTypeFromText: "ABCD" is 0x44434241, and the lowest byte comes out first. A zero byte
// ends the text early.
CString DTypeText(std::uint32_t dtype) {
  wchar_t text[5];
  for (int i = 0; i < 4; ++i)
    text[i] = static_cast<wchar_t>((dtype >> (8 * i)) & 0xFF);
  text[4] = 0;
  return CString(text);
}

bool IsDTypeChar(std::uint8_t c) {
  return c == ' ' || c == '-' || c == '.' || c == '/' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

bool IsPlausibleDType(std::uint32_t dtype) {
  for (int i = 0; i < 4; ++i)
    if (!IsDTypeChar(static_cast<std::uint8_t>(dtype >> (8 * i))))
      return false;
  return true;
}

std::uint32_t TextToMagic(const char* utf8) {
  if (!utf8)
    return 0;
  // The name takes at most 500 bytes with its terminator.
  std::uint32_t h = 0;
  for (int i = 0; i < 499 && utf8[i]; ++i) {
    // Sign extension makes a byte such as 0xC3 flip all the upper bits too; an unsigned reading
    // would give non-ASCII names other codes.
    const auto c = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(utf8[i])));
    // For "VMC": 86, then 172 XOR 77 = 225, then 450 XOR 67 = 385, which is kMinMagic.
    h = (h << 1) ^ c;
  }
  return h;
}

std::uint32_t TextToMagic(const wchar_t* name) {
  if (!name || !*name)
    return 0;
  char utf8[500] = {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, name, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0)
    return 0;
  if (n <= static_cast<int>(sizeof utf8)) {
    WideCharToMultiByte(CP_UTF8, 0, name, -1, utf8, sizeof utf8, nullptr, nullptr);
  } else {
    // Longer names are cut to the first 499 bytes of their UTF-8 form.
    std::string whole(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, name, -1, whole.data(), n, nullptr, nullptr);
    // The last byte stays zero from the initialiser and ends the text.
    std::memcpy(utf8, whole.data(), sizeof utf8 - 1);
  }
  return TextToMagic(utf8);
}

CChunkHeader CChunkHeader::FromBytes(const std::uint8_t bytes[kSize]) {
  CChunkHeader h;
  h.length = LoadU32(bytes);
  h.subchunkOffset = LoadU32(bytes + 4);
  h.magic = LoadU32(bytes + 8);
  h.dtype = LoadU32(bytes + 12);
  return h;
}

void CChunkHeader::ToBytes(std::uint8_t bytes[kSize]) const {
  StoreU32(bytes, length);
  StoreU32(bytes + 4, subchunkOffset);
  StoreU32(bytes + 8, magic);
  StoreU32(bytes + 12, dtype);
}

bool CChunkHeader::IsWellFormed() const {
  // A length below the header's own 16 bytes still passes; AbrissStelle tests for that itself.
  return length != 0 && dtype != 0 && magic >= kMinMagic && subchunkOffset < length;
}

bool CChunkHeader::IsPlausible() const {
  return IsWellFormed() && IsPlausibleDType(dtype);
}

CWunekHeader CWunekHeader::FromBytes(const std::uint8_t bytes[kSize]) {
  CWunekHeader h;
  h.dtype = LoadU32(bytes);
  h.subtype = LoadU32(bytes + 4);
  h.reserved = LoadU32(bytes + 8);
  h.subchunkStart = LoadU32(bytes + 12);
  h.length = LoadU32(bytes + 16);
  return h;
}

bool CWunekHeader::IsRecognised() const {
  return length != 0 && length > subchunkStart && IsPlausibleDType(dtype) && IsPlausibleDType(subtype);
}
