// The result list of the query dialog: the notice for large results, the
// rows with their configured columns, the widths that follow the window and
// the sorting by a header click.
#include "orvanel/db/TirrelQueryDialog.h"

#include <wessamir/maindata/MeasurementReaders.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "orvanel/archive/DllStrings.h"
#include "resource.h"

namespace {

// Where the one-pixel steps of the fit go next, kept from one fit to the
// next so that the rounding rest does not always land on one column.
int g_tirrelFitCursor = 1;
// Direction of the last fit that had pixels left over: 1 when they were handed out, -1 when they
// were taken back. A fit in the other direction begins on the column where the last one stopped.
int g_tirrelFitSign = 1;

// SortItems passes the item data of two rows, which FillResultList sets to the measurement ids,
// and the address of the map as the third value. An id without an entry in the map counts as time
// 0 and so sorts before every later time.
int CALLBACK TirrelCompareTimes(LPARAM first, LPARAM second, LPARAM times) {
  const auto& map = *reinterpret_cast<const std::map<long, __time64_t>*>(times);
  const auto a = map.find(static_cast<long>(first));
  const auto b = map.find(static_cast<long>(second));
  const __time64_t ta = a == map.end() ? 0 : a->second;
  const __time64_t tb = b == map.end() ? 0 : b->second;
  return ta < tb ? -1 : (ta > tb ? 1 : 0);
}

}  // namespace

void CTirrelQueryDialog::ResetFitState() {
  g_tirrelFitCursor = 1;
  g_tirrelFitSign = 1;
}

// The count is stored before the window is looked at, so m_matchCount is right for a hidden or
// missing window too. m_showing turns a nested call into a plain return.
void CTirrelQueryDialog::ShowResults() {
  if (m_showing)
    return;
  m_showing = true;
  try {
    const int count = m_resultTable->Rows();
    m_matchCount = static_cast<ULONGLONG>(count);
    if (GetSafeHwnd()) {
      SetDlgItemInt(IDC_TIRR_COUNT, static_cast<UINT>(count), FALSE);
      // An empty result takes the filling path as well and gets its column headers instead of the
      // notice. With AutoDisplayMax at 300, a result of 300 measurements is listed and one of 301
      // brings the notice.
      if (count <= 0 || static_cast<std::uint32_t>(count) <= static_cast<std::uint32_t>(m_settings.AutoDisplayMax)) {
        FillResultList();
      } else {
        // The notice is the header text of a single column without rows. m_notice lets
        // SortByColumn treat a click on that header as the wish to see the list after all.
        m_listAssi.DeleteAll();
        CString number;
        number.Format(L"%d", count);
        m_listAssi.AddColumn(FormatDllString1(IDS_TIRREL_TOO_MANY, number), LVCFMT_LEFT, CString());
        m_notice = true;
      }
    }
  } catch (const CDatabaseAccessorException& error) {
    ShowDatabaseError(error);
  }
  m_showing = false;
}

// The measurement reader drives the rows. The additional values and the modes
// are read first into maps by ident (the first value of a key wins), so that
// a measurement with two values of a key, or one the measurement reader does
// not deliver, cannot put the side readers out of step with the rows.
void CTirrelQueryDialog::FillResultList() {
  if (!GetSafeHwnd())
    return;
  CWaitCursor wait;
  // ShowResults calls with the flag already set, SortByColumn without it. The old value is put
  // back at the end, so that the inner call does not end the outer one's protection.
  const bool wasShowing = m_showing;
  m_showing = true;
  // A shown list redraws at every insert: ten times the cost.
  m_list.ShowWindow(SW_HIDE);
  m_listAssi.DeleteAll();
  // List column 0 belongs to the check marks. A configured column i therefore sits in list column
  // i + 1, which ListColumnOfConfig computes.
  m_listAssi.AddColumn(CString(), LVCFMT_LEFT, L"M ");
  m_notice = false;
  const unsigned columns = m_columnConfig.Count();
  // Per column the longest text met so far, by number of characters; the widths are set from it
  // once all rows are in.
  m_sizingTexts.assign(columns, CString());
  try {
    // A column of a deleted key shows the first key; without keys it
    // becomes a standard column.
    for (unsigned i = 0; i < columns; ++i) {
      if (m_columnConfig.GetType(i) != CTirrelColumnConfig::ADDITIONAL)
        continue;
      const int keyId = m_columnConfig.GetValue(i);
      bool found = false;
      for (const CIdNamePair& key : m_additionalKeys)
        found = found || key.ID() == keyId;
      if (found)
        continue;
      // This changes the configuration itself, so the next ExchangeSettings(true) stores the
      // replacement. The header loop below relies on it: it uses the key it looks up without
      // testing for null.
      if (!m_additionalKeys.empty())
        m_columnConfig.Set(i, CTirrelColumnConfig::ADDITIONAL, m_additionalKeys.front().ID());
      else
        m_columnConfig.Set(i, CTirrelColumnConfig::STANDARD, 0);
    }

    std::vector<std::map<long, CString>> additionalValues(columns);
    std::map<long, CString> modes;
    bool modesRead = false;
    auto [reader, readerColumns] = m_mainData->GetMeasurementReader(*m_resultTable);

    for (unsigned i = 0; i < columns; ++i) {
      CString header;
      if (m_columnConfig.IsActive(i)) {
        switch (m_columnConfig.GetType(i)) {
          case CTirrelColumnConfig::STANDARD:
            header = readerColumns->GetColumnName(m_columnConfig.GetValue(i));
            break;
          case CTirrelColumnConfig::ADDITIONAL: {
            const CIdNamePair* key = nullptr;
            for (const CIdNamePair& candidate : m_additionalKeys)
              if (!key && candidate.ID() == m_columnConfig.GetValue(i))
                key = &candidate;
            header = key->Name();
            auto [values, column] = m_mainData->GetAdditionalColumn(*m_resultTable, *key);
            for (; !values->Empty(); values->MoveNext())
              additionalValues[i].emplace(column->m_ident.m_value, column->m_addVal.m_value);
            break;
          }
          case CTirrelColumnConfig::MODES:
            header = LoadDllString(IDS_TIRREL_MODES);
            // Several columns may show the modes; the reader is run for the first of them and the
            // map serves the others.
            if (!modesRead) {
              modesRead = true;
              if (auto modeReader = m_mainData->GetModeColumn(*m_resultTable)) {
                modes.emplace(modeReader->Ident(), modeReader->Modes());
                while (!modeReader->Empty()) {
                  modeReader->MoveNext();
                  modes.emplace(modeReader->Ident(), modeReader->Modes());
                }
              }
            }
            break;
          default:
            break;
        }
      }
      m_listAssi.AddColumn(header, LVCFMT_LEFT, CString());
      m_sizingTexts[i] = header;
      // A short header would give a very narrow column when the cells are empty, so one character
      // is added: "Date" is measured as "DateX".
      if (header.GetLength() < 5)
        m_sizingTexts[i] += L"X";
    }

    // The reader writes every row into the same column objects: their
    // values are looked up once, not per cell.
    std::vector<const CString*> standardValues(columns, nullptr);
    for (unsigned i = 0; i < columns; ++i)
      if (m_columnConfig.IsActive(i) && m_columnConfig.GetType(i) == CTirrelColumnConfig::STANDARD)
        standardValues[i] = &readerColumns->GetColumnAddress(m_columnConfig.GetValue(i)).m_value;

    for (; !reader->Empty(); reader->MoveNext()) {
      const long id = readerColumns->m_ident.m_value;
      // The id becomes the item data. The time sort and the preselection of the rapport both get
      // back from a row to its measurement through it.
      const int item = m_listAssi.AddItem(static_cast<int>(id), CString());
      for (unsigned i = 0; i < columns; ++i) {
        if (!m_columnConfig.IsActive(i))
          continue;
        const CString* text = nullptr;
        switch (m_columnConfig.GetType(i)) {
          case CTirrelColumnConfig::STANDARD:
            text = standardValues[i];
            break;
          case CTirrelColumnConfig::ADDITIONAL: {
            const auto found = additionalValues[i].find(id);
            if (found != additionalValues[i].end())
              text = &found->second;
            break;
          }
          case CTirrelColumnConfig::MODES: {
            const auto found = modes.find(id);
            if (found != modes.end())
              text = &found->second;
            break;
          }
          default:
            break;
        }
        // A measurement without a value for this key, or without modes, keeps an empty cell.
        if (!text)
          continue;
        m_listAssi.SetItemText(item, ListColumnOfConfig(i), *text);
        if (text->GetLength() > m_sizingTexts[i].GetLength())
          m_sizingTexts[i] = *text;
      }
    }
  } catch (const CDatabaseAccessorException& error) {
    // Rows added before the error stay in the list. The code below still runs, so that the widths
    // are set, the list is shown again and m_showing is restored.
    ShowDatabaseError(error);
  }

  if (columns > 0)
    m_sizingTexts[0] += L"M ";
  // After an error in the header loop the list has fewer columns than the configuration. If the
  // fourth of eight failed, the list has four with the mark column, and the loop ends after three
  // widths.
  for (unsigned i = 0; i < columns && static_cast<int>(i) + 1 < m_listAssi.Columns(); ++i)
    m_listAssi.SetColumnWidthForText(ListColumnOfConfig(i), m_columnConfig.IsActive(i) ? m_sizingTexts[i] : CString());
  FitColumnsToWidth();
  // FitColumnsToWidth shows the list only when it reaches its end. Its early returns would leave
  // the list hidden.
  m_list.ShowWindow(SW_SHOW);
  if (m_listAssi.GetItemCount() > 0) {
    try {
      PreselectRapport(m_listAssi.GetItemData(0));
    } catch (const CDatabaseAccessorException& error) {
      ShowDatabaseError(error);
    }
  }
  m_showing = wasShowing;
}

// Shares the free width among the active columns in proportion to their present widths, then
// settles the rounding rest pixel by pixel. The mark column and inactive columns keep their
// widths.
void CTirrelQueryDialog::FitColumnsToWidth() {
  if (!m_list.GetSafeHwnd())
    return;
  CHeaderCtrl* header = m_list.GetHeaderCtrl();
  const int columns = header ? header->GetItemCount() : 0;
  CRect rect;
  m_list.GetWindowRect(&rect);
  // The single column of the notice is not fitted.
  if (columns < 2 || rect.Width() <= columns)
    return;
  // List column 0 gives the index -1 and is never active.
  auto active = [this](int listColumn) {
    const int config = listColumn - 1;
    return config >= 0 && config < static_cast<int>(m_columnConfig.Count()) &&
           m_columnConfig.IsActive(static_cast<unsigned>(config));
  };

  std::vector<int> widths(static_cast<std::size_t>(columns));
  int sum = 0;
  for (int c = 0; c < columns; ++c)
    sum += widths[c] = m_list.GetColumnWidth(c);
  // A share of nothing cannot be computed.
  if (sum == 0)
    return;
  // Room is kept for a vertical scroll bar whether or not one is shown. The value is negative when
  // the columns are too wide, and the same steps then shrink them.
  const int spare = rect.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - 4 - sum;
  int remaining = spare;
  for (int c = 1; c < columns; ++c) {
    if (!active(c))
      continue;
    // With widths 20, 180 and 200 and 83 pixels to spare, the sum is 400: column 1 gains 37 and
    // column 2 gains 42. Four pixels remain, because the sum also counts the mark column, which
    // takes no share.
    int width = widths[c] + static_cast<int>(std::lround(static_cast<double>(widths[c]) * spare / sum));
    if (width <= 10)
      width = 10;
    // Counts the change really made, including a column lifted to the minimum of 10, so that the
    // pixel loop can make up for it.
    remaining -= width - widths[c];
    widths[c] = width;
  }

  if (remaining != 0) {
    const int sign = remaining > 0 ? 1 : -1;
    // The cursor may come from a fit with more columns than the list has now.
    if (g_tirrelFitCursor >= columns)
      g_tirrelFitCursor = 1;
    bool first = true;
    int left = std::abs(remaining);
    while (left > 0) {
      bool applied = false;
      for (int step = 0; step < columns - 1 && left > 0; ++step) {
        // The cursor moves before each pixel except the first one after a change of direction.
        // Widening and then narrowing by one pixel thus hits the same column twice and leaves the
        // widths as they were.
        if (!first || sign == g_tirrelFitSign) {
          if (sign > 0)
            g_tirrelFitCursor = g_tirrelFitCursor + 1 >= columns ? 1 : g_tirrelFitCursor + 1;
          else
            g_tirrelFitCursor = g_tirrelFitCursor - 1 < 1 ? columns - 1 : g_tirrelFitCursor - 1;
        }
        first = false;
        // When shrinking, a column of 11 pixels is passed over, since 10 is not above the limit;
        // when widening, a column of 10 can grow.
        if (active(g_tirrelFitCursor) && widths[g_tirrelFitCursor] + sign > 10) {
          widths[g_tirrelFitCursor] += sign;
          --left;
          applied = true;
        }
      }
      // A full round without a change means that no column is active or all active ones are at
      // their minimum. Without this exit the loop would never end.
      if (!applied)
        break;
    }
    g_tirrelFitSign = sign;
  }

  m_list.ShowWindow(SW_HIDE);
  for (int c = 0; c < columns; ++c)
    if (m_list.GetColumnWidth(c) != widths[c])
      m_list.SetColumnWidth(c, widths[c]);
  m_list.ShowWindow(SW_SHOW);
}

// The time column sorts by the measurements' times, every other column by
// its text.
void CTirrelQueryDialog::SortByColumn(int column) {
  // The click fills the list whatever its size, without regard to AutoDisplayMax. It does not
  // sort; that takes a further click.
  if (m_notice) {
    FillResultList();
    return;
  }
  const int config = column - 1;
  if (config >= 0 && config < static_cast<int>(m_columnConfig.Count()) &&
      m_columnConfig.GetType(static_cast<unsigned>(config)) == CTirrelColumnConfig::STANDARD &&
      m_columnConfig.GetValue(static_cast<unsigned>(config)) == 1) {
    try {
      std::map<long, __time64_t> times;
      auto [reader, readerColumns] = m_mainData->GetMeasurementReader(*m_resultTable);
      for (; !reader->Empty(); reader->MoveNext())
        times.emplace(readerColumns->m_ident.m_value, readerColumns->m_time.m_value.GetTime());
      // SortItems returns only when the sorting is done, so the address of the local map stays
      // valid for all comparisons. If reading the times fails, this line is not reached and the
      // rows keep their order.
      m_list.SortItems(TirrelCompareTimes, reinterpret_cast<DWORD_PTR>(&times));
    } catch (const CDatabaseAccessorException& error) {
      ShowDatabaseError(error);
    }
    return;
  }
  m_listAssi.SortByColumn(column);
}
