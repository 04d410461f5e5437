#include "tobrekk/windows/Ampel.h"

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/CommandNames.h>
#include <cadrimo/ModuleWire.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <framework/Menu.h>
#include <sivrane/DockableViewPane.h>
#include <sivrane/FensterManager.h>
#include <sivrane/StandaloneFrameMigrationHelper.h>

#include <mmsystem.h>

#include <iterator>
#include <vector>

#include "tobrekk/engine/ResultShop.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/windows/LibResources.h"
#include "tobrekk/windows/ModeCounter.h"

namespace {

enum : UINT {
  kResultWindow = 10021,
  kOnlyAcoustic = 10025,
  kPlaySound = 10043,
};

constexpr unsigned kAcousticFlags = 0x01 | 0x80;
const wchar_t kAmpelInspector[] = L"HalloInspektorQ";

class CAmpelPaneOpener : public CStandaloneFrameMigrationHelper {
public:
  static CView* Open(const wchar_t* name, int& id, CDockableViewPane*& pane) {
    return CreatePane(name, id, pane, RUNTIME_CLASS(CAmpelView));
  }
};

}  // namespace

CPhysicalSignalLightBehaviour::CPhysicalSignalLightBehaviour()
    : m_first(L"wr00000"), m_second(L"wr01000"), m_third(L"wr10000") {}

IMPLEMENT_DYNCREATE(CAmpelModul, CSpecialModeClient)

std::function<void()>& CAmpelModul::SoundPlayer() {
  static std::function<void()> player = [] {
    ::PlaySoundW(MAKEINTRESOURCEW(kSound), TobrekkInstanceHandle(), SND_RESOURCE | SND_ASYNC);
  };
  return player;
}

CAmpelModul::CAmpelModul() = default;

CAmpelModul::~CAmpelModul() {
  // A module taken out of a running tree must not be called again.
  if (CCommandDispatcher* dispatcher = CommandDispatcher())
    for (const wchar_t* command : {mcInsertCandidate, mcSetNormalMode, mcEndNormalMode, mcRefreshReport, mcPreferencesChanging, mcEndOfTest, mcRemoveCandidate})
      dispatcher->RemoveClient(command, this);
  if (m_frame && FrameLebt())
    m_frame->BitteUmNachricht(nullptr);
  if (m_view) {
    m_view->BenutzerAnbinden(nullptr);
    m_view->NeueErgebnisse(nullptr);
  }
}

void CAmpelModul::Create(const CString& instanceName, CModule* parent) {
  CSpecialModeClient::Create(instanceName, parent);
  CCommandDispatcher* dispatcher = CommandDispatcher();
  if (!dispatcher)
    return;
  const CString& info = UserIfName();
  dispatcher->AddClient(mcInsertCandidate, this, &CAmpelModul::OnInsertCandidate, info);
  dispatcher->AddClient(mcSetNormalMode, this, &CAmpelModul::OnSetNormalMode, info);
  dispatcher->AddClient(mcEndNormalMode, this, &CAmpelModul::OnEndNormalMode, info);
  dispatcher->AddClient(mcRefreshReport, this, &CAmpelModul::OnRefreshReport, info);
  dispatcher->AddClient(mcPreferencesChanging, this, &CAmpelModul::OnPreferencesChanging, info);
  dispatcher->AddClient(mcEndOfTest, this, &CAmpelModul::OnEndOfTest, info);
  dispatcher->AddClient(mcRemoveCandidate, this, &CAmpelModul::OnRemoveCandidate, info);
}

void CAmpelModul::PostCreate() {
  CSpecialModeClient::PostCreate();
  m_shop = CEvStoreServer<CResultShop>::Object().Store(-1);
}

void CAmpelModul::Lookup(lookup::mode mode) {
  if (CResourceSea* application = CSeaBase::ApplicationSea()) {
    application->LookupBool(mode, Name() + L"-NurAkustik", m_onlyAcoustic, 0);
    application->LookupBool(mode, Name() + L"-TonAbspielen", m_playSound, 0);
  }
}

void CAmpelModul::Send(const std::wstring& text) const {
  if (m_wire && !text.empty())
    m_wire->SendData(text.c_str(), static_cast<std::uint32_t>(text.size()), nullptr);
}

void CAmpelModul::PlayTheSound() const {
  if (const auto& player = SoundPlayer())
    player();
}

long CAmpelModul::OnSpecialCreate() {
  CSpecialModeClient::OnSpecialCreate();
  m_wire = CModuleOutputWire::FindAndConnectOutWire(this, L"SerialOutput", true);
  Send(m_signalLight.IdleSignal());
  if (CResourceSea* preference = CSeaBase::PreferenceSea())
    preference->LookupInt(lookup::read_only, Name() + L"-rsc_id", m_paneId, 0);
  if (CResourceSea* messages = CSeaBase::MessagesSea())
    messages->LookupBool(lookup::read_only, L"GlobalDockViews", m_globalDockViews, 0);
  if (CFensterManager::OpenInitially(UserIfName()) || m_globalDockViews)
    OpenView();
  return 0;
}

long CAmpelModul::OnSpecialFileSave() {
  OnPreferencesChanging(0, nullptr, nullptr, nullptr);
  return CSpecialModeClient::OnSpecialFileSave();
}

// The parameters are not written at shutdown.
long CAmpelModul::OnSpecialShutdown() {
  Send(m_signalLight.ShutdownSignal());
  return 0;
}

void CAmpelModul::OnPopupDialog() { OpenView(); }

void CAmpelModul::Hand() {
  if (FrameLebt() && m_view)
    m_view->NeueErgebnisse(&m_results);
}

void CAmpelModul::OpenView() {
  if (FrameLebt()) {
    CStandaloneFrameMigrationHelper::BringWindowToTop(m_frame, m_pane);
    return;
  }
  if (m_globalDockViews) {
    m_view = dynamic_cast<CAmpelView*>(CAmpelPaneOpener::Open(UserIfName(), m_paneId, m_pane));
    FrameLebtSetzen(m_view != nullptr);
    if (!m_view)
      return;
  } else {
    m_frame = FrameErzeugen(UserIfName(), RUNTIME_CLASS(CAmpelView));
    if (!m_frame)
      return;
    m_view = dynamic_cast<CAmpelView*>(m_frame->GetActiveView());
    if (!m_view)
      return;
  }
  // Docked too, so that double clicks reach the module.
  m_view->BenutzerAnbinden(this);
  m_view->Zeilenweise = m_rowWise;
  m_view->NeueErgebnisse(&m_results);
}

void CAmpelModul::BeiFrameAbleben() {
  CStandaloneFrameUser::BeiFrameAbleben();
  m_view = nullptr;
  m_frame = nullptr;
  m_pane = nullptr;
}

long CAmpelModul::OnPreferencesChanging(std::uint32_t code, const void*, const wchar_t*, const void*) {
  CResourceSea* preference = CSeaBase::PreferenceSea();
  if (code == 0) {
    if (!FrameLebt())
      return 0;
    if (m_frame)
      m_frame->FensterpositionSpeichern();
    if (m_pane && preference)
      preference->LookupSetInt(Name() + L"-rsc_id", m_pane->GetDlgCtrlID(), 0);
  } else if (code == 1) {
    if (preference)
      preference->LookupInt(lookup::read_only, Name() + L"-rsc_id", m_paneId, 0);
    if (CFensterManager::OpenInitially(UserIfName()) || m_globalDockViews) {
      if (FrameLebt() && m_frame) {
        m_frame->FensterpositionLaden();
        return 0;
      }
      OpenView();
    } else if (FrameLebt() && m_frame) {
      m_frame->DestroyWindow();
    }
  }
  return 0;
}

int CAmpelModul::CollectModes() {
  std::set<int> candidates;
  const auto& properties = m_params.ModeProperty();
  const auto& rows = m_params.IpParamAndStore();
  for (const auto& [id, name] : m_params.Mode()) {
    const int mode = id.idx[0];
    if (m_params.ModeIsHidden(mode) || m_shownModes.count(mode))
      continue;
    if (!m_onlyAcoustic) {
      candidates.insert(mode);
      continue;
    }
    const int base = m_params.VirtMode2BaseMode(mode);
    const auto record = properties.find(QIdx1(base));
    if (record != properties.end() && (record->second.flags & kAcousticFlags) == 0)
      continue;
    const auto row = rows.lower_bound(QClavis(base, -1, -1, -1, -1, -1));
    if (row != rows.end() && row->first.Mode() == base)
      candidates.insert(mode);
  }
  CModeCounter& counter = CModeCounter::instance();
  if (counter.ModesZaehlen())
    for (const auto& [mode, count] : counter.ModeZaehlerMap())
      if (!m_shownModes.count(mode))
        candidates.insert(mode);
  for (const int mode : candidates) {
    m_shownModes.insert(mode);
    CAmpelView::ModeErgebnis_t entry;
    entry.Mode = mode;
    const wchar_t* name = m_params.ModeName(mode);
    entry.Name = name ? name : L"";
    m_results.push_back(entry);
  }
  return static_cast<int>(candidates.size());
}

long CAmpelModul::OnInsertCandidate(std::uint32_t, const void*, const wchar_t*, const void*) {
  m_candidateActive = true;
  m_results.clear();
  Hand();
  m_shownModes.clear();
  if (CollectModes() > 0) {
    m_rowWise = false;
    if (m_results.size() >= 2) {
      const CString& first = m_results.front().Name;
      const CString& second = std::next(m_results.begin())->Name;
      m_rowWise = !first.IsEmpty() && !second.IsEmpty() && first[0] == second[0];
    }
    if (FrameLebt() && m_view) {
      m_view->Zeilenweise = m_rowWise;
      m_view->NeueErgebnisse(&m_results);
    }
  }
  return 0;
}

long CAmpelModul::OnSetNormalMode(std::uint32_t code, const void*, const wchar_t*, const void*) {
  const int started = static_cast<int>(code);
  for (CAmpelView::ModeErgebnis_t& entry : m_results) {
    if (entry.Mode == started) {
      entry.Farbe = TamrelDefs::color_yellow;
    } else if (m_shop && entry.Farbe == TamrelDefs::color_yellow) {
      TamrelDefs::result_color_t colour = TamrelDefs::color_neutral;
      m_shop->GetResultForMode(entry.Mode, nullptr, &colour, nullptr);
      entry.Farbe = colour;
    }
  }
  Hand();
  return 0;
}

long CAmpelModul::OnRefreshReport(std::uint32_t code, const void*, const wchar_t*, const void*) {
  if (!m_shop || !m_candidateActive)
    return 0;
  CollectModes();
  CModeCounter& counter = CModeCounter::instance();
  for (CAmpelView::ModeErgebnis_t& entry : m_results) {
    TamrelDefs::result_color_t colour = TamrelDefs::color_neutral;
    m_shop->GetResultForMode(entry.Mode, nullptr, &colour, nullptr);
    entry.Farbe = colour;
    entry.Gemessen = m_shop->GetModeState(entry.Mode) >= 1;
    if (counter.ModesZaehlen()) {
      const int n = counter.ModeZaehlerStand(entry.Mode);
      if (n != 0)
        entry.Zusatz.Format(L"%d \x00D7", n);
      else
        entry.Zusatz.Empty();
    }
  }
  Hand();
  if (m_playSound && static_cast<int>(code) != -1)
    PlayTheSound();
  return 0;
}

// Without a result shop there is no result to signal.
long CAmpelModul::OnEndNormalMode(std::uint32_t code, const void*, const wchar_t*, const void*) {
  if (!m_wire || !m_shop)
    return 0;
  const TamrelDefs::result_t result = m_shop->GetResultForMode(static_cast<int>(code), nullptr, nullptr, nullptr);
  if (result == TamrelDefs::result_failed)
    Send(m_signalLight.ModeFailedSignal());
  else if (result == TamrelDefs::result_ok)
    Send(m_signalLight.ModeOkSignal());
  return 0;
}

long CAmpelModul::OnEndOfTest(std::uint32_t, const void*, const wchar_t*, const void*) {
  if (!m_wire || !m_shop)
    return 0;
  const TamrelDefs::result_t result = m_shop->GetResultForMode(-1, nullptr, nullptr, nullptr);
  if (result == TamrelDefs::result_failed)
    Send(m_signalLight.TestFailedSignal());
  else if (result == TamrelDefs::result_ok)
    Send(m_signalLight.TestOkSignal());
  return 0;
}

long CAmpelModul::OnRemoveCandidate(std::uint32_t, const void*, const wchar_t*, const void*) {
  m_candidateActive = false;
  return 0;
}

void CAmpelModul::MausLDoppelKlick(UINT, CPoint, int mode) {
  CCommandDispatcher* dispatcher = CommandDispatcher();
  if (!m_shop || !dispatcher)
    return;
  std::vector<CResultShop::error_entry_t> errors;
  m_shop->GetErrors(errors, CResultShop::sort_priority, mode);
  if (!errors.empty())
    dispatcher->ProcessCommand(kAmpelInspector, 1, errors.front().key.idx, nullptr);
}

int CAmpelModul::BuildContextMenu(CMenu* menu) {
  if (!menu)
    return 0;
  const UINT base = menu->GetMenuItemID(0);
  menu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, base + 1, LoadLibString(kResultWindow));
  menu->AppendMenu(MF_STRING, base + 2, LoadLibString(kOnlyAcoustic));
  menu->AppendMenu(MF_STRING, base + 3, LoadLibString(kPlaySound));
  menu->CheckMenuItem(base + 2, MF_BYCOMMAND | (m_onlyAcoustic ? MF_CHECKED : MF_UNCHECKED));
  menu->CheckMenuItem(base + 3, MF_BYCOMMAND | (m_playSound ? MF_CHECKED : MF_UNCHECKED));
  return 4;
}

void CAmpelModul::ProcessContextMenu(int item) {
  switch (item) {
    case 1:
      OnPopupDialog();
      break;
    case 2:
      m_onlyAcoustic = !m_onlyAcoustic;
      break;
    case 3:
      m_playSound = !m_playSound;
      if (m_playSound)
        PlayTheSound();
      break;
    default:
      break;
  }
}
