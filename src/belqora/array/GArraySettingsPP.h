// The array manager's data page (German only): whole array or single
// curves, the number of curves and their length, and the x and T extents.
// It holds its own copy of the values; Apply hands them to the module.
#pragma once

#include <framework/FrameworkWindows.h>

#include <cstdint>

class CGArrayManager;

class BELQORA_API CGArraySettingsPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGArraySettingsPP)

public:
  CGArraySettingsPP();
  ~CGArraySettingsPP() override;
  CGArraySettingsPP(const CGArraySettingsPP&) = delete;
  CGArraySettingsPP& operator=(const CGArraySettingsPP&) = delete;

  void Connect(CGArrayManager* module) { m_module = module; }
  CGArrayManager* Module() const { return m_module; }
  // The module's values into the page (and its controls when it has them).
  void FillFromModule();

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;

  int DataModeValue() const { return m_dataMode; }
  int AutoExtentsValue() const { return m_autoExtents; }
  int AutoLengthValue() const { return m_autoLength; }
  std::uint64_t CurveLengthValue() const { return m_curveLength; }
  std::uint64_t CurveCountValue() const { return m_curveCount; }
  float XMinValue() const { return m_xMin; }
  float XMaxValue() const { return m_xMax; }
  float TMinValue() const { return m_tMin; }
  float TMaxValue() const { return m_tMax; }

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void EnableControls();
  void OnWholeArray();
  void OnSingleCurves();
  void OnAutoExtents();
  void OnAutoLength();
  void OnChanged();
  DECLARE_MESSAGE_MAP()

private:
  void Enable(int id, bool on);
  bool Checked(int id) const;

  CGArrayManager* m_module = nullptr;
  unsigned long long m_curveLength = 0;
  unsigned long long m_curveCount = 0;
  float m_xMax = 0;
  float m_xMin = 0;
  float m_tMin = 0;
  float m_tMax = 0;
  int m_dataMode = -1;
  int m_autoExtents = 0;
  int m_autoLength = 0;
};
