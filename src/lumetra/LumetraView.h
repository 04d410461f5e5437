// The view of a data-view window. So far an empty view; the curves, values
// and texts of its data come later.
#pragma once

#include <framework/framework.h>

class CLumetraView : public CView {
  DECLARE_DYNCREATE(CLumetraView)
public:
  CLumetraView() = default;

protected:
  void OnDraw(CDC* pDC) override;
};
