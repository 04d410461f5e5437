// CStdioFile64: the framework's stdio file with length, position and seek in
// 64-bit offsets, for archives beyond 2 GB.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

class ELSKET_API CStdioFile64 : public CStdioFile {
  DECLARE_DYNAMIC(CStdioFile64)
public:
  using CStdioFile::CStdioFile;

  ULONGLONG GetLength() const override;
  ULONGLONG GetPosition() const override;
  // Origin 0 begin, 1 current position, 2 end; returns the new position.
  ULONGLONG Seek(LONGLONG offset, UINT origin) override;
};
