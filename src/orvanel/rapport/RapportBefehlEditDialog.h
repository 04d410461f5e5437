// The dialog of one Rapport line: its command text, five arguments and six
// keys, loaded from the line and stored back into it, with the command
// assistant to fill it from a template.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>

class CModule;
class CRapportBefehl;

class ORVANEL_API CRapportBefehlEditDialog : public CDialog3d {
  DECLARE_DYNAMIC(CRapportBefehlEditDialog)
public:
  // The twelve texts in the order of the fields.
  enum Feld : int {
    kBefehl = 0,
    kArg1 = 1,
    kArg4 = 4,
    kArg5 = 5,
    kMode = 6,
    kAnzahl = 12,
  };

  explicit CRapportBefehlEditDialog(CWnd* parent = nullptr);
  ~CRapportBefehlEditDialog() override;

  void LayoutWurzelSetzen(CModule* root) { m_pLayoutWurzel = root; }
  // The command text, the effective arguments and keys; an empty argument
  // #4 or #5 shows "0".
  void Laden(const CRapportBefehl& command);
  // Written and effective copies alike, "0" in #4 or #5 stored as empty;
  // the line is classified again.
  void Speichern(CRapportBefehl& command) const;
  // Whether any text differs exactly from the line as it stands.
  bool Unterscheidet(const CRapportBefehl& command) const;

  CString m_Texte[kAnzahl];

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnAssistent();
  DECLARE_MESSAGE_MAP()

private:
  void Uebernehmen(const CRapportBefehl& command);

  CModule* m_pLayoutWurzel = nullptr;
};
