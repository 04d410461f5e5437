#include "gervanti/Progress.h"

#include <framework/framework.h>

// ---------------------------------------------------------------- containers

// In single precision, in list order; a NaN total counts as weight.
float _ProgressContainer::ComputeProgress() const {
  float sum = 0.0f;
  for (const Entry& entry : m_entries)
    sum += entry.child->GetProgress() * entry.weight;
  if (m_totalWeight != 0.0f)
    return sum / m_totalWeight;
  return 0.0f;
}

void _ProgressContainer::AddChild(_ProgressChild* child, float weight) {
  m_entries.push_back({child, weight});
  m_totalWeight += weight;
}

// Children usually end in the reverse order of their making, so the search
// starts at the newest.
void _ProgressContainer::RemoveChild(_ProgressChild* child) {
  for (auto it = m_entries.end(); it != m_entries.begin();) {
    --it;
    if (it->child == child) {
      m_totalWeight -= it->weight;
      m_entries.erase(it);
      return;
    }
  }
}

_ProgressChild::_ProgressChild(_ProgressContainer& parent, float weight) : m_parent(parent) {
  m_parent.AddChild(this, weight);
}

_ProgressChild::~_ProgressChild() { m_parent.RemoveChild(this); }

// A constructor that throws (cancel noticed at the root) has its base
// removed from the parent again, so no entry outlives its child.
CNumberProgress::CNumberProgress(_ProgressContainer& parent, float weight) : _ProgressChild(parent, weight) {
  GetParent().Notify();
}

void CNumberProgress::SetProgress(float value) {
  _ProgressChild::SetProgress(value);
  GetParent().Notify();
}

void CNumberProgress::Info(const CString& text) { GetParent().Info(text); }

CContainerProgress::CContainerProgress(_ProgressContainer& parent, float weight)
    : _ProgressChild(parent, weight) {
  _ProgressChild::SetProgress(ComputeProgress());
  GetParent().Notify();
}

CContainerProgress::~CContainerProgress() = default;

void CContainerProgress::Notify() {
  _ProgressChild::SetProgress(ComputeProgress());
  GetParent().Notify();
}

void CContainerProgress::Info(const CString& text) { GetParent().Info(text); }

namespace {

class _SilentProgressContainer : public _ProgressContainer {
public:
  void Notify() override {}
  void Info(const CString&) override {}
};

// Made before Silent, which hangs under it (one file, in this order).
_SilentProgressContainer g_silentRoot;

}  // namespace

CSilentContainerProgress CContainerProgress::Silent;

CSilentContainerProgress::CSilentContainerProgress() : CContainerProgress(g_silentRoot, 1.0f) {}

// ---------------------------------------------------------------- the bar

CInterruptibleProgressBar::CInterruptibleProgressBar()
    : m_anzeiger(true),
      m_root(this, &CInterruptibleProgressBar::SetProgress, &CInterruptibleProgressBar::Info),
      m_progress(m_root, 1.0f) {
  m_anzeiger.BereichIst(10000);
}

// The members end in reverse order: the root child leaves the root, then the
// indicator closes its dialog.
CInterruptibleProgressBar::~CInterruptibleProgressBar() = default;

void CInterruptibleProgressBar::Display() { m_anzeiger.AufDenSchirm(); }

void CInterruptibleProgressBar::Close() { m_anzeiger.Verschwinden(); }

// Rounded half up to ten-thousandths: the product in float, the addition in double.
void CInterruptibleProgressBar::SetProgress(float value) {
  const float scaled = 10000.0f * value;
  const int position = static_cast<int>(static_cast<double>(scaled) + 0.5);
  m_anzeiger.Fortschritt(position);
  if (m_anzeiger.AbbruchGewuenscht())
    throw CUserInterruption();
}

void CInterruptibleProgressBar::Info(const CString& text) { m_anzeiger.Beschriftung(text); }
