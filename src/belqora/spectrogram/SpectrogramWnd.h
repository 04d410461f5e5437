// The spectrogram window: a curve array as a colour image, every sample one
// of 32 colours by its value, with three value windows (array axis T,
// abscissa X, values Z), two section cursors whose curves it puts into two
// section areas, an orientation, a data-point cursor, a rubber-band zoom and
// a context menu. Every user action goes to the owner; without an owner the
// window applies its changes itself and repaints its parent.
#pragma once

#include <framework/FrameworkWindows.h>

#include <undrava/SigCurveArray.h>
#include <undrava/SigCurveExt.h>

#include <cstdint>

#include "belqora/dib/DibWindow.h"

class CResampleTool4SigCurve;
class CResourceSea;
class CSimpleCurveArea;
class CSpectrogramWndUser;
class CSpektrogrammWDialog;

class BELQORA_API CSpectrogramWnd : public CDibWindow {
public:
  CSpectrogramWnd();
  ~CSpectrogramWnd() override;

  // Creates the window and computes its first image.
  BOOL Create(CWnd* parent, const CRect& rect, DWORD style, UINT id);

  void DatenZuweisen(CSigCurveArray* array) { m_data = array; }
  void DatenUebernehmen(int resampleMode);
  void SchnitteSetzen(float x, float t, bool abscissaSection, bool arraySection);
  void TBereichSetzen(float min, float max);
  void XBereichSetzen(float min, float max);
  void ZBereichSetzen(float min, float max);
  void Informieren(CResourceSea* sea, const wchar_t* prefix, int mode);

  // The image from the whole array with resample mode 0.
  void FillImage() override;
  void ComputeImage(int resampleMode);

  bool PunktAusDaten(float t, float x, CPoint& pixel) const;
  bool DatenAusPunkt(CPoint pixel, float& t, float& x, std::int64_t& curveIndex) const;

  // The colour of a value: 0-31 over the Z window.
  static int ColorIndex(float value, float zMin, float zSpan);
  // The text of "Data Info", "No data attached." without data.
  CString DataInfoText() const;
  // Checks the current map, orientation and cursor state in the popup of
  // menu 134 (its "Colors", "Orientation" and "Cursor" submenus).
  void PreparePopup(CMenu& popup) const;
  // Takes the values of the value-interval dialog (its OK and apply).
  void ValueDialogUebernehmen(const CSpektrogrammWDialog& dialog);
  // Fills the value-interval dialog from the data and the windows; false
  // without data.
  bool ValueDialogFuellen(CSpektrogrammWDialog& dialog);

  // The mouse hooks of the image.
  void OnMouseMove(UINT flags, int x, int y) override;
  void OnLeftDown(UINT flags, CPoint point) override;
  void OnLeftUp(UINT flags, CPoint point) override;
  void OnLeftDblClk(UINT flags, CPoint point) override;
  void OnRightDown(UINT flags, CPoint point) override;

  // Set by the owner.
  CSpectrogramWndUser* m_user = nullptr;
  CSimpleCurveArea* m_horizontalArea = nullptr;
  CSimpleCurveArea* m_verticalArea = nullptr;
  CDibArea* m_scaleArea = nullptr;
  int m_siIndex = 0;

  // Read by the owner and the tests.
  bool CursorFixed() const { return m_cursorFixed; }
  CSigCurveArray* Data() const { return m_data; }
  CSigCurveArray& TestArray() { return m_testArray; }
  int Orientation() const { return m_orientation; }
  void SetOrientation(int orientation) { m_orientation = orientation; }
  bool Reversed() const { return m_reversed; }
  void SetReversed(bool reversed) { m_reversed = reversed; }
  float TMin() const { return m_tMin; }
  float TMax() const { return m_tMax; }
  float XMin() const { return m_xMin; }
  float XMax() const { return m_xMax; }
  float ZMin() const { return m_zMin; }
  float ZMax() const { return m_zMax; }
  float ZSpan() const { return m_zSpan; }
  float XWindowPoints() const { return m_xWindowPoints; }
  std::int64_t XWindowStart() const { return m_xWindowStart; }
  std::int64_t XWindowEnd() const { return m_xWindowEnd; }
  float DataMin() const { return m_dataMin; }
  float DataMax() const { return m_dataMax; }
  float SectionT() const { return m_sectionT; }
  float SectionX() const { return m_sectionX; }
  bool VerticalLineShown() const { return m_verticalShown != 0; }
  bool HorizontalLineShown() const { return m_horizontalShown != 0; }
  std::int64_t SectionCurveIndex() const { return m_sectionCurveIndex; }
  const CSigCurveExt& CrossSection() const { return m_crossSection; }
  bool CrossSectionValid() const { return m_crossSectionValid != 0; }
  int RangeHeldActive() const { return m_rangeHeldActive; }
  int HoldRange() const { return m_holdRange; }
  void SetHoldRange(int hold) { m_holdRange = hold; }
  void SetRangeHeldActive(int held) { m_rangeHeldActive = held; }
  int ZAutoscaleMode() const { return m_zAutoscaleMode; }
  float ZAutoscaleRange() const { return m_zAutoscaleRange; }
  unsigned ZAutoscalePercent() const { return m_zAutoscalePercent; }
  const CString& TUnitText() const { return m_tUnit; }
  const CString& XUnitText() const { return m_xUnit; }
  const CString& ZUnitText() const { return m_zUnit; }
  CPoint ContextPoint() const { return m_contextPoint; }
  void SetContextPoint(CPoint point) { m_contextPoint = point; }
  // How often the image was computed.
  std::uint64_t RecomputeCount() const { return m_recomputes; }

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

private:
  bool HasData() const;
  void MakeTestPattern(std::size_t curves, std::size_t points);
  void ComputeXWindowPoints();
  void TakeZSpan();
  void DrawCurveLine(CResampleTool4SigCurve& resampler, const CSigCurveExt* curve, int line, int pAbscissa,
                     int resampleMode);
  void UpdateSectionAreas();
  void ClearSectionAreas();
  void ReportDataPoint(CPoint point);
  void RepaintParent();
  void SetColorMapEverywhere(int map);
  void NewOrientation(int orientation);
  void SectionAtContextPoint(unsigned mode);
  void SectionsOff();
  void SectionDialog();
  void ValueDialog();
  void ShowDataInfo();
  void AfterRangeChange();
  void EndRubberBand(UINT flags);

  bool m_cursorFixed = false;
  CSigCurveArray* m_data = nullptr;
  CSigCurveArray m_testArray;
  BYTE m_verticalShown = 0;
  BYTE m_horizontalShown = 0;
  float m_sectionT = 0;
  float m_sectionX = 0;
  int m_orientation = 1;
  CPoint m_contextPoint;
  CSigCurveExt m_resampleCurve;
  float m_tMin = 0;
  float m_tMax = 1;
  float m_xMin = 0;
  float m_xMax = 1;
  float m_xWindowPoints = 0;
  std::int64_t m_xWindowStart = 0;
  std::int64_t m_xWindowEnd = 0;
  bool m_reversed = false;
  float m_zMin = 0;
  float m_zMax = 1;
  float m_zSpan = 1;
  float m_dataMin = 0;
  float m_dataMax = 1;
  float m_dataXMin = 0;
  float m_dataXMax = 1;
  float m_dataTMin = 0;
  float m_dataTMax = 1;
  int m_rangeHeldActive = 0;
  int m_holdRange = 0;
  int m_zAutoscaleMode = 0;
  float m_zAutoscaleRange = 20;
  unsigned m_zAutoscalePercent = 70;
  CString m_tUnit;
  CString m_xUnit;
  CString m_zUnit;
  std::int64_t m_sectionCurveIndex = -1;
  CSigCurveExt m_crossSection;
  int m_crossSectionValid = 0;

  CPoint m_rubberStart;
  bool m_rubberOpen = false;
  std::uint64_t m_recomputes = 0;
};
