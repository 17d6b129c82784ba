#pragma once
// What the employee list shows: one column per shown list column, one cell per listed code,
// worked out from the tables by the column's table number and field.
#include "app/model/sostojanie.h"

#include <string>
#include <vector>

namespace app {

struct StolbecSpiska {
    std::string zagolovok;
    int shirina = 0;                    // pixels
    std::vector<std::string> yachejki;  // one per code, in list order
};

// The shown columns (POKAZ "1") in Stolb order with their cells for the codes. Each table is
// indexed by code once, so the work grows with the rows, not with rows times table size.
std::vector<StolbecSpiska> soderzhimoeSpiska(const Sostojanie& s,
                                             const std::vector<std::string>& kody);

}  // namespace app
