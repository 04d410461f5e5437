// Answers the modal dialogs a test's call opens, one after the other, from
// inside their own loops: a button pressed, a file or folder typed into the
// name box and confirmed, a colour entered and confirmed. Message boxes are
// not answered here: they go through the framework's suppressed boxes
// (AfxSetMessageBoxSuppressed, see SuppressedBoxes below).
#pragma once

#include <framework/framework.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/UiTestHelpers.h"

namespace orvaneltest {

class CDialogRunner {
public:
  CDialogRunner() = default;
  CDialogRunner(const CDialogRunner&) = delete;
  CDialogRunner& operator=(const CDialogRunner&) = delete;

  // Each call queues the answer to the next dialog that appears.
  CDialogRunner& Press(int buttonId) {
    return Queue([buttonId](HWND dialog) { uitest::PressButton(dialog, buttonId); });
  }
  CDialogRunner& Cancel() { return Press(IDCANCEL); }
  // A file or folder dialog: the path typed into its name box, then OK.
  CDialogRunner& ChooseFile(const std::wstring& path) {
    return Queue([path](HWND dialog) {
      if (HWND box = NameBox(dialog))
        SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
      uitest::PressButton(dialog, IDOK);
    });
  }
  CDialogRunner& ChooseFolder(const std::wstring& path) { return ChooseFile(path); }
  // The colour dialog: red, green and blue typed into its three boxes, then OK.
  CDialogRunner& ChooseColour(COLORREF colour) {
    return Queue([colour](HWND dialog) {
      const int parts[] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
      for (int i = 0; i < 3; ++i)
        SetDlgItemInt(dialog, kColourRedBox + i, static_cast<UINT>(parts[i]), FALSE);
      uitest::PressButton(dialog, IDOK);
    });
  }
  // Any action on the next dialog (its window given).
  CDialogRunner& Then(std::function<void(HWND)> action) { return Queue(std::move(action)); }

  // Every queued answer was given.
  bool AllAnswered() const { return m_pending.empty() && !m_waiting; }
  // The captions of the dialogs answered, in order.
  const std::vector<std::wstring>& Captions() const { return m_captions; }

private:
  static constexpr int kColourRedBox = 706;  // the colour dialog's red, green and blue boxes
  static constexpr int kNameCombo = 1148;    // the file dialogs' name box (a combo box)
  static constexpr int kNameEdit = 1152;     // the same as a plain edit

  static HWND NameBox(HWND dialog) {
    HWND box = GetDlgItem(dialog, kNameCombo);
    if (box) {
      wchar_t className[32] = {};
      GetClassNameW(box, className, 32);
      if (lstrcmpiW(className, L"Edit") != 0)
        if (HWND edit = FindWindowExW(box, nullptr, L"Edit", nullptr))
          return edit;
      return box;
    }
    return GetDlgItem(dialog, kNameEdit);
  }

  CDialogRunner& Queue(std::function<void(HWND)> action) {
    m_pending.push_back(std::move(action));
    if (!m_waiting)
      ArmNext();
    return *this;
  }

  // The watcher of the next dialog; an answered one is kept until the end,
  // as its callback is still running when the next is made.
  void ArmNext() {
    if (m_pending.empty()) {
      m_waiting = false;
      return;
    }
    m_waiting = true;
    std::function<void(HWND)> action = std::move(m_pending.front());
    m_pending.pop_front();
    m_watchers.push_back(std::make_unique<uitest::WhenShown>(
        uitest::kDialogClass,
        [this, action](HWND dialog) {
          m_captions.push_back(uitest::WindowText(dialog));
          action(dialog);
          ArmNext();
        },
        20000));
  }

  std::deque<std::function<void(HWND)>> m_pending;
  std::vector<std::unique_ptr<uitest::WhenShown>> m_watchers;
  std::vector<std::wstring> m_captions;
  bool m_waiting = false;
};

// Message boxes answered with one button for a scope, without appearing.
class SuppressedBoxes {
public:
  explicit SuppressedBoxes(int answer = IDOK) : m_before(AfxIsMessageBoxSuppressed()) {
    AfxSetMessageBoxSuppressed(true, answer);
  }
  SuppressedBoxes(const SuppressedBoxes&) = delete;
  SuppressedBoxes& operator=(const SuppressedBoxes&) = delete;
  ~SuppressedBoxes() { AfxSetMessageBoxSuppressed(m_before); }

private:
  bool m_before;
};

}  // namespace orvaneltest
