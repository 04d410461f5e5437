// The rule by which a learned single value takes one new value: the
// counters first (is the value taken, is it the last one), then the
// weighted mean and mean square, or the running minimum or maximum.
#pragma once

#include <framework/FrameworkCore.h>

#include "pellarin/tables/LimitRecords.h"
#include "tobrekk/learn/LearnItems.h"

namespace TobrekkLearnRules {

// How a single value folds a new value in.
enum fold_mode_t : int {
  fold_average = 0,  // exponentially weighted mean and mean square
  fold_minimum = 1,  // the smallest value; mean square 0
  fold_maximum = 2,  // the largest value; mean square 0
};

// False while the item does not learn. Otherwise the count rises, a
// positive number to learn falls, and learning stops once it is used up;
// a negative number never runs out.
TOBREKK_API bool Advance(TobrekkLearnItemBaseKernel& item);

// Whether v lies on the limit's side of the mean: below it for a lower
// limit, above it for any other type. NaN never does.
inline bool MovesOutwards(float v, float mean, QVLimitBase::limit_type_t type) {
  return type == QVLimitBase::lower_limit ? v < mean : v > mean;
}

// Folds v into mean and mean square with the weight of the item's count
// and the attack length when v moves outwards, else the decay length.
// Call after Advance let the value through.
TOBREKK_API void Fold(TobrekkLearnSValue& item, float v, QVLimitBase::limit_type_t type, long attack, long decay,
                      int mode);

}  // namespace TobrekkLearnRules
