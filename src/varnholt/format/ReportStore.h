// The older report store of the archive: a measurement's short and long
// report texts (run-length packed before payload version 5) and its table of
// defects with codes, numbers and texts. Chunk "GtRS".
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cadrimo/CommandDispatcher.h"
#include "varnholt/format/ChunkInfo.h"
#include "varnholt/format/StoreModule.h"

class VARNHOLT_API CGtrReportStore : public CStoreModule, public CCommandDispatcherClient {
  DECLARE_DYNCREATE(CGtrReportStore)

public:
  static constexpr std::uint32_t kPayloadVersion = 5;
  // A defect text keeps at most 79 bytes.
  static constexpr std::size_t kDefectTextBytes = 80;
  static constexpr std::size_t kReportLimit = 5890;
  // The seven texts of a defect.
  enum Text { kMode, kChannel, kLocation, kDefectText, kInstrument, kParameter, kUnit, kTexts };

  CGtrReportStore();
  ~CGtrReportStore() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void OnPopupDialog() override;
  int ReadChunk(CFile& file) override;
  int WriteChunk(CFile& file, int withSubchunks) override;
  void ResetContent() override;
  void FillDataContent() { HabeDatenErhalten(false); }
  // The index entry of this chunk: its start, data kind 4, whether it
  // holds data, and the store's user-interface name for location and
  // instrument.
  void ChunkInfoSetzen(CGtrDataChunkInfo* info) const;

  void BerichtEintragen(const CString& text, bool longText);
  void BerichteManipulieren(const CGtrReportStore& other);
  void FehlerBerichtErstellen();
  const CString& FehlerBericht() const { return m_report; }

  const char* KurzBericht() const { return m_short.c_str(); }
  const char* LangBericht() const { return m_long.c_str(); }
  std::uint32_t KurzKapazitaet() const { return m_shortCapacity; }
  std::uint32_t LangKapazitaet() const { return m_longCapacity; }
  std::uint32_t PayloadVersion() const { return m_payloadVersion; }

  int FehlerAnzahl() const { return static_cast<int>(m_codes.size() / 3); }
  int Fehlercode(int i) const { return Int(i, 0); }
  int FehlerExtern(int i) const { return Int(i, 1); }
  int Fehlergruppe(int i) const { return Int(i, 2); }
  // Code, external code and group of each defect.
  const std::int32_t* Fehlercodes() const { return m_codes.data(); }
  float FehlerWert(int i) const { return Float(i, 0); }
  float FehlerGrenze(int i) const { return Float(i, 1); }
  float FehlerPosition(int i) const { return Float(i, 2); }
  const wchar_t* FehlerGang(int i) const { return DefectText(i, kMode); }
  const wchar_t* FehlerKanal(int i) const { return DefectText(i, kChannel); }
  const wchar_t* FehlerOrt(int i) const { return DefectText(i, kLocation); }
  const wchar_t* FehlerText(int i) const { return DefectText(i, kDefectText); }
  const wchar_t* FehlerInstrument(int i) const { return DefectText(i, kInstrument); }
  const wchar_t* FehlerParameter(int i) const { return DefectText(i, kParameter); }
  const wchar_t* FehlerEinheit(int i) const { return DefectText(i, kUnit); }
  bool HatFehlerTexte() const { return m_payloadVersion >= 3; }
  bool HatPalvorn() const { return m_payloadVersion >= 4; }

  // The text in the archive code page, in one buffer of 80 characters per
  // thread that the next call overwrites.
  static const wchar_t* WText(const char* text);

  // Unpacks one zero-terminated text from source[0, size) into target, at
  // most capacity - 1 bytes; returns the offset after its terminator.
  std::size_t TextDekomprimieren(std::string& target, const std::uint8_t* source, std::size_t size,
                                 std::uint32_t capacity) const;
  // Appends the text and its terminator; returns that length.
  std::size_t TextKomprimieren(std::string& target, const std::string& source) const;

private:
  int Int(int i, int k) const;
  float Float(int i, int k) const;
  const wchar_t* DefectText(int i, Text kind) const;
  CString DefectWide(int i, Text kind) const;
  void ResizeDefects(std::size_t n);
  bool ReadPacked(CFile& file);
  void ReadDefectText(CFile& file, std::string& out);

  std::string m_short;
  std::uint32_t m_shortCapacity = 0;
  std::string m_long;
  std::uint32_t m_longCapacity = 0;
  std::string m_packed;
  std::uint32_t m_packCapacity = 0;
  CString m_report;
  std::uint32_t m_payloadVersion = kPayloadVersion;
  CString m_noDefects;
  CString m_defectCount;
  std::vector<std::int32_t> m_codes;
  std::vector<float> m_numbers;
  std::vector<std::string> m_texts[kTexts];
};
