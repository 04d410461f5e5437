// Resource ids of the framework's own string table.
#pragma once

#define AFX_IDP_PARSE_INT 0xF110
#define AFX_IDP_PARSE_REAL 0xF111
#define AFX_IDP_PARSE_INT_RANGE 0xF112
#define AFX_IDP_PARSE_UINT 0xF113
#define AFX_IDP_FAILED_TO_PRINT 0xF114
#define AFX_IDP_PARSE_REAL_RANGE 0xF115

// The report of an error that a window's handler let escape and that
// carries no text of its own.
#define AFX_IDP_UNEXPECTED_ERROR 0xF130

// The tooltips of the editable list box's buttons.
#define AFX_IDS_VSLISTBOX_BROWSE 0xF131
#define AFX_IDS_VSLISTBOX_NEW 0xF132
#define AFX_IDS_VSLISTBOX_DELETE 0xF133
#define AFX_IDS_VSLISTBOX_UP 0xF134
#define AFX_IDS_VSLISTBOX_DOWN 0xF135

// The print preview's bar.
#define AFX_IDS_PREVIEW_PRINT 0xF140
#define AFX_IDS_PREVIEW_NEXT 0xF141
#define AFX_IDS_PREVIEW_PREV 0xF142
#define AFX_IDS_PREVIEW_CLOSE 0xF143
#define AFX_IDS_PREVIEW_PAGE 0xF144

// The window list of MDI frames (the same ids as framework/WindowsDialog.h).
#define AFX_IDD_WINDOWS_DIALOG 0xF150
#define AFX_IDC_WINDOWS_LIST 0xF151
#define AFX_IDC_WINDOWS_ACTIVATE 0xF152
#define AFX_IDC_WINDOWS_CLOSE 0xF153
