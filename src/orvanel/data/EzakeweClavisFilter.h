// The key pattern of the data page for exporting many single values: six
// fields, each left empty standing for any text. Modeless; the data page
// owns it for its whole life and shows it from a box's context menu.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>
#include <varnholt/format/Palvorn.h>

class ORVANEL_API CEzakeweClavisFilter : public CDialog3d {
  DECLARE_DYNAMIC(CEzakeweClavisFilter)
public:
  explicit CEzakeweClavisFilter(CWnd* parent = nullptr);
  ~CEzakeweClavisFilter() override;

  void AufDenSchirm();
  // The key that Apply and OK write (not owned).
  void ZielSetzen(CPalvornMFC* target) { m_pZiel = target; }
  CPalvornMFC* Ziel() const { return m_pZiel; }

  // The fields into the working key (empty ones as wildcards), then into the target.
  void Anwenden();
  // Every part a wildcard; the target stays.
  void Ruecksetzen();

  bool AufSchirm() const { return m_aufSchirm; }
  const CPalvornMFC& ArbeitsClavis() const { return m_arbeitsClavis; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  void OnAnwenden() { Anwenden(); }
  void OnRuecksetzen() { Ruecksetzen(); }
  void OnPruefen() {}

private:
  void Schliessen();
  void TeileZeigen();

  bool m_aufSchirm = false;
  CPalvornMFC m_arbeitsClavis;
  CPalvornMFC* m_pZiel = nullptr;
  CString m_kanal;
  CString m_instrument;
  CString m_ort;
  CString m_mode;
  CString m_parameter;
  CString m_sensor;

  DECLARE_MESSAGE_MAP()
};
