// Several layouts printed as one job, one sheet per layout in the order
// they were collected. The assistant opens a small frame of its own whose
// view hands every sheet to the view of its layout, and closes it again
// when the job is done.
#pragma once

#include <framework/FrameworkWindows.h>

#include <sivrane/StandaloneFrame.h>

#include <cstdint>

class CLayoutViewContainer;

class ZANDREL_API CPrintMultipageView : public CView {
  DECLARE_DYNCREATE(CPrintMultipageView)

public:
  CPrintMultipageView();
  ~CPrintMultipageView() override;

  void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
  void OnDraw(CDC* dc) override;
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnPrint(CDC* dc, CPrintInfo* info) override;

  void SetJob(CPtrList* job) { m_job = job; }
  void SetDirect(bool direct) { m_direct = direct; }
  bool Direct() const { return m_direct; }

private:
  // The layout of sheet n (from 1) with its view open; null when there is none.
  CLayoutViewContainer* LayoutOfSheet(UINT sheet);

  CPtrList* m_job = nullptr;
  bool m_direct = false;
};

class ZANDREL_API CPrintMultipageAssistent : public CStandaloneFrameUser {
public:
  CPrintMultipageAssistent();
  ~CPrintMultipageAssistent() override;
  CPrintMultipageAssistent(const CPrintMultipageAssistent&) = delete;
  CPrintMultipageAssistent& operator=(const CPrintMultipageAssistent&) = delete;

  void Neubeginn();
  void LayoutHinzunehmen(CLayoutViewContainer* layout);
  void TitelSetzen(CString title) { m_title = title; }
  const CString& Titel() const { return m_title; }
  // The collected layouts whose frames are open, as one job; their number.
  std::int64_t AlleOffenenDrucken(bool direct);
  // All collected layouts as one job; their number.
  std::int64_t AllesDrucken(bool direct);

  CPrintMultipageView* PrintView() const { return m_view; }
  // Called with the print view while the job's frame is open, before the
  // job starts (the tests take its picture).
  static void SetBeforePrintingForTests(void (*hook)(CPrintMultipageView* view));

  void BeiFrameAbleben() override;

private:
  std::int64_t Print(bool direct);
  void ViewOeffnen();
  void ViewSchliessen();

  CPrintMultipageView* m_view = nullptr;
  CStandaloneFrameWnd* m_frame = nullptr;
  CString m_title = L"Print Multipage Assistent";
  CPtrList m_collected{10};
  CPtrList m_job{10};
};
