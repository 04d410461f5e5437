// CTobrekkLimitShop: the limit of every value of the current evaluation,
// learned (mean plus or minus the learned band, clamped by the parameter
// bounds) once its key has learned enough, else fixed by its parameter rows.
// Runs on the caller's thread and takes no lock.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

#include "pellarin/store/ParamInstance.h"
#include "pellarin/tables/IpParamAndStore.h"
#include "pellarin/tables/LimitRecords.h"
#include "tobrekk/learn/LearnItems.h"
#include "tobrekk/learn/LearnStore.h"
#include "tobrekk/stores/ValueStore.h"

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

protected:
  void GenerateSValueLimits();
  void GenerateValueTrackLimits();
  void GenerateSigCurveLimits();
  void GenerateCurveTrackLimits();
  void GenerateMatrixLimits();

  void SValueLimits(const QClavis& key, CMeasuringResultLimitScalar& value, const TobrekkLearnSValue& learned,
                    const QVLimSValue& limit, const QVIpParamAndStore& band, int baseLearn);
  bool MatrixLimits(const QClavis& key, QLimitMatrix& matrix, QLearnMatrix& learned, const QVLimArea& area,
                    const QVIpParamAndStore& band, QVLimitBase::limit_type_t type);
  void MatrixLearnedLimit(const QClavis& key, QLimitMatrix& matrix, const QLearnMatrix& learned,
                          const QVIpParamAndStore& band, QVLimitBase::limit_type_t type);
  // 0 for a key without learn procedure, which makes the spread 0.
  float GetCorrFactor(unsigned long n, const QClavis& key) const;
  // Room for at least n floats.
  float* Scratch(unsigned n);

  CQtParamInstance& Instance() { return m_instance; }
  void Report(const wchar_t* text, const QClavis& key, PrWin::Style style = PrWin::Plain);

private:
  CTobrekkValueStore& m_values;
  CTobrekkLearnStore& m_learned;
  CQtParamInstance m_instance;
  float* m_scratch = nullptr;
  unsigned m_scratchCapacity = 0;
};
