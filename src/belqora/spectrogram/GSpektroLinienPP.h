// The spectrogram module's page "Order Cursors": the list of order and
// frequency lines drawn over the spectrogram, as text the user edits, the
// switch that shows them, whether the abscissa is read as frequencies or
// orders, and their line width. The module reads the list, the kind, the
// switch and the width while drawing, and has the page read and write its
// settings from its own.
#pragma once

#include <sivrane/PropertySheet3d.h>

#include "belqora/spectrogram/SpektroLinien.h"

class CGSpektrogramm;
class CResourceSea;

class BELQORA_API CGSpektroLinienPP : public CPropertyPage3d {
  DECLARE_DYNAMIC(CGSpektroLinienPP)

public:
  enum Kind { kFrequencies = 0, kOrders = 1 };

  CGSpektroLinienPP();
  ~CGSpektroLinienPP() override;
  CGSpektroLinienPP(const CGSpektroLinienPP&) = delete;
  CGSpektroLinienPP& operator=(const CGSpektroLinienPP&) = delete;

  // Joined once the module's settings are read; the kind follows whether
  // the module's abscissa holds orders.
  void Verbinden(CGSpektrogramm* module, bool ordersOnAbscissa);
  CGSpektrogramm* Module() const { return m_module; }

  // "<name>_OrdnungslinienOptionen" (show, kind, width) and the list
  // "<name>_Ordnungslinien", in the module's lookup mode.
  void Informieren(CResourceSea* sea, const wchar_t* name, int mode);

  CSpektroLinienListe& Linien() { return m_linien; }
  const CSpektroLinienListe& Linien() const { return m_linien; }

  int m_showLines = 0;
  CString m_listText;
  int m_kind = kFrequencies;
  unsigned int m_lineWidth = 1;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnApply() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnTextKillFocus();
  void OnChange();
  DECLARE_MESSAGE_MAP()

private:
  void ShowListText();

  CGSpektrogramm* m_module = nullptr;
  CSpektroLinienListe m_linien;
  bool m_filling = false;
};
