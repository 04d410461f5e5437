// The workspace record and, until the workspace commands exist, the
// application's operations on it, which do nothing yet.
#include "lumetra/Workspace.h"

#include "lumetra/LumetraApp.h"

void CLumetraWorkspace::Empty() {
  json.ResetContent();
  outsideRequest = false;
  hintFound = false;
  hintBasePath.Empty();
  topicClavis = CClavis();
}

bool CLumetraWorkspace::IsEmpty() const {
  return json.IsEmpty();
}

bool CLumetraApp::ParseWorkspaceFile(const wchar_t*) {
  return false;
}

void CLumetraApp::ApplyWorkspace() {}

void CLumetraApp::LoadWorkspaceFile(const wchar_t* path) {
  m_lastWorkspaceFile = path;
}

void CLumetraApp::SaveWorkspace() {}
