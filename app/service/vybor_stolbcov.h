#pragma once
// The column choice's rules apart from the window: the column list taken afresh from Stolb, so
// that item i of the choice stands for Stolb record i + 1, and the ticks written into both.
#include "app/model/sostojanie.h"

#include <vector>

namespace app {

// Rebuilds the column list from the records of Stolb in table order.
void obnovlenieStolbcov(Sostojanie& s);

// The shown flags as ticked, item i for column i: "1" or "0" into pokazStolbca of column i and
// into POKAZ of Stolb record i + 1. When Stolb no longer holds column i at record i + 1 (the
// settings changed it since the list was built), or the ticks do not match the columns, raises
// os::RangeError and changes nothing.
void otmetkiStolbcov(Sostojanie& s, const std::vector<bool>& otmetki);

}  // namespace app
