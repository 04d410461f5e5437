// The picture page: the picture file of a picture element.
#pragma once

#include <framework/FrameworkWindows.h>

// Declared only; the inline Connect just stores the pointer.
class CGBmp;

class ZANDREL_API CGBmpPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGBmpPP)

public:
  CGBmpPP();
  ~CGBmpPP() override;
  CGBmpPP(const CGBmpPP&) = delete;
  CGBmpPP& operator=(const CGBmpPP&) = delete;

  void Connect(CGBmp* module) { m_module = module; }
  void RefreshFromModule();
  const CString& PageFileName() const { return m_fileName; }

  BOOL OnApply() override;
  void OnCancel() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnChanged();
  void OnBrowse();
  DECLARE_MESSAGE_MAP()

private:
  // Null until Connect. The module owns and deletes this page, so the page never deletes the
  // module.
  CGBmp* m_module = nullptr;
  // The page's own copy, which reaches the module only in OnApply.
  CString m_fileName;
};
