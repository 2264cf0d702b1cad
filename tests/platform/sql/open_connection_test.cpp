// Opening connections from URLs, and what only the SQLite driver does:
// WAL journal for files, two connections on one file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/exceptions.h"
#include "platform/sql/connection.h"
#include "platform/sql/pg_connection.h"


namespace zor::plat {

namespace {
std::string ErrorOf(std::string_view url) {
  try {
    OpenConnection(url);
  } catch (const EDatabaseError& e) {
    return e.Message();
  }
  return "";
}

struct TempDir {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("zor-sql-" + std::to_string(getpid()) + "-" + std::to_string(rand()));
  TempDir() { std::filesystem::create_directories(path); }
  ~TempDir() { std::filesystem::remove_all(path); }
};
}  // namespace

TEST(OpenConnection, RefusesUnknownUrlsNamingThem) {
  EXPECT_NE(ErrorOf("mysql://x/y").find("Endereço de banco de dados inválido: \"mysql://x/y\""), std::string::npos);
  EXPECT_NE(ErrorOf("").find("inválido"), std::string::npos);
  EXPECT_NE(ErrorOf("sqlite:").find("inválido"), std::string::npos);
}

TEST(OpenConnection, FailedOpenNamesTheDatabase) {
  std::string msg = ErrorOf("sqlite:/no/such/dir/x.db");
  EXPECT_NE(msg.find("Não foi possível abrir o banco de dados SQLite /no/such/dir/x.db"), std::string::npos) << msg;
  // Port 1 on loopback refuses at once; the password never reaches the message.
  msg = ErrorOf("postgresql://zor:secret@127.0.0.1:1/zor?connect_timeout=2");
  EXPECT_NE(msg.find("Não foi possível conectar ao banco de dados PostgreSQL postgresql://zor:***@127.0.0.1:1/zor"),
            std::string::npos)
      << msg;
  EXPECT_EQ(msg.find("secret"), std::string::npos);
}

TEST(OpenConnection, RedactsOnlyThePassword) {
  EXPECT_EQ(RedactDatabaseUrl("postgresql://u:p@h:5/db"), "postgresql://u:***@h:5/db");
  EXPECT_EQ(RedactDatabaseUrl("postgresql://u@h:5/db"), "postgresql://u@h:5/db");
  EXPECT_EQ(RedactDatabaseUrl("postgresql://h:5/db?x=a@b"), "postgresql://h:5/db?x=a@b");
}

TEST(SqliteFile, UsesWalAndSharesDataBetweenConnections) {
  TempDir dir;
  std::string path = (dir.path / "flights.db").string();
  auto writer = OpenConnection("sqlite:" + path);
  EXPECT_EQ(writer->DatabaseName(), path);
  EXPECT_EQ(writer->Query("PRAGMA journal_mode").Rows.at(0).at(0).AsString(), "wal");
  writer->ExecuteScript("CREATE TABLE T (A VARCHAR(4)); INSERT INTO T VALUES ('x')");
  auto reader = OpenConnection("sqlite://" + path);
  // A reader keeps its snapshot while the writer goes on (WAL).
  reader->ExecuteScript("BEGIN");
  EXPECT_EQ(reader->Query("SELECT COUNT(*) FROM T").Rows[0][0].AsInteger(), 1);
  writer->Execute("INSERT INTO T VALUES (:A)", {{"A", "y"}});
  EXPECT_EQ(reader->Query("SELECT COUNT(*) FROM T").Rows[0][0].AsInteger(), 1);
  reader->ExecuteScript("COMMIT");
  EXPECT_EQ(reader->Query("SELECT COUNT(*) FROM T").Rows[0][0].AsInteger(), 2);
}

TEST(SqliteFile, OneStatementPerQuery) {
  auto db = OpenConnection("sqlite::memory:");
  EXPECT_THROW(db->Query("SELECT 1; SELECT 2"), EDatabaseError);
  EXPECT_NO_THROW(db->Query("SELECT 1; "));
  EXPECT_TRUE(db->Query("-- nothing").Columns.empty());
}

}  // namespace zor::plat
