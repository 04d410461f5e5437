// The query chain of the query dialog: the first query with its time
// bounds, the refinements by categories, modes and additional criteria,
// and the value lists of the criteria rows.
#include "orvanel/db/TirrelQueryDialog.h"

#include <framework/Resources.h>

#include "orvanel/db/MultiselectionDialog.h"
#include "resource.h"

namespace {

bool TirrelSameIdAndName(const CIdNamePair& a, const CIdNamePair& b) { return a.ID() == b.ID() && a.Name() == b.Name(); }

bool TirrelContains(const CIdNamePairList& list, const CIdNamePair& pair) {
  for (const CIdNamePair& entry : list)
    if (TirrelSameIdAndName(entry, pair))
      return true;
  return false;
}

// The local time of the day's date with the time's time of day: composed
// from fields, so that a day of a clock change keeps its hours.
CTime TirrelCompose(const CTime& date, const CTime& time) {
  return CTime(date.GetYear(), date.GetMonth(), date.GetDay(), time.GetHour(), time.GetMinute(), time.GetSecond());
}

const wchar_t kTirrelSelectAllRows[] = L"Bitte selektieren Sie in allen Auswahlboxen einen Eintrag aus der Liste";
const wchar_t kTirrelLongSerialGerman[] =
    L"Sie haben sehr viel Text in das Seriennummern-Feld eingegeben. M\x00F6glicherweise ist der Assistent "
    L"\x201ESeriennummern-Abfrage\x201C hierf\x00FCr besser geeignet.\nM\x00F6" L"chten Sie dennoch mit der Abfrage "
    L"fortfahren?";
const wchar_t kTirrelLongSerialEnglish[] =
    L"You have entered a very long text into the Serial Number field. Consider using the \x2018Query Serial "
    L"Numbers\x2019 Wizard function.\nDo you want to proceed with your query?";

}  // namespace

bool CTirrelQueryDialog::AskLongSerial() {
  const wchar_t* text = AfxGetResourceLanguage() == 1031 ? kTirrelLongSerialGerman : kTirrelLongSerialEnglish;
  return AfxMessageBox(text, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

long CTirrelQueryDialog::RunBaseQuery(CTemporaryTable& target) {
  const CTime kFirst(1970, 1, 2, 0, 0, 0);
  const CTime kLast(2038, 1, 17, 0, 0, 0);
  if (m_timespanKind == 1) {
    m_toDate = m_fromDate;
    m_fromTime = CTime(1980, 1, 1, 0, 0, 0);
    m_toTime = CTime(1979, 12, 31, 23, 59, 0);
  }
  CTime from = TirrelCompose(m_fromDate, m_fromTime);
  // The whole minute shown in the to time is included.
  CTime to = m_timespanKind == 4 ? Now() : CTime(TirrelCompose(m_toDate, m_toTime).GetTime() + 60);
  if (m_timespanKind == 2)
    to = kLast;
  if (m_timespanKind == 3 || m_timespanKind == 4)
    from = kFirst;

  CMainDataTable::RunQueryMode mode = CMainDataTable::All;
  if (m_settings.QuickAndDirtyQueries.Value()) {
    if (m_timespanKind == 2)
      mode = CMainDataTable::Oldest;
    else if (m_timespanKind >= 3)
      mode = CMainDataTable::Newest;
  }

  CString serial = m_useSerial ? m_serial : CString();
  if (serial.GetLength() > kSerialQuestionLength && !AskLongSerial()) {
    m_serial.Empty();
    if (GetSafeHwnd())
      SetDlgItemText(IDC_TIRR_SERIAL, L"");
    return 0;
  }
  const bool byBaseType = m_settings.QueryForBaseTypes.Value();
  return m_mainData->RunQuery(target, from, to, byBaseType ? m_baseTypes->Selected() : m_types->Selected(),
                              m_benches->Selected(), serial, m_restrictionTable.get(), mode, byBaseType);
}

void CTirrelQueryDialog::ExecuteQuery() {
  DisarmCountdown();
  EnableQueryControls(true, false);
  ExchangeSettings(true);
  CWaitCursor wait;
  bool refresh = true;
  try {
    CTemporaryTable base(m_connection, L"TTB");
    // The intermediate tables are made when a step first needs them.
    std::unique_ptr<CTemporaryTable> tmpTable, bmTable;
    auto tmp = [&]() -> CTemporaryTable& {
      if (!tmpTable)
        tmpTable = std::make_unique<CTemporaryTable>(m_connection, L"Tmp");
      return *tmpTable;
    };
    auto bm = [&]() -> CTemporaryTable& {
      if (!bmTable)
        bmTable = std::make_unique<CTemporaryTable>(m_connection, L"BM");
      return *bmTable;
    };
    RunBaseQuery(base);
    CMainDataTable::CAdditionalCriteria additional;
    CMainDataTable::CMainDataCriteria category;
    CollectAdditionalCriteria(additional, -1);
    CollectCategoryCriteria(category, -1);

    CTemporaryTable* current = &base;
    if (!category.empty()) {
      m_mainData->RefineQuery(tmp(), *current, category);
      current = &tmp();
    }
    if (!m_modes->AllSelected()) {
      CTemporaryTable* target = current == tmpTable.get() ? &bm() : &tmp();
      m_mainData->RefineQuery(*target, *current, m_modes->Selected());
      current = target;
    }
    CTemporaryTable* target =
        m_timespanKind >= 2 ? (current == tmpTable.get() ? &bm() : &tmp()) : m_resultTable.get();
    m_mainData->RefineQuery(*target, *current, additional);
    if (m_timespanKind >= 3)
      m_mainData->RefineQueryLastN(*m_resultTable, *target, m_toCount);
    else if (m_timespanKind == 2)
      m_mainData->RefineQueryFirstN(*m_resultTable, *target, m_fromCount);

    // The value buttons tell what remains possible under the rows above; a
    // row without a key keeps its button.
    for (int row = 1; row <= kValueRows; ++row) {
      const CIdNamePair key = m_keyAssis[row]->GetSelection();
      if (key.Member() == CMember::AdditionalKey() && key.IsWildcard())
        continue;
      CMainDataTable::CAdditionalCriteria aboveAdditional;
      CMainDataTable::CMainDataCriteria aboveCategory;
      CollectAdditionalCriteria(aboveAdditional, row);
      CollectCategoryCriteria(aboveCategory, row);
      CIdNamePairSelection remaining(CIdNamePairList(), L"");
      UpdateRowValues(remaining, base, row, aboveAdditional.empty() ? nullptr : &tmp(),
                      aboveCategory.empty() ? nullptr : &bm());
      ShowSummary(RowValueControl(row), remaining);
    }
  } catch (const CDatabaseAccessorException& error) {
    ShowDatabaseError(error);
  } catch (const CNoSelection&) {
    AfxMessageBox(kTirrelSelectAllRows);
    refresh = false;
  }
  if (refresh)
    ShowResults();
}

void CTirrelQueryDialog::CollectAdditionalCriteria(CMainDataTable::CAdditionalCriteria& out, int rows) {
  const int count = rows < 0 ? kCriteriaRows : std::min(rows, static_cast<int>(kCriteriaRows));
  for (int row = 0; row < count; ++row) {
    const CIdNamePair key = m_keyAssis[row]->GetSelection();
    if (key.Member() != CMember::AdditionalKey() || key.IsWildcard())
      continue;
    if (!RowHasSelection(row)) {
      CString pattern;
      if (GetSafeHwnd())
        GetDlgItemText(RowValueControl(row), pattern);
      out.emplace_back(key, CIdNamePairList{CIdNamePair::CreatePattern(CMember::AdditionalKey(), pattern)});
    } else if (!RowSelection(row).AllSelected()) {
      CIdNamePairList values;
      CopyIdNamePairs(RowSelection(row).Selected(), values);
      out.emplace_back(key, values);
    }
  }
}

void CTirrelQueryDialog::CollectCategoryCriteria(CMainDataTable::CMainDataCriteria& out, int rows) {
  const int count = rows < 0 ? kCriteriaRows : std::min(rows, static_cast<int>(kCriteriaRows));
  for (int row = 0; row < count; ++row) {
    if (!RowHasSelection(row) || RowSelection(row).AllSelected())
      continue;
    if (m_keyAssis[row]->GetSelection().Member() == CMember::AdditionalKey())
      continue;
    CIdNamePairList values;
    CopyIdNamePairs(RowSelection(row).Selected(), values);
    out.push_back(values);
  }
}

void CTirrelQueryDialog::UpdateRowValues(CIdNamePairSelection& out, CTemporaryTable& base, int row,
                                         CTemporaryTable* scratch1, CTemporaryTable* scratch2) {
  if (!RowHasSelection(row)) {
    out.SetAvailable(CIdNamePairList());
    out.SetSelected(CIdNamePairList());
    return;
  }
  const CIdNamePair key = m_keyAssis[row]->GetSelection();
  if (key.Member() == CMember::AdditionalKey() && key.IsWildcard())
    throw CNoSelection();

  CMainDataTable::CAdditionalCriteria aboveAdditional;
  CMainDataTable::CMainDataCriteria aboveCategory;
  CollectAdditionalCriteria(aboveAdditional, row);
  CollectCategoryCriteria(aboveCategory, row);
  std::unique_ptr<CTemporaryTable> own1, own2;
  CTemporaryTable* current = &base;
  if (!aboveAdditional.empty()) {
    if (!scratch1) {
      own1 = std::make_unique<CTemporaryTable>(m_connection, L"Temp1");
      scratch1 = own1.get();
    }
    m_mainData->RefineQuery(*scratch1, *current, aboveAdditional);
    current = scratch1;
  }
  if (!aboveCategory.empty()) {
    if (!scratch2) {
      own2 = std::make_unique<CTemporaryTable>(m_connection, L"Temp2");
      scratch2 = own2.get();
    }
    m_mainData->RefineQuery(*scratch2, *current, aboveCategory);
    current = scratch2;
  }

  CIdNamePairList values;
  if (key.Member() == CMember::AdditionalKey())
    m_mainData->GetAdditionalValues(values, *current, key.ID(), false);
  else
    m_mainData->GetMainTableCategoryValues(values, *current, key, false);

  // The row's own values were trimmed when its key was chosen.
  const CIdNamePairSelection& own = RowSelection(row);
  CIdNamePairList available, selected;
  for (CIdNamePair value : values) {
    value.TrimSpaces();
    if (!TirrelContains(own.Available(), value))
      continue;
    available.push_back(value);
    if (TirrelContains(own.Selected(), value))
      selected.push_back(value);
  }
  out.SetAvailable(available);
  out.SetSelected(selected);
}

void CTirrelQueryDialog::OnRowKeyChanged(int row) {
  CIdNamePairList values;
  try {
    const CIdNamePair key = m_keyAssis[row]->GetSelection();
    if (key.Member() == CMember::AdditionalKey()) {
      if (!key.IsWildcard())
        m_mainData->GetAdditionalValues(values, key.ID(), false);
    } else if (key.Member() != CMember::Any()) {
      m_mainData->GetMainTableCategoryValues(values, key, false);
    }
    for (CIdNamePair& value : values)
      value.TrimSpaces();
  } catch (const CDatabaseAccessorException& error) {
    ShowDatabaseError(error);
    values.clear();
  }
  if (RowHasSelection(row)) {
    RowSelection(row).SetAvailable(values);
    RowSelection(row).SetSelected(values);
    ShowSummary(RowValueControl(row), RowSelection(row));
  } else if (GetSafeHwnd()) {
    SetDlgItemText(RowValueControl(row), L"");
  }
  if (GetSafeHwnd())
    GetDlgItem(RowValueControl(row))->EnableWindow(!values.empty());
  RestartCountdown();
}

void CTirrelQueryDialog::EditRowValues(int row) {
  const bool wasArmed = m_armed;
  DisarmCountdown();
  bool chosen = false;
  try {
    CTemporaryTable base(m_connection, L"T1_");
    RunBaseQuery(base);
    CIdNamePairSelection offered(CIdNamePairList(), L"");
    UpdateRowValues(offered, base, row);
    CMultiselectionDialog dialog(offered, false, this);
    if (dialog.DoModal() == IDOK) {
      // Values the base did not offer stay chosen, after the new choice.
      CIdNamePairList selected = offered.Selected();
      for (const CIdNamePair& pair : RowSelection(row).Selected())
        if (!TirrelContains(offered.Available(), pair))
          selected.push_back(pair);
      RowSelection(row).SetSelected(selected);
      ShowSummary(RowValueControl(row), offered);
      chosen = true;
    }
  } catch (const CDatabaseAccessorException& error) {
    ShowDatabaseError(error);
  } catch (const CNoSelection&) {
    // A row without a key has no values to choose.
  }
  if (wasArmed || chosen)
    RestartCountdown();
}

void CTirrelQueryDialog::EditSelection(CButton& button, CIdNamePairSelection& selection) {
  const bool wasArmed = m_armed;
  DisarmCountdown();
  CMultiselectionDialog dialog(selection, false, this);
  const bool chosen = dialog.DoModal() == IDOK;
  if (chosen)
    ShowSummary(button.GetDlgCtrlID(), selection);
  if (wasArmed || chosen)
    RestartCountdown();
}
