// The new form of an archive while it is being written: an atomic file
// beside the archive that starts empty or as a copy of the archive's bytes,
// takes every write of an editing operation and is put in the archive's
// place only when the operation ends well. Until then the archive stays
// byte for byte as it was; a failure leaves no temporary file behind.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "elsket/AtomicFile.h"

// Bytes gathered in memory as though written into a file from position
// start on: the stores write field by field, and every write into a file is
// a call into the system. The memory is kept from one use to the next. The
// bytes are kept here rather than in a memory file: tens of thousands of
// fields of a few bytes each are written per archive, each a call.
class VARNHOLT_API CSpeicherAbbild : public CFile {
public:
  CSpeicherAbbild();
  ~CSpeicherAbbild() override;

  // Empties the image; its first byte stands at position start.
  void Beginnen(std::uint64_t start);
  std::uint64_t Start() const { return m_start; }
  ULONGLONG GetPosition() const override;
  ULONGLONG Seek(LONGLONG offset, UINT from) override;
  ULONGLONG GetLength() const override;
  void SetLength(ULONGLONG length) override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  void Flush() override;
  // Both empty the image; its memory is kept.
  void Close() override;
  void Abort() override;
  // Writes the gathered bytes into file at their position, in large blocks;
  // a failed write throws the file's exception.
  void Uebertragen(CFile& file);

private:
  // Room for at least n bytes; what is there stays.
  void Grow(std::size_t n);

  std::uint64_t m_start = 0;
  std::vector<std::uint8_t> m_room;
  std::size_t m_position = 0;  // from the image's start
  std::size_t m_length = 0;
};

// Archive copies go in pieces of this size: few calls into the system, and
// a piece that stays in the processor's cache, so that no byte passes through
// memory twice.
inline constexpr std::size_t kArchivKopierStueck = std::size_t(1) << 20;

class VARNHOLT_API CArchivUmschreibung {
public:
  CArchivUmschreibung();
  ~CArchivUmschreibung();
  CArchivUmschreibung(const CArchivUmschreibung&) = delete;
  CArchivUmschreibung& operator=(const CArchivUmschreibung&) = delete;

  // Starts the rewrite of the archive at path with the first copyBytes bytes
  // of source (none without a source). False when the temporary file cannot
  // be made; a failed copy throws the file exception of the write.
  bool Beginnen(const CString& path, CFile* source, std::uint64_t copyBytes);
  bool Laeuft() const { return m_file.IsOpen(); }
  // The file the operation writes into.
  CFile& Datei() { return m_file; }
  // An empty memory image at position start of the file, written into it
  // by Uebertragen.
  CSpeicherAbbild& Abbild(std::uint64_t start);
  void Uebertragen() { m_image.Uebertragen(m_file); }
  // Flushes the new form and puts it in the archive's place; false when a
  // step failed (the archive is then as it was).
  bool Festschreiben();
  // Drops the new form; the archive stays as it was.
  void Verwerfen() { m_file.Discard(); }
  DWORD Fehler() const { return m_file.Error(); }

private:
  FileIO::CAtomicFile m_file;
  CSpeicherAbbild m_image;
};
