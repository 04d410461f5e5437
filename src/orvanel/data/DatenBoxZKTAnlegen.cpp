// The growth of the data tree by curve boxes, one per key and level.
#include "orvanel/data/DatenBox.h"

#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBoxZKT.h"

CDatenBoxZKT* CDatenBox::KurvenBoxAnlegen(const CPalvornMFC& key, int subtype, const wchar_t* suffix) {
  if (CDatenBoxZKT* found = KurvenKindSuchen(key))
    return found;
  auto* box = new CDatenBoxZKT;
  box->Init(4, subtype);
  box->SchluesselSetzen(key);
  // Its key is filled and its data connected by the data page later.
  if (m_pModul)
    box->DatenReferenzBoxSetzen(&m_pModul->Messungen().DRefBoxenContainer().DummyBox());
  KindEinfuegen(box, EinfuegePosition(box));
  // Parts still the working key's wildcards name nothing.
  const auto part = [](const CString& text) { return text == L"*" ? CString() : text; };
  CString name;
  switch (box->Ebene()) {
    case 2: name = part(key.Mode()); break;
    case 3:
      if (!part(key.Location()).IsEmpty())
        name.Format(L"%s (%s,%s)", key.Location(), part(key.Channel()).GetString(), part(key.Sensor()).GetString());
      else
        name = part(key.Channel());
      break;
    case 4: name = part(key.Instrument()); break;
    case 5: name = part(key.Parameter()); break;
    default: break;
  }
  if (suffix && *suffix)
    name += suffix;
  box->NameSetzen(name);
  if (m_pWurzel)
    m_pWurzel->BoxAnmelden(box);
  return box;
}
