// The growth of the data tree by curve boxes, one per key and level.
#include "orvanel/data/DatenBox.h"

#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBoxZKT.h"

CDatenBoxZKT* CDatenBox::KurvenBoxAnlegen(const CPalvornMFC& key, int subtype, const wchar_t* suffix) {
  for (POSITION pos = m_kinder.GetHeadPosition(); pos;) {
    auto* child = static_cast<CDatenBox*>(m_kinder.GetNext(pos));
    if (child->Typ() == 4 && child->IsKindOf(RUNTIME_CLASS(CDatenBoxZKT)) && (child->Schluessel() & key))
      return static_cast<CDatenBoxZKT*>(child);
  }
  auto* box = new CDatenBoxZKT;
  box->Init(4, subtype);
  box->SchluesselSetzen(key);
  // Its key is filled and its data connected by the data page later.
  if (m_pModul)
    box->DatenReferenzBoxSetzen(&m_pModul->Messungen().DRefBoxenContainer().DummyBox());
  KindEinfuegen(box, EinfuegePosition(box));
  CString name;
  switch (box->Ebene()) {
    case 2: name = key.Mode(); break;
    case 3:
      if (!key.Location().IsEmpty())
        name.Format(L"%s (%s,%s)", key.Location(), key.Channel(), key.Sensor());
      else
        name = key.Channel();
      break;
    case 4: name = key.Instrument(); break;
    case 5: name = key.Parameter(); break;
    default: break;
  }
  if (suffix && *suffix)
    name += suffix;
  box->NameSetzen(name);
  if (m_pWurzel)
    m_pWurzel->BoxAnmelden(box);
  return box;
}
