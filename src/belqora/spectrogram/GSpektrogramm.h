// The spectrogram module: a curve array as a colour image on a layout page.
// Its window renders the image on screen; around it the module draws, on
// request, a labelled colour-scale strip, two section areas with the curves
// under the section cursors, section marker lines, order and frequency lines
// and the markers of its base. The window tells the module of every user
// action through its owner interface.
#pragma once

#include <framework/FrameworkWindows.h>

#include "belqora/array/GArrayVisualizer.h"
#include "belqora/spectrogram/SimpleCurveArea.h"
#include "belqora/spectrogram/SpectrogramWndUser.h"

class CDibArea;
class CGSpektroLinienPP;
class CGSpektrogrammPP;
class CSpectrogramWnd;

class BELQORA_API CGSpektrogramm : public CGArrayVisualizer, public CSpectrogramWndUser {
  DECLARE_DYNCREATE(CGSpektrogramm)

public:
  // The record a mode array sends its users with each data point.
  struct SDatenpunktInfo {
    float a;
    float b;
    unsigned index;
    const wchar_t* text;
  };
  static constexpr UINT kWindowId = 42;

  CGSpektrogramm();
  ~CGSpektrogramm() override;
  CGSpektrogramm(const CGSpektrogramm&) = delete;
  CGSpektrogramm& operator=(const CGSpektrogramm&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  CString ModuleName() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  void Invalidate(int erase) override;
  void DrawMe(CDC* dc) override;
  void InitialUpdate() override;
  bool IsInside(float x, float y) const override;
  CRect BoundingRect(bool withChildren) override;
  int OnMouseWheel(UINT flags, short delta, CPoint point) override;
  bool OnArrowKey(UINT key, UINT flags) override;
  void PlotSigCurveArray(CSigCurveArray* data, CSigCurveArray* limits) override;
  using CGArraySectionExporter::NeueSchnitte;
  void NeueSchnitte(unsigned what) override;
  void AfterSchnittUpdate(unsigned what) override;
  using CGArrayVisualizer::Ausschnitt;
  void Ausschnitt(int unused) override;
  void EnterCurves(std::size_t index, CSigCurveExt* curve, CSigCurveExt* limit) override;

  // The window's calls.
  void NeueOrientierung(unsigned) override;
  void NeuerBereich(unsigned) override;
  void NeuerSchnitt(float t, float x, int index, unsigned mode) override;
  void NeuerDatenpunkt(float t, float x, float value, unsigned index) override;
  void EigenschaftenAufruf() override;
  void SchnitteDialogAufruf(CPoint& point) override;
  void GrafikExportAufruf() override;
  void ContextAufruf(unsigned flags, CPoint point) override;
  void MoveAufruf(unsigned flags, CPoint point) override;
  int Mausbewegung(unsigned flags, int x, int y) override;

  // Settings in the lookup modes 1, 2, 3 and 7.
  void Informieren(int mode);
  // set 0 copies the values out, else takes them over.
  void SkalaAnAus(int& on, int set);
  void SchnitteAnAus(int& horizontal, int& vertical, int set);
  void Abstaende(float& horizontal, float& vertical, float& scale, int set);
  void TickMarks(float& length, float& width, int set);
  void VerlaufsFarbenFuellen(int offset, int kind, int divisor);
  void HilfslinieEinzeichnen(CDC* dc, float value, COLORREF colour, bool isOrder);
  void SchnittLinienEinzeichnen(CDC* dc);
  void LayoutBerechnen(CRect r);
  void SkalaBeschriften(CDC* dc);
  void CreateSpecWnd();

  // ---- Values -------------------------------------------------------------------------
  CSpectrogramWnd* Window() const { return m_window; }
  CGSpektrogrammPP* ElementsPage() const { return m_page; }
  CGSpektroLinienPP* LinesPage() const { return m_linesPage; }
  CDibArea* ScaleArea() const { return m_scaleArea; }
  CSimpleCurveArea& HorizontalArea() { return m_hArea; }
  CSimpleCurveArea& VerticalArea() { return m_vArea; }
  int ScaleShown() const { return m_scaleShown; }
  int HorizontalSectionShown() const { return m_hSectionShown; }
  int VerticalSectionShown() const { return m_vSectionShown; }
  int SectionLineWidth() const { return m_lineWidth; }
  COLORREF SectionLineColour() const { return m_lineColour; }
  void SetSectionLine(int width, COLORREF colour) {
    m_lineWidth = width;
    m_lineColour = colour;
  }
  bool OrdersOnAbscissa() const { return m_orders; }
  void SetOrdersOnAbscissa(bool orders) { m_orders = orders; }
  bool SectionsPending() const { return m_sectionsPending; }
  bool WindowLeftRight() const { return m_leftRight; }
  const CRect& ImageRect() const { return m_imageRect; }
  const CRect& ScaleRect() const { return m_scaleRect; }
  const CRect& ScaleLabelRect() const { return m_scaleLabelRect; }
  const CRect& HSectionRect() const { return m_hSectionRect; }
  const CRect& VSectionRect() const { return m_vSectionRect; }
  float TickLength() const { return m_tickLength; }
  float TickWidth() const { return m_tickWidth; }
  int ZAutoscaleMode() const { return m_zAutoscaleMode; }

protected:
  bool HasWindow() const;
  void FillPages();
  void PassTicksToGrid();
  void TakeWindowSettings();
  void SendDatapointToUsers(float a, float b, unsigned index, const CString& text);
  // A window pixel where the lines go: the window itself, or, while printing
  // and drawing pictures, the image rectangle of the drawing DC.
  CPoint LinePoint(CPoint pixel) const;
  void DrawOrderLines(CDC* dc);

  CSpectrogramWnd* m_window = nullptr;
  CGSpektrogrammPP* m_page;
  CGSpektroLinienPP* m_linesPage;
  CDibArea* m_scaleArea = nullptr;
  CSimpleCurveArea m_hArea;
  CSimpleCurveArea m_vArea;
  int m_scaleShown = 1;
  int m_hSectionShown = 0;
  int m_vSectionShown = 0;
  int m_lineWidth = 1;
  COLORREF m_lineColour = RGB(255, 255, 255);
  bool m_orders = true;
  CRect m_imageRect;
  CRect m_scaleRect;
  CRect m_scaleLabelRect;
  CRect m_hSectionRect;
  CRect m_vSectionRect;
  float m_hDistance = 0.3f;
  float m_vDistance = -0.3f;
  float m_scaleDistance = 0.3f;
  float m_tickLength = 0.1f;
  float m_tickWidth = 0.04f;
  bool m_sectionsPending = false;
  CRect m_lineTarget;  // empty: the lines go into the window
  // Taken from the window.
  int m_zAutoscaleMode = 0;
  float m_zAutoscaleRange = 20;
  unsigned m_zAutoscalePercent = 70;
  bool m_leftRight = false;
};
