// The array manager: a framed graphic module holding two-dimensional data,
// an array of curves along a third axis T with an optional array of limit
// curves. It keeps the array's dimensions, takes data as whole arrays (the
// caller's, mode 0) or curve by curve (into arrays of its own, mode 1),
// evens out curves of different length or x range, tells its child modules
// of new data and shows the array's title in a text box. Base of the
// section exporter, the visualizer and the spectrogram and OpenGL modules.
#pragma once

#include <framework/FrameworkWindows.h>

#include <cstdint>

#include "zandrel/GFrame.h"

class CGArraySettingsPP;
class CGTextBox;
class CSigCurve;
class CSigCurveArray;
class CSigCurveExt;
class CSignal;

class BELQORA_API CGArrayManager : public CGFrame {
  DECLARE_DYNCREATE(CGArrayManager)

public:
  CGArrayManager();
  ~CGArrayManager() override;
  CGArrayManager(const CGArrayManager&) = delete;
  CGArrayManager& operator=(const CGArrayManager&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  CString ModuleName() override;
  unsigned int SupportedDataSource() override;
  void Save() override;
  void LoadSettings(CResourceSea* sea) override;
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override;
  using CGraphMod::ProcessGMCommand;

  virtual void EnterCurves(std::size_t index, CSigCurveExt* curve, CSigCurveExt* limit);
  virtual void EnterCurve(CSigCurve* curve, int number);
  virtual void EnterCurve(CSignal* curve, int number);
  virtual void PlotSigCurveArray(CSigCurveArray* data, CSigCurveArray* limits);
  virtual void PlotLimitCurveArray(CSigCurveArray* limits);

  std::uint64_t Kurvenzahl() const;
  float DX() const;
  float DZ() const;
  float YMin() const;
  float YMax() const;
  CSigCurveArray* DieDaten() const { return m_data; }
  CSigCurveArray* DieGrenzen() const { return m_limits; }
  bool HatDaten() const;
  bool HatGrenzen() const;

  void SetPlotTitle();
  // The data page's Apply: takes its data mode, sizes and extents.
  void SetArrayParams();
  // A right (ContextMenu) or left (MoveGraphMod) button press posted to the
  // page window at the screen point, as if the user had clicked there.
  void ContextMenu(UINT flags, CPoint screenPoint);
  void MoveGraphMod(UINT flags, CPoint screenPoint);

  // Dimensions and settings.
  float TMin() const { return m_tMin; }
  float TMax() const { return m_tMax; }
  float DataMin() const { return m_dataMin; }
  float DataMax() const { return m_dataMax; }
  float LimitMin() const { return m_limitMin; }
  float LimitMax() const { return m_limitMax; }
  float XMin() const { return m_xMin; }
  float XMax() const { return m_xMax; }
  const CString& XUnitText() const { return m_xUnitText; }
  const CString& ValueUnitText() const { return m_valueUnitText; }
  const CString& TUnitText() const { return m_tUnitText; }
  const CString& Title() const { return m_title; }
  void SetTitle(const CString& title) { m_title = title; }
  bool IsModeArray() const { return m_modes; }
  int DataMode() const { return m_dataMode; }
  void SetDataMode(int mode) { m_dataMode = mode; }
  int AutoExtents() const { return m_autoExtents; }
  int AutoLength() const { return m_autoLength; }
  std::uint64_t CurveLength() const { return m_curveLength; }
  std::uint64_t DataCurveCount() const { return m_dataCurves; }
  std::uint64_t LimitCurveCount() const { return m_limitCurves; }
  std::int64_t CurrentCurveIndex() const { return m_currentCurve; }
  int FirstCurveAttribute() const { return m_firstCurveAttribute; }
  bool OwnsArrays() const { return m_owned != 0; }
  int PageEnabled() const { return m_pageEnabled; }
  CGTextBox* TitleBox() const { return m_titleBox; }
  void SetTitleBox(CGTextBox* box) { m_titleBox = box; }
  const wchar_t* TitleBoxName() const { return m_titleBoxName; }
  const CSigCurveExt* Placeholder() const { return m_placeholder; }
  CGArraySettingsPP* SettingsPage() const { return m_settingsPage; }

protected:
  void LookupArrayParams(int mode);
  void ResetArrayParams();
  void AlignArraysWithMode();
  void SizeOwnedArrays(std::uint64_t count);
  void RecomputeDimensions();
  // Steps of evening out the curves; each returns whether a curve's length
  // differs from the common one.
  bool WidenXRangeToData();
  bool RaiseCurveLength();
  void ResampleToCurveLength();
  void BringCurvesToXRange();
  bool AnyLengthDiffers();
  static void TRangeFromCurves(CSigCurveArray* array);
  void PostButton(UINT message, UINT flags, CPoint screenPoint);
  template <class Visit>
  void ForEachCurve(Visit visit);

  float m_tMin = 0;
  float m_tMax = 0;
  float m_dataMin = 0;
  float m_dataMax = 0;
  float m_limitMin = 0;
  float m_limitMax = 0;
  float m_xMin = 0;
  float m_xMax = 0;
  CString m_xUnitText;
  CString m_valueUnitText;
  CString m_tUnitText;
  CString m_title;
  bool m_modes = false;
  int m_pageEnabled = 0;
  int m_pageAdded = 0;
  int m_dataMode = 0;
  int m_autoExtents = 1;
  int m_autoLength = 1;
  std::uint64_t m_curveLength = 0;
  std::uint64_t m_dataCurves = 0;
  std::uint64_t m_limitCurves = 0;
  CGTextBox* m_titleBox = nullptr;
  int m_firstCurveAttribute = 0;
  CGArraySettingsPP* m_settingsPage;
  wchar_t m_titleBoxName[81] = L"-";  // at most 80 characters
  CSigCurveExt* m_placeholder;
  CSigCurveArray* m_data = nullptr;
  CSigCurveArray* m_limits = nullptr;
  int m_owned = 0;
  std::int64_t m_currentCurve = -1;
  unsigned int m_supportedDataSource = 4;
};
