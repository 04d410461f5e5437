// The document of a data-view window (and of the project-base template): it
// shows one data reference box, hands its views the update hint record, and
// keeps the stored curve-display scalings that all data views share.
#pragma once

#include <framework/framework.h>

#include <scope/CnScope.h>

class CDatenReferenzBox;
class CGtrArchivLumetra;

// What a document tells its views with every UpdateAllViews; the view
// writes back what it shows.
class CViewUpdateInfo : public CObject {
public:
  CDatenReferenzBox* box = nullptr;
  CGtrArchivLumetra* root = nullptr;
  // 1 curves, 2 single values, 3 information list, 4 nothing.
  int viewMode = 4;
  int scopeVisible = 0;
  CnScope::SkalierungSettings_t scaling;
  bool applyStoredScaling = false;
};

// The update hints of the data-view documents.
enum LumetraHint : LPARAM {
  kHintMessungenEntfernt = 1,
  kHintDatenZeigen = 2,
  kHintFokusNeu = 3,
  kHintGruppenNeu = 4,
  kHintMarkenNeuAufbau = 5,
  kHintNeuAufbau = 6,
  kHintMarkenFarben = 7,
  kHintSkalierungMerken = 8,
  kHintSkalierungUebertragen = 9,
};

// The options of the data views, held by the application for the whole
// process and never stored.
struct CLumetraDataViewOptions {
  bool useGroupsInEvaluation = true;
  bool showLimitsInGraphs = true;
  bool markValuesAboveLimit = false;
  bool distributionManualInterval = false;
  bool distributionManualBinWidth = false;
  bool hideMaxNodes = true;
  int countThresholdLow = 3;
  int countThresholdHigh = 8;
  // The root's limit display mode, taken at every quick view.
  int limitDisplayMode = 2;
  bool drawFocusBold = true;
  bool drawMarkedBold = false;
  CnScope::SkalierungSettings_t storedScaling;
  CnScope::SkalierungSettings_t storedScalingSingleValues;
  bool useStoredScaling = false;
  bool useStoredScalingSingleValues = false;
};

class CLumetraDoc : public CDocument {
  DECLARE_DYNCREATE(CLumetraDoc)
public:
  CLumetraDoc();
  ~CLumetraDoc() override;

  BOOL OnNewDocument() override;
  void Serialize(CArchive& ar) override;

  void ShowDataBox(CDatenReferenzBox* box);
  void Refresh(bool cleared);
  void Rebuild();
  void Recolour(bool focus);
  void Regroup();
  void ShowDataViewContext(bool show);

  CGtrArchivLumetra* root = nullptr;
  CViewUpdateInfo updateInfo;

protected:
  void OnSkalierungMerken();
  void OnUpdateSkalierungMerken(CCmdUI* pCmdUI);
  void OnSkalierungUebertragen();
  void OnUpdateSkalierungUebertragen(CCmdUI* pCmdUI);
  void OnGespeicherteSkalierung();
  void OnUpdateGespeicherteSkalierung(CCmdUI* pCmdUI);

  DECLARE_MESSAGE_MAP()
};
