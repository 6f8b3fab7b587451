#pragma once
// The engine of books on a PostgreSQL server (store/server_schema.h says how the tables are kept):
// one connection for the seat, every unit of work one server transaction, the record sets' rows read
// in bulk (binary COPY) at start-up, every value bound, never spliced into SQL text.

#include <QString>
#include <array>
#include <memory>
#include <set>

#include "store/engine.h"
#include "store/pg_connection.h"

namespace tarvento {

class ServerEngine : public Engine {
public:
    // Connects to the books at `address` as the seat `seat` and checks that every table of the books
    // is there. Throws ServerError with its text for the shop owner.
    static std::unique_ptr<ServerEngine> open(const QString& address, const QString& seat);

    PgConnection& connection() { return *connection_; }
    // A connection that went away (a dropped network, a server restart) is made again before the next
    // operation; ServerError when the server still cannot be reached. Nothing to do on a sound one.
    void reconnectIfLost();

    void begin() override;
    void commit() override;
    void rollback() override;

    void selectRows(const TableDef& def, const Query& query, const RowSink& row) override;
    qint64 largestRowId(const TableDef& def) override;
    qint64 insertRow(const TableDef& def, const std::vector<QVariant>& values, const RowSink& stored) override;
    void updateRow(const TableDef& def, qint64 rowId, const ColumnValues& values, const RowSink& stored) override;
    void deleteRow(const TableDef& def, qint64 rowId) override;
    void deleteAllRows(const TableDef& def) override;
    void lockRows(const TableDef& def, const std::vector<qint64>& rowIds, const RowSink& row) override;
    void lockNewKey(const QString& key) override;
    qint64 rowsWritten() const override { return written_; }
    qint64 tableVersion(Table t) override;
    void loadWholeTables(Store& store, const std::vector<Table>& tables) override;
    void selectRowsById(const TableDef& def, const std::vector<qint64>& rowIds, const RowSink& row) override;
    std::vector<std::pair<Table, std::vector<qint64>>> takeOutsideChanges() override;

private:
    ServerEngine(std::unique_ptr<PgConnection> connection, const QString& address, const QString& seat)
        : connection_(std::move(connection)), address_(address), seat_(seat) {}
    void handRows(const TableDef& def, const PgResult& result, const RowSink& row);
    void listen();

    std::unique_ptr<PgConnection> connection_;
    QString address_, seat_;
    qint64 written_ = 0;
    bool inWork_ = false;  // between begin and commit or rollback
    bool feed_ = false;    // the database notes its changes for the other seats
    qint64 feedSequence_ = -1;  // the last note applied (-1: none read yet)
    bool notesMissed_ = false;  // reconnected: what was announced while away was not heard
    std::set<qint64> seenNotes_;  // notes applied lately (a note may commit after a later one)
    std::array<qint64, kTableCount> outsideVersions_{};
};

}  // namespace tarvento
