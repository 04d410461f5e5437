// The owner of a spectrogram window: told of every user action. Every
// operation does nothing by default, so a window works without an owner and
// an owner overrides only what it handles.
#pragma once

#include <framework/FrameworkWindows.h>

class BELQORA_API CSpectrogramWndUser {
public:
  virtual void NeueOrientierung(unsigned) {}
  virtual void NeuerBereich(unsigned) {}
  virtual void NeuerSchnitt(float, float, int, unsigned) {}
  virtual void NeuerDatenpunkt(float, float, float, unsigned) {}
  virtual void EigenschaftenAufruf() {}
  virtual void SchnitteDialogAufruf(CPoint&) {}
  virtual void GrafikExportAufruf() {}
  virtual void ContextAufruf(unsigned, CPoint) {}
  virtual void MoveAufruf(unsigned, CPoint) {}
  // The key messages' arguments unchanged: key, repeat count, flags.
  virtual void TasteGedrueckt(UINT, UINT, UINT) {}
  virtual void TasteLosgelassen(UINT, UINT, UINT) {}
  // 0 stops the window's own handling of the move.
  virtual int Mausbewegung(unsigned, int, int) { return 1; }

protected:
  // Owners are never deleted through this interface.
  ~CSpectrogramWndUser() = default;
};
