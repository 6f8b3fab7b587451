#pragma once
// The narrow interface between the store and the engine that holds the books: the nine files (SQLite,
// sqlite_engine.h) or a PostgreSQL server (pg_connection.h). The Store, its record sets and its
// queries speak to the engine only through it, so nothing above store/ knows which engine it is on.
//
// It grows piece by piece as the Store's work moves behind it; today it carries the units of work.

namespace tarvento {

class Engine {
public:
    virtual ~Engine() = default;

    // One unit of work: every write between begin and commit lands, or none does. Failures are
    // StoreErrors. begin takes the write lock at once, so no operation finds the books locked half-way.
    virtual void begin() = 0;
    virtual void commit() = 0;
    // Undoes the unit of work; nothing to do when the engine has already ended it (a failed commit).
    virtual void rollback() = 0;
};

}  // namespace tarvento
