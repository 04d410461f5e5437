// What the statistics wizard's two list pages share about their rows: each
// row's data pointer is one of the sheet's items.
#pragma once

#include <framework/framework.h>

#include <sivrane/XListCtrl.h>

#include "orvanel/wizards/StatistikEintrag.h"
#include "orvanel/wizards/WizardStatistikPS.h"

namespace StatistikZeilen {

// The item a row stands for. A row made before the sheet replaced its items
// (settings read again) points at nothing: it counts as no row.
inline CStatistikEintrag* EintragDerZeile(CXListCtrl& list, const CWizardStatistikPS& sheet, int row) {
  if (!list.GetSafeHwnd() || row < 0 || row >= list.GetItemCount())
    return nullptr;
  const void* data = list.GetItemDataPtr(row);
  for (const auto& item : sheet.EintragListe())
    if (item.get() == data)
      return item.get();
  return nullptr;
}

// Empties the list and inserts one row per item of the sheet, in batch mode.
template <class Einfuegen>
void Fuellen(CXListCtrl& list, const CWizardStatistikPS& sheet, Einfuegen einfuegen) {
  if (!list.GetSafeHwnd())
    return;
  list.DeleteAllItems();
  list.SetBatchInsertMode(true);
  for (const auto& item : sheet.EintragListe())
    einfuegen(item.get());
  list.SetBatchInsertMode(false);
}

}  // namespace StatistikZeilen
