#include "lumetra/ProjektFavoriten.h"

#include "lumetra/LumetraSupport.h"
#include "resource.h"

namespace {

const wchar_t* const kFavoritenSektion = L"Favoriten";
const wchar_t* const kAlteSektion = L"BasisSee";
const wchar_t* const kFavoritenAnzahl = L"AnzahlFavoriten";

CString FavoritName(int i) {
  CString name;
  name.Format(L"ProjektFavorit%d", i);
  return name;
}



CProjektFavoritenDialog::EigenschaftenFrage g_eigenschaftenFrage = nullptr;

}  // namespace

// ---- the collection

CProjektFavoritenSammlung::CProjektFavoritenSammlung() : m_map(10) {}

CProjektFavoritenSammlung::~CProjektFavoritenSammlung() = default;

CProjektFavoritenSammlung::CProjektFavoritenSammlung(const CProjektFavoritenSammlung& other) : m_map(10) {
  *this = other;
}

CProjektFavoritenSammlung& CProjektFavoritenSammlung::operator=(const CProjektFavoritenSammlung& other) {
  if (this == &other)
    return *this;
  m_map.RemoveAll();
  CString title, path;
  for (POSITION pos = other.GetStartPosition(); pos;) {
    other.GetNext(pos, title, path);
    m_map.SetAt(title, path);
  }
  return *this;
}

bool CProjektFavoritenSammlung::Contains(const CString& title) const {
  CString path;
  return m_map.Lookup(title, path) != FALSE;
}

CString CProjektFavoritenSammlung::GetPath(const CString& title) const {
  CString path;
  m_map.Lookup(title, path);
  return path;
}

bool CProjektFavoritenSammlung::ContainsPath(const CString& path) const {
  CString title, candidate;
  for (POSITION pos = GetStartPosition(); pos;) {
    GetNext(pos, title, candidate);
    if (candidate == path)
      return true;
  }
  return false;
}

CString CProjektFavoritenSammlung::TitleOf(const CString& path) const {
  CString title, candidate;
  for (POSITION pos = GetStartPosition(); pos;) {
    GetNext(pos, title, candidate);
    if (candidate == path)
      return title;
  }
  return CString();
}

void CProjektFavoritenSammlung::Add(const CString& title, const CString& path) {
  m_map.SetAt(title, path);
}

void CProjektFavoritenSammlung::Remove(const CString& title) {
  m_map.RemoveKey(title);
}

void CProjektFavoritenSammlung::AddEntry(const CString& registryText) {
  const int bar = registryText.Find(L'|');
  if (bar <= 0)
    return;
  Add(registryText.Left(bar), registryText.Mid(bar + 1));
}

// ---- the properties of one favourite

BEGIN_MESSAGE_MAP(CProjektEigenschaftenDialog, CDialogEx)
  ON_BN_CLICKED(IDC_PROJEKT_DURCHSUCHEN, OnBrowse)
END_MESSAGE_MAP()

CProjektEigenschaftenDialog::CProjektEigenschaftenDialog(CWnd* parent)
    : CDialogEx(IDD_PROJEKT_EIGENSCHAFTEN, parent) {}

void CProjektEigenschaftenDialog::SetPath(const CString& path) {
  m_pfad = path;
  const int slash = path.ReverseFind(L'\\');
  m_startOrdner = slash >= 0 ? path.Left(slash) : CString();
  CString name = slash >= 0 ? path.Mid(slash + 1) : path;
  const int dot = name.ReverseFind(L'.');
  if (dot >= 0)
    name = name.Left(dot);
  m_titel = name;
}

void CProjektEigenschaftenDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PROJEKT_TITEL, m_titel);
  DDX_Text(pDX, IDC_PROJEKT_PFAD, m_pfad);
}

void CProjektEigenschaftenDialog::OnOK() {
  if (!UpdateData(TRUE))
    return;
  if (m_titel.IsEmpty()) {
    AfxMessageBox(IDS_ENTER_TITLE, MB_ICONQUESTION);
    return;
  }
  if (m_titelPruefen && m_pSammlung && m_pSammlung->Contains(m_titel)) {
    AfxMessageBox(IDS_TITLE_EXISTS, MB_ICONQUESTION);
    return;
  }
  // "|" separates title and path in the registry.
  m_titel.Replace(L"|", L"/");
  UpdateData(FALSE);
  if (m_pfad.IsEmpty()) {
    AfxMessageBox(IDS_CHOOSE_BASE_FILE, MB_ICONQUESTION);
    return;
  }
  EndDialog(IDOK);
}

void CProjektEigenschaftenDialog::OnBrowse() {
  UpdateData(TRUE);
  CString proposed;
  const int slash = m_pfad.ReverseFind(L'\\');
  if (!m_pfad.IsEmpty() && slash > 0) {
    m_startOrdner = m_pfad.Left(slash);
    proposed = m_pfad.Mid(slash + 1);
  }
  CFileDialog dialog(TRUE, nullptr, proposed.IsEmpty() ? nullptr : proposed.GetString(),
                     OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, LumetraSupport::Text(IDS_BASE_FILE_FILTER), this, 0, TRUE);
  const CString title = LumetraSupport::Text(IDS_CHOOSE_PROJECT_BASE).Left(99);
  dialog.m_ofn.lpstrTitle = title;
  dialog.m_ofn.lpstrInitialDir = m_startOrdner.IsEmpty() ? nullptr : m_startOrdner.GetString();
  if (dialog.DoModal() != IDOK)
    return;
  m_pfad = dialog.GetPathName();
  UpdateData(FALSE);
}

// ---- the favourites dialog

BEGIN_MESSAGE_MAP(CProjektFavoritenDialog, CDialogEx)
  ON_BN_CLICKED(IDC_FAVORITEN_NEU, OnAdd)
  ON_BN_CLICKED(IDC_FAVORITEN_BEARBEITEN, OnEdit)
  ON_BN_CLICKED(IDC_FAVORITEN_ENTFERNEN, OnRemove)
  ON_NOTIFY(NM_DBLCLK, IDC_FAVORITEN_LISTE, OnDblClk)
END_MESSAGE_MAP()

void CProjektFavoritenDialog::SetEigenschaftenFrage(EigenschaftenFrage question) {
  g_eigenschaftenFrage = question;
}

INT_PTR CProjektFavoritenDialog::Fragen(CProjektEigenschaftenDialog& dialog) {
  return g_eigenschaftenFrage ? g_eigenschaftenFrage(dialog) : dialog.DoModal();
}

// The list moved once from "BasisSee", where an older program kept it.
CProjektFavoritenDialog::CProjektFavoritenDialog(CWnd* parent) : CDialogEx(IDD_PROJEKT_FAVORITEN, parent) {
  m_bilder.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 1);
  CBitmap bild;
  if (bild.LoadBitmap(IDB_FAVORITEN))
    m_bilder.Add(&bild, RGB(255, 0, 255));
  m_bilder.SetBkColor(::GetSysColor(COLOR_WINDOW));

  CWinApp* app = AfxGetApp();
  if (!app)
    return;
  const wchar_t* section = kFavoritenSektion;
  int n = static_cast<int>(app->GetProfileInt(kFavoritenSektion, kFavoritenAnzahl, 0));
  if (n == 0) {
    section = kAlteSektion;
    n = static_cast<int>(app->GetProfileInt(kAlteSektion, kFavoritenAnzahl, 0));
    app->WriteProfileInt(kAlteSektion, kFavoritenAnzahl, 0);
  }
  if (n <= 0)
    return;
  m_sammlung.RemoveAll();
  for (int i = 0; i < n; ++i) {
    const CString name = FavoritName(i);
    m_sammlung.AddEntry(app->GetProfileString(section, name, L""));
    if (section == kAlteSektion)
      app->WriteProfileString(kAlteSektion, name, nullptr);
  }
}

// Values of a longer list written earlier stay behind; the count hides them.
CProjektFavoritenDialog::~CProjektFavoritenDialog() {
  if (CWinApp* app = AfxGetApp()) {
    app->WriteProfileInt(kFavoritenSektion, kFavoritenAnzahl, m_sammlung.Count());
    CString title, path;
    int i = 0;
    for (POSITION pos = m_sammlung.GetStartPosition(); pos; ++i) {
      m_sammlung.GetNext(pos, title, path);
      app->WriteProfileString(kFavoritenSektion, FavoritName(i), title + L"|" + path);
    }
  }
}

void CProjektFavoritenDialog::SetCurrentProject(const CString& path) {
  m_aktuellerPfad = path;
  m_aktuellerTitel = m_sammlung.TitleOf(path);
}

bool CProjektFavoritenDialog::AskToAdd(const CString& path) {
  if (m_sammlung.ContainsPath(path))
    return false;
  CString question;
  AfxFormatString1(question, IDS_ADD_FAVOURITE, path);
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  CProjektEigenschaftenDialog dialog(AfxGetMainWnd());
  dialog.m_pSammlung = &m_sammlung;
  dialog.m_titelPruefen = true;
  dialog.m_pfad = path;
  if (Fragen(dialog) != IDOK)
    return false;
  m_sammlung.Add(dialog.m_titel, dialog.m_pfad);
  m_aktuellerPfad = dialog.m_pfad;
  m_aktuellerTitel = dialog.m_titel;
  return true;
}

void CProjektFavoritenDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FAVORITEN_LISTE, m_liste);
}

BOOL CProjektFavoritenDialog::OnInitDialog() {
  CDialogEx::OnInitDialog();
  if (!m_aktuellerPfad.IsEmpty())
    m_aktuellerTitel = m_sammlung.TitleOf(m_aktuellerPfad);
  CRect client;
  m_liste.GetClientRect(&client);
  m_liste.InsertColumn(0, L"", LVCFMT_LEFT, client.Width() * 2 / 5);
  m_liste.InsertColumn(1, L"", LVCFMT_LEFT, client.Width() - client.Width() * 2 / 5);
  m_liste.SetImageList(&m_bilder, LVSIL_SMALL);
  ListeFuellen();
  m_projektGewechselt = false;
  return TRUE;
}

void CProjektFavoritenDialog::ListeFuellen() {
  if (!::IsWindow(m_liste.GetSafeHwnd()))
    return;
  m_liste.DeleteAllItems();
  CString title, path;
  int row = 0;
  for (POSITION pos = m_sammlung.GetStartPosition(); pos; ++row) {
    m_sammlung.GetNext(pos, title, path);
    const int picture = title == m_aktuellerTitel ? 1 : LumetraSupport::FileExists(path) ? 0 : 2;
    const int item = m_liste.InsertItem(row, title, picture);
    m_liste.SetItemText(item, 1, path);
  }
}

CString CProjektFavoritenDialog::AusgewaehlterTitel() {
  const int item = m_liste.GetNextItem(-1, LVNI_SELECTED);
  return item >= 0 ? m_liste.GetItemText(item, 0) : CString();
}

void CProjektFavoritenDialog::OnAdd() {
  CProjektEigenschaftenDialog dialog(this);
  dialog.m_pSammlung = &m_sammlung;
  dialog.m_titelPruefen = true;
  dialog.SetPath(m_aktuellerPfad);
  if (Fragen(dialog) != IDOK)
    return;
  m_sammlung.Add(dialog.m_titel, dialog.m_pfad);
  ListeFuellen();
}

// The title test is off: a title of another favourite replaces it.
void CProjektFavoritenDialog::OnEdit() {
  const CString title = AusgewaehlterTitel();
  if (title.IsEmpty())
    return;
  CProjektEigenschaftenDialog dialog(this);
  dialog.m_pSammlung = &m_sammlung;
  dialog.m_titelPruefen = false;
  dialog.m_titel = title;
  dialog.m_pfad = m_sammlung.GetPath(title);
  if (Fragen(dialog) != IDOK)
    return;
  m_sammlung.Remove(title);
  m_sammlung.Add(dialog.m_titel, dialog.m_pfad);
  ListeFuellen();
}

void CProjektFavoritenDialog::OnRemove() {
  const CString title = AusgewaehlterTitel();
  if (title.IsEmpty())
    return;
  CString question;
  AfxFormatString1(question, IDS_REMOVE_FAVOURITE, title);
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  m_sammlung.Remove(title);
  ListeFuellen();
}

void CProjektFavoritenDialog::OnDblClk(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  OnOK();
}

void CProjektFavoritenDialog::OnOK() {
  const CString title = AusgewaehlterTitel();
  if (title.IsEmpty()) {
    AfxMessageBox(IDS_SELECT_ITEM, MB_ICONINFORMATION);
    return;
  }
  m_aktuellerTitel = title;
  const CString path = m_sammlung.GetPath(title);
  if (path != m_aktuellerPfad) {
    m_aktuellerPfad = path;
    m_projektGewechselt = true;
  }
  EndDialog(IDOK);
}
