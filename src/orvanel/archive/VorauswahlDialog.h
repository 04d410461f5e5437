// The pre-selection of measurements: a list of the offered measurements,
// sortable by column; OK marks the selected ones.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <vector>

class CMessungReferenz;

class ORVANEL_API CVorauswahlDialog : public CDialog3d {
  DECLARE_DYNAMIC(CVorauswahlDialog)
public:
  enum Spalte : int { spZeit = 0, spSerie = 1, spTyp = 2, spBewertung = 3, spPruefstand = 4 };

  explicit CVorauswahlDialog(CWnd* parent = nullptr);
  ~CVorauswahlDialog() override;

  INT_PTR DoModal() override;

  CMessungReferenzSammlung& Messungen() { return m_messungen; }
  // The column the next filling sorts by, shared by all these dialogs.
  static int Sortierspalte();
  static void SortierspalteSetzen(int column);
  // Whether a sorts before b by the column.
  static bool SortiertVor(const CMessungReferenz& a, const CMessungReferenz& b, int column);

  // Refills the list sorted by the column; a negative one keeps the stored.
  void ListeFuellen(int column);

  // Measurements marked by the last OK.
  int m_selektiertAnzahl = 0;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnSpalteGeklickt(NMHDR* header, LRESULT* result);

  CMessungReferenzSammlung m_messungen;
  CListCtrl m_liste;
  CImageList m_bilder;
  // The measurement of each line, in line order.
  std::vector<CMessungReferenz*> m_zeilen;

  DECLARE_MESSAGE_MAP()
};
