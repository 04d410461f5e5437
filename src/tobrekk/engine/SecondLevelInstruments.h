// The derived-value instruments: each computes further results from the
// values already in the value store and stores them back, so that one
// instrument's results can be another's sources. C2ndLevelInstrumentSet owns
// one of each kind and runs them in passes until none of them stored a
// value; every insertion carries the generation pass + 1 and an instrument
// only reads sources of the current pass's generation. The set and its
// instruments belong to the sequencer's thread.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <map>
#include <vector>

#include "pellarin/store/ParamInstance.h"
#include "pellarin/tables/IpParamAndStore.h"
#include "pellarin/tables/ParamKeys.h"
#include "pellarin/store/TriggerStore.h"
#include "tobrekk/values/TrackItem.h"
#include "undrava/MeasuringUnit.h"
#include "undrava/VisDataPolygon.h"

class C2ndLevelInstrumentSet;
class CMeasuringResultLimitCurve;
class QVIpBinOp;
class QVIpTrackInterval;
class CTobrekkLearnStore;
class CTobrekkValueStore;

using scalar_track_t = QValueStoreTrackItem<CMeasuringResultLimitScalar>;
using curve_track_t = QValueStoreTrackItem<CMeasuringResultLimitCurve>;

class TOBREKK_API C2ndLevelInstrument {
public:
  // Output key -> the <TIpParamAndStore> row that defines it.
  using output_keys_t = std::map<QClavis, const QVIpParamAndStore*>;

  C2ndLevelInstrument(int instrumentId, C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values);
  virtual ~C2ndLevelInstrument();
  C2ndLevelInstrument(const C2ndLevelInstrument&) = delete;
  C2ndLevelInstrument& operator=(const C2ndLevelInstrument&) = delete;

  // The keys of the <TIpParamAndStore> rows of this instrument's id; the
  // first row of a key wins.
  virtual void CollectOutputKeys();
  // Computes what this pass allows; true when a value was stored and
  // another pass is wanted.
  virtual bool process(unsigned pass) = 0;

  int InstrumentId() const { return m_instrumentId; }
  const output_keys_t& OutputKeys() const { return m_outputKeys; }

protected:
  const CQtParamInstance& Params() const;
  // For the calculators that take the instance by reference.
  CQtParamInstance& MutableParams() const;
  CTobrekkValueStore& Values() const { return *m_values; }
  // Writes text, " Clavis ", the key and a line feed (category 8); style 3
  // is a warning, 1 a plain remark.
  void ReportFor(const wchar_t* text, const QClavis& key, unsigned style = 3) const;

private:
  C2ndLevelInstrumentSet* m_owner;
  CTobrekkValueStore* m_values;
  output_keys_t m_outputKeys;
  int m_instrumentId;
};

// Base of the instruments that combine two operands; the three fields are
// refilled from each output key's row before it is computed.
class TOBREKK_API CBinOp : public C2ndLevelInstrument {
public:
  CBinOp(int instrumentId, C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values);

  // The unit of a result of the current calculation type, from the unit the
  // value store keeps for operand 1.
  CMeasuringUnit ResultUnit(const QClavis& operand1) const;
  // The current calculation type applied to a (operand 1) and b (operand 2),
  // in single precision; 0 for an unknown type.
  float Operation(float a, float b) const;
  bool KnownOperation() const { return m_calcType >= 1 && m_calcType <= 7; }

protected:
  // The row of the output key in the table of its instrument, copied into
  // the type and operand fields; null without table or row.
  const QVIpBinOp* LoadOperation(const QClavis& output);
  // The output key with the operand's parameter and that parameter's instrument.
  QClavis OperandKey(const QClavis& output, int parameter) const;

  int m_calcType = -1;
  int m_operand1 = -1;
  int m_operand2 = -1;
};

// An instrument that keeps the learn store it compares with.
class TOBREKK_API CLearningInstrument : public C2ndLevelInstrument {
public:
  CLearningInstrument(int instrumentId, C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values,
                      CTobrekkLearnStore& learn)
      : C2ndLevelInstrument(instrumentId, owner, values), m_learn(&learn) {}

protected:
  CTobrekkLearnStore& Learn() const { return *m_learn; }

private:
  CTobrekkLearnStore* m_learn;
};

// The fourteen instruments.

class TOBREKK_API CSvCalc : public CBinOp {
public:
  static constexpr int kInstrumentId = 10201;
  CSvCalc(C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values) : CBinOp(kInstrumentId, owner, values) {}
  bool process(unsigned pass) override;
};

// Answers the result of the last combination of the pass, as configurations
// rely on, even when earlier keys stored values.
class TOBREKK_API CTrackCalc : public CBinOp {
public:
  static constexpr int kInstrumentId = 11201;
  CTrackCalc(C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values) : CBinOp(kInstrumentId, owner, values) {}
  bool process(unsigned pass) override;
  // Pairs the points by their order and stores the operation of each pair
  // at operand 1's cell.
  bool CombineTracks(unsigned pass, const scalar_track_t& operand1,
                     const scalar_track_t& operand2, const QClavis& output,
                     const QClavis& operand1Key, const CTriggerStore::CInterval& interval, int dimension);
};

#define TOBREKK_PLAIN_INSTRUMENT(Name, Id)                                                                \
  class TOBREKK_API Name : public C2ndLevelInstrument {                                                 \
  public:                                                                                               \
    static constexpr int kInstrumentId = Id;                                                            \
    Name(C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values)                                     \
        : C2ndLevelInstrument(kInstrumentId, owner, values) {}                                          \
    bool process(unsigned pass) override;                                                               \
  };

#define TOBREKK_LEARNING_INSTRUMENT(Name, Id)                                                             \
  class TOBREKK_API Name : public CLearningInstrument {                                                 \
  public:                                                                                               \
    static constexpr int kInstrumentId = Id;                                                            \
    Name(C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values, CTobrekkLearnStore& learn)          \
        : CLearningInstrument(kInstrumentId, owner, values, learn) {}                                   \
    bool process(unsigned pass) override;                                                               \
  };

TOBREKK_PLAIN_INSTRUMENT(CSvTrend, 10202)
TOBREKK_PLAIN_INSTRUMENT(CCurveTrend, 12202)
// A scalar track against a polygon over its trigger axis (QSvTrackEval).
TOBREKK_LEARNING_INSTRUMENT(CTrackPolygon, 10001)
// These two look their rows up and store nothing.
TOBREKK_LEARNING_INSTRUMENT(CCurveTrackDeviation, 13202)
TOBREKK_LEARNING_INSTRUMENT(CCurveTrackMaxDeviation, 2800)

#undef TOBREKK_PLAIN_INSTRUMENT
#undef TOBREKK_LEARNING_INSTRUMENT

// Tracks made from one track: velocity and displacement integrated from an
// acceleration order track, and reference tracks of the track-interval and
// track-polygon instruments.
class TOBREKK_API CTrackTracks : public C2ndLevelInstrument {
public:
  static constexpr int kInstrumentId = 11000;
  CTrackTracks(C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values)
      : C2ndLevelInstrument(kInstrumentId, owner, values) {}
  bool process(unsigned pass) override;
  bool TracksFromTrack(unsigned pass, int trigger, const QClavis& output, const QClavis& source, int transformation);
  // The track to read; a reference redirects the source to the track its
  // producing instrument evaluated. Id -1 when there is none.
  QIdx1 TrackTable(const QClavis& output, QClavis& source, int transformation) const;
  bool Integration(unsigned pass, const QClavis& output, const QClavis& source,
                   const scalar_track_t& track, const CTriggerStore::CInterval& interval,
                   int dimension, int order);
  bool ReferenceInterval(unsigned pass, const QClavis& output, const QClavis& source,
                         const scalar_track_t& track, const CTriggerStore::CInterval& interval,
                         int dimension);
  bool ReferencePolygon(unsigned pass, const QClavis& output, const QClavis& source,
                        const scalar_track_t& track, const CTriggerStore::CInterval& interval,
                        int dimension);
};

class TOBREKK_API CCurveDeviation : public CLearningInstrument {
public:
  static constexpr int kInstrumentId = 10101;
  CCurveDeviation(C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values, CTobrekkLearnStore& learn)
      : CLearningInstrument(kInstrumentId, owner, values, learn) {}
  bool process(unsigned pass) override;
  bool ProcessSource(const QClavis& source, const CMeasuringResultLimitCurve& curve, unsigned generation);
};

class TOBREKK_API CCurveIntervals : public C2ndLevelInstrument {
public:
  static constexpr int kInstrumentId = 1001;
  CCurveIntervals(C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values)
      : C2ndLevelInstrument(kInstrumentId, owner, values) {}
  bool process(unsigned pass) override;
  bool ProcessSource(const QClavis& source, const CMeasuringResultLimitCurve& curve, unsigned generation);
};

// Stores its values but never asks for another pass itself.
class TOBREKK_API CCurveFirstMax : public C2ndLevelInstrument {
public:
  static constexpr int kInstrumentId = 10100;
  CCurveFirstMax(C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values)
      : C2ndLevelInstrument(kInstrumentId, owner, values) {}
  bool process(unsigned pass) override;
  bool ProcessSource(const QClavis& source, const CMeasuringResultLimitCurve& curve, unsigned generation);
};

class TOBREKK_API CTrackRegression : public C2ndLevelInstrument {
public:
  static constexpr int kInstrumentId = 16000;
  CTrackRegression(C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values)
      : C2ndLevelInstrument(kInstrumentId, owner, values) {}
  bool process(unsigned pass) override;
  // Fits a line through the whole track and stores its offset or slope.
  bool Regression(unsigned pass, int mode, const QClavis& output, const QClavis& source, const QIdx1& trackKey);
};

class TOBREKK_API CTrackIntervals : public C2ndLevelInstrument {
public:
  static constexpr int kInstrumentId = 10000;
  CTrackIntervals(C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values)
      : C2ndLevelInstrument(kInstrumentId, owner, values) {}
  bool process(unsigned pass) override;
  // The row's statistic of the track's points inside its x interval.
  bool EvaluateSvOfInterval(unsigned pass, const QVIpTrackInterval& row, const QClavis& output, const QClavis& source,
                            const QIdx1& trackKey);
  // The centre of a pure order band; 0 for anything else.
  float BandCentreOrder(const QClavis& source, int specInterval) const;

private:
  std::vector<float> m_work;  // reused by the quantiles
  float m_reference = 0.0f;   // band centre of the two level specials
};

// The hose tool: a band between two polygons over the trigger axis, whose
// y values are frequencies, laid onto a spectrogram; each spectrum's lines
// inside the band give one point of a scalar track.
class TOBREKK_API CSchlauchTool : public C2ndLevelInstrument {
public:
  static constexpr int kInstrumentId = 2012;

  struct HoseRequest {
    int polygon1 = -1;
    int polygon2 = -1;
    int calculation = 0;
    int trigger = -1;
    QClavis output;
    unsigned pass = 0;
  };

  CSchlauchTool(C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values)
      : C2ndLevelInstrument(kInstrumentId, owner, values) {}
  bool process(unsigned pass) override;
  // True when at least one point was stored.
  bool EvaluateHose(const QClavis& source, const curve_track_t& track,
                    const HoseRequest& request);

private:
  // Scratch for the two hose limits, refilled before each use; either may
  // lie above the other.
  CVisDataPolygon m_limit1;
  CVisDataPolygon m_limit2;
};

class TOBREKK_API C2ndLevelInstrumentSet {
public:
  // Rounds beyond this mean a derived value depends on itself.
  static constexpr unsigned kMaxPasses = 64;

  C2ndLevelInstrumentSet(CTobrekkValueStore& values, CTobrekkLearnStore& learn);
  ~C2ndLevelInstrumentSet();
  C2ndLevelInstrumentSet(const C2ndLevelInstrumentSet&) = delete;
  C2ndLevelInstrumentSet& operator=(const C2ndLevelInstrumentSet&) = delete;

  // False when the instrument is registered already.
  bool Register(C2ndLevelInstrument* instrument);
  void CollectOutputKeys();
  void RunPasses();

  const CQtParamInstance& ParamInstance() const { return m_params; }
  CQtParamInstance& ParamInstance() { return m_params; }
  // In the order in which they run within a pass.
  const std::vector<C2ndLevelInstrument*>& Instruments() const { return m_instruments; }

private:
  CQtParamInstance m_params;
  CSvCalc m_svCalc;
  CSvTrend m_svTrend;
  CCurveDeviation m_curveDeviation;
  CCurveIntervals m_curveIntervals;
  CCurveFirstMax m_curveFirstMax;
  CCurveTrend m_curveTrend;
  CTrackIntervals m_trackIntervals;
  CTrackTracks m_trackTracks;
  CTrackPolygon m_trackPolygon;
  CTrackCalc m_trackCalc;
  CSchlauchTool m_schlauchTool;
  CTrackRegression m_trackRegression;
  CCurveTrackDeviation m_curveTrackDeviation;
  CCurveTrackMaxDeviation m_curveTrackMaxDeviation;
  std::vector<C2ndLevelInstrument*> m_instruments;
};
