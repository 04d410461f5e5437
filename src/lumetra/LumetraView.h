// The view of a data-view window. So far it keeps a record of the hints its
// document sends and answers the scaling hints with a scaling of its own;
// the curves, values and texts of its data come later.
#pragma once

#include <framework/framework.h>

#include <scope/CnScope.h>

#include <vector>

class CDatenReferenzBox;

class CLumetraView : public CView {
  DECLARE_DYNCREATE(CLumetraView)
public:
  CLumetraView() = default;

  // One hint the view received, with the box the record named then.
  struct Empfangen {
    LPARAM hint;
    CDatenReferenzBox* box;
  };
  const std::vector<Empfangen>& Hinweise() const { return m_hinweise; }
  // The scaling the view's display would have; hint 8 copies it, hint 9
  // replaces it.
  CnScope::SkalierungSettings_t m_skalierung;

protected:
  void OnDraw(CDC* pDC) override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

  std::vector<Empfangen> m_hinweise;
};
