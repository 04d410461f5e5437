#include "belqora/spectrogram/SpektrogrammSchnittDialog.h"

#include <locale>
#include <sstream>
#include <string>

#include "belqora/BelqoraModule.h"
#include "resource.h"

CSpektrogrammSchnittDialog::CSpektrogrammSchnittDialog(CWnd* parent)
    : CDialog3d(BelqoraDLL, IDD_SPECTRO_SECTION, parent) {}

// The stream carries its own "C" locale: the program's locale, which every
// other number conversion of the process follows, stays as it is.
bool CSpektrogrammSchnittDialog::ReadCNumber(const CString& text, float& value) {
  std::wistringstream in{std::wstring(text.GetString())};
  in.imbue(std::locale::classic());
  double number = 0;
  in >> number;
  if (in.fail())
    return false;
  value = static_cast<float>(number);
  return true;
}

void CSpektrogrammSchnittDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SS_FIRST_MIN, m_firstMin);
  DDX_Text(pDX, IDC_SS_FIRST_TEXT, m_firstText);
  DDX_Text(pDX, IDC_SS_FIRST_MAX, m_firstMax);
  DDX_Text(pDX, IDC_SS_FIRST_UNIT, m_firstUnit);
  DDX_Text(pDX, IDC_SS_SECOND_MIN, m_secondMin);
  DDX_Text(pDX, IDC_SS_SECOND_TEXT, m_secondText);
  DDX_Text(pDX, IDC_SS_SECOND_MAX, m_secondMax);
  DDX_Text(pDX, IDC_SS_SECOND_UNIT, m_secondUnit);
}

// A text without a number counts as empty: the value lies below its row's
// window, and the window switches that section off.
void CSpektrogrammSchnittDialog::OnOK() {
  if (!UpdateData(TRUE))
    return;
  if (!ReadCNumber(m_firstText, m_firstValue))
    m_firstValue = m_firstMin - 10;
  if (!ReadCNumber(m_secondText, m_secondValue))
    m_secondValue = m_secondMin - 10;
  EndDialog(IDOK);
}
