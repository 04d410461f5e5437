// The metafile page: the file and how its aspect ratio is held. It holds
// its own copy; Apply hands the values to the module, which loads a new
// file.
#pragma once

#include <framework/FrameworkWindows.h>

class CGWmf;

class ZANDREL_API CGWmfPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGWmfPP)

public:
  CGWmfPP();
  ~CGWmfPP() override;
  CGWmfPP(const CGWmfPP&) = delete;
  CGWmfPP& operator=(const CGWmfPP&) = delete;

  void Connect(CGWmf* module) { m_module = module; }
  // Name, aspect mode and ratio from the module.
  void RefreshFromModule();

  const CString& PageFileName() const { return m_fileName; }
  int PageAspect() const { return m_aspect; }
  float PageRatio() const { return m_ratio; }

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnChanged();
  void OnAspect();
  void OnBrowse();
  DECLARE_MESSAGE_MAP()

private:
  void EnableRatio();

  CGWmf* m_module = nullptr;
  CEdit m_ratioEdit;
  CString m_fileName;
  int m_aspect = -1;
  float m_ratio = 0;
};
