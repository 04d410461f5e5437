#include "pellarin/tables/DynTables.h"

#include <climits>
#include <cstring>
#include <string>

namespace DynTables {

namespace {

const char kDynTablesMagic[8] = {'+', '+', '+', '+', '+', '+', '+', '+'};

// Every read must deliver all it asks for.
bool ReadExactly(CFile& file, void* buffer, std::uint32_t bytes) {
  return bytes == 0 || file.Read(buffer, bytes) == bytes;
}

}  // namespace

void FillHeader(QtTableHeader& header, unsigned version, unsigned keyVersion, unsigned recordVersion,
                unsigned count) {
  header.size = sizeof(QtTableHeader);
  std::memcpy(header.magic, kDynTablesMagic, sizeof header.magic);
  header.version = version;
  header.keyVersion = keyVersion;
  header.recordVersion = recordVersion;
  header.count = count;
}

void WriteToFile(CFile& file, const QtTableHeader& header) { file.Write(&header, sizeof header); }

bool ReadFromFile(CFile& file, QtTableHeader& header) {
  if (!ReadExactly(file, &header.size, sizeof header.size))
    return false;
  if (!ReadExactly(file, header.magic, sizeof header.magic) ||
      std::memcmp(header.magic, kDynTablesMagic, sizeof header.magic) != 0)
    return false;
  if (!ReadExactly(file, &header.version, sizeof header.version))
    return false;
  if (header.version < 2) {
    header.keyVersion = 1;
    header.recordVersion = 1;
  } else if (!ReadExactly(file, &header.keyVersion, sizeof header.keyVersion) ||
             !ReadExactly(file, &header.recordVersion, sizeof header.recordVersion)) {
    return false;
  }
  return ReadExactly(file, &header.count, sizeof header.count);
}

// A text is written up to its terminator and zeros after it, so nothing that
// happened to lie in the rest of the buffer reaches the file.
void WriteToFile(CFile& file, const int* sizes, const void* const* fields, unsigned n) {
  for (unsigned i = 0; i < n; ++i) {
    if (sizes[i] > 0) {
      file.Write(fields[i], static_cast<UINT>(sizes[i]));
    } else if (sizes[i] < 0) {
      const std::uint32_t units = 0u - static_cast<std::uint32_t>(sizes[i]);
      const wchar_t* text = static_cast<const wchar_t*>(fields[i]);
      std::wstring buffer(units, L'\0');
      for (std::uint32_t k = 0; k < units && text[k] != L'\0'; ++k)
        buffer[k] = text[k];
      file.Write(&units, sizeof units);
      file.Write(buffer.data(), static_cast<UINT>(units * sizeof(wchar_t)));
    }
  }
}

bool ReadFromFile(CFile& file, const int* sizes, void* const* fields, unsigned n) {
  for (unsigned i = 0; i < n; ++i) {
    if (sizes[i] > 0) {
      if (!ReadExactly(file, fields[i], static_cast<std::uint32_t>(sizes[i])))
        return false;
    } else if (sizes[i] < 0) {
      // The stored count is the writer's capacity; the caller's size decides
      // how much is read into its buffer.
      std::uint32_t stored = 0;
      if (!ReadExactly(file, &stored, sizeof stored) || stored > max_text_units)
        return false;
      const std::uint64_t units = 0u - static_cast<std::uint32_t>(sizes[i]);
      const std::uint64_t bytes = units * sizeof(wchar_t);
      if (bytes > UINT_MAX)
        return false;
      wchar_t* text = static_cast<wchar_t*>(fields[i]);
      const bool whole = ReadExactly(file, text, static_cast<std::uint32_t>(bytes));
      // A buffer without a terminator would lead its readers past its end.
      text[units - 1] = L'\0';
      if (!whole)
        return false;
    }
  }
  return true;
}

}  // namespace DynTables
