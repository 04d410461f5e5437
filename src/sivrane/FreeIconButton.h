// A button that shows nothing but this library's free-button icon.
#pragma once

#include <framework/framework.h>

class SIVRANE_API CFreeIconButton : public CButton {
  DECLARE_DYNAMIC(CFreeIconButton)
public:
  CFreeIconButton();
  ~CFreeIconButton() override;

  HICON GetButtonIcon() const { return m_hIcon; }
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
  void PreSubclassWindow() override;

  HICON m_hIcon = nullptr;

  DECLARE_MESSAGE_MAP()
};
