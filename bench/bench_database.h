#pragma once
// A database of a benchmark's own on the server that TARVENTO_TEST_SERVER names (without a database
// name): made empty when the benchmark first needs it, dropped at exit even with connections left.

#include <QCoreApplication>
#include <memory>

#include "store/pg_connection.h"
#include "store/statement.h"

namespace tarvento::bench {

class BenchDatabase {
public:
    // `prefix` names the database, with this process's id after it. Throws StoreError.
    explicit BenchDatabase(const QString& prefix)
        : server_(qEnvironmentVariable("TARVENTO_TEST_SERVER")),
          name_(prefix + QString::number(QCoreApplication::applicationPid())) {
        admin()->exec(QStringLiteral("create database ") + quoted(name_) +
                      QStringLiteral(" encoding 'UTF8' template template0"));
    }
    ~BenchDatabase() {
        try {
            admin()->exec(QStringLiteral("drop database if exists ") + quoted(name_) +
                          QStringLiteral(" with (force)"));
        } catch (const StoreError&) {
        }
    }
    BenchDatabase(const BenchDatabase&) = delete;
    BenchDatabase& operator=(const BenchDatabase&) = delete;

    QString address() const { return server_ + QStringLiteral(" dbname=") + name_; }
    static bool serverNamed() { return !qEnvironmentVariableIsEmpty("TARVENTO_TEST_SERVER"); }

private:
    std::unique_ptr<PgConnection> admin() const {
        return PgConnection::open(server_ + QStringLiteral(" dbname=postgres"), QStringLiteral("bench"));
    }
    QString server_, name_;
};

}  // namespace tarvento::bench
