/*
 * Fills, formats, sorts and deletes defect reports held in a fixed set of slots. Naechster hands
 * out the next free slot, Fillin stores the measured values, BerichteFormatieren builds the text
 * lines and PrWinAusgabe prints them. Reports stay in the slot array, while a parallel view of
 * pointers carries the display order, so sorting moves no report. The first m_count slots are in
 * use; Neu and Loeschen blank the slots they give up and put the view back in array order, which
 * undoes an earlier Ordnen.
 */
#include "varnholt/format/DefectReport.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "fannulo/PrWin.h"
#include "varnholt/format/ProtocolItem.h"

IMPLEMENT_DYNAMIC(CDefectReportOrdner, CObject)

namespace DefectReportText {

// Copies at most n - 1 characters and the terminator.
void CopyCut(wchar_t* target, std::size_t n, const wchar_t* source) {
  // A null source counts as empty text. n must be at least 1, because n - 1 is unsigned and would
  // wrap at 0. With n = 8, a text of 10 characters is cut to 7 and the terminator goes to index 7.
  const std::size_t length = source ? std::min(std::wcslen(source), n - 1) : 0;
  if (length)
    std::wmemcpy(target, source, length);
  target[length] = 0;
}

// A number as printf gives it, but "inf", "-inf" or "nan" where the C
// runtime would print its own forms.
CString Number(const wchar_t* format, double v) {
  if (std::isnan(v))
    return L"nan";
  if (std::isinf(v))
    return v > 0 ? L"inf" : L"-inf";
  CString text;
  text.Format(format, v);
  return text;
}

}  // namespace DefectReportText

using DefectReportText::CopyCut;

// ------------------------------------------------------------ CDefectReport

void CDefectReport::Clear() {
  m_palvorn.clear();
  m_code = m_type = 0;
  m_value = m_limit = m_place = m_average = m_fExtra = 0;
  m_iExtra = m_priority = m_group = m_extern = 0;
  // An empty first character is enough to empty each text. For the report line it also matters to
  // BerichteFormatieren, which formats only reports whose text is still empty.
  m_unit[0] = m_defectText[0] = m_reportLine[0] = 0;
  m_timeStamp = 0;
}

void CDefectReport::Unit(const wchar_t* unit) { CopyCut(m_unit, kUnitChars, unit); }

void CDefectReport::SetFehlertext(const wchar_t* text) { CopyCut(m_defectText, kTextChars, text); }

// Sets the measurement part only: defect text, priority, group and external number keep what they
// held. A null unit likewise leaves the present unit in place.
void CDefectReport::Fillin(const CPalvornMFC& key, int code, int type, float value, float limit, float place,
                           float average, const wchar_t* unit) {
  m_palvorn = key;
  m_code = code;
  m_type = type;
  m_value = value;
  m_limit = limit;
  m_place = place;
  m_average = average;
  if (unit)
    Unit(unit);
  m_timeStamp = GetTickCount();
}

void CDefectReport::Fillin(const CProtocolItem& item, int code, int type) {
  Fillin(item.Palvorn(), code, type, item.Value(), item.Limit(), item.Position(), item.Average(), item.Unit());
}

// The item's type becomes kDefectReport and the report's own m_type is not handed over, which is
// why the Fillin that reads an item takes code and type as arguments.
void CDefectReport::InProtokollWandeln(CProtocolItem& item, int entryNumber) const {
  item.Palvorn(m_palvorn);
  item.SetType(CProtocolItem::kDefectReport);
  item.Label(m_palvorn.Location());
  item.EntryNumber(entryNumber);
  item.SetDefectValues(m_code, m_extern, m_group, m_priority);
  item.Value(m_value);
  item.Limit(m_limit);
  item.Average(m_average);
  item.Position(m_place);
  item.Unit(m_unit);
  item.Specification(m_defectText);
  item.Measured(true);
}

// An empty part of the key matches anything, so a key with only a mode set matches all reports of
// that mode. The test is one-sided: a part set in the key does not match an empty part in the
// report.
bool CDefectReport::PalvornGleich(const CPalvornMFC& key) const {
  // The declared pointer type selects the const getters, since Mode and its like are also
  // overloaded as setters.
  const CString& (CPalvornMFC::*const parts[])() const = {&CPalvornMFC::Mode, &CPalvornMFC::Channel,
                                                           &CPalvornMFC::Location, &CPalvornMFC::Instrument,
                                                           &CPalvornMFC::Parameter};
  for (const auto part : parts)
    if (!(key.*part)().IsEmpty() && (key.*part)() != (m_palvorn.*part)())
      return false;
  return true;
}

// The buffer must have room for kSimpleChars wide characters; longer text is cut.
const wchar_t* CDefectReport::FormatSimple(wchar_t* buffer) const {
  CString text;
  text.Format(L"%s %s %s %s %s %5.2f/%5.2f", m_palvorn.Mode(), m_palvorn.Channel(), m_palvorn.Location(),
              m_palvorn.Instrument(), m_palvorn.Parameter(), static_cast<double>(m_value),
              static_cast<double>(m_limit));
  CopyCut(buffer, kSimpleChars, text);
  return buffer;
}

// With both parts present, location "A1" and channel "C" give "  A1 (C)", the location padded to
// four characters. With one part present it stands alone, unpadded; with neither the text is
// empty.
CString CDefectReport::PlaceText() const {
  const CString& location = m_palvorn.Location();
  const CString& channel = m_palvorn.Channel();
  CString text;
  if (!location.IsEmpty() && !channel.IsEmpty())
    text.Format(L"%4s (%s)", location, channel);
  else
    text = location.IsEmpty() ? channel : location;
  return text;
}

void CDefectReport::FormatReport(int) {
  const double value = m_value, limit = m_limit, average = m_average;
  const CString& mode = m_palvorn.Mode();
  const CString& parameter = m_palvorn.Parameter();
  // The cast truncates, so adding a half first rounds a positive place to the nearest integer:
  // 12.6 becomes 13.1 and then 13.
  const int rounded = static_cast<int>(m_place + 0.5f);
  CString line;
  switch (m_type) {
    case 1: {
      CString place;
      place.Format(L"%6.2f", static_cast<double>(m_place));
      line.Format(L"%3d  %-37s %4s %5.1f/%5.1f/%5.1f %s %7s %s %s", m_extern, m_defectText, mode, value, limit,
                  average, m_unit, place, parameter, PlaceText());
      break;
    }
    case 2:
      line.Format(L"%3d  %-37s %4s %5.1f/%5.1f/%5.1f %s  %s %s %s", m_extern, m_defectText, mode, value, limit,
                  average, m_unit, m_palvorn.Instrument(), parameter, PlaceText());
      break;
    // Adds the deviation as a percentage of the limit: value 12 against limit 10 gives 2 * 100 /
    // 10 = 20.0. Value and limit both 0 give "nan".
    case 4: {
      // A limit of 0 gives "inf" rather than the C runtime's own form.
      const CString percent = DefectReportText::Number(L"%3.1f", std::fabs(value - limit) * 100.0 / limit);
      line.Format(L"%3d  %-37s %4s %5.1f/%5.1f %s (%s%%) %s", m_extern, m_defectText, mode, value, limit, m_unit,
                  percent, m_palvorn.Channel());
      break;
    }
    case 5:
      line.Format(L"%3d  %-37s %4s %5.1f/%5.1f %s  ->%6d %s", m_extern, m_defectText, mode, value, limit, m_unit,
                  rounded, PlaceText());
      break;
    case 6:
      line.Format(L"%3d  %-37s %4s %s", m_extern, m_defectText, mode, PlaceText());
      break;
    case 7:
      line.Format(L"%3d  %-37s %4s %5.1f/%5.1f %s  ->%6d %s (%s)", m_extern, m_defectText, mode, value, limit,
                  m_unit, rounded, parameter, PlaceText());
      break;
    // A summary line: here m_code carries the number of reports, not a defect code.
    case 100:
      line.Format(L"%d Berichte insgesamt.", m_code);
      break;
    default:
      line.Format(L"%3d  %-37s %4s %5.1f/%5.1f", m_extern, m_defectText, mode, value, limit);
      break;
  }
  CopyCut(m_reportLine, kLineChars, line);
}

// ------------------------------------------------------------ CDefectReportOrdner

CDefectReportOrdner::CDefectReportOrdner(int capacity)
    : m_capacity(std::max(capacity, 0)),
      m_reports(static_cast<std::size_t>(m_capacity)),
      m_view(static_cast<std::size_t>(m_capacity)),
      m_second(static_cast<std::size_t>(m_capacity)) {
  ViewInArrayOrder();
}

CDefectReportOrdner::~CDefectReportOrdner() = default;

// The view points into m_reports, so it stays valid only while that array keeps its size.
void CDefectReportOrdner::ViewInArrayOrder() {
  for (std::size_t i = 0; i < m_view.size(); ++i)
    m_view[i] = &m_reports[i];
}

CDefectReport* CDefectReportOrdner::Naechster() {
  if (m_count >= m_capacity)
    return nullptr;
  return &m_reports[static_cast<std::size_t>(m_count++)];
}

// Counts by prefix: "B" counts modes "B" and "BW" alike. Null asks for the total, while an empty
// text counts nothing.
int CDefectReportOrdner::Anzahl(const wchar_t* mode) const {
  if (!mode)
    return m_count;
  const std::size_t n = std::wcslen(mode);
  if (n == 0)
    return 0;
  int count = 0;
  for (int i = 0; i < m_count; ++i) {
    const CString& own = m_reports[static_cast<std::size_t>(i)].Palvorn().Mode();
    // The length test comes first so that the comparison never reads past a shorter mode.
    if (static_cast<std::size_t>(own.GetLength()) >= n && std::wmemcmp(own.GetString(), mode, n) == 0)
      ++count;
  }
  return count;
}

void CDefectReportOrdner::Neu() {
  for (int i = 0; i < m_count; ++i)
    m_reports[static_cast<std::size_t>(i)].Clear();
  ViewInArrayOrder();
  m_count = 0;
  m_open = true;
}

void CDefectReportOrdner::Ordnen() {
  // Starting from array order makes ties independent of earlier sorts: the stable sort leaves
  // equal reports in the order they were entered. The comparison puts the greatest first.
  ViewInArrayOrder();
  std::stable_sort(m_view.begin(), m_view.begin() + m_count,
                   [](const CDefectReport* a, const CDefectReport* b) { return *a > *b; });
}

void CDefectReportOrdner::BerichteFormatieren() {
  for (int i = 0; i < m_count; ++i) {
    CDefectReport& report = m_reports[static_cast<std::size_t>(i)];
    if (!report.Berichtstext()[0])
      report.FormatReport(m_formatMode);
  }
}

template <class Pred>
int CDefectReportOrdner::Loeschen(Pred remove) {
  int kept = 0;
  for (int i = 0; i < m_count; ++i) {
    CDefectReport& report = m_reports[static_cast<std::size_t>(i)];
    if (remove(report))
      continue;
    // Closes gaps in place and keeps the order. Removing slots 1 and 3 of five moves 2 to 1 and 4
    // to 2, then blanks 3 and 4 and returns 2. The test skips copying a report onto itself.
    if (kept != i)
      m_reports[static_cast<std::size_t>(kept)] = report;
    ++kept;
  }
  const int removed = m_count - kept;
  for (int i = kept; i < m_count; ++i)
    m_reports[static_cast<std::size_t>(i)].Clear();
  m_count = kept;
  ViewInArrayOrder();
  return removed;
}

int CDefectReportOrdner::BerichteLoeschen(const CPalvornMFC& key) {
  return Loeschen([&](const CDefectReport& r) { return r.PalvornGleich(key); });
}

// Matches the whole mode, unlike the prefix count in Anzahl. An empty mode sets no condition in
// the key.
int CDefectReportOrdner::ModeLoeschen(const CString& mode) {
  CPalvornMFC key;
  key.Mode(mode);
  return BerichteLoeschen(key);
}

int CDefectReportOrdner::GruppeLoeschen(int group) {
  return Loeschen([&](const CDefectReport& r) { return r.Gruppe() == group; });
}

// Prints in view order, so the number shown is the rank after Ordnen, not the slot.
void CDefectReportOrdner::PrWinAusgabe() const {
  PrWin::Output(PrWin::General, L"Fehlerberichte: -------------------\n");
  for (int i = 0; i < m_count; ++i)
    PrWin::Output(PrWin::General, L"%d: %s\n", i, m_view[static_cast<std::size_t>(i)]->Berichtstext());
}
