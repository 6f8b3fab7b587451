#pragma once
// Each table's columns as typed handles, named once beside the schema: `rs.number(chuku::quantity)`
// is an index into the loaded row, checked against the record set's table, and a misspelt column
// fails to compile. The handles follow the column order of schema.cpp (a test holds them to it).

#include "store/schema.h"

namespace tarvento {

template <Table T>
struct Column {
    int index;
};

namespace beiwanglu {
inline constexpr Column<Table::Beiwanglu> keyword{0}, remindAt{1}, details{2};
}
namespace ruku {
inline constexpr Column<Table::Ruku> code{0}, name{1}, price{2}, quantity{3}, supplier{4}, vehicle{5},
    payment{6}, date{7};
}
namespace chuku {
inline constexpr Column<Table::Chuku> code{0}, name{1}, price{2}, quantity{3}, avgCost{4}, dealer{5},
    payment{6}, saleDate{7};
}
namespace zonghui {
inline constexpr Column<Table::Zonghui> code{0}, name{1}, stock{2}, avgCost{3}, sold{4}, vehicle{5};
}
namespace danwei {
inline constexpr Column<Table::Danwei> code{0}, unit{1}, address{2}, phone{3};
}
namespace lanzi {
inline constexpr Column<Table::Lanzi> code{0}, name{1}, price{2}, quantity{3}, dealer{4}, payment{5};
}
namespace xss {
inline constexpr Column<Table::Xss> dealer{0}, quantity{1}, profit{2}, paid{3}, unpaid{4}, balance{5},
    details{6};
}
namespace kaizhi {
inline constexpr Column<Table::Kaizhi> date{0}, purpose{1}, amount{2}, note{3};
}
namespace yunfei {
inline constexpr Column<Table::Yunfei> date{0}, amount{1};
}

}  // namespace tarvento
