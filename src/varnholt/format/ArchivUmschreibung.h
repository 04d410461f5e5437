// The new form of an archive while it is being written: an atomic file
// beside the archive that starts empty or as a copy of the archive's bytes,
// takes every write of an editing operation and is put in the archive's
// place only when the operation ends well. Until then the archive stays
// byte for byte as it was; a failure leaves no temporary file behind.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include "elsket/AtomicFile.h"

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
  // Flushes the new form and puts it in the archive's place; false when a
  // step failed (the archive is then as it was).
  bool Festschreiben();
  // Drops the new form; the archive stays as it was.
  void Verwerfen() { m_file.Discard(); }
  DWORD Fehler() const { return m_file.Error(); }

private:
  FileIO::CAtomicFile m_file;
};
