/*
 * Passes trains from sending modules to receiving ones through pairs of output and input wires
 * that carry the same user-interface name. An input does the connecting: it searches the module
 * tree for matching outputs, enters itself in their lists and notes each output in a list of its
 * own. A send then walks the output's lists on the calling thread, filters first if asked, then
 * direct inputs, then buffered ones. Both sides hold plain pointers to each other and count trains
 * in atomics. Handler or filter must be stored before traffic is switched on, because the traffic
 * flag alone decides whether it is called.
 */
#include "cadrimo/TrainWire.h"

#include <framework/FrameworkCore.h>

#include "cadrimo/WireSupport.h"
#include "dovrane/Clipboard.h"
#include "fannulo/fannulo.h"
#include "cadrimo/BufferWire.h"
#include "cadrimo/ModuleMaker.h"

#include "resource.h"

IMPLEMENT_DYNCREATE(CtOutputWire, CModule)
IMPLEMENT_DYNCREATE(CtInputWire, CModule)

static CModuleRegister s_registerTrainOutput(RUNTIME_CLASS(CtOutputWire), L"CtOutputWire");
static CModuleRegister s_registerTrainInput(RUNTIME_CLASS(CtInputWire), L"CtInputWire");

namespace {

// Takes out the first match only and does nothing when the object is not listed, so callers need
// not check beforehand.
void Remove(CObList& list, CObject* object) {
  if (POSITION pos = list.Find(object))
    list.RemoveAt(pos);
}

// Taken out first, so that an input is listed once and at the end.
void Relist(CObList& list, CObject* object, bool append) {
  Remove(list, object);
  // With append false this is a plain removal, which is how the Connect functions also serve to
  // disconnect.
  if (append)
    list.AddTail(object);
}

// Connecting and disconnecting both choose the list by this test, so an input is looked for in the
// same list it was entered in. The static_cast to CtBufferWire in SendData relies on it too.
bool IsBufferWire(const CtInputWire* wire) { return wire->IsKindOf(RUNTIME_CLASS(CtBufferWire)); }

void PrintInfoTexts(const CObList& list) {
  for (POSITION pos = list.GetHeadPosition(); pos;)
    PrWin::Output(PrWin::Configuration, L"\t%s\n", static_cast<const CModule*>(list.GetNext(pos))->InfoText());
}

}  // namespace

// ------------------------------------------------------------ output wire

CtOutputWire::CtOutputWire() : CModule(L"", 12), m_directInputs(10), m_bufferedInputs(10), m_filterInputs(10) {}

// The inputs are not told: train wires go together with their tree.
CtOutputWire::~CtOutputWire() {
  // RemoveAll frees only the list nodes; the wires they point to are not deleted.
  m_directInputs.RemoveAll();
  m_bufferedInputs.RemoveAll();
  m_filterInputs.RemoveAll();
}

void CtOutputWire::Create(const CString& instanceName, CModule* parent) {
  // A tree image of the wrong kind only causes a warning; the wire is created and usable all the
  // same.
  CModule::Create(instanceName, parent);
  if (BitmapId() == 8 || BitmapId() == 17)
    PrWin::Output(wires::IconWarning(*this, L"\nist Output, Baum-Icon wie Input!\n"), PrWin::General,
                  PrWin::Warning);
}

// Direct inputs run at once on this thread, buffered ones only queue. An
// input whose traffic is off still counts the train as received.
std::uint32_t CtOutputWire::SendData(const CTrain& train) const {
  // The counters are mutable so that a const wire can count. Relaxed order is enough because no
  // other data is published through them.
  m_trainsSent.fetch_add(1, std::memory_order_relaxed);
  for (POSITION pos = m_directInputs.GetHeadPosition(); pos;)
    static_cast<const CtInputWire*>(m_directInputs.GetNext(pos))->Deliver(train);
  for (POSITION pos = m_bufferedInputs.GetHeadPosition(); pos;)
    static_cast<const CtBufferWire*>(m_bufferedInputs.GetNext(pos))->ScheduleData(train);
  // These are list lengths, not handler calls, so a suspended input is included. With two direct
  // inputs and one buffered input, m_deliveries grows by 3 and the result is 1 | 2 | 4 = 7; with
  // neither kind listed the result is 0.
  const auto direct = static_cast<std::uint64_t>(m_directInputs.GetCount());
  const auto buffered = static_cast<std::uint64_t>(m_bufferedInputs.GetCount());
  m_deliveries.fetch_add(direct + buffered, std::memory_order_relaxed);
  std::uint32_t result = 0;
  if (direct || buffered)
    result |= sentToAny;
  if (direct)
    result |= sentDirect;
  if (buffered)
    result |= sentBuffered;
  return result;
}

std::uint32_t CtOutputWire::SendDataF(CTrain& train) const {
  // Filters run in list order on the same train, so each one sees the changes of those before it,
  // and the direct and buffered inputs get the final state. Filter calls are not part of
  // m_deliveries.
  for (POSITION pos = m_filterInputs.GetHeadPosition(); pos;)
    static_cast<const CtInputWire*>(m_filterInputs.GetNext(pos))->ProcessDataFilter(train);
  std::uint32_t result = SendData(train);
  if (m_filterInputs.IsEmpty())
    result |= sentToAny;
  return result;
}

// Changes only this output's list. The input's own record of its outputs is kept by
// RegisterWithOutputs and Disconnect, so calling this alone leaves that record as it was.
void CtOutputWire::ConnectInputWire(CtInputWire* input, bool connect) {
  if (!input)
    return;
  Relist(IsBufferWire(input) ? m_bufferedInputs : m_directInputs, input, connect);
}

// A buffered wire queues whole trains and never filters them in place.
void CtOutputWire::ConnectFilterWire(CtInputWire* input, bool connect) {
  if (!input || IsBufferWire(input))
    return;
  Relist(m_filterInputs, input, connect);
}

// Counts list entries: an input connected both directly and as a filter counts as 2.
std::int64_t CtOutputWire::NrConnections() const {
  return m_directInputs.GetCount() + m_bufferedInputs.GetCount() + m_filterInputs.GetCount();
}

void CtOutputWire::PrintConnections() {
  const CString& name = UserIfName();
  if (NrConnections() == 0) {
    PrWin::Output(PrWin::Configuration, PrWin::Notice, L"%s: NO CONNECTIONS!\n", name);
    return;
  }
  PrWin::Output(PrWin::Configuration, PrWin::Notice, L"%s Connections (see debug output pane):\n", name);
  if (!m_filterInputs.IsEmpty()) {
    PrWin::Output(PrWin::Configuration, L"%s Filter Connections:\n", name);
    PrintInfoTexts(m_filterInputs);
  }
  // The direct heading is printed even when its list is empty, unlike the filter and thread
  // headings.
  PrWin::Output(PrWin::Configuration, L"%s Direct Connections:\n", name);
  PrintInfoTexts(m_directInputs);
  if (!m_bufferedInputs.IsEmpty()) {
    PrWin::Output(PrWin::Configuration, L"%s Thread Connections:\n", name);
    PrintInfoTexts(m_bufferedInputs);
  }
  PrWin::Output(L" \n", PrWin::Configuration, PrWin::Plain);
}

void CtOutputWire::PrintStatistics() {
  PrWin::Output(PrWin::Configuration, L"%s %s:\n", UserIfName(), wires::Text(IDS_WIRE_TRANSFER_RATE));
  // The 64-bit counts are narrowed to int to match %d.
  PrWin::Output(PrWin::Configuration, L"%s: %d / %d\n", wires::Text(IDS_WIRE_IN_OUT),
                static_cast<int>(m_trainsSent.load()), static_cast<int>(m_deliveries.load()));
  // Printing starts a new counting period, so TrainsSent() and Deliveries() also begin again at 0.
  m_trainsSent = 0;
  m_deliveries = 0;
}

void CtOutputWire::OnPopupDialog() { PrintConnections(); }

int CtOutputWire::BuildContextMenu(CMenu* menu) {
  // The helper puts "print connections" first and then these texts in order, giving entries 1, 2
  // and 3. ProcessContextMenu depends on that order, so change both together.
  return wires::BuildContextMenu(menu, {IDS_WIRE_TRANSFER_RATE, IDS_WIRE_COPY_NAME});
}

void CtOutputWire::ProcessContextMenu(int entry) {
  if (entry == 1)
    PrintConnections();
  else if (entry == 2)
    PrintStatistics();
  else if (entry == 3)
    Clipboard::StringToClipboard(UserIfName());
}

// Only looks the wire up and connects nothing, since the inputs register themselves. A null module
// gives null without a message, even when quiet is 0.
CtOutputWire* CtOutputWire::FindAndConnectOutWire(CModule* module, const wchar_t* name, int quiet) {
  if (!module)
    return nullptr;
  const wchar_t* pattern = name ? name : L"";
  if (CModule* found = module->SubModules().FindModule(pattern, RUNTIME_CLASS(CtOutputWire), 0))
    return static_cast<CtOutputWire*>(found);
  if (!quiet)
    PrWin::Output(wires::MissingWireText(IDS_WIRE_NEEDS_OUTPUT, module->InstanceName(), pattern), PrWin::General,
                  PrWin::Error);
  return nullptr;
}

// ------------------------------------------------------------ input wire

CtInputWire::CtInputWire() : CModule(L"", 12), m_outputWires(10) {}

// The output wires keep their entries: train wires go together with their
// tree, after traffic has stopped.
CtInputWire::~CtInputWire() { m_outputWires.RemoveAll(); }

void CtInputWire::Create(const CString& instanceName, CModule* parent) {
  CModule::Create(instanceName, parent);
  if (BitmapId() == 9 || BitmapId() == 21)
    PrWin::Output(wires::IconWarning(*this, L"\nist Input, Baum-Icon wie Output!\n"), PrWin::General,
                  PrWin::Warning);
}

// Every output wire of the name, anywhere below the top module, in tree
// order.
bool CtInputWire::CollectOutputWires(CModuleList& out) {
  // A wire without a top module fails silently; only a search without a match is reported.
  CModule* top = TopModule();
  if (!top)
    return false;
  if (top->SubModules().FindModulesByUIName(out, UserIfName(), RUNTIME_CLASS(CtOutputWire), -1) > 0)
    return true;
  const CString container = ContainerModule() ? ContainerModule()->UserIfName() : CString();
  PrWin::Output(L"CtInputWire::CollectOutputWires(): Input-Kabel '" + InstanceName() + L"' an '" + container +
                    L"'\nkonnte nicht mit dem gewünschten Output-Kabel '" + UserIfName() +
                    L"' verbunden werden.\n",
                PrWin::Configuration, PrWin::Error);
  return false;
}

// The own list records every registration, so a second connection lists
// an output again; the outputs list each input once.
bool CtInputWire::RegisterWithOutputs(bool asFilter) {
  CModuleList found(true);
  if (!CollectOutputWires(found))
    return false;
  const bool buffered = IsBufferWire(this);
  for (POSITION pos = found.GetHeadPosition(); pos;) {
    auto* output = static_cast<CtOutputWire*>(found.GetNextModule(pos));
    if (!asFilter)
      output->ConnectInputWire(this, true);
    else if (!buffered)
      output->ConnectFilterWire(this, true);
    // Recorded for filters as well as handlers, so IsConnected() covers both kinds of
    // registration.
    m_outputWires.AddTail(output);
  }
  // Switched on last: a train arriving during registration is counted but not handled. This also
  // ends an earlier suspension, while a failed search leaves the flag as it was.
  m_trafficOn = true;
  return true;
}

bool CtInputWire::Connect(const Handler& handler) {
  // Replaces an earlier handler and stays stored even if no output is found. Calling Connect twice
  // with one matching output leaves two entries in m_outputWires but one in the output's list.
  m_handler = handler;
  return RegisterWithOutputs(false);
}

bool CtInputWire::ConnectFilter(const Filter& filter) {
  m_filter = filter;
  return RegisterWithOutputs(true);
}

void CtInputWire::ConnectRelaisOutput(const CtOutputWire* output) {
  // Set before connecting, because trains may arrive as soon as traffic is on. The output is
  // borrowed and must outlive the relaying; with a null one, trains are counted and dropped.
  m_relayOutput = output;
  Connect([this](const CTrain& train) { OnRelaisData(train); });
}

void CtInputWire::OnRelaisData(const CTrain& train) {
  if (m_relayOutput)
    m_relayOutput->SendData(train);
}

// Only outputs of the wire's own name are left; filter registrations stay.
bool CtInputWire::Disconnect() {
  bool removed = false;
  const bool buffered = IsBufferWire(this);
  for (POSITION pos = m_outputWires.GetHeadPosition(); pos;) {
    // GetNext moves pos on, so the current position is kept for RemoveAt and the walk continues
    // from an untouched node.
    const POSITION current = pos;
    auto* output = static_cast<CtOutputWire*>(m_outputWires.GetNext(pos));
    if (output->UserIfName() != UserIfName())
      continue;
    // For an output listed twice, the second pass finds nothing here and just clears the remaining
    // own entry. Handler and traffic flag are left alone.
    Remove(buffered ? output->m_bufferedInputs : output->m_directInputs, this);
    m_outputWires.RemoveAt(current);
    removed = true;
  }
  return removed;
}

void CtInputWire::ProcessData(const CTrain& train) const { Deliver(train); }

void CtInputWire::ProcessDataFilter(CTrain& train) const {
  // While traffic is off the train passes unchanged but is still counted, as in Deliver. An input
  // that is both filter and direct input counts such a train twice.
  if (m_trafficOn)
    m_filter(train);
  m_trainsReceived.fetch_add(1, std::memory_order_relaxed);
}

// Without a handler there is nothing to switch on.
void CtInputWire::SuspendTraffic(bool suspend) {
  // The check keeps the flag from going on while m_handler is empty, as calling an empty
  // std::function throws.
  if (m_handler)
    m_trafficOn = !suspend;
}

void CtInputWire::PrintConnections() {
  // Being switched off does not end the report, because the registrations remain and are still
  // listed.
  if (!m_trafficOn)
    PrWin::Output(PrWin::Configuration, PrWin::Notice, L"%s: switched off!\n", UserIfName());
  if (m_outputWires.IsEmpty()) {
    PrWin::Output(PrWin::Configuration, PrWin::Notice, L"%s: NOT CONNECTED!\n", UserIfName());
    return;
  }
  PrWin::Output(PrWin::Configuration, PrWin::Notice, L"%s connections (see debug output pane):\n", UserIfName());
  for (POSITION pos = m_outputWires.GetHeadPosition(); pos;) {
    const auto* output = static_cast<const CtOutputWire*>(m_outputWires.GetNext(pos));
    const CString container = output->ContainerModule() ? output->ContainerModule()->UserIfName() : CString();
    PrWin::Output(PrWin::Configuration, L"%s (%s)\n", container, output->InstanceName());
  }
}

void CtInputWire::PrintReceived(PrWin::Style style) {
  PrWin::Output(PrWin::Configuration, style, L"%s %s: %d\n", UserIfName(), wires::Text(IDS_WIRE_TRANSFER_RATE),
                static_cast<int>(m_trainsReceived.load()));
  // The popup and the menu entry share this counter, so either one restarts it for both.
  m_trainsReceived = 0;
}

void CtInputWire::OnPopupDialog() {
  PrintConnections();
  PrintReceived(PrWin::Plain);
}

int CtInputWire::BuildContextMenu(CMenu* menu) {
  return wires::BuildContextMenu(menu, {IDS_WIRE_TRANSFER_RATE, IDS_WIRE_COPY_NAME});
}

void CtInputWire::ProcessContextMenu(int entry) {
  if (entry == 1)
    PrintConnections();
  else if (entry == 2)
    PrintReceived(PrWin::Notice);
  else if (entry == 3)
    Clipboard::StringToClipboard(UserIfName());
}

// The input wire of that name among the module's direct sub-modules; a
// missing one is reported unless asked to be quiet.
static CtInputWire* FindInputWireOf(CModule* module, const wchar_t* name, int quiet) {
  if (!module)
    return nullptr;
  const wchar_t* pattern = name ? name : L"";
  auto* wire = static_cast<CtInputWire*>(module->SubModules().FindModule(pattern, RUNTIME_CLASS(CtInputWire), 0));
  if (!wire && !quiet)
    PrWin::Output(wires::MissingWireText(IDS_WIRE_NEEDS_INPUT, module->InstanceName(), pattern), PrWin::General,
                  PrWin::Error);
  return wire;
}

CtInputWire* CtInputWire::FindAndConnectInWire(CModule* module, const Handler& handler, const wchar_t* name,
                                               int quiet) {
  CtInputWire* wire = FindInputWireOf(module, name, quiet);
  if (!wire)
    return nullptr;
  // The result of Connect is not passed on: a non-null return means the input wire exists, not
  // that an output was found. IsConnected() tells the latter.
  wire->Connect(handler);
  return wire;
}

CtInputWire* CtInputWire::FindAndConnectFilterWire(CModule* module, const Filter& filter, const wchar_t* name,
                                                   int quiet) {
  CtInputWire* wire = FindInputWireOf(module, name, quiet);
  if (!wire)
    return nullptr;
  // As with the handler version, the wire is returned even if no output matched.
  wire->ConnectFilter(filter);
  return wire;
}
