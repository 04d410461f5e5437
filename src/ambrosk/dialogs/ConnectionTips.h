// The tooltips of the connection dialogs: a text per control in English and
// German, chosen by the interface language when the dialog opens.
// Internal: only the dialogs of this folder include it.
#pragma once

#include <framework/framework.h>

#include <cstddef>

struct ConnectionTip {
  UINT id;
  const wchar_t* english;
  const wchar_t* german;
};

// German when the interface language (not the thread's) is German.
inline bool ConnectionDialogGerman() { return PRIMARYLANGID(AfxGetResourceLanguage()) == LANG_GERMAN; }

template <std::size_t N>
void AddConnectionTips(CToolTipCtrl& tips, CWnd& dialog, const ConnectionTip (&table)[N]) {
  tips.Create(&dialog);
  const bool german = ConnectionDialogGerman();
  for (const ConnectionTip& tip : table) {
    if (CWnd* control = dialog.GetDlgItem(tip.id))
      tips.AddTool(control, german ? tip.german : tip.english);
  }
  tips.Activate(TRUE);
}

// The mouse messages a dialog receives go to its tooltips first.
inline void RelayToConnectionTips(CToolTipCtrl& tips, MSG* message) {
  if (tips.m_hWnd && message->message >= WM_MOUSEFIRST && message->message <= WM_MOUSELAST)
    tips.RelayEvent(message);
}
