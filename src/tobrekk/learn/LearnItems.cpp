/*
 * Restarts the counters of a learned item: a new start also zeroes the count and sets the first
 * learn time, while resuming leaves both as they are.
 */
#include "tobrekk/learn/LearnItems.h"

const std::uint32_t TobrekkLearnSValue::s_version = 2;
const std::uint32_t TobrekkLearnCurve::s_version = 2;
const std::uint32_t QLearnMatrix::s_version = 2;

TobrekkLearnItemBase::~TobrekkLearnItemBase() = default;

void TobrekkLearnItemBase::InitNewLearn(std::uint32_t n) {
  m_count = 0;
  ResumeLearn(n);
  m_firstLearnTime = TobrekkLearnNow();
}

void TobrekkLearnItemBase::ResumeLearn(std::uint32_t n) {
  m_toLearn = static_cast<std::int32_t>(n);
  m_learning = static_cast<std::int32_t>(n);
  m_lastLearnTime = TobrekkLearnNow();
}

// The learning flag is not touched, so an item that ResumeLearn(0) switched off stays off.
void TobrekkLearnItemBase::LearnEndless() { m_toLearn = -1; }

TobrekkLearnSValue::~TobrekkLearnSValue() = default;

void TobrekkLearnSValue::InitNewLearn(std::uint32_t n) {
  TobrekkLearnItemBase::InitNewLearn(n);
  m_mean = 0.0f;
  m_squareMean = 0.0f;
}
