// The spectrogram area cover: a cover window over an array plot on which the
// user draws a named area, a band through points each with a half-width, in
// the plot's value units. It draws the band over the plot, lets the mouse
// and the context menu add, move, widen and delete points, sums the array
// values inside the band, and keeps the areas by name in a curve-definition
// sea file that several layouts and covers share. The file is opened, used
// and closed (written back) by every operation.
#pragma once

#include <framework/FrameworkWindows.h>

#include "belqora/cover/AreaFile.h"
#include "belqora/cover/GCoverWindow.h"
#include "undrava/SigPairs.h"

class CGArrayVisualizer;
class CGCoverPointsPP;
class CGCoverSpektroPP;
class CGCoverSpekBereichPP;
class CResourceSea;

class BELQORA_API CGCoverSpektro : public CGCoverWindow {
  DECLARE_DYNCREATE(CGCoverSpektro)

public:
  // The list of the Messages sea naming the curve seas open right now.
  static constexpr const wchar_t* kLoadedFilesList = L"CoverSpektroLoadedFiles";
  // The list of every area's name in a curve sea.
  static constexpr const wchar_t* kAllAreasList = CoverAreas::kAllAreasList;

  CGCoverSpektro();
  ~CGCoverSpektro() override;
  CGCoverSpektro(const CGCoverSpektro&) = delete;
  CGCoverSpektro& operator=(const CGCoverSpektro&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  CString ModuleName() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override;
  using CGraphMod::ProcessGMCommand;
  void DrawMe(CDC* dc) override;
  void OnDlbClick(UINT flags, CPoint point) override;
  void OnBtnDown(UINT flags, CPoint point) override;
  void OnBtnUp(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnSpecial(CPoint point) override;
  void KontextAufruf(UINT flags, CPoint screenPoint) override;
  void MenueAufruf(int command) override;

  // Mode 1 reads the keys (creating them with the current values), 2 writes.
  void Informieren(int mode);

  double Ergebnis() const { return m_result; }
  void ErgebnisBerechnen();
  void SkalierungUebernehmen();

  // Points, sorted by x; a point within 0.01 of another in x moves by 0.05.
  void NeuerPunkt(float x, float y, float d);
  bool PunktAendern(int index, float x, float y, float d);
  bool PunktLoeschen(int index);
  // The first point whose mark lies under the per-mille point; -1 none.
  int IndexZuPunkt(CPoint perMille) const;

  // Value units into logical units of the module and per mille back.
  int PunktUmrechnen(float x) const;
  int WertUmrechnen(float y) const;
  float PunktXRueckrechnen(int perMille) const;
  float PunktYRueckrechnen(int perMille) const;

  // The curve sea's operations.
  CResourceSea* KurvenSeeOeffnen();
  // Writes the sea back and deletes it; false when the write failed.
  bool KurvenSeeSchliessen(CResourceSea* sea);
  bool KurvenSeeWechseln(const CString& file);
  bool TypDatenLaden(const CString& name, bool anlegen);
  bool TypDatenSpeichern();
  bool TypDatenLoeschen(const CString& name);
  int ComboBoxFuellen(CComboBox& combo);

  // The context menu (the library's menu 155, first sub-menu) with its items
  // greyed for the per-mille point; the caller owns the loaded menu.
  HMENU LoadContextMenu(CPoint perMille, HMENU& popup) const;

  const CSigPairs& Points() const { return m_points; }
  const CSigPairs& HalfWidths() const { return m_halfWidths; }
  const CString& CurveSeaFile() const { return m_curveSeaFile; }
  const CString& CurrentArea() const { return m_currentArea; }
  CGArrayVisualizer* DataModule() const { return m_dataModule; }
  float XMin() const { return m_xMin; }
  float XMax() const { return m_xMax; }
  float YMin() const { return m_yMin; }
  float YMax() const { return m_yMax; }
  void SetRange(float xMin, float xMax, float yMin, float yMax) {
    m_xMin = xMin;
    m_xMax = xMax;
    m_yMin = yMin;
    m_yMax = yMax;
  }
  int DB() const { return m_dB; }
  void SetDB(int on) { m_dB = on; }
  CGCoverSpektroPP* AreaPage() const { return m_areaPage; }
  CGCoverSpekBereichPP* RangePage() const { return m_rangePage; }
  void SetCurrentArea(const CString& name) { m_currentArea = name.Left(199); }
  CGCoverPointsPP* PointsPage() const { return m_pointsPage; }
  int AutoRange() const { return m_autoRange; }
  void SetAutoRange(int on) { m_autoRange = on; }
  COLORREF LineColour() const { return m_lineColour; }
  COLORREF FillColour() const { return m_fillColour; }
  float PointSize() const { return m_pointSize; }
  float LineWidth() const { return m_lineWidth; }
  int Fill() const { return m_fill; }
  int PointShape() const { return m_pointShape; }
  void SetAppearance(COLORREF line, COLORREF fill, float pointSize, float lineWidth, int filled, int shape) {
    m_lineColour = line;
    m_fillColour = fill;
    m_pointSize = pointSize;
    m_lineWidth = lineWidth;
    m_fill = filled;
    m_pointShape = shape;
  }
  int DraggedPoint() const { return m_dragged; }
  bool WidthDrag() const { return m_widthDrag; }
  CPoint MenuPoint() const { return m_menuPoint; }
  bool Locked() const { return m_locked; }

private:
  void ClearPoints();
  // The points page made active with the point selected, when the sheet is
  // open.
  void ShowPointOnPage(int index);
  void DrawMark(HDC hdc, int cx, int cy, int s) const;
  int EdgeRow(float y) const;

  CSigPairs m_points;
  CSigPairs m_halfWidths;
  float m_xMin = 0;
  float m_xMax = 1000;
  float m_yMin = 0;
  float m_yMax = 1000;
  int m_dB = 1;
  double m_result = 0;
  int m_dragged = -1;
  bool m_widthDrag = false;
  CGArrayVisualizer* m_dataModule = nullptr;
  int m_autoRange = 1;
  CString m_curveSeaFile;
  CString m_currentArea = L"1";
  COLORREF m_lineColour = RGB(150, 0, 150);
  COLORREF m_fillColour = RGB(250, 0, 250);
  float m_pointSize = 0.2f;
  float m_lineWidth = 0.05f;
  int m_pointShape = 1;
  int m_fill = 1;
  CPoint m_menuPoint{0, 0};
  bool m_locked = false;
  CGCoverSpektroPP* m_areaPage;
  CGCoverSpekBereichPP* m_rangePage;
  CGCoverPointsPP* m_pointsPage;
};
