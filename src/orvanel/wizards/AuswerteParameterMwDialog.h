// "Mean value / Standard deviation": the factor f of mean + f * deviation
// and an offset for a data box's evaluation, kept in the Application sea,
// and the colour numbers of the two curves, which start at 4 and 5 each time.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>

#include "orvanel/wizards/AuswParameterSpeicher.h"

class CResourceSea;

class ORVANEL_API CAuswerteParameterMwDialog : public CDialog3d {
  DECLARE_DYNAMIC(CAuswerteParameterMwDialog)
public:
  // The sea defaults to the Application sea.
  explicit CAuswerteParameterMwDialog(CWnd* parent, CResourceSea* sea = nullptr);
  ~CAuswerteParameterMwDialog() override;

  float m_faktor = 2.0f;
  float m_offset = 0.0f;
  int m_farbeMw = 4;
  int m_farbeSa = 5;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

private:
  CResourceSea* m_pSea;
  CSpinButtonCtrl m_spinMw;
  CSpinButtonCtrl m_spinSa;
};
