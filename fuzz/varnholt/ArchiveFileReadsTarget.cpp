// The archive file's buffered reading of a file on disk, with its blocks read
// ahead by a thread, against the same bytes read from memory. Each four bytes
// of the input are one step of a reader: a move (over a curve, back to a
// header, a jump, past a block or more) and then a read or a lent record.
// Both readers give the same counts, the same bytes and the same position
// after every step. The file is large enough that reading on forward starts
// the thread.
#include <framework/FrameworkCore.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "varnholt/format/GtrArchivDatei.h"
#include "driver/FuzzTarget.h"

namespace FuzzArchiveFileReads {

constexpr std::size_t kFileBytes = 7 * 1024 * 1024 + 333;

struct SFile {
  std::vector<std::uint8_t> bytes;
  Fuzz::CScratchFile file;
  SFile() : bytes(kFileBytes) {
    std::uint32_t x = 4711;
    for (auto& b : bytes) {
      x = x * 1103515245u + 12345u;
      b = static_cast<std::uint8_t>(x >> 24);
    }
    file.Write(bytes.data(), bytes.size());
  }
};

const SFile& File() {
  static const SFile file;
  return file;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  const SFile& source = File();
  CGtrArchivDatei file;
  CGtrArchivDatei plain;
  DWORD error = 0;
  Fuzz::Check(file.Oeffnen(source.file.Path(), CGtrArchivDatei::Zugriff::Lesen, error), "the file did not open");
  plain.AusSpeicher(source.bytes.data(), source.bytes.size());
  static std::vector<std::uint8_t> got(3 * 1024 * 1024), expected(got.size());
  for (std::size_t at = 0; at + 4 <= size; at += 4) {
    const std::uint8_t kind = data[at];
    const std::uint32_t arg = data[at + 1] | (data[at + 2] << 8) | (data[at + 3] << 16);
    const ULONGLONG position = plain.GetPosition();
    LONGLONG move = 0;
    switch (kind % 8) {
      case 0:
      case 1:
      case 2:
        move = arg % 8192;  // over a curve
        break;
      case 3:
        move = -static_cast<LONGLONG>(std::min<ULONGLONG>(position, arg % 12288));  // back to a header
        break;
      case 4:
        move = static_cast<LONGLONG>(arg % (kFileBytes + 4096)) - static_cast<LONGLONG>(position);  // elsewhere
        break;
      case 5:
        move = 900 * 1024 + arg % (2 * 1024 * 1024);  // past a block or more
        break;
      default:
        break;
    }
    plain.Seek(move, CFile::current);
    file.Seek(move, CFile::current);
    if (kind & 0x08) {
      const UINT n = (kind & 0x30) == 0x30 ? 200 * 1024 + arg % (2 * 1024 * 1024) : 1 + arg % 3000;
      const UINT a = file.Read(got.data(), n);
      const UINT b = plain.Read(expected.data(), n);
      Fuzz::Check(a == b, "a read of another length than from memory");
      Fuzz::Check(std::memcmp(got.data(), expected.data(), a) == 0, "a read of other bytes than from memory");
    } else {
      const UINT n = 1 + arg % 3000;
      void* a = nullptr;
      void* b = nullptr;
      const UINT lentA = file.GetBufferPtr(CFile::bufferRead, n, &a);
      const UINT lentB = plain.GetBufferPtr(CFile::bufferRead, n, &b);
      Fuzz::Check(lentA == lentB, "a record lent of another length than from memory");
      Fuzz::Check(lentA == 0 || std::memcmp(a, b, lentA) == 0, "a record lent with other bytes than from memory");
    }
    Fuzz::Check(file.GetPosition() == plain.GetPosition(), "a position other than from memory");
  }
  file.Close();
  return 0;
}

const Fuzz::CRegistration registration("archivefilereads", FuzzOne, {}, 1024);

}  // namespace FuzzArchiveFileReads
