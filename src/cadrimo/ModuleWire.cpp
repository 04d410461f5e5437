#include "cadrimo/ModuleWire.h"

#include <framework/FrameworkCore.h>

#include "cadrimo/WireSupport.h"
#include "dovrane/Clipboard.h"
#include "fannulo/fannulo.h"
#include "cadrimo/ModuleMaker.h"
#include "cadrimo/CommandNames.h"

#include "resource.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CModuleOutputWire, CModule)
IMPLEMENT_DYNCREATE(CModuleInputWire, CModule)

static CModuleRegister s_registerOutputWire(RUNTIME_CLASS(CModuleOutputWire), L"CModuleOutputWire");
static CModuleRegister s_registerInputWire(RUNTIME_CLASS(CModuleInputWire), L"CModuleInputWire");

namespace {

// The tree images of the two ends, so that a wire drawn as the other kind
// can be pointed out.
bool IsInputImage(int bitmapId) { return bitmapId == 8 || bitmapId == 17; }
bool IsOutputImage(int bitmapId) { return bitmapId == 9 || bitmapId == 21; }

// The data of "ConnectWire": the asking input wire and, filled in by every
// output wire that answers, the one that answered.
struct SConnectRequest {
  CModuleInputWire* input;
  CModuleOutputWire* output;
};

void RemoveFromList(CObList& list, CObject* object) {
  if (POSITION pos = list.Find(object))
    list.RemoveAt(pos);
}

}  // namespace

// ------------------------------------------------------------ output wire

CModuleOutputWire::CModuleOutputWire() : CModule(L"", 12), m_inputWires(10) {
  std::memset(&m_transfer, 0, sizeof m_transfer);
  m_transfer.sendingWire = this;
}

// The inputs and the dispatcher belong to the tree; only the answer handler
// is the wire's own.
CModuleOutputWire::~CModuleOutputWire() {
  delete m_answerHandler;
  m_inputWires.RemoveAll();
}

// The wire answers connection requests from now on. Without a dispatcher up
// its chain no input could ever find it, which is a configuration fault.
void CModuleOutputWire::Create(const CString& instanceName, CModule* parent) {
  CModule::Create(instanceName, parent);
  if (IsInputImage(BitmapId()))
    PrWin::Output(PrWin::Configuration, PrWin::Warning, L"%s\n",
                  wires::IconWarning(*this, L"\nist Output, Bitmap wie Input!"));
  m_transfer.sendingModule = ContainerModule() ? ContainerModule() : this;
  CCommandDispatcher* dispatcher = CommandDispatcher();
  if (!dispatcher) {
    PrWin::Output(PrWin::Configuration, PrWin::Error,
                  L"Wire '%s' (%s) has no command dispatcher and cannot be connected!\n", UserIfName(),
                  InstanceName());
    return;
  }
  dispatcher->AddClient(mcConnectWire, this, &CModuleOutputWire::ConnectCommandHandler, UserIfName());
}

// Every input is served whatever the others answered.
long CModuleOutputWire::SendData(const void* data, std::uint32_t code, const wchar_t* text) const {
  std::memset(m_transfer.receipt, 0, sizeof m_transfer.receipt);
  m_transfer.data = data;
  std::int32_t result = 0;
  for (POSITION pos = m_inputWires.GetHeadPosition(); pos;)
    result |= NextWire(pos)->ProcessData(m_transfer, code, text);
  return result;
}

void CModuleOutputWire::SetAnswerHandler(CCommandDispatcherClient* client,
                                         CCommandDispatcherClient::ClientFunction function, const wchar_t* info,
                                         const void* parameter) {
  delete m_answerHandler;
  m_answerHandler = new CCommandDispatcherEntry(client, function, info ? info : L"", parameter);
}

long CModuleOutputWire::ProcessAnswer(const void* data, std::uint32_t code, const wchar_t* text) const {
  return m_answerHandler ? m_answerHandler->CallClient(code, data, text) : 0;
}

void CModuleOutputWire::PrintConnections() {
  PrWin::Output(PrWin::Configuration, PrWin::Notice, L"%s Connections (see output window, debut pane):\n",
                UserIfName());
  for (POSITION pos = m_inputWires.GetHeadPosition(); pos;)
    PrWin::Output(PrWin::Configuration, L"\t%s\n", NextWire(pos)->InfoText());
}

void CModuleOutputWire::OnPopupDialog() { PrintConnections(); }

int CModuleOutputWire::BuildContextMenu(CMenu* menu) { return wires::BuildContextMenu(menu, {IDS_WIRE_COPY_NAME}); }

void CModuleOutputWire::ProcessContextMenu(int entry) {
  if (entry == 1)
    PrintConnections();
  else if (entry == 2)
    Clipboard::StringToClipboard(UserIfName());
}

CModuleInputWire* CModuleOutputWire::NextWire(POSITION& position) {
  if (!position)
    AfxThrowInvalidArgException();
  return static_cast<CModuleInputWire*>(m_inputWires.GetNext(position));
}

const CModuleInputWire* CModuleOutputWire::NextWire(POSITION& position) const {
  if (!position)
    AfxThrowInvalidArgException();
  return static_cast<const CModuleInputWire*>(m_inputWires.GetNext(position));
}

// Answers only requests of its own name, matched exactly. A connecting input
// moves to the end of the list, so it is never listed twice.
long CModuleOutputWire::ConnectCommandHandler(std::uint32_t code, const void* data, const wchar_t* text,
                                              const void* /*parameter*/) {
  if (UserIfName() != (text ? text : L"") || !data)
    return 0;
  auto* request = const_cast<SConnectRequest*>(static_cast<const SConnectRequest*>(data));
  if (code == 1) {
    RemoveFromList(m_inputWires, request->input);
    m_inputWires.AddTail(request->input);
  } else if (code == 0) {
    RemoveFromList(m_inputWires, request->input);
  }
  request->output = this;
  return 1;
}

CModuleOutputWire* CModuleOutputWire::FindAndConnectOutWire(CModule* module, const wchar_t* name, bool quiet) {
  if (!module)
    return nullptr;
  const wchar_t* pattern = name ? name : L"";
  CModule* found = module->SubModules().FindModule(pattern, RUNTIME_CLASS(CModuleOutputWire), 0);
  if (found)
    return static_cast<CModuleOutputWire*>(found);
  if (!quiet)
    PrWin::Output(wires::MissingWireText(IDS_WIRE_NEEDS_OUTPUT, module->InstanceName(), pattern),
                  PrWin::Configuration, PrWin::Error);
  return nullptr;
}

// ------------------------------------------------------------ input wire

CModuleInputWire::CModuleInputWire() : CModule(L"", 12), m_outputWires(10) {
  std::memset(&m_current, 0, sizeof m_current);
  std::memset(m_receipt, 0, sizeof m_receipt);
}

// The output wires keep their list entries: wires are destroyed with their
// tree, or disconnected first.
CModuleInputWire::~CModuleInputWire() {
  delete m_handler;
  m_outputWires.RemoveAll();
}

void CModuleInputWire::Create(const CString& instanceName, CModule* parent) {
  CModule::Create(instanceName, parent);
  if (IsOutputImage(BitmapId()))
    PrWin::Output(PrWin::Configuration, PrWin::Warning, L"%s",
                  wires::IconWarning(*this, L"\nist Input, Bitmap wie Output!"));
}

void CModuleInputWire::Connect(CCommandDispatcherClient* client, CCommandDispatcherClient::ClientFunction function,
                               CString info, const void* parameter) {
  delete m_handler;
  m_handler = new CCommandDispatcherEntry(client, function, info, parameter);
  ReConnect();
}

// Every output wire of the name answers; the request keeps the last one.
long CModuleInputWire::SendRequest(std::uint32_t code, CModuleOutputWire*& answered) {
  SConnectRequest request{this, nullptr};
  CCommandDispatcher* dispatcher = CommandDispatcher();
  const long result = dispatcher ? dispatcher->ProcessCommand(mcConnectWire, code, &request, UserIfName()) : 0;
  answered = request.output;
  return result;
}

void CModuleInputWire::ReConnect() {
  CModuleOutputWire* answered = nullptr;
  if (!SendRequest(1, answered))
    return;
  m_connected = true;
  if (answered && !m_outputWires.Find(answered))
    m_outputWires.AddTail(answered);
}

void CModuleInputWire::DisConnect() {
  CModuleOutputWire* answered = nullptr;
  if (SendRequest(0, answered) && answered)
    RemoveFromList(m_outputWires, answered);
  m_connected = !m_outputWires.IsEmpty();
}

// The handler sees the sender and its tags through this wire while it runs;
// its receipt goes back to the sender afterwards, set or not.
long CModuleInputWire::ProcessData(CModuleOutputWire::STransfer& transfer, std::uint32_t code,
                                   const wchar_t* text) const {
  if (!m_handler)
    return 0;
  m_current = transfer;
  m_answerTarget = transfer.sendingWire;
  const long result = m_handler->CallClient(code, transfer.data, text);
  std::memcpy(transfer.receipt, m_receipt, sizeof m_receipt);
  return result;
}

void CModuleInputWire::SetDataReceipt(const void* bytes, std::size_t count) const {
  if (!bytes)
    return;
  std::memcpy(m_receipt, bytes, std::min<std::size_t>(count, sizeof m_receipt));
}

long CModuleInputWire::SendAnswer(const void* data, std::uint32_t code, const wchar_t* text) const {
  return m_answerTarget ? m_answerTarget->ProcessAnswer(data, code, text) : 0;
}

CString CModuleInputWire::InfoText() {
  if (m_handler)
    return m_handler->Info();
  return UserIfName() + L"->?";
}

void CModuleInputWire::OnPopupDialog() {
  if (m_connected)
    PrWin::Output(PrWin::Configuration, PrWin::Notice, L"%s %s: connected (see output window, debug pane.\n",
                  InfoText(), UserIfName());
  else
    PrWin::Output(PrWin::Configuration, PrWin::Notice, L"%s %s: NOT CONNECTED!\n", InfoText(), UserIfName());
  for (POSITION pos = m_outputWires.GetHeadPosition(); pos;)
    PrWin::Output(PrWin::Configuration, L"\t%s\n",
                  static_cast<const CModule*>(m_outputWires.GetNext(pos))->InfoText());
}

// The module is the client of its handler and names it with its
// user-interface name.
CModuleInputWire* CModuleInputWire::FindAndConnectInWire(CModule* module,
                                                         CCommandDispatcherClient::ClientFunction function,
                                                         const wchar_t* name, const void* parameter, bool quiet) {
  if (!module)
    return nullptr;
  const wchar_t* pattern = name ? name : L"";
  auto* wire =
      static_cast<CModuleInputWire*>(module->SubModules().FindModule(pattern, RUNTIME_CLASS(CModuleInputWire), 0));
  if (!wire) {
    if (!quiet)
      PrWin::Output(wires::MissingWireText(IDS_WIRE_NEEDS_INPUT, module->InstanceName(), pattern),
                    PrWin::Configuration, PrWin::Error);
    return nullptr;
  }
  wire->Connect(dynamic_cast<CCommandDispatcherClient*>(module), function, module->UserIfName(), parameter);
  return wire;
}
