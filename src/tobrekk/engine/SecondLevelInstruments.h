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
#include "undrava/MeasuringUnit.h"
#include "undrava/VisDataPolygon.h"

class C2ndLevelInstrumentSet;
class CMeasuringResultLimitCurve;
class QVIpTrackInterval;
class CTobrekkLearnStore;
class CTobrekkValueStore;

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

protected:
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

// The fourteen instruments. Their computations are added kind by kind; until
// then an instrument stores nothing and asks for no further pass.

class TOBREKK_API CSvCalc : public CBinOp {
public:
  static constexpr int kInstrumentId = 10201;
  CSvCalc(C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values) : CBinOp(kInstrumentId, owner, values) {}
  bool process(unsigned pass) override;
};

class TOBREKK_API CTrackCalc : public CBinOp {
public:
  static constexpr int kInstrumentId = 11201;
  CTrackCalc(C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values) : CBinOp(kInstrumentId, owner, values) {}
  bool process(unsigned pass) override;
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
TOBREKK_PLAIN_INSTRUMENT(CTrackTracks, 11000)
TOBREKK_LEARNING_INSTRUMENT(CTrackPolygon, 10001)
TOBREKK_LEARNING_INSTRUMENT(CCurveTrackDeviation, 13202)
TOBREKK_LEARNING_INSTRUMENT(CCurveTrackMaxDeviation, 2800)

#undef TOBREKK_PLAIN_INSTRUMENT
#undef TOBREKK_LEARNING_INSTRUMENT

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

class TOBREKK_API CSchlauchTool : public C2ndLevelInstrument {
public:
  static constexpr int kInstrumentId = 2012;
  CSchlauchTool(C2ndLevelInstrumentSet& owner, CTobrekkValueStore& values)
      : C2ndLevelInstrument(kInstrumentId, owner, values) {}
  bool process(unsigned pass) override;

private:
  // Scratch for the two hose limits, refilled before each use.
  CVisDataPolygon m_upper;
  CVisDataPolygon m_lower;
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
