#include "lumetra/ProjektAnlegenDialog.h"

#include <elsket/AtomicFile.h>

#include "lumetra/LumetraSupport.h"
#include "resource.h"

namespace ProjektVorlagen {

namespace {

const wchar_t* const kCrLf = L"\r\n";

void Zeile(CString& text, const wchar_t* line) {
  text += line;
  text += kCrLf;
}

struct SGrafikmodul {
  const wchar_t* klasse;
  int tabsNachKlasse;
  const wchar_t* englisch;
  const wchar_t* deutsch;
  int tabsNachName;
  int bild;
};

const SGrafikmodul kGrafikmodule[] = {
    {L"CGLine", 3, L"Line", L"Line", 4, 62},
    {L"CGRectangle", 2, L"Rectangle", L"Rechteck", 3, 62},
    {L"CGFrame", 3, L"Framed rectangle", L"Rechteck-Rahmen", 2, 62},
    {L"CGTextBox", 2, L"Text box", L"Textfeld", 3, 63},
    {L"CGDateTextBox", 2, L"Date field", L"Datumsfeld", 4, 29},
    {L"CGKeysTextBox", 2, L"List field (colored)", L"Listenfeld (farbig)", 2, 26},
    {L"CGTextBoxNumeric", 1, L"Numerical text box", L"numerisches Textfeld", 2, 63},
    {L"CGSigCurvePlot", 2, L"Curve plot", L"Kurvenplot", 3, 15},
    {L"CGSpektrogramm", 2, L"Spectrogram", L"Spektrogramm", 3, 88},
    {L"COglContainer", 2, L"3D plot", L"3D-Plot", 3, 60},
    {L"CGSigNDPlot", 2, L"n-dim plot", L"n-dim Plot", 3, 88},
    {L"CGnScope", 2, L"Scope", L"Scope", 6, 11},
    {L"CGMultiValueDisplay", 1, L"Bar graph", L"Balkengrafik", 2, 65},
    {L"CGBmp", 3, L"Bitmap (Bmp)", L"Bitmap (Bmp)", 3, 62},
    {L"CGWmf", 3, L"Windows Metafile (Wmf)", L"Windows Metafile (Wmf)", 1, 62},
};

struct SPapier {
  const wchar_t* englisch;
  const wchar_t* deutsch;
  const wchar_t* trenner;
  const wchar_t* breite;
  const wchar_t* hoehe;
};

const SPapier kPapiere[] = {
    {L"Din A4", L"Din A4", L"\t\t\t\t", L"21.0", L"29.7"},
    {L"Din A4, landscape", L"Din A4 Querformat", L"\t\t\t", L"29.7", L"21.0"},
    {L"Letter", L"Letter", L"\t\t \t\t", L"21.59", L"27.94"},
    {L"Letter, landscape", L"Letter Querformat", L"\t\t", L"27.94", L"21.59"},
};

const wchar_t* const kKurvenfarben[] = {L"0 0 0",     L"255 0 0",   L"128 255 0",   L"0 0 255", L"0 128 64",
                                        L"255 0 255", L"128 0 128", L"192 192 192", L"128 128 0", L"255 255 0",
                                        L"0 128 0",   L"255 128 0", L"128 128 128"};

CString Tabs(int count) {
  return CString(L'\t', count);
}

}  // namespace

CString OrdnerVon(const CString& path) {
  const int slash = path.ReverseFind(L'\\');
  const int forward = path.ReverseFind(L'/');
  const int cut = slash > forward ? slash : forward;
  if (cut >= 0)
    return path.Left(cut + 1);
  // "C:name" lies in the drive's current folder.
  if (path.GetLength() >= 2 && path[1] == L':')
    return path.Left(2);
  return CString();
}

CString Basisdatei(const CString& basePath) {
  CString text;
  Zeile(text, L"; " + basePath + L" -- " + LumetraSupport::Text(IDS_BASE_SEA_FILE));
  Zeile(text, L"");
  Zeile(text, L"ApplicationFile:\tApplication.sea");
  Zeile(text, L"ConfigFile:\t\tLumetraConfig.sea");
  Zeile(text, L"");
  return text;
}

CString Konfigurationsdatei() {
  CString text;
  Zeile(text, L"; LumetraConfig.sea");
  Zeile(text, L"");
  Zeile(text, L"BrisothModules: {");
  Zeile(text, L"\tCModule\t\t\tRoot\t\tModule\t\t0");
  Zeile(text, L"}");
  Zeile(text, L"");
  Zeile(text, L"Root.Modules: {");
  Zeile(text, L"\tCGtrArchivLumetra\t\tArchivLumetra\t\t\"Archive Evaluation\"\t\t55");
  Zeile(text, L"}");
  Zeile(text, L"");
  Zeile(text, L"");
  Zeile(text, L";" + CString(L'-', 62));
  Zeile(text, L"; dll's to load");
  Zeile(text, L"");
  Zeile(text, L"LoadDll: {");
  for (const wchar_t* library : {L"Varnholt", L"Tollarde", L"Orvanel", L"Zandrel", L"Belqora"})
    Zeile(text, CString(L"\t") + library);
  Zeile(text, L"}");
  Zeile(text, L"");
  return text;
}

CString Anwendungsdatei(bool german) {
  CString text;
  if (german) {
    Zeile(text, L"; Application.sea");
    Zeile(text, L"");
  }
  Zeile(text, L"PreferenceFile:\tPreference.sea ");
  Zeile(text, german ? L"ApplicationWindowTitle: \"Archiv-Auswertung\""
                     : L"ApplicationWindowTitle: \"Archive Evaluation\"");
  Zeile(text, L"");
  Zeile(text, L"GraphModList: {");
  for (const SGrafikmodul& modul : kGrafikmodule) {
    CString line;
    line.Format(L"\t%s%s\"%s\"%s%d", modul.klasse, Tabs(modul.tabsNachKlasse).GetString(),
                german ? modul.deutsch : modul.englisch, Tabs(modul.tabsNachName).GetString(), modul.bild);
    Zeile(text, line);
  }
  Zeile(text, L"}");
  Zeile(text, L"");
  Zeile(text, L"GOutputWnd_PaperSizes: {");
  for (const SPapier& papier : kPapiere) {
    CString line;
    line.Format(L"\t\"%s\"%s%s\t%s", german ? papier.deutsch : papier.englisch, papier.trenner, papier.breite,
                papier.hoehe);
    Zeile(text, line);
  }
  Zeile(text, L"}");
  Zeile(text, L"");
  Zeile(text, L"");
  Zeile(text, L"CurveColors: {");
  for (const wchar_t* farbe : kKurvenfarben)
    Zeile(text, CString(L"\t") + farbe + L" ");
  Zeile(text, L"}");
  Zeile(text, L"");
  Zeile(text, L"ArchivLumetra-LayoutListe: {");
  Zeile(text, L"}");
  Zeile(text, L"");
  Zeile(text, L"");
  return text;
}

bool Schreiben(const CString& path, const CString& text) {
  FileIO::CAtomicTextFile file(CUnicodeFile::CodePage1252);
  if (!file.Open(path.GetString(), false))
    return false;
  try {
    file.WriteText(text.GetString());
    return file.Commit();
  } catch (CException* error) {
    error->Delete();
    file.Discard();
    return false;
  }
}

}  // namespace ProjektVorlagen

namespace {

void DateiFehler(const CString& path) {
  CString message;
  AfxFormatString1(message, IDS_UNABLE_TO_READ_FILE, path);
  AfxMessageBox(message, MB_OK | MB_ICONERROR);
}

}  // namespace

BEGIN_MESSAGE_MAP(CProjektAnlegenDialog, CDialogEx)
  ON_BN_CLICKED(IDC_NEUPROJEKT_DURCHSUCHEN, OnBrowse)
END_MESSAGE_MAP()

CProjektAnlegenDialog::CProjektAnlegenDialog(CWnd* parent) : CDialogEx(IDD_PROJEKT_ANLEGEN, parent) {}

void CProjektAnlegenDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NEUPROJEKT_PFAD, m_basisPfad);
}

void CProjektAnlegenDialog::OnBrowse() {
  UpdateData(TRUE);
  const CString start = m_basisPfad.IsEmpty() ? CString(L"C:\\") : ProjektVorlagen::OrdnerVon(m_basisPfad);
  const CString title = LumetraSupport::Text(IDS_CHOOSE_PROJECT_BASE).Left(99);
  CFileDialog dialog(FALSE, L".bse", L"Lumetra.bse", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                     LumetraSupport::Text(IDS_BASE_FILE_FILTER), this, 0, TRUE);
  dialog.m_ofn.lpstrTitle = title.GetString();
  dialog.m_ofn.lpstrInitialDir = start.GetString();
  if (dialog.DoModal() != IDOK)
    return;
  m_basisPfad = dialog.GetPathName();
  UpdateData(FALSE);
}

void CProjektAnlegenDialog::OnOK() {
  if (!UpdateData(TRUE))
    return;
  if (m_basisPfad.IsEmpty()) {
    AfxMessageBox(IDS_CHOOSE_BASE_FILE, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Without its base file there is no project: the dialog stays.
  if (!ProjektVorlagen::Schreiben(m_basisPfad, ProjektVorlagen::Basisdatei(m_basisPfad))) {
    DateiFehler(m_basisPfad);
    return;
  }
  const CString folder = ProjektVorlagen::OrdnerVon(m_basisPfad);
  const CString config = folder + L"LumetraConfig.sea";
  if (!ProjektVorlagen::Schreiben(config, ProjektVorlagen::Konfigurationsdatei()))
    DateiFehler(config);
  const bool german = PRIMARYLANGID(AfxGetUserDefaultLanguage()) == LANG_GERMAN;
  const CString application = folder + L"Application.sea";
  if (!ProjektVorlagen::Schreiben(application, ProjektVorlagen::Anwendungsdatei(german)))
    DateiFehler(application);
  CDialogEx::OnOK();
}
