// CPalvornDialog: a small modeless dialog "Key Specification" around one
// key-edit list. OK hands the chosen key to on_ok; OK and Cancel close it, so
// that the next Display opens it again with a fresh key.
#pragma once

#include "pellarin/controls/PalvornCtrl.h"

#include "sivrane/Dialog3d.h"

#include <functional>

class PELLARIN_API CPalvornDialog : public CDialog3d {
  DECLARE_DYNAMIC(CPalvornDialog)
public:
  explicit CPalvornDialog(CWnd* parent = nullptr);
  ~CPalvornDialog() override;

  void set_visible_mask(std::bitset<6> mask) { m_ctrl.set_visible_mask(mask); }
  void set_readonly_mask(std::bitset<6> mask) { m_ctrl.set_readonly_mask(mask); }
  CClavis retrieve() const { return m_ctrl.retrieve(); }
  // Opens the dialog with the key unless it is shown already.
  void Display(const CClavis& key);

  std::function<void(const CClavis&)> on_ok;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnBnClickedOk();
  void OnBnClickedCancel();

  CPalvornCtrl m_ctrl;
  bool m_displayed = false;

  DECLARE_MESSAGE_MAP()

private:
  void Close();
};
