#include "lumetra/LumetraView.h"

IMPLEMENT_DYNCREATE(CLumetraView, CView)

void CLumetraView::OnDraw(CDC*) {}
