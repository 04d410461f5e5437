// Appending to an archive without putting its bytes at risk: the new bytes
// go behind the old end and count only once they are flushed. A failure cuts
// the file back to the end it had, so the bytes that were there never change.
// Before the first append, a last chunk running past the end of the file (an
// append torn by a crash) is cut off; other damage is left alone. The file is
// held open exclusively until Schliessen, so a second writer cannot open it.
//
// Typical use: Oeffnen, then per piece of work Anhaengen (any number of
// times) and Festschreiben; Verwerfen or a failure drops the piece.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <vector>

class VARNHOLT_API CArchivAnhaengen {
public:
  // The steps that can fail; a test names one to fail.
  enum class Schritt { Schreiben, Flush, Abschneiden };
  class IFehlerNaht {
  public:
    virtual ~IFehlerNaht() = default;
    // True when this step is to fail as though the system had refused it.
    virtual bool Scheitert(Schritt schritt) = 0;
    // True makes Oeffnen empty the file and write its old bytes back in
    // place: the unsafe writer that the tests of killed writers must be
    // able to catch.
    virtual bool SchreibtNeuAmOrt() { return false; }
  };

  // How Oeffnen treats an existing file.
  enum Oeffnung : unsigned {
    // Check the end for a torn chunk and keep everything else.
    Archiv = 0,
    // The file is taken as it is, whatever it holds (joins of arbitrary
    // files must not judge their target by the chunk layout).
    Unbesehen = 1,
    // An existing file is emptied first (its old bytes are given up).
    Leeren = 2,
  };

  CArchivAnhaengen();
  // Drops what was not flushed and closes.
  ~CArchivAnhaengen();
  CArchivAnhaengen(const CArchivAnhaengen&) = delete;
  CArchivAnhaengen& operator=(const CArchivAnhaengen&) = delete;

  // Opens the file for reading and writing, exclusively, creating it when
  // missing. False when it cannot be opened (Fehler() says why, the file is
  // untouched) or a torn end could not be cut off.
  bool Oeffnen(const CString& path, unsigned oeffnung = Archiv);
  bool IstOffen() const { return m_file.m_hFile != CFile::hFileNull; }
  const CString& Pfad() const { return m_path; }

  // The end of the bytes that count: where the next piece begins.
  std::uint64_t Ende() const { return m_committed; }
  // Bytes of the piece being written.
  std::uint64_t Angehaengt() const { return m_end - m_committed; }
  // The bytes a torn end had when it was cut off at opening (0: none).
  std::uint64_t Abgeschnitten() const { return m_tornBytes; }

  // Appends to the piece. A failure cuts the file back to Ende() and throws
  // the framework's file exception.
  void Anhaengen(const void* data, UINT count);
  // Appends the rest of source from its position until a read comes back
  // short; returns the bytes appended. Failures as Anhaengen (a failed read
  // of the source throws too, after the cut).
  std::uint64_t DateiAnhaengen(CFile& source);

  // Flushes the piece to the disk; then it counts. False when the flush
  // failed: the piece is cut off again.
  bool Festschreiben();
  // Cuts the piece off; the file is as it was at the last Festschreiben.
  bool Verwerfen();
  // Cuts counted bytes off behind offset (taking back an earlier append)
  // and flushes. False when offset lies behind the end or a step failed.
  bool Abschneiden(std::uint64_t offset);
  // Verwerfen, then closes the file.
  void Schliessen();

  // The system's error code of the last failure.
  DWORD Fehler() const { return m_error; }

  // Where the last top-level chunk of the first length bytes begins when it
  // runs past them (a header cut short too); length when nothing is torn.
  // The walk stops at the first bytes that are no chunk's header and leaves
  // what follows alone.
  static std::uint64_t AbrissStelle(CFile& file, std::uint64_t length);

  // For tests: every append of the process asks the seam before each step
  // (null: no seam).
  static void SetFehlerNaht(IFehlerNaht* seam);

private:
  bool Scheitert(Schritt schritt);
  bool CutTo(std::uint64_t length);
  bool RepairTornEnd();
  void WriteAllAgainInPlace();
  [[noreturn]] void FailAndThrow(DWORD error);

  CFile m_file;
  CString m_path;
  std::uint64_t m_committed = 0;
  std::uint64_t m_end = 0;
  std::uint64_t m_tornBytes = 0;
  DWORD m_error = ERROR_SUCCESS;
  std::vector<std::uint8_t> m_copyBuffer;
};
