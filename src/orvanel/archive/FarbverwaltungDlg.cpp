#include "orvanel/archive/FarbverwaltungDlg.h"

#include "orvanel/OrvanelModule.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CFarbverwaltungDlg, CDialog3d)

CFarbverwaltungDlg::CFarbverwaltungDlg(CGtrArchivLumetra* module, CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_FARBVERWALTUNG, parent), m_pModul(module) {}

CFarbverwaltungDlg::~CFarbverwaltungDlg() = default;
