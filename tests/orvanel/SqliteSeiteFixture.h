// The module on the SQLite stand-in of the result database: English texts
// and the SQL Server provider mapped to SQLite while a test runs, with the
// stand-in's file and a way to fill it.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "support/DbTestSupport.h"

namespace orvaneltest {

class SqliteSeiteFixture : public ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    language = AfxGetResourceLanguage();
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(testsupport::kSqliteProgId));
  }
  void TearDown() override {
    ArchivLumetraFixture::TearDown();
    AfxSetResourceLanguage(language);
    db::CDriverTable::Reset();
  }
  // Runs the statements on the stand-in.
  void Skript(const std::vector<std::wstring>& statements) {
    db::CDataSource source;
    ASSERT_EQ(S_OK, produktion.OpenRaw(source));
    db::CSession session;
    ASSERT_EQ(S_OK, session.Open(source));
    ASSERT_TRUE(testsupport::RunScript(session, statements));
  }

  testsupport::SqliteDb produktion{L"proddb-sqlite.sql"};
  LANGID language = 0;
};

}  // namespace orvaneltest
