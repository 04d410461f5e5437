// The scale grid's attach page: which module and axis each axis follows,
// with factor, offset and placement.
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkWindows.h>

class CGraphMod;
class CGScaleGrid;
class CGScalePP;

class CGScaleAttachPP : public CPropertyPage {
  DECLARE_DYNAMIC(CGScaleAttachPP)

public:
  CGScaleAttachPP();
  ~CGScaleAttachPP() override;
  CGScaleAttachPP(const CGScaleAttachPP&) = delete;
  CGScaleAttachPP& operator=(const CGScaleAttachPP&) = delete;

  void Connect(CGScaleGrid* grid, CGScalePP* scalePage);
  // Copies the grid's values and sets the scaling page's lock flags.
  void RefreshFromGrid();
  void ShowIfOpen();
  void SetLocks();

  CGraphMod* m_xPartner = nullptr;
  CGraphMod* m_yPartner = nullptr;
  int m_twoDimensional = 0;
  int m_xAxisDrawn = 1;
  int m_yAxisDrawn = 1;
  int m_xPartnerAxis = 0;
  int m_yPartnerAxis = 1;
  float m_xFactor = 1;
  float m_xOffset = 0;
  float m_yFactor = 1;
  float m_yOffset = 0;
  int m_xAutoPosition = 0;
  int m_yAutoPosition = 0;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnApply() override;
  void OnCancel() override;

protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void OnChanged();
  void OnXPartner();
  void OnYPartner();
  void OnXDraw();
  void OnYDraw();
  DECLARE_MESSAGE_MAP()

private:
  void FillCombos();
  void EnableControls();

  CGScaleGrid* m_grid = nullptr;
  CGScalePP* m_scalePage = nullptr;
  bool m_filling = false;
};
