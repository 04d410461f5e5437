// The query dialog's state kept in the Application sea from one run to the
// next, and the commands of the "Lists..." menu: measurement list files
// saved, loaded and added, and queries restricted to the current list.
#include "orvanel/db/TirrelQueryDialog.h"

#include <dovrane/LibMgr.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <framework/Resources.h>
#include <wessamir/maindata/MeasurementListFile.h>

#include <clocale>
#include <cstdint>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "resource.h"

namespace {

// The same text as CTirrelQuerySettings::kOwnerName, so the dialog state and the settings share
// one prefix in the sea.
constexpr const wchar_t kStatePrefix[] = L"Standard_TirrDlg";

// The suffix brings its own underscore: L"_From" gives "Standard_TirrDlg_From".
CString StateKey(const wchar_t* suffix) { return CString(kStatePrefix) + suffix; }

// The pattern must take a string first and an integer second: L"%s_AddInfo%d" with row 2 gives
// "Standard_TirrDlg_AddInfo2".
CString RowKey(const wchar_t* pattern, int row) {
  CString key;
  key.Format(pattern, kStatePrefix, row);
  return key;
}

// The member kind of a stored code; false for a code no kind has.
bool MemberOfCode(int code, CMember& member) {
  // A code is accepted only if it is in this list, so a new member kind must be added here or its
  // stored rows are not restored. On false the caller's member stays untouched.
  const CMember kinds[] = {CMember::Type(),       CMember::BaseType(),        CMember::Bench(),
                           CMember::StoreModule(), CMember::AdditionalKey(),  CMember::AdditionalValue(),
                           CMember::Result(),     CMember::TestKind(),        CMember::Mode(),
                           CMember::Any(),        CMember::Channel(),         CMember::Location(),
                           CMember::Instrument(), CMember::Parameter(),       CMember::ThisLast(),
                           CMember::Ordinal(),    CMember::Factory()};
  for (const CMember& kind : kinds)
    if (kind.Int() == code) {
      member = kind;
      return true;
    }
  return false;
}

// The missing-id count a list reader leaves untouched when it cannot read
// the file at all.
constexpr long kUnread = -1;

// Indexed by criteria row, with 0 for a row without such a control. The entries must agree with
// RowHasSelection: rows 1 to 4 have a value selection, rows 0 and 5 a pattern edit.
const int kStateValueButtons[CTirrelQueryDialog::kCriteriaRows] = {0, IDC_TIRR_VALUES1, IDC_TIRR_VALUES2,
                                                                  IDC_TIRR_VALUES3, IDC_TIRR_VALUES4, 0};
const int kStatePatternEdits[CTirrelQueryDialog::kCriteriaRows] = {IDC_TIRR_PATTERN0, 0, 0, 0, 0, IDC_TIRR_PATTERN5};

}  // namespace

// Restore reads with mode read (a missing entry takes the current value),
// store writes; both walk the entries in one order.
void CTirrelQueryDialog::ExchangeSettings(bool store) {
  if (!GetSafeHwnd())
    return;
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  const lookup::mode mode = store ? lookup::write : lookup::read;

  // The members take over what the controls show. Store then writes the visible state, and restore
  // falls back on it for entries that are missing.
  UpdateData(TRUE);
  // Date and time go as 64-bit second counts into positions 0 and 1 of one entry. The members are
  // written only on restore.
  auto pair = [&](const wchar_t* suffix, CTime& date, CTime& time) {
    std::int64_t first = date.GetTime();
    std::int64_t second = time.GetTime();
    const CString key = StateKey(suffix);
    sea->LookupInt(mode, key, first, 0);
    sea->LookupInt(mode, key, second, 1);
    if (!store) {
      date = CTime(static_cast<__time64_t>(first));
      time = CTime(static_cast<__time64_t>(second));
    }
  };
  // The suffixes are the names under which the values are stored. With a changed spelling, entries
  // already stored would no longer be found.
  pair(L"_From", m_fromDate, m_fromTime);
  pair(L"_To", m_toDate, m_toTime);
  sea->LookupInt(mode, StateKey(L"_FromCount"), m_fromCount);
  sea->LookupInt(mode, StateKey(L"_ToCount"), m_toCount);
  sea->LookupInt(mode, StateKey(L"_UseSerialnumber"), m_useSerial);
  sea->LookupString(mode, StateKey(L"_Serialumber"), m_serial);
  sea->LookupInt(mode, StateKey(L"_TimespanType"), m_timespanKind);

  // Store leaves the controls alone: writing them back would restart the
  // countdown through their change notifications.
  if (store) {
    m_types->WriteToSea(sea);
    m_baseTypes->WriteToSea(sea);
    m_benches->WriteToSea(sea);
  } else {
    // The restored members go to the controls first, because the next UpdateData(TRUE) reads the
    // controls back and would otherwise overwrite them with the old contents.
    UpdateData(FALSE);
    UpdateTimespanControls();
    UpdateData(TRUE);
    m_types->ReadFromSea(sea);
    m_baseTypes->ReadFromSea(sea);
    ShowTypeSummary();
    m_benches->ReadFromSea(sea);
    ShowSummary(IDC_TIRR_BENCH, *m_benches);
    UpdateData(FALSE);
    GetDlgItem(IDC_TIRR_SERIAL)->EnableWindow(m_useSerial != 0);
  }

  // On restore the key is selected first, then OnRowKeyChanged runs, and only then are the row's
  // pattern and values read. The stored values therefore win over whatever the change of key does
  // to the row.
  for (int row = 0; row < kCriteriaRows; ++row) {
    const CIdNamePair current = m_keyAssis[row]->GetSelection();
    long id = current.ID();
    int member = current.Member().Int();
    const CString key = RowKey(L"%s_AddInfo%d", row);
    sea->LookupInt(mode, key, id, 0);
    sea->LookupInt(mode, key, member, 1);
    if (!store) {
      // The stored "no key" is the "---" entry.
      if (id == CIdNamePair::WILDCARD_ID && member == CMember::Any().Int())
        member = CMember::AdditionalKey().Int();
      // With an unknown code the combo box keeps its selection, and the rest of the row is
      // restored all the same.
      CMember kind = CMember::Any();
      if (MemberOfCode(member, kind))
        m_keyAssis[row]->SelectIdAndValue(static_cast<int>(id), kind);
      OnRowKeyChanged(row);
    }
    if (kStatePatternEdits[row]) {
      CString pattern;
      GetDlgItemText(kStatePatternEdits[row], pattern);
      sea->LookupString(mode, RowKey(L"%s_AddValPattern%d", row), pattern);
      if (!store)
        SetDlgItemText(kStatePatternEdits[row], pattern);
    }
    if (RowHasSelection(row)) {
      if (store) {
        RowSelection(row).WriteToSea(sea);
      } else {
        RowSelection(row).ReadFromSea(sea);
        ShowSummary(kStateValueButtons[row], RowSelection(row));
      }
    }
  }

  if (store) {
    m_modes->WriteToSea(sea);
  } else {
    m_modes->ReadFromSea(sea);
    ShowSummary(IDC_TIRR_MODE, *m_modes);
  }

  const CString columns = StateKey(L"_Columns");
  if (store) {
    CResourceList list(sea, columns);
    m_columnConfig.WriteToList(list);
    m_settings.Save();
  } else {
    // Asked before the CResourceList is made on the same key, so that the answer cannot depend on
    // that object. Without a stored entry the current column configuration is written as the first
    // one.
    const bool stored = sea->IsListEntry(columns);
    CResourceList list(sea, columns);
    if (stored)
      m_columnConfig.ReadFromList(list);
    else
      m_columnConfig.WriteToList(list);
    // Missing settings are created with their current values.
    m_settings.Load();
    m_settings.Save();
    // Comes after Load, so that the stored values are applied and not the defaults.
    ApplyQuerySettings();
  }
}

// ------------------------------------------------------------ list commands

bool CTirrelQueryDialog::LoadListsMenu(CMenu& menu) {
  {
    // The menu is a resource of this DLL. The inner block limits the switch of the resource module
    // to the loading.
    CSwitchResourceDefault resources(OrvanelDLL.hModule);
    if (!menu.LoadMenu(IDR_DB_ASSIST_LISTEN))
      return false;
  }
  // The commands are in the first submenu, since TrackPopupMenu needs a popup and not the menu
  // bar. The command back to the database is greyed while no restriction table exists.
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup)
    return false;
  if (!m_restrictionTable)
    popup->EnableMenuItem(ID_TIRR_LIST_DATABASE, MF_BYCOMMAND | MF_GRAYED);
  return true;
}

void CTirrelQueryDialog::ShowListsMenu() {
  CMenu menu;
  if (!GetSafeHwnd() || !LoadListsMenu(menu))
    return;
  CRect rect;
  GetDlgItem(IDC_TIRR_LISTS)->GetWindowRect(&rect);
  // TPM_RETURNCMD hands the chosen id back as the result instead of sending it as a command
  // message; 0 means that the menu was closed without a choice.
  const UINT command = static_cast<UINT>(menu.GetSubMenu(0)->TrackPopupMenu(
      TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, rect.left, rect.bottom, this));
  if (command)
    ListCommand(command);
}

bool CTirrelQueryDialog::AskListFile(bool open, DWORD flags, CString& path) {
  // The file dialog runs its own message loop, in which the countdown could expire and a query
  // replace the very result that is to be saved. It is therefore disarmed, and restarted only if
  // it was armed before.
  const bool wasArmed = m_armed;
  DisarmCountdown();
  CFileDialog dialog(open ? TRUE : FALSE, L"ml", nullptr, flags, CMeasurementListFile::FileDialogFilter(), this);
  const bool chosen = dialog.DoModal() == IDOK;
  // The dialog may leave the numeric locale of the system behind.
  setlocale(LC_NUMERIC, "C");
  // After a cancel the caller's path is unchanged.
  if (chosen)
    path = dialog.GetPathName();
  if (wasArmed)
    RestartCountdown();
  return chosen;
}

void CTirrelQueryDialog::ShowMissing(const CString& path, long missing) {
  // A count of 0 needs no message. Callers deal with kUnread themselves before they come here; as
  // a negative value it would pass without a word.
  if (missing == 1) {
    AfxMessageBox(FormatDllString1(IDS_TIRREL_MISSING_ONE, path), MB_OK | MB_ICONINFORMATION);
  } else if (missing >= 2) {
    CString count;
    count.Format(L"%ld", missing);
    AfxMessageBox(FormatDllString2(IDS_TIRREL_MISSING_MANY, path, count), MB_OK | MB_ICONINFORMATION);
  }
}

void CTirrelQueryDialog::ListCommand(UINT id) {
  try {
    CString path;
    long missing = 0;
    switch (id) {
      // Writes the whole result table, whatever the check marks in the list say.
      case ID_TIRR_LIST_SAVE_AS: {
        if (!AskListFile(false, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, path))
          return;
        CWaitCursor wait;
        if (!CMeasurementListFile::Write(path, *m_resultTable))
          AfxMessageBox(FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, path), MB_OK | MB_ICONEXCLAMATION);
        return;
      }
      case ID_TIRR_LIST_LOAD:
      case ID_TIRR_LIST_ADD: {
        DWORD flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
        if (id == ID_TIRR_LIST_LOAD)
          flags |= OFN_NOCHANGEDIR;
        if (!AskListFile(true, flags, path))
          return;
        CWaitCursor wait;
        // The start value tells an unreadable file from a complete one: it stays at -1 when
        // nothing could be read, while 0 means that no id was missing.
        missing = kUnread;
        if (id == ID_TIRR_LIST_LOAD)
          CMeasurementListFile::Read(*m_resultTable, path, &missing);
        else
          CMeasurementListFile::ReadAdd(*m_resultTable, path, &missing);
        if (missing == kUnread)
          AfxMessageBox(FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, path), MB_OK | MB_ICONEXCLAMATION);
        else
          ShowMissing(path, missing);
        ShowResults();
        // The list now comes from a file and no longer from the criteria, so the query controls
        // are locked until they are enabled again.
        EnableQueryControls(false);
        return;
      }
      case ID_TIRR_LIST_EXTEND: {
        // The chosen file is both source and target: its measurements are added to the result, and
        // the joined result is written back over it. That is why it has to exist and the overwrite
        // question appears.
        if (!AskListFile(false, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, path))
          return;
        CWaitCursor wait;
        // A file that is no list is not replaced by one.
        missing = kUnread;
        CMeasurementListFile::ReadAdd(*m_resultTable, path, &missing);
        if (missing == kUnread) {
          AfxMessageBox(FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, path), MB_OK | MB_ICONEXCLAMATION);
          return;
        }
        ShowMissing(path, missing);
        // If writing fails, the message appears but the result in memory stays extended and is
        // shown as such.
        if (!CMeasurementListFile::Write(path, *m_resultTable))
          AfxMessageBox(FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, path), MB_OK | MB_ICONEXCLAMATION);
        ShowResults();
        EnableQueryControls(false);
        return;
      }
      case ID_TIRR_LIST_RESTRICT: {
        CWaitCursor wait;
        // A second restriction reuses the table and replaces its contents. The result is copied,
        // so that later queries can change it without changing the base they search.
        if (!m_restrictionTable)
          m_restrictionTable = std::make_unique<CTemporaryTable>(m_connection, L"TirrPop");
        *m_restrictionTable = *m_resultTable;
        UpdateTitle();
        SetRestrictedLook();
        // Runs with runQuery at its default of true. The table must be in place before this and
        // before the title and colours, since ListMode() looks at nothing but the pointer.
        EnableQueryControls(true);
        return;
      }
      case ID_TIRR_LIST_DATABASE: {
        CWaitCursor wait;
        // Dropping the table ends the list mode, so it has to precede the title, the colours and
        // the query.
        m_restrictionTable.reset();
        UpdateTitle();
        SetRestrictedLook();
        ExecuteQuery();
        return;
      }
      default:
        return;
    }
  } catch (const CDatabaseAccessorException& error) {
    // Database errors of all commands end here in a message. Steps done before the error are not
    // taken back.
    ShowDatabaseError(error);
  }
}
