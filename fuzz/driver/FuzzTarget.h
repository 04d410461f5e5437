// What a fuzz target sees of the driver: each target feeds one input to one
// reader and registers itself by name; the driver calls it for every input.
// Every expected error of the reader is a normal result of FuzzOne.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace Fuzz {

using FuzzOneFunction = int (*)(const std::uint8_t* data, std::size_t size);

struct TargetInfo {
  const char* name;
  FuzzOneFunction fuzzOne;
  std::vector<std::string> dictionary;  // tokens the mutator inserts (keywords of a text format)
  std::size_t maxLength;                // longest input the mutator makes
};

// A static object of this type in the target's file registers the target:
//   const Fuzz::CRegistration registration("json", FuzzOne, {"true", "null"});
class CRegistration {
public:
  CRegistration(const char* name, FuzzOneFunction fuzzOne, std::initializer_list<const char*> dictionary = {},
                std::size_t maxLength = 4096);
};

const std::vector<TargetInfo>& Targets();

// A broken promise of the reader that does not crash by itself (a text that
// runs past its buffer, a result that disagrees with the input): counts as
// a fault with the current input as reproducer.
[[noreturn]] void Fail(const char* what);
inline void Check(bool condition, const char* what) {
  if (!condition)
    Fail(what);
}

// A scratch file of this process for readers that take only paths or open
// files; Write replaces its content with the input.
class CScratchFile {
public:
  CScratchFile();
  ~CScratchFile();
  CScratchFile(const CScratchFile&) = delete;
  CScratchFile& operator=(const CScratchFile&) = delete;

  const wchar_t* Write(const std::uint8_t* data, std::size_t size);
  const wchar_t* Path() const { return m_path.c_str(); }

private:
  std::wstring m_path;
};

}  // namespace Fuzz
