// The window side of the measure-course control: the hidden window on the
// thread that made the control, through which send_main_thread runs
// functions there while the calling thread waits.
#include "cadrimo/MeasureCourseControl.h"

#include <framework/framework.h>

class CMCC::CDummyWnd : public CWnd {
public:
  // The message that carries a std::function<void()>* in its first parameter.
  static constexpr UINT WM_RUN_FUNCTION = WM_USER;

protected:
  LRESULT OnRunFunction(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMCC::CDummyWnd, CWnd)
  ON_MESSAGE(CMCC::CDummyWnd::WM_RUN_FUNCTION, OnRunFunction)
END_MESSAGE_MAP()

LRESULT CMCC::CDummyWnd::OnRunFunction(WPARAM wParam, LPARAM /*lParam*/) {
  auto* function = reinterpret_cast<std::function<void()>*>(wParam);
  if (function && *function)
    (*function)();
  return 1;
}

// Disabled and invisible, owned by the application's main window.
void CMCC::create_dummy_window() {
  m_dummyWnd = new CDummyWnd;
  CWnd* mainWnd = AfxGetMainWnd();
  m_dummyWnd->CreateEx(0, nullptr, L"CMCCDummyWindow", WS_DISABLED, 0, 0, 0, 0,
                       mainWnd ? mainWnd->m_hWnd : nullptr, nullptr);
}

void CMCC::destroy_dummy_window() {
  delete m_dummyWnd;
  m_dummyWnd = nullptr;
}

void CMCC::run_on_dummy_window(std::function<void()>& function) {
  ::SendMessageW(m_dummyWnd->m_hWnd, CDummyWnd::WM_RUN_FUNCTION, reinterpret_cast<WPARAM>(&function), 0);
}
