// Orvanel: the archive evaluation module: its root module with the sheet and
// the skeletons of its pages, its delegates with their
// pooled memory, the page-command channel, the library's texts and the
// Rapport macros' command model, and the query dialog's settings,
// selections and column configuration with their dialogs.
// Umbrella header: includes every public header of the library.
#pragma once

#include "framework/FrameworkCore.h"

#include "orvanel/archive/Delegates.h"
#include "orvanel/archive/Fernbedienung.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/rapport/Parameter.h"
#include "orvanel/rapport/RapportBefehl.h"
#include "orvanel/rapport/Rapport.h"
#include "orvanel/rapport/RapportListe.h"
#include "orvanel/rapport/RapportDatenSeite.h"
#include "orvanel/rapport/RapportSpeicher.h"
#include "orvanel/rapport/RapportFilter.h"
#include "orvanel/db/TirrelQuerySettings.h"
#include "orvanel/db/TirrelColumnConfig.h"
#include "orvanel/db/IdNamePairSelection.h"
#include "orvanel/db/IdNameAssistants.h"
#include "orvanel/db/MultiselectionDialog.h"
#include "orvanel/db/TirrelColumnConfigDialog.h"
#include "orvanel/db/TirrelSettingsDialog.h"
#include "orvanel/archive/GtrArLuSeite.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/archive/GtrArchivLumetraPSheet.h"
#include "orvanel/archive/GtrArLuArchive.h"
#include "orvanel/archive/GtrArLuListe.h"
#include "orvanel/archive/GtrArLuGruppen.h"
#include "orvanel/archive/GruppenVerwalterDlg.h"
#include "orvanel/archive/FarbverwaltungDlg.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/DatenBoxExport.h"
#include "orvanel/data/DatenBoxAuswertung.h"
#include "orvanel/data/DatenBoxBerichte.h"
#include "orvanel/data/DatenBoxInfo.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "orvanel/data/GraphikZuordnenDialog.h"
#include "orvanel/layouts/GtrArLuLayouts.h"
#include "orvanel/rapport/GtrArLuRapport.h"
#include "orvanel/rapport/RapportParameterDialog.h"
#include "orvanel/db/GtrArLuSQL.h"
#include "orvanel/wizards/AuswLinearkombiParametersatz.h"
#include "orvanel/wizards/WizardAuswertungPS.h"
