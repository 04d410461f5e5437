// The N-dimensional plot: a scale grid that shows a curve array as a field
// of small cells. Every sample is a point (t of its curve, x along the
// curve, z its value), drawn as a rectangle or an ellipse at (t, x) or
// (x, t), coloured by z through one of seven colour tables and optionally
// sized by z. In colour-scale mode it draws a ramp of 32 cells along an
// axis that follows another module's scaling, so it can be the colour
// legend of another plot. A text box on the page can be its title.
#pragma once

#include <framework/FrameworkWindows.h>

#include <cstdint>

#include "zandrel/scale/ScaleGrid.h"

class CGSigNDPlotPP;
class CGSigNDStylePP;
class CSigCurveArray;
class CSigND;

class BELQORA_API CGSigNDPlot : public CGScaleGrid {
  DECLARE_DYNCREATE(CGSigNDPlot)

public:
  // The title box name: 79 characters and the terminator.
  static constexpr std::size_t kTitleBoxChars = 80;

  CGSigNDPlot();
  ~CGSigNDPlot() override;
  CGSigNDPlot(const CGSigNDPlot&) = delete;
  CGSigNDPlot& operator=(const CGSigNDPlot&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  CString ModuleName() override;
  unsigned int SupportedDataSource() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  void SetDialogData() override;
  void DrawUpdate(CDC* dc) override;
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override;
  using CGraphMod::ProcessGMCommand;
  void DrawMe(CDC* dc) override;
  bool OnArrowKey(UINT key, UINT flags) override;
  void OnSpecial(CPoint point) override;

  // Data. With ownCopy the plot keeps a copy of its own; without, it shows
  // the caller's array, which must outlive the attachment. 1 when an array
  // was attached before.
  int NeueDatenAnmelden(const CSigCurveArray* array, bool ownCopy);
  // N-dimensional data is not drawn: the current data is let go; 0.
  int NeueDatenAnmelden(const CSigND* data, bool ownCopy);
  void DatenAbmelden();
  const CSigCurveArray* Daten() const { return m_data; }
  bool OwnCopy() const { return m_ownCopy; }

  void DarstellungAktualisieren();
  void SetTitle(CString text);
  void PerformAutoscale(int x, int y, int z);
  void PerformAutoscaleZAxis();
  bool TitelBoxFinden();
  void Informieren(int mode);
  void DatenInfoAnzeigen();
  // The text the data info shows.
  CString DatenInfoText() const;
  void DemoDatenAnpassen(float from, float to);
  void DatenMalen(CDC* dc, const CSigCurveArray* array);
  void DatenMalen(CDC* /*dc*/, const CSigND* /*data*/) {}
  void EinFeldMalen(CDC* dc, float x, float y, float sx, float sy, float z);
  void FeldgroessenFinden(float& sx, float& sy);
  float MittlererAbstand(std::uint64_t dimension) const;
  static float ZWertSkalieren(float v, float min, float scale);
  static CString DimName(std::uint64_t d);
  CString DimEinheit(std::uint64_t d) const;
  int NDim() const;
  // The colour table of a scheme (0 ... 6; others: Standard).
  static const COLORREF* ColourTable(int scheme);

  CGSigNDPlotPP* DisplayPage() const { return m_displayPage; }
  CGSigNDStylePP* StylePage() const { return m_stylePage; }
  const CSigCurveArray* RampArray() const { return m_ramp; }
  CGraphMod* TitleBox() const { return m_titleBox; }
  const wchar_t* TitleBoxName() const { return m_titleBoxName; }
  // Cut to 79 characters; "-" or an empty name means none.
  void SetTitleBoxName(const CString& name);

  // Settings (the pages read and write them).
  int m_colourScaleMode = 0;  // 0 off, 1 along x ("S"), 2 along y ("SY")
  std::uint64_t m_xDimension = 0;
  std::uint64_t m_yDimension = 1;
  std::uint64_t m_zDimension = 2;
  int m_colourScheme = 1;
  float m_cellValue = 10.0f;  // read, shown and saved; not drawn
  int m_squareCells = 0;
  int m_sizeByValue = 1;
  int m_cellShape = 1;
  int m_smallCellsInFront = 1;  // read, shown and saved; not drawn
  int m_tCellMode = 1;
  int m_pointCellMode = 1;
  float m_tCellFixed = 1.0f;
  float m_tCellFactor = 1.0f;
  float m_pointCellFixed = 1.0f;
  float m_pointCellFactor = 1.0f;
  int m_zFixed = 0;
  float m_zMin = 0.0f;
  float m_zMax = 1.0f;

private:
  void RefreshPages();
  void DrawData(CDC* dc);
  void DrawDataInPlotArea(CDC* dc);
  void DrawRamp(CDC* dc, int mode);
  static void ZRangeOf(const CSigCurveArray& array, float& zMin, float& zMax);

  bool m_ownCopy = false;
  const CSigCurveArray* m_data = nullptr;
  CSigCurveArray* m_ramp = nullptr;
  CGraphMod* m_titleBox = nullptr;
  wchar_t m_titleBoxName[kTitleBoxChars] = L"-";
  CGSigNDPlotPP* m_displayPage;
  CGSigNDStylePP* m_stylePage;
};
