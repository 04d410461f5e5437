// CTobrekkLimitShop: the limit of every value of the current evaluation,
// learned (mean plus or minus the learned band, clamped by the parameter
// bounds) once its key has learned enough, else fixed by its parameter rows.
// Runs on the caller's thread and takes no lock.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <map>
#include <utility>

#include "pellarin/store/ParamInstance.h"
#include "pellarin/tables/IpParamAndStore.h"
#include "pellarin/tables/LimitRecords.h"
#include "tobrekk/learn/LearnItems.h"
#include "tobrekk/learn/LearnStore.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/values/ContextHelpers.h"

class CVisDataArray;
class CVisDataPolygon;
class CVisDataVector;

class TOBREKK_API CTobrekkLimitShop {
public:
  CTobrekkLimitShop(CTobrekkValueStore& values, CTobrekkLearnStore& learned);
  ~CTobrekkLimitShop();
  CTobrekkLimitShop(const CTobrekkLimitShop&) = delete;
  CTobrekkLimitShop& operator=(const CTobrekkLimitShop&) = delete;

  // Every step reports its own failures; none stops the next.
  void GenerateLimits();

  // The band term of a learned limit: m·0.01·P + σ·K + O, in single
  // precision, with σ from the corrected spread of the learned statistics.
  static float LearnedBand(float mean, float squareMean, float correction, const QVIpParamAndStore& row);
  // Whether n learned values reach the base learn count (compared signed).
  static bool IsLearned(std::uint32_t n, int baseLearn);

  // The limit of one key: the one generated for the current evaluation
  // while the value store holds the key, else computed from what was
  // learned. They write no value; the learn store may gain empty entries.
  bool RetrieveSValueLimit(Tobrekk::scalar_limit_row_t row, float& limit, int mode) const;
  bool RetrieveCurveLimit(const QClavis& key, CVisDataVector& vector) const;
  // Only the array (polygon) of the limit's direction gets data; 0 when
  // nothing was retrieved. The arrays must be prepared by the caller.
  QVLimitBase::limit_type_t RetrieveCurveTrackLimit(const QClavis& key, CVisDataArray& upper,
                                                    CVisDataArray& lower) const;
  // current false: always from the learn track.
  QVLimitBase::limit_type_t RetrieveSvTrackLimit(const QClavis& key, CVisDataPolygon& upper, CVisDataPolygon& lower,
                                                 bool current) const;

  // How a bound polygon changes a scalar track point's limit.
  enum ePolyLimit : int {
    upper_bound_of_upper_limit = 0,  // learned: min; unlearned: the polygon
    lower_bound_of_upper_limit = 1,  // learned: max; unlearned: kept
    upper_bound_of_lower_limit = 2,  // learned: min; unlearned: kept
    lower_bound_of_lower_limit = 3,  // learned: max; unlearned: the polygon
  };

  using scalar_points_t = std::map<std::int64_t, CMeasuringResultLimitScalar>;
  using curve_points_t = std::map<std::int64_t, CMeasuringResultLimitCurve>;
  using band_table_t = CQtParamInstance::unique_table_t<QClavis, QVIpParamAndStore>;
  using area_table_t = CQtParamInstance::unique_table_t<QClavis, QVLimArea>;
  using chimney_width_t = CTobrekkLearnStore::chimney_width_t;
  // (destination, source, count) and (limit, first index, last index, first y, last y).
  using combine_t = void (*)(float*, const float*, std::uint64_t);
  using apply_polygon_t = void (*)(float*, std::int32_t, std::int32_t, float, float);

protected:
  void GenerateSValueLimits();
  void GenerateValueTrackLimits();
  void GenerateSigCurveLimits();
  void GenerateCurveTrackLimits();
  void GenerateMatrixLimits();

  void SValueLimits(const QClavis& key, CMeasuringResultLimitScalar& value, const TobrekkLearnSValue& learned,
                    const QVLimSValue& limit, const QVIpParamAndStore& band, int baseLearn) const;

  // Scalar and curve tracks; true also for a key without limit row.
  bool GenerateValueTrackLimitOfPalvorn(TobrekkLearnTrackTable& learned, const QClavis& key, int id,
                                        scalar_points_t& points) const;
  void ValueTrackLimits(scalar_points_t& points, const QClavis& key, int id, TobrekkLearnTrackTable& learned,
                        QVLimitBase::limit_type_t type, const QVIpParamAndStore& band) const;
  // True when the polygon overlaps the interval (an empty one always does).
  bool ApplyPolygon2Limit(scalar_points_t& points, const TobrekkLearnTrackTable& learned, int id, int polygon,
                          unsigned dim, const CTriggerStore::CInterval& interval, ePolyLimit kind,
                          unsigned baseLearn) const;
  bool GenerateCurveTrackLimitOfPalvorn(TobrekkLearnCurveTrackTable& learned, const band_table_t& bands,
                                        const area_table_t& areas, const QClavis& key, int id,
                                        curve_points_t& points) const;
  void CurveTrackLimits(TobrekkLearnCurveTrackTable& learned, const QVIpParamAndStore& band, const QClavis& key,
                        int id, curve_points_t& points, const QVLimArea& area) const;

  // Final curves (spectra): learned with a chimney between the bound
  // polygons, or the fixed polygon; then the hats of their spectral values.
  bool SigCurveLimit(const QClavis& key, CMeasuringResultLimitCurve& curve, const TobrekkLearnCurve& learned,
                     const QVLimCValue& limit, const QVIpParamAndStore& band, QVLimitBase::limit_type_t type,
                     chimney_width_t widths) const;
  void SigCurveLearnedLimit(const QClavis& key, CMeasuringResultLimitCurve& curve, const TobrekkLearnCurve& learned,
                            const QVIpParamAndStore& band, QVLimitBase::limit_type_t type) const;
  void SigChimney(CMeasuringResultLimitCurve& curve, chimney_width_t widths, combine_t combine) const;
  void SigPolygonLimit(const QClavis& key, CMeasuringResultLimitCurve& curve, int polygon,
                       apply_polygon_t apply) const;
  void SigFixedCurveLimit(const QClavis& key, CMeasuringResultLimitCurve& curve,
                          QVLimitBase::eval_mode_t mode) const;
  bool MatrixLimits(const QClavis& key, QLimitMatrix& matrix, QLearnMatrix& learned, const QVLimArea& area,
                    const QVIpParamAndStore& band, QVLimitBase::limit_type_t type);
  void MatrixLearnedLimit(const QClavis& key, QLimitMatrix& matrix, const QLearnMatrix& learned,
                          const QVIpParamAndStore& band, QVLimitBase::limit_type_t type);
  // 0 for a key without learn procedure, which makes the spread 0.
  float GetCorrFactor(unsigned long n, const QClavis& key) const;
  // Room for at least n floats.
  float* Scratch(unsigned n) const;

  CQtParamInstance& Instance() const { return m_instance; }
  void Report(const wchar_t* text, const QClavis& key, PrWin::Style style = PrWin::Plain) const;
  // The key's text with all six elements.
  CString KeyText(const QClavis& key) const;

private:
  CTobrekkValueStore& m_values;
  CTobrekkLearnStore& m_learned;
  // Mutable: the retrievals are const but build spectral ranges on the
  // instance and reuse the scratch buffer.
  mutable CQtParamInstance m_instance;
  mutable float* m_scratch = nullptr;
  mutable unsigned m_scratchCapacity = 0;
};
