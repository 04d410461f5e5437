// The record of one glue of a measurement into a target archive, kept by the
// module that asked for the glue so that it can take the glue back, and the
// data block of the command that asks for it.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

class CGtrExtraktor;

class VARNHOLT_API CKleberProtokoll {
public:
  CKleberProtokoll() = default;
  // A glue about to begin: nothing appended yet.
  CKleberProtokoll(const CString& basisPfad, const CString& dateiRelativ, std::uint64_t offset)
      : m_zielBasisPfad(basisPfad), m_zieldateiRelativ(dateiRelativ), m_offset(offset) {}
  CKleberProtokoll(const CKleberProtokoll&) = default;
  CKleberProtokoll(CKleberProtokoll&&) = default;
  CKleberProtokoll& operator=(const CKleberProtokoll&) = default;
  CKleberProtokoll& operator=(CKleberProtokoll&&) = default;

  // The filer's target folder at the time of the glue.
  const CString& ZielBasisPfad() const { return m_zielBasisPfad; }
  // The target archive relative to that folder.
  const CString& ZieldateiRelativ() const { return m_zieldateiRelativ; }
  // Where the glued bytes begin: the target's length before the glue.
  std::uint64_t Offset() const { return m_offset; }
  std::uint64_t Laenge() const { return m_laenge; }
  void Laenge(std::uint64_t laenge) { m_laenge = laenge; }

private:
  CString m_zielBasisPfad;
  CString m_zieldateiRelativ;
  std::uint64_t m_offset = 0;
  std::uint64_t m_laenge = 0;
};

// The data of "DieseMessungKleben": the reader holding the measurement just
// read or written, the record to fill (or null) and the archive's path.
struct SDieseMessungKleben {
  CGtrExtraktor* reader = nullptr;
  CKleberProtokoll* protokoll = nullptr;
  const wchar_t* pfad = nullptr;
};
