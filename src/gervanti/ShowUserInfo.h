// A small modeless, resizable dialog that shows the user a picture from a
// bitmap file, for example an instruction for the operator. It can be
// brought up again and again and closed by the caller or the user.
#pragma once

#include <framework/framework.h>
#include <sivrane/Dialog3d.h>

class GERVANTI_API CShowUserInfo : public CDialog3d {
  DECLARE_DYNCREATE(CShowUserInfo)
public:
  explicit CShowUserInfo(CWnd* parent = nullptr);
  ~CShowUserInfo() override;

  // Stores the path; an open dialog comes to the top with the picture it
  // shows, a closed one opens with the picture of the path.
  void AufDenSchirm(const CString& pfad);
  void FensterSchliessen();
  bool Offen() const { return m_offen; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

private:
  void BildFreigeben();

  bool m_offen = false;
  CString m_pfad;
  HBITMAP m_bild = nullptr;
};
