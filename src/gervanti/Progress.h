// Progress trees: every piece of a long job reports its own progress from 0
// to 1 in a child registered with a weight in its parent container, whose
// value is the weighted mean of its children; changes travel to the root.
// The interruptible progress bar is such a root over a progress indicator:
// once the user has cancelled, the next change throws CUserInterruption.
#pragma once

#include <framework/framework.h>

#include <vector>

#include "gervanti/FortschrittAnzeiger.h"

class _ProgressChild;

class GERVANTI_API _ProgressContainer {
public:
  _ProgressContainer() = default;
  _ProgressContainer(const _ProgressContainer&) = delete;
  _ProgressContainer& operator=(const _ProgressContainer&) = delete;

  // A child's value changed.
  virtual void Notify() = 0;
  // An information text on its way to the root.
  virtual void Info(const CString& text) = 0;

  // The weighted mean of the children; 0 without children or weight.
  float ComputeProgress() const;

protected:
  ~_ProgressContainer() = default;

private:
  friend class _ProgressChild;
  void AddChild(_ProgressChild* child, float weight);
  void RemoveChild(_ProgressChild* child);

  struct Entry {
    _ProgressChild* child;  // not owned
    float weight;
  };
  std::vector<Entry> m_entries;  // in registration order
  float m_totalWeight = 0.0f;
};

// Registers itself in its parent when made and removes itself when it ends;
// it must end before its parent. Neither step notifies anyone.
class GERVANTI_API _ProgressChild {
public:
  _ProgressChild(_ProgressContainer& parent, float weight);
  ~_ProgressChild();
  _ProgressChild(const _ProgressChild&) = delete;
  _ProgressChild& operator=(const _ProgressChild&) = delete;

  _ProgressContainer& GetParent() const { return m_parent; }
  float GetProgress() const { return m_value; }

protected:
  void SetProgress(float value) { m_value = value; }

private:
  float m_value = 0.0f;
  _ProgressContainer& m_parent;
};

// The leaf that reports a number.
class GERVANTI_API CNumberProgress : public _ProgressChild {
public:
  CNumberProgress(_ProgressContainer& parent, float weight);
  // Without a value the step is done (1).
  void SetProgress(float value = 1.0f);
  void Info(const CString& text);
};

class CSilentContainerProgress;

// A child of its parent whose own value is the weighted mean of its children.
class GERVANTI_API CContainerProgress : public _ProgressContainer, public _ProgressChild {
public:
  CContainerProgress(_ProgressContainer& parent, float weight);
  ~CContainerProgress();

  void Notify() override;
  void Info(const CString& text) override;

  // For callers that need a parent but show nothing; used on the GUI thread.
  static CSilentContainerProgress Silent;
};

class GERVANTI_API CSilentContainerProgress : public CContainerProgress {
public:
  CSilentContainerProgress();
};

// The root of a tree owned by an object of type T: the tree's value goes to
// one member operation of the owner, its texts to another (when set).
template <class T>
class CBaseProgress : public _ProgressContainer {
public:
  using ValueOperation = void (T::*)(float);
  using TextOperation = void (T::*)(const CString&);

  CBaseProgress(T* owner, ValueOperation value, TextOperation text = nullptr)
      : m_owner(owner), m_value(value), m_text(text) {}

  void Notify() override { (m_owner->*m_value)(ComputeProgress()); }
  void Info(const CString& text) override {
    if (m_text)
      (m_owner->*m_text)(text);
  }

private:
  T* m_owner;
  ValueOperation m_value;
  TextOperation m_text;
};

// Thrown by the interruptible progress bar once the user has cancelled.
class CUserInterruption {};

// A progress dialog with a cancel button over a tree: positions 0 to 10000.
// The dialog is shown by Display.
class GERVANTI_API CInterruptibleProgressBar {
public:
  CInterruptibleProgressBar();
  ~CInterruptibleProgressBar();
  CInterruptibleProgressBar(const CInterruptibleProgressBar&) = delete;
  CInterruptibleProgressBar& operator=(const CInterruptibleProgressBar&) = delete;

  void Display();
  void Close();
  // The container under which callers hang their steps.
  CContainerProgress& Progress() { return m_progress; }

  // The root's value: the bar's position, then the check for cancel.
  void SetProgress(float value);
  // A text from the tree becomes the dialog's caption.
  void Info(const CString& text);

private:
  friend class CFortschrittAnzeigerTestAccess;

  CFortschrittAnzeiger2 m_anzeiger;
  CBaseProgress<CInterruptibleProgressBar> m_root;
  CContainerProgress m_progress;
};
