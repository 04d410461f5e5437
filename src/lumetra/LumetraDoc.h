// The document of a data-view window (and of the project-base template).
// So far it is the framework's document; the data reference box it shows
// comes with the data views.
#pragma once

#include <framework/framework.h>

class CLumetraDoc : public CDocument {
  DECLARE_DYNCREATE(CLumetraDoc)
public:
  CLumetraDoc() = default;
};
