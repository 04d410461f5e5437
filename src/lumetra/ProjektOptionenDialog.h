// The settings of the current project kept in its Application and Messages
// seas: the standard format of table exports, the track export step, the
// code page of old archives, the time-zone correction, the folder of
// workspace files, the names of evaluation results and a content-tree
// option; and three switches the caller presets and applies itself.
#pragma once

#include <framework/framework.h>

#include <sivrane/ComboBoxX.h>
#include <sivrane/Dialog3d.h>

class CProjektOptionenDialog : public CDialog3d {
public:
  explicit CProjektOptionenDialog(CWnd* parent = nullptr);

  // The asterism that stands for a result's default name.
  static constexpr wchar_t kStandardName[] = L"\x2042";

  int m_exportFormat = 1;
  int m_orientierung = -1;
  int m_runden = 0;
  int m_stellen = 2;
  CString m_spaltenTrenner = L"; ";
  int m_dezimalTrenner = 0;
  int m_titel = 1;
  int m_festeSchritte = 0;
  float m_schrittweite = 10.0f;
  int m_codepage = 0;
  int m_zeitzonenModus = 1;
  int m_vorgabeZeitzone = -1;
  int m_keineInhaltsknoten = 0;
  CString m_ergebnisNamen[4] = {L"OK", L"NOK", L"nEv", L"SysErr"};
  CString m_workspaceOrdner = L"C:\\Korvan";
  // Preset and read by the caller; not stored here.
  int m_extraktorFehler = 0;
  int m_unicode = 0;
  int m_autoRefresh = 1;
  // Set by OK when the time-zone mode changed.
  bool m_zeitzoneGeaendert = false;

  // Reads the values as the dialog opens them.
  void Einlesen();

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnRundenClicked();
  void StellenFreigeben();

  CComboBoxX m_formatCombo;
  CComboBoxX m_dezimalCombo;
  CComboBoxX m_zeitzoneCombo;
  CMFCEditBrowseCtrl m_ordnerEdit;
  CSpinButtonCtrl m_stellenSpin;
  DECLARE_MESSAGE_MAP()
};
