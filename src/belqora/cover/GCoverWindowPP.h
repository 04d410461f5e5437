// The cover window's page (German only): attach to the parent module and
// mirage. It holds its own copy of the two switches; Apply hands them to
// the module.
#pragma once

#include <framework/FrameworkWindows.h>

class CGCoverWindow;

class BELQORA_API CGCoverWindowPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGCoverWindowPP)

public:
  CGCoverWindowPP();
  ~CGCoverWindowPP() override;
  CGCoverWindowPP(const CGCoverWindowPP&) = delete;
  CGCoverWindowPP& operator=(const CGCoverWindowPP&) = delete;

  // Links the page and copies both switches from the module.
  void Connect(CGCoverWindow* module);
  CGCoverWindow* Module() const { return m_module; }
  // The module's mirage into the page, and into its box when it has one.
  void Refresh();

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;

  int AttachValue() const { return m_attach; }
  int MirageValue() const { return m_mirage; }

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnChanged();
  DECLARE_MESSAGE_MAP()

private:
  void CopyFromModule();

  CGCoverWindow* m_module = nullptr;
  int m_attach = 1;
  int m_mirage = 0;
};
