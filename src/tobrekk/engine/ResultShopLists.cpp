// The result shop's work on its error list as a whole: ordered copies for
// display, the codes of a test step, the limit on the number of errors, the
// merging of error lists from elsewhere and the dump.
#include "tobrekk/engine/ResultShop.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "fannulo/PrWin.h"
#include "pellarin/tables/SystemRecords.h"

namespace {

using entry_t = CResultShop::error_entry_t;

// Counts the distance on either side: with limit 80, value 85 gives 5 and value 74 gives 6.
float Exceedance(const TobrekkStoreError& error) { return std::fabs(error.limit() - error.value()); }

// Higher priority first, then application signal and instrument ascending,
// then the larger exceedance.
bool ByPriority(const entry_t& a, const entry_t& b) {
  if (a.code.priority != b.code.priority)
    return a.code.priority > b.code.priority;
  if (a.key.ApplicationSignal() != b.key.ApplicationSignal())
    return a.key.ApplicationSignal() < b.key.ApplicationSignal();
  if (a.key.Instrument() != b.key.Instrument())
    return a.key.Instrument() < b.key.Instrument();
  return Exceedance(a.error) > Exceedance(b.error);
}

bool ByModeThenPriority(const entry_t& a, const entry_t& b) {
  if (a.key.Mode() != b.key.Mode())
    return a.key.Mode() < b.key.Mode();
  return ByPriority(a, b);
}

// Higher code first, then as ByPriority without the priority.
bool ByCode(const entry_t& a, const entry_t& b) {
  if (a.error.code() != b.error.code())
    return a.error.code() > b.error.code();
  if (a.key.ApplicationSignal() != b.key.ApplicationSignal())
    return a.key.ApplicationSignal() < b.key.ApplicationSignal();
  if (a.key.Instrument() != b.key.Instrument())
    return a.key.Instrument() < b.key.Instrument();
  return Exceedance(a.error) > Exceedance(b.error);
}

}  // namespace

// Copies the errors in map order and joins each with the record of its code. False means that at
// least one code has no record; the list is complete all the same. An empty range gives true.
bool CResultShop::ErrorListToContainer(std::vector<error_entry_t>& out, int mode) const {
  const auto [first, last] = FindErrorsForMode(mode);
  out.resize(static_cast<std::size_t>(std::distance(first, last)));
  const auto& codes = m_params.ErrorCode();
  bool allKnown = true;
  std::size_t i = 0;
  for (auto at = first; at != last; ++at, ++i) {
    error_entry_t& entry = out[i];
    entry.key = at->first;
    entry.error = at->second;
    const auto record = codes.find(QIdx1(at->second.code()));
    if (record != codes.end()) {
      entry.code = record->second;
      continue;
    }
    // A reused vector still holds the record of an earlier error in this element, so it has to be
    // reset. The raw code then stands in as the external one.
    entry.code = QVErrorCode();
    entry.code.ext_code = at->second.code();
    allKnown = false;
  }
  return allKnown;
}

// False has two meanings: an unknown sorting value, which leaves out untouched, or a code without
// a record, where out is filled and sorted all the same. With the external sort set, the sorting
// value is not looked at.
bool CResultShop::GetErrors(std::vector<error_entry_t>& out, error_sorting_t sorting, int mode) const {
  if (m_externalSort)
    return ErrorListToContainer(out, mode);
  if (sorting != sort_map_order && sorting != sort_priority && sorting != sort_mode_priority)
    return false;
  const bool allKnown = ErrorListToContainer(out, mode);
  if (sorting == sort_priority)
    std::stable_sort(out.begin(), out.end(), ByPriority);
  if (sorting != sort_mode_priority)
    return allKnown;
  std::stable_sort(out.begin(), out.end(), ByModeThenPriority);
  if (!m_functionModesFirst)
    return allKnown;
  // Each function step's block goes to the very front, so they end up in
  // descending order of mode before the other steps.
  const auto& properties = m_params.ModeProperty();
  // With steps 1, 2, 3, 4 of which 2 and 4 are function steps, the order becomes 2 1 3 4 and then
  // 4 2 1 3. A rotation moves nothing from end onwards, so end still marks the next block.
  auto block = out.begin();
  while (block != out.end()) {
    const int blockMode = block->key.Mode();
    const auto end =
        std::find_if(block, out.end(), [blockMode](const error_entry_t& e) { return e.key.Mode() != blockMode; });
    const auto record = properties.find(QIdx1(blockMode));
    if (record != properties.end() && (record->second.flags & QVModeProps::system_mode) != 0)
      std::rotate(out.begin(), block, end);
    block = end;
  }
  return allKnown;
}

// Sorts twice: by code, because unique removes only neighbours, then by priority for the final
// order. The first sort also picks which error stands for a code: lowest application signal, then
// lowest instrument, then largest exceedance.
void CResultShop::FehlercodesHolen(std::vector<int>& codes, int mode) const {
  std::vector<error_entry_t> entries;
  ErrorListToContainer(entries, mode);
  std::stable_sort(entries.begin(), entries.end(), ByCode);
  // One record per code: the first of its run.
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const error_entry_t& a, const error_entry_t& b) {
                              return a.error.code() == b.error.code();
                            }),
                entries.end());
  std::stable_sort(entries.begin(), entries.end(), ByPriority);
  codes.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i)
    codes[i] = entries[i].code.ext_code;
}

// Brings the list down towards m_maxErrors, where 0 means no limit. The minimum per step wins over
// the limit: with a limit of 50 and a minimum of 1, 60 steps with one error each keep all 60 and
// the result is 0.
unsigned CResultShop::KickOutErrors() {
  OnOwnerThread();
  const std::size_t total = m_errors.size();
  if (m_maxErrors == 0 || total <= m_maxErrors)
    return 0;

  struct listed_t {
    error_map_t::iterator at;
    int priority;
  };
  const auto& codes = m_params.ErrorCode();
  std::map<int, unsigned> perMode;
  std::set<int> priorities;
  std::vector<listed_t> listed;
  listed.reserve(total);
  for (auto at = m_errors.begin(); at != m_errors.end(); ++at) {
    const auto record = codes.find(QIdx1(at->second.code()));
    const int priority = record == codes.end() ? -1 : record->second.priority;
    listed.push_back({at, priority});
    priorities.insert(priority);
    ++perMode[at->first.Mode()];
  }
  // Ranks without gaps, so that only the order of the priorities weighs in the score: 2, 5 and 900
  // become 1, 2 and 3.
  std::map<int, unsigned> rankOf;
  for (const int priority : priorities)
    rankOf.emplace(priority, static_cast<unsigned>(rankOf.size() + 1));
  std::stable_sort(listed.begin(), listed.end(), [](const listed_t& a, const listed_t& b) {
    if (a.at->first.Mode() != b.at->first.Mode())
      return a.at->first.Mode() < b.at->first.Mode();
    return a.priority < b.priority;
  });

  // Lowest priorities score first; a step that already lost entries scores
  // higher, so the removals spread over the steps. The D best of each step stay.
  const float n = static_cast<float>(total);
  const float d = static_cast<float>(m_minErrorsPerMode);
  const float p = static_cast<float>(priorities.size());
  struct candidate_t {
    error_map_t::iterator at;
    float score;
  };
  std::vector<candidate_t> candidates;
  unsigned left = 0;
  for (std::size_t k = 0; k < listed.size(); ++k) {
    const int mode = listed[k].at->first.Mode();
    const unsigned count = perMode[mode];
    // left counts the step's errors not yet offered for removal. The step is sorted with its
    // lowest priorities first, so those held back at the end are its highest.
    if (k == 0 || listed[k - 1].at->first.Mode() != mode)
      left = count;
    if (left <= m_minErrorsPerMode)
      continue;
    // Ten errors in all, 4 of them in this step, minimum 1, two priorities: three candidates of
    // rank 1 score 3/(3*9)+1/2 = 0.61, 3/(2*9)+1/2 = 0.67 and 3/(1*9)+1/2 = 0.83. The check above
    // keeps left greater than the minimum, so the divisor cannot be zero.
    const float score = (static_cast<float>(count) - d) / ((static_cast<float>(left) - d) * (n - d)) +
                        static_cast<float>(rankOf[listed[k].priority]) / p;
    candidates.push_back({listed[k].at, score});
    --left;
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const candidate_t& a, const candidate_t& b) { return a.score < b.score; });

  const std::size_t remove = std::min(candidates.size(), total - m_maxErrors);
  // Erasing from a multimap leaves iterators to its other entries valid, so the remaining
  // candidates can still be used.
  for (std::size_t k = 0; k < remove; ++k)
    m_errors.erase(candidates[k].at);
  if (remove > 0)
    m_lastErrorTime = GetTickCount();
  return static_cast<unsigned>(remove);
}

// Adds a list from elsewhere and turns its order into priorities. The id of an entry carries its
// new priority, so all have to arrive as -1; otherwise the list is refused before anything
// changes. The numbers stay in the entries afterwards.
bool CResultShop::UnifyAndRePriorize(std::vector<std::pair<const QClavis, TobrekkStoreError>>& entries) {
  OnOwnerThread();
  if (entries.empty())
    return true;
  for (const auto& entry : entries)
    if (entry.second.id() != -1)
      return false;

  auto& codes = m_params.ErrorCode();
  int lo = -1;
  int hi = -1;
  std::set<int> present;
  for (const auto& [key, error] : m_errors) {
    present.insert(error.code());
    const auto record = codes.find(QIdx1(error.code()));
    const int priority = record == codes.end() ? -1 : record->second.priority;
    if (hi == -1) {
      lo = priority;
      hi = priority;
    } else {
      lo = std::min(lo, priority);
      hi = std::max(hi, priority);
    }
  }

  // Entries before the first one whose code the shop has rank above the
  // shop's priorities, those after it below them.
  bool matched = false;
  int below = lo;
  std::size_t before = 0;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (present.count(entries[k].second.code()) != 0) {
      if (!matched) {
        // With hi at 7 and three entries before the match, they get 10, 9 and 8, which keeps their
        // order when the highest priority comes first.
        for (std::size_t j = 0; j < before; ++j)
          entries[j].second.id() = hi + static_cast<int>(before - j);
        matched = true;
      }
      continue;
    }
    if (matched)
      entries[k].second.id() = --below;
    else
      ++before;
  }
  // Without a common code, as with an empty shop, there is nothing to rank against, so the numbers
  // run 1000, 999, 998 in list order.
  if (!matched)
    for (std::size_t j = 0; j < entries.size(); ++j)
      entries[j].second.id() = 1000 - static_cast<int>(j);

  for (const auto& [key, error] : entries) {
    // Entries whose code the shop already had still hold -1 and are not added again; a number that
    // has counted down to 0 is passed over as well.
    if (error.id() <= 0)
      continue;
    // In the process-wide store: every later ordering sees the new priority.
    const auto record = codes.find(QIdx1(error.code()));
    if (record != codes.end())
      record->second.priority = error.id();
    AddErrorEntry(key, error.code(), error.unit(), error.value(), error.limit(), error.average(), error.position());
  }
  return true;
}

void CResultShop::ReportErrors() const {
  PrWin::Output(L"\n-- Errors ..\n", PrWin::Configuration, PrWin::Plain);
  const auto& codes = m_params.ErrorCode();
  for (const auto& [key, error] : m_errors) {
    if (error.code() == 0)
      continue;
    const auto record = codes.find(QIdx1(error.code()));
    if (record == codes.end()) {
      // Text and external code come from the record, so without one the line is limited to the
      // code and its key.
      PrWin::Output(PrWin::Configuration, L"Unknown ec: %d Q: %d %d %d %d %d\n", error.code(), key.Mode(),
                    key.Instrument(), key.Channel(), key.Location(), key.Parameter());
      continue;
    }
    PrWin::Output(PrWin::Configuration, L"%d %d %s %f %f %f Q: %d %d %d %d %d\n", error.code(),
                  record->second.ext_code, record->second.text, static_cast<double>(error.value()),
                  static_cast<double>(error.limit()), static_cast<double>(error.position()[0].value), key.Mode(),
                  key.Instrument(), key.Channel(), key.Location(), key.Parameter());
  }
}
