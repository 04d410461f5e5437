// The query dialog's evaluation action: the chosen measurements become the
// module's collection and the evaluation wizard starts on them.
#include "orvanel/db/GtrArLuSQL.h"

#include <gervanti/Progress.h>
#include <wessamir/tables/TemporaryTable.h>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "resource.h"

// Evaluation results among the chosen ones are evaluated again only when
// the user says so.
void CGtrArLuSQL::AuswertungStarten(CTemporaryTable& table) {
  if (!m_pModul)
    return;
  if (AuswerteergebnisseNachfragen(table))
    return;
  try {
    MitLesefortschritt([&](CContainerProgress& progress) { MessungenAbgleichen(table, progress); });
  } catch (const CUserInterruption&) {
    return;
  }
  AbfrageDialogVerbergen();
  m_pModul->AuswerteAssistentStarten(true);
}
