// The main chunk: one per measurement, its payload identifying the
// measurement (type, time, serial, bench, line, base type, result, kind,
// test counter, test properties) with the base tables of the parameter
// names; all other data of the measurement are its subchunks.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <vector>

#include "varnholt/format/PalvornTabBaseStore.h"
#include "varnholt/format/StoreModule.h"

class CAdditionalInfoSource;
class CGtrChunkInfo;

class VARNHOLT_API CMainChunkStore : public CStoreModule {
  DECLARE_DYNAMIC(CMainChunkStore)

public:
  static constexpr std::uint32_t kPayloadVersion = 3;
  static constexpr unsigned kTypeField = 40;

  explicit CMainChunkStore(const char dtype[4]);
  ~CMainChunkStore() override;

  void Create(const CString& instanceName, CModule* parent) override;
  int ReadChunk(CFile& file) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  void ResetContent() override;
  // Shows PopupText and lists the base tables in the output window.
  void OnPopupDialog() override;
  virtual int ReadChunkData(CFile& file);
  virtual int WriteChunkData(CFile& file);
  // Closes the written measurement: patches the header and the time.
  virtual void EndChunk(CFile& file);
  // Fills from the running test: type (the given one or the test's), the
  // test's insertion time, no data block.
  virtual void FillMainDataContent(const wchar_t* type);
  virtual CString TeilName() const { return m_type; }
  // The info text with what the payload holds, as the popup shows it.
  virtual CString PopupText() const;

  // The time in the user's date-time format.
  CString ZeitText() const;
  // Sets the time from "hour:minute, day.month.year" (missing fields 12:00
  // on 1 January 1980; a year below 1900 is taken as 2000 + year). A field
  // out of range, or a time the time type cannot hold, throws
  // CInvalidArgException* and leaves the time as it was.
  void ZeitText(const CString& text);
  // A store below holds data of the mode: by id (single values) or by its
  // exact name (curves, tracks, spectrograms).
  bool HatDatenFuerMode(int modeId, const CString& modeName) const;

  bool IstGeloescht() const;
  void SetzeGeloescht();
  void GeloeschtZurueck();
  std::uint32_t AnsiCodepage() const { return m_ansiCodepage; }
  void SetAnsiCodepage(std::uint32_t cp) { m_ansiCodepage = cp; }
  bool UnicodeVersion() const { return m_payloadVersion >= 3; }
  std::uint32_t PayloadVersion() const { return m_payloadVersion; }
  std::int64_t Zeitpunkt() const { return m_time; }
  void SetZeitpunkt(std::int64_t time) { m_time = time; }
  const CString& Typ() const { return m_type; }
  void SetTyp(const CString& type) { m_type = type; }
  CPalvornTabBaseStore& PalvornTabStore() { return m_baseTables; }
  const std::vector<std::uint8_t>& Daten() const { return m_data; }
  void PufferAufblasen(std::size_t size);

  // The chunk length as the popups show it: "1.234" or "1.234.567".
  static CString LengthText(std::uint32_t length);

protected:
  // The data block as read, or to be written.
  std::vector<std::uint8_t> m_data;
  // Reads n bytes within the chunk, or fails as a short payload.
  bool ReadWithin(CFile& file, void* bytes, std::uint32_t n);
  // The popups' line of chunk length, start in file and payload version.
  CString LengthVersionLine() const;

private:
  CString m_type;
  std::int64_t m_time = 0;
  std::uint32_t m_payloadVersion = kPayloadVersion;
  std::uint32_t m_ansiCodepage = 0;
  bool m_headerRead = false;
  CPalvornTabBaseStore m_baseTables;
};

class VARNHOLT_API CGtrChunkStore : public CMainChunkStore {
  DECLARE_DYNCREATE(CGtrChunkStore)

public:
  static constexpr unsigned kFixedField = 20;
  static constexpr unsigned kSerialField = 80;
  static constexpr unsigned kMaxBlockText = 1024;

  CGtrChunkStore();

  void Create(const CString& instanceName, CModule* parent) override;
  int ReadChunkData(CFile& file) override;
  int WriteChunkData(CFile& file) override;
  // As the base, then serial, base type, bench, line, result, kind and test
  // properties of the running test; whether it is written depends on the
  // sub-stores' data.
  void FillMainDataContent(const wchar_t* type) override;
  void OnPopupDialog() override;
  CString PopupText() const override;

  void MessungDatenSetzen(std::int64_t time, const CString& type, const CString& baseType, const CString& bench,
                          const CString& serial);
  // Time, type, serial, base type, bench, line, result, kind and test
  // properties of an index entry; the result text reloaded.
  void MessungDatenSetzen(const CGtrChunkInfo* entry);
  // The value of an additional-info key of the info store below; empty
  // without one or without the key.
  CString GetAdditionalInfo(const CString& key);

  // Writes another main chunk's sub-stores in place of this one's: every own
  // sub-store except the defect reports of class CGtrReportStore whose
  // runtime class has a module below the other is taken out of the list,
  // and the other's put at its head. saved receives the own list as it was
  // (make it a reference list); SubChunksZurueck puts it back and empties
  // saved. The foreign stores stay owned by the other main chunk.
  void SubChunksTauschen(CMainChunkStore& other, CModuleList& saved);
  void SubChunksZurueck(CModuleList& saved);

  const CString& SerienNr() const { return m_serial; }
  const CString& Pruefstand() const { return m_bench; }
  const CString& Prueflinie() const { return m_line; }
  const CString& Basistyp() const { return m_baseType; }
  void SetPrueflinie(const CString& line) { m_line = line; }
  std::uint32_t Bewertung() const { return m_result; }
  void BewertungSetzen(std::uint32_t result);
  const CString& BewertungText() const { return m_resultText; }
  std::uint32_t PruefZaehler() const { return m_testCounter; }
  void SetPruefZaehler(std::uint32_t counter) { m_testCounter = counter; }
  std::uint32_t MessungArt() const { return m_kind; }
  void MessungArtSetzen(std::uint32_t kind) { m_kind = kind; }
  std::uint32_t TestProperties() const { return m_testProperties; }
  void TestPropsSetzen(std::uint32_t properties) { m_testProperties = properties; }
  std::uint32_t DatenBlockVersion() const { return m_blockVersion; }

  static CString BewertungTextLaden(std::uint32_t result);

private:
  bool ParseBlock(unsigned codePage);
  void BuildBlock();
  CAdditionalInfoSource* InfoStore();

  CString m_serial;
  CString m_bench;
  CString m_line;
  CString m_baseType;
  std::uint32_t m_result = 2;
  CString m_resultText = L"-";
  std::uint32_t m_blockVersion = 2;
  std::uint32_t m_testCounter = 0;
  std::uint32_t m_kind = 1;
  std::uint32_t m_testProperties = 0;
  // The info store child, looked up on first use.
  CModule* m_infoStore = nullptr;
};
