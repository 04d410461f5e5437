#include "sivrane/SprachauswahlDlg.h"

#include <framework/framework.h>

#include "dovrane/dovrane.h"

#include "resource.h"
#include "sivrane/SivraneModule.h"

IMPLEMENT_DYNAMIC(CSprachauswahlDlg, CDialogEx)

BEGIN_MESSAGE_MAP(CSprachauswahlDlg, CDialogEx)
END_MESSAGE_MAP()

namespace {

struct Language {
  const wchar_t* text;
  WORD id;
};

// Each language named in its own words; 0x0400 is the user's default
// language of the system.
const Language kLanguages[] = {
    {L"(Windows)", 0x0400},
    {L"Deutsch", 0x0407},
    {L"English", 0x0409},
    {L"中文 (Chinese)", 0x0804},
    {L"Český (Czech)", 0x0405},
    {L"Español", 0x0C0A},
    {L"Français", 0x040C},
    {L"Magyarul (Hungarian)", 0x040E},
    {L"Italiano", 0x0410},
    {L"日本語 (Japanese)", 0x0411},
    {L"한글 (Korean)", 0x0412},
    {L"Português", 0x0816},
    {L"Polski", 0x0415},
    {L"Русский (Russian)", 0x0419},
};

}  // namespace

CSprachauswahlDlg::CSprachauswahlDlg(WORD languageId, CWnd* parent)
    : CDialogEx(IDD_SPRACHAUSWAHL, parent), m_languageId(languageId) {}

CSprachauswahlDlg::~CSprachauswahlDlg() = default;

INT_PTR CSprachauswahlDlg::DoModal() {
  CSwitchResourceDefault source(SivraneDLL.hModule);
  return CDialogEx::DoModal();
}

void CSprachauswahlDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SPRACHAUSWAHL_COMBO, m_sprachen);
}

void CSprachauswahlDlg::SpracheAufnehmen(const wchar_t* text, WORD languageId) {
  const int index = m_sprachen.AddString(text);
  if (index >= 0)
    m_sprachen.SetItemData(index, languageId);
}

// The given language is selected; an id that is not offered leaves the
// choice empty.
BOOL CSprachauswahlDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_changed = false;
  for (const Language& language : kLanguages)
    SpracheAufnehmen(language.text, language.id);
  int selected = -1;
  for (int i = 0; i < m_sprachen.GetCount(); ++i) {
    if (static_cast<WORD>(m_sprachen.GetItemData(i)) == m_languageId)
      selected = i;
  }
  if (selected >= 0)
    m_sprachen.SetCurSel(selected);
  return TRUE;
}

void CSprachauswahlDlg::OnOK() {
  m_changed = false;
  const int selected = m_sprachen.GetCurSel();
  if (selected >= 0) {
    const WORD chosen = static_cast<WORD>(m_sprachen.GetItemData(selected));
    m_changed = chosen != m_languageId;
    m_languageId = chosen;
  }
  if (m_changed)
    ::SetThreadUILanguage(m_languageId);
  CDialogEx::OnOK();
}
