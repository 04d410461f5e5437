// The two records the application object shares with panes and views: the
// contents of the last workspace or command file with its project hint,
// and the list and content-tree settings exchanged with workspace files.
#pragma once

#include <framework/framework.h>

#include <elsket/JsonData.h>
#include <undrava/Clavis.h>

#include <cstdint>

#include "lumetra/WorkspaceDatei.h"

class CMessungReferenzSammlung;

struct CLumetraWorkspace {
  CJsonDataContainer json;
  // The project or the content came from outside (an archive's hint, a
  // request of the web front end).
  bool outsideRequest = false;
  // The last file read named a project base file.
  bool hintFound = false;
  CString hintBasePath;
  CClavis topicClavis;

  void Empty();
  bool IsEmpty() const;
};

struct CLumetraViewSettings {
  std::uint32_t listColumns = 0;
  int listSorting = 0;
  bool listSortAscending = true;
  int dataTreeFormat = 0;
  std::uint32_t dataTreeOptions = 6;
  int showLimits = 1;
};

// The focus, marks, hidden flags and group members of a workspace on the
// collection, found through one index built for the call.
void WorkspaceMessungenAnwenden(CMessungReferenzSammlung& measurements, const WorkspaceDatei::Werte& werte);
