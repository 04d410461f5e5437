// What the library's tests share: fresh seas in memory per test, the output
// lines written, the ADO writers' fixture, and the message of the accessor
// exception a call raises.
#pragma once

#include <wessamir/access/DatabaseAccessor.h>
#include <wessamir/access/DatabaseConnectionData.h>

#include <db/core/TestChannels.h>
#include <framework/MessageBox.h>

#include <fannulo/PrWin.h>
#include <fannulo/SeaBase.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace wessamirtest {

inline std::wstring W(const CString& text) { return text.GetString(); }

struct Message {
  PrWin::Category category;
  PrWin::Style style;
  std::wstring text;
};

class SeasAndOutput : public ::testing::Test {
protected:
  void SetUp() override {
    CSeaBase::Cleanup();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    PrWin::InstallOutputHandler([this](PrWin::Category c, PrWin::Style s, const wchar_t* text) {
      messages.push_back({c, s, text ? text : L""});
    });
  }
  void TearDown() override {
    PrWin::UninstallOutputHandler();
    CSeaBase::Cleanup();
  }

  std::vector<Message> messages;
};

// The ADO writers' tests: a settings object, message boxes suppressed and
// recorded, the statement log cleared, and the SQL echo off at the end.
class AdoWriterFixture : public SeasAndOutput {
protected:
  void SetUp() override {
    SeasAndOutput::SetUp();
    db::CStatementLog::Clear();
    AfxSetMessageBoxSuppressed(true);
  }
  void TearDown() override {
    AfxSetMessageBoxSuppressed(false);
    CDatabaseAccessor::ActivateSqlCommandDebug(false);
    SeasAndOutput::TearDown();
    SetErrorInfo(0, nullptr);
  }
  // The database stands as data source and catalog.
  void Point(const std::wstring& provider, const std::wstring& database) {
    settings.ConnectionString(
        (L"Provider=" + provider + L";Data Source=" + database + L";Initial Catalog=" + database + L";").c_str());
  }
  std::vector<std::wstring> Statements() const { return db::CStatementLog::Texts(); }
  CDatabaseConnectionData settings;
};

// The message of the CDatabaseAccessorException the call raises.
template <class F>
std::wstring AccessorFailure(F call) {
  try {
    call();
  } catch (const CDatabaseAccessorException& e) {
    return W(e.ErrorMessage());
  }
  ADD_FAILURE() << "no CDatabaseAccessorException";
  return L"";
}

}  // namespace wessamirtest

namespace wessamirtest {

// A local time of the calendar as seconds since 1970.
inline std::int64_t LocalSeconds(int year, int month, int day, int hour, int minute, int second = 0) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;
  return _mktime64(&local);
}

// The connection string naming a test engine's ProgID and its database.
inline CString TestConnectionString(const std::wstring& provider, const std::wstring& database) {
  return (L"Provider=" + provider + L";Data Source=" + database + L";Initial Catalog=" + database + L";").c_str();
}

}  // namespace wessamirtest
