// The dialog in which the user chooses the display language of the current
// measurement project.
#pragma once

#include <framework/framework.h>

class SIVRANE_API CSprachauswahlDlg : public CDialogEx {
  DECLARE_DYNAMIC(CSprachauswahlDlg)
public:
  explicit CSprachauswahlDlg(WORD languageId = 0, CWnd* parent = nullptr);
  ~CSprachauswahlDlg() override;

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;

  WORD SprachId() const { return m_languageId; }
  bool SpracheGeaendert() const { return m_changed; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void SpracheAufnehmen(const wchar_t* text, WORD languageId);

  WORD m_languageId;
  bool m_changed = false;
  CComboBox m_sprachen;

  DECLARE_MESSAGE_MAP()
};
