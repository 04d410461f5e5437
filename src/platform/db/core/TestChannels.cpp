#include "db/core/TestChannels.h"

#include <mutex>

namespace db {

namespace {

std::mutex& LogLock() {
  static std::mutex lock;
  return lock;
}

std::vector<StatementLogEntry>& StatementEntries() {
  static std::vector<StatementLogEntry> entries;
  return entries;
}

std::vector<ConnectionLogEntry>& ConnectionEntries() {
  static std::vector<ConnectionLogEntry> entries;
  return entries;
}

std::function<SYSTEMTIME()>& ClockFunction() {
  static std::function<SYSTEMTIME()> clock;
  return clock;
}

// The log is a test channel: it keeps the last entries only, so that a long
// run of a program does not grow it without end.
constexpr std::size_t kLogLimit = 100000;

}  // namespace

std::vector<StatementLogEntry> CStatementLog::Entries() {
  std::lock_guard<std::mutex> guard(LogLock());
  return StatementEntries();
}

std::vector<std::wstring> CStatementLog::Texts() {
  std::lock_guard<std::mutex> guard(LogLock());
  std::vector<std::wstring> texts;
  for (const StatementLogEntry& e : StatementEntries())
    texts.push_back(e.text);
  return texts;
}

void CStatementLog::Clear() {
  std::lock_guard<std::mutex> guard(LogLock());
  StatementEntries().clear();
}

std::size_t CStatementLog::Add(const StatementLogEntry& entry) {
  std::lock_guard<std::mutex> guard(LogLock());
  auto& entries = StatementEntries();
  if (entries.size() >= kLogLimit)
    entries.erase(entries.begin(), entries.begin() + kLogLimit / 2);
  entries.push_back(entry);
  return entries.size() - 1;
}

void CStatementLog::SetResult(std::size_t index, HRESULT result) {
  std::lock_guard<std::mutex> guard(LogLock());
  auto& entries = StatementEntries();
  if (index < entries.size())
    entries[index].result = result;
}

std::vector<ConnectionLogEntry> CConnectionLog::Entries() {
  std::lock_guard<std::mutex> guard(LogLock());
  return ConnectionEntries();
}

void CConnectionLog::Clear() {
  std::lock_guard<std::mutex> guard(LogLock());
  ConnectionEntries().clear();
}

void CConnectionLog::Add(const ConnectionLogEntry& entry) {
  std::lock_guard<std::mutex> guard(LogLock());
  auto& entries = ConnectionEntries();
  if (entries.size() >= kLogLimit)
    entries.erase(entries.begin(), entries.begin() + kLogLimit / 2);
  entries.push_back(entry);
}

SYSTEMTIME CDbClock::Now() {
  {
    std::lock_guard<std::mutex> guard(LogLock());
    if (ClockFunction())
      return ClockFunction()();
  }
  SYSTEMTIME now;
  GetLocalTime(&now);
  return now;
}

void CDbClock::Set(std::function<SYSTEMTIME()> clock) {
  std::lock_guard<std::mutex> guard(LogLock());
  ClockFunction() = std::move(clock);
}

namespace {

std::vector<std::pair<std::wstring, CProcedureHooks::Hook>>& Hooks() {
  static std::vector<std::pair<std::wstring, CProcedureHooks::Hook>> hooks;
  return hooks;
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                                      static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

void CProcedureHooks::Register(const std::wstring& name, Hook hook) {
  std::lock_guard<std::mutex> guard(LogLock());
  auto& hooks = Hooks();
  for (auto it = hooks.begin(); it != hooks.end(); ++it)
    if (SameName(it->first, name)) {
      hooks.erase(it);
      break;
    }
  if (hook)
    hooks.emplace_back(name, std::move(hook));
}

bool CProcedureHooks::Find(const std::wstring& name, Hook* hook) {
  std::lock_guard<std::mutex> guard(LogLock());
  for (const auto& entry : Hooks())
    if (SameName(entry.first, name)) {
      *hook = entry.second;
      return true;
    }
  return false;
}

std::vector<std::wstring> CProcedureHooks::Names() {
  std::lock_guard<std::mutex> guard(LogLock());
  std::vector<std::wstring> names;
  for (const auto& entry : Hooks())
    names.push_back(entry.first);
  return names;
}

}  // namespace db
