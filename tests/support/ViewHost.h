// A frame with one view of a creatable view class, shown and initially
// updated, for tests of views. The frame (and with it the view) goes with
// the object.
#pragma once

#include <framework/framework.h>

#include "support/UiTestHelpers.h"

template <class View, class Frame = CFrameWnd>
struct ViewHost {
  Frame* frame = new Frame;
  View* view = nullptr;

  explicit ViewHost(const CRect& rect = CRect(40, 40, 440, 340),
                    DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(View);
    if (!frame->Create(nullptr, L"View host", style, rect, nullptr, nullptr, 0, &context)) {
      frame = nullptr;  // a failed frame deletes itself
      return;
    }
    view = dynamic_cast<View*>(frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
    frame->InitialUpdateFrame(nullptr, TRUE);
    uitest::PumpPending();
  }
  ~ViewHost() {
    if (frame)
      frame->DestroyWindow();
    uitest::PumpPending();
  }
  ViewHost(const ViewHost&) = delete;
  ViewHost& operator=(const ViewHost&) = delete;

  // Gives the view's client area the size (the frame grows around it).
  void SetClientSize(int cx, int cy) {
    CRect client;
    view->GetClientRect(&client);
    CRect window;
    frame->GetWindowRect(&window);
    frame->SetWindowPos(nullptr, 0, 0, window.Width() + cx - client.Width(),
                        window.Height() + cy - client.Height(), SWP_NOMOVE | SWP_NOZORDER);
    uitest::PumpPending();
  }
};
