#include "lumetra/LumetraDoc.h"

IMPLEMENT_DYNCREATE(CLumetraDoc, CDocument)
