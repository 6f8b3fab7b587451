#pragma once
// The rows of a sheet checked for an import: for each row whether it can be imported, is refused
// (and why), or is skipped because the books already hold it, and the values it would write.
//
// The plan looks at the books as they stand (read only): a goods row whose code or name belongs to
// another article, in the stock summary or in an earlier row of the same file, is refused as the
// goods-intake screen's add would refuse it; a supplier or dealer whose name is already there is
// skipped. A goods row that an earlier import seems to have brought in already (imports/
// earlier_imports.h) is skipped as a suspected repeat unless the user ticked it back in.

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "imports/import_fields.h"
#include "imports/sheet.h"

namespace tarvento {

enum class RowVerdict { Import, Refuse, Skip, Imported };

// "可以导入", "拒绝", "跳过" or, once the import wrote the row, "已导入".
QString verdictText(RowVerdict verdict);

// The longest text a column of the books takes from an import.
inline constexpr int kMaxImportedTextLength = 255;

struct PlannedRow {
    int line = 0;       // where the row is in the file
    QStringList cells;  // as read
    RowVerdict verdict = RowVerdict::Import;
    QString reason;         // why it is refused or skipped
    QStringList values;     // per field of its kind: what the import writes (defaults filled in)
    QString repeatOf;       // the day an earlier import seems to have brought this row in; empty: none
    bool tickedIn = false;  // the user wants it imported all the same
};

struct ImportPlan {
    ImportKind kind = ImportKind::Goods;
    QStringList headers;            // the header row as read
    std::vector<int> columnFields;  // per column: the field it fills, or kNoField
    std::vector<PlannedRow> rows;   // the rows after the header, in file order
    QString source;                 // the file's name, for the operations log
    int toImport = 0;
    int refused = 0;
    int skipped = 0;    // suspected repeats left out included
    int suspected = 0;  // suspected repeats left out
};

// The header row is the sheet's first non-empty row. False when the sheet has none that names any
// field of this kind (plan left empty).
bool startPlan(ImportKind kind, const SheetRead& sheet, ImportPlan* plan);

// Checks every row under the plan's kind and columnFields and counts the verdicts (again after the
// user changed a column's field).
void checkRows(ImportPlan* plan);

// Why a supplier or dealer row is skipped whose name the books hold already.
QString alreadyInTheBooksText(ImportKind kind);

// Used by the plan and by the import alike: the names a supplier or dealer import finds already in
// the books or earlier in the file.
class KnownNames {
public:
    explicit KnownNames(ImportKind kind);  // reads rs_danwei's 单位 or rs_xss's 销售商
    bool contains(const QString& name) const { return names_.contains(name); }
    void add(const QString& name) { names_.insert(name); }

private:
    QSet<QString> names_;
};

}  // namespace tarvento
