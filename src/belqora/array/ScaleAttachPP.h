// The array visualizer's scale-attachment page: for each of its X, Y and Z
// axes the module of the page whose axis scaling it takes, that module's
// axis, an adjustment factor and a shift. Zandrel's scale grid has a page of
// the same class name for its two axes; this one lives in namespace Belqora,
// and Zandrel's header is private to Zandrel, so no file sees both.
#pragma once

#include <framework/FrameworkWindows.h>

class CGArrayVisualizer;
class CGraphMod;

namespace Belqora {

class BELQORA_API CGScaleAttachPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGScaleAttachPP)

public:
  CGScaleAttachPP();
  ~CGScaleAttachPP() override;
  CGScaleAttachPP(const CGScaleAttachPP&) = delete;
  CGScaleAttachPP& operator=(const CGScaleAttachPP&) = delete;

  void SetOwner(CGArrayVisualizer* owner);
  void ReadFromOwner();
  void FillAxisModuleCombo(CComboBox& combo, CGraphMod* current);
  void EnableControls();

  CGraphMod* m_module[3] = {nullptr, nullptr, nullptr};
  int m_axis[3] = {0, 1, 2};
  float m_shift[3] = {0, 0, 0};
  float m_factor[3] = {1.0f, 1.0f, 1.0f};

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnApply() override;
  void OnCancel() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnXModule();
  void OnYModule();
  void OnZModule();
  void OnRadio();
  void OnEdit();
  DECLARE_MESSAGE_MAP()

private:
  void OnModuleChosen(int axis);

  CGArrayVisualizer* m_owner = nullptr;
  bool m_filling = false;
};

}  // namespace Belqora
