// Progress indicators for long jobs on the GUI thread: the dialog runs in a
// user-interface thread of its own and is driven only by WM_FORTSCHRITT, so
// it keeps painting while the job holds the caller's thread. Whether the
// user asked to cancel is read from an event, without waiting.
#pragma once

#include <framework/framework.h>

#include <memory>

// wParam: the code (0 close, 1 show, 2 hide, 3 caption, 4 range, 5 position,
// 6 step, 7 cancel allowed, 8 information text); lParam: the value.
constexpr UINT WM_FORTSCHRITT = 0x2729;

struct _CFortschrittAnzeiger_Shared;

class GERVANTI_API CFortschrittAnzeiger2 {
public:
  // Starts the indicator's thread and waits (bounded) until its hidden
  // dialog exists. An indicator whose thread or dialog is gone ignores
  // every call.
  explicit CFortschrittAnzeiger2(bool abbruchMoeglich);
  // Closes the dialog and waits (bounded) until its thread has ended.
  virtual ~CFortschrittAnzeiger2();
  CFortschrittAnzeiger2(const CFortschrittAnzeiger2&) = delete;
  CFortschrittAnzeiger2& operator=(const CFortschrittAnzeiger2&) = delete;

  void AufDenSchirm();
  void Verschwinden();
  void Beschriftung(CString text);
  void BereichIst(int high);
  void BereichIst(int low, int high);
  void Fortschritt(int position);
  void Inkrement(int step);
  CFortschrittAnzeiger2& operator++();
  CFortschrittAnzeiger2& operator++(int);
  CFortschrittAnzeiger2& operator+=(int step);
  void AbbruchMoeglich(bool moeglich);
  void Infotext(CString text);
  bool AbbruchGewuenscht() const;

private:
  friend class CFortschrittAnzeigerTestAccess;

  // The dialog's window while it exists, else null.
  HWND Dialog() const;
  void Post(WPARAM code, LPARAM value) const;
  void Send(WPARAM code) const;

  std::shared_ptr<_CFortschrittAnzeiger_Shared> m_shared;
};

// An indicator without a cancel button.
class GERVANTI_API CFortschrittAnzeiger : public CFortschrittAnzeiger2 {
public:
  CFortschrittAnzeiger();
  ~CFortschrittAnzeiger() override;

  void AufDenSchirm() { CFortschrittAnzeiger2::AufDenSchirm(); }
  void Verschwinden() { CFortschrittAnzeiger2::Verschwinden(); }
  void Beschriftung(CString text) { CFortschrittAnzeiger2::Beschriftung(text); }
  void BereichIst(int high) { CFortschrittAnzeiger2::BereichIst(high); }
  void Fortschritt(int position) { CFortschrittAnzeiger2::Fortschritt(position); }
  void Inkrement(int step) { CFortschrittAnzeiger2::Inkrement(step); }
  void Infotext(CString text) { CFortschrittAnzeiger2::Infotext(text); }
  CFortschrittAnzeiger& operator++() {
    CFortschrittAnzeiger2::operator++();
    return *this;
  }
  CFortschrittAnzeiger& operator++(int) {
    CFortschrittAnzeiger2::operator++(0);
    return *this;
  }
  CFortschrittAnzeiger& operator+=(int step) {
    CFortschrittAnzeiger2::operator+=(step);
    return *this;
  }

private:
  using CFortschrittAnzeiger2::AbbruchMoeglich;
};
