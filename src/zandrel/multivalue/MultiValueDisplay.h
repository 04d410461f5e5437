// The multi-value display: up to 50 single values side by side as a bar
// chart, each from a source a caller registers by name. A bar may carry a
// second value (deviation band, comparison bar, highlighted part, limit or
// box plot) and a third value (a marker line); names and value texts stand
// below or beside the bars. Only the appearance is kept in the layout.
#pragma once

#include <framework/FrameworkWindows.h>

#include "zandrel/GFrame.h"

class CGMultiValuePP;
class CGMultiValuePP2;

class ZANDREL_API CGMultiValueDisplay : public CGFrame {
  DECLARE_DYNCREATE(CGMultiValueDisplay)

public:
  static constexpr int kSlots = 50;
  // The data-source bit of this module.
  static constexpr unsigned int kMultiValueSource = 1024;

  // Kinds of the second value (bits 0-2) and of the third (bits 3-5).
  enum : unsigned {
    kSecondNone = 0,
    kDeviation = 1,
    kComparison = 2,
    kBarPart = 3,
    kLimit = 4,
    kBoxplot = 5,
    kThirdMarker = 8,
  };

  struct Source {
    int inUse = 0;
    CString name;
    float value = 0;
    float second = 0;
    float third = 0;
    float boxLow = 0;
    float boxHigh = 0;
    COLORREF colour1 = 0;
    COLORREF colour2 = 0;
    COLORREF colour3 = 0;
    unsigned kinds = 0;
  };

  CGMultiValueDisplay();
  ~CGMultiValueDisplay() override;
  CGMultiValueDisplay(const CGMultiValueDisplay&) = delete;
  CGMultiValueDisplay& operator=(const CGMultiValueDisplay&) = delete;

  void Create(const CString& instanceName, CModule* parent) override;
  CString ModuleName() override;
  unsigned int SupportedDataSource() override;
  void Save() override;
  void RemoveParams() override;
  void LoadSettings(CResourceSea* sea) override;
  void SetDialogData() override;
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* sender) override;
  using CGraphMod::ProcessGMCommand;
  void DrawMe(CDC* dc) override;
  int OnMouseWheel(UINT flags, short delta, CPoint point) override;
  bool OnArrowKey(UINT key, UINT flags) override;
  bool ExportDatenAlsHtmlVerfuegbar() override;
  // Asks for the file and writes it; false when nothing was written.
  bool ExportDatenAlsHtmlAusfuehren() override;
  // The sources in use as an HTML table, one row each, in the file at path.
  bool ExportHtmlTo(const CString& path);

  // Sources, numbered 1 to 50; other numbers are ignored. Nothing redraws:
  // the caller invalidates once it has filled the display.
  int RegisterSource(const CString& name);
  void CancelSource(int slot);
  void ResetContent(int slot);
  void SetName(int slot, const CString& name);
  void SetValue(int slot, float value);
  void Set2ndValue(int slot, float value, int kind);
  void Set3rdValue(int slot, float value, int kind);
  void SetBoxplot(int slot, float halfHeight, float low, float high);
  void SetColour(int slot, unsigned index);
  void SetColour2(int slot, unsigned index);
  void SetColour3(int slot, unsigned index);
  void SetScaling(int mode, float a, float b);
  void SetMinNumBars(int n);
  void GrenzenZeigenGlobal(bool on) { m_limitsEnabled = on ? 1 : 0; }

  void LookupParams(int mode);
  // The "Display" page's values, on its Apply.
  void TakeDisplayPage(const CGMultiValuePP& page);
  CGMultiValuePP* DisplayPage() const { return m_page; }
  CGMultiValuePP2* AppearancePage() const { return m_page2; }

  const Source& SourceAt(int slot) const { return m_sources[slot - 1]; }
  int ScalingMode() const { return m_scalingMode; }
  float Factor() const { return m_factor; }
  float RangeMin() const { return m_rangeMin; }
  float RangeMax() const { return m_rangeMax; }
  float Offset() const { return m_offset; }
  int CountInUse() const { return m_countInUse; }
  unsigned ColourCount() const { return m_colourCount; }

  // Appearance (the pages' values).
  int m_arrangement = 0;
  int m_showBars = 1;
  int m_showValues = 1;
  int m_showLimits = 1;
  int m_showNames = 1;
  int m_separatorLine = 1;
  int m_gridLines = 0;
  LOGFONTW m_font{};
  int m_minNumBars = 0;
  int m_barAreaShare = 70;
  int m_nameShare = 50;
  int m_barThickness = 70;
  int m_numberFormat = 0;
  int m_precision = 2;
  int m_namesAlignment = 3;
  int m_valuesAlignment = 3;

protected:
  // The drawing list, the scale and offset and the texts' formats, made
  // before every drawing.
  void ZeichnenVorbereiten();

private:
  bool Valid(int slot) const { return slot >= 1 && slot <= kSlots; }
  COLORREF TableColour(unsigned index) const;
  void Clear(Source& source);
  void RangeChanged();
  void RefreshDisplayPage();
  void SendUpdateAttachedScalings();
  int Length(float value, int area) const;
  CString ValueText(const Source& source) const;
  void DrawVertical(CDC* dc, int w, int h);
  void DrawHorizontal(CDC* dc, int w, int h);
  void Fill(CDC* dc, int x1, int y1, int x2, int y2, COLORREF colour);
  void Line(CDC* dc, int x1, int y1, int x2, int y2);

  Source m_sources[kSlots];
  int m_scalingMode = 0;
  float m_factor = 1.0f;
  float m_rangeMin = 0;
  float m_rangeMax = 100;
  int m_limitsEnabled = 1;
  int m_limitsShown = 0;
  CString m_valueFormat;
  CString m_pairFormat;
  int m_drawList[kSlots];
  int m_countInUse = 0;
  float m_offset = 0;
  int m_comparison = 0;
  COLORREF m_colours[64] = {};
  unsigned m_colourCount = 0;
  COLORREF m_background = 0;
  CGMultiValuePP* m_page = nullptr;
  CGMultiValuePP2* m_page2 = nullptr;
  float m_lineWidth = 0.1f;
  int m_lineWidthLogical = 2;
};
