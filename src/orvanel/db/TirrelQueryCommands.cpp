// The query dialog's commands on its list: check marks, removing and
// condensing, handing the chosen measurements to the page's actions and to
// the display with a rapport, the context and wizard menus, the page's
// operations on the list, the title and colours of list mode, and the texts
// of the other languages.
#include "orvanel/db/TirrelQueryDialog.h"

#include <dovrane/Clipboard.h>
#include <dovrane/LibMgr.h>
#include <framework/Resources.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <wessamir/access/DatabaseConnectionData.h>
#include <wessamir/maindata/MeasurementListFile.h>

#include <map>
#include <string>
#include <vector>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/db/TirrelColumnConfigDialog.h"
#include "orvanel/db/TirrelSettingsDialog.h"
#include "resource.h"

namespace {

// Language code (its first four characters) -> control id -> text.
using CTirrelTranslations = std::map<std::wstring, std::map<int, const wchar_t*>>;

CTirrelTranslations BuildTirrelTranslations() {
  struct Row {
    int id;
    const wchar_t* de;
    const wchar_t* es;
    const wchar_t* fr;
    const wchar_t* it;
  };
  static const Row rows[] = {
      {1350, L"Direkt gruppieren:", L"Agrupar en:", L"Grouper en:", L"Raggruppare in:"},
      {1047, L"Darstellungsrapport:", L"Presentar con rapport:", L"Représenter avec rapporte:",
       L"Visualizza con rapport:"},
      {1675, L"Anzahl Messungen:", L"Número de mediciones:", L"Nombre de mesures:", L"Numero di misurazioni:"},
      {1351, L"&Von:", L"de:", L"&de :", L"&Da:"},
      {1352, L"&Bis:", L"hasta:", L"&à :", L"&Fino a:"},
      {1436, L"&Anzahl:", L"Cantidad:", L"&Nombre :", L"&numero:"},
      {1437, L"&Anzahl:", L"Cantidad:", L"&Nombre :", L"&numero:"},
      {1304, L"Zeit&raum", L"Lapso de tiempo", L"Intervalle de temps", L"Periodo di tempo"},
      {1305, L"Ein Tag", L"Un día", L"Un seul jour", L"Seleziona un giorno"},
      {1434, L"Erste N seit ...", L"Primero N desde ...", L"X premières depuis ...", L"Primo N da ..."},
      {1435, L"Letzte N vor ...", L"Último N antes ...", L"X dernières avant ...", L"Ultimo N prima ..."},
      {1440, L"Letzte N (aktuell)", L"Último N (actual)", L"X dernières (actuellement)", L"Ultimo N (corrente)"},
      {1353, L"&Typ:", L"&Tipo:", L"&Type:", L"&Tipo:"},
      {1296, L"&Basistyp:", L"&Tipo de base:", L"&Base type:", L"&Tipo di base:"},
      {1354, L"&Prüfstand:", L"Banco de pruebas:", L"&Banc d'essai :", L"&Banco prova:"},
      {1577, L"&Seriennummer:", L"Número de serie:", L"&N° de série :", L"&Numero di serie:"},
      {1357, L"&Kategorie: ", L"Categoría: ", L"&Catègorie : ", L"&Categoria: "},
      {1358, L"&Wert: ", L"Valor: ", L"&Valeur : ", L"&Valore: "},
      {1356, L"&Zustand gemessen: ", L"Estado medido: ", L"&Etat mesurè : ", L"&Elemento costrut. misurato nel modo: "},
      {1487, L"Einstellungen...", L"Ajustes...", L"Paramètres...", L"Impostazioni..."},
      {1077, L"Abfrage wiederholen", L"Repetir interrogación", L"Nouvelle demande", L"Nuova richiesta"},
      {1346, L"Liste eindampfen", L"Limpiar lista", L"Condenser la liste", L"Riduci lista"},
      {2, L"Schließen", L"Cerrar", L"Fermer", L"Chiudi"},
      {1376, L"Listen...", L"Listas...", L"Listes...", L"Liste..."},
      {1377, L"Assistenten...", L"Asistentes...", L"Assistants...", L"Assistenti..."},
      {1459, L"Neue Abfrage", L"Nueva interrogación", L"Relire tableaux base données", L"Rileggi tabelle DB"},
  };
  CTirrelTranslations table;
  for (const Row& row : rows) {
    table[L"DE"][row.id] = row.de;
    table[L"ES"][row.id] = row.es;
    table[L"FR"][row.id] = row.fr;
    table[L"IT"][row.id] = row.it;
  }
  // The display button shows its icon only.
  table[L"EN"][IDC_TIRR_DISPLAY] = L"";
  table[L"DE"][IDC_TIRR_DISPLAY] = L"";
  return table;
}

// Built once when the library is loaded.
const CTirrelTranslations g_tirrelTranslations = BuildTirrelTranslations();

std::wstring TirrelLanguageKey(const CString& code) { return std::wstring(code.Left(4).GetString()); }

}  // namespace

// ------------------------------------------------------------ translations

const wchar_t* CTirrelQueryDialog::Translation(const CString& code, int controlId) {
  const auto language = g_tirrelTranslations.find(TirrelLanguageKey(code));
  if (language == g_tirrelTranslations.end())
    return nullptr;
  const auto text = language->second.find(controlId);
  return text == language->second.end() ? nullptr : text->second;
}

CString CTirrelQueryDialog::UiLanguage() { return LoadDllString(IDS_TIRREL_LANGUAGE); }

void CTirrelQueryDialog::ApplyTranslations(const CString& code) {
  if (!GetSafeHwnd())
    return;
  for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
    if (const wchar_t* text = Translation(code, child->GetDlgCtrlID()))
      child->SetWindowText(text);
}

// The label left of the type button names what the button chooses.
CString CTirrelQueryDialog::TypeLabel() const {
  const bool baseTypes = m_settings.QueryForBaseTypes.Value();
  if (const wchar_t* text = Translation(UiLanguage(), baseTypes ? IDC_TIRR_TYPE : IDC_TIRR_TYPE_LABEL))
    return text;
  return baseTypes ? L"Base type:" : L"Type:";
}

// ------------------------------------------------------------ title and look

void CTirrelQueryDialog::UpdateTitle() {
  if (!GetSafeHwnd())
    return;
  if (m_restrictionTable) {
    CString count;
    try {
      count.Format(L"%d", m_restrictionTable->Rows());
    } catch (const CDatabaseAccessorException& error) {
      ShowDatabaseError(error);
    }
    SetWindowText(FormatDllString1(IDS_TIRREL_TITLE_LIST, count));
  } else {
    SetWindowText(LoadDllString(IDS_TIRREL_TITLE_DATABASE));
  }
}

void CTirrelQueryDialog::SetRestrictedLook() {
  if (!GetSafeHwnd())
    return;
  if (m_restrictionTable) {
    m_listsButton.SetFgColor(RGB(240, 0, 0));
    m_list.SetBkColor(RGB(240, 128, 128));
    m_list.SetTextBkColor(RGB(240, 128, 128));
  } else {
    m_listsButton.SetFgColor(::GetSysColor(COLOR_BTNTEXT));
    m_listsButton.SetBgColor(::GetSysColor(COLOR_BTNFACE));
    m_list.SetBkColor(::GetSysColor(COLOR_WINDOW));
    m_list.SetTextBkColor(::GetSysColor(COLOR_WINDOW));
  }
  m_listsButton.Invalidate();
  m_list.Invalidate();
}

// ------------------------------------------------------------ the page's operations

void CTirrelQueryDialog::SetResultList(CTemporaryTable& table) {
  try {
    *m_resultTable = table;
    if (m_restrictionTable)
      *m_resultTable &= *m_restrictionTable;
  } catch (const CDatabaseAccessorException& error) {
    ShowDatabaseError(error);
  }
  ShowResults();
  EnableQueryControls(false);
}

int CTirrelQueryDialog::FillTableFromList(CTemporaryTable& target, bool checked) {
  m_directGroup = ChosenGroup();
  COpenConnection use = target.GetOpenConnection();
  target.ClearTable(CString());
  int added = 0;
  const int items = m_list.GetSafeHwnd() ? m_listAssi.GetItemCount() : 0;
  for (int item = 0; item < items; ++item)
    if ((m_list.GetCheck(item) != FALSE) == checked) {
      target.AddNewRow(static_cast<long>(m_listAssi.GetItemData(item)));
      ++added;
    }
  if (checked && added == 0) {
    target = *m_resultTable;
    return target.Rows();
  }
  return added;
}

int CTirrelQueryDialog::ReadListFile(CTemporaryTable& target, const CString& path, bool add) {
  CWaitCursor wait;
  return add ? CMeasurementListFile::ReadAdd(target, path) : CMeasurementListFile::Read(target, path);
}

void CTirrelQueryDialog::CheckMeasurement(long measurementId) {
  if (!m_list.GetSafeHwnd())
    return;
  for (int item = 0; item < m_listAssi.GetItemCount(); ++item)
    if (m_listAssi.GetItemData(item) == measurementId) {
      m_list.SetCheck(item, TRUE);
      return;
    }
}

void CTirrelQueryDialog::UncheckAll() { SetChecks(3); }

void CTirrelQueryDialog::SetGroups(const CMessungReferenzSammlung& collection) {
  m_groupNames.clear();
  bool known = false;
  for (std::uint64_t i = 0; i < collection.GruppenAnzahl(); ++i)
    if (const CMessungGruppenInfo* group = collection.GruppeNr(static_cast<unsigned>(i))) {
      m_groupNames.push_back(group->Name());
      known = known || group->Name() == m_directGroup;
    }
  if (!known)
    m_directGroup.Empty();
  FillGroupCombo();
}

void CTirrelQueryDialog::FillGroupCombo() {
  if (!GetSafeHwnd())
    return;
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_TIRR_GROUP));
  combo->ResetContent();
  combo->AddString(L"---");
  for (const CString& name : m_groupNames)
    combo->AddString(name);
  if (m_directGroup.IsEmpty() || combo->SelectString(-1, m_directGroup) < 0)
    combo->SetCurSel(0);
}

// "---" (the first entry) is no group.
CString CTirrelQueryDialog::ChosenGroup() {
  CString group;
  if (!GetSafeHwnd())
    return group;
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_TIRR_GROUP));
  const int item = combo->GetCurSel();
  if (item > 0)
    combo->GetLBText(item, group);
  return group;
}

// ------------------------------------------------------------ check marks and edits

void CTirrelQueryDialog::SetChecks(int mode) {
  if (!m_list.GetSafeHwnd())
    return;
  for (int item = 0; item < m_listAssi.GetItemCount(); ++item) {
    const bool checked = m_list.GetCheck(item) != FALSE;
    if (!checked && mode < 3)
      m_list.SetCheck(item, TRUE);
    else if (checked && mode >= 2)
      m_list.SetCheck(item, FALSE);
  }
}

void CTirrelQueryDialog::SetChecksOfSelected(int mode) {
  if (!m_list.GetSafeHwnd())
    return;
  for (int item = m_list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = m_list.GetNextItem(item, LVNI_SELECTED)) {
    const bool checked = m_list.GetCheck(item) != FALSE;
    if (!checked && mode < 3)
      m_list.SetCheck(item, TRUE);
    else if (checked && mode >= 2)
      m_list.SetCheck(item, FALSE);
  }
}

void CTirrelQueryDialog::OnListKey(UINT key) {
  switch (key) {
    case VK_SPACE:
      SetChecksOfSelected(2);
      break;
    case VK_DELETE:
      RemoveSelectedFromList();
      break;
    case 'A':
      SetChecks(0);
      break;
    case 'M':
      SetChecksOfSelected(0);
      break;
    case 'N':
      SetChecks(3);
      break;
    case 'X':
      SetChecksOfSelected(3);
      break;
    default:
      break;
  }
}

void CTirrelQueryDialog::OnItemChanged() {
  const int items = m_listAssi.GetItemCount();
  if (items <= 0)
    return;
  int chosen = 0;
  for (int item = 0; item < items; ++item)
    if (m_list.GetCheck(item)) {
      chosen = item;
      break;
    }
  try {
    PreselectRapport(m_listAssi.GetItemData(chosen));
  } catch (const CDatabaseAccessorException& error) {
    ShowDatabaseError(error);
  }
}

void CTirrelQueryDialog::RemoveSelectedFromList() {
  if (!m_list.GetSafeHwnd())
    return;
  CWaitCursor wait;
  try {
    COpenConnection use = m_resultTable->GetOpenConnection();
    // From the end, so that the positions still to come stay valid.
    for (int item = m_listAssi.GetItemCount() - 1; item >= 0; --item)
      if (m_list.GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) {
        m_resultTable->RemoveRow(static_cast<long>(m_listAssi.GetItemData(item)));
        m_listAssi.DeleteItem(item);
      }
  } catch (const CDatabaseAccessorException& error) {
    ShowDatabaseError(error);
  }
  m_matchCount = static_cast<ULONGLONG>(m_listAssi.GetItemCount());
  SetDlgItemInt(IDC_TIRR_COUNT, static_cast<UINT>(m_listAssi.GetItemCount()), FALSE);
  EnableQueryControls(false);
}

void CTirrelQueryDialog::CondenseList() {
  if (!m_list.GetSafeHwnd())
    return;
  bool anyChecked = false;
  for (int item = 0; item < m_listAssi.GetItemCount() && !anyChecked; ++item)
    anyChecked = m_list.GetCheck(item) != FALSE;
  if (!anyChecked)
    return;
  CWaitCursor wait;
  try {
    COpenConnection use = m_resultTable->GetOpenConnection();
    for (int item = m_listAssi.GetItemCount() - 1; item >= 0; --item)
      if (!m_list.GetCheck(item)) {
        m_resultTable->RemoveRow(static_cast<long>(m_listAssi.GetItemData(item)));
        m_listAssi.DeleteItem(item);
      }
  } catch (const CDatabaseAccessorException& error) {
    ShowDatabaseError(error);
  }
  m_matchCount = static_cast<ULONGLONG>(m_listAssi.GetItemCount());
  SetDlgItemInt(IDC_TIRR_COUNT, static_cast<UINT>(m_listAssi.GetItemCount()), FALSE);
  EnableQueryControls(false);
}

// ------------------------------------------------------------ hand-over

// The page's action may replace the dialog: the table lives on a copy of
// the connection data and the action on a copy of its own, and once the
// callback is called nothing of the dialog is touched again.
void CTirrelQueryDialog::DeliverSelection(const CQueryDialogAction& action) {
  const CQueryDialogAction chosen = action;
  try {
    auto connection = std::make_unique<CDatabaseConnectionData>(m_connection);
    auto table = std::make_unique<CTemporaryTable>(*connection, L"TirrSelec");
    FillTableFromList(*table, true);
    chosen.callback(*table);
    table.reset();
  } catch (const CDatabaseAccessorException& error) {
    AfxMessageBox(error.ErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
  }
}

void CTirrelQueryDialog::ShowWithRapport() {
  if (m_displayCallback.IsNull() || !GetSafeHwnd())
    return;
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_TIRR_RAPPORT));
  if (combo->GetCurSel() < 0)
    return;
  const CDisplayCallback display = m_displayCallback;
  try {
    auto connection = std::make_unique<CDatabaseConnectionData>(m_connection);
    auto table = std::make_unique<CTemporaryTable>(*connection, L"TirrSelec");
    FillTableFromList(*table, true);
    CString rapport;
    combo->GetLBText(combo->GetCurSel(), rapport);
    const int items = m_listAssi.GetItemCount();
    if (items <= 0)
      return;
    int first = 0;
    for (int item = 0; item < items; ++item)
      if (m_list.GetCheck(item)) {
        first = item;
        break;
      }
    // A standard rapport of this name with its arguments is handed over whole.
    const CString standard = GetRapportForMeasurement(m_listAssi.GetItemData(first));
    const int blank = standard.Find(L' ');
    if (blank > 0 && standard.Left(blank) == rapport)
      rapport = standard;
    m_defaultRapport = rapport;
    display(rapport, *table);
  } catch (const CDatabaseAccessorException& error) {
    AfxMessageBox(error.ErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
  }
}

// The configurable buttons: commands the base leaves that the table knows.
BOOL CTirrelQueryDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CDialog3d::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  if (nCode != CN_COMMAND)
    return FALSE;
  const auto found = m_commandTable.find(nID);
  if (found == m_commandTable.end())
    return FALSE;
  if (pHandlerInfo)
    return TRUE;
  const CQueryDialogAction action = found->second;
  DeliverSelection(action);
  return TRUE;
}

// ------------------------------------------------------------ menus

CPopupConfig CTirrelQueryDialog::BuildContextMenu(int item, int column) {
  CPopupConfig menu;
  if (!m_list.GetSafeHwnd() || item < 0 || column < 1 || item >= m_listAssi.GetItemCount())
    return menu;
  const int end = m_listAssi.Columns();
  const CString header = m_listAssi.GetColumnText(column);
  const CString cell = m_listAssi.GetItemText(item, column);
  CListControlAssistant* list = &m_listAssi;
  menu.Add(LoadDllString(IDS_TIRREL_COPY_TABLE), [list, end] { list->CopyToClipboard(1, end, false); });
  menu.Add(FormatDllString1(IDS_TIRREL_COPY_COLUMN, header),
           [list, column] { list->CopyToClipboard(column, column + 1, false); });
  menu.Add(FormatDllString1(IDS_TIRREL_COPY_VALUE, cell), [cell] { Clipboard::StringToClipboard(cell); });
  menu.Add(LoadDllString(IDS_TIRREL_COPY_SELECTED), [list, end] { list->CopyToClipboard(1, end, true); });
  menu.Add(FormatDllString1(IDS_TIRREL_COPY_SELECTED_COLUMN, header),
           [list, column] { list->CopyToClipboard(column, column + 1, true); });
  return menu;
}

void CTirrelQueryDialog::ShowContextMenu(int item, int column, CPoint screen) {
  const CPopupConfig menu = BuildContextMenu(item, column);
  if (!menu.empty())
    ActivatePopup(menu, screen.x, screen.y);
}

// A greyed entry for an action that cannot run.
CPopupConfig CTirrelQueryDialog::BuildWizardMenu() {
  CPopupConfig menu;
  for (const CQueryDialogAction& action : m_wizardActions) {
    if (action.callback.IsNull() || action.disabled)
      menu.Add(action.caption);
    else
      menu.Add(action.caption, [this, action] { DeliverSelection(action); });
  }
  return menu;
}

void CTirrelQueryDialog::ShowWizardMenu() {
  if (m_wizardActions.empty() || !GetSafeHwnd())
    return;
  CRect rect;
  GetDlgItem(IDC_TIRR_WIZARDS)->GetWindowRect(&rect);
  ActivatePopup(BuildWizardMenu(), rect.left, rect.bottom);
}

void CTirrelQueryDialog::ShowSettingsMenu() {
  CMenu menu;
  {
    CSwitchResourceDefault resources(OrvanelDLL.hModule);
    if (!menu.LoadMenu(IDR_TIRREL_SETTINGS))
      return;
  }
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup)
    return;
  CRect rect;
  GetDlgItem(IDC_TIRR_SETTINGS)->GetWindowRect(&rect);
  const UINT command = static_cast<UINT>(
      popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, rect.left, rect.bottom, this));
  if (command)
    SettingsCommand(command);
}

void CTirrelQueryDialog::SettingsCommand(UINT id) {
  if (id == ID_TIRR_QUERY_SETTINGS) {
    CTirrelSettingsDialog dialog(m_settings, this);
    if (dialog.DoModal() == IDOK)
      ApplyQuerySettings();
  } else if (id == ID_TIRR_COLUMN_CONFIG) {
    CTirrelColumnConfigDialog dialog(m_readerColumns, m_additionalKeys, m_columnConfig, this);
    if (dialog.DoModal() == IDOK)
      ExecuteQuery();
  }
}
