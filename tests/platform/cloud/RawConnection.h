#pragma once
// A second connection to a SQLite file, as another process (or another program) has, and the
// file's bytes, for tests that must see a file left exactly as it was.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace gatehold::test {

class RawConnection {
public:
    explicit RawConnection(const std::filesystem::path& file) { sqlite3_open(file.string().c_str(), &db_); }
    ~RawConnection() { sqlite3_close(db_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    // SQLite's code.
    int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // A document row as another writer might leave it, its text bound as it is; SQLite's code.
    int PutRow(const std::string& collection, const std::string& id, const std::string& data) {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db_, "INSERT INTO documents(path, collection, id, data) VALUES(?1, ?2, ?3, ?4)", -1, &insert, nullptr);
        const std::string path = collection + "/" + id;
        sqlite3_bind_text(insert, 1, path.data(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, collection.data(), static_cast<int>(collection.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, data.data(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(insert);
        sqlite3_finalize(insert);
        return rc;
    }

    // SQLite's plan of a statement, one step a line.
    std::string Plan(const std::string& sql) {
        sqlite3_stmt* explain = nullptr;
        sqlite3_prepare_v2(db_, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &explain, nullptr);
        std::string plan;
        while (explain && sqlite3_step(explain) == SQLITE_ROW) plan += reinterpret_cast<const char*>(sqlite3_column_text(explain, 3)) + std::string("\n");
        sqlite3_finalize(explain);
        return plan;
    }

private:
    sqlite3* db_ = nullptr;
};

inline std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace gatehold::test
