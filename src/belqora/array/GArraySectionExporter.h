// The array section exporter: the array manager that cuts two sections
// through its array and shows them in curve plots of the same page. The X
// section is the cut at one x position across all curves (a curve over T),
// the Z section the curve at one T position (a curve over x); the value at
// their crossing goes into a text box. The exporter is a user of its plots,
// so it learns of their deletion and of curve selections in them, which it
// passes on to its own users. Base of the array visualizer.
#pragma once

#include <framework/FrameworkWindows.h>

#include <vector>

#include "belqora/array/GArrayManager.h"
#include "undrava/SigPairs.h"
#include "undrava/SigPairsList.h"
#include "zandrel/GraphMod.h"

class CGSigCurvePlot;
class CGTextBox;

class BELQORA_API CGArraySectionExporter : public CGArrayManager, public CGraphModUser {
  DECLARE_DYNCREATE(CGArraySectionExporter)

public:
  // The bits of NeueSchnitte's argument.
  static constexpr unsigned kSectionX = 1;
  static constexpr unsigned kSectionZ = 2;
  static constexpr unsigned kSectionsAll = 4;

  CGArraySectionExporter();
  ~CGArraySectionExporter() override;
  CGArraySectionExporter(const CGArraySectionExporter&) = delete;
  CGArraySectionExporter& operator=(const CGArraySectionExporter&) = delete;

  void PostCreate() override;
  CString ModuleName() override;
  void PreDestroy() override;
  void Save() override;
  void LoadSettings(CResourceSea* sea) override;
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override;
  using CGraphMod::ProcessGMCommand;
  void DrawMe(CDC* dc) override;
  void OnSpecial(CPoint point) override;

  virtual void NeueSchnitte(unsigned what);
  virtual void AfterSchnittUpdate(unsigned what);

  // As user of the section plots.
  void OnGraphModDestruction(CGraphMod* module) override;
  long OnMessageFromGraphMod(unsigned long code, void* data, const wchar_t* text, CGraphMod* sender) override;

  bool ShowSchnittX() const;
  bool ShowSchnittZ() const;
  bool ExportX() const { return m_xPlot != nullptr; }
  bool ExportZ() const { return m_zPlot != nullptr; }
  CGSigCurvePlot* SchnittPlotX() const { return m_xPlot; }
  CGSigCurvePlot* SchnittPlotZ() const { return m_zPlot; }
  CSigCurveExt* SchnittKurveZ() const { return m_zDataCurve; }
  CSigCurveExt* SchnittGrenzKurveZ() const { return m_zLimitCurve; }
  int SchnittPlotIdZ() const { return m_zDataSource; }
  int SchnittPlotIdX() const { return m_xDataSource; }
  CGTextBox* WertTextBox() const { return m_valueBox; }
  const CSigPairs& DatenSchnittX() const { return m_dataXSection; }
  const CSigPairs& GrenzSchnittX() const { return m_limitXSection; }

  void SchnittFarbenSetzen(int data, int limits, int third);
  void NeueSchnitte(CGSigCurvePlot* xPlot, CGSigCurvePlot* zPlot, unsigned what);
  void NeuerSchnittX();
  void NeuerSchnittZ();
  CString DatenpunktWertText(float t, float x, float value) const;
  void WeiteresSpektrogramm(CSigCurveArray* array);
  void WeitereSpektrogrammeNeustart();
  void SchnittInfoAnUserSenden();

  // Section positions and links, as the settings dialog and tests set them.
  float XPosition() const { return m_xPosition; }
  float ZPosition() const { return m_zPosition; }
  void SetXPosition(float x) { m_xPosition = x; }
  void SetZPosition(float z) { m_zPosition = z; }
  bool XShown() const { return m_xShown; }
  bool ZShown() const { return m_zShown; }
  void SetShown(bool x, bool z) {
    m_xShown = x;
    m_zShown = z;
  }
  void SetWertTextBox(CGTextBox* box) { m_valueBox = box; }
  int ZCurveIndex() const { return m_zCurveIndex; }
  // The titles last given to the two plots.
  const CString& XPlotTitle() const { return m_xTitle; }
  const CString& ZPlotTitle() const { return m_zTitle; }

protected:
  void LookupSectionParams(int mode);
  // The module that a stored position code names in the parent's list.
  CModule* ModuleAtCode(const CString& code) const;
  CString CodeOf(const CGraphMod* module) const;
  void Relink(CGSigCurvePlot*& current, CGSigCurvePlot* given, int& dataSource, int& limitSource);
  void ClearX();
  void ClearZ();
  void FillX();
  void FillZ();
  void UpdateValueBox();
  bool LivePlot(CGSigCurvePlot* plot);
  void SendToUsers(void* data, const wchar_t* text);
  CString CurveTitle(const CSigCurveExt& curve) const;

  int m_zCurveIndex = -1;
  float m_zPosition = 0;
  bool m_zShown = true;
  float m_xPosition = 0;
  bool m_xShown = true;
  int m_dataColour = 0;
  int m_limitColour = 1;
  int m_thirdColour = 0;
  CGTextBox* m_valueBox = nullptr;
  CGSigCurvePlot* m_xPlot = nullptr;
  CGSigCurvePlot* m_zPlot = nullptr;
  CSigPairs m_limitXSection;
  CSigPairs m_dataXSection;
  CSigCurveExt* m_zLimitCurve = nullptr;
  CSigCurveExt* m_zDataCurve = nullptr;
  CSigCurveExt* m_announcedCurve = nullptr;
  int m_xDataSource = 0;
  int m_zDataSource = 0;
  int m_xLimitSource = 0;
  int m_zLimitSource = 0;
  std::vector<CSigCurveArray*> m_additional;
  CSigPairsList m_pairPool;
  CString m_xTitle;
  CString m_zTitle;
};
