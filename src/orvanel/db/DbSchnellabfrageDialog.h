// The quick query: the newest N measurements, optionally of one type (or
// base type), one test bench and a serial-number text, in one click, from
// the result database or through the measurement data server. Modal, on
// template 299; the database page keeps one object for its lifetime.
#pragma once

#include <framework/framework.h>

#include <ambrosk/connection/WunekDbConnection.h>
#include <ambrosk/ident/IdentCollectionTable.h>
#include <ambrosk/idname/WunekDbIdNameTable.h>
#include <ambrosk/measurements/YmbraMeasurementInfo.h>
#include <ambrosk/settings/OstrelConnectionInfo.h>
#include <ambrosk/settings/ResultDbConnectionInfo.h>
#include <sivrane/Dialog3d.h>

class ORVANEL_API CDbSchnellabfrageDialog : public CDialog3d {
  DECLARE_DYNAMIC(CDbSchnellabfrageDialog)
public:
  // Item data of the two special entries of both lists.
  enum : int { kWieLetzteMessung = -2, kAlle = -1 };
  static constexpr int kNButtons = 5;

  explicit CDbSchnellabfrageDialog(CWnd* parent = nullptr);
  ~CDbSchnellabfrageDialog() override;

  // Choose the source of the next opening; both read the id/name tables anew.
  void SetResultDbConnection(const CResultDbConnectionInfo& connection);
  void SetYmbraConnection(const COstrelConnectionInfo& connection);
  // Drops the ident table and closes the SQL connection, after the caller
  // took the result over.
  void CloseConnection();

  // N of a button index (0-4); any other index gives 1.
  static unsigned NFuerKnopf(int index);

  // Set by the caller before each opening: the type list and the type
  // filter work on base types.
  bool m_basisTypen = false;

  // The result after IDOK: the ident table on the SQL source, the items on
  // the server source.
  const CString& IdentTabellenName() const { return m_identTabelle.TableName(); }
  CIdentCollectionTable& IdentTabelle() { return m_identTabelle; }
  const CYmbraMeasurementInfoItemContainer& Messungen() const { return m_messungen; }
  unsigned Gefunden() const { return m_gefunden; }

  bool ServerQuelle() const { return m_serverQuelle; }
  bool VerbindungOffen() const { return m_verbindungOffen; }
  bool ServerGetestet() const { return m_serverGetestet; }
  bool TabellenGeladen() const { return m_tabellenGeladen; }
  int LetzteIdent() const { return m_letzteIdent; }
  int LetzterTyp() const { return m_letzterTyp; }
  int LetzterBasistyp() const { return m_letzterBasistyp; }
  int LetzterPruefstand() const { return m_letzterPruefstand; }
  int KnopfIndex() const { return m_knopf; }
  unsigned N() const { return m_n; }
  int TypAuswahl() const { return m_typAuswahl; }
  int PruefstandAuswahl() const { return m_pruefstandAuswahl; }
  const CString& Status1() const { return m_status1; }
  const CString& Status2() const { return m_status2; }
  const CWunekDbIdNameTable& Typen() const { return m_typen; }
  const CWunekDbIdNameTable& Basistypen() const { return m_basistypen; }
  const CWunekDbIdNameTable& Pruefstaende() const { return m_pruefstaende; }
  const CToolTipCtrl& Tooltips() const { return m_tooltips; }

protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  void OnCancel() override;

  bool TabellenLesen(bool erzwungen);
  bool SqlTabellenLesen(bool erzwungen);
  bool ServerTabellenLesen(bool erzwungen);
  void ListenFuellen();
  void LetzteMessungZeigen();
  bool AbfrageAusfuehren();

private:
  void SqlVerbindungSchliessen();
  void StatusZeigen();
  static void ListeFuellen(CComboBox& liste, const CWunekDbIdNameTable* tabelle, int auswahl);
  static int Auswahl(CComboBox& liste);

  bool m_serverQuelle = true;
  COstrelConnectionInfo m_ymbraVerbindung;
  CResultDbConnectionInfo m_sqlVerbindung;
  bool m_verbindungOffen = false;
  bool m_serverGetestet = false;
  bool m_tabellenGeladen = false;
  unsigned m_gefunden = 0;

  CWunekDbConnection m_verbindung;
  CWunekDbIdNameTable m_typen;
  CWunekDbIdNameTable m_basistypen;
  CWunekDbIdNameTable m_pruefstaende;
  CIdentCollectionTable m_identTabelle{L"FastQuerySelection"};
  CYmbraMeasurementInfoItemContainer m_messungen;

  int m_letzteIdent = -1;
  int m_letzterTyp = -1;
  int m_letzterBasistyp = -1;
  int m_letzterPruefstand = -1;
  CString m_letzterTypName;
  CString m_letzterBasistypName;
  CString m_letzterPruefstandName;

  int m_knopf = 0;
  unsigned m_n = 1;
  int m_typAuswahl = kWieLetzteMessung;
  int m_pruefstandAuswahl = kAlle;
  CString m_seriennummer;
  CString m_status1;
  CString m_status2;

  CComboBox m_typListe;
  CComboBox m_pruefstandListe;
  CToolTipCtrl m_tooltips;

  DECLARE_MESSAGE_MAP()
};
