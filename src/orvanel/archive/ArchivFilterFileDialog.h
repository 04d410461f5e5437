// The measurement filter dialog: type, serial, bench, result, a time
// interval, three additional-info pairs and a test step that must hold data
// of a kind. It only edits the values; the opener decides what they filter.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>

#include <cstdint>

class ORVANEL_API CArchivFilterFileDialog : public CDialog3d {
  DECLARE_DYNAMIC(CArchivFilterFileDialog)
public:
  static constexpr int kInfoPaare = 3;

  explicit CArchivFilterFileDialog(CWnd* parent = nullptr);

  // Dates and times of day combined into local times (seconds since 1970);
  // a component the calendar refuses throws COleException*.
  void ZeitraumBilden(std::int64_t& from, std::int64_t& to) const;
  static std::int64_t ZeitpunktBilden(int year, int month, int day, int hour, int minute, int second);

  // 0 any result, 1 only OK, 2 only not OK.
  int m_ergebnisIndex = 0;
  CTime m_datumBis;
  CTime m_datumVon;
  CString m_nurPrfst;
  CString m_nurSerNr;
  CString m_nurTyp;
  int m_zeitBenutzen = 0;
  CTime m_zeitBis;
  CTime m_zeitVon;
  CString m_infoName[kInfoPaare];
  CString m_infoWert[kInfoPaare];
  CString m_mode;
  // 0 spectrograms, 1 tracking curves, 2 end spectra, 3 gear shift force.
  int m_datenArt = 0;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnZeitraum();
  void PickerFreigeben();

  CComboBox m_ergebnisCombo;
  CComboBox m_datenArtCombo;
  CDateTimeCtrl m_datumBisCtrl;
  CDateTimeCtrl m_datumVonCtrl;
  CDateTimeCtrl m_zeitBisCtrl;
  CDateTimeCtrl m_zeitVonCtrl;

  DECLARE_MESSAGE_MAP()
};
