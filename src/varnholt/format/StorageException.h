// What the chunk readers throw while their exception switch is on, and in the
// few cases that ignore it (a payload version beyond the known ones, a text
// field over 16383 bytes, a file error inside a child's chunk).
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

class VARNHOLT_API CStorageException {
 public:
  enum Code : std::uint32_t {
    NotInitialised = 1,
    FileMissing = 2,
    UnexpectedEof = 3,
    BeyondFile = 4,
    ChunkTooShort = 5,
    DTypeMismatch = 6,
    UnknownVersion = 7,
    NothingToWrite = 8,
  };

  // where names the thrower: a class name with its instance, or a text such
  // as "CGtrExtraktor".
  CStorageException(std::uint32_t code, const CString& text, const CString& where);

  std::uint32_t Code() const { return m_code; }
  const CString& Text() const { return m_text; }
  const CString& Where() const { return m_where; }

 private:
  std::uint32_t m_code;
  CString m_text;
  CString m_where;
};
