// The small dialog that makes an extraction of a curve box: it asks for the
// kind (values, distance to the limit, distance to the mean) and whether
// order marks are drawn, then finds or makes the mode overview box below the
// extraction container and hands it the curve boxes of the key in every mode.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>

class CDatenBox;
class CDatenBoxExtraktModeKurven;

class ORVANEL_API CDatenExtrakionsAssistent : public CDialog3d {
  DECLARE_DYNAMIC(CDatenExtrakionsAssistent)
public:
  explicit CDatenExtrakionsAssistent(CWnd* parent = nullptr);
  ~CDatenExtrakionsAssistent() override;

  void QuelleSetzen(CDatenBox* box);
  // The kind is the code modulo 1000; 1000 and more draws order marks.
  void CodeSetzen(int code);
  // Null for a source that is not a curve box.
  CDatenBoxExtraktModeKurven* Extrahieren();

  CDatenBox* Quelle() const { return m_pQuelle; }
  const CString& Titel() const { return m_titel; }

  int m_art = 1;
  int m_ordnungsmarken = 1;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

private:
  CDatenBox* m_pQuelle = nullptr;
  CString m_titel;
};
