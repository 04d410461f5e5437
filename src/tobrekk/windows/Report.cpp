/*
 * Turns the errors held by the result shop into a report, in two forms built side by side: rows
 * for display and one running text, with the error keys collected alongside. Rebuild writes the
 * header, then adds either a single section over all modes or one section per mode, and each
 * section adds its error lines. The rows come from a pool that the next Rebuild uses again, so row
 * pointers must not be kept across it. A separate registry, guarded by a mutex, gives texts
 * numeric handles through which they can be read.
 */
#include "tobrekk/windows/Report.h"

#include <cadrimo/TestState.h>
#include <dovrane/Formatting.h>
#include <fannulo/PrWin.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <random>

#include "tobrekk/engine/ResultShop.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/windows/LibResources.h"

#include "resource.h"

namespace {

constexpr UINT kDefectCodeUndefinedText = 10027;
constexpr unsigned kFunctionModeFlag = 0x100;

// Turns a null name into an empty text, so the result can be formatted and joined.
const wchar_t* ReportName(const wchar_t* text) { return text ? text : L""; }

CString Hyphens() { return CString(L'-', CReportContent::kHyphens); }

}  // namespace

CReportContent::CReportContent() {
  // The size must not start at zero, because NextRow grows the pool by doubling it.
  m_pool.resize(16, nullptr);
  resultNames[4] = L"Result code?";
}

CReportContent::~CReportContent() {
  for (row_t* row : m_pool)
    delete row;
}

// Codes outside 0 to 3 share entry 4: both -1 and 7 give "Result code?".
const CString& CReportContent::ResultName(int code) const { return resultNames[code >= 0 && code <= 3 ? code : 4]; }

// Rows are made on first use and kept: a rebuild only starts the count
// again, so a report of the same size allocates nothing.
CReportContent::row_t* CReportContent::NextRow() {
  // The pool holds pointers, so growing it, say from 16 to 32, leaves rows already handed out
  // where they are. The slot reference below is taken only afterwards, since a resize would
  // invalidate it.
  if (m_poolUsed == m_pool.size())
    m_pool.resize(m_pool.size() * 2, nullptr);
  row_t*& slot = m_pool[m_poolUsed++];
  // A reused row is reset to a fresh one, so no field of the former report shows through.
  if (!slot) {
    slot = new row_t;
    ++m_poolMade;
  } else {
    *slot = row_t();
  }
  return slot;
}

void CReportContent::BuildHeader(bool withResult) {
  type = McGetType();
  baseType = McGetBaseType();
  CString typeText = type;
  // The base type is added only when it differs: type "A1" with base "A" reads "A1 [A]".
  if (!baseType.IsEmpty() && baseType != type)
    typeText.Format(L"%s [%s]", type.GetString(), baseType.GetString());
  insertTime = McGetInsertCandidateTime();
  serial = McGetSerial();
  if (serial.IsEmpty())
    serial = L"-x-";
  // These neutral values remain when no result is asked for or no shop is set.
  result = TamrelDefs::result_not_evaluated;
  color = TamrelDefs::color_neutral;
  if (withResult && shop) {
    shop->GetResultForMode(-1, &result, &color, &resultText);
    // An empty text or a lone hyphen is replaced by the name of the result code.
    if (resultText.IsEmpty() || resultText == L"-")
      resultText = ResultName(result);
    if (options.severityGroup) {
      const int severity = shop->GetSeverityForMode(-1);
      // A severity of 3 appends " {3}"; zero and below append nothing.
      if (severity > 0) {
        CString group;
        group.Format(L" {%d}", severity);
        resultText += group;
      }
    }
    headerText.Format(L"%s %s %s %s >> %s\n", insertTime.GetString(), platform.GetString(), typeText.GetString(),
                      serial.GetString(), resultText.GetString());
  } else {
    headerText.Format(L"%s %s %s %s\n", insertTime.GetString(), platform.GetString(), typeText.GetString(),
                      serial.GetString());
    resultText.Empty();
  }
  headerText += Hyphens() + L"\n";
}

void CReportContent::Rebuild() {
  BuildHeader(true);
  // The row list is emptied together with the pool count, as its pointers refer to rows that are
  // about to be filled again.
  rows.clear();
  m_poolUsed = 0;
  lineText.Empty();
  if (shop && shop->HasErrors(-1))
    lineText = columnHeader + L"\n";
  keys.clear();
  if (options.sortByPriority) {
    // Mode -1 stands for all modes: one section, sorted by priority across them and without a mode
    // heading.
    AddModeSection(-1);
  } else if (shop) {
    std::vector<int> modes;
    for (const auto& [mode, name] : m_params.Mode())
      modes.push_back(mode.idx[0]);
    if (shop->FunctionModesFirst()) {
      // Each function step moves to the front in turn, so they end up
      // first in reverse table order.
      const auto& properties = m_params.ModeProperty();
      // With modes 1, 2, 3, 4 and the flag on 2 and 4, the order becomes 4, 2, 1, 3. The rest keep
      // their table order.
      std::vector<int> ordered;
      for (const int mode : modes) {
        // Properties are kept by base mode, so a virtual mode is translated before the search.
        const auto record = properties.find(QIdx1(m_params.VirtMode2BaseMode(mode)));
        if (record != properties.end() && (record->second.flags & kFunctionModeFlag))
          ordered.insert(ordered.begin(), mode);
      }
      for (const int mode : modes)
        if (std::find(ordered.begin(), ordered.end(), mode) == ordered.end())
          ordered.push_back(mode);
      modes.swap(ordered);
    }
    for (const int mode : modes)
      if (shop->GetModeState(mode) > 0 || shop->HasErrors(mode))
        AddModeSection(mode);
  }
  lineText += L"\n";
}

// A mode without errors gets a heading row only with the allModes option. The heading goes into
// the rows alone; in the running text each error line names its mode itself.
void CReportContent::AddModeSection(int mode) {
  if (!shop)
    return;
  const bool errors = shop->HasErrors(mode);
  if (!errors && !options.allModes)
    return;
  if (mode != -1) {
    row_t* row = NextRow();
    row->Text = ReportName(m_params.ModeName(mode));
    TamrelDefs::result_color_t colour = TamrelDefs::color_neutral;
    shop->GetResultForMode(mode, nullptr, &colour, nullptr);
    row->Farbe = colour;
    row->ModeZeile = true;
    rows.push_back(row);
  }
  if (!errors)
    return;
  std::vector<CResultShop::error_entry_t> entries;
  shop->GetErrors(entries, CResultShop::sort_priority, mode);
  // Code 0 is reported to the detail output, yet its entry still becomes an error line below.
  for (const auto& entry : entries)
    if (entry.error.code() == 0) {
      PrWin::Output(PrWin::Detail, L"Defect code 0 emerged! (%s %s %s)\n", ReportName(m_params.ModeName(entry.key.Mode())),
                    ReportName(m_params.InstrumentName(entry.key.Instrument())),
                    ReportName(m_params.LocationName(entry.key.Location())));
    }
  for (const auto& entry : entries)
    AddErrorLine(entry.key, entry.error, mode == -1);
}

void CReportContent::AddErrorLine(const QClavis& key, const TobrekkStoreError& error, bool allModes) {
  keys.push_back(key);
  const int code = error.code();
  const auto& codes = m_params.ErrorCode();
  const auto record = codes.find(QIdx1(code));
  CString codeText;
  int shown = code;
  // A code missing from the table is shown by its own number with a stock text. Known codes show
  // their external number unless internal codes are wanted.
  if (record == codes.end()) {
    codeText.Format(L"%d: %s", code, LoadLibString(kDefectCodeUndefinedText).GetString());
  } else {
    codeText = record->second.text;
    shown = options.internalCodes ? code : record->second.ext_code;
  }
  CString location, instrument;
  m_params.FormatLocaChanText(location, key, mixedLocations);
  m_params.FormatInstrParamText(instrument, key);
  // -1 means no colour of its own. It stays so without the severity option or for an unknown code;
  // a known code whose group is missing turns red.
  int colour = -1;
  if (options.severityGroup && record != codes.end()) {
    const auto& groups = m_params.SeverityProperty();
    const auto group = groups.find(QIdx1(record->second.group));
    colour = group != groups.end() ? static_cast<int>(group->second.color) : TamrelDefs::color_red;
  }
  const CString modeName = ReportName(m_params.ModeName(key.Mode()));
  const CString sensor = ReportName(m_params.ApplicationSignalName(key.ApplicationSignal()));

  row_t* row = NextRow();
  row->Code.Format(L"%d", shown);
  row->CodeNummer = shown;
  // The mode name stands before the error text in the common section, and otherwise opens the
  // description, so it appears once per row.
  row->Text = allModes ? modeName + L" " + codeText : codeText;
  CString description;
  auto part = [&description](const CString& text) {
    if (!description.IsEmpty())
      description += L" ";
    description += text;
  };
  if (!allModes)
    part(modeName);
  part(instrument);
  part(location);
  if (options.sensorInfo)
    part(sensor);
  // Only the row's description is cut to length; the running text gets the parts in full.
  row->Spezifikation = description.Left(kMaxDescription);
  row->Wert = error.value();
  row->Grenze = error.limit();
  row->LernMittelwert = error.average();
  if (CTobrekkValueStore* store = CEvStoreServer<CTobrekkValueStore>::Object().Store(-1))
    row->Einheit = store->GetMeasuringUnit(key).prefixunit(false);
  const CString position = PositionText(error.position());
  row->Position = position;
  for (int i = 0; i < 6; ++i)
    row->Clavis[i] = key.idx[i];
  row->ModeZeile = false;
  row->Farbe = colour;
  rows.push_back(row);

  // One pattern is made from all three numbers, so value, limit and average print in the same
  // format.
  const std::wstring pattern = Formatting::format_string(
      Formatting::abs_max({error.value(), error.limit(), error.average()}), 3, 6);
  CString line, number;
  line.Format(L"%4d %5s %-40s ", shown, modeName.GetString(), codeText.GetString());
  number.Format(pattern.c_str(), static_cast<double>(error.value()));
  line += number + L"/";
  number.Format(pattern.c_str(), static_cast<double>(error.limit()));
  line += number + L" [";
  number.Format(pattern.c_str(), static_cast<double>(error.average()));
  line += number + L"] " + row->Einheit + L" @" + position + L" " + instrument + L" " + location + L" " + sensor +
          L"\n";
  lineText += line;
}

CString CReportContent::PositionText(const MetricData::positions_t& positions) {
  // Groups in their order of display: 4, 2 (set points), 3 (trigger
  // positions), 1 and 5; trigger positions replace the set points.
  std::vector<CString> groups[4];
  for (const auto& dim : positions) {
    const int type = static_cast<int>(dim.type);
    if (type < 1 || type > 5)
      continue;
    CString item = Formatting::format(dim.value, 3, 6) + L" " + dim.unit.prefixunit(false);
    // Maps the type to its place in the display order: 4, 2, 3 take places 0, 1, 2, and types 1
    // and 5 share place 3.
    const int group = type == 4 ? 0 : type == 2 ? 1 : type == 3 ? 2 : 3;
    groups[group].push_back(item);
  }
  if (!groups[2].empty())
    groups[1].clear();
  CString text;
  std::size_t items = 0;
  for (const auto& group : groups) {
    if (group.empty())
      continue;
    if (!text.IsEmpty())
      text += L" | ";
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (i)
        text += L", ";
      text += group[i];
    }
    items += group.size();
  }
  // Brackets appear from two items on. One item A of type 4 with set points B and C gives "(A | B,
  // C)"; a trigger position D as well gives "(A | D)"; A alone stays "A".
  if (items > 1)
    text = L"(" + text + L")";
  return text;
}

// ---- the handles of report texts

namespace {

struct CTextRegistry {
  std::mutex lock;
  std::map<std::int64_t, const CString*> texts;
  // The upper half tells this run from others: a handle kept in a saved
  // sea never names a text of a later run.
  const std::int64_t run = [] {
    std::random_device source;
    // The mask keeps the sign bit clear and the set bit keeps the upper half from being zero, so
    // handles are positive and never 0.
    return static_cast<std::int64_t>((source() & 0x7FFFFFFFu) | 0x1000u) << 32;
  }();
  std::int64_t next = 1;
};

// Made on the first call, so static objects in other files can register texts during start-up.
CTextRegistry& Registry() {
  static CTextRegistry registry;
  return registry;
}

}  // namespace

namespace ReportTexts {

// Keeps the pointer and not a copy: the text must stay alive until its handle is forgotten. The
// handle joins the run's upper half with a counter in the lower half.
std::int64_t Register(const CString* text) {
  CTextRegistry& registry = Registry();
  const std::lock_guard<std::mutex> held(registry.lock);
  const std::int64_t handle = registry.run | (registry.next++ & 0xFFFFFFFF);
  registry.texts[handle] = text;
  return handle;
}

// Takes the same lock as Read, so once this returns no reader is still copying the text and its
// owner may destroy it. An unknown handle changes nothing.
void Forget(std::int64_t handle) {
  CTextRegistry& registry = Registry();
  const std::lock_guard<std::mutex> held(registry.lock);
  registry.texts.erase(handle);
}

// Copies the text while the lock is held. For an unknown or forgotten handle it returns false and
// leaves the caller's text as it was.
bool Read(std::int64_t handle, CString& text) {
  CTextRegistry& registry = Registry();
  const std::lock_guard<std::mutex> held(registry.lock);
  const auto found = registry.texts.find(handle);
  if (found == registry.texts.end())
    return false;
  text = *found->second;
  return true;
}

}  // namespace ReportTexts
