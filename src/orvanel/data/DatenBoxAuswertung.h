// The two recursive passes over a subtree of data boxes: preparation loads
// the data of every selected box, evaluation runs every box's Auswerten and
// counts the boxes whose evaluation failed. Progress is weighted by the
// number of visible data references, so the bar moves evenly over unequal
// subtrees. GUI thread only; a progress bar shows its window in its own thread.
#pragma once

#include <framework/FrameworkCore.h>

#include <memory>
#include <vector>


class CAuswertungsParameter;
class CContainerProgress;
class CDatenBox;
class CGtrExtraktor;
class CNumberProgress;
class CPalvornMFC;
class _ProgressContainer;

// A child whose subtree holds this many visible references or more gets a
// progress container of its own in the preparation pass.
inline constexpr int kFortschrittContainerAb = 500;

using NumberProgressListe = std::vector<std::shared_ptr<CNumberProgress>>;
using ContainerProgressListe = std::vector<std::shared_ptr<CContainerProgress>>;

// One entry per child at the front of both vectors: a numeric child, or
// (with a container vector and a weight of 500 or more) a container child.
ORVANEL_API void FortschrittKinderAnlegen(CDatenBox* box, _ProgressContainer& container,
                                          NumberProgressListe& numbers, ContainerProgressListe* containers);

// The number of prepared items.
ORVANEL_API int AuswertungVorbereiten(CDatenBox* box, CGtrExtraktor* reader, int flags, const CPalvornMFC& pattern,
                                      _ProgressContainer* container);

// The AND of all boxes' results; a box whose Auswerten throws
// CDatenBoxException counts as true and adds one to the error counter.
ORVANEL_API bool AuswertungBerechnen(CDatenBox* box, CAuswertungsParameter* parameters, int flags,
                                     const CPalvornMFC& pattern, int& errors, _ProgressContainer* container);

// Prepares everything below the box with the module's archive reader, under
// an interruptible progress bar.
ORVANEL_API int AlleDatenLaden(CDatenBox* box);

// Whether the preparation pass takes the box itself.
ORVANEL_API bool FuerVorbereitungGewaehlt(const CDatenBox& box, int flags, const CPalvornMFC& pattern);
