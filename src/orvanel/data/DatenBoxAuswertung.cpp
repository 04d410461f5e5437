/*
 * Walks a data box tree depth first, parent before children, in two separate passes: one prepares
 * the data of the selected boxes, the other evaluates every box. Both share the helpers that give
 * each child a progress entry weighted by its visible references. AlleDatenLaden runs just the
 * preparation, over a whole subtree with its own progress bar. Without a container both passes do
 * the same work and report no progress.
 */
#include "orvanel/data/DatenBoxAuswertung.h"

#include <gervanti/Progress.h>
#include <varnholt/format/Palvorn.h>

#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBox.h"

namespace {

// Gives the children in list order, so that an index here also names the child's slot in the
// progress lists.
std::vector<CDatenBox*> AuswertungKinder(const CDatenBox* box) {
  std::vector<CDatenBox*> children;
  for (POSITION pos = box->Kinder().GetHeadPosition(); pos;)
    children.push_back(static_cast<CDatenBox*>(box->Kinder().GetNext(pos)));
  return children;
}

// Weights that are all 0 count as equal, so the bar still moves.
float AuswertungGewicht(int weight, bool allZero) { return allZero ? 1.0f : static_cast<float>(weight); }

// Tests the same numbers that serve as weights: the box's own count and each child's recursive
// count. With 0 for the box and 0, 0 for two children, all three entries weigh 1; with 2 and 3, 0
// they keep 2, 3 and 0.
bool AuswertungAllesNull(const CDatenBox* box) {
  if (box->AnzahlSichtbare(false) > 0)
    return false;
  for (CDatenBox* child : AuswertungKinder(box))
    if (child->AnzahlSichtbare(true) > 0)
      return false;
  return true;
}

}  // namespace

// Boxes of a type below 4 pass whatever their key. A refused box does not stop the descent, as its
// children are tested on their own.
bool FuerVorbereitungGewaehlt(const CDatenBox& box, int flags, const CPalvornMFC& pattern) {
  if (box.Typ() < 4)
    return true;
  return box.Schluessel().matchesPattern(pattern) && CDatenBox::PasstZuDatenArt(box.Typ(), box.Subtyp(), flags);
}

void FortschrittKinderAnlegen(CDatenBox* box, _ProgressContainer& container, NumberProgressListe& numbers,
                              ContainerProgressListe* containers) {
  const std::vector<CDatenBox*> children = AuswertungKinder(box);
  const bool allZero = AuswertungAllesNull(box);
  // Null slots go in front, so slot i belongs to child i and the caller can append the box's own
  // entry behind them. When both lists are given, exactly one of the two gets an object for each
  // child.
  numbers.insert(numbers.begin(), children.size(), nullptr);
  if (containers)
    containers->insert(containers->begin(), children.size(), nullptr);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const int weight = children[i]->AnzahlSichtbare(true);
    if (!containers || weight < kFortschrittContainerAb)
      numbers[i] = std::make_shared<CNumberProgress>(container, AuswertungGewicht(weight, allZero));
    else
      (*containers)[i] = std::make_shared<CContainerProgress>(container, AuswertungGewicht(weight, allZero));
  }
}

int AuswertungVorbereiten(CDatenBox* box, CGtrExtraktor* reader, int flags, const CPalvornMFC& pattern,
                          _ProgressContainer* container) {
  if (!box)
    return 0;
  NumberProgressListe numbers;
  ContainerProgressListe containers;
  std::shared_ptr<CNumberProgress> own;
  if (container) {
    FortschrittKinderAnlegen(box, *container, numbers, &containers);
    own = std::make_shared<CNumberProgress>(*container,
                                            AuswertungGewicht(box->AnzahlSichtbare(false), AuswertungAllesNull(box)));
    numbers.push_back(own);
  }
  int count = 0;
  if (FuerVorbereitungGewaehlt(*box, flags, pattern)) {
    if (container)
      container->Info(box->NameText());
    // The flags only choose the boxes; the preparation itself gets 0.
    count += box->DatenAufbereiten(reader, 0);
    if (own)
      own->SetProgress(1.0f);
  }
  const std::vector<CDatenBox*> children = AuswertungKinder(box);
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (!container) {
      count += AuswertungVorbereiten(children[i], reader, flags, pattern, nullptr);
      continue;
    }
    container->Info(children[i]->NameText());
    // A child below the container threshold passes null here, so its subtree reports nothing and
    // its number jumps to full afterwards.
    count += AuswertungVorbereiten(children[i], reader, flags, pattern, containers[i].get());
    if (!containers[i] && numbers[i])
      numbers[i]->SetProgress(1.0f);
  }
  // The children's progress objects end before their parent's own.
  containers.clear();
  numbers.clear();
  return count;
}

bool AuswertungBerechnen(CDatenBox* box, CAuswertungsParameter* parameters, int flags, const CPalvornMFC& pattern,
                         int& errors, _ProgressContainer* container) {
  if (!box)
    return true;
  NumberProgressListe numbers;
  std::shared_ptr<CNumberProgress> own;
  if (container) {
    FortschrittKinderAnlegen(box, *container, numbers, nullptr);
    own = std::make_shared<CNumberProgress>(*container,
                                            AuswertungGewicht(box->AnzahlSichtbare(false), AuswertungAllesNull(box)));
    numbers.push_back(own);
  }
  bool result = true;
  try {
    result = box->Auswerten(parameters, flags, pattern);
  } catch (const CDatenBoxException&) {
    // A failed box is counted but leaves the result true, and its children are still evaluated.
    // Other exceptions leave the pass.
    ++errors;
    result = true;
  }
  if (own)
    own->SetProgress(1.0f);
  const std::vector<CDatenBox*> children = AuswertungKinder(box);
  for (std::size_t i = 0; i < children.size(); ++i) {
    // Handed down before the child is evaluated, so the start box's value reaches every level.
    children[i]->ArtWertSetzen(1, box->ArtWert(1));
    if (container)
      container->Info(children[i]->NameText());
    const bool childResult = AuswertungBerechnen(children[i], parameters, flags, pattern, errors, container);
    if (container && numbers[i])
      numbers[i]->SetProgress(1.0f);
    // The child has already run by now, so an earlier false never skips a sibling.
    result = result && childResult;
  }
  numbers.clear();
  return result;
}

int AlleDatenLaden(CDatenBox* box) {
  if (!box)
    return 0;
  CInterruptibleProgressBar bar;
  bar.Display();
  CGtrExtraktor* reader = box->Modul() ? box->Modul()->Extraktor() : nullptr;
  int count = 0;
  try {
    // 255 includes all four data-kind flags (1, 2, 4, 8).
    count = AuswertungVorbereiten(box, reader, 255, CPalvornMFC::TheAsterisks(), &bar.Progress());
  } catch (...) {
    bar.Close();
    throw;
  }
  bar.Close();
  return count;
}
