// Small stateless helpers the stores and the evaluation share: which
// sequencer events and state-machine states end a value's time slice,
// whether a spectral single value belongs to a spectrum, polygons from the
// parameter database, and the texts of command codes and keys.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <optional>
#include <utility>

#include "cadrimo/SequencerEvents.h"
#include "pellarin/store/ParamInstance.h"
#include "undrava/MeasuringResult.h"

class CSCSClient;
class CVisDataPolygon;

class TOBREKK_API CInstrumentTimesliceAssociator {
public:
  // Whether the event ends a time slice the context (its low 5 bits) names.
  static bool context_matches(std::uint64_t context, Tobrekk::sequencer_events_t event);
  // Whether the event ends the time slice of the expiry.
  static bool expire_matches(SignalBase::measuring_expire_t expire, Tobrekk::sequencer_events_t event);
  // What the state machines say of the expiry's time slice.
  static bool state_matches(SignalBase::measuring_expire_t expire, const CSCSClient& client);
  static bool state_starts(SignalBase::measuring_expire_t expire, const CSCSClient& client);
  static bool state_ends(SignalBase::measuring_expire_t expire, const CSCSClient& client);
};

namespace Tobrekk {

enum spectral_hat_match_t : std::int32_t { no_match = 0, match = 1 };

using spectral_definitions_t = CQtParamInstance::instrument_tables_t<QVIpSvOfSpec>::mapped_type;
using spectral_hat_t = std::pair<spectral_hat_match_t, std::optional<spectral_definitions_t::const_iterator>>;
using scalar_limit_row_t = CQtParamInstance::unique_table_t<QClavis, QVLimSValue>::const_iterator;

// Whether the spectral single value sv belongs to the spectrum whose key is spectrum, and
// the definition row of sv once it was found.
TOBREKK_API spectral_hat_t SpectralHatMatches(const CQtParamInstance& instance, const QClavis& sv,
                                              const QClavis& spectrum);
// Whether the scalar limit row draws as a limit band of the definition.
TOBREKK_API bool SpectralHatLimitApplies(const CQtParamInstance& instance, const QVIpSvOfSpec& definition,
                                         scalar_limit_row_t limit);
// The points of the polygon, sorted by x; their number.
TOBREKK_API std::uint64_t GeneratePolygonCurve(const CQtParamInstance& instance, int id, CVisDataPolygon& polygon);

}  // namespace Tobrekk

// The evaluation's name of the same rule.
inline bool IsSpectralHatLimit(const CQtParamInstance& instance, const QVIpSvOfSpec& definition,
                               Tobrekk::scalar_limit_row_t limit) {
  return Tobrekk::SpectralHatLimitApplies(instance, definition, limit);
}

namespace mc {

// The text of a test-sequence command code; empty for an unknown code.
TOBREKK_API CString format_mc(int code, int mode);

}  // namespace mc

// The text, " Clavis ", the whole key and a line feed.
TOBREKK_API CString FormatClavisMessage(CQtParamInstance& instance, const std::wstring& text, const QClavis& key);
