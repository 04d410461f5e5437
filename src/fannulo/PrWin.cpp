#include "fannulo/PrWin.h"

#include "fannulo/fannulo.h"

#include <cstdarg>

namespace PrWin {

namespace {

// The one handler of the process. It has no lock: it is installed before
// modules and worker threads exist and removed after they are gone.
OutputHandler& Handler() {
  static OutputHandler handler;
  return handler;
}

}  // namespace

OutputHandler InstallOutputHandler(OutputHandler handler) {
  OutputHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

void UninstallOutputHandler() { Handler() = nullptr; }

// The handler runs on the caller's thread.
void Output(const wchar_t* text, Category category, Style style) {
  const OutputHandler& handler = Handler();
  if (handler)
    handler(category, style, text);
}

// Formatting goes through the framework's CString rules (msvcrt's printf
// family: %s is a wide text), never through the C99 functions of the C++
// runtime, which take %s as narrow.
void OutputFormat(Category category, Style style, const wchar_t* format, ...) {
  const OutputHandler& handler = Handler();
  if (!handler)
    return;
  CString text;
  va_list args;
  va_start(args, format);
  text.FormatV(format, args);
  va_end(args);
  handler(category, style, text.GetString());
}

void ShowOutputWindow(bool show) {
  Output(L" ", General, show ? ShowWindow : HideWindow);
}

// ---------------------------------------------------------------------------
// CLifetimeOutput

CLifetimeOutput::CLifetimeOutput(std::chrono::nanoseconds threshold, const wchar_t* text,
                                 Category category, Style style)
    : m_text(text ? text : L""), m_category(category), m_style(style),
      m_lifetime(threshold, [this](std::chrono::nanoseconds elapsed) { log(elapsed); }) {}

// The copy keeps the original's start time and reports for itself.
CLifetimeOutput::CLifetimeOutput(const CLifetimeOutput& other)
    : m_text(other.m_text), m_category(other.m_category), m_style(other.m_style),
      m_messages(other.m_messages), m_lifetime(other.m_lifetime) {
  m_lifetime.SetCallback([this](std::chrono::nanoseconds elapsed) { log(elapsed); });
}

// The moved-from object no longer reports: its measurement loses its callback.
CLifetimeOutput::CLifetimeOutput(CLifetimeOutput&& other) noexcept
    : m_text(std::move(other.m_text)), m_category(other.m_category), m_style(other.m_style),
      m_messages(std::move(other.m_messages)), m_lifetime(other.m_lifetime) {
  m_lifetime.SetCallback([this](std::chrono::nanoseconds elapsed) { log(elapsed); });
  other.m_lifetime.SetCallback(nullptr);
}

// The measurement ends first (it is the last member) and may report.
CLifetimeOutput::~CLifetimeOutput() = default;

bool CLifetimeOutput::AddLongTimeMessage(std::chrono::nanoseconds duration, const wchar_t* text,
                                         Category category, Style style) {
  if (duration < m_lifetime.get_lifetime())
    return false;
  m_messages.emplace(duration.count(), std::make_tuple(std::wstring(text ? text : L""), category, style));
  return true;
}

// Seconds above 5 s, milliseconds above 5 ms, nanoseconds below; then every
// long-time message whose duration the lifetime reached, shortest first.
void CLifetimeOutput::log(std::chrono::nanoseconds elapsed) {
  const std::int64_t ns = elapsed.count();
  CString line;
  if (ns > 5000000000LL)
    line.Format(L"%s Duration: %I64d s\n", m_text.c_str(), ns / 1000000000LL);
  else if (ns > 5000000LL)
    line.Format(L"%s Duration: %I64d ms\n", m_text.c_str(), ns / 1000000LL);
  else
    line.Format(L"%s Duration: %I64d ns\n", m_text.c_str(), ns);
  Output(line.GetString(), m_category, m_style);
  for (const auto& [duration, message] : m_messages) {
    if (duration > 0 && duration <= ns)
      Output(std::get<0>(message).c_str(), std::get<1>(message), std::get<2>(message));
  }
}

}  // namespace PrWin
