#pragma once
// The setting most benchmarks run in: a fresh copy of the full-size shop installed as the program's
// store, with prompts that answer silently (a box would wait for a user no benchmark has). Both are
// taken down again when the object goes, so each benchmark starts from untouched data.

#include "common/seams.h"
#include "generator.h"
#include "store/store.h"

namespace tarvento::bench {

class SilentPrompts : public Prompts {
public:
    void message(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return true; }
    QString input(const QString&, bool) override { return {}; }
};

struct LargeShop {
    LargeShop() {
        setPrompts(&prompts);
        setStore(Store::open(largeProgramCopy()));
    }
    ~LargeShop() {
        setStore(nullptr);
        setPrompts(nullptr);
    }
    LargeShop(const LargeShop&) = delete;
    LargeShop& operator=(const LargeShop&) = delete;
    SilentPrompts prompts;
};

}  // namespace tarvento::bench
