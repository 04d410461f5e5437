// Index entries of an archive: CGtrChunkInfo names one measurement (where its
// main chunk stands and what identifies it), CGtrDataChunkInfo one data chunk
// inside a measurement (where it stands and the key parts of its data).
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

class CMessungReferenz;

class VARNHOLT_API CGtrChunkInfo : public CObject {
public:
  CGtrChunkInfo();
  CGtrChunkInfo(const CGtrChunkInfo& other);
  CGtrChunkInfo& operator=(const CGtrChunkInfo& other);

  // Time, result, top error, kind, test properties, type, base type, serial
  // and line equal; the bench is not compared.
  bool operator==(const CGtrChunkInfo& other) const;
  bool operator!=(const CGtrChunkInfo& other) const { return !(*this == other); }
  // Keeps what both entries share, for editing several at once: texts that
  // differ become empty, the numbers their "any" value.
  CGtrChunkInfo& operator&=(const CGtrChunkInfo& other);
  // Everything back to its default except the base type.
  void Empty();

  CString Bewertung() const { return BewertungName(static_cast<int>(result)); }
  static CString BewertungName(int result);
  CString MessungArt() const { return MessArtName(static_cast<int>(kind)); }
  static CString MessArtName(int kind);
  // The time plus the offset in the user's date-time format / as
  // "yyyy-mm-dd.hh:mm:ss".
  CString ZeitText(std::int64_t offset = 0) const;
  CString ZeitTextIso(std::int64_t offset = 0) const;

  // With a measurement of a reference collection: take its fields (names as
  // its collection gives them), compare time, kind, serial, type and bench,
  // and hand the entry's properties and result to it.
  CGtrChunkInfo& operator=(const CMessungReferenz& reference);
  bool operator==(const CMessungReferenz& reference) const;
  bool operator!=(const CMessungReferenz& reference) const { return !(*this == reference); }
  void MRefTransfer(CMessungReferenz* reference) const;

  std::uint64_t position = 0;
  CString type;
  CString baseType;
  CString serial;
  CString bench;
  CString line;
  std::uint32_t result = 2;
  std::int32_t topError = -1;
  std::uint32_t kind = 0;
  std::uint32_t testProperties = 0;
  std::int64_t time = 0;
  // The running number given when the entries are numbered; -1 before.
  std::int64_t number = -1;
};

class VARNHOLT_API CGtrDataChunkInfo : public CObject {
public:
  CGtrDataChunkInfo() = default;
  CGtrDataChunkInfo(const CGtrDataChunkInfo& other);
  CGtrDataChunkInfo& operator=(const CGtrDataChunkInfo& other);

  // The value and the six texts equal; the position is not compared.
  bool operator==(const CGtrDataChunkInfo& other) const;
  bool operator!=(const CGtrDataChunkInfo& other) const { return !(*this == other); }

  static constexpr int kTexts = 6;

  std::uint64_t position = 0;
  // The data kind of the chunk (spectra, tracks, spectrograms, reports,
  // protocol values, ...).
  std::uint32_t value = 0;
  // Whether the chunk holds data; not compared.
  bool hasData = false;
  // The key parts of the data, in the order of the chunk that holds them.
  CString texts[kTexts];
};

// Fills the index entry of a store that holds no keyed data (reports,
// protocol values): mode and channel empty, location and instrument the
// store's user-interface name, parameter "-", no sensor.
VARNHOLT_API void StoreChunkInfoSetzen(CGtrDataChunkInfo* info, std::uint64_t start, std::uint32_t kind,
                                       bool hasData, const CString& userIfName);

