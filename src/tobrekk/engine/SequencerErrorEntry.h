// The record of the "AddErrorEntryToResultShop" command, through which other
// modules put an error of their own into the candidate's result, and the
// unit-less measuring unit the sequencer gives such errors.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>

#include "undrava/MeasuringUnit.h"

class CResultShop;

// The senders' layout; the leading word and the word after the key are
// theirs and not read.
struct SSequencerErrorEntry {
  std::uint64_t reserved = 0;
  std::int32_t code = 0;
  std::int32_t key[6] = {};  // mode, instrument, channel, location, parameter, application signal
  std::uint32_t unused = 0;
  float value = 0.0f;
  float limit = 0.0f;
  float average = 0.0f;
  float position = 0.0f;
};
static_assert(offsetof(SSequencerErrorEntry, code) == 8);
static_assert(offsetof(SSequencerErrorEntry, key) == 12 && sizeof(SSequencerErrorEntry::key) == 24);
static_assert(offsetof(SSequencerErrorEntry, value) == 40);
static_assert(offsetof(SSequencerErrorEntry, limit) == 44);
static_assert(offsetof(SSequencerErrorEntry, average) == 48);
static_assert(offsetof(SSequencerErrorEntry, position) == 52);
static_assert(sizeof(SSequencerErrorEntry) == 56);

namespace TobrekkSequencer {

// Common unit 0, exponent 0, power 1, reference 1.0, no flags.
TOBREKK_API const CMeasuringUnit& NeutralUnit();

// Adds the record's error, its position given in the neutral unit; 1. A
// null record adds nothing and answers 0.
TOBREKK_API long AddErrorEntry(CResultShop& shop, const void* record);

}  // namespace TobrekkSequencer
