// The data-view documents and the application's handling of them: finding or
// reusing a document for a quick view, telling every one about changes,
// closing them, and the stored scalings with their three commands.
#include "lumetra/LumetraDoc.h"

#include <orvanel/archive/GtrArchivLumetra.h>
#include <varnholt/index/DatenReferenz.h>

#include <cstdint>

#include "lumetra/LumetraApp.h"
#include "lumetra/MainFrm.h"
#include "resource.h"

// Links data-view windows to the project: the application finds, makes or reuses a document, and
// the document passes a data reference box to its views. Each update sends a pointer to the
// document's own updateInfo, which the views read and also write back to, so it must be filled
// before UpdateAllViews and read after it. Scalings live in the application's options and are
// shared by all data views, with one record for single values and one for the rest. Changes to the
// measurements reach the open documents through one common loop over the template.
IMPLEMENT_DYNCREATE(CLumetraDoc, CDocument)

BEGIN_MESSAGE_MAP(CLumetraDoc, CDocument)
  ON_COMMAND(ID_DATAVIEW_KURVEN_SKALA_MERKEN, OnSkalierungMerken)
  ON_UPDATE_COMMAND_UI(ID_DATAVIEW_KURVEN_SKALA_MERKEN, OnUpdateSkalierungMerken)
  ON_COMMAND(ID_DATAVIEW_KURVEN_TRANSFER_SCALING, OnSkalierungUebertragen)
  ON_UPDATE_COMMAND_UI(ID_DATAVIEW_KURVEN_TRANSFER_SCALING, OnUpdateSkalierungUebertragen)
  ON_COMMAND(ID_DATAVIEW_KURVEN_FIXED_SCALING, OnGespeicherteSkalierung)
  ON_UPDATE_COMMAND_UI(ID_DATAVIEW_KURVEN_FIXED_SCALING, OnUpdateGespeicherteSkalierung)
END_MESSAGE_MAP()

namespace {

constexpr std::int32_t kBoxTypInfo = 1;
// Single values have two codes: 3 as the data type of a box and 2 as the view mode a view reports.
// The two must not be compared with each other.
constexpr std::int32_t kDatenTypEinzelwerte = 3;
constexpr int kAnsichtEinzelwerte = 2;

// Points into the application object, so a change through it counts for all documents. It is null
// when there is no application, and callers check for that.
CLumetraDataViewOptions* Optionen() {
  CLumetraApp* app = LumetraApp();
  return app ? &app->m_dataViewOptions : nullptr;
}

// The record and use flag of the kind the view shows.
CnScope::SkalierungSettings_t& GespeicherteSkalierung(CLumetraDataViewOptions& options, bool einzelwerte) {
  // Returns a reference to the shared record, so the same call serves for reading and for
  // overwriting.
  return einzelwerte ? options.storedScalingSingleValues : options.storedScaling;
}

bool& GespeicherteNutzen(CLumetraDataViewOptions& options, bool einzelwerte) {
  return einzelwerte ? options.useStoredScalingSingleValues : options.useStoredScaling;
}

}  // namespace

// A data view keeps the program alive while it is open (automation clients
// may hold it).
CLumetraDoc::CLumetraDoc() {
  // The lock on the application taken here is released in the destructor; the two calls must stay
  // paired, or the program would not end or would end too early.
  EnableAutomation();
  AfxOleLockApp();
}

CLumetraDoc::~CLumetraDoc() {
  AfxOleUnlockApp();
}

BOOL CLumetraDoc::OnNewDocument() {
  return CDocument::OnNewDocument();
}

// A data view has nothing of its own to store, so the archive is left untouched.
void CLumetraDoc::Serialize(CArchive&) {}

void CLumetraDoc::ShowDataBox(CDatenReferenzBox* box) {
  updateInfo.box = box;
  updateInfo.root = root;
  // A null box keeps the old title and scaling, but the views still get the hint and see the empty
  // box.
  if (box) {
    if (box->BoxTyp() == kBoxTypInfo) {
      SetTitle(box->IdentName());
    } else {
      CString title;
      title.Format(L"%s %s %s %s", box->Instrument().GetString(), box->Parameter().GetString(),
                   box->Mode().GetString(), box->Sensor().GetString());
      SetTitle(title);
    }
    if (CLumetraDataViewOptions* options = Optionen()) {
      // The kind comes from the box, not from updateInfo.viewMode, because the views have not yet
      // seen the new box and the mode may still belong to the one before.
      const bool einzelwerte = box->DatenTyp() == kDatenTypEinzelwerte;
      updateInfo.scaling = GespeicherteSkalierung(*options, einzelwerte);
      updateInfo.applyStoredScaling = GespeicherteNutzen(*options, einzelwerte);
    }
  }
  // The null sender means that no view is left out. The call returns only after the views have
  // handled the hint, so what they write back is then in updateInfo.
  UpdateAllViews(nullptr, kHintDatenZeigen, &updateInfo);
}

void CLumetraDoc::Refresh(bool cleared) {
  if (cleared) {
    // The pointer is dropped before the views are told, so none of them draws from a box whose
    // measurements were removed.
    updateInfo.box = nullptr;
    UpdateAllViews(nullptr, kHintMessungenEntfernt, &updateInfo);
  } else {
    UpdateAllViews(nullptr, kHintNeuAufbau, &updateInfo);
  }
}

void CLumetraDoc::Rebuild() {
  UpdateAllViews(nullptr, kHintMarkenNeuAufbau, &updateInfo);
}

void CLumetraDoc::Recolour(bool focus) {
  UpdateAllViews(nullptr, focus ? kHintFokusNeu : kHintMarkenFarben, &updateInfo);
}

void CLumetraDoc::Regroup() {
  UpdateAllViews(nullptr, kHintGruppenNeu, &updateInfo);
}

void CLumetraDoc::ShowDataViewContext(bool show) {
  if (CLumetraApp* app = LumetraApp())
    if (CMainFrame* frame = app->MainFrame())
      frame->ShowDataViewContext(show);
}

// ---- the stored scalings: one record for single values, one for the rest

void CLumetraDoc::OnSkalierungMerken() {
  CLumetraDataViewOptions* options = Optionen();
  if (!options)
    return;
  // The views first write their current scaling into updateInfo, and only then is it copied into
  // the shared record. In the other order an old scaling would be stored.
  UpdateAllViews(nullptr, kHintSkalierungMerken, &updateInfo);
  GespeicherteSkalierung(*options, updateInfo.viewMode == kAnsichtEinzelwerte) = updateInfo.scaling;
}

void CLumetraDoc::OnUpdateSkalierungMerken(CCmdUI* pCmdUI) {
  pCmdUI->Enable(updateInfo.scopeVisible != 0);
}

void CLumetraDoc::OnSkalierungUebertragen() {
  CLumetraDataViewOptions* options = Optionen();
  if (!options)
    return;
  // The opposite way to OnSkalierungMerken: the shared record is copied first, then the views are
  // told to take it over.
  updateInfo.scaling = GespeicherteSkalierung(*options, updateInfo.viewMode == kAnsichtEinzelwerte);
  UpdateAllViews(nullptr, kHintSkalierungUebertragen, &updateInfo);
}

void CLumetraDoc::OnUpdateSkalierungUebertragen(CCmdUI* pCmdUI) {
  CLumetraDataViewOptions* options = Optionen();
  // Besides a visible scope this needs a valid stored record for the kind on view, so nothing can
  // be transferred before something was stored.
  pCmdUI->Enable(options && updateInfo.scopeVisible != 0 &&
                 GespeicherteSkalierung(*options, updateInfo.viewMode == kAnsichtEinzelwerte).gueltig);
}

void CLumetraDoc::OnGespeicherteSkalierung() {
  CLumetraDataViewOptions* options = Optionen();
  if (!options)
    return;
  // A reference to the shared flag, so flipping it also changes what other documents take over at
  // their next ShowDataBox. No hint goes out here; the views find the new value in updateInfo.
  bool& use = GespeicherteNutzen(*options, updateInfo.viewMode == kAnsichtEinzelwerte);
  use = !use;
  updateInfo.applyStoredScaling = use;
}

void CLumetraDoc::OnUpdateGespeicherteSkalierung(CCmdUI* pCmdUI) {
  CLumetraDataViewOptions* options = Optionen();
  if (!options) {
    pCmdUI->Enable(FALSE);
    return;
  }
  const bool einzelwerte = updateInfo.viewMode == kAnsichtEinzelwerte;
  pCmdUI->Enable(updateInfo.scopeVisible != 0 && GespeicherteSkalierung(*options, einzelwerte).gueltig);
  pCmdUI->SetCheck(GespeicherteNutzen(*options, einzelwerte) ? 1 : 0);
}

// ---- the application's data views

CDocTemplate* CLumetraApp::FindDocTemplate(const wchar_t* typeName) {
  for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
    CDocTemplate* docTemplate = GetNextDocTemplate(pos);
    CString name;
    // Compares the registered type name; the first template that matches wins, and one without
    // such a name is passed over.
    if (docTemplate && docTemplate->GetDocString(name, CDocTemplate::regFileTypeName) && name == typeName)
      return docTemplate;
  }
  return nullptr;
}

CLumetraDoc* CLumetraApp::GetDataViewDocument() {
  CDocTemplate* docTemplate = FindDocTemplate(kDataViewTypeName);
  if (!docTemplate)
    return nullptr;
  int count = 0;
  CDocument* last = nullptr;
  for (POSITION pos = docTemplate->GetFirstDocPosition(); pos;) {
    last = docTemplate->GetNextDoc(pos);
    ++count;
  }
  CDocument* document = nullptr;
  // Reuse needs the option, an open document and a reached limit. With a limit of 3 and three
  // documents open, the last in template order is taken; with two open, a new one is made.
  if (m_reuseDataViews != 0 && last && count >= m_maxDataViews)
    document = last;
  else
    document = docTemplate->OpenDocumentFile(nullptr, TRUE);
  auto* lumetraDoc = dynamic_cast<CLumetraDoc*>(document);
  // Set at every hand-out, for reused documents too, because ShowDataBox copies root into
  // updateInfo.
  if (lumetraDoc)
    lumetraDoc->root = m_root;
  return lumetraDoc;
}

void CLumetraApp::OpenQuickView(CDatenReferenzBox* box) {
  if (!m_root)
    return;
  CLumetraDoc* document = GetDataViewDocument();
  if (!document)
    return;
  // Fetched before ShowDataBox, because the views react during that call and would otherwise work
  // with the mode of the previous quick view.
  m_dataViewOptions.limitDisplayMode = static_cast<int>(m_root->OnExternesKommando(31, nullptr, L"Get", nullptr));
  document->ShowDataBox(box);
}

// The documents of the data-view template, in the template's order. A
// document may close its windows in between, so the next one is taken first.
template <class Operation>
static void FuerAlleDatenansichten(CLumetraApp& app, Operation operation) {
  CDocTemplate* docTemplate = app.FindDocTemplate(CLumetraApp::kDataViewTypeName);
  if (!docTemplate)
    return;
  for (POSITION pos = docTemplate->GetFirstDocPosition(); pos;) {
    CDocument* document = docTemplate->GetNextDoc(pos);
    // Documents of another class under the same template are passed over.
    if (auto* lumetraDoc = dynamic_cast<CLumetraDoc*>(document))
      operation(*lumetraDoc);
  }
}

void CLumetraApp::RefreshDataViews(bool cleared) {
  FuerAlleDatenansichten(*this, [cleared](CLumetraDoc& document) { document.Refresh(cleared); });
}

void CLumetraApp::RebuildDataViews() {
  FuerAlleDatenansichten(*this, [](CLumetraDoc& document) { document.Rebuild(); });
}

void CLumetraApp::RecolourDataViews(bool focus) {
  FuerAlleDatenansichten(*this, [focus](CLumetraDoc& document) { document.Recolour(focus); });
}

void CLumetraApp::RegroupDataViews() {
  FuerAlleDatenansichten(*this, [](CLumetraDoc& document) { document.Regroup(); });
}

void CLumetraApp::CloseAllDataViews() {
  // OnCloseDocument closes the windows and normally deletes the document, without asking whether
  // to save. The loop must not touch it afterwards.
  FuerAlleDatenansichten(*this, [](CLumetraDoc& document) { document.OnCloseDocument(); });
}

int CLumetraApp::DataViewCount() {
  int count = 0;
  FuerAlleDatenansichten(*this, [&count](CLumetraDoc&) { ++count; });
  return count;
}

// ---- the application's commands on the data views

void CLumetraApp::OnUnloadAll() {
  // The views go first, since their documents hold plain pointers to boxes and to the root, which
  // is emptied next.
  CloseAllDataViews();
  if (m_root)
    m_root->KomplettEntleeren();
}

void CLumetraApp::OnCloseAllDataViews() {
  CloseAllDataViews();
}

void CLumetraApp::OnReuseDataViews() {
  m_reuseDataViews = m_reuseDataViews != 1 ? 1 : 0;
}

void CLumetraApp::OnUpdateReuseDataViews(CCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_reuseDataViews ? 1 : 0);
}
