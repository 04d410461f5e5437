// Defect reports: one value that broke its limit, with its key, code, group,
// priority, the numbers and the report line formatted from them; and the
// folder of one measurement's reports, sorted by priority and deleted by key,
// test step or group.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <vector>

#include "varnholt/format/Palvorn.h"

class CProtocolItem;

class VARNHOLT_API CDefectReport {
public:
  static constexpr int kUnitChars = 12;
  static constexpr int kTextChars = 80;
  static constexpr int kLineChars = 120;
  static constexpr int kSimpleChars = 400;

  CDefectReport() { Clear(); }
  CDefectReport(const CDefectReport& other) = default;
  CDefectReport& operator=(const CDefectReport& other) = default;

  void Clear();
  void Fillin(const CPalvornMFC& key, int code, int type, float value, float limit, float place, float average,
              const wchar_t* unit = nullptr);
  void Fillin(const CProtocolItem& item, int code, int type);
  void InProtokollWandeln(CProtocolItem& item, int entryNumber) const;
  // Mode, channel, location, instrument and parameter of key are empty or
  // equal to this report's.
  bool PalvornGleich(const CPalvornMFC& key) const;
  // buffer holds kSimpleChars characters.
  const wchar_t* FormatSimple(wchar_t* buffer) const;
  void FormatReport(int formatMode = 0);

  int Code() const { return m_code; }
  void Code(int code) { m_code = code; }
  int Type() const { return m_type; }
  void Type(int type) { m_type = type; }
  float Value() const { return m_value; }
  void Value(float value) { m_value = value; }
  float Limit() const { return m_limit; }
  void Limit(float limit) { m_limit = limit; }
  float Place() const { return m_place; }
  void Place(float place) { m_place = place; }
  float Average() const { return m_average; }
  void Average(float average) { m_average = average; }
  float FExtra() const { return m_fExtra; }
  void FExtra(float value) { m_fExtra = value; }
  int IExtra() const { return m_iExtra; }
  void IExtra(int value) { m_iExtra = value; }
  int Gruppe() const { return m_group; }
  void Gruppe(int group) { m_group = group; }
  const CPalvornMFC& Palvorn() const { return m_palvorn; }
  void Palvorn(const CPalvornMFC& key) { m_palvorn = key; }
  const wchar_t* Unit() const { return m_unit; }
  // At most 11 characters.
  void Unit(const wchar_t* unit);
  int Prioritaet() const { return m_priority; }
  void SetPrioritaet(int priority) { m_priority = priority; }
  int Extern() const { return m_extern; }
  void SetExtern(int code) { m_extern = code; }
  const wchar_t* Fehlertext() const { return m_defectText; }
  // At most 79 characters.
  void SetFehlertext(const wchar_t* text);
  const wchar_t* Berichtstext() const { return m_reportLine; }
  std::uint32_t TimeStamp() const { return m_timeStamp; }

  bool operator<(const CDefectReport& o) const { return m_priority < o.m_priority; }
  bool operator<=(const CDefectReport& o) const { return m_priority <= o.m_priority; }
  bool operator>(const CDefectReport& o) const { return m_priority > o.m_priority; }
  bool operator>=(const CDefectReport& o) const { return m_priority >= o.m_priority; }

private:
  CString PlaceText() const;

  CPalvornMFC m_palvorn;
  std::int32_t m_code;
  std::int32_t m_type;
  float m_value;
  float m_limit;
  float m_place;
  float m_average;
  float m_fExtra;
  std::int32_t m_iExtra;
  wchar_t m_unit[kUnitChars];
  std::int32_t m_priority;
  std::int32_t m_group;
  std::int32_t m_extern;
  wchar_t m_defectText[kTextChars];
  wchar_t m_reportLine[kLineChars];
  std::uint32_t m_timeStamp;
};

class VARNHOLT_API CDefectReportOrdner : public CObject {
  DECLARE_DYNAMIC(CDefectReportOrdner)

public:
  explicit CDefectReportOrdner(int capacity);
  ~CDefectReportOrdner() override;

  // The next free report, counted as in use; null when the folder is full.
  CDefectReport* Naechster();
  CDefectReport& Bericht(int i) { return m_reports[static_cast<std::size_t>(i)]; }
  CDefectReport& operator[](int i) { return Bericht(i); }
  // Report i in the order of Ordnen.
  CDefectReport& G(int i) { return *m_view[static_cast<std::size_t>(i)]; }
  CDefectReport* Berichte() { return m_reports.data(); }
  int Anzahl() const { return m_count; }
  // The reports whose mode begins with the text; 0 for an empty text.
  int Anzahl(const wchar_t* mode) const;
  int Kapazitaet() const { return m_capacity; }
  bool BerichtOffen() const { return m_open; }
  void BerichtOffen(bool open) { m_open = open; }
  int FormatMode() const { return m_formatMode; }
  void FormatMode(int mode) { m_formatMode = mode; }

  void Neu();
  void Ordnen();
  void BerichteFormatieren();
  int BerichteLoeschen(const CPalvornMFC& key);
  int ModeLoeschen(const CString& mode);
  int GruppeLoeschen(int group);
  void PrWinAusgabe() const;

private:
  template <class Pred>
  int Loeschen(Pred remove);
  void ViewInArrayOrder();

  int m_capacity;
  int m_formatMode = 0;
  bool m_open = true;
  std::vector<CDefectReport> m_reports;
  std::vector<CDefectReport*> m_view;
  std::vector<CDefectReport> m_second;
  int m_count = 0;
};
