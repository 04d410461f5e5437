// Extraction boxes: a box that takes its data from other boxes of the tree.
// The mode overview stacks, for the focus measurement, the curves of one key
// in every mode into a curve array (one row per mode), optionally as the
// distance to the limit or to the learned mean, for array plots and curve
// plots; array plots ask it which order-source harmonic a point lies at.
#pragma once

#include <framework/framework.h>

#include <undrava/SigCurveArray.h>
#include <undrava/SigPairsList.h>
#include <zandrel/curves/SigCurveList.h>

#include <cstdint>

#include "orvanel/data/DatenBox.h"

class CDatenBoxInfo;

class ORVANEL_API CDatenBoxExtraktion : public CDatenBox {
  DECLARE_DYNAMIC(CDatenBoxExtraktion)
public:
  CDatenBoxExtraktion();
  ~CDatenBoxExtraktion() override;

  bool HatDaten(bool recursive) const override;
  void Leeren() override;

  // The sources become the boxes of the list, in its order (not owned).
  void QuellenSetzen(const CObList& boxes);
  const CObList& Quellen() const { return m_quellen; }

protected:
  CObList m_quellen{10};
};

class ORVANEL_API CDatenBoxExtraktModeKurven : public CDatenBoxExtraktion {
  DECLARE_DYNAMIC(CDatenBoxExtraktModeKurven)
public:
  // More samples per row than this and the overview is not built.
  static constexpr std::uint32_t kGroessteZeile = 1048576;
  // The section plot's harmonic markers stop after this many.
  static constexpr int kGroessteMarken = 1000;

  CDatenBoxExtraktModeKurven();
  ~CDatenBoxExtraktModeKurven() override;

  int Init(int type, int subtype) override;
  int KontextMenue(CMenu* menu) override;
  // 3 toggles the order marks; others as the base.
  bool KontextBefehl(int code, CMessungReferenzSammlung* collection) override;
  int DatenAufbereiten(CGtrExtraktor* reader, int flags) override;
  bool SigCurvePlotFuellen(CGSigCurvePlot* plot, int flags, CString assignment) override;
  bool ArrayVisualizerFuellen(CGArrayVisualizer* visualizer, int flags, CString assignment) override;
  long OnMessageFromGraphMod(unsigned long source, void* data, const wchar_t* command, CGraphMod* sender) override;

  // The value and limit arrays from the curve lists; false when none was built.
  bool ArraysAufbauen();
  // The order-source info children (subtype 35) of the box holding a number.
  static int OrdnungsgeberSammeln(const CDatenBox* box, const CDatenBoxInfo** out, int max);
  void DatenpunktInfo(int row, float x, CString& text) const;

  // 0 values, 1 distance to the limit, 2 distance to the learned mean.
  int ExtraktionsArt() const { return m_art; }
  void ExtraktionsArtSetzen(int kind) { m_art = kind; }
  bool Ordnungsmarken() const { return m_ordnungsmarken; }
  void OrdnungsmarkenSetzen(bool on) { m_ordnungsmarken = on; }

  CSigCurveList& Kurven() { return m_kurven; }
  CSigCurveList& Grenzkurven() { return m_grenzkurven; }
  CSigPairsList& Tracks() { return m_tracks; }
  CSigPairsList& TrackGrenzen() { return m_trackGrenzen; }
  CSigCurveArray& WerteArray() { return m_werteArray; }
  CSigCurveArray& GrenzArray() { return m_grenzArray; }

private:
  int m_art = 0;
  bool m_ordnungsmarken = true;
  CSigCurveList m_kurven;
  CSigCurveList m_grenzkurven;
  CSigPairsList m_tracks;
  CSigPairsList m_trackGrenzen;
  CSigCurveArray m_werteArray;
  CSigCurveArray m_grenzArray;
};
