// The single-value instruments: CSvCalc combines two final single values by
// an arithmetic operation, CSvTrend compares a single value (or its learned
// mean) with the learned mean of another learn procedure.
#include <climits>
#include <cmath>
#include <vector>

#include "fannulo/PrWin.h"
#include "tobrekk/engine/DerivedValue.h"
#include "tobrekk/engine/SecondLevelInstruments.h"
#include "tobrekk/learn/LearnStore.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/values/LimitResults.h"

namespace {

// These numbers are compared with binop_mode from the parameter tables, so they must not be
// renumbered.
enum BinOpType : int {
  kAddition = 1,
  kSubtraction = 2,
  kMultiplication = 3,
  kRelativeMagnitude = 4,
  kDeviationPercent = 5,
  kDifferenceAbsolute = 6,
  kDivision = 7,
};

// Single precision throughout: a division by zero leaves a non-finite value
// that the store discards.
float Combine(int type, float a, float b) {
  switch (type) {
    case kAddition: return a + b;
    case kSubtraction: return a - b;
    case kMultiplication: return a * b;
    // Share of a in the total: 1 and 3 give 25.
    case kRelativeMagnitude: return a / (a + b) * 100.0f;
    // Relative to b and without sign: 110 against 100 gives 10, and so does 90.
    case kDeviationPercent: return std::fabs((a - b) / b) * 100.0f;
    case kDifferenceAbsolute: return std::fabs(a - b);
    case kDivision: return a / b;
    default: return 0.0f;
  }
}

}  // namespace

float CBinOp::Operation(float a, float b) const { return Combine(m_calcType, a, b); }

// Only the first operand's unit is consulted, so the operands are taken to share one unit.
// Division has no case of its own and gets no unit through the default.
CMeasuringUnit CBinOp::ResultUnit(const QClavis& operand1) const {
  switch (m_calcType) {
    case kAddition:
    case kSubtraction:
    case kDifferenceAbsolute: return CMeasuringUnit(Values().GetMeasuringUnit(operand1));
    case kMultiplication: {
      // The product of two values in u is in u squared, also when u carries a power.
      CMeasuringUnit unit(Values().GetMeasuringUnit(operand1));
      unit.power(2);
      return unit;
    }
    case kRelativeMagnitude:
    case kDeviationPercent: return CMeasuringUnit(cuPercent, 0, 1, 1.0f, ufNone);
    default: return CMeasuringUnit(cuNone);
  }
}

// Besides returning the row, this sets the operation and operand members that Operation(),
// ResultUnit() and the callers read. On nullptr they keep the values of the previous output, so
// the caller must skip the output.
const QVIpBinOp* CBinOp::LoadOperation(const QClavis& output) {
  const auto& tables = Params().IpSvBinOp();
  const auto table = tables.find(QIdx1(output.Instrument()));
  if (table == tables.end()) return nullptr;
  const auto row = table->second.find(QIdx1(output.Parameter()));
  if (row == table->second.end()) return nullptr;
  m_calcType = row->second.binop_mode;
  m_operand1 = row->second.src_instrument_param;
  m_operand2 = row->second.src2_instrument_param;
  return &row->second;
}

// Everything except instrument and parameter is copied from the output, so both operands are
// looked up in the output's own mode, channel and location.
QClavis CBinOp::OperandKey(const QClavis& output, int parameter) const {
  QClavis key = output;
  key.Instrument(Params().InstrumentParameterToInstrument(parameter));
  key.Parameter(parameter);
  return key;
}

// Walks all configured outputs and calculates those whose two operands exist and of which at least
// one was listed in this pass. Returns whether anything was stored.
bool CSvCalc::process(unsigned pass) {
  const auto& index = Values().FinalScalarStore().ToValidateMap();
  const auto& singles = Values().SingleValueMap();
  bool stored = false;
  for (const auto& [output, definition] : OutputKeys()) {
    if (!LoadOperation(output)) continue;
    if (!KnownOperation()) {
      ReportFor(L"CSvCalc::process(): Calculation not supported for", output);
      continue;
    }
    const QClavis key1 = OperandKey(output, m_operand1);
    const QClavis key2 = OperandKey(output, m_operand2);

    const auto value1 = singles.find(key1);
    const auto value2 = singles.find(key2);
    if (value1 == singles.end() || value2 == singles.end()) continue;
    // One operand of this pass is enough; the other may be older or not
    // listed at all (filled from learned data, for example).
    const auto listed1 = index.find(key1);
    const auto listed2 = index.find(key2);
    // In pass 2, operands tagged 2 and 1 lead to a calculation, while tags 1 and 1 do not, which
    // avoids repeating a result already calculated.
    const bool fresh1 = listed1 != index.end() && listed1->second.tag == pass;
    const bool fresh2 = listed2 != index.end() && listed2->second.tag == pass;
    if (!fresh1 && !fresh2) continue;

    const CMeasuringResultLimitScalar& a = value1->second;
    const CMeasuringResultLimitScalar& b = value2->second;
    CMeasuringResultLimitScalar result;
    result.Value() = Combine(m_calcType, a.Value(), b.Value());
    result.clavis() = output.idx;
    result.Unit() = ResultUnit(key1);
    // The context flags of both operands are merged, whereas the expiry comes from the first
    // operand alone.
    result.context() = b.context() | a.context();
    result.expire() = a.expire();
    // The index is rebuilt when it is next read; our iterators are done with.
    Values().Insert(result, pass + 1);
    stored = true;
  }
  return stored;
}

namespace {

// A learn procedure stands for the current value when it is -1 or a
// procedure that learns nothing.
bool IsCurrent(const CQtParamInstance& params, int procedure) {
  // Tested first, so -1 needs no row in the table. A procedure number without a row is not
  // "current": it is treated as needing learned data.
  if (procedure == -1) return true;
  const auto& procedures = params.LearnProcedures();
  const auto row = procedures.find(QIdx1(procedure));
  return row != procedures.end() && row->second.nr_to_learn == 0;
}

// What a learn procedure needing learned data found in the learn stores.
struct LearnedSide {
  // needed without served means that no store maintains the procedure. served without entry means
  // that the store exists but has learned nothing for this value.
  bool needed = false;
  bool served = false;
  const TobrekkLearnSValue* entry = nullptr;
};

}  // namespace

// For each single value of this pass, finds the trend outputs on the same channel and location and
// stores the absolute difference of their two sides. Each side is either the current value or a
// learned mean.
bool CSvTrend::process(unsigned pass) {
  // A copy: every insertion below may rebuild the store's index.
  std::vector<std::pair<QClavis, CMeasuringResultLimitScalar>> sources;
  for (const auto& [key, item] : Values().FinalScalarStore().ToValidateMap()) {
    if (item.tag == pass) sources.emplace_back(key, item.entry->second);
  }
  const auto& trends = Params().IpSvTrend();
  auto& registry = CEvStoreServer<CTobrekkLearnStore>::Object();
  bool stored = false;
  bool missingMachine = false;
  for (const auto& [source, value] : sources) {
    // Outputs are configured under the base mode, so the search uses it; the source's own mode is
    // put back into valueKey for the result.
    const QClavis base = Params().BaseModeClavis(source);
    // INT_MIN in the last two fields makes this the lowest key of its mode, instrument, channel
    // and location. The loop can therefore start here and stop at the first key that leaves the
    // group.
    const QClavis low(base.Mode(), kInstrumentId, source.Channel(), source.Location(), INT_MIN, INT_MIN);
    for (auto it = OutputKeys().lower_bound(low); it != OutputKeys().end(); ++it) {
      const QClavis& output = it->first;
      if (output.Mode() != base.Mode() || output.Instrument() != kInstrumentId || output.Channel() != source.Channel() ||
          output.Location() != source.Location())
        break;
      QClavis valueKey = output;
      valueKey.Mode(source.Mode());
      const auto row = trends.find(QIdx1(output.Parameter()));
      if (row == trends.end()) continue;
      if (row->second.trend_mode != 1) {
        ReportFor(L"CSvTrend::process(): Calculation not supported for", valueKey);
        continue;
      }
      if (row->second.src_instrument_param != source.Parameter() ||
          output.ApplicationSignal() != source.ApplicationSignal())
        continue;

      const int procA = row->second.learn_procedure_a;
      const int procB = row->second.learn_procedure_b;
      LearnedSide a, b;
      a.needed = !IsCurrent(Params(), procA);
      b.needed = !IsCurrent(Params(), procB);
      // Searches the registered stores only while a side still lacks its procedure; with both
      // sides current the loop does not run at all.
      for (unsigned i = 0; i < registry.MaxIndex() && ((a.needed && !a.served) || (b.needed && !b.served)); ++i) {
        const CTobrekkLearnStore* store = registry.Store(static_cast<int>(i));
        if (!store || store->get_default_learn_proc_id() == -1) continue;
        const int id = store->get_default_learn_proc_id();
        LearnedSide* side = (a.needed && !a.served && id == procA)   ? &a
                            : (b.needed && !b.served && id == procB) ? &b
                                                                     : nullptr;
        if (!side) continue;
        side->served = true;
        const auto& learned = store->LearnedSingleValue();
        // The learned value is looked up under the source's full key, with its actual mode and not
        // the base mode.
        const auto entry = learned.find(source);
        if (entry != learned.end()) side->entry = &entry->second;
      }
      // No store for a required procedure means no result, unlike a store without an entry, which
      // leads to a result of 0 below.
      if ((a.needed && !a.served) || (b.needed && !b.served)) {
        missingMachine = true;
        continue;
      }

      float result = 0.0f;
      if (!(a.needed && !a.entry) && !(b.needed && !b.entry)) {
        const float valueA = a.needed ? a.entry->Mean() : value.Value();
        const float valueB = b.needed ? b.entry->Mean() : value.Value();
        // With a learned mean of 4.0 on side a and procedure -1 on side b, a current value of 5.5
        // gives 1.5.
        result = std::fabs(valueA - valueB);
      }
      Values().Insert(DerivedValue(valueKey, result, Values().GetMeasuringUnit(base), value), pass + 1);
      stored = true;
    }
  }
  // Reported once per call, however many outputs were affected.
  if (missingMachine) {
    PrWin::Output(L"CSvTrend::process(): There are learning procedures requested with no learning machine "
                  L"maintaining it\n",
                  PrWin::Detail, PrWin::Warning);
  }
  return stored;
}
